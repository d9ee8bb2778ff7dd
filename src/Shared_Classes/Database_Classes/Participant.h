/*
 * Declares the in-memory form of a contact and the operations that move it to and from the
 * database. Each stored field other than the key exists twice, as the current value and as an _OV
 * copy. Setters of current values go through record::assign, while those of the copies assign
 * directly. A record is either constructed from a key, which loads it, or built with the default
 * constructor, filled through the setters and then inserted with a production.
 */
#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

// A forward declaration is enough here, since the class handles the production only by pointer;
// the source file includes the full type.
class Production;

// One entry of the production's contact list (a row of tblParticipant): a crew member, an
// executive or a company, with contact data, a participant type from the pick lists and one
// switch (0 or 1) per mailing the participant receives.
class Participant : public BaseDatabaseObject
{
public:
    // Leaves the key at 0 and the production null. Such a record needs a production, from
    // insertIntoDatabase or setProduction, before it can work with a database.
    Participant() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    Participant(qint64 primaryKey, Production* production);

    // Uses the production the record already holds, unlike insertIntoDatabase, which is given one.
    void save();
    // Replaces the production held so far with the given one, so later saves and deletes go to the
    // same production as the insert.
    void insertIntoDatabase(Production* production);
    // Removes the stored row only; this object is not destroyed and its memory stays with whoever
    // created it.
    void deleteFromDatabase();

