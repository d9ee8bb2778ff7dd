#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/PickListStatement.h"
#include "store/PickLists.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

// What every pick-list item has: a label and a position in its list. Each list has its own item
// class with its own table and key; they all keep their statements on their PickLists and write
// change rows only through the store of those pick lists, when there is one and it is a unit file.
class PickListBaseItem : public BaseDatabaseObject
{
public:
    qint64 sortOrder() const { return m_sortOrder; }
    void setSortOrder(qint64 sortOrder) { record::assign(*this, m_sortOrder, sortOrder); }
    const record::Text& description() const { return m_description; }
    void setDescription(const record::Text& description)
    {
        record::assign(*this, m_description, description);
    }

    qint64 sortOrder_OV() const { return m_sortOrder_OV; }
    void setSortOrder_OV(qint64 sortOrder) { m_sortOrder_OV = sortOrder; }
    const record::Text& description_OV() const { return m_description_OV; }
    void setDescription_OV(const record::Text& description) { m_description_OV = description; }

    // Ascending when this item's sort order is the smaller one, otherwise Descending (never Same):
    // sort with record::stableSort, which keeps items of equal sort orders in their list order.
    record::Ordering sortBySortOrder(const PickListBaseItem& other) const;

protected:
    PickListBaseItem() = default;

    // The description every item class starts from: its table, key, owner, source path, the
    // pick-list failure texts, its five statement slots and the two shared columns. Change rows
    // name SortOrder before Description; a class with further columns sets the order again.
    template <class Item>
    static record::Description<Item>
    itemDescription(const char* table, const char* keyColumn, qint64 Item::*key, PickLists* Item::*owner,
                    const char* className, PickListStatement load, PickListStatement save,
                    PickListStatement insert, PickListStatement insertWithID, PickListStatement remove)
    {
        record::Description<Item> description(table, keyColumn, key);
        description.ownedBy(owner)
            .source(record::picklistClassesFolder, className)
            .failureTexts(record::FailureTexts::PickLists)
            .keyedInsertFailure(record::KeyedInsertFailure::GenericErrorOnly)
            .statements(load, save, insert, remove)
            .statement(record::Verb::InsertWithKey, insertWithID)
            .column("Description", &PickListBaseItem::m_description, &PickListBaseItem::m_description_OV)
            .column("SortOrder", &PickListBaseItem::m_sortOrder, &PickListBaseItem::m_sortOrder_OV)
            .changeRowOrder({"SortOrder", "Description"});
        return description;
    }

    qint64 m_sortOrder = 0;
    record::Text m_description{QStringLiteral("")};
    qint64 m_sortOrder_OV = 0;
    record::Text m_description_OV{QStringLiteral("")};
};
