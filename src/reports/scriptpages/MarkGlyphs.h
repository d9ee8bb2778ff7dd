#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// The glyphs of camera-line marks as plain data: the strokes (polylines of line width 1) and the
// texts (rectangle, text, font, colour) of each glyph, in the column's coordinates (x from the
// column's left edge, y downward). The column draws its own marks with them; the coverage drawing
// shifts and colours the same walks. Nothing here paints but paint().
namespace markglyphs
{

// The stored mark types.
enum LineType : int {
    Line = 1,
    Squiggle = 2,
    LineSquiggle = 3,
    EndLine = 4,
    XAxis = 5,
    TakeStart = 6,
    TakeEnd = 7,
    DontUseStart = 8,
    DontUseEnd = 9,
    EyeLineLeft = 11,
    EyeLineRight = 12,
    WildTrack = 13,
};

// The types that start a stretch of coverage, and those that end the stretch above them.
bool isLineType(qint64 lineType);
bool endsStretch(qint64 lineType);

struct Stroke {
    QList<QPointF> points;
    QColor color = Qt::black;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

struct Text {
    QRectF rect;
    QString text;
    QFont font;
    QColor color = Qt::black;
    int alignment = 0; // Qt::Alignment flags; 0 is top-left
};

struct Glyphs {
    QList<Stroke> strokes;
    QList<Text> texts;
    void append(const Glyphs& other);
};

// A link letter; empty draws none.
using Letter = QString;

// The letter of the n-th linked mark (0 based): "a" … "z", then "aa", "ab", ….
QString letterForIndex(qsizetype index);

// Fonts of the glyphs (pixel sizes): the system font for letters and the header, Helvetica for
// take numbers.
QFont systemFont(int pixelSize);
QFont helveticaFont(int pixelSize);

Glyphs endLine(double y, const Letter& letter = {});
Glyphs line(double from, double to, const Letter& letter = {});
Glyphs squiggle(double from, double to, const Letter& letter = {});
Glyphs lineSquiggle(double from, double to, const Letter& letter = {});
Glyphs wildTrack(double from, double to, const Letter& letter = {});
Glyphs xAxis(double y, qint64 takeNumber, const Letter& letter = {});
Glyphs takeStart(double y, qint64 takeNumber, const Letter& letter = {});
Glyphs takeEnd(double y, qint64 takeNumber, const Letter& letter = {});
Glyphs eyeLineLeft(double y, qint64 takeNumber, const Letter& letter = {});
Glyphs eyeLineRight(double y, qint64 takeNumber, const Letter& letter = {});
Glyphs dontUse(double from, double to, qint64 takeNumber, const Letter& startLetter = {},
               const Letter& endLetter = {});

// The walks of the squiggle and the wild track around a centre line: a zigzag of 2-point legs to
// first, then second, then first again; a chain of diamonds of 5-point legs starting to side and
// alternating between low and high.
Stroke zigzagWalk(double from, double to, double centre, double first, double second);
Stroke diamondWalk(double from, double to, double centre, double side, double low, double high);

// The header box of a column with the camera's letter, the bottom bar, and two rails.
Glyphs header(const QString& cameraLetter);
Glyphs bottomBar(double height);
Glyphs rails(double from, double to);
// The small letter drawn over the script text at a link point (its rectangle's top-left corner).
Glyphs scriptLetter(QPointF at, const Letter& letter);

// The same glyphs moved right by dx and stroked in one colour (the coverage drawing's form).
Glyphs shifted(Glyphs glyphs, double dx, const QColor& color);

// Paints the glyphs; with an exposed rectangle only those that reach into it.
void paint(QPainter& painter, const Glyphs& glyphs, const QRectF& exposed = {});

} // namespace markglyphs
