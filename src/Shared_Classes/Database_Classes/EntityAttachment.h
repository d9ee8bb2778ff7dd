#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// The link of an attachment (tblAttachment) to an entity of the production, at a place in that
// entity's list: a row of tblEntityAttachment. The only entity type in use is 1, the scene. An
// attachment may be linked to several entities, or to none.
class EntityAttachment : public BaseDatabaseObject
{
public:
    EntityAttachment() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    EntityAttachment(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 entityAttachmentID() const { return m_entityAttachmentID; }
    void setEntityAttachmentID(qint64 value) { record::assign(*this, m_entityAttachmentID, value); }
    qint64 attachmentID() const { return m_attachmentID; }
    void setAttachmentID(qint64 value) { record::assign(*this, m_attachmentID, value); }
    qint64 entityID() const { return m_entityID; }
    void setEntityID(qint64 value) { record::assign(*this, m_entityID, value); }
    qint64 entityType() const { return m_entityType; }
    void setEntityType(qint64 value) { record::assign(*this, m_entityType, value); }
    qint64 sortOrder() const { return m_sortOrder; }
    void setSortOrder(qint64 value) { record::assign(*this, m_sortOrder, value); }

    // Ticked in the scene window's list of attachments not yet linked; never saved, never dirty.
    bool selected() const { return m_selected; }
    void setSelected(bool value) { m_selected = value; }

    // By sortOrder; equal values are the same.
    record::Ordering sortEntityAttachmentsBySortOrder(const EntityAttachment& other) const;

    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    qint64 attachmentID_OV() const { return m_attachmentID_OV; }
    void setAttachmentID_OV(qint64 value) { m_attachmentID_OV = value; }
    qint64 entityID_OV() const { return m_entityID_OV; }
    void setEntityID_OV(qint64 value) { m_entityID_OV = value; }
    qint64 entityType_OV() const { return m_entityType_OV; }
    void setEntityType_OV(qint64 value) { m_entityType_OV = value; }
    qint64 sortOrder_OV() const { return m_sortOrder_OV; }
    void setSortOrder_OV(qint64 value) { m_sortOrder_OV = value; }

private:
    static const record::Description<EntityAttachment>& description();

    qint64 m_entityAttachmentID = 0;
    qint64 m_attachmentID = 0;
    qint64 m_entityID = 0;
    qint64 m_entityType = 0;
    qint64 m_sortOrder = 0;

    qint64 m_attachmentID_OV = 0;
    qint64 m_entityID_OV = 0;
    qint64 m_entityType_OV = 0;
    qint64 m_sortOrder_OV = 0;

    bool m_selected = false;
    Production* m_production = nullptr;
};
