#pragma once

#include <QDate>
#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QTime>

#include <optional>

// The program-wide string and date helpers. Every operation is stateless; the text or date it
// works on is the first parameter.
//
// Dates travel as text in a few fixed forms:
//   storage                 "yyyy-MM-dd HH:mm:ss" (the empty date is "0001-01-01 00:00:00")
//   in-memory date          "MM/dd/yyyy"
//   in-memory date and time "MM/dd/yyyy HH:mm:ss"
//   time                    "HH:mm:ss"
// The fixed forms are always read and written with Gregorian years and ASCII digits, whatever the
// user's locale; only the display forms (short styles, weekday names, currency) follow QLocale().
// Date objects are local time, except in the three UTC operations.
class Utilities
{
public:
    static constexpr const char* StoragePattern = "yyyy-MM-dd HH:mm:ss";
    static constexpr const char* EmptyStorageDate = "0001-01-01 00:00:00";
    static constexpr const char* DatePattern = "MM/dd/yyyy";
    static constexpr const char* DateTimePattern = "MM/dd/yyyy HH:mm:ss";
    static constexpr const char* TimePattern = "HH:mm:ss";

    // ---- Storage and display -------------------------------------------------------------------

    // A storage text in the given display pattern; "" for "" or the empty date. A text of 20
    // characters or more is read from its first 19.
    static QString dateStringForDisplayWithFormat(const QString& text, const QString& format);
    // A text in the given pattern as a storage text; "" gives the empty date.
    static QString dateStringForSavingFromFormat(const QString& text, const QString& format);
    // A storage text as a local date; invalid for "" or the empty date.
    static QDateTime dateFromSavedDateString(const QString& text);
    // The date and time a text in a fixed pattern (one of the four above) names as a local time:
    // exactly the date() and time() of QDateTime::fromString(text, pattern), nothing when that is
    // invalid. A text in the pattern's exact shape naming a time the local clocks show is read
    // without building the local date-time, whose time-zone look-up costs far more than the
    // reading.
    struct WallClock {
        QDate date;
        QTime time;
    };
    static std::optional<WallClock> localWallClockFromText(const QString& text, const char* pattern);
    // Reads a text strictly in a fixed pattern of the fields yyyy, MM, dd, HH, mm and ss and other
    // characters: each field letter takes one ASCII digit, each other character must stand as it
    // is, and the text is exactly as long as the pattern. None unless it gives a real date and
    // time. No time zone is involved.
    static std::optional<WallClock> readWallClock(const QString& text, QLatin1String pattern);

    // ---- Dates to text and back ----------------------------------------------------------------

    static QString dateStringForTransportingFromDate(const QDateTime& date);     // "MM/dd/yyyy"
    static QString dateTimeStringForTransportingFromDate(const QDateTime& date); // "MM/dd/yyyy HH:mm:ss"
    static QString timeStringForTransportingFromDate(const QDateTime& date);     // "HH:mm:ss"
    // A time in the locale's short time style as "HH:mm:ss"; "" when it does not read.
    static QString timeStringForTransportingFromShortTimeStyle(const QString& text);
    static QString stringWithUTCDateTimeFromDate(const QDateTime& date);    // "yyyy-MM-dd HH:mm:ss", UTC
    static QString stringWithUTCDateFromDate(const QDateTime& date);        // "MM/dd/yyyy", UTC
    static QString stringForTransportingFromUTCDate(const QDateTime& date); // "MM/dd/yyyy HH:mm:ss", UTC

    // "MM/dd/yyyy" to the start of that local day; invalid when the text does not match.
    static QDateTime dateFromString(const QString& text);
    // "MM/dd/yyyy HH:mm:ss" to a local date; invalid when the text does not match.
    static QDateTime timeFromString(const QString& text);
    // A date typed in the locale's short date style, as the start of that local day: the locale's
    // short pattern, where a two-digit year is 20yy, or the same pattern with a four-digit year
    // ("3/14/24" and "3/14/2024" in en_US). Blanks around the text are ignored; invalid when it
    // reads neither way.
    static QDateTime dateFromShortDateText(const QString& text);
    // A date as the user's region writes it short (the last day of this year), which
    // dateFromShortDateText reads: the example a message about an unreadable date gives.
    static QString shortDateExample();
    // "HH:mm:ss" to that time on 1 January 2000, local; invalid when the text does not match.
    static QDateTime dateTimeFromTimeString(const QString& text);
    // The start of the date's local day.
    static QDateTime justDateFromDate(const QDateTime& date);
    // The date's day at the hour and minute of "H:M" (seconds 0); "" gives the date unchanged.
    static QDateTime dateTimeFromDate(const QDateTime& date, const QString& timeString);
    // The date moved by the local zone's offset from UTC at that date.
    static QDateTime toLocalTime(const QDateTime& date);
    // Calendar days from the first date's day to the second's, plus one: the same day gives 1.
    static qint64 daysToDate(const QDateTime& date, const QDateTime& other);
    // Gregorian weekday number, 1 Sunday to 7 Saturday; 0 for an invalid date.
    static int weekday(const QDateTime& date);

    // ---- Localized display ---------------------------------------------------------------------

