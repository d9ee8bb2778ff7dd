#pragma once

#include "store/RecordProtocol.h"
#include "store/Utilities.h"

#include <QDate>
#include <QLatin1String>
#include <QString>
#include <QTime>

#include <optional>

// Date-and-time columns held as "MM/dd/yyyy HH:mm:ss" and stored as "yyyy-MM-dd HH:mm:ss": the
// converters a record description takes, and the element text its xml writes.
namespace RecordDateColumns
{

QString dateTimeFromStored(const QString& stored);
// The first 19 characters of a stored text, when they are a real date and time in the stored form
// "yyyy-MM-dd HH:mm:ss" other than the empty date, rearranged as held: "MM/dd/yyyy", followed by
// " HH:mm:ss" when withTime. A null text for any other text.
QString heldFromStored(const QString& stored, bool withTime);
// The same of a stored text given as its UTF-8 bytes: what heldFromStored gives of the text they
// make.
QString heldFromStoredUtf8(const char* stored, qsizetype bytes, bool withTime);
// dateTimeFromStored of a stored text in the stored form, straight from its UTF-8 bytes; a null text
// for any other text (which takes dateTimeFromStored).
QString dateTimeFromStoredUtf8(const char* stored, qsizetype bytes);
record::Text dateTimeToStored(const record::Text& held);
// "<short date> HH:mm:ss" of a held date and time, "" when it holds no date.
QString dateTimeForXml(const record::Text& held);

// A date and a time of day as written, with no time zone.
using WallClock = Utilities::WallClock;
inline std::optional<WallClock> readWallClock(const QString& text, QLatin1String pattern)
{
    return Utilities::readWallClock(text, pattern);
}

} // namespace RecordDateColumns