    qint64 participantID() const { return m_participantID; }
    // The current-value setters pass the whole record to record::assign along with the field, so
    // that a change can be marked on the record. Writing to the member directly would bypass that.
    void setParticipantID(qint64 participantID) { record::assign(*this, m_participantID, participantID); }
    // Text getters return a reference to the member: it shows later changes by the setter and is
    // valid only as long as this participant exists. Copy the value if it has to be kept longer.
    const record::Text& participantName() const { return m_participantName; }
    // A record::Text may also hold no value, which is different from an empty text; sortByName
    // treats the two alike.
    void setParticipantName(const record::Text& value) { record::assign(*this, m_participantName, value); }
    const record::Text& title() const { return m_title; }
    void setTitle(const record::Text& value) { record::assign(*this, m_title, value); }
    const record::Text& officePhone() const { return m_officePhone; }
    void setOfficePhone(const record::Text& value) { record::assign(*this, m_officePhone, value); }
    const record::Text& mobilePhone() const { return m_mobilePhone; }
    void setMobilePhone(const record::Text& value) { record::assign(*this, m_mobilePhone, value); }
    const record::Text& email() const { return m_email; }
    void setEmail(const record::Text& value) { record::assign(*this, m_email, value); }
    qint64 participantTypeID() const { return m_participantTypeID; }
    // Holds the key of the type, not its wording, so showing a name for it takes a lookup in the
    // pick lists.
    void setParticipantTypeID(qint64 value) { record::assign(*this, m_participantTypeID, value); }
    qint64 email1stShot() const { return m_email1stShot; }
    // The mailing switches are integers like their columns, not bool. This setter and the ones
    // below pass the number on as given, so callers supply 0 or 1.
    void setEmail1stShot(qint64 value) { record::assign(*this, m_email1stShot, value); }
    qint64 emailEditorLog() const { return m_emailEditorLog; }
    void setEmailEditorLog(qint64 value) { record::assign(*this, m_emailEditorLog, value); }
    qint64 emailProgressReport() const { return m_emailProgressReport; }
    void setEmailProgressReport(qint64 value) { record::assign(*this, m_emailProgressReport, value); }
    qint64 emailCoverageSheet() const { return m_emailCoverageSheet; }
    void setEmailCoverageSheet(qint64 value) { record::assign(*this, m_emailCoverageSheet, value); }
    qint64 emailFacingAndLinedScript() const { return m_emailFacingAndLinedScript; }
    // Independent of the switches for facing pages and for the lined script alone: setting this
    // one leaves m_emailFacingPages and m_emailLinedScript as they are.
    void setEmailFacingAndLinedScript(qint64 value)
    {
        record::assign(*this, m_emailFacingAndLinedScript, value);
    }
    qint64 emailCorvinaFile() const { return m_emailCorvinaFile; }
    void setEmailCorvinaFile(qint64 value) { record::assign(*this, m_emailCorvinaFile, value); }
    qint64 emailClipBinFile() const { return m_emailClipBinFile; }
    void setEmailClipBinFile(qint64 value) { record::assign(*this, m_emailClipBinFile, value); }
    qint64 emailTimeCodeLog() const { return m_emailTimeCodeLog; }
    void setEmailTimeCodeLog(qint64 value) { record::assign(*this, m_emailTimeCodeLog, value); }
    qint64 emailTimeCodeLogPhotos() const { return m_emailTimeCodeLogPhotos; }
    // A switch of its own beside emailTimeCodeLog; neither setter touches the other's field.
    void setEmailTimeCodeLogPhotos(qint64 value) { record::assign(*this, m_emailTimeCodeLogPhotos, value); }
    qint64 emailCameraWrap() const { return m_emailCameraWrap; }
    void setEmailCameraWrap(qint64 value) { record::assign(*this, m_emailCameraWrap, value); }
    qint64 emailLunchReport() const { return m_emailLunchReport; }
    void setEmailLunchReport(qint64 value) { record::assign(*this, m_emailLunchReport, value); }
    qint64 emailEditorLogRed() const { return m_emailEditorLogRed; }
    // Changes only the switch for this variant; emailEditorLog, emailEditorLogXML and
    // emailEditorReport each keep their own value.
    void setEmailEditorLogRed(qint64 value) { record::assign(*this, m_emailEditorLogRed, value); }
    qint64 email1stShotAfterLunch() const { return m_email1stShotAfterLunch; }
    void setEmail1stShotAfterLunch(qint64 value) { record::assign(*this, m_email1stShotAfterLunch, value); }
    qint64 emailEditorReport() const { return m_emailEditorReport; }
    void setEmailEditorReport(qint64 value) { record::assign(*this, m_emailEditorReport, value); }
    qint64 emailEditorLogXML() const { return m_emailEditorLogXML; }
    void setEmailEditorLogXML(qint64 value) { record::assign(*this, m_emailEditorLogXML, value); }
    qint64 emailFacingPages() const { return m_emailFacingPages; }
    void setEmailFacingPages(qint64 value) { record::assign(*this, m_emailFacingPages, value); }
    qint64 emailLinedScript() const { return m_emailLinedScript; }
    void setEmailLinedScript(qint64 value) { record::assign(*this, m_emailLinedScript, value); }
    qint64 emailCameraRolls() const { return m_emailCameraRolls; }
    void setEmailCameraRolls(qint64 value) { record::assign(*this, m_emailCameraRolls, value); }
    qint64 emailSIMZuraduvi() const { return m_emailSIMZuraduvi; }
    void setEmailSIMZuraduvi(qint64 value) { record::assign(*this, m_emailSIMZuraduvi, value); }

    // Names without regard to case; names that differ only in case answer Same.
    record::Ordering sortByName(const Participant& other) const;

    // 26 elements, the key first, in the order of the companion-viewer export (not the column
    // order): NAME, TITLE, the telephones, EMAIL, the type and the switches, EmailCorvinaFile
    // written as EMAILSCRIPTFILE.
    QString xml() const;

