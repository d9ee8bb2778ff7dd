#include "platform/print/TextMetrics.h"

#include "platform/print/ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{

// A 72-dpi device, so that one unit of layout is one point.
const QPaintDevice* pointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// The font's own line pitch: the ascender and descender of its horizontal header, scaled to the
// point size (no line gap). Fonts without the table fall back to the engine's ascent and descent.
// The depth is how far any glyph of the font reaches below its baseline (the font header's box);
// infinite when the font does not say.
struct Pitch {
    qreal ascent = 0;
    qreal lineHeight = 0;
    qreal depth = std::numeric_limits<qreal>::infinity();
};

qint16 int16At(const QByteArray& table, int offset)
{
    return qint16((quint8(table.at(offset)) << 8) | quint8(table.at(offset + 1)));
}

Pitch pitchFor(const QFont& font)
{
    struct PerEm {
        qreal ascender = 0;
        qreal descender = 0;
        qreal depth = std::numeric_limits<qreal>::infinity();
    };
    static QHash<QString, PerEm> perEm; // by family and style
    const QString key = font.family() + QLatin1Char('|') + QString::number(font.weight()) + QLatin1Char('|') +
                        QString::number(int(font.style()));
    auto it = perEm.constFind(key);
    if (it == perEm.constEnd()) {
        PerEm value;
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray hhea = raw.isValid() ? raw.fontTable("hhea") : QByteArray();
        if (hhea.size() >= 10 && raw.unitsPerEm() > 0) {
            value.ascender = qreal(int16At(hhea, 4)) / raw.unitsPerEm();
            value.descender = -qreal(int16At(hhea, 6)) / raw.unitsPerEm();
        }
        if (value.ascender + value.descender <= 0) {
            QFont unit = font;
            unit.setPointSizeF(100);
            const QFontMetricsF metrics(unit, pointDevice());
            value.ascender = metrics.ascent() / 100;
            value.descender = metrics.descent() / 100;
        }
        const QByteArray head = raw.isValid() ? raw.fontTable("head") : QByteArray();
        if (head.size() >= 40 && raw.unitsPerEm() > 0)
            value.depth = std::max(0.0, -qreal(int16At(head, 38)) / raw.unitsPerEm()); // yMin
        it = perEm.insert(key, value);
    }
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    return {it->ascender * size, (it->ascender + it->descender) * size, it->depth * size};
}

// A plain text laid out at one width and font the way a report cell shows it: paragraphs at the
// line feeds, wrapped at word boundaries (or anywhere inside a word too long for the width),
// every line one pitch high. The same layout gives the height and draws the lines.
class LaidText
{
public:
    LaidText(const QString& text, qreal width, const QFont& font, Qt::Alignment alignment = Qt::AlignLeft,
             bool singleLine = false)
        : m_font(font)
    {
        m_font.setHintingPreference(QFont::PreferNoHinting);
        m_pitch = pitchFor(m_font);
        QTextOption option(alignment);
        option.setWrapMode(singleLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QStringList paragraphs =
            singleLine ? QStringList{QString(text).replace(u'\n', u' ')} : text.split(QLatin1Char('\n'));
        m_layouts.reserve(paragraphs.size());
        qsizetype paragraphStart = 0;
        for (const QString& paragraph : paragraphs) {
            auto layout =
                std::make_unique<QTextLayout>(paragraph, m_font, const_cast<QPaintDevice*>(pointDevice()));
            layout->setTextOption(option);
            layout->setCacheEnabled(true);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, m_lines * m_pitch.lineHeight + m_pitch.ascent - line.ascent()));
                m_lineEnds.push_back(paragraphStart + line.textStart() + line.textLength());
                ++m_lines;
            }
            layout->endLayout();
            m_layouts.push_back(std::move(layout));
            paragraphStart += paragraph.size() + 1;
        }
    }

    qsizetype lineCount() const { return m_lines; }
    qreal lineHeight() const { return m_pitch.lineHeight; }
    // Where line k (from 1) ends in the text: the index after its last character; 0 for k = 0.
    qsizetype endOfLine(qsizetype k) const { return k <= 0 ? 0 : m_lineEnds.at(size_t(k - 1)); }
    qreal height() const { return m_lines * m_pitch.lineHeight; }
    // The width of the widest line as set.
    qreal naturalWidth() const
    {
        qreal widest = 0;
        for (const auto& layout : m_layouts)
            for (int k = 0; k < layout->lineCount(); ++k)
                widest = std::max(widest, layout->lineAt(k).naturalTextWidth());
        return widest;
    }

    // Draws the lines from the rectangle's top left corner; lines that start below its bottom are
    // left out, and the painter clips at the bottom.
    void draw(QPainter& painter, const QRectF& rect) const
    {
        // The paragraphs drawn: those that start above the bottom.
        size_t drawn = 0;
        qsizetype lines = 0;
        while (drawn < m_layouts.size() && lines * m_pitch.lineHeight < rect.height())
            lines += m_layouts[drawn++]->lineCount();

        painter.save();
        constexpr qreal overhang = 1000;
        const QRectF clip(rect.x() - overhang, rect.y() - overhang, rect.width() + 2 * overhang,
                          rect.height() + overhang);
        // A clip that no glyph of the drawn lines can reach changes nothing on the page; the PDF
        // engine writes every clip out again with the state after it, so it is only set where it cuts.
        if (reachesOutside(drawn, lines, rect.size(), overhang))
            painter.setClipRect(clip, Qt::IntersectClip);
        painter.setFont(m_font);
        for (size_t at = 0; at < drawn; ++at)
            m_layouts[at]->draw(&painter, rect.topLeft());
        painter.restore();
    }

