#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QRectF>
#include <QString>

class Production;

// What happened on set to an action line of the script (a row of tblActionNote): a changed action
// (change type 1), an omitted one (2) or a rewrite of the line (-1, the modification record). The
// note is anchored to one script part by a link text and its character range; ActionNoteTake rows
// link it to the takes it applies to, except a first-shot note, which has none.
class ActionNote : public BaseDatabaseObject
{
public:
    ActionNote() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    ActionNote(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    ActionNote(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();
    // Brings a removed note back as a row under its own key, so that the take links it left in
    // place apply again. A read-only file ends it quietly; any other failure, a key still present
    // among them, is raised. Nothing is logged, and in a unit file the 'D' row of the note's
    // removal is taken back. The key and the dirty mark stay.
    void insertIntoDatabaseWithID(Production* production);

    qint64 actionNoteID() const { return m_actionNoteID; }
    void setActionNoteID(qint64 value) { record::assign(*this, m_actionNoteID, value); }
    qint64 scriptPartID() const { return m_scriptPartID; }
    void setScriptPartID(qint64 value) { record::assign(*this, m_scriptPartID, value); }
    const record::Text& linkWord() const { return m_linkWord; }
    void setLinkWord(const record::Text& value) { record::assign(*this, m_linkWord, value); }
    qint64 linkWordPosition() const { return m_linkWordPosition; }
    void setLinkWordPosition(qint64 value) { record::assign(*this, m_linkWordPosition, value); }
    qint64 linkWordRangeLocation() const { return m_linkWordRangeLocation; }
    void setLinkWordRangeLocation(qint64 value) { record::assign(*this, m_linkWordRangeLocation, value); }
    qint64 linkWordRangeLength() const { return m_linkWordRangeLength; }
    void setLinkWordRangeLength(qint64 value) { record::assign(*this, m_linkWordRangeLength, value); }
    const record::Text& note() const { return m_note; }
    void setNote(const record::Text& value) { record::assign(*this, m_note, value); }
    qint64 firstShotFlag() const { return m_firstShotFlag; }
    void setFirstShotFlag(qint64 value) { record::assign(*this, m_firstShotFlag, value); }
    qint64 changeType() const { return m_changeType; }
    void setChangeType(qint64 value) { record::assign(*this, m_changeType, value); }
    qint64 includeOnLinedScriptFlag() const { return m_includeOnLinedScriptFlag; }
    void setIncludeOnLinedScriptFlag(qint64 value)
    {
        record::assign(*this, m_includeOnLinedScriptFlag, value);
    }
    qint64 scriptPartVersion() const { return m_scriptPartVersion; }
    void setScriptPartVersion(qint64 value) { record::assign(*this, m_scriptPartVersion, value); }

    // Layout of the note's box on screen and the lined-script print's mark; never saved, never dirty.
    qint64 splitAtY() const { return m_splitAtY; }
    void setSplitAtY(qint64 value) { m_splitAtY = value; }
    QRectF displayRect() const { return m_displayRect; }
    void setDisplayRect(const QRectF& rect) { m_displayRect = rect; }
    bool includedOnLinedScriptReport() const { return m_includedOnLinedScriptReport; }
    void setIncludedOnLinedScriptReport(bool value) { m_includedOnLinedScriptReport = value; }

    // By script part, then by the link's location in the part's text.
    record::Ordering sortByScriptPartIDLinkLocation(const ActionNote& other) const;
    // By the link's location.
    record::Ordering sortByLinkLocation(const ActionNote& other) const;

    // Ten elements, key first; the link's range location is not written.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    qint64 scriptPartID_OV() const { return m_scriptPartID_OV; }
    void setScriptPartID_OV(qint64 value) { m_scriptPartID_OV = value; }
    const record::Text& linkWord_OV() const { return m_linkWord_OV; }
    void setLinkWord_OV(const record::Text& value) { m_linkWord_OV = value; }
    qint64 linkWordPosition_OV() const { return m_linkWordPosition_OV; }
    void setLinkWordPosition_OV(qint64 value) { m_linkWordPosition_OV = value; }
    qint64 linkWordRangeLocation_OV() const { return m_linkWordRangeLocation_OV; }
    void setLinkWordRangeLocation_OV(qint64 value) { m_linkWordRangeLocation_OV = value; }
    qint64 linkWordRangeLength_OV() const { return m_linkWordRangeLength_OV; }
    void setLinkWordRangeLength_OV(qint64 value) { m_linkWordRangeLength_OV = value; }
    const record::Text& note_OV() const { return m_note_OV; }
    void setNote_OV(const record::Text& value) { m_note_OV = value; }
    qint64 firstShotFlag_OV() const { return m_firstShotFlag_OV; }
    void setFirstShotFlag_OV(qint64 value) { m_firstShotFlag_OV = value; }
    qint64 changeType_OV() const { return m_changeType_OV; }
    void setChangeType_OV(qint64 value) { m_changeType_OV = value; }
    qint64 includeOnLinedScriptFlag_OV() const { return m_includeOnLinedScriptFlag_OV; }
    void setIncludeOnLinedScriptFlag_OV(qint64 value) { m_includeOnLinedScriptFlag_OV = value; }
    qint64 scriptPartVersion_OV() const { return m_scriptPartVersion_OV; }
    void setScriptPartVersion_OV(qint64 value) { m_scriptPartVersion_OV = value; }

private:
    static const record::Description<ActionNote>& description();

    qint64 m_actionNoteID = 0;
    qint64 m_scriptPartID = 0;
    record::Text m_linkWord{QStringLiteral("")};
    qint64 m_linkWordPosition = 0;
    qint64 m_linkWordRangeLocation = 0;
    qint64 m_linkWordRangeLength = 0;
    record::Text m_note{QStringLiteral("")};
    qint64 m_firstShotFlag = 0;
    qint64 m_changeType = 0;
    qint64 m_includeOnLinedScriptFlag = 1;
    qint64 m_scriptPartVersion = 0;

    qint64 m_scriptPartID_OV = 0;
    record::Text m_linkWord_OV{QStringLiteral("")};
    qint64 m_linkWordPosition_OV = 0;
    qint64 m_linkWordRangeLocation_OV = 0;
    qint64 m_linkWordRangeLength_OV = 0;
    record::Text m_note_OV{QStringLiteral("")};
    qint64 m_firstShotFlag_OV = 0;
    qint64 m_changeType_OV = 0;
    qint64 m_includeOnLinedScriptFlag_OV = 1;
    qint64 m_scriptPartVersion_OV = 0;

    qint64 m_splitAtY = 0;
    QRectF m_displayRect;
    bool m_includedOnLinedScriptReport = false;
    Production* m_production = nullptr;
};