    Production* production() const { return m_production; }
    // Plain assignment, so changing the production does not count as a change of the record's
    // data. The pointer is not owned: this class never deletes it, and the production has to
    // outlive any use of it here.
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    const record::Text& participantName_OV() const { return m_participantName_OV; }
    // Writes the copy only and leaves the current value alone. To change what the participant's
    // name is, use setParticipantName.
    void setParticipantName_OV(const record::Text& value) { m_participantName_OV = value; }
    const record::Text& title_OV() const { return m_title_OV; }
    void setTitle_OV(const record::Text& value) { m_title_OV = value; }
    const record::Text& officePhone_OV() const { return m_officePhone_OV; }
    void setOfficePhone_OV(const record::Text& value) { m_officePhone_OV = value; }
    const record::Text& mobilePhone_OV() const { return m_mobilePhone_OV; }
    void setMobilePhone_OV(const record::Text& value) { m_mobilePhone_OV = value; }
    const record::Text& email_OV() const { return m_email_OV; }
    void setEmail_OV(const record::Text& value) { m_email_OV = value; }
    qint64 participantTypeID_OV() const { return m_participantTypeID_OV; }
    // The numeric copies behave like the text ones: current value and copy can differ until
    // something sets them equal.
    void setParticipantTypeID_OV(qint64 value) { m_participantTypeID_OV = value; }
    qint64 email1stShot_OV() const { return m_email1stShot_OV; }
    void setEmail1stShot_OV(qint64 value) { m_email1stShot_OV = value; }
    qint64 emailEditorLog_OV() const { return m_emailEditorLog_OV; }
    void setEmailEditorLog_OV(qint64 value) { m_emailEditorLog_OV = value; }
    qint64 emailProgressReport_OV() const { return m_emailProgressReport_OV; }
    void setEmailProgressReport_OV(qint64 value) { m_emailProgressReport_OV = value; }
    qint64 emailCoverageSheet_OV() const { return m_emailCoverageSheet_OV; }
    void setEmailCoverageSheet_OV(qint64 value) { m_emailCoverageSheet_OV = value; }
    qint64 emailFacingAndLinedScript_OV() const { return m_emailFacingAndLinedScript_OV; }
    void setEmailFacingAndLinedScript_OV(qint64 value) { m_emailFacingAndLinedScript_OV = value; }
    qint64 emailCorvinaFile_OV() const { return m_emailCorvinaFile_OV; }
    void setEmailCorvinaFile_OV(qint64 value) { m_emailCorvinaFile_OV = value; }
    qint64 emailClipBinFile_OV() const { return m_emailClipBinFile_OV; }
    void setEmailClipBinFile_OV(qint64 value) { m_emailClipBinFile_OV = value; }
    qint64 emailTimeCodeLog_OV() const { return m_emailTimeCodeLog_OV; }
    void setEmailTimeCodeLog_OV(qint64 value) { m_emailTimeCodeLog_OV = value; }
    qint64 emailTimeCodeLogPhotos_OV() const { return m_emailTimeCodeLogPhotos_OV; }
    void setEmailTimeCodeLogPhotos_OV(qint64 value) { m_emailTimeCodeLogPhotos_OV = value; }
    qint64 emailCameraWrap_OV() const { return m_emailCameraWrap_OV; }
    void setEmailCameraWrap_OV(qint64 value) { m_emailCameraWrap_OV = value; }
    qint64 emailLunchReport_OV() const { return m_emailLunchReport_OV; }
    void setEmailLunchReport_OV(qint64 value) { m_emailLunchReport_OV = value; }
    qint64 emailEditorLogRed_OV() const { return m_emailEditorLogRed_OV; }
    void setEmailEditorLogRed_OV(qint64 value) { m_emailEditorLogRed_OV = value; }
    qint64 email1stShotAfterLunch_OV() const { return m_email1stShotAfterLunch_OV; }
    void setEmail1stShotAfterLunch_OV(qint64 value) { m_email1stShotAfterLunch_OV = value; }
    qint64 emailEditorReport_OV() const { return m_emailEditorReport_OV; }
    void setEmailEditorReport_OV(qint64 value) { m_emailEditorReport_OV = value; }
    qint64 emailEditorLogXML_OV() const { return m_emailEditorLogXML_OV; }
    void setEmailEditorLogXML_OV(qint64 value) { m_emailEditorLogXML_OV = value; }
    qint64 emailFacingPages_OV() const { return m_emailFacingPages_OV; }
    void setEmailFacingPages_OV(qint64 value) { m_emailFacingPages_OV = value; }
    qint64 emailLinedScript_OV() const { return m_emailLinedScript_OV; }
    void setEmailLinedScript_OV(qint64 value) { m_emailLinedScript_OV = value; }
    qint64 emailCameraRolls_OV() const { return m_emailCameraRolls_OV; }
    void setEmailCameraRolls_OV(qint64 value) { m_emailCameraRolls_OV = value; }
    qint64 emailSIMZuraduvi_OV() const { return m_emailSIMZuraduvi_OV; }
    void setEmailSIMZuraduvi_OV(qint64 value) { m_emailSIMZuraduvi_OV = value; }

private:
    // Private because it is built from pointers to the private members below. Static, so that all
    // participants share one description rather than carrying one each.
    static const record::Description<Participant>& recordDescription();

