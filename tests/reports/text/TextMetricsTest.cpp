// Measuring, splitting and fitting text for printed pages, in the report font, so that the
// measures do not depend on the machine.
#include "platform/print/TextMetrics.h"

#include "platform/print/ReportFonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class TextMetricsTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. The family is stored only after the fonts have
    // loaded, and font() builds on it.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(ReportFonts::ensureLoaded()) << "fonts-urw-base35 is not installed";
        family = ReportFonts::sansFamily();
    }

    // The size is in points and the weight regular; tests that need bold set it on a copy.
    static QFont font(int size = 12) { return QFont(family, size); }

    static inline QString family;
};

// These marks stay at the end of the page they close. The line feed and the opening parenthesis
// are left out because they go to the next page instead.
bool isKeptBreak(QChar c)
{
    return s(" ;,:?.!").contains(c);
}

// Where the next break after position runs to: past the next blank or punctuation mark.
qsizetype nextBreakEnd(const QString& text, qsizetype position)
{
    // The result is one past the break, so left(result) includes it: in "ab cd" position 0 gives
    // 3, and position 3 gives 5, the end of the text. After a comma, the blank that follows counts
    // as a break of its own.
    for (qsizetype i = position; i < text.size(); ++i) {
        if (isKeptBreak(text.at(i)))
            return i + 1;
    }
    return text.size();
}

// It holds no line feed and no parenthesis, so each break in it is one that isKeptBreak knows.
const char* const prose =
    "The camera dollies slowly along the hallway, past the open doors; inside, the family argues "
    "about dinner, the dog barks, and somewhere a radio plays an old song. Nobody notices the "
    "stranger at the end of the corridor. He waits, listens, and finally knocks twice! Who is it? "
    "Silence. Then the door opens and the light spills out over the worn carpet.";

TEST_F(TextMetricsTest, PagesEndAfterABreakThatFits)
{
    const QString text = s(prose);
    // At 12 points a line these heights have room for two, three, six and eight whole lines, with
    // a remainder each time that must not be used.
    for (const float height : {30.0f, 45.0f, 75.0f, 100.0f}) {
        SCOPED_TRACE(height);
        const float width = 180;
        const TextRange range = TextMetrics::splitText(text, height, width, font());
        EXPECT_EQ(range.location, 0);
        ASSERT_GT(range.length, 0);
        // The text must be longer than the page, or there would be no next word to try below.
        ASSERT_LT(range.length, text.size());
        // The page ends with its blank or punctuation mark, and the page fits.
        EXPECT_TRUE(isKeptBreak(text.at(range.length - 1))) << text.left(range.length).toStdString();
        EXPECT_LE(TextMetrics::heightForWidth(text.left(range.length), width, font()), height);
        // The next word would not have fitted.
        EXPECT_GT(TextMetrics::heightForWidth(text.left(nextBreakEnd(text, range.length)), width, font()),
                  height);
    }
}

TEST_F(TextMetricsTest, ParenthesesAndLineBreaksStartTheNextPage)
{
    // A single letter at a width of 1000 cannot wrap, so this is the height of exactly one line.
    const float lineHeight = TextMetrics::heightForWidth(s("X"), 1000, font());

    // Lines without blanks, separated by line feeds: the line feed goes to the next page.
    const QString lines = s("AAAAAAAA\nBBBBBBBB\nCCCCCCCC\nDDDDDDDD");
    // Two and a half lines hold two: eight letters, a line feed and eight letters make 17, and
    // index 17 is the second line feed.
    const TextRange lineRange = TextMetrics::splitText(lines, lineHeight * 2.5f, 300, font());
    EXPECT_EQ(lineRange.length, 17);
    EXPECT_EQ(lines.at(lineRange.length), QLatin1Char('\n'));

    // The nearest break is an opening parenthesis: it starts the next page, the blank before it
    // stays on this one.
    const QString parens = s("Short words here (andanasidethatrunsonandon)");
    const float width = 120;
    // Measured at the width used for the split, so the page has room for these words and for no
    // further line.
    const float oneLine = TextMetrics::heightForWidth(s("Short words here"), width, font());
    const TextRange parenRange = TextMetrics::splitText(parens, oneLine, width, font());
    // The blank before the parenthesis is at index 16 and the parenthesis at 17, so a length of 17
    // keeps the blank and leaves the parenthesis.
    ASSERT_EQ(parenRange.length, parens.indexOf(QLatin1Char('(')))
        << parens.left(parenRange.length).toStdString();
    EXPECT_EQ(parens.at(parenRange.length - 1), QLatin1Char(' '));
}

