#include "ui/TimecodeClock.h"

#include <cmath>

namespace TimecodeClock
{

namespace
{

constexpr qint64 SecondsPerDay = 86400;
constexpr qint64 CounterFramesPerSecond = 24;
constexpr qint64 CounterFramesPerDay = SecondsPerDay * CounterFramesPerSecond;

// Returned by reference so that setNow replaces the same object that now calls. It starts empty,
// and empty means the system clock.
std::function<QDateTime()>& nowSource()
{
    static std::function<QDateTime()> source;
    return source;
}

qint64 positiveModulo(qint64 value, qint64 modulus)
{
    // The % operator keeps the sign of value: -1 % 24 is -1, which becomes 23 here.
    const qint64 rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

// t within one day: [0, 86 400). Something that is no number reads as midnight.
double withinDay(double t)
{
    if (!std::isfinite(t))
        return 0.0;
    double within = std::fmod(t, double(SecondsPerDay));
    if (within < 0.0)
        within += double(SecondsPerDay);
    // A tiny negative t added to 86 400 can round to 86 400 itself, which lies outside the range
    // and so becomes midnight.
    return within >= double(SecondsPerDay) ? 0.0 : within;
}

struct Split {
    qint64 hours;
    qint64 minutes;
    qint64 seconds;
    // The part of a second, in single precision.
    float fraction;
};

Split split(double t)
{
    t = withinDay(t);
    // For t = 3725.5 whole is 3725, which gives 1 hour, 2 minutes, 5 seconds and the fraction 0.5.
    const auto whole = static_cast<qint64>(t);
    Split parts{whole / 3600, (whole % 3600) / 60, whole % 60, 0.0f};
    const double fraction =
        t - double(parts.hours * 3600) - double(parts.minutes * 60) - double(parts.seconds);
    parts.fraction = static_cast<float>(fraction);
    return parts;
}

// The integer part of the single-precision product.
qint64 framesOf(float fraction, int rate)
{
    const float product = fraction * static_cast<float>(rate);
    return static_cast<qint64>(product);
}

} // namespace

QString text(qint64 hours, qint64 minutes, qint64 seconds, qint64 frames)
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(frames, 2, 10, QLatin1Char('0'));
}

QString fixedRate(double t, int rate)
{
    const Split parts = split(t);
    return text(parts.hours, parts.minutes, parts.seconds, framesOf(parts.fraction, rate));
}

QString dropFrame(double t)
{
    const Split parts = split(t);
    // Spreading the second over 28 labels and adding 2 leaves out 00 and 01: t = 60 reads
    // 00:01:00:02, and t = 60.5 gives frame 14 + 2 = 16.
    const bool dropsLabels = parts.minutes % 10 != 0 && parts.seconds == 0;
    const qint64 frames = dropsLabels ? framesOf(parts.fraction, 28) + 2 : framesOf(parts.fraction, 30);
    return text(parts.hours, parts.minutes, parts.seconds, frames);
}

QString frameCounter(qint64 hoursStart, qint64 minutesStart, qint64 secondsStart, qint64 framesStart,
                     double x)
{
    // Only the count within a day matters; fmod keeps the part of a frame exact, so the rounding
    // below gives the same label as on the whole product.
    const double n = std::isfinite(x) ? std::fmod(23.976 * x, double(CounterFramesPerDay)) : 0.0;
    const double whole = std::floor(n);
    // Ten seconds make 239.76 frames: floor gives 239, the rest of 0.76 adds one, and the count is
    // 240. Floor goes down for negative x too, so one second back is -23.976, floor -24, rest
    // 0.024, hence -24.
    const qint64 count = static_cast<qint64>(whole) + (n - whole >= 0.5 ? 1 : 0);

    // Each start value is first reduced to its part of a day, so no sum can overflow.
    const qint64 start = positiveModulo(hoursStart, 24) * 3600 * CounterFramesPerSecond +
                         positiveModulo(minutesStart, 24 * 60) * 60 * CounterFramesPerSecond +
                         positiveModulo(secondsStart, SecondsPerDay) * CounterFramesPerSecond +
                         positiveModulo(framesStart, CounterFramesPerDay);
    const qint64 frame = positiveModulo(start + count, CounterFramesPerDay);
    const qint64 seconds = frame / CounterFramesPerSecond;
    return text(seconds / 3600, (seconds % 3600) / 60, seconds % 60, frame % CounterFramesPerSecond);
}

QString reading(const State& state, const QDateTime& now)
{
    if (!state.start || !state.start->isValid())
        return QString();
    const double elapsed = double(state.start->msecsTo(now)) / 1000.0;
    const double sinceMidnight = elapsed + state.timeSinceMidnight;
    switch (state.type) {
    case Fps24:
        return fixedRate(sinceMidnight, 24);
    case Fps25:
        return fixedRate(sinceMidnight, 25);
    case Fps30:
        return fixedRate(sinceMidnight, 30);
    case Fps30DropFrame:
        return dropFrame(sinceMidnight);
    // The counter gets elapsed alone, because its start comes from the four separate start values;
    // adding timeSinceMidnight as well would count the start twice.
    case Counter23976:
        return frameCounter(state.hoursStart, state.minutesStart, state.secondsStart, state.framesStart,
                            elapsed);
    default:
        return QString();
    }
}

QDateTime now()
{
    return nowSource() ? nowSource()() : QDateTime::currentDateTime();
}

void setNow(std::function<QDateTime()> source)
{
    nowSource() = std::move(source);
}

} // namespace TimecodeClock