    // The key is the one stored field without an _OV copy; the description names it apart from the
    // columns.
    qint64 m_participantID = 0;
    // Each text starts out holding a value rather than none, so a new record and one whose text is
    // missing can be told apart.
    record::Text m_participantName{QStringLiteral("")};
    record::Text m_title{QStringLiteral("")};
    record::Text m_officePhone{QStringLiteral("")};
    record::Text m_mobilePhone{QStringLiteral("")};
    record::Text m_email{QStringLiteral("")};
    // From m_participantName down to m_emailSIMZuraduvi the fields stand in the order of the
    // columns in recordDescription, which makes the two lists easy to check against each other.
    // The link itself is by member pointer, so moving a field here does not change what is stored.
    qint64 m_participantTypeID = 0;
    // All switches start at 0, so a new participant receives no mailing until a switch is set.
    qint64 m_email1stShot = 0;
    qint64 m_emailEditorLog = 0;
    qint64 m_emailProgressReport = 0;
    qint64 m_emailCoverageSheet = 0;
    qint64 m_emailFacingAndLinedScript = 0;
    // Exported under the element name EMAILSCRIPTFILE, so a search of the XML for the member's
    // name finds nothing.
    qint64 m_emailCorvinaFile = 0;
    qint64 m_emailClipBinFile = 0;
    qint64 m_emailTimeCodeLog = 0;
    qint64 m_emailTimeCodeLogPhotos = 0;
    qint64 m_emailCameraWrap = 0;
    qint64 m_emailLunchReport = 0;
    qint64 m_emailEditorLogRed = 0;
    qint64 m_email1stShotAfterLunch = 0;
    qint64 m_emailEditorReport = 0;
    qint64 m_emailEditorLogXML = 0;
    qint64 m_emailFacingPages = 0;
    qint64 m_emailLinedScript = 0;
    qint64 m_emailCameraRolls = 0;
    qint64 m_emailSIMZuraduvi = 0;

    // The copies start with the same values as their current fields, so a new record shows no
    // difference between the two sets.
    record::Text m_participantName_OV{QStringLiteral("")};
    record::Text m_title_OV{QStringLiteral("")};
    record::Text m_officePhone_OV{QStringLiteral("")};
    record::Text m_mobilePhone_OV{QStringLiteral("")};
    record::Text m_email_OV{QStringLiteral("")};
    qint64 m_participantTypeID_OV = 0;
    qint64 m_email1stShot_OV = 0;
    qint64 m_emailEditorLog_OV = 0;
    qint64 m_emailProgressReport_OV = 0;
    qint64 m_emailCoverageSheet_OV = 0;
    qint64 m_emailFacingAndLinedScript_OV = 0;
    qint64 m_emailCorvinaFile_OV = 0;
    qint64 m_emailClipBinFile_OV = 0;
    qint64 m_emailTimeCodeLog_OV = 0;
    qint64 m_emailTimeCodeLogPhotos_OV = 0;
    qint64 m_emailCameraWrap_OV = 0;
    qint64 m_emailLunchReport_OV = 0;
    qint64 m_emailEditorLogRed_OV = 0;
    qint64 m_email1stShotAfterLunch_OV = 0;
    qint64 m_emailEditorReport_OV = 0;
    qint64 m_emailEditorLogXML_OV = 0;
    qint64 m_emailFacingPages_OV = 0;
    qint64 m_emailLinedScript_OV = 0;
    qint64 m_emailCameraRolls_OV = 0;
    // A new stored field needs a current member, a copy like these, their accessors and a column
    // entry in recordDescription, plus an XML entry if it is to be exported.
    qint64 m_emailSIMZuraduvi_OV = 0;

    // Null until a constructor, insertIntoDatabase or setProduction supplies it. It is declared
    // after the key, in the order in which the constructor's initializer list sets them.
    Production* m_production = nullptr;
};
