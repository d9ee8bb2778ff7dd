/*
 * Maps a contact to its row in tblParticipant and to its XML element list, both from one static
 * description. Loading and inserting first try to prepare their statement through prepareOrLog, so
 * that a failure reaches the log, and then hand over to the record protocol. Saving and deleting
 * go straight to the protocol. The production has to be set before any of these steps, since the
 * database and the statement registry are both reached through it.
 */
#include "Shared_Classes/Database_Classes/Participant.h"

#include "platform/core/Log.h"
#include "store/Production.h"

#include <sqlite3.h>

namespace
{

// Prepares a statement of the registry ahead of the protocol, so that a statement that cannot be
// prepared is written to the log (in the given form, with the database's message) before the
// protocol raises its error. A statement already in the registry is left alone.
void prepareOrLog(Production* production, ProductionStatement slot, const QByteArray& sql,
                  const char* logFormat)
{
    // A null production is treated like one without an open database: nothing is prepared or
    // logged here, and the protocol call that follows deals with the case.
    sqlite3* database = production ? production->database() : nullptr;
    if (!database || production->statement(slot))
        return;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database, sql.constData(), int(sql.size()), &prepared, nullptr) == SQLITE_OK) {
        // The prepared statement is not finalized here, because from now on the registry holds it
        // under its slot. The next call for the same slot finds it and returns early.
        production->setStatement(slot, prepared);
        return;
    }
    // SQLite sets the statement pointer to null when preparing fails, and finalizing null does
    // nothing, so the error message read next is still the one from the failed prepare.
    sqlite3_finalize(prepared);
    // The message fills the %1 of the given form: "Error: %1" with "no such table: tblParticipant"
    // is logged as "Error: no such table: tblParticipant". Without noquote the debug stream would
    // put the string in quotation marks.
    qCWarning(lcCorvina).noquote() << QString::fromLatin1(logFormat).arg(
        QString::fromUtf8(sqlite3_errmsg(database)));
}

} // namespace

