#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class DialogChangeTake;
class Production;

// How the dialogue spoken on set departs from a dialogue paragraph of the script (a row of
// tblDialogChange): an alternate line (change type 1), an omitted passage (2), an inserted line
// (3, with the speaking character) or a rewrite of the paragraph (-1, the modification record).
// Anchored to one script part like an action note; DialogChangeTake rows link it to its takes.
class DialogChange : public BaseDatabaseObject
{
public:
    using Takes = QList<std::shared_ptr<DialogChangeTake>>;

    DialogChange() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    DialogChange(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    DialogChange(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();
    // Brings a removed change back as a row under its own key, as ActionNote does.
    void insertIntoDatabaseWithID(Production* production);
    // Appends to takeIDs a DialogChangeTake, built outside the record cache, for every take link
    // stored for this change.
    void loadDialogChangeTakes();

    qint64 dialogChangeID() const { return m_dialogChangeID; }
    void setDialogChangeID(qint64 value) { record::assign(*this, m_dialogChangeID, value); }
    qint64 scriptPartID() const { return m_scriptPartID; }
    void setScriptPartID(qint64 value) { record::assign(*this, m_scriptPartID, value); }
    qint64 changeType() const { return m_changeType; }
    void setChangeType(qint64 value) { record::assign(*this, m_changeType, value); }
    const record::Text& characterName() const { return m_characterName; }
    void setCharacterName(const record::Text& value) { record::assign(*this, m_characterName, value); }
    const record::Text& dialog() const { return m_dialog; }
    void setDialog(const record::Text& value) { record::assign(*this, m_dialog, value); }
    const record::Text& linkWord() const { return m_linkWord; }
    void setLinkWord(const record::Text& value) { record::assign(*this, m_linkWord, value); }
    qint64 linkWordPosition() const { return m_linkWordPosition; }
    void setLinkWordPosition(qint64 value) { record::assign(*this, m_linkWordPosition, value); }
    qint64 linkWordRangeLocation() const { return m_linkWordRangeLocation; }
    void setLinkWordRangeLocation(qint64 value) { record::assign(*this, m_linkWordRangeLocation, value); }
    qint64 linkWordRangeLength() const { return m_linkWordRangeLength; }
    void setLinkWordRangeLength(qint64 value) { record::assign(*this, m_linkWordRangeLength, value); }
    qint64 scriptPartVersion() const { return m_scriptPartVersion; }
    void setScriptPartVersion(qint64 value) { record::assign(*this, m_scriptPartVersion, value); }
    qint64 includeOnLinedScriptFlag() const { return m_includeOnLinedScriptFlag; }
    void setIncludeOnLinedScriptFlag(qint64 value)
    {
        record::assign(*this, m_includeOnLinedScriptFlag, value);
    }

    // Values that are no columns: never loaded or saved, never dirty.
    Takes& takeIDs() { return m_takeIDs; }
    const Takes& takeIDs() const { return m_takeIDs; }
    void setTakeIDs(const Takes& takes) { m_takeIDs = takes; }
    const record::Text& slatesTakes() const { return m_slatesTakes; }
    void setSlatesTakes(const record::Text& value) { m_slatesTakes = value; }
    float splitAtY() const { return m_splitAtY; }
    void setSplitAtY(float value) { m_splitAtY = value; }
    float secondSplitAtY() const { return m_secondSplitAtY; }
    void setSecondSplitAtY(float value) { m_secondSplitAtY = value; }
    float characterNameWidth() const { return m_characterNameWidth; }
    void setCharacterNameWidth(float value) { m_characterNameWidth = value; }
    QRectF displayRect() const { return m_displayRect; }
    void setDisplayRect(const QRectF& rect) { m_displayRect = rect; }
    bool includedOnLinedScriptReport() const { return m_includedOnLinedScriptReport; }
    void setIncludedOnLinedScriptReport(bool value) { m_includedOnLinedScriptReport = value; }

    // By script part, version and the link's location; the change type is not compared.
    record::Ordering sortByScriptPartIDScriptPartVersionChangeType(const DialogChange& other) const;
    // By version (0, the current text, first) and the link's location.
    record::Ordering sortByScriptPartVersionLinkLocation(const DialogChange& other) const;

    // Eleven elements, key first, the flag last.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    qint64 scriptPartID_OV() const { return m_scriptPartID_OV; }
    void setScriptPartID_OV(qint64 value) { m_scriptPartID_OV = value; }
    qint64 changeType_OV() const { return m_changeType_OV; }
    void setChangeType_OV(qint64 value) { m_changeType_OV = value; }
    const record::Text& characterName_OV() const { return m_characterName_OV; }
    void setCharacterName_OV(const record::Text& value) { m_characterName_OV = value; }
    const record::Text& dialog_OV() const { return m_dialog_OV; }
    void setDialog_OV(const record::Text& value) { m_dialog_OV = value; }
    const record::Text& linkWord_OV() const { return m_linkWord_OV; }
    void setLinkWord_OV(const record::Text& value) { m_linkWord_OV = value; }
    qint64 linkWordPosition_OV() const { return m_linkWordPosition_OV; }
    void setLinkWordPosition_OV(qint64 value) { m_linkWordPosition_OV = value; }
    qint64 linkWordRangeLocation_OV() const { return m_linkWordRangeLocation_OV; }
    void setLinkWordRangeLocation_OV(qint64 value) { m_linkWordRangeLocation_OV = value; }
    qint64 linkWordRangeLength_OV() const { return m_linkWordRangeLength_OV; }
    void setLinkWordRangeLength_OV(qint64 value) { m_linkWordRangeLength_OV = value; }
    qint64 scriptPartVersion_OV() const { return m_scriptPartVersion_OV; }
    void setScriptPartVersion_OV(qint64 value) { m_scriptPartVersion_OV = value; }
    qint64 includeOnLinedScriptFlag_OV() const { return m_includeOnLinedScriptFlag_OV; }
    void setIncludeOnLinedScriptFlag_OV(qint64 value) { m_includeOnLinedScriptFlag_OV = value; }

private:
    static const record::Description<DialogChange>& description();

    qint64 m_dialogChangeID = 0;
    qint64 m_scriptPartID = 0;
    qint64 m_changeType = 0;
    record::Text m_characterName{QStringLiteral("")};
    record::Text m_dialog{QStringLiteral("")};
    record::Text m_linkWord{QStringLiteral("")};
    qint64 m_linkWordPosition = 0;
    qint64 m_linkWordRangeLocation = 0;
    qint64 m_linkWordRangeLength = 0;
    qint64 m_scriptPartVersion = 0;
    qint64 m_includeOnLinedScriptFlag = 1;

    qint64 m_scriptPartID_OV = 0;
    qint64 m_changeType_OV = 0;
    record::Text m_characterName_OV{QStringLiteral("")};
    record::Text m_dialog_OV{QStringLiteral("")};
    record::Text m_linkWord_OV{QStringLiteral("")};
    qint64 m_linkWordPosition_OV = 0;
    qint64 m_linkWordRangeLocation_OV = 0;
    qint64 m_linkWordRangeLength_OV = 0;
    qint64 m_scriptPartVersion_OV = 0;
    qint64 m_includeOnLinedScriptFlag_OV = 1;

    Takes m_takeIDs;
    record::Text m_slatesTakes;
    float m_splitAtY = 0.0f;
    float m_secondSplitAtY = 0.0f;
    float m_characterNameWidth = 0.0f;
    QRectF m_displayRect;
    bool m_includedOnLinedScriptReport = false;
    Production* m_production = nullptr;
};
