#include "platform/print/TextMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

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

// Lays out texts at one width and font: the measure of a text is the height it needs wrapped at
// the width, with no margins and no height limit.
class Measure
{
public:
    Measure(float width, const QFont& font)
    {
        m_document.documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(pointDevice()));
        m_document.setDocumentMargin(0);
        m_document.setDefaultFont(font);
        QTextOption option = m_document.defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_document.setDefaultTextOption(option);
        m_document.setTextWidth(width);
    }

    qreal height(const QString& text)
    {
        m_document.setPlainText(text);
        return m_document.size().height();
    }

private:
    QTextDocument m_document;
};

QFont systemFont(int pointSize, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setBold(bold);
    font.setPointSize(std::max(1, pointSize));
    return font;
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

float TextMetrics::heightInWidth(const QString& text, float width, const QFont& font)
{
    const QRectF box(0, 0, width, std::numeric_limits<int>::max() / 4);
    return float(QFontMetricsF(font, pointDevice()).boundingRect(box, Qt::TextWordWrap, text).height());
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