    // Day N of a run that starts on the given day (day 1 is the day itself), in the locale's short
    // date style; "" for an empty or unreadable "MM/dd/yyyy" text.
    static QString localizedShortDateStringForDays(qint64 days, const QString& date);
    static QString localizedShortDateStringForDays(qint64 days, const QDateTime& date);
    // The same day written with the locale's best pattern for a date template ("yMMMd", "EEEE").
    static QString localizedDateStringForDays(qint64 days, const QString& date, const QString& format);
    // An "MM/dd/yyyy HH:mm:ss" text in the locale's short date and time styles.
    static QString localizedShortDateTimeStringForDateTime(const QString& dateTime);
    // "<weekday> - <short date>" and "<short date> - <weekday>".
    static QString localizedShortDateStringWithWeekdayForDays(qint64 days, const QString& date);
    static QString localizedShortDateStringWeekdayForDays(qint64 days, const QString& date);
    // The weekday name of an "MM/dd/yyyy" text, through the strings table ("Sunday", "Sun").
    static QString localizedWeekdayFromDate(const QString& date);
    static QString localizedShortWeekdayFromDate(const QString& date);
    // An "HH:mm:ss" text in the locale's short time style; "" when empty or unreadable.
    static QString localizedTimeFromDate(const QString& time);
    // An "HH:mm:ss" text as "h:mma" without its last character: 14:05:00 gives "2:05P".
    static QString compressedTimeFromDate(const QString& time);

    // ---- Identifiers and paths -----------------------------------------------------------------

    // A new random UUID, 36 characters, lower case (FileNames::uuid).
    static QString stringWithUUID();
    // The temporary directory with a new UUID as the last component, no extension.
    static QString pathWithUniqueNameForTemporaryFile();
    // A file or folder name made from user text that every file system accepts: ":" becomes "-";
    // / ? < > \ * | ^ % and control characters are removed, and so are leading dots; nothing
    // left gives "Untitled"; the name is cut to 255 UTF-8 bytes between characters
    // (FileNames::fromUserText).
    static QString stringByStrippingIllegalFileNameCharacters(const QString& text);

    // ---- Blanks, characters and tagged values --------------------------------------------------

    // Blanks are TAB and the Unicode space separators (U+0020, U+00A0, U+1680, U+2000-U+200A,
    // U+202F, U+205F, U+3000); white space adds the line ends U+000A-U+000D, U+0085, U+2028, U+2029.
    // QString::trimmed() is neither set.
    static bool isBlankOrTab(QChar c);
    static bool isWhitespaceOrNewline(QChar c);
    static QString trimBlanksAndTabs(const QString& text);
    static QString trimWhitespaceAndNewlines(const QString& text);
    // The text without the characters at either end for which trimmed answers true.
    template <typename Predicate> static QString trimmedBy(const QString& text, Predicate trimmed)
    {
        qsizetype start = 0;
        qsizetype end = text.size();
        while (start < end && trimmed(text.at(start)))
            ++start;
        while (end > start && trimmed(text.at(end - 1)))
            --end;
        if (start == 0 && end == text.size())
            return text;
        return text.mid(start, end - start);
    }

    // One blank removed from the end (or the start) when the text ends (or starts) with one.
    static QString stringByRemovingTrailingSpaces(const QString& text);
    static QString stringByRemovingLeadingSpaces(const QString& text);
    // Every code unit equal to htmlCharacter replaced by the character ascii.
    static QString stringByReplacingHTMLCharacter(const QString& text, char16_t htmlCharacter, int ascii);
    // The text between the first "<tag>" and the first "</tag>", case-sensitive; "" when either is
    // missing or the closing tag comes first.
    static QString valueForTag(const QString& text, const QString& tag);
    // The text between "<TAG>" and the next "</TAG>", both found in any case from index on; "" when
    // either is missing.
    static QString getValueForTag(const QString& text, const QString& tag, qsizetype index = 0);

    // The leading integer of a text: leading white space, an optional sign, then decimal digits;
    // "127.5" gives 127, "" or no digits give 0; saturates at the 64-bit limits.
    static qint64 integerValue(const QString& text);

    // ---- Other helpers -------------------------------------------------------------------------

    // length characters drawn at random from "~!@#$%^&*()_+".
    static QString randomSpecialCharactersOfLength(qsizetype length);
    // Amounts in the locale's currency style.
    static QString currencyString(const QString& text);
    static QString currencyStringFromFloat(float value);
    static float floatValueFromCurrencyString(const QString& text);
    // True for the picture extensions the program can attach.
    static bool stringIsImageFile(const QString& path);

    // ---- Durations -----------------------------------------------------------------------------

    static QString stringWithPages(qint64 eighths);
    static QString stringWithHours(qint64 minutes);
    static QString stringWithMinutes(qint64 minutes);
    static QString stringWithHoursMinutes(qint64 minutes);
    static QString stringWithHoursMinutesSeconds(qint64 seconds);
    // "H:M" as minutes; a text without a colon is its integer value.
    static qint64 minutesFromHoursMinutes(const QString& text);

    // ---- Scrambler -----------------------------------------------------------------------------
    // A reversible scrambler into ASCII letters and digits. It hides nothing: it keeps texts
    // readable by the online services and the script-exchange file, which use the same tables.

    static QString stringWithEncryption(const QString& text);
    // "" (with a log warning) for malformed input.
    static QString stringWithDecryption(const QString& text);
    // The Unicode code point of a Windows-1252 code 128 to 159; 0 for undefined and other codes.
    static int convertFromWindows(int code);
};
