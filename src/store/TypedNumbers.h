#pragma once

#include <QString>

#include <optional>

// What the program's number fields take: the ranges a user can mean, each one that every report
// can print, and the reading of a typed text within them. A text reads only when it is digits
// alone (blanks around them allowed); a sign, letters, a fraction or a value outside the range
// reads as nothing, and the field that asked refuses it with the range's message.
namespace typednumbers
{

// Eighths of a page, scripted or credited: 0 to 9999 (1249 7/8 pages).
constexpr qint64 MostEighths = 9999;
// Recorded and credited time: up to 999 minutes 59 seconds.
constexpr qint64 MostMinutes = 999;
constexpr qint64 MostSeconds = MostMinutes * 60 + 59;
// A take number: 1 to 9999.
constexpr qint64 MostTakeNumber = 9999;

// The whole number the text holds when it lies from lowest to highest.
std::optional<qint64> wholeNumber(const QString& text, qint64 lowest, qint64 highest);
std::optional<qint64> eighths(const QString& text);
std::optional<qint64> takeNumber(const QString& text);
// A recorded time typed as "m:ss" (minutes up to 999, seconds 0 to 59) or as seconds alone, in
// seconds; an empty text is no time (0).
std::optional<qint64> recordedSeconds(const QString& text);
// A yes-or-no value typed into a table cell: 1 or 0, or the words Yes and No in any letter case;
// an empty cell is No.
std::optional<qint64> flag(const QString& text);

} // namespace typednumbers
