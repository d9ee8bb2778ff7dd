// Date conversions. The fixed text forms are read and written with QDate/QTime/QDateTime and
// explicit patterns, which always use Gregorian years, ASCII digits and English names; only the
// display forms go through QLocale(), the user's locale.
#include "platform/core/LocalizedStrings.h"
#include "store/Utilities.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <unicode/udatpg.h>
#include <unicode/utypes.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

namespace
{

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

// A text in a fixed pattern as a local date and time; invalid when it does not read.
QDateTime readLocal(const QString& text, const char* pattern)
{
    return QDateTime::fromString(text, latin(pattern));
}

// glibc's mktime, which every local QDateTime is built through, reads the time zone again on each
// call (a stat of the zone file every time); localtime_r reads it once and then keeps it. The zone
// is read again here when the TZ variable has changed since it was last looked at, as mktime would.
void followZoneVariable()
{
    struct Zone {
        bool set = false;
        QByteArray value;
    };
    thread_local std::optional<Zone> seen;
    Zone now{qEnvironmentVariableIsSet("TZ"), qgetenv("TZ")};
    if (seen && seen->set == now.set && seen->value == now.value)
        return;
    tzset();
    seen = std::move(now);
}

// Whether a wall-clock date and time occur in the local time zone, answered without mktime: true
// only when some instant shows exactly that date and time (a time the clocks skip at the start of
// daylight-saving time does not). When no candidate offset gives the wall time back (a skipped
// time, or two changes within a day of it) the answer is false, and so it is outside 1971-2037:
// the caller then takes the general conversion.
bool localWallClockOccurs(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid() || date.year() < 1971 || date.year() > 2037)
        return false;
    followZoneVariable();
    constexpr qint64 unixEpochJulianDay = 2440588;
    const qint64 wall =
        (date.toJulianDay() - unixEpochJulianDay) * 86400 + time.msecsSinceStartOfDay() / 1000;
    // The instant an offset would put the wall time at shows it when the offset is the one in force
    // there. The offset that answered last is tried first, as texts read together are mostly of a
    // few days; then the offsets in force a day before and a day after.
    thread_local std::optional<long> lastOffset;
    const auto shownAt = [wall](long offset) {
        const time_t instant = time_t(wall - offset);
        tm at{};
        return localtime_r(&instant, &at) && at.tm_gmtoff == offset;
    };
    if (lastOffset && shownAt(*lastOffset))
        return true;
    for (const qint64 probe : {wall - 86400, wall + 86400}) {
        const time_t near = time_t(probe);
        tm around{};
        if (!localtime_r(&near, &around))
            return false;
        if (shownAt(around.tm_gmtoff)) {
            lastOffset = around.tm_gmtoff;
            return true;
        }
    }
    return false;
}

// The fixed pattern a format is, for the patterns the strict reader takes; null for any other.
const char* fixedPatternOf(const QString& format)
{
    for (const char* pattern :
         {Utilities::DateTimePattern, Utilities::StoragePattern, Utilities::DatePattern})
        if (format == QLatin1String(pattern))
            return pattern;
    return nullptr;
}

// The day of an "MM/dd/yyyy" text; invalid when it does not read.
QDate readDay(const QString& text)
{
    return QDate::fromString(text, latin(Utilities::DatePattern));
}

QString shortDate(const QDate& day)
{
    if (!day.isValid())
        return QString();
    return QLocale().toString(day, QLocale::ShortFormat);
}

// Day N of the run that starts on the day of the text: day 1 is the day itself.
QDate dayOfRun(qint64 days, const QString& date)
{
    const QDate first = readDay(date);
    if (!first.isValid())
        return QDate();
    return first.addDays(days - 1);
}

