/*
 * Maps one script revision between its database row, its members and its XML. One record
 * description names the columns, statements and elements, and load, save, insert, delete and xml()
 * hand it to the record functions. Dates take a second step on loading: they arrive as stored
 * text, and holdLoadedDates turns them into the held form once the record functions are done. On
 * the way back dateToStored converts them as part of the description.
 */
#include "Shared_Classes/Database_Classes/ScriptRevision.h"

#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"
#include "store/XmlText.h"

#include <QDateTime>

namespace
{

const QString datePattern = QString::fromLatin1(Utilities::DatePattern);

// A stored date as held: "MM/dd/yyyy", "" for the empty date, none for a text that is no date.
record::Text heldDate(const QString& stored)
{
    // An empty result can mean the empty date or a text that does not read, so the lines below
    // have to tell the two apart.
    const QString shown = Toolkit::convertDateString(stored, datePattern);
    if (!shown.isEmpty())
        return shown;
    // "yyyy-MM-dd HH:mm:ss" has 19 characters, so anything after the seconds is ignored:
    // "0001-01-01 00:00:00.000" is cut to "0001-01-01 00:00:00" and counts as the empty date.
    const QString cut = stored.left(19);
    if (cut.isEmpty() || cut == QLatin1String(Utilities::EmptyStorageDate))
        return QStringLiteral("");
    return std::nullopt;
}

record::Text dateToStored(const record::Text& held)
{
    // value_or turns none into an empty text, so none and "" are stored alike.
    return Toolkit::convertDateStringForSaving(held.value_or(QString()), datePattern);
}

QString dateForXml(const record::Text& held)
{
    return XmlText::escape(Utilities::localizedShortDateStringForDays(1, held.value_or(QString())));
}

} // namespace

const record::Description<ScriptRevision>& ScriptRevision::recordDescription()
{
    // Static, so the description is built on the first call and the returned reference stays
    // valid. The date columns convert only on the way out; nullptr leaves the loaded text as
    // stored, and heldDate has to follow.
    static const auto description =
        record::Description<ScriptRevision>("tblScriptRevision", "ScriptRevisionID",
                                            &ScriptRevision::m_scriptRevisionID)
            .ownedBy(&ScriptRevision::m_production)
            .source(record::databaseClassesFolder, "ScriptRevision")
            .statements(ProductionStatement::scriptRevision_init_statement,
                        ProductionStatement::scriptRevision_save_statement,
                        ProductionStatement::scriptRevision_insert_statement,
                        ProductionStatement::scriptRevision_delete_statement)
            .column("Description", &ScriptRevision::m_description, &ScriptRevision::m_description_OV)
            // The dates load as stored; the constructor turns them into their held form.
            .column("RevisionDate", &ScriptRevision::m_revisionDate, &ScriptRevision::m_revisionDate_OV)
            .convert(nullptr, dateToStored)
            .column("ImportDate", &ScriptRevision::m_importDate, &ScriptRevision::m_importDate_OV)
            .convert(nullptr, dateToStored)
            .column("Watermark", &ScriptRevision::m_watermark, &ScriptRevision::m_watermark_OV)
            .xmlKey()
            .xmlColumn("Description")
            .xmlElement("REVISIONDATE", [](const ScriptRevision& r) { return dateForXml(r.m_revisionDate); })
            .xmlElement("IMPORTDATE", [](const ScriptRevision& r) { return dateForXml(r.m_importDate); })
            .xmlColumn("Watermark");
    return description;
}

ScriptRevision::ScriptRevision()
{
    // The column values below go to the member and to its _OV twin, so a new revision is dirty
    // through the setters and yet shows no difference from its as-loaded copies.
    setScriptRevisionID(0);
    const QString latest = LocalizedStrings::text("LATESTREVISION");
    setDescription(latest);
    setDescription_OV(latest);
    const QString today = Utilities::dateStringForTransportingFromDate(QDateTime::currentDateTime());
    setRevisionDate(today);
    setRevisionDate_OV(today);
    setImportDate(QStringLiteral(""));
    setImportDate_OV(QStringLiteral(""));
    setWatermark(QStringLiteral(""));
    setWatermark_OV(QStringLiteral(""));
}

ScriptRevision::ScriptRevision(qint64 primaryKey, Production* production) : ScriptRevision()
{
    // The key and the production have to be in place before record::load, which looks the row up
    // by them.
    m_scriptRevisionID = primaryKey;
    m_production = production;

    // The load sets the dates from the row as stored, so a date that is still none afterwards
    // means that no row came.
    const record::Text newRevisionDate = m_revisionDate;
    // Both members are cleared next, so these copies are what a key without a row falls back to:
    // today and an empty import date.
    const record::Text newImportDate = m_importDate;
    m_revisionDate.reset();
    m_importDate.reset();
    record::load(*this, recordDescription());
    holdLoadedDates(m_revisionDate.has_value(), newRevisionDate, newImportDate);
}

ScriptRevision::ScriptRevision(record::Row row, Production* production) : ScriptRevision()
{
    m_production = production;
    record::loadRow(*this, recordDescription(), row);
    // With a row already at hand the fallback dates are not read, so none is passed for them.
    holdLoadedDates(true, std::nullopt, std::nullopt);
}

void ScriptRevision::holdLoadedDates(bool rowRead, const record::Text& revisionDateWithoutRow,
                                     const record::Text& importDateWithoutRow)
{
    if (rowRead) {
        m_revisionDate = heldDate(m_revisionDate.value_or(QString()));
        m_importDate = heldDate(m_importDate.value_or(QString()));
    } else {
        m_revisionDate = revisionDateWithoutRow;
        m_importDate = importDateWithoutRow;
    }
    // Copied after the conversion, so the as-loaded dates have the held form too.
    m_revisionDate_OV = m_revisionDate;
    m_importDate_OV = m_importDate;
    // Both loading constructors run the default constructor first, whose setters mark the record
    // dirty; without this line a freshly loaded revision would count as changed.
    setIsDirty(false);
}

const QByteArray& ScriptRevision::rowsText()
{
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void ScriptRevision::save()
{
    record::save(*this, recordDescription());
}

void ScriptRevision::insertIntoDatabase(Production* production)
{
    // The description takes the owner from m_production, so it has to be set before the insert.
    m_production = production;
    record::insert(*this, recordDescription());
}

void ScriptRevision::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering ScriptRevision::sortByScriptRevisionID(const ScriptRevision& other) const
{
    return record::compareValues(m_scriptRevisionID, other.m_scriptRevisionID);
}

QString ScriptRevision::xml() const
{
    return record::xml(*this, recordDescription());
}
