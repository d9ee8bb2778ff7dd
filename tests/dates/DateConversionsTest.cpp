// Date conversions between the stored, in-memory and display forms. The binary runs under two
// time zones (UTC and Asia/Tokyo); expectations that depend on the zone read it from the
// machine rather than assume one.
#include "store/Toolkit.h"
#include "store/Utilities.h"
#include "support/LocalZone.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace
{

// QLocale's default is process-wide, and several tests switch it and return without restoring it.
// Setting en_US both before and after each test keeps an ar_EG or de_DE default from leaking into
// the next one, and gives the expectations such as "3/5/24" a known locale.
class DateConversions : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
};

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// 2024-03-05 14:07:09 UTC.
QDateTime fixedMoment()
{
    // The explicit UTC zone pins one instant whatever zone the binary runs under. A QDateTime
    // built elsewhere from only a date and a time is local wall time instead.
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());
}

TEST_F(DateConversions, StorageTextShowsInEachDisplayForm)
{
    struct Case {
        const char* stored;
        const char* pattern;
        const char* shown;
    };
    // A fraction of a second is dropped, not rounded or refused. The stored empty date, an empty
    // text and an unreadable text all come out as an empty string.
    const Case cases[] = {
        {"2024-03-05 14:07:09", "MM/dd/yyyy", "03/05/2024"},
        {"2024-03-05 14:07:09", "MM/dd/yyyy HH:mm:ss", "03/05/2024 14:07:09"},
        {"2024-03-05 14:07:09.250", "MM/dd/yyyy HH:mm:ss", "03/05/2024 14:07:09"},
        {"0001-01-01 00:00:00", "MM/dd/yyyy", ""},
        {"", "MM/dd/yyyy", ""},
        {"not a date", "MM/dd/yyyy", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Utilities::dateStringForDisplayWithFormat(s(c.stored), s(c.pattern)), s(c.shown));
        // Both entry points must agree on every row; the next test holds a text on which they
        // differ.
        EXPECT_EQ(Toolkit::convertDateString(s(c.stored), s(c.pattern)), s(c.shown));
    }
}

TEST_F(DateConversions, OnlyTheToolkitFormCutsBeforeTestingForTheEmptyDate)
{
    // The string form tests the whole text, so a longer empty date is read as year 1; the
    // toolkit form cuts first and sees the empty date.
    EXPECT_EQ(Toolkit::convertDateString(s("0001-01-01 00:00:00.0"), s("MM/dd/yyyy")), QString());
    // The trailing ".0" makes the text 21 characters long instead of 19, so a comparison with the
    // whole empty date fails and the text is parsed as an ordinary date.
    EXPECT_EQ(Utilities::dateStringForDisplayWithFormat(s("0001-01-01 00:00:00.0"), s("MM/dd/yyyy")),
              s("01/01/0001"));
}

