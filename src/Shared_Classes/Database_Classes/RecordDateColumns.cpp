#include "Shared_Classes/Database_Classes/RecordDateColumns.h"

#include "store/Utilities.h"
#include "store/XmlText.h"

namespace RecordDateColumns
{

QString dateTimeFromStored(const QString& stored)
{
    return Utilities::dateStringForDisplayWithFormat(stored, QLatin1String(Utilities::DateTimePattern));
}

record::Text dateTimeToStored(const record::Text& held)
{
    return Utilities::dateStringForSavingFromFormat(held.value_or(QString()),
                                                    QLatin1String(Utilities::DateTimePattern));
}

QString dateTimeForXml(const record::Text& held)
{
    const QDateTime moment = Utilities::timeFromString(held.value_or(QString()));
    if (!moment.isValid())
        return QString();
    return XmlText::escape(Utilities::localizedShortDateStringForDays(1, moment) + QLatin1Char(' ') +
                           Utilities::timeStringForTransportingFromDate(moment));
}

} // namespace RecordDateColumns
