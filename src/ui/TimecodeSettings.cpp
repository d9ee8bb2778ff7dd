// The timecode clock's stored state in user defaults, and its readings.
#include "ui/TimecodeSettings.h"

#include "platform/core/UserDefaults.h"
#include "ui/TimecodeClock.h"

#include <QLocale>

namespace
{

// These strings are the stored form of the state: with a key changed, the old value is no longer
// found, and with the format changed, an old start may no longer parse and then reads as none.
const QString TimecodeStartKey = QStringLiteral("timecodeStart");
const QString TimecodeTypeKey = QStringLiteral("timecodeType");
const QString TimecodeHoursStartKey = QStringLiteral("timecodeHoursStart");
const QString TimecodeMinutesStartKey = QStringLiteral("timecodeMinutesStart");
const QString TimecodeSecondsStartKey = QStringLiteral("timecodeSecondsStart");
const QString TimecodeFramesStartKey = QStringLiteral("timecodeFramesStart");
const QString TimeSinceMidnightKey = QStringLiteral("timecodeTimeSinceMidnight");
const QString TimecodeStartFormat = QStringLiteral("MM/dd/yyyy HH:mm:ss");

qint64 storedInteger(const QString& key)
{
    // A value that is absent or no number converts to 0, which for the type means a clock not set.
    return UserDefaults::value(key).toLongLong();
}

} // namespace

std::optional<QDateTime> TimecodeSettings::timecodeStart()
{
    const QVariant stored = UserDefaults::value(TimecodeStartKey);
    if (!stored.isValid())
        return std::nullopt;
    // The C locale keeps parsing independent of the user's language and region. The text carries
    // no zone, so it is read as local time, which matches the conversion in setTimecodeStart.
    const QDateTime start = QLocale::c().toDateTime(stored.toString(), TimecodeStartFormat);
    if (!start.isValid())
        return std::nullopt;
    return start;
}

void TimecodeSettings::setTimecodeStart(const std::optional<QDateTime>& start)
{
    // An invalid date is treated like none, so no text is stored that timecodeStart could not read
    // back.
    if (!start || !start->isValid()) {
        UserDefaults::remove(TimecodeStartKey);
        return;
    }
    // The format ends at seconds, so 12:00:00.750 comes back as 12:00:00. toLocalTime comes first
    // because a UTC time written as it stands would be read back as local and be off by the zone's
    // offset.
    UserDefaults::setValue(TimecodeStartKey,
                           QLocale::c().toString(start->toLocalTime(), TimecodeStartFormat));
}

int TimecodeSettings::timecodeType()
{
    return int(storedInteger(TimecodeTypeKey));
}

void TimecodeSettings::setTimecodeType(int type)
{
    UserDefaults::setValue(TimecodeTypeKey, type);
}

qint64 TimecodeSettings::timecodeHoursStart()
{
    return storedInteger(TimecodeHoursStartKey);
}

void TimecodeSettings::setTimecodeHoursStart(qint64 hours)
{
    UserDefaults::setValue(TimecodeHoursStartKey, hours);
}

qint64 TimecodeSettings::timecodeMinutesStart()
{
    return storedInteger(TimecodeMinutesStartKey);
}

void TimecodeSettings::setTimecodeMinutesStart(qint64 minutes)
{
    UserDefaults::setValue(TimecodeMinutesStartKey, minutes);
}

qint64 TimecodeSettings::timecodeSecondsStart()
{
    return storedInteger(TimecodeSecondsStartKey);
}

void TimecodeSettings::setTimecodeSecondsStart(qint64 seconds)
{
    UserDefaults::setValue(TimecodeSecondsStartKey, seconds);
}

qint64 TimecodeSettings::timecodeFramesStart()
{
    return storedInteger(TimecodeFramesStartKey);
}

void TimecodeSettings::setTimecodeFramesStart(qint64 frames)
{
    UserDefaults::setValue(TimecodeFramesStartKey, frames);
}

double TimecodeSettings::timeSinceMidnight()
{
    return UserDefaults::value(TimeSinceMidnightKey).toDouble();
}

void TimecodeSettings::setTimeSinceMidnight(double seconds)
{
    // Stored apart from the hours, minutes, seconds and frames. Setting those does not change this
    // value, so a caller that moves the start has to set both for all clock types to agree.
    UserDefaults::setValue(TimeSinceMidnightKey, seconds);
}

QString TimecodeSettings::calc24FPS(double t)
{
    return TimecodeClock::fixedRate(t, 24);
}

QString TimecodeSettings::calc25FPS(double t)
{
    return TimecodeClock::fixedRate(t, 25);
}

QString TimecodeSettings::calc30FPS(double t)
{
    return TimecodeClock::fixedRate(t, 30);
}

QString TimecodeSettings::calc30DropFrame(double t)
{
    return TimecodeClock::dropFrame(t);
}

QString TimecodeSettings::calc24DropFrame(double x)
{
    // Only the four start values come from user defaults; neither the stored type nor the start
    // moment plays a part.
    return TimecodeClock::frameCounter(timecodeHoursStart(), timecodeMinutesStart(), timecodeSecondsStart(),
                                       timecodeFramesStart(), x);
}

QString TimecodeSettings::currentTimecode()
{
    // The state is read afresh on each call, so a changed setting shows at the next reading.
    TimecodeClock::State state;
    state.type = timecodeType();
    state.start = timecodeStart();
    state.hoursStart = timecodeHoursStart();
    state.minutesStart = timecodeMinutesStart();
    state.secondsStart = timecodeSecondsStart();
    state.framesStart = timecodeFramesStart();
    state.timeSinceMidnight = timeSinceMidnight();
    return TimecodeClock::reading(state, TimecodeClock::now());
}
