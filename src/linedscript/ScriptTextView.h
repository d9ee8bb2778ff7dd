#pragma once

#include "reports/scriptpages/ScriptLinePainter.h"
#include "store/ScriptTextLayout.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

class ScriptTextView;

// What a script text view tells the pane it belongs to.
class ScriptTextViewDelegate
{
public:
    virtual ~ScriptTextViewDelegate() = default;
    // Escape in the view: a pending gesture is cancelled.
    virtual void cancelScriptAction(ScriptTextView* view) = 0;
};

// One script part or one scene number of the lined script pane, painted as the line measure broke
// it: line n at n x 15 x the layout factor, every character at 7.2-point steps, never wrapped
// again. The text can be selected (press, drag, shift-click, double-click for a word) and copied,
// never typed into or pasted into.
class ScriptTextView : public QWidget
{
    Q_OBJECT

public:
    struct Range {
        qsizetype location = 0;
        qsizetype length = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };
    struct ColorRange {
        Range range;
        QColor color;
    };

    explicit ScriptTextView(QWidget* parent = nullptr);

    // The text, broken into lines at the measure's width, drawn with the line spacing factor.
    void setText(const QString& text, double wrapWidth, double layoutFactor);
    const QString& text() const { return m_text; }
    const QStringList& lines() const { return m_lines; }
    double wrapWidth() const { return m_wrapWidth; }
    double layoutFactor() const { return m_layoutFactor; }

    qint64 scriptPartID() const { return m_scriptPartID; }
    void setScriptPartID(qint64 value) { m_scriptPartID = value; }
    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 value) { m_sceneID = value; }
    QPointF mouseDownAt() const { return m_mouseDownAt; }
    void setMouseDownAt(QPointF value) { m_mouseDownAt = value; }
    qint64 keyCodePressed() const { return m_keyCodePressed; }
    void setKeyCodePressed(qint64 value) { m_keyCodePressed = value; }

    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    void setCentered(bool centered) { m_centered = centered; }
    void setRightAligned(bool rightAligned) { m_rightAligned = rightAligned; }
    void setDelegate(ScriptTextViewDelegate* delegate) { m_delegate = delegate; }

    Range selection() const { return m_selection; }
    // Emits selectionChanged when, and only when, the selection changes.
    void setSelection(Range range);
    QString selectedText() const;

    void setColorRanges(const QList<ColorRange>& ranges);
    const QList<ColorRange>& colorRanges() const { return m_colorRanges; }
    // Underlined ranges are drawn in black, replacing the range's colour.
    void setUnderlineRanges(const QList<Range>& ranges);
    const QList<Range>& underlineRanges() const { return m_underlines; }

    // Where a character starts in the view, and the character at a point (the measure's steps).
    QPointF positionOfCharacter(qsizetype index) const;
    qsizetype characterAt(QPointF point) const;

signals:
    void selectionChanged(ScriptTextView* view);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    double lineStep() const;
    double lineX(qsizetype line) const;
    void rebuildGlyphs();

    QString m_text;
    QStringList m_lines;
    QList<qsizetype> m_lineStarts;
    QList<QGlyphRun> m_runs;
    double m_wrapWidth = 0;
    double m_layoutFactor = 1.0;
    ScriptLinePainter m_linePainter{ScriptTextLayout::FontSize};
    qint64 m_scriptPartID = 0;
    qint64 m_sceneID = 0;
    QPointF m_mouseDownAt;
    qint64 m_keyCodePressed = 0;
    bool m_selectable = true;
    bool m_centered = false;
    bool m_rightAligned = false;
    ScriptTextViewDelegate* m_delegate = nullptr;
    Range m_selection;
    qsizetype m_anchor = 0;
    QList<ColorRange> m_colorRanges;
    QList<Range> m_underlines;
};