// An ICU date pattern written in QLocale's format syntax. Quoted literals pass through (both use
// '...' and ''); fields without a QLocale counterpart (era, week numbers) are left out.
QString qtPatternFromIcu(const QString& icu)
{
    QString result;
    const qsizetype size = icu.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = icu.at(i);
        if (c == QLatin1Char('\'')) {
            qsizetype end = i + 1;
            while (end < size) {
                if (icu.at(end) == QLatin1Char('\'')) {
                    if (end + 1 < size && icu.at(end + 1) == QLatin1Char('\'')) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            result += icu.mid(i, qMin(end + 1, size) - i);
            i = end + 1;
            continue;
        }
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))) {
            result += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < size && icu.at(i + run) == c)
            ++run;
        i += run;
        switch (c.unicode()) {
        case u'y':
        case u'Y':
        case u'u':
            result += run == 2 ? latin("yy") : latin("yyyy");
            break;
        case u'M':
        case u'L':
            result += QString(qMin<qsizetype>(run, 4), QLatin1Char('M'));
            break;
        case u'd':
            result += run >= 2 ? latin("dd") : latin("d");
            break;
        case u'E':
        case u'c':
        case u'e':
            result += run == 4 ? latin("dddd") : latin("ddd");
            break;
        case u'H':
        case u'k':
            result += run >= 2 ? latin("HH") : latin("H");
            break;
        case u'h':
        case u'K':
            result += run >= 2 ? latin("hh") : latin("h");
            break;
        case u'm':
            result += run >= 2 ? latin("mm") : latin("m");
            break;
        case u's':
            result += run >= 2 ? latin("ss") : latin("s");
            break;
        case u'a':
        case u'b':
        case u'B':
            result += latin("AP");
            break;
        default:
            break; // era, quarter, week and zone fields: not shown
        }
    }
    return result.trimmed();
}

// The locale's best pattern for a date template ("yMMMd"), in QLocale's syntax; the template
// itself when ICU has no answer.
QString bestPattern(const QString& skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray localeName = QLocale().name().toLatin1();
    std::unique_ptr<UDateTimePatternGenerator, decltype(&udatpg_close)> generator(
        udatpg_open(localeName.constData(), &status), &udatpg_close);
    if (U_FAILURE(status) || !generator)
        return skeleton;
    UChar pattern[256];
    status = U_ZERO_ERROR;
    const int32_t length =
        udatpg_getBestPattern(generator.get(), reinterpret_cast<const UChar*>(skeleton.utf16()),
                              int32_t(skeleton.size()), pattern, 256, &status);
    if (U_FAILURE(status) || length <= 0 || length > 256)
        return skeleton;
    return qtPatternFromIcu(QString(reinterpret_cast<const QChar*>(pattern), length));
}