TEST_F(TextMetricsTest, TextWithoutBreaksIsCutHard)
{
    QString text;
    // The alphabet over and over, without a blank or a mark, leaves no place to break but between
    // letters.
    for (int i = 0; i < 2000; ++i)
        text.append(QChar(u'a' + i % 26));
    const float width = 200;
    const float lineHeight = TextMetrics::heightForWidth(s("a"), width, font());
    // The first height takes three whole lines. The second is less than one line, where nothing
    // fits and the page must still take a character, since a length of 0 would keep a loop over
    // pages in the same place.
    for (const float height : {lineHeight * 3.2f, lineHeight * 0.5f}) {
        SCOPED_TRACE(height);
        const TextRange range = TextMetrics::splitText(text, height, width, font());
        ASSERT_GE(range.length, 1);
        ASSERT_LT(range.length, text.size());
        // A page of one character may be taller than the height, as with half a line, so the fit
        // is checked only for longer ones.
        if (range.length > 1) {
            EXPECT_LE(TextMetrics::heightForWidth(text.left(range.length), width, font()), height);
        }
        // One character more is too tall, so the cut is the longest that fits and not merely one
        // that does.
        EXPECT_GT(TextMetrics::heightForWidth(text.left(range.length + 1), width, font()), height);
    }
    // A text that starts with a parenthesis and has no other break still gets a page.
    const QString paren = QLatin1Char('(') + text;
    // The only break is at index 0, and ending the page before it would give an empty page.
    EXPECT_GE(TextMetrics::splitText(paren, lineHeight * 2.2f, width, font()).length, 1);
}

TEST_F(TextMetricsTest, EmptyAndFittingTexts)
{
    // An empty text gives an empty range at the start and needs no special case in the caller.
    EXPECT_EQ(TextMetrics::splitText(QString(), 10, 100, font()), (TextRange{0, 0}));
    const QString text = s("A short note.");
    EXPECT_EQ(TextMetrics::splitText(text, 500, 300, font()), (TextRange{0, text.size()}));

    const QString longText = s(prose);
    EXPECT_GT(TextMetrics::heightForWidth(longText, 100, font()),
              TextMetrics::heightForWidth(longText, 300, font()));
    EXPECT_GT(TextMetrics::heightInWidth(longText, 100, font()),
              TextMetrics::heightInWidth(longText, 300, font()));
    // Measures are in points, whatever the screen: a line is the font's ascent plus descent, which
    // Nimbus Sans draws in one em, with no line gap.
    EXPECT_FLOAT_EQ(TextMetrics::heightForWidth(s("X"), 300, font()), 12);
    // The empty line counts too: four lines of 12 points make 48.
    EXPECT_FLOAT_EQ(TextMetrics::heightForWidth(s("X\nY\n\nZ"), 300, font()), 48);
    // Twice the size gives about twice the height; the 2 points allow for rounding of the metrics.
    EXPECT_NEAR(TextMetrics::heightForWidth(s("X"), 300, font(24)),
                2 * TextMetrics::heightForWidth(s("X"), 300, font()), 2);
}

