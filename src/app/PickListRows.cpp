/*
 * Gives the pick-list editor one row-based interface over lists of different item classes.
 * forListType() turns a list type into an adapter: ItemRows for the lists held in sort order,
 * IntExtRows for the production's int/ext values held by title. The adapters work directly on the
 * lists of the PickLists or Production, so a change shows there at once, and those owners must
 * outlive the adapter. Around a change of several rows the caller uses keep() first and restore()
 * after a failure.
 */
#include "app/PickListRows.h"

#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/FilmStockType.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "Shared_Classes/Picklist_Classes/ParticipantType.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QList>

#include <type_traits>

namespace
{

// What a command may have to put back: the items in their order, each with its sort order and
// dirty mark.
template <class Item> struct KeptState {
    // The shared pointers also keep a removed item alive until the next keep(), so restore() can
    // put the same object back.
    QList<std::shared_ptr<Item>> items;
    QList<qint64> sortOrders;
    QList<bool> dirty;
};

// One template serves the item classes that share description, sort order and saving. What only
// one class has, a colour or a zone, is chosen at compile time, so the other classes need no such
// members.
template <class Item> class ItemRows final : public PickListRows
{
public:
    using List = QList<std::shared_ptr<Item>>;
    using Key = qint64 (Item::*)() const;

    // The key getter is passed in because each item class names its key method differently.
    ItemRows(List& list, PickLists* pickLists, Key keyGetter)
        : m_list(list), m_pickLists(pickLists), m_key(keyGetter)
    {
    }

    qsizetype size() const override { return m_list.size(); }
    qint64 key(qsizetype row) const override { return ((*m_list.at(row)).*m_key)(); }
    QString description(qsizetype row) const override
    {
        return m_list.at(row)->description().value_or(QString());
    }
    void setDescription(qsizetype row, const QString& text) override
    {
        m_list.at(row)->setDescription(text);
        m_list.at(row)->save();
    }

    std::optional<CorvinaColor> color(qsizetype row) const override
    {
        // if constexpr drops this branch for the other classes, which would not compile with it;
        // they answer the base class's empty value.
        if constexpr (std::is_same_v<Item, CameraType>) {
            const CameraType& type = *m_list.at(row);
            return CorvinaColor(type.lineColorRed(), type.lineColorGreen(), type.lineColorBlue(),
                                type.lineColorAlpha());
        } else {
            return PickListRows::color(row);
        }
    }
    void setColor(qsizetype row, const CorvinaColor& color) override
    {
        // For a class without a colour the call does nothing and saves nothing.
        if constexpr (std::is_same_v<Item, CameraType>) {
            CameraType& type = *m_list.at(row);
            type.setLineColorRed(color.red());
            type.setLineColorGreen(color.green());
            type.setLineColorBlue(color.blue());
            type.setLineColorAlpha(color.alpha());
            type.save();
        }
    }
    std::optional<qint64> zone(qsizetype row) const override
    {
        if constexpr (std::is_same_v<Item, ShotLookType>)
            return m_list.at(row)->zone();
        else
            return PickListRows::zone(row);
    }
    void setZone(qsizetype row, qint64 zone) override
    {
        if constexpr (std::is_same_v<Item, ShotLookType>) {
            m_list.at(row)->setZone(zone);
            m_list.at(row)->save();
        }
    }

    qsizetype add() override
    {
        auto item = std::make_shared<Item>();
        // This counts on the list being in sort order, with the highest number last. If the last
        // item has 7 the new one gets 8, and an empty list starts at 1.
        item->setSortOrder(m_list.isEmpty() ? 1 : m_list.constLast()->sortOrder() + 1);
        item->insertIntoDatabase(m_pickLists);
        m_list.append(item);
        return m_list.size() - 1;
    }
    void remove(qsizetype row) override
    {
        // The database comes first: if the delete throws, the item is still in the list.
        m_list.at(row)->deleteFromDatabase();
        m_list.removeAt(row);
    }
    // Sort orders are untouched here, so list and numbers disagree until renumber() has run.
    void move(qsizetype from, qsizetype to) override { m_list.move(from, to); }
    void renumber() override
    {
        // Positions count from 0 and sort orders from 1. After the second of three items is
        // removed, the orders 1 and 3 become 1 and 2.
        for (qsizetype row = 0; row < m_list.size(); ++row) {
            m_list.at(row)->setSortOrder(row + 1);
            m_list.at(row)->save();
        }
    }

    sqlite3* database() const override { return m_pickLists->database(); }

    void keep() override
    {
        // The copy is of the list and its pointers, not of the items. Sort orders and dirty marks
        // change inside the shared items, so they are copied separately.
        m_kept = {m_list, {}, {}};
        for (const auto& item : std::as_const(m_list)) {
            m_kept.sortOrders.append(item->sortOrder());
            m_kept.dirty.append(item->isDirty());
        }
    }
    void restore() override
    {
        // The list goes back first, because the kept numbers and marks are matched to the items by
        // position.
        m_list = m_kept.items;
        for (qsizetype row = 0; row < m_list.size(); ++row) {
            m_list.at(row)->setSortOrder(m_kept.sortOrders.at(row));
            // The dirty mark is set after the sort order, so the kept mark is the one that
            // remains.
            m_list.at(row)->setIsDirty(m_kept.dirty.at(row));
        }
    }

private:
    List& m_list;
    PickLists* m_pickLists;
    Key m_key;
    KeptState<Item> m_kept;
};

// The production's int/ext values: kept by title, upper-cased, never renumbered.
class IntExtRows final : public PickListRows
{
public:
    explicit IntExtRows(Production* production) : m_production(production) {}