const char* const weekdayKeys[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday"};
const char* const shortWeekdayKeys[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

int gregorianWeekday(const QDate& day)
{
    // QDate counts Monday 1 to Sunday 7.
    return day.isValid() ? day.dayOfWeek() % 7 + 1 : 0;
}

} // namespace

// ---- Storage and display ---------------------------------------------------------------------

std::optional<Utilities::WallClock> Utilities::readWallClock(const QString& text, QLatin1String pattern)
{
    if (text.size() != pattern.size())
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char field = pattern.at(i).toLatin1();
        const char16_t c = text.at(i).unicode();
        int* value = nullptr;
        switch (field) {
        case 'y':
            value = &year;
            break;
        case 'M':
            value = &month;
            break;
        case 'd':
            value = &day;
            break;
        case 'H':
            value = &hour;
            break;
        case 'm':
            value = &minute;
            break;
        case 's':
            value = &second;
            break;
        default:
            if (c != char16_t(field))
                return std::nullopt;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        *value = *value * 10 + int(c - u'0');
    }
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return WallClock{QDate(year, month, day), QTime(hour, minute, second)};
}

std::optional<Utilities::WallClock> Utilities::localWallClockFromText(const QString& text,
                                                                      const char* pattern)
{
    const auto read = readWallClock(text, QLatin1String(pattern));
    if (read && localWallClockOccurs(read->date, read->time))
        return WallClock{read->date, read->time};
    const QDateTime moment = readLocal(text, pattern);
    if (!moment.isValid())
        return std::nullopt;
    return WallClock{moment.date(), moment.time()};
}

QString Utilities::dateStringForDisplayWithFormat(const QString& text, const QString& format)
{
    if (text.isEmpty() || text == latin(EmptyStorageDate))
        return QString();
    const QString read = text.size() >= 20 ? text.left(19) : text;
    // A format without a time-zone field shows only the date and time of the local moment.
    if (!format.contains(QLatin1Char('t'))) {
        const std::optional<WallClock> wall = localWallClockFromText(read, StoragePattern);
        return wall ? QDateTime(wall->date, wall->time, Qt::UTC).toString(format) : QString();
    }
    const QDateTime moment = readLocal(read, StoragePattern);
    if (!moment.isValid())
        return QString();
    return moment.toString(format);
}

QString Utilities::dateStringForSavingFromFormat(const QString& text, const QString& format)
{
    if (text.isEmpty())
        return latin(EmptyStorageDate);
    if (const char* pattern = fixedPatternOf(format)) {
        const std::optional<WallClock> wall = localWallClockFromText(text, pattern);
        if (!wall)
            return latin(EmptyStorageDate);
        return QDateTime(wall->date, wall->time, Qt::UTC).toString(latin(StoragePattern));
    }
    const QDateTime moment = QDateTime::fromString(text, format);
    // A text that does not read in its own pattern stores no date rather than a wrong one.
    if (!moment.isValid())
        return latin(EmptyStorageDate);
    return moment.toString(latin(StoragePattern));
}

QDateTime Utilities::dateFromSavedDateString(const QString& text)
{
    if (text.isEmpty() || text == latin(EmptyStorageDate))
        return QDateTime();
    return readLocal(text.size() >= 20 ? text.left(19) : text, StoragePattern);
}

// ---- Dates to text and back ------------------------------------------------------------------

QString Utilities::dateStringForTransportingFromDate(const QDateTime& date)
{
    return date.isValid() ? date.toLocalTime().toString(latin(DatePattern)) : QString();
}

QString Utilities::dateTimeStringForTransportingFromDate(const QDateTime& date)
{
    return date.isValid() ? date.toLocalTime().toString(latin(DateTimePattern)) : QString();
}

QString Utilities::timeStringForTransportingFromDate(const QDateTime& date)
{
    return date.isValid() ? date.toLocalTime().toString(latin(TimePattern)) : QString();
}

QString Utilities::timeStringForTransportingFromShortTimeStyle(const QString& text)
{
    const QTime time = QLocale().toTime(text, QLocale::ShortFormat);
    return time.isValid() ? time.toString(latin(TimePattern)) : QString();
}

QString Utilities::stringWithUTCDateTimeFromDate(const QDateTime& date)
{
    return date.isValid() ? date.toTimeZone(QTimeZone::utc()).toString(latin(StoragePattern)) : QString();
}

QString Utilities::stringWithUTCDateFromDate(const QDateTime& date)
{
    return date.isValid() ? date.toTimeZone(QTimeZone::utc()).toString(latin(DatePattern)) : QString();
}

QString Utilities::stringForTransportingFromUTCDate(const QDateTime& date)
{
    return date.isValid() ? date.toTimeZone(QTimeZone::utc()).toString(latin(DateTimePattern)) : QString();
}

QDateTime Utilities::dateFromString(const QString& text)
{
    const QDate day = readDay(text);
    return day.isValid() ? day.startOfDay() : QDateTime();
}

QDateTime Utilities::dateFromShortDateText(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QDateTime();
    const QLocale locale;
    // The locale's pattern with its year field written as two digits, and as four.
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression yearField(QStringLiteral("y+"));
    const QString twoDigits = QString(pattern).replace(yearField, QStringLiteral("yy"));
    const QString fourDigits = QString(pattern).replace(yearField, QStringLiteral("yyyy"));
    // Qt reads "yy" as 19yy; the year then moves into this century with month and day kept.
    const QDate twoDigitYear = locale.toDate(typed, twoDigits);
    if (twoDigitYear.isValid()) {
        const QDate moved(2000 + twoDigitYear.year() % 100, twoDigitYear.month(), twoDigitYear.day());
        if (moved.isValid())
            return moved.startOfDay();
    }
    const QDate full = locale.toDate(typed, fourDigits);
    return full.isValid() ? full.startOfDay() : QDateTime();
}

QString Utilities::shortDateExample()
{
    // A day above 12 tells the day's place from the month's.
    const QDate example(QDate::currentDate().year(), 12, 31);
    return QLocale().toString(example, QLocale::ShortFormat);
}

QDateTime Utilities::timeFromString(const QString& text)
{
    return readLocal(text, DateTimePattern);
}

QDateTime Utilities::dateTimeFromTimeString(const QString& text)
{
    const QTime time = QTime::fromString(text, latin(TimePattern));
    if (!time.isValid())
        return QDateTime();
    return QDateTime(QDate(2000, 1, 1), time);
}

QDateTime Utilities::justDateFromDate(const QDateTime& date)
{
    if (!date.isValid())
        return QDateTime();
    return date.toLocalTime().date().startOfDay();
}

QDateTime Utilities::dateTimeFromDate(const QDateTime& date, const QString& timeString)
{
    if (timeString.isEmpty() || !date.isValid())
        return date;
    const QStringList parts = timeString.split(QLatin1Char(':'));
    const qint64 hours = integerValue(parts.value(0));
    const qint64 minutes = parts.size() > 1 ? integerValue(parts.at(1)) : 0;
    // Hours and minutes beyond their range roll over into the following days, as a calendar
    // would; the clamp keeps absurd values from overflowing.
    constexpr qint64 limit = qint64(1) << 40;
    const qint64 total = qBound(-limit, hours, limit) * 60 + qBound(-limit, minutes, limit);
    const qint64 dayShift = total >= 0 ? total / 1440 : -((-total + 1439) / 1440);
    const qint64 minuteOfDay = total - dayShift * 1440;
    const QDate day = date.toLocalTime().date().addDays(dayShift);
    return QDateTime(day, QTime(int(minuteOfDay / 60), int(minuteOfDay % 60)));
}

QDateTime Utilities::toLocalTime(const QDateTime& date)
{
    if (!date.isValid())
        return date;
    return date.addSecs(date.toLocalTime().offsetFromUtc());
}

qint64 Utilities::daysToDate(const QDateTime& date, const QDateTime& other)
{
    if (!date.isValid() || !other.isValid())
        return 0;
    return date.toLocalTime().date().daysTo(other.toLocalTime().date()) + 1;
}

int Utilities::weekday(const QDateTime& date)
{
    return date.isValid() ? gregorianWeekday(date.toLocalTime().date()) : 0;
}

// ---- Localized display -----------------------------------------------------------------------

QString Utilities::localizedShortDateStringForDays(qint64 days, const QString& date)
{
    if (date.isEmpty())
        return QString();
    return shortDate(dayOfRun(days, date));
}

QString Utilities::localizedShortDateStringForDays(qint64 days, const QDateTime& date)
{
    if (!date.isValid())
        return QString();
    return shortDate(date.toLocalTime().date().addDays(days - 1));
}

QString Utilities::localizedDateStringForDays(qint64 days, const QString& date, const QString& format)
{
    if (date.isEmpty())
        return QString();
    const QDate day = dayOfRun(days, date);
    if (!day.isValid())
        return QString();
    return QLocale().toString(day, bestPattern(format));
}

QString Utilities::localizedShortDateTimeStringForDateTime(const QString& dateTime)
{
    if (dateTime.isEmpty())
        return QString();
    const QDateTime moment = readLocal(dateTime, DateTimePattern);
    if (!moment.isValid())
        return QString();
    return QLocale().toString(moment, QLocale::ShortFormat);
}

QString Utilities::localizedShortDateStringWithWeekdayForDays(qint64 days, const QString& date)
{
    const QDate day = date.isEmpty() ? QDate() : dayOfRun(days, date);
    if (!day.isValid())
        return QString();
    return QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat) + latin(" - ") + shortDate(day);
}

