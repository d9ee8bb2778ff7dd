/*
 * Turns durations, page counts, slates and dates into text, finds the word a note links to,
 * compares versions, and packs or unpacks gzip data. The methods keep no state between calls, so
 * they can be used in any order. The slate methods share the slateLetters table and trimLetters(),
 * and nextSlate() chooses between counting up letters and counting up the number after a slash.
 * compressData() and uncompressGZip() are a pair built alike: both feed zlib in pieces into a
 * growing buffer, hand empty input back as it is and return nullopt on failure. Reading numbers
 * out of text is left to Utilities.
 */
#include "store/Toolkit.h"

#include "platform/core/LocalizedStrings.h"
#include "store/Utilities.h"

#include <QDate>
#include <QStringList>

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace
{

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

// The magnitude of a signed value, safe for the most negative one.
quint64 magnitude(qint64 value)
{
    // The negation is done in unsigned arithmetic, where it wraps instead of overflowing: the
    // lowest value, -2^63, gives 2^63, which a signed result could not hold.
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

// Goes by Unicode, so accented and non-Latin letters count as letters too, not only A to Z.
bool isLetter(QChar c)
{
    return c.isLetter();
}

// Punctuation or white space (line breaks included): what ends a word.
bool isWordBreak(QChar c)
{
    return c.isPunct() || c.isSpace();
}

// The text with its letters trimmed from both ends; start receives where the rest begins.
QString trimLetters(const QString& text, qsizetype* start = nullptr)
{
    // Only the ends are trimmed: "A12B" gives "12" with a start of 1, while "12A3B" gives "12A3".
    // A text of letters alone gives an empty result, with start at its end.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isLetter(text.at(first)))
        ++first;
    while (last > first && isLetter(text.at(last - 1)))
        --last;
    if (start)
        *start = first;
    return text.mid(first, last - first);
}

// I, O, Q and S are left out. The rest must stay in ascending order and end with Z, because
// nextSlateMethod1() takes the next entry as the next letter and treats Z as the point of carry.
const char slateLetters[] = "ABCDEFGHJKLMNPRTUVWXYZ";
constexpr int slateLetterCount = sizeof(slateLetters) - 1;

qint64 nextNumber(qint64 value)
{
    // The highest value stays as it is, since adding one to it would overflow.
    return value == std::numeric_limits<qint64>::max() ? value : value + 1;
}

} // namespace

// ---- Durations and page counts -----------------------------------------------------------------

qint64 Toolkit::wholeSeconds(float seconds)
{
    // NaN has to go first: it fails both comparisons below and would reach the cast, whose result
    // is then undefined.
    if (std::isnan(seconds))
        return 0;
    // As a float the highest qint64 rounds up to 2^63, which no longer fits, so equality must be
    // caught here as well.
    if (seconds >= float(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (seconds <= float(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    // The cast cuts towards zero: 59.9 becomes 59 and -1.5 becomes -1.
    return qint64(seconds);
}

QString Toolkit::stringWithMinSec(qint64 seconds)
{
    // The sign is split off so that it appears once, in front: -75 becomes "-1:15" and -5 becomes
    // "-0:05". Minutes are not carried into hours, so 3661 gives "61:01".
    const quint64 value = magnitude(seconds);
    const QString sign = seconds < 0 ? latin("-") : QString();
    QString secondsText = QString::number(value % 60);
    if (secondsText.size() == 1)
        secondsText.prepend(QLatin1Char('0'));
    return sign + QString::number(value / 60) + QLatin1Char(':') + secondsText;
}

QString Toolkit::stringWithMin(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    // 6000 seconds are 100 minutes, where three digits begin: 5999 gives "99" and 6000 gives
    // "100".
    return QString::asprintf(seconds < 6000 ? "%02lld" : "%03lld", static_cast<long long>(minutes));
}

QString Toolkit::stringWithSec(qint64 seconds)
{
    // Leaves out the whole minutes, to go with stringWithMin(): 125 seconds give "02" there and
    // "05" here.
    return QString::asprintf("%02lld", static_cast<long long>(seconds % 60));
}

QString Toolkit::stringWithPages(qint64 eighths)
{
    // From a full page on, the pages stand before the eighths, and the eighths are shown even at
    // zero: 11 gives "1 3/8", 8 gives "1 0/8" and 5 gives "5/8".
    if (eighths >= 8 || eighths <= -8)
        return QString::asprintf("%lld %lld/8", static_cast<long long>(eighths / 8),
                                 static_cast<long long>(eighths % 8));
    return QString::asprintf("%lld/8", static_cast<long long>(eighths));
}

// ---- Slates ------------------------------------------------------------------------------------

QStringList Toolkit::possibleSlates()
{
    QStringList letters;
    letters.reserve(slateLetterCount);
    for (int i = 0; i < slateLetterCount; ++i)
        letters.append(QString(QLatin1Char(slateLetters[i])));
    return letters;
}

// Splits the slate into leading letters, a core and trailing letters, and steps only the trailing
// ones: "12" becomes "12A", "12A" becomes "12B" and "12AZ" becomes "12BA". Without a core,
// counting starts at "1".
QString Toolkit::nextSlateMethod1(const QString& slate)
{
    qsizetype coreStart = 0;
    const QString core = trimLetters(slate, &coreStart);
    if (core.isEmpty())
        return latin("1");
    const QString prefix = slate.left(coreStart);
    QString suffix = slate.mid(coreStart + core.size());
    if (suffix.isEmpty())
        return prefix + core + QLatin1Char('A');

    // With every place at Z the suffix grows by one letter, so "12ZZ" becomes "12AAA". Past this
    // return at least one letter is not Z, so the carry below always finds a place to stop.
    if (std::all_of(suffix.cbegin(), suffix.cend(), [](QChar c) { return c == QLatin1Char('Z'); }))
        return prefix + core + QString(suffix.size() + 1, QLatin1Char('A'));

    // Step like an odometer over the slate letters, from the last letter towards the first.
    const QStringList letters = possibleSlates();
    for (qsizetype i = suffix.size() - 1; i >= 0; --i) {
        const QChar c = suffix.at(i);
        if (c == QLatin1Char('Z')) {
            suffix[i] = QLatin1Char('A');
            continue;
        }
        const qsizetype place = letters.indexOf(QString(c));
        if (place >= 0) {
            // place + 1 stays inside the list because Z, its last entry, was dealt with above.
            suffix[i] = letters.at(place + 1).at(0);
            break;
        }
        // A letter that is no slate letter (I, O, Q, S, lower case) becomes the first slate
        // letter after it; one with none after it stays.
        for (const QString& letter : letters) {
            // Ignoring case means a lower-case letter also comes out as a capital: "b" becomes
            // "C", and "O" becomes "P".
            if (QString::compare(letter, QString(c), Qt::CaseInsensitive) > 0) {
                suffix[i] = letter.at(0);
                break;
            }
        }
        break;
    }
    return prefix + core + suffix;
}

// Steps the number behind the first slash and keeps the part before it untouched, so "A12B/3"
// becomes "A12B/4". An empty text, one of letters only or one without a slash starts over at
// "1/1".
QString Toolkit::nextSlateMethod2(const QString& slate)
{
    if (std::all_of(slate.cbegin(), slate.cend(), isLetter))
        return latin("1/1");
    const qsizetype slash = slate.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return latin("1/1");
    const QString number = slate.left(slash);
    const qint64 take = Utilities::integerValue(slate.mid(slash + 1));
    return number + QLatin1Char('/') + QString::number(nextNumber(take));
}

QString Toolkit::nextSlate(const QString& slate)
{
    if (trimLetters(slate).isEmpty())
        return QString();
    const qsizetype slash = slate.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return nextSlateMethod1(slate);
    // Unlike nextSlateMethod2(), this drops the letters around the number: "A12B/3" becomes
    // "12/4".
    const QString number = trimLetters(slate.left(slash));
    const qint64 take = Utilities::integerValue(slate.mid(slash + 1));
    return number + QLatin1Char('/') + QString::number(nextNumber(take));
}

// Adds one to the last run of digits as text, which keeps leading zeros and sets no limit on the
// length: "A009C" becomes "A010C". A text without digits comes back unchanged.
QString Toolkit::nextClipNumber(const QString& clipNumber)
{
    // Accepts only 0 to 9, because the carry below relies on these character codes.
    const auto digit = [&](qsizetype at) {
        return clipNumber.at(at) >= QLatin1Char('0') && clipNumber.at(at) <= QLatin1Char('9');
    };
    qsizetype end = clipNumber.size();
    while (end > 0 && !digit(end - 1))
        --end;
    if (end == 0)
        return clipNumber;
    qsizetype start = end;
    while (start > 0 && digit(start - 1))
        --start;
    QString digits = clipNumber.mid(start, end - start);
    qsizetype at = digits.size() - 1;
    while (at >= 0 && digits.at(at) == QLatin1Char('9'))
        digits[at--] = QLatin1Char('0');
    // Falling off the front means the run was all nines, so it grows by a digit: "99" has become
    // "00" and ends as "100".
    if (at < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[at] = QChar(digits.at(at).unicode() + 1);
    return clipNumber.left(start) + digits + clipNumber.mid(end);
}

// ---- Note links --------------------------------------------------------------------------------

bool Toolkit::parseScriptPartType(qint64 partType, qint64 /*noteType*/, const QString& fullScriptPartText,
                                  const QString& /*selectedText*/, QString& linkText,
                                  qint64& linkRangeLocation, qint64& linkRangeLength, qint64& linkPosition,
                                  TextRange originalSelectedRange)
{
    const QString& text = fullScriptPartText;
    // Location may end up equal to the text size, a caret behind the last character, so the code
    // below tests it before reading there.
    qsizetype location = std::clamp<qsizetype>(originalSelectedRange.location, 0, text.size());
    qsizetype length = std::clamp<qsizetype>(originalSelectedRange.length, 0, text.size() - location);

    // Dialogue starts with the character's name on its own line: a caret in the name moves to
    // the start of the speech.
    constexpr qint64 dialogue = 3;
    constexpr qint64 dualDialogue = 5;
    if (partType == dialogue || partType == dualDialogue) {
        // In "ANNA\nHello" a caret at 2 moves to 5, the H. A selection that starts in the name is
        // dropped as well, so the word search takes over.
        const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
        if (lineFeed >= 0 && location <= lineFeed) {
            location = lineFeed + 1;
            length = 0;
        }
    }

    // Records which case supplied the link text: 1 the selection, 3 the word from the caret
    // onwards, 2 the last word before it.
    qint64 position = 0;
    if (length > 0) {
        linkText = text.mid(location, length);
        position = 1;
    } else if (location < text.size() && !isWordBreak(text.at(location))) {
        // Searches forwards only, so a caret inside a word yields the rest of it: at 2 in "Hello"
        // the link text is "llo".
        qsizetype end = location;
        while (end < text.size() && !isWordBreak(text.at(end)))
            ++end;
        linkText = text.mid(location, end - location);
        position = 3;
    } else {
        // Goes back over the breaks first, then over the word: with the caret at the end of "Hi
        // there. " it finds "there". If nothing but breaks lies before the caret, the link text is
        // empty.
        qsizetype end = location;
        while (end > 0 && isWordBreak(text.at(end - 1)))
            --end;
        qsizetype start = end;
        while (start > 0 && !isWordBreak(text.at(start - 1)))
            --start;
        linkText = text.mid(start, end - start);
        position = 2;
    }
    // These give the selection or caret after the adjustments above, not the place of the word
    // found; for a word the length is 0.
    linkRangeLocation = location;
    linkRangeLength = length;
    linkPosition = position;
    return true;
}

// ---- Text cleaning and versions ----------------------------------------------------------------

QString Toolkit::stripPunctuation(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane takes two units and must be judged as one code
        // point, since neither half alone is punctuation.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (!QChar::isPunct(code))
                result.append(text.mid(i, 2));
            ++i;
            continue;
        }
        if (!c.isPunct())
            result.append(c);
    }
    return result;
}

QString Toolkit::markInternalQuotes(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('"'), QLatin1Char('\''));
    return result;
}

int Toolkit::compareVersion(const QString& version, const QString& otherVersion)
{
    const QStringList first = version.split(QLatin1Char('.'));
    const QStringList second = otherVersion.split(QLatin1Char('.'));
    // Parts are compared as numbers, so "1.10" is above "1.9". A missing part counts as 0, which
    // makes "2" equal to "2.0.0", and a fourth part is ignored.
    for (int i = 0; i < 3; ++i) {
        const qint64 a = i < first.size() ? Utilities::integerValue(first.at(i)) : 0;
        const qint64 b = i < second.size() ? Utilities::integerValue(second.at(i)) : 0;
        if (a > b)
            return 1;
        if (a < b)
            return -1;
    }
    return 0;
}

// ---- Compression -------------------------------------------------------------------------------

std::optional<QByteArray> Toolkit::uncompressGZip(const QByteArray& data)
{
    if (data.isEmpty())
        return data;

    z_stream stream{};
    // 15 + 32: a window of 32 KiB and automatic detection of a gzip or zlib header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK)
        return std::nullopt;

    // One byte beyond the limit tells a stream that ends at the limit from one that goes on.
    const qsizetype hardLimit = MaximumInflatedSize + 1;
    QByteArray output;
    // The first guess is one and a half times the input but at least 1024 bytes: 100 bytes of
    // input start with 1024, 10000 with 15000.
    output.resize(std::min<qsizetype>(hardLimit, std::max<qsizetype>(data.size() + data.size() / 2, 1024)));

    const auto* input = reinterpret_cast<const Bytef*>(data.constData());
    qsizetype consumed = 0;
    qsizetype written = 0;
    int status = Z_OK;
    while (true) {
        if (written == output.size()) {
            if (output.size() >= hardLimit)
                break; // over the limit
            output.resize(std::min<qsizetype>(hardLimit, output.size() * 2));
        }
        if (stream.avail_in == 0) {
            // zlib counts in 32-bit units, so larger input is handed over in pieces.
            const qsizetype chunk = std::min<qsizetype>(data.size() - consumed, UINT_MAX);
            stream.next_in = const_cast<Bytef*>(input + consumed);
            stream.avail_in = uInt(chunk);
            consumed += chunk;
        }
        const qsizetype room = std::min<qsizetype>(output.size() - written, UINT_MAX);
        // The address is taken afresh on each round because a resize may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + written);
        stream.avail_out = uInt(room);
        const uInt inBefore = stream.avail_in;
        status = inflate(&stream, Z_SYNC_FLUSH);
        written += room - qsizetype(stream.avail_out);
        if (status == Z_STREAM_END)
            break;
        // Z_BUF_ERROR only says that this call could make no progress; more input or more room may
        // still help, so it does not end the loop here.
        if (status != Z_OK && status != Z_BUF_ERROR)
            break; // damaged data
        // No progress with all input given: the stream is cut short.
        if (stream.avail_in == 0 && consumed == data.size() && stream.avail_out != 0)
            break;
        if (status == Z_BUF_ERROR && stream.avail_in == inBefore && stream.avail_out != 0)
            break;
    }
    // Both tests are needed: a stream one byte over the limit can still reach its proper end
    // within the buffer.
    const bool complete = status == Z_STREAM_END && written <= MaximumInflatedSize;
    inflateEnd(&stream);
    if (!complete)
        return std::nullopt;
    output.resize(written);
    return output;
}

std::optional<QByteArray> Toolkit::compressData(const QByteArray& data)
{
    if (data.isEmpty())
        return data;

    z_stream stream{};
    // 15 + 16: a window of 32 KiB with a gzip header.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;

    constexpr qsizetype step = 16384;
    QByteArray output;
    output.resize(step);
    const auto* input = reinterpret_cast<const Bytef*>(data.constData());
    qsizetype consumed = 0;
    qsizetype written = 0;
    int status = Z_OK;
    do {
        if (written == output.size())
            output.resize(output.size() + step);
        if (stream.avail_in == 0 && consumed < data.size()) {
            const qsizetype chunk = std::min<qsizetype>(data.size() - consumed, UINT_MAX);
            stream.next_in = const_cast<Bytef*>(input + consumed);
            stream.avail_in = uInt(chunk);
            consumed += chunk;
        }
        const qsizetype room = std::min<qsizetype>(output.size() - written, UINT_MAX);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + written);
        stream.avail_out = uInt(room);
        // Z_FINISH is passed once the last piece is handed over and on every later call, as zlib
        // requires, until it reports the end of the stream. Until then the loop keeps adding room.
        status = deflate(&stream, consumed == data.size() ? Z_FINISH : Z_NO_FLUSH);
        written += room - qsizetype(stream.avail_out);
    } while (status == Z_OK || status == Z_BUF_ERROR);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    output.resize(written);
    return output;
}

// ---- Dates -------------------------------------------------------------------------------------

int Toolkit::weekDayForDate(const QDateTime& date)
{
    return Utilities::weekday(date);
}

QString Toolkit::convertDateString(const QString& text, const QString& format)
{
    // The cut comes before the comparison, so both the test for the empty date and the formatting
    // see at most 19 characters.
    const QString cut = text.size() > 19 ? text.left(19) : text;
    if (cut.isEmpty() || cut == QLatin1String(Utilities::EmptyStorageDate))
        return QString();
    return Utilities::dateStringForDisplayWithFormat(cut, format);
}

QString Toolkit::convertDateStringForSaving(const QString& text, const QString& format)
{
    return Utilities::dateStringForSavingFromFormat(text, format);
}

// Accepts month/day/year with slashes or full stops, six or eight bare digits in that order, or
// day, month name and year with spaces. The result is always month/day/year without leading zeros,
// so "010224" gives "1/2/2024"; what cannot be read gives an empty text.
QString Toolkit::formatDate(const QString& text)
{
    QString monthText;
    QString dayText;
    QString yearText;
    bool dayFirst = false;
    qint64 month = 0;

    QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        parts = text.split(QLatin1Char('.'));
    if (parts.size() == 3) {
        monthText = parts.at(0);
        dayText = parts.at(1);
        yearText = parts.at(2);
    } else if ((text.size() == 6 || text.size() == 8) &&
               std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        monthText = text.mid(0, 2);
        dayText = text.mid(2, 2);
        yearText = text.mid(4);
    } else {
        parts = text.split(QLatin1Char(' '));
        // An empty middle part has to be refused here, since a search for an empty text succeeds
        // at 0 and would pass for January.
        if (parts.size() != 3 || parts.at(1).isEmpty())
            return QString();
        dayFirst = true;
        dayText = parts.at(0);
        yearText = parts.at(2);
        const qsizetype place = latin("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC").indexOf(parts.at(1).toUpper());
        if (place < 0)
            return QString();
        // Each name is three letters long: MAR is found at 6, and 6 / 3 + 1 is 3.
        month = place / 3 + 1;
    }
    if (!dayFirst)
        month = Utilities::integerValue(monthText);
    const qint64 day = Utilities::integerValue(dayText);
    qint64 year = Utilities::integerValue(yearText);
    // A two-digit year is this century's, however it was typed.
    if ((year >= 10 && year <= 99) || (yearText.size() == 2 && year >= 0 && year <= 99))
        year += 2000;

    // The ranges are checked on the 64-bit values before they are narrowed to int, and QDate then
    // refuses days the month does not have, such as 31 April.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999)
        return QString();
    if (!QDate::isValid(int(year), int(month), int(day)))
        return QString();
    return QString::asprintf("%lld/%lld/%lld", static_cast<long long>(month), static_cast<long long>(day),
                             static_cast<long long>(year));
}

QString Toolkit::stringWithWeekday(qint64 weekday)
{
    static const char* const keys[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                       "THURSDAY", "FRIDAY", "SATURDAY"};
    // Days count from 1 for Sunday to 7 for Saturday, one more than the index into the keys.
    if (weekday < 1 || weekday > 7)
        return QString();
    return LocalizedStrings::text(keys[weekday - 1]).toUpper();
}
