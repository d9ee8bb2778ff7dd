#pragma once

#include "reports/scriptpages/MarkGlyphs.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class CameraLineViewController;
class Production;

// The view of a camera-line column: the header box with the camera's letter, the marks as glyphs,
// the open channel where the camera covers nothing, and the red link letters. What it draws is
// worked out by drawCameraLine() as plain data; paintEvent only paints that, and works it out again
// only when the glyph calls it is made of change (a long squiggle is many points).
class CameraLineViewView : public QWidget
{
    Q_OBJECT

public:
    explicit CameraLineViewView(QWidget* parent = nullptr);

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }
    CameraLineViewController* cameraLineDelegate() const { return m_controller; }
    void setCameraLineDelegate(CameraLineViewController* controller) { m_controller = controller; }
    // Drops the hold on the controller.
    void clear() { m_controller = nullptr; }

    // Everything the column draws, in its own coordinates. Marks that cannot be drawn are logged and
    // passed over.
    markglyphs::Glyphs drawCameraLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // One call of a glyph function with its arguments.
    struct GlyphCall {
        enum class Kind {
            Header,
            BottomBar,
            Rails,
            EndLine,
            XAxis,
            TakeStart,
            TakeEnd,
            EyeLineLeft,
            EyeLineRight,
            DontUse,
            Line,
            Squiggle,
            LineSquiggle,
            WildTrack,
            ScriptLetter,
        };
        GlyphCall(Kind glyph, double first = 0, double second = 0, qint64 take = 0, QString mainLetter = {},
                  QString endLetter = {})
            : kind(glyph), a(first), b(second), takeNumber(take), letter(std::move(mainLetter)),
              otherLetter(std::move(endLetter))
        {
        }
        Kind kind;
        double a;
        double b;
        qint64 takeNumber;
        QString letter;
        QString otherLetter;
        friend bool operator==(const GlyphCall&, const GlyphCall&) = default;
    };
    QList<GlyphCall> glyphCalls() const;
    static markglyphs::Glyphs glyphsOf(const QList<GlyphCall>& calls);

    Production* m_production = nullptr;
    CameraLineViewController* m_controller = nullptr;
    // The glyphs the last paint drew, and the calls they were made of.
    QList<GlyphCall> m_paintedCalls;
    markglyphs::Glyphs m_paintedGlyphs;
};