private:
    // Whether a glyph of the first `drawn` paragraphs (`lines` lines) can reach past the clip of a
    // rectangle of that size: below its bottom, or further than the overhang to either side (a line
    // may run beyond its width, by a glyph's side bearing at most an em beyond its advance).
    bool reachesOutside(size_t drawn, qsizetype lines, QSizeF size, qreal overhang) const
    {
        if (lines > 0 && (lines - 1) * m_pitch.lineHeight + m_pitch.ascent + m_pitch.depth > size.height())
            return true;
        const qreal em = m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 12;
        for (size_t at = 0; at < drawn; ++at) {
            const QTextLayout& layout = *m_layouts[at];
            for (int k = 0; k < layout.lineCount(); ++k) {
                const QRectF line = layout.lineAt(k).naturalTextRect();
                if (line.left() - em < -overhang || line.right() + em > size.width() + overhang)
                    return true;
            }
        }
        return false;
    }

    QFont m_font;
    Pitch m_pitch;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    std::vector<qsizetype> m_lineEnds;
    qsizetype m_lines = 0;
};

// The layouts of the texts measured and drawn lately, by text, width, font and options: a report
// measures a row's texts and draws them again, and draws its labels on every row and page. The
// layouts are given out shared, so one in use outlives the cache's emptying.
struct LayoutKey {
    QString text;
    qreal width = 0;
    QFont font;
    int alignment = 0;
    bool singleLine = false;
    bool operator==(const LayoutKey& other) const = default;
};

size_t qHash(const LayoutKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.width, key.font, key.alignment, key.singleLine);
}

std::shared_ptr<const LaidText> laidOut(const QString& text, qreal width, const QFont& font,
                                        Qt::Alignment alignment = Qt::AlignLeft, bool singleLine = false)
{
    // Per thread: a layout belongs to the font engines of the thread that made it. Only short
    // texts are kept (labels and cells); a long one is seldom asked for twice and holds much.
    constexpr qsizetype Kept = 4096;
    constexpr qsizetype LongestKept = 256;
    if (text.size() > LongestKept)
        return std::make_shared<const LaidText>(text, width, font, alignment, singleLine);
    thread_local QHash<LayoutKey, std::shared_ptr<const LaidText>> layouts;
    LayoutKey key{text, width, font, int(alignment), singleLine};
    if (const auto found = layouts.constFind(key); found != layouts.constEnd())
        return *found;
    if (layouts.size() >= Kept)
        layouts.clear();
    auto laid = std::make_shared<const LaidText>(text, width, font, alignment, singleLine);
    layouts.insert(std::move(key), laid);
    return laid;
}

// Lays out texts at one width and font: the measure of a text is the height it needs wrapped at
// the width, with no margins and no height limit.
class Measure
{
public:
    Measure(float width, const QFont& font) : m_width(width), m_font(font) {}

    qreal height(const QString& text) const { return laidOut(text, m_width, m_font)->height(); }

private:
    qreal m_width;
    QFont m_font;
};

QFont systemFont(int pointSize, bool bold)
{
    return ReportFonts::helvetica(std::max(1, pointSize), bold);
}

QSizeF lineSize(const QString& text, const QFont& font)
{
    return QFontMetricsF(font, pointDevice()).size(0, text);
}

bool keepsBreak(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u';':
    case u',':
    case u':':
    case u'?':
    case u'.':
    case u'!':
        return true;
    default:
        return false;
    }
}

bool movesBreak(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('\n');
}

} // namespace