TEST_F(TextMetricsTest, FontSizeFittedToAWidth)
{
    const QString title = s("THE LONG GOODBYE - FACING PAGES");
    const int fitted = TextMetrics::fitFontSizeStartingWithFontSize(title, 48, 200, true);
    EXPECT_LT(fitted, 48);
    EXPECT_GT(fitted, 2);
    QFont bold(family, fitted);
    bold.setBold(true);
    // The size after the fitted one shows that the search stopped at the largest that fits, not at
    // some smaller one.
    QFont larger = bold;
    larger.setPointSize(fitted + 1);
    // 2835 dots per metre are 72 to the inch, so a pixel of this device is a point and the widths
    // compare directly with the 200 asked for.
    const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    // The fitted size must stay within 200 points and the next one exceed it, each with a point of
    // tolerance for rounding.
    EXPECT_LE(QFontMetricsF(bold, &device).horizontalAdvance(title), 201);
    EXPECT_GT(QFontMetricsF(larger, &device).horizontalAdvance(title), 199);

    // A text with room to spare keeps the starting size; it is never enlarged.
    EXPECT_EQ(TextMetrics::fitFontSizeStartingWithFontSize(s("Hi"), 12, 500, false), 12);
    // The size stops at 2 even where the text still does not fit, so the result is no promise of a
    // fit.
    EXPECT_EQ(TextMetrics::fitFontSizeStartingWithFontSize(title, 30, 1, false), 2);
    // A starting size under 2 is raised to 2, negative ones included.
    EXPECT_EQ(TextMetrics::fitFontSizeStartingWithFontSize(s("Hi"), 1, 500, false), 2);
    EXPECT_EQ(TextMetrics::fitFontSizeStartingWithFontSize(s("Hi"), -5, 500, false), 2);
}

TEST_F(TextMetricsTest, TextFieldFonts)
{
    const QString text = s("Scene 42 - Exterior rooftop");
    // At a width of 10000 the answer is no font at all, while 5000 below gives one back at its
    // full 20 points although nothing had to shrink. Callers have to handle both.
    EXPECT_FALSE(TextMetrics::fitFontSizeForTextFieldWithFont(text, font(20), 10000).has_value());
    EXPECT_FALSE(TextMetrics::fitFontSizeForTextFieldWithFont(text, font(20), 10000, 10000).has_value());

    const std::optional<QFont> fitted = TextMetrics::fitFontSizeForTextFieldWithFont(text, font(20), 100);
    ASSERT_TRUE(fitted.has_value());
    EXPECT_EQ(fitted->family(), family);
    EXPECT_LT(fitted->pointSize(), 20);
    EXPECT_GE(fitted->pointSize(), 2);

    const std::optional<QFont> roomy = TextMetrics::fitFontSizeForTextFieldWithFont(text, font(20), 5000);
    ASSERT_TRUE(roomy.has_value());
    EXPECT_EQ(roomy->pointSize(), 20);

    // The width leaves ample room, so only the limit of 8 can shrink the font. It works on the
    // height: a line of 10 points is 10 high, so the size has to come out below 10.
    const std::optional<QFont> low = TextMetrics::fitFontSizeForTextFieldWithFont(text, font(20), 5000, 8);
    ASSERT_TRUE(low.has_value());
    EXPECT_LT(low->pointSize(), 10);

    // No room in either direction still gives a font, at the smallest size.
    const std::optional<QFont> nothing = TextMetrics::fitFontSizeForTextFieldWithFont(text, font(20), 0, 0);
    ASSERT_TRUE(nothing.has_value());
    EXPECT_EQ(nothing->pointSize(), 2);
}

TEST_F(TextMetricsTest, WatermarkFitsThePage)
{
    struct Case {
        const char* text;
        QSizeF paper;
    };
    const Case cases[] = {
        {"DRAFT", {612, 792}}, {"CONFIDENTIAL - DO NOT COPY", {612, 792}},
        {"WIDE", {792, 612}},  {"X", {20, 80}}, // room for very little
        {"NOTHING", {1, 10}},                   // room for nothing: the smallest size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int size = TextMetrics::watermarkFontSize(s(c.text), c.paper);
        EXPECT_GE(size, 2);
        // None of these papers is large enough to reach the upper limit of 300, which the sheet
        // after the loop does reach.
        EXPECT_LT(size, 300);
        // Size 2 is also the answer when nothing fits, as on the paper 10 points high, so the fit
        // is checked only above it.
        if (size > 2) {
            const QFont bold = ReportFonts::helvetica(size, true);
            QImage device(1, 1, QImage::Format_ARGB32);
            device.setDotsPerMeterX(2835);
            device.setDotsPerMeterY(2835);
            const QSizeF textSize = QFontMetricsF(bold, &device).size(0, s(c.text));
            EXPECT_LE(textSize.width(), c.paper.width());
            // The mark must leave 72 points of the height free: 720 remain of 792, and only 8 of
            // the paper 80 high.
            EXPECT_LE(textSize.height(), c.paper.height() - 72);
        }
    }
    EXPECT_EQ(TextMetrics::watermarkFontSize(s("HUGE"), QSizeF(200000, 200000)), 300);
}

