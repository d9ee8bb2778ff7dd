#include "import/PDFLinePitch.h"

#include <cmath>

namespace
{

// Lines closer than this in y share a row.
constexpr float RowTolerance = 2.0f;
// So few steps tell nothing yet.
constexpr qint64 FewestSteps = 6;
// A step is a pitch only when it is this common among the steps of the pages, and this many at least.
constexpr double CommonShare = 0.1;
constexpr qint64 FewestOfAStep = 3;
// A line's pitch lies between these multiples of its type size; wider steps are blank lines.
constexpr double TightestPitch = 0.9;
constexpr double LoosestPitch = 1.6;
// A pitch this close to the standard one is the standard one.
constexpr float StandardReach = 1.0f;

bool hasText(const PDFImportLine& line)
{
    for (const QChar c : line.text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return true;
    }
    return false;
}

} // namespace

void PDFLinePitch::learnFrom(const QList<PDFImportLine>& lines)
{
    bool inRow = false;
    float rowY = 0.0f;
    for (const PDFImportLine& line : lines) {
        if (!(line.fontSize > 0.0f) || !std::isfinite(line.y) || !hasText(line))
            continue;
        const long size = std::lround(double(line.fontSize) * SizesPerPoint);
        if (size > 0 && size <= LargestSize)
            ++m_sizes[size_t(size)];
        if (inRow && std::fabs(line.y - rowY) < RowTolerance)
            continue;
        if (inRow) {
            const long step = std::lround((double(rowY) - double(line.y)) * StepsPerPoint);
            if (step >= SmallestStep && step <= LargestStep) {
                ++m_steps[size_t(step)];
                ++m_stepCount;
            }
        }
        inRow = true;
        rowY = line.y;
    }
}

float PDFLinePitch::pitch() const
{
    if (m_stepCount < FewestSteps)
        return Standard;
    // The body's type size: the most common one.
    size_t size = 0;
    for (size_t k = 1; k < m_sizes.size(); ++k) {
        if (m_sizes[k] > m_sizes[size])
            size = k;
    }
    if (size == 0)
        return Standard;
    const double points = double(size) / SizesPerPoint;
    const qint64 fewest =
        std::max<qint64>(FewestOfAStep, qint64(std::ceil(CommonShare * double(m_stepCount))));
    size_t best = 0;
    for (size_t k = size_t(SmallestStep); k < m_steps.size(); ++k) {
        const double step = double(k) / StepsPerPoint;
        if (step < TightestPitch * points || step > LoosestPitch * points || m_steps[k] < fewest)
            continue;
        if (best == 0 || m_steps[k] > m_steps[best])
            best = k;
    }
    if (best == 0)
        return Standard;
    const float pitch = float(double(best) / StepsPerPoint);
    return std::fabs(pitch - Standard) <= StandardReach ? Standard : pitch;
}