TextRange TextMetrics::splitText(const QString& text, float height, float width, const QFont& font)
{
    const qsizetype size = text.size();
    if (size == 0)
        return {0, 0};

    // Only the lines that fit and the first one that does not matter, so a long text is laid out
    // from its beginning far enough to show them: a window that grows until it holds two lines
    // more than fit (the last line of a window may break where the whole text does not), at least
    // doubling, and at once to what the lines laid so far say those lines need.
    qsizetype window = std::min<qsizetype>(size, 2048);
    std::unique_ptr<LaidText> laid;
    qsizetype fitting = 0;
    for (;;) {
        laid = std::make_unique<LaidText>(text.left(window), width, font);
        if (window == size && laid->height() <= height)
            return {0, size};
        const qreal pitch = laid->lineHeight();
        fitting = pitch > 0 ? qsizetype(std::floor(double(height) / pitch)) : 0;
        while (fitting > 0 && qreal(fitting) * pitch > height)
            --fitting;
        while (qreal(fitting + 1) * pitch <= height)
            ++fitting;
        const qsizetype wanted = fitting;
        fitting = std::clamp<qsizetype>(fitting, 0, laid->lineCount());
        if (window == size || laid->lineCount() >= fitting + 2)
            break;
        const qsizetype lines = std::max<qsizetype>(1, laid->lineCount());
        const qsizetype needed = (wanted + 4) * (window / lines + 1) * 9 / 8;
        window = std::min(size, std::max(window * 2, needed));
    }
    // Every beginning up to the end of the last line that fits fits. One that reaches into the next
    // line may, too, when it stops inside that line's first word, which did not fit whole: only
    // those are measured alone.
    const qsizetype lastFitting = laid->endOfLine(fitting);
    qsizetype firstWordEnd = lastFitting;
    while (firstWordEnd < size && text.at(firstWordEnd) != u' ' && text.at(firstWordEnd) != u'\n')
        ++firstWordEnd;

    // The break nearest the end of what fits: after a blank or punctuation mark, or before an
    // opening parenthesis or a line feed.
    for (qsizetype n = std::min(size, firstWordEnd + 1); n > 0; --n) {
        const QChar c = text.at(n - 1);
        const qsizetype candidate = movesBreak(c) ? n - 1 : (keepsBreak(c) ? n : 0);
        if (candidate <= 0 || (candidate > lastFitting && candidate >= firstWordEnd))
            continue;
        if (candidate <= lastFitting || LaidText(text.left(candidate), width, font).height() <= height)
            return {0, candidate};
    }

    // No break in reach: the longest beginning that fits, at least one character, a surrogate pair
    // kept together.
    qsizetype longest = std::max<qsizetype>(1, lastFitting);
    if (longest < size && longest > 1 && text.at(longest - 1).isHighSurrogate())
        --longest;
    return {0, longest};
}

float TextMetrics::heightForWidth(const QString& text, float width, const QFont& font)
{
    Measure measure(width, font);
    return float(measure.height(text));
}

void TextMetrics::drawInRect(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font,
                             Qt::Alignment alignment, bool oneLine)
{
    if (text.isEmpty() || rect.height() <= 0)
        return;
    laidOut(text, rect.width(), font, alignment & Qt::AlignHorizontal_Mask, oneLine)->draw(painter, rect);
}

qreal TextMetrics::lineWidth(const QString& text, const QFont& font)
{
    return laidOut(text, 1e6, font, Qt::AlignLeft, true)->naturalWidth();
}

qreal TextMetrics::capHeight(const QFont& font)
{
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    // Round figures and letters reach a little above the capitals' line and below the baseline.
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    return QFontMetricsF(unhinted, pointDevice()).capHeight() + 0.03 * size;
}

void TextMetrics::drawCentredOnCaps(QPainter& painter, const QString& text, const QRectF& box,
                                    const QFont& font)
{
    if (text.isEmpty())
        return;
    const auto laid = laidOut(text, box.width(), font, Qt::AlignHCenter, true);
    const qreal baseline = box.center().y() + capHeight(font) / 2;
    const qreal top = baseline - pitchFor(font).ascent;
    laid->draw(painter, QRectF(box.x(), top, box.width(), laid->lineHeight()));
}

QFont TextMetrics::fittedInMark(const QString& text, const QRectF& mark, bool oval, const QFont& font,
                                double clearance, int smallest)
{
    QFont fitted = font;
    int size = int(std::floor(font.pointSizeF() > 0 ? font.pointSizeF() : 12));
    // The stroke lies inside the rectangle: its inner edge is a point in on every side.
    const qreal a = mark.width() / 2 - 1 - clearance;
    const qreal b = mark.height() / 2 - 1 - clearance;
    for (; size >= smallest; --size) {
        fitted.setPointSize(size);
        const qreal halfWidth = lineWidth(text, fitted) / 2;
        const qreal halfHeight = capHeight(fitted) / 2;
        const bool fits =
            oval ? a > 0 && b > 0 &&
                       (halfWidth * halfWidth) / (a * a) + (halfHeight * halfHeight) / (b * b) <= 1
                 : halfWidth <= a && halfHeight <= b;
        if (fits)
            return fitted;
    }
    fitted.setPointSize(smallest);
    return fitted;
}