TEST_F(TextMetricsTest, WatermarkIsDrawnAcrossTheCentre)
{
    const QSizeF paper(300, 400);
    // Flipped or not, the mark has to cross the centre, stay out of the corner and leave the
    // painter as it was.
    for (const bool flipped : {true, false}) {
        QImage page(300, 400, QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        const QTransform before = painter.transform();
        TextMetrics::drawWatermarkOnPaperSize(s("DRAFT"), paper, QColor(Qt::black), flipped, painter);
        // Drawing across the page needs a turned painter; if the turn were left behind, whatever
        // is drawn next would come out turned too.
        EXPECT_EQ(painter.transform(), before);
        painter.end();

        int inked = 0;
        int inkedCorner = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                // Only pixels darker than mid grey count, so the pale edges of smoothed letters
                // are left out.
                if (qGray(page.pixel(x, y)) < 128) {
                    ++inked;
                    if (x < 60 && y < 60)
                        ++inkedCorner;
                }
            }
        }
        EXPECT_GT(inked, 500);
        EXPECT_EQ(inkedCorner, 0); // drawn along the diagonal through the centre, not at the origin
        // Three points on the rising diagonal through the centre. Pure white would add up to 765,
        // so a sum under 750 means that ink reached at least one of them.
        EXPECT_LT(qGray(page.pixel(150, 200)) + qGray(page.pixel(145, 205)) + qGray(page.pixel(155, 195)),
                  3 * 250);
    }
}

// A cell's text shows nothing below the cell: lines that start inside and reach below are cut at
// its bottom. Drawn with or without a clip of the painter's own at the bottom, every cell looks
// the same, whether its lines fit, reach past the bottom or run past its sides.
TEST_F(TextMetricsTest, ACellShowsNothingBelowItsBottom)
{
    const struct {
        const char* name;
        const char* text;
        QRectF cell;
        bool oneLine;
    } cases[] = {
        {"one line with room", "Jqy\u00c7g", QRectF(20, 20, 150, 15), true},
        {"one line exactly its height", "Jqy\u00c7g", QRectF(20, 20, 150, 11), true},
        {"wrapped lines past the bottom", prose, QRectF(20, 20, 120, 40), false},
        {"paragraphs past the bottom", "one\ntwo\nthree\nfour\nfive", QRectF(20, 20, 120, 30), false},
        {"a line longer than the cell", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", QRectF(20, 20, 40, 15),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drawn = [&](bool clipped) {
            QImage page(400, 200, QImage::Format_ARGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            // The clip ends at the cell's bottom but spans the whole page sideways, so a line
            // running past the cell's sides shows in both pictures and only the cut at the bottom
            // is compared.
            if (clipped)
                painter.setClipRect(QRectF(0, 0, page.width(), c.cell.bottom()));
            TextMetrics::drawInRect(painter, s(c.text), c.cell, font(10), Qt::AlignLeft, c.oneLine);
            return page;
        };
        const QImage page = drawn(false);
        // Equal pictures mean that the drawing cuts at the same row as the clip, without losing
        // anything above it.
        EXPECT_EQ(page, drawn(true));
        int inked = 0;
        int inkedBelow = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                // The limit is paler than in the watermark test, so that even faint edges of
                // letters below the cell are noticed.
                if (qGray(page.pixel(x, y)) < 200) {
                    ++inked;
                    // Rounding up leaves out a row of pixels the cell covers in part. The cells
                    // here end on whole numbers: one ending at 35 counts from row 35 on.
                    inkedBelow += y >= std::ceil(c.cell.bottom()) ? 1 : 0;
                }
            }
        }
        // Without this a cell that drew nothing would pass as having nothing below it.
        EXPECT_GT(inked, 20);
        EXPECT_EQ(inkedBelow, 0);
    }
}