TEST_F(DateConversions, DisplayTextIsStoredInTheStorageForm)
{
    struct Case {
        const char* shown;
        const char* pattern;
        const char* stored;
    };
    // A pattern without a time stores midnight. Empty and unreadable input is stored as the year 1
    // empty date, never as an empty string, so the stored column keeps one form.
    const Case cases[] = {
        {"03/05/2024", "MM/dd/yyyy", "2024-03-05 00:00:00"},
        {"03/05/2024 14:07:09", "MM/dd/yyyy HH:mm:ss", "2024-03-05 14:07:09"},
        {"", "MM/dd/yyyy", "0001-01-01 00:00:00"},
        {"garbage", "MM/dd/yyyy", "0001-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Utilities::dateStringForSavingFromFormat(s(c.shown), s(c.pattern)), s(c.stored));
        EXPECT_EQ(Toolkit::convertDateStringForSaving(s(c.shown), s(c.pattern)), s(c.stored));
    }
    // Closes the round trip: the empty date written above reads back as an invalid date, not as a
    // day in year 1. The fraction in the last reading is cut, so 14:07:09.5 equals 14:07:09
    // exactly.
    EXPECT_FALSE(Utilities::dateFromSavedDateString(s("0001-01-01 00:00:00")).isValid());
    EXPECT_FALSE(Utilities::dateFromSavedDateString(QString()).isValid());
    EXPECT_EQ(Utilities::dateFromSavedDateString(s("2024-03-05 14:07:09.5")),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
}

TEST_F(DateConversions, FixedFormsIgnoreTheUsersLocale)
{
    // Arabic (Egypt) writes native digits; the stored and in-memory forms must not.
    QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
    EXPECT_EQ(Utilities::dateStringForDisplayWithFormat(s("2024-03-05 14:07:09"), s("MM/dd/yyyy")),
              s("03/05/2024"));
    // Covers reading as well as writing: the Latin digits of the typed text must parse although
    // the default locale writes others.
    EXPECT_EQ(Utilities::dateStringForSavingFromFormat(s("03/05/2024 14:07:09"), s("MM/dd/yyyy HH:mm:ss")),
              s("2024-03-05 14:07:09"));
    EXPECT_EQ(Utilities::dateStringForTransportingFromDate(QDateTime(QDate(2024, 3, 5), QTime(9, 0))),
              s("03/05/2024"));
    EXPECT_EQ(Utilities::dateFromString(s("03/05/2024")), QDate(2024, 3, 5).startOfDay());
    EXPECT_EQ(Utilities::compressedTimeFromDate(s("14:05:00")), s("2:05P"));
    // The display forms do follow it.
    EXPECT_NE(Utilities::localizedShortDateStringForDays(1, s("03/05/2024")), s("3/5/24"));
}

TEST_F(DateConversions, TimesOfDay)
{
    struct Case {
        const char* time;
        const char* compressed;
        const char* localized;
    };
    // Input is strictly a 24-hour time with seconds. Hour 0 becomes 12 AM, 14 becomes 2 PM, and
    // the seconds are dropped without rounding. An hour of 25 or a text already in 12-hour form
    // gives an empty result from both functions.
    const Case cases[] = {
        {"14:05:00", "2:05P", "2:05\u202FPM"},
        {"09:30:15", "9:30A", "9:30\u202FAM"},
        {"00:00:00", "12:00A", "12:00\u202FAM"},
        {"", "", ""},
        {"25:00:00", "", ""},
        {"2:05 PM", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(Utilities::compressedTimeFromDate(s(c.time)), s(c.compressed));
        // Qt's en_US short time uses a narrow or plain blank before AM/PM, by version.
        QString localized = Utilities::localizedTimeFromDate(s(c.time));
        // Only the blank is made uniform, so the digits, the colon and the AM/PM mark are still
        // compared exactly.
        localized.replace(QLatin1Char(' '), QChar(0x202F));
        EXPECT_EQ(localized, s(c.localized));
    }
}

TEST_F(DateConversions, InMemoryDateTexts)
{
    EXPECT_EQ(Utilities::dateFromString(s("03/05/2024")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // The pattern needs two-digit months and days with slashes: "3/5/2024" fails for want of
    // leading zeros, and "13/01/2024" is not reread as day first.
    for (const char* bad : {" ", "2024-03-05", "", "13/01/2024", "3/5/2024"})
        EXPECT_FALSE(Utilities::dateFromString(s(bad)).isValid()) << bad;

    EXPECT_EQ(Utilities::timeFromString(s("03/05/2024 14:07:09")),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // A date without a time is refused here, not taken as midnight, just as dateTimeFromTimeString
    // refuses a time without seconds.
    EXPECT_FALSE(Utilities::timeFromString(s("03/05/2024")).isValid());
    // Only the time is compared, since the input names no day.
    EXPECT_EQ(Utilities::dateTimeFromTimeString(s("14:07:09")).time(), QTime(14, 7, 9));
    EXPECT_FALSE(Utilities::dateTimeFromTimeString(s("14:07")).isValid());

    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(Utilities::dateStringForTransportingFromDate(moment), s("03/05/2024"));
    EXPECT_EQ(Utilities::dateTimeStringForTransportingFromDate(moment), s("03/05/2024 14:07:09"));
    EXPECT_EQ(Utilities::timeStringForTransportingFromDate(moment), s("14:07:09"));
    EXPECT_EQ(Utilities::justDateFromDate(moment), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // An invalid date gives an empty text, so callers need no check of their own before
    // formatting.
    EXPECT_EQ(Utilities::dateStringForTransportingFromDate(QDateTime()), QString());
    EXPECT_EQ(Utilities::timeStringForTransportingFromShortTimeStyle(s("2:07 PM")), s("14:07:00"));
    EXPECT_EQ(Utilities::timeStringForTransportingFromShortTimeStyle(s("later")), QString());
}

TEST_F(DateConversions, TimeOfDaySetOnADate)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The hour and minute replace the whole time of day: the 9 seconds of the original moment are
    // gone.
    EXPECT_EQ(Utilities::dateTimeFromDate(moment, s("6:30")), QDateTime(QDate(2024, 3, 5), QTime(6, 30)));
    EXPECT_EQ(Utilities::dateTimeFromDate(moment, s("18:05")), QDateTime(QDate(2024, 3, 5), QTime(18, 5)));
    // The hour is not limited to 23. 25:00 counts from midnight of the given day, so it lands at
    // 01:00 on March 6.
    EXPECT_EQ(Utilities::dateTimeFromDate(moment, s("25:00")), QDateTime(QDate(2024, 3, 6), QTime(1, 0)));
    // Without a time text the moment comes back unchanged, seconds included.
    EXPECT_EQ(Utilities::dateTimeFromDate(moment, QString()), moment);
}

TEST_F(DateConversions, UtcFormsAreTheSameInEveryZone)
{
    // In Tokyo this moment reads 23:07:09 on the wall, so a function that formatted local time
    // would fail there while still passing under UTC.
    const QDateTime moment = fixedMoment();
    EXPECT_EQ(Utilities::stringWithUTCDateTimeFromDate(moment), s("2024-03-05 14:07:09"));
    EXPECT_EQ(Utilities::stringWithUTCDateFromDate(moment), s("03/05/2024"));
    EXPECT_EQ(Utilities::stringForTransportingFromUTCDate(moment), s("03/05/2024 14:07:09"));
    // The same moment given in another zone changes nothing.
    EXPECT_EQ(Utilities::stringWithUTCDateTimeFromDate(moment.toTimeZone(QTimeZone("Asia/Tokyo"))),
              s("2024-03-05 14:07:09"));
}

TEST_F(DateConversions, LocalFormsFollowTheMachinesZone)
{
    const QDateTime moment = fixedMoment();
    // Seconds east of UTC on the day of the fixed moment, asked of the machine so that the general
    // expectations below hold in any zone. It is 32400 in Tokyo and 0 under UTC.
    const int offset = QDateTime(QDate(2024, 3, 5), QTime(12, 0)).offsetFromUtc();
    const QString zone = qEnvironmentVariable("TZ");
    // The literal texts are checked only for the two known values of TZ; under any other value the
    // two expectations after this block still run.
    if (zone == QStringLiteral("Asia/Tokyo")) {
        EXPECT_EQ(offset, 9 * 3600);
        EXPECT_EQ(Utilities::dateTimeStringForTransportingFromDate(moment), s("03/05/2024 23:07:09"));
    } else if (zone == QStringLiteral("UTC")) {
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(Utilities::dateTimeStringForTransportingFromDate(moment), s("03/05/2024 14:07:09"));
    }
    // Shifting the UTC moment by the offset makes its UTC digits equal the local wall clock, so
    // the expected text is built without asking for local time: 14:07:09 plus 9 hours is 23:07:09.
    EXPECT_EQ(Utilities::dateTimeStringForTransportingFromDate(moment),
              moment.addSecs(offset).toUTC().toString(s("MM/dd/yyyy HH:mm:ss")));
    // QDateTime compares instants, so toLocalTime is expected to return a moment that lies offset
    // seconds later, not the same instant shown in another zone. Under UTC the two can't be told
    // apart; the Tokyo run tells them apart.
    EXPECT_EQ(Utilities::toLocalTime(moment), moment.addSecs(offset));
}

TEST_F(DateConversions, WeekdaysAndDayCounts)
{
    struct Case {
        QDate day;
        int weekday;
        const char* name;
        const char* shortName;
    };
    // Weekdays count from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek, where Monday is 1
    // and Sunday 7. The first, a middle and the last day catch a shift by one.
    const Case cases[] = {
        {QDate(2024, 3, 3), 1, "SUNDAY", "Sun"},
        {QDate(2024, 3, 5), 3, "TUESDAY", "Tue"},
        {QDate(2024, 3, 9), 7, "SATURDAY", "Sat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weekday);
        const QDateTime noon(c.day, QTime(12, 0));
        EXPECT_EQ(Toolkit::weekDayForDate(noon), c.weekday);
        EXPECT_EQ(Utilities::weekday(noon), c.weekday);
        EXPECT_EQ(Toolkit::stringWithWeekday(c.weekday), s(c.name));
        EXPECT_EQ(Toolkit::weekDay(c.weekday), s(c.name));
        const QString text = c.day.toString(s("MM/dd/yyyy"));
        EXPECT_EQ(Utilities::localizedShortWeekdayFromDate(text), s(c.shortName));
    }
    for (int outside : {0, 8, -1})
        EXPECT_EQ(Toolkit::stringWithWeekday(outside), QString()) << outside;
    EXPECT_EQ(Utilities::localizedWeekdayFromDate(s("03/05/2024")), s("Tuesday"));
    EXPECT_EQ(Utilities::localizedWeekdayFromDate(s("bad")), QString());

    const QDateTime morning(QDate(2024, 3, 5), QTime(0, 30));
    const QDateTime night(QDate(2024, 3, 5), QTime(23, 30));
    // Both end days count and the times of day don't: two moments on March 5 give 1, and 23:30 to
    // 00:10 the next day gives 2 although only 40 minutes pass.
    EXPECT_EQ(Utilities::daysToDate(morning, night), 1);
    EXPECT_EQ(Utilities::daysToDate(night, QDateTime(QDate(2024, 3, 6), QTime(0, 10))), 2);
    // The extra day is added backwards too: March 5 to March 1 is -4, plus 1 is -3. A result of 0
    // therefore means the day before, not the same day.
    EXPECT_EQ(Utilities::daysToDate(morning, QDateTime(QDate(2024, 3, 1), QTime(0, 0))), -3);
}

TEST_F(DateConversions, LocalizedDaysOfARun)
{
    struct Case {
        qint64 days;
        const char* first;
        const char* shortDate;
    };
    // The run's days are numbered from 1, so the date shown is the first day plus days minus 1.
    // Day 30 from February 1 adds 29 days and gives March 1, as February 2024 has 29 days. Day 0
    // is not refused and gives the day before.
    const Case cases[] = {
        {1, "03/05/2024", "3/5/24"},
        {2, "03/05/2024", "3/6/24"},
        {30, "02/01/2024", "3/1/24"},
        {0, "03/05/2024", "3/4/24"},
        {1, "", ""},
        {1, "bad", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(Utilities::localizedShortDateStringForDays(c.days, s(c.first)), s(c.shortDate));
    }
    EXPECT_EQ(Utilities::localizedShortDateStringForDays(2, QDateTime(QDate(2024, 3, 5), QTime(10, 0))),
              s("3/6/24"));
    EXPECT_EQ(Utilities::localizedShortDateStringForDays(1, QDateTime()), QString());

    EXPECT_EQ(Utilities::localizedShortDateStringWithWeekdayForDays(1, s("03/05/2024")),
              s("Tuesday - 3/5/24"));
    EXPECT_EQ(Utilities::localizedShortDateStringWeekdayForDays(2, s("03/05/2024")), s("3/6/24 - Wednesday"));
    EXPECT_EQ(Utilities::localizedShortDateStringWithWeekdayForDays(1, QString()), QString());

    // The last argument names the fields wanted, not their order or punctuation. The locale
    // decides those, as the German result for the same yMMMd shows below.
    EXPECT_EQ(Utilities::localizedDateStringForDays(1, s("03/05/2024"), s("yMMMd")), s("Mar 5, 2024"));
    EXPECT_EQ(Utilities::localizedDateStringForDays(1, s("03/05/2024"), s("EEEE")), s("Tuesday"));
    EXPECT_EQ(Utilities::localizedDateStringForDays(1, QString(), s("yMMMd")), QString());
    // The default locale is read at each call, so switching it in mid-test takes effect at once.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(Utilities::localizedDateStringForDays(1, s("03/05/2024"), s("yMMMd")), s("5. März 2024"));
    EXPECT_EQ(Utilities::localizedShortDateStringForDays(1, s("03/05/2024")), s("05.03.24"));

    // The expectation below is in the US form, so the German default must be undone first.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QString dateTime = Utilities::localizedShortDateTimeStringForDateTime(s("03/05/2024 14:07:09"));
    dateTime.replace(QChar(0x202F), QLatin1Char(' '));
    EXPECT_EQ(dateTime, s("3/5/24 2:07 PM"));
    EXPECT_EQ(Utilities::localizedShortDateTimeStringForDateTime(QString()), QString());
}

TEST_F(DateConversions, TypedDatesAreFormatted)
{
    struct Case {
        const char* typed;
        const char* formatted;
    };
    // Slashes, dots, six or eight bare digits and day-month-name order all end as month/day/year
    // without leading zeros. A two-digit year falls in the 2000s here: 05 gives 2005. Days missing
    // from the calendar, a missing year, unknown month names and a leading minus give an empty
    // text.
    const Case cases[] = {
        {"3/5/24", "3/5/2024"},
        {"3.5.24", "3/5/2024"},
        {"030524", "3/5/2024"},
        {"03052024", "3/5/2024"},
        {"5 MAR 05", "3/5/2005"},
        {"5 mar 2024", "3/5/2024"},
        {"3/5/05", "3/5/2005"},
        {"030505", "3/5/2005"},
        {"12/31/1999", "12/31/1999"},
        {"2/29/24", "2/29/2024"},
        {"2/30/24", ""},
        {"hello", ""},
        {"13/45/2024", ""},
        {"5 XYZ 05", ""},
        {"3/5", ""},
        {"", ""},
        {"ab/cd/ef", ""},
        {"-3/5/24", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Toolkit::formatDate(s(c.typed)), s(c.formatted)) << c.typed;
}

TEST_F(DateConversions, ShortDatesReadWithTwoAndFourDigitYears)
{
    struct Case {
        const char* locale;
        const char* typed;
        QDate day;
    };
    // The locale fixes the order of day and month, and "14/3/24" is refused in en_US instead of
    // being swapped. A two-digit 99 means 2099, while a year typed in full is kept. Blanks around
    // the text are ignored.
    const Case cases[] = {
        {"en_US", "3/14/24", QDate(2024, 3, 14)},
        {"en_US", "3/14/2024", QDate(2024, 3, 14)},
        {"en_US", " 12/31/99 ", QDate(2099, 12, 31)},
        {"en_US", "2/29/24", QDate(2024, 2, 29)},
        {"en_US", "1/2/1999", QDate(1999, 1, 2)},
        {"en_GB", "14/03/24", QDate(2024, 3, 14)},
        {"en_GB", "14/03/2024", QDate(2024, 3, 14)},
        {"de_DE", "14.03.24", QDate(2024, 3, 14)},
        {"en_US", "2/30/24", QDate()},
        {"en_US", "14/3/24", QDate()},
        {"en_US", "soon", QDate()},
        {"en_US", "", QDate()},
    };
    for (const Case& c : cases) {
        // Must come before the reading, since the function takes no locale argument.
        QLocale::setDefault(QLocale(s(c.locale)));
        const QDateTime read = Utilities::dateFromShortDateText(s(c.typed));
        // Any invalid reading is turned into a null QDate, so the refused rows compare equal
        // whatever date part the invalid QDateTime carries.
        EXPECT_EQ(read.isValid() ? read.date() : QDate(), c.day) << c.locale << " " << c.typed;
        if (read.isValid()) {
            EXPECT_EQ(read.time(), QTime(0, 0)) << c.typed;
        }
    }
}

// The fixed-pattern readings that skip building a local date-time give what the date-time parser
// gives, at every wall time around each clock change of zones with skipped and repeated hours, a
// half-hour change, a negative daylight offset, a skipped midnight and a skipped day.
TEST_F(DateConversions, FixedPatternReadingsMatchTheParserAroundEveryClockChange)
{
    const QString dateTime = s(Utilities::DateTimePattern);
    const QString storage = s(Utilities::StoragePattern);
    const QString date = s(Utilities::DatePattern);
    for (const char* zone : {"America/New_York", "Australia/Lord_Howe", "Europe/Dublin", "America/Sao_Paulo",
                             "Pacific/Apia", "Asia/Tokyo", "UTC"}) {
        SCOPED_TRACE(zone);
        const LocalZone local(zone);
        // Supplies only the list of clock changes. An unknown zone would list none and leave
        // almost nothing to compare, hence the assertion. Asia/Tokyo and UTC have no change in the
        // range and are read at the single July noon.
        const QTimeZone tz(zone);
        ASSERT_TRUE(tz.isValid());
        // Wall times around each change, every 10 minutes, and a second either side of the hour.
        QList<QDateTime> walls{QDateTime(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC)};
        // The range begins early enough to hold the end of 2011, when Pacific/Apia skipped
        // December 30.
        for (const auto& change : tz.transitions(QDateTime(QDate(2011, 1, 1), QTime(0, 0), Qt::UTC),
                                                 QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC))) {
            // The wall clock just after the change, held as a UTC value so that adding minutes
            // never skips or repeats an hour. New York's spring change at 07:00 UTC with an offset
            // of -4 hours gives 03:00.
            const QDateTime around = change.atUtc.addSecs(change.offsetFromUtc);
            // 26 hours to each side reach past a whole skipped day as well as past both midnights
            // next to the change.
            for (int minutes = -26 * 60; minutes <= 26 * 60; minutes += 10)
                walls << QDateTime(around.date(), around.time(), Qt::UTC).addSecs(minutes * 60);
            // For the New York example these are 02:59:59, 03:00:00 and 03:00:01, the edge that
            // steps of ten minutes miss.
            for (const int seconds : {-1, 0, 1})
                walls << QDateTime(around.date(), QTime(around.time().hour(), 0), Qt::UTC).addSecs(seconds);
        }
        for (const QDateTime& wall : std::as_const(walls)) {
            const QString held = wall.toString(dateTime);
            const QString stored = wall.toString(storage);
            const QString day = wall.toString(date);
            SCOPED_TRACE(stored.toStdString());
            // Qt's own parser is the reference, including what it does with a skipped or repeated
            // time, so no rule for those is written out here.
            const QDateTime parsed = QDateTime::fromString(held, dateTime);
            const auto read = Utilities::localWallClockFromText(held, Utilities::DateTimePattern);
            ASSERT_EQ(read.has_value(), parsed.isValid());
            if (read) {
                EXPECT_EQ(read->date, parsed.date());
                EXPECT_EQ(read->time, parsed.time());
            }
            EXPECT_EQ(Utilities::dateStringForSavingFromFormat(held, dateTime),
                      parsed.isValid() ? parsed.toString(storage) : s(Utilities::EmptyStorageDate));
            // Dates are read apart from date-times because a bare date stands for midnight, which
            // a clock change can skip.
            const QDateTime midnight = QDateTime::fromString(day, date);
            EXPECT_EQ(Utilities::dateStringForSavingFromFormat(day, date),
                      midnight.isValid() ? midnight.toString(storage) : s(Utilities::EmptyStorageDate));
            const QDateTime loaded = QDateTime::fromString(stored, storage);
            // The third format has a month name and a 12-hour clock, so formats other than the
            // fixed patterns are compared with Qt's output too.
            for (const QString& format : {dateTime, date, s("d MMM yyyy h:mm AP")})
                EXPECT_EQ(Utilities::dateStringForDisplayWithFormat(stored, format),
                          loaded.isValid() ? loaded.toString(format) : QString());
        }
    }
}

} // namespace
