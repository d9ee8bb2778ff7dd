#pragma once

#include "platform/core/TextRange.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Small pieces of production arithmetic and text handling that reports and windows share: running
// times and page counts, slate steps, note links, version comparison and gzip. Stateless; every
// operation is static (callers that hold an instance may still call them through it).
class Toolkit
{
public:
    // ---- Durations and page counts -------------------------------------------------------------

    static QString stringWithMinSec(qint64 seconds); // 75 -> "1:15", -75 -> "-1:15"
    static QString stringWithMin(qint64 seconds);    // whole minutes, "%02ld" below 6000 s, else "%03ld"
    static QString stringWithSec(qint64 seconds);    // seconds of the minute, "%02ld"
    static QString stringWithPages(qint64 eighths);  // 13 -> "1 5/8", 3 -> "3/8"
    // Whole seconds of a 32-bit time, cut toward zero: no number gives 0, and a time beyond the
    // 64-bit range stops at its limit.
    static qint64 wholeSeconds(float seconds);
    static QString formatMinSec(qint64 seconds) { return stringWithMinSec(seconds); }
    static QString formatMin(qint64 seconds) { return stringWithMin(seconds); }
    static QString formatSec(qint64 seconds) { return stringWithSec(seconds); }
    static QString formatPages(qint64 eighths) { return stringWithPages(eighths); }

    // ---- Slates --------------------------------------------------------------------------------

    // The 22 slate letters: A to Z without I, O, Q and S.
    static QStringList possibleSlates();
    // Letter method: 12 -> 12A, 12Z -> 12AA, 12H -> 12J; no digits gives "1".
    static QString nextSlateMethod1(const QString& slate);
    // Slash method: 12/3 -> 12/4; no slash gives "1/1".
    static QString nextSlateMethod2(const QString& slate);
    // Slash method for a text with "/", else the letter method; "" for an empty core.
    static QString nextSlate(const QString& slate);
    // The clip after a camera's clip: its last run of digits counts up, keeping its width
    // ("A001C009" -> "A001C010", "99" -> "100"); a text without digits stays as it is.
    static QString nextClipNumber(const QString& clipNumber);

    // ---- Note links ----------------------------------------------------------------------------

    // The word a script note links to, from the selection (or caret) in a script part's text.
    // Position code: 1 a selection, 2 the word before the caret, 3 the word at the caret.
    // noteType and selectedText are accepted for the callers' sake and not consulted.
    static bool parseScriptPartType(qint64 partType, qint64 noteType, const QString& fullScriptPartText,
                                    const QString& selectedText, QString& linkText, qint64& linkRangeLocation,
                                    qint64& linkRangeLength, qint64& linkPosition,
                                    TextRange originalSelectedRange);

    // ---- Text cleaning and versions ------------------------------------------------------------

    static QString stripPunctuation(const QString& text);
    // Every double quotation mark becomes an apostrophe.
    static QString markInternalQuotes(const QString& text);
    // 1, 0 or -1 over the first three dot-separated numbers; missing parts count as 0.
    static int compareVersion(const QString& version, const QString& otherVersion);

    // ---- Compression ---------------------------------------------------------------------------

    // Output larger than this is refused by uncompressGZip.
    static constexpr qsizetype MaximumInflatedSize = qsizetype(256) * 1024 * 1024;
    // Inflates gzip or zlib data; nullopt for damaged, truncated or oversized data. Empty in, empty out.
    static std::optional<QByteArray> uncompressGZip(const QByteArray& data);
    // gzip compression; empty in, empty out; nullopt when zlib cannot start.
    static std::optional<QByteArray> compressData(const QByteArray& data);

    // ---- Dates ---------------------------------------------------------------------------------

    // Gregorian weekday number, 1 Sunday to 7 Saturday.
    static int weekDayForDate(const QDateTime& date);
    // A storage text in a display pattern; cut to 19 characters before the empty-date test.
    static QString convertDateString(const QString& text, const QString& format);
    // A text in the given pattern as a storage text; "" gives the empty date.
    static QString convertDateStringForSaving(const QString& text, const QString& format);
    // A typed date ("3/5/24", "3.5.24", six or eight digits "030524", or "5 MAR 05") as "M/d/yyyy";
    // "" when it is no date. A two-character year is 20yy.
    static QString formatDate(const QString& text);
    // 1 to 7 as the localized upper-case weekday name; "" for any other number.
    static QString stringWithWeekday(qint64 weekday);
    static QString weekDay(qint64 weekday) { return stringWithWeekday(weekday); }
};