    qsizetype size() const override { return list().size(); }
    qint64 key(qsizetype row) const override { return list().at(row)->intExtID(); }
    QString description(qsizetype row) const override { return list().at(row)->title().value_or(QString()); }
    void setDescription(qsizetype row, const QString& text) override
    {
        // Only the title changes; the value keeps its row until the list is next sorted, so row
        // numbers held by a caller stay right after an edit.
        list().at(row)->setTitle(text.toUpper());
        list().at(row)->save();
    }

    qsizetype add() override
    {
        auto value = std::make_shared<IntExt>();
        value->insertIntoDatabase(m_production);
        auto& values = m_production->intExts();
        values.append(value);
        record::stableSort(values, &IntExt::sortByTitle);
        // Sorting may have moved the new value away from the end, so its row is looked up. The
        // pointers are compared, so another value with the same title is not mistaken for it.
        return values.indexOf(value);
    }
    void remove(qsizetype row) override
    {
        auto& values = m_production->intExts();
        values.at(row)->deleteFromDatabase();
        values.removeAt(row);
    }
    bool hasSortOrder() const override { return false; }
    void move(qsizetype, qsizetype) override {}
    void renumber() override {}

    sqlite3* database() const override { return m_production->database(); }

    // The list alone is enough here, as these values have no sort order for a command to change.
    void keep() override { m_kept = list(); }
    void restore() override { m_production->intExts() = m_kept; }

private:
    // The const overload is asked for explicitly, so reading goes through the read-only list.
    const QList<std::shared_ptr<IntExt>>& list() const { return std::as_const(*m_production).intExts(); }

    Production* m_production;
    QList<std::shared_ptr<IntExt>> m_kept;
};

// Deduces the item class from the list, which keeps the calls in the switch below short.
template <class Item>
std::unique_ptr<PickListRows> rows(QList<std::shared_ptr<Item>>& list, PickLists* pickLists,
                                   qint64 (Item::*key)() const)
{
    return std::make_unique<ItemRows<Item>>(list, pickLists, key);
}

} // namespace

std::unique_ptr<PickListRows> PickListRows::forListType(qint64 listType, PickLists* pickLists,
                                                        Production* production)
{
    // Int/ext values live on the production itself, so this case comes before the test for pick
    // lists.
    if (listType == 17)
        return production ? std::make_unique<IntExtRows>(production) : nullptr;
    if (!pickLists || listType < 1 || listType > 16)
        return nullptr;
    // The number decides the list; the form decides the database, and takes only its own numbers.
    const bool masterNumber = listType % 2 == 1;
    // A null production stands for the master. Type 7 without a production gives true != true and
    // passes; type 7 with one gives true != false and is refused.
    if (masterNumber != (production == nullptr))
        return nullptr;
    // Each pair of numbers falls on one case: 7 gives 8 / 2 = 4 and 8 gives 9 / 2 = 4 in whole
    // numbers, the camera types. Types 3 and 4 give 2, which has no case and so no rows.
    switch ((listType + 1) / 2) {
    case 1:
        return rows(pickLists->participantTypes(), pickLists, &ParticipantType::participantTypeID);
    case 3:
        return rows(pickLists->selectTypes(), pickLists, &SelectType::selectTypeID);
    case 4:
        return rows(pickLists->cameraTypes(), pickLists, &CameraType::cameraTypeID);
    case 5:
        return rows(pickLists->cameraModeTypes(), pickLists, &CameraModeType::cameraModeTypeID);
    case 6:
        return rows(pickLists->shotLookTypes(), pickLists, &ShotLookType::shotLookTypeID);
    case 7:
        return rows(pickLists->filmStockTypes(), pickLists, &FilmStockType::filmStockTypeID);
    case 8:
        return rows(pickLists->shutterAngleTypes(), pickLists, &ShutterAngleType::shutterAngleTypeID);
    default:
        return nullptr;
    }
}