float TextMetrics::heightInWidth(const QString& text, float width, const QFont& font)
{
    const QRectF box(0, 0, width, std::numeric_limits<int>::max() / 4);
    return float(QFontMetricsF(font, pointDevice()).boundingRect(box, Qt::TextWordWrap, text).height());
}

QString TextMetrics::elidedText(const QString& text, float width, const QFont& font)
{
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(unhinted, pointDevice())
        .elidedText(QString(text).replace(u'\n', u' '), Qt::ElideRight, qreal(width));
}

QSize TextMetrics::cellSize(const QString& text, double width, const QFont& font)
{
    const double room = std::max(1.0, width - 4);
    double widest = 0;
    const QFontMetricsF metrics(font);
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const double height = heightForWidth(text, float(room), font);
    return QSize(int(std::ceil(std::min(widest, room))) + 4, int(std::ceil(height)) + 3);
}

void TextMetrics::drawWithBasePoint(const QString& text, QPointF basePoint, double angle, const QFont& font,
                                    const QColor& color, QPainter& painter)
{
    painter.save();
    painter.translate(basePoint);
    // The page's y axis runs downwards, so a counter-clockwise turn is a negative one here.
    painter.rotate(-angle * 180.0 / M_PI);
    painter.setFont(font);
    painter.setPen(color);
    const QSizeF size = QFontMetricsF(font, painter.device()).size(0, text);
    painter.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size),
                     Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

int TextMetrics::watermarkFontSize(const QString& text, QSizeF paperSize)
{
    const qreal width = paperSize.width();
    const qreal height = paperSize.height() - 72;
    constexpr int startSize = 300;
    if (width >= 100000 && height >= 100000)
        return startSize;
    for (int size = startSize - 1; size > MinimumFontSize; --size) {
        const QSizeF textSize = lineSize(text, systemFont(size, true));
        if (textSize.width() <= width && textSize.height() <= height)
            return size;
    }
    return MinimumFontSize;
}

void TextMetrics::drawWatermarkOnPaperSize(const QString& text, QSizeF paperSize, const QColor& color,
                                           bool /*isFlipped*/, QPainter& painter)
{
    const int size = watermarkFontSize(text, paperSize);
    const double angle = paperSize.width() > 0 ? std::atan(paperSize.height() / paperSize.width()) : M_PI / 2;
    drawWithBasePoint(text, QPointF(paperSize.width() / 2, paperSize.height() / 2), angle,
                      systemFont(size, true), color, painter);
}

int TextMetrics::fitFontSizeStartingWithFontSize(const QString& text, int fontSize, int width, bool useBold)
{
    for (int size = fontSize; size > 1; --size) {
        const QFont font = systemFont(size, useBold);
        const QRectF box(0, 0, std::numeric_limits<int>::max() / 4, 1.5 * size);
        const qreal textWidth = std::floor(
            QFontMetricsF(font, pointDevice()).boundingRect(box, Qt::AlignLeft | Qt::AlignTop, text).width());
        if (textWidth <= width)
            return size;
    }
    return MinimumFontSize;
}

std::optional<QFont> TextMetrics::fitFontSizeForTextFieldWithFont(const QString& text, const QFont& font,
                                                                  int width)
{
    if (width > 9999)
        return std::nullopt;
    QFont result = font;
    int size = std::max(MinimumFontSize, int(std::floor(font.pointSizeF() > 0 ? font.pointSizeF() : 12)));
    for (; size > MinimumFontSize; --size) {
        result.setPointSize(size);
        if (std::floor(lineSize(text, result).width()) <= width)
            return result;
    }
    result.setPointSize(MinimumFontSize);
    return result;
}

std::optional<QFont> TextMetrics::fitFontSizeForTextFieldWithFont(const QString& text, const QFont& font,
                                                                  int width, int height)
{
    if (width >= 10000 && height >= 10000)
        return std::nullopt;
    QFont result = font;
    int size = std::max(MinimumFontSize, int(std::floor(font.pointSizeF() > 0 ? font.pointSizeF() : 12)));
    for (; size > MinimumFontSize; --size) {
        result.setPointSize(size);
        const QSizeF textSize = lineSize(text, result);
        if (std::floor(textSize.width()) <= width && std::floor(textSize.height()) <= height)
            return result;
    }
    result.setPointSize(MinimumFontSize);
    return result;
}

QString TextMetrics::stringFromColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // Components as whole numbers 0 to 255; the small bias keeps 128/255 from reading as 127.
    const auto component = [](float value) { return qint64(std::floor(double(value) * 255.0 + 1e-4)); };
    return QString::asprintf("%lld|%lld|%lld|%lld", static_cast<long long>(component(rgb.redF())),
                             static_cast<long long>(component(rgb.greenF())),
                             static_cast<long long>(component(rgb.blueF())),
                             static_cast<long long>(component(rgb.alphaF())));
}
