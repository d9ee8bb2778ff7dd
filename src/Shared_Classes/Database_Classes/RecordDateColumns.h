#pragma once

#include "store/RecordProtocol.h"

#include <QString>

// Date-and-time columns held as "MM/dd/yyyy HH:mm:ss" and stored as "yyyy-MM-dd HH:mm:ss": the
// converters a record description takes, and the element text its xml writes.
namespace RecordDateColumns
{

QString dateTimeFromStored(const QString& stored);
record::Text dateTimeToStored(const record::Text& held);
// "<short date> HH:mm:ss" of a held date and time, "" when it holds no date.
QString dateTimeForXml(const record::Text& held);

} // namespace RecordDateColumns
