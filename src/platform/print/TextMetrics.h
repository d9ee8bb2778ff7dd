#pragma once

#include "platform/core/TextRange.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// Measuring, fitting and drawing text for printed pages. All sizes are in points: text is laid
// out as on a 72-dpi device, the resolution the report painters draw at. "The system font" is
// the report's Nimbus Sans (ReportFonts), never the application font, so a page measures the same
// in every process. Every font-shrinking loop stops at 2 points. A text is measured and drawn with
// the one font it is given, through one layout.
class TextMetrics
{
public:
    static constexpr int MinimumFontSize = 2;

    // How much of a text fits a height when wrapped at a width: the range {0, n} of the first n
    // characters. A page ends after a blank or one of ";,:?.!" (which stay on it), or before an
    // opening parenthesis or a line feed (which go to the next page). With no break within reach
    // it ends at the longest prefix that fits, never shorter than one character. "" gives {0, 0};
    // a text that fits gives its whole length.
    static TextRange splitText(const QString& text, float height, float width, const QFont& font);

    // The height of the text wrapped at a width, unbounded: paragraphs at the line feeds, lines
    // broken at word boundaries (anywhere inside a word wider than the width), no hinting, and
    // every line the font's ascent plus descent high (no line gap).
    static float heightForWidth(const QString& text, float width, const QFont& font);
    // Draws the text as heightForWidth lays it out at the rectangle's width, from its top left
    // corner, each line aligned horizontally in the width, cut at the rectangle's bottom. oneLine
    // keeps the text on one line (line feeds read as blanks), which may run past the sides.
    static void drawInRect(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font,
                           Qt::Alignment alignment = Qt::AlignLeft, bool oneLine = false);
    // Draws the text on one line, centred across the box, with its capitals centred on the box's
    // middle: a number in the oval or box that marks it sits in the middle of its mark.
    static void drawCentredOnCaps(QPainter& painter, const QString& text, const QRectF& box,
                                  const QFont& font);
    // The font, stepped down from its whole size to no less than smallest, at which the text drawn
    // by drawCentredOnCaps keeps clearance away from the 1-point stroke of the oval (or, with oval
    // false, the box) drawn inside the rectangle.
    static QFont fittedInMark(const QString& text, const QRectF& mark, bool oval, const QFont& font,
                              double clearance, int smallest);
    // The width of the text set on one line (line feeds read as blanks).
    static qreal lineWidth(const QString& text, const QFont& font);
    // How high the font's capitals and figures stand above the baseline, their overshoot included.
    static qreal capHeight(const QFont& font);
    // The height of the text's bounding rectangle when wrapped at a width.
    static float heightInWidth(const QString& text, float width, const QFont& font);
    // The text on one line (line feeds read as blanks), cut at the tail with an ellipsis when it is
    // wider than the width.
    static QString elidedText(const QString& text, float width, const QFont& font);

    // The size a text needs in a word-wrapping cell of that width, as the printed note boxes of
    // the lined pages measure their texts: wrapped at the width less 4 (heightForWidth), its widest
    // line (at most that) plus 4 wide and its height plus 3 high, in whole points.
    static QSize cellSize(const QString& text, double width, const QFont& font);

    // Draws the text centred on a point, turned by an angle in radians (counter-clockwise as seen
    // on the page). The painter's state is as it was afterwards.
    static void drawWithBasePoint(const QString& text, QPointF basePoint, double angle, const QFont& font,
                                  const QColor& color, QPainter& painter);
    // Draws the text once along the page's diagonal in the largest bold system font that fits
    // the paper's width and its height less an inch. isFlipped does not change the drawing.
    static void drawWatermarkOnPaperSize(const QString& text, QSizeF paperSize, const QColor& color,
                                         bool isFlipped, QPainter& painter);
    // The point size the watermark uses on that paper.
    static int watermarkFontSize(const QString& text, QSizeF paperSize);

    // From a start size downwards, the first size at which the text's one-line width in the
    // (bold) system font is at most width; 2 when none is, or for a start size of 1 or less.
    static int fitFontSizeStartingWithFontSize(const QString& text, int fontSize, int width, bool useBold);
    // The font of the same face, stepped down from its whole point size until the text's
    // one-line width fits; nullopt when width is over 9999.
    static std::optional<QFont> fitFontSizeForTextFieldWithFont(const QString& text, const QFont& font,
                                                                int width);
    // The same, until both width and height fit; nullopt when both limits are 10000 or more.
    static std::optional<QFont> fitFontSizeForTextFieldWithFont(const QString& text, const QFont& font,
                                                                int width, int height);

    // A colour as "red|green|blue|alpha", each component 0 to 255.
    static QString stringFromColor(const QColor& color);
};