// Texts measured and drawn again are laid out once; the font, width and alignment of each asking
// still hold.
TEST_F(TextMetricsTest, ATextAskedForAgainKeepsItsFontWidthAndAlignment)
{
    const QString text = s("Wide on the harbour");
    QFont bold = font(10);
    bold.setBold(true);
    // Widths in points: measured on a 72-dpi device.
    QImage points(1, 1, QImage::Format_ARGB32);
    // 72 dots to the inch over 0.0254 metres gives 2834.6, rounded to 2835.
    points.setDotsPerMeterX(qRound(72 / 0.0254));
    points.setDotsPerMeterY(qRound(72 / 0.0254));
    const float regularWidth = float(QFontMetricsF(font(10), &points).horizontalAdvance(text));
    const float boldWidth = float(QFontMetricsF(bold, &points).horizontalAdvance(text));
    // With over 2 points between the two widths, their midpoint is more than a point from either,
    // so rounding cannot change which of them fits.
    ASSERT_LT(regularWidth + 2, boldWidth);
    // At this width the regular text fits on one line and the bold one wraps to two, so an answer
    // kept for the wrong font shows as a wrong height.
    const float between = (regularWidth + boldWidth) / 2;
    const float oneLine = TextMetrics::heightForWidth(text, between, font(10));
    // The second round repeats the same questions after others with the same text have come
    // between, so a layout kept by text alone would give a wrong height.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(TextMetrics::heightForWidth(text, between, font(10)), oneLine);
        EXPECT_EQ(TextMetrics::heightForWidth(text, between, bold), 2 * oneLine);
        EXPECT_GT(TextMetrics::heightForWidth(text, regularWidth / 2, font(10)), oneLine);
    }
    // The first inked column of the text drawn at each alignment in a wide cell.
    const auto firstInk = [&](Qt::Alignment alignment) {
        QImage page(400, 30, QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        TextMetrics::drawInRect(painter, text, QRectF(10, 5, 380, 15), font(10), alignment, true);
        painter.end();
        // Columns are searched from the left, so the first hit is the left edge of the ink; a
        // blank picture gives -1.
        for (int x = 0; x < page.width(); ++x)
            for (int y = 0; y < page.height(); ++y)
                if (qGray(page.pixel(x, y)) < 200)
                    return x;
        return -1;
    };
    const int left = firstInk(Qt::AlignLeft);
    const int right = firstInk(Qt::AlignRight);
    // The cell runs from 10 to 390. Set left, the ink starts close to 10; set right, the text ends
    // near 390 and starts beyond 250 as long as it is narrower than about 140 points.
    EXPECT_LT(left, 20);
    EXPECT_GT(right, 250);
    // Asked again after the other alignment has been drawn, each must come out where it was
    // before.
    EXPECT_EQ(firstInk(Qt::AlignLeft), left);
    EXPECT_EQ(firstInk(Qt::AlignRight), right);
}

TEST_F(TextMetricsTest, ColoursAsText)
{
    // The order is red, green, blue, alpha, each a decimal number from 0 to 255.
    EXPECT_EQ(TextMetrics::stringFromColor(QColor(255, 128, 0, 255)), s("255|128|0|255"));
    EXPECT_EQ(TextMetrics::stringFromColor(QColor(1, 2, 3, 4)), s("1|2|3|4"));
    // Fractions are cut off, not rounded: 0.5 of 255 is 127.5 and gives 127, 0.25 is 63.75 and
    // gives 63.
    EXPECT_EQ(TextMetrics::stringFromColor(QColor::fromRgbF(0.5f, 0.25f, 1.0f, 0.0f)), s("127|63|255|0"));
}

} // namespace
