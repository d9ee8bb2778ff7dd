#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// A reusable item phrase of a character's department notes (a row of tblSmartListItem), kept per
// character and department (itemType 1 wardrobe, 2 hair, 3 makeup, 4 props) so that it can be
// offered again.
class SmartListItem : public BaseDatabaseObject
{
public:
    SmartListItem() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    SmartListItem(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 smartListItemID() const { return m_smartListItemID; }
    void setSmartListItemID(qint64 value) { record::assign(*this, m_smartListItemID, value); }
    qint64 itemType() const { return m_itemType; }
    void setItemType(qint64 value) { record::assign(*this, m_itemType, value); }
    qint64 characterID() const { return m_characterID; }
    void setCharacterID(qint64 value) { record::assign(*this, m_characterID, value); }
    const record::Text& description() const { return m_description; }
    void setDescription(const record::Text& value) { record::assign(*this, m_description, value); }

    // Phrases compared without regard to case; phrases that differ only in case are the same.
    record::Ordering sortByDescription(const SmartListItem& other) const;

    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    qint64 itemType_OV() const { return m_itemType_OV; }
    void setItemType_OV(qint64 value) { m_itemType_OV = value; }
    qint64 characterID_OV() const { return m_characterID_OV; }
    void setCharacterID_OV(qint64 value) { m_characterID_OV = value; }
    const record::Text& description_OV() const { return m_description_OV; }
    void setDescription_OV(const record::Text& value) { m_description_OV = value; }

private:
    static const record::Description<SmartListItem>& recordDescription();

    qint64 m_smartListItemID = 0;
    qint64 m_itemType = 0;
    qint64 m_characterID = 0;
    record::Text m_description{QStringLiteral("")};

    qint64 m_itemType_OV = 0;
    qint64 m_characterID_OV = 0;
    record::Text m_description_OV{QStringLiteral("")};
    Production* m_production = nullptr;
};
