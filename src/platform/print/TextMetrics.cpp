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
struct Pitch {
    qreal ascent = 0;
    qreal lineHeight = 0;
};

Pitch pitchFor(const QFont& font)
{
    static QHash<QString, std::pair<qreal, qreal>> perEm; // family and style: ascender, descender per em
    const QString key = font.family() + QLatin1Char('|') + QString::number(font.weight()) + QLatin1Char('|') +
                        QString::number(int(font.style()));
    auto it = perEm.constFind(key);
    if (it == perEm.constEnd()) {
        std::pair<qreal, qreal> value{0, 0};
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray hhea = raw.isValid() ? raw.fontTable("hhea") : QByteArray();
        if (hhea.size() >= 10 && raw.unitsPerEm() > 0) {
            const auto int16At = [&hhea](int offset) {
                return qint16((quint8(hhea.at(offset)) << 8) | quint8(hhea.at(offset + 1)));
            };
            value = {qreal(int16At(4)) / raw.unitsPerEm(), -qreal(int16At(6)) / raw.unitsPerEm()};
        }
        if (value.first + value.second <= 0) {
            QFont unit = font;
            unit.setPointSizeF(100);
            const QFontMetricsF metrics(unit, pointDevice());
            value = {metrics.ascent() / 100, metrics.descent() / 100};
        }
        it = perEm.insert(key, value);
    }
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    return {it->first * size, (it->first + it->second) * size};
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
        for (const QString& paragraph : paragraphs) {
            auto layout =
                std::make_unique<QTextLayout>(paragraph, m_font, const_cast<QPaintDevice*>(pointDevice()));
            layout->setTextOption(option);
            layout->setCacheEnabled(true);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, m_lines * m_pitch.lineHeight + m_pitch.ascent - line.ascent()));
                ++m_lines;
            }
            layout->endLayout();
            m_layouts.push_back(std::move(layout));
        }
    }

    qsizetype lineCount() const { return m_lines; }
    qreal height() const { return m_lines * m_pitch.lineHeight; }

    // Draws the lines from the rectangle's top left corner; lines that start below its bottom are
    // left out, and the painter clips at the bottom.
    void draw(QPainter& painter, const QRectF& rect) const
    {
        painter.save();
        constexpr qreal overhang = 1000;
        painter.setClipRect(QRectF(rect.x() - overhang, rect.y() - overhang, rect.width() + 2 * overhang,
                                   rect.height() + overhang),
                            Qt::IntersectClip);
        painter.setFont(m_font);
        qsizetype index = 0;
        for (const auto& layout : m_layouts) {
            const qreal top = index * m_pitch.lineHeight;
            if (top >= rect.height())
                break;
            layout->draw(&painter, rect.topLeft());
            index += layout->lineCount();
        }
        painter.restore();
    }

private:
    QFont m_font;
    Pitch m_pitch;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    qsizetype m_lines = 0;
};

// Lays out texts at one width and font: the measure of a text is the height it needs wrapped at
// the width, with no margins and no height limit.
class Measure
{
public:
    Measure(float width, const QFont& font) : m_width(width), m_font(font) {}

    qreal height(const QString& text) const { return LaidText(text, m_width, m_font).height(); }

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
    Measure measure(width, font);
    const qreal whole = measure.height(text);
    if (whole <= height)
        return {0, size};

    // First guess from the share of the height, then grow until the prefix no longer fits.
    const qreal wholePoints = std::max<qreal>(1, std::floor(whole));
    const double ratio = std::max(0.0, double(height) / wholePoints);
    qsizetype candidate = std::clamp<qsizetype>(qsizetype(ratio * double(size)) + 1, 1, size);
    while (candidate < size && measure.height(text.left(candidate)) <= height)
        ++candidate;
    const qsizetype longest = candidate;

    // Back off to a break that fits.
    while (candidate > 0) {
        const QChar last = text.at(candidate - 1);
        if (movesBreak(last)) {
            --candidate;
        } else if (!keepsBreak(last)) {
            --candidate;
            continue;
        }
        if (candidate == 0)
            break;
        if (measure.height(text.left(candidate)) <= height)
            return {0, candidate};
        --candidate;
    }

    // No break in reach: the longest prefix that fits, at least one character.
    qsizetype low = 1;
    qsizetype high = longest;
    while (low < high) {
        const qsizetype middle = low + (high - low + 1) / 2;
        if (measure.height(text.left(middle)) <= height)
            low = middle;
        else
            high = middle - 1;
    }
    // Keep a surrogate pair together.
    if (low < size && low > 1 && text.at(low - 1).isHighSurrogate())
        --low;
    return {0, low};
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
    LaidText(text, rect.width(), font, alignment & Qt::AlignHorizontal_Mask, oneLine).draw(painter, rect);
}

float TextMetrics::heightInWidth(const QString& text, float width, const QFont& font)
{
    const QRectF box(0, 0, width, std::numeric_limits<int>::max() / 4);
    return float(QFontMetricsF(font, pointDevice()).boundingRect(box, Qt::TextWordWrap, text).height());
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