QString Utilities::localizedShortDateStringWeekdayForDays(qint64 days, const QString& date)
{
    const QDate day = date.isEmpty() ? QDate() : dayOfRun(days, date);
    if (!day.isValid())
        return QString();
    return shortDate(day) + latin(" - ") + QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat);
}

QString Utilities::localizedWeekdayFromDate(const QString& date)
{
    const int weekdayNumber = gregorianWeekday(readDay(date));
    return weekdayNumber ? LocalizedStrings::text(weekdayKeys[weekdayNumber - 1]) : QString();
}

QString Utilities::localizedShortWeekdayFromDate(const QString& date)
{
    const int weekdayNumber = gregorianWeekday(readDay(date));
    return weekdayNumber ? LocalizedStrings::text(shortWeekdayKeys[weekdayNumber - 1]) : QString();
}

QString Utilities::localizedTimeFromDate(const QString& time)
{
    const QTime value = QTime::fromString(time, latin(TimePattern));
    if (!value.isValid())
        return QString();
    return QLocale().toString(value, QLocale::ShortFormat);
}

QString Utilities::compressedTimeFromDate(const QString& time)
{
    const QTime value = QTime::fromString(time, latin(TimePattern));
    if (!value.isValid())
        return QString();
    QString text = value.toString(latin("h:mmA"));
    text.chop(1);
    return text;
}