const record::Description<Participant>& Participant::recordDescription()
{
    // Built once, at the first call, and used by all participants. The column list and the XML
    // list are separate and differ in order: EmailTimeCodeLogPhotos follows EmailTimeCodeLog among
    // the columns, but EmailLinedScript in the XML. A new field therefore needs an entry in each
    // list where it should appear. An XML entry with a second argument gives its own element name,
    // as "NAME" does for ParticipantName.
    static const auto description =
        record::Description<Participant>("tblParticipant", "ParticipantID", &Participant::m_participantID)
            .ownedBy(&Participant::m_production)
            .source(record::databaseClassesFolder, "Participant")
            .statements(ProductionStatement::participant_init_statement,
                        ProductionStatement::participant_save_statement,
                        ProductionStatement::participant_insert_statement,
                        ProductionStatement::participant_delete_statement)
            .column("ParticipantName", &Participant::m_participantName, &Participant::m_participantName_OV)
            .column("Title", &Participant::m_title, &Participant::m_title_OV)
            .column("OfficePhone", &Participant::m_officePhone, &Participant::m_officePhone_OV)
            .column("MobilePhone", &Participant::m_mobilePhone, &Participant::m_mobilePhone_OV)
            .column("Email", &Participant::m_email, &Participant::m_email_OV)
            .column("ParticipantTypeID", &Participant::m_participantTypeID,
                    &Participant::m_participantTypeID_OV)
            .column("Email1stShot", &Participant::m_email1stShot, &Participant::m_email1stShot_OV)
            .column("EmailEditorLog", &Participant::m_emailEditorLog, &Participant::m_emailEditorLog_OV)
            .column("EmailProgressReport", &Participant::m_emailProgressReport,
                    &Participant::m_emailProgressReport_OV)
            .column("EmailCoverageSheet", &Participant::m_emailCoverageSheet,
                    &Participant::m_emailCoverageSheet_OV)
            .column("EmailFacingAndLinedScript", &Participant::m_emailFacingAndLinedScript,
                    &Participant::m_emailFacingAndLinedScript_OV)
            .column("EmailCorvinaFile", &Participant::m_emailCorvinaFile, &Participant::m_emailCorvinaFile_OV)
            .column("EmailClipBinFile", &Participant::m_emailClipBinFile, &Participant::m_emailClipBinFile_OV)
            .column("EmailTimeCodeLog", &Participant::m_emailTimeCodeLog, &Participant::m_emailTimeCodeLog_OV)
            .column("EmailTimeCodeLogPhotos", &Participant::m_emailTimeCodeLogPhotos,
                    &Participant::m_emailTimeCodeLogPhotos_OV)
            .column("EmailCameraWrap", &Participant::m_emailCameraWrap, &Participant::m_emailCameraWrap_OV)
            .column("EmailLunchReport", &Participant::m_emailLunchReport, &Participant::m_emailLunchReport_OV)
            .column("EmailEditorLogRed", &Participant::m_emailEditorLogRed,
                    &Participant::m_emailEditorLogRed_OV)
            .column("Email1stShotAfterLunch", &Participant::m_email1stShotAfterLunch,
                    &Participant::m_email1stShotAfterLunch_OV)
            .column("EmailEditorReport", &Participant::m_emailEditorReport,
                    &Participant::m_emailEditorReport_OV)
            .column("EmailEditorLogXML", &Participant::m_emailEditorLogXML,
                    &Participant::m_emailEditorLogXML_OV)
            .column("EmailFacingPages", &Participant::m_emailFacingPages, &Participant::m_emailFacingPages_OV)
            .column("EmailLinedScript", &Participant::m_emailLinedScript, &Participant::m_emailLinedScript_OV)
            .column("EmailCameraRolls", &Participant::m_emailCameraRolls, &Participant::m_emailCameraRolls_OV)
            .column("EmailSIMZuraduvi", &Participant::m_emailSIMZuraduvi, &Participant::m_emailSIMZuraduvi_OV)
            .xmlKey()
            .xmlColumn("ParticipantName", "NAME")
            .xmlColumn("Title")
            .xmlColumn("OfficePhone")
            .xmlColumn("MobilePhone")
            .xmlColumn("Email")
            .xmlColumn("ParticipantTypeID")
            .xmlColumn("Email1stShot")
            .xmlColumn("EmailEditorLog")
            .xmlColumn("EmailProgressReport")
            .xmlColumn("EmailCoverageSheet")
            .xmlColumn("EmailFacingAndLinedScript")
            .xmlColumn("EmailCorvinaFile", "EMAILSCRIPTFILE")
            .xmlColumn("EmailClipBinFile")
            .xmlColumn("EmailTimeCodeLog")
            .xmlColumn("EmailCameraWrap")
            .xmlColumn("EmailLunchReport")
            .xmlColumn("EmailFacingPages")
            .xmlColumn("EmailLinedScript")
            .xmlColumn("EmailTimeCodeLogPhotos")
            .xmlColumn("EmailEditorLogRed")
            .xmlColumn("Email1stShotAfterLunch")
            .xmlColumn("EmailEditorReport")
            .xmlColumn("EmailEditorLogXML")
            .xmlColumn("EmailCameraRolls")
            .xmlColumn("EmailSIMZuraduvi");
    return description;
}

Participant::Participant(qint64 primaryKey, Production* production)
    : m_participantID(primaryKey), m_production(production)
{
    // Has to run before the load: once the protocol has raised its error, a call placed after it
    // would not be reached and nothing would be logged.
    prepareOrLog(m_production, ProductionStatement::participant_init_statement,
                 recordDescription().statementText(record::Verb::Load), "Error: %1");
    record::load(*this, recordDescription());
}

void Participant::save()
{
    record::save(*this, recordDescription());
}

void Participant::insertIntoDatabase(Production* production)
{
    // Comes first because prepareOrLog takes the database from m_production; with the pointer
    // still null it would return without preparing anything.
    m_production = production;
    prepareOrLog(m_production, ProductionStatement::participant_insert_statement,
                 recordDescription().statementText(record::Verb::Insert), "error adding participant: %1");
    record::insert(*this, recordDescription());
}

void Participant::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering Participant::sortByName(const Participant& other) const
{
    // A name without a value is compared as an empty text, so it sorts before every name that has
    // characters and equals another missing one. The comparison goes by character codes with case
    // folded, not by the rules of the user's language.
    const int c = QString::compare(m_participantName.value_or(QString()),
                                   other.m_participantName.value_or(QString()), Qt::CaseInsensitive);
    // Only the sign of the result counts, as QString::compare promises no particular size. "anna"
    // against "Bert" gives a negative number and Ascending, "Bert" against "anna" gives
    // Descending, and "Anna" against "ANNA" gives zero and Same.
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

QString Participant::xml() const
{
    return record::xml(*this, recordDescription());
}
