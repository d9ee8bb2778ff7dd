#pragma once

#include "store/CorvinaColor.h"

#include <QString>

#include <memory>
#include <optional>

class PickLists;
class Production;
struct sqlite3;

// The one list a pick-list editor works on, whatever its item class: a list of the pick lists
// (participant types ... shutter angles), held in sort order, or the int/ext values of a
// production, held by title. Rows are the list's positions; every change is written at once.
//
// A command that writes several rows (a delete with its renumbering, a move) keeps the list's state
// first (keep()); when one of its writes fails, restore() puts the list and its items' sort orders
// and dirty marks back as they were, the writes having been rolled back.
class PickListRows
{
public:
    virtual ~PickListRows() = default;

    // Rows for a list type: 1/2 participant types, 5/6 clip select types, 7/8 camera types,
    // 9/10 camera modes, 11/12 shot looks, 13/14 film stocks, 15/16 shutter angles (odd numbers on
    // the master's lists, even ones on a production's), 17 a production's int/ext values. Null for
    // any other number, or when the form has no such list (an odd number on a production, an even
    // one or 17 on the master).
    static std::unique_ptr<PickListRows> forListType(qint64 listType, PickLists* pickLists,
                                                     Production* production);

    virtual qsizetype size() const = 0;
    // The item's key.
    virtual qint64 key(qsizetype row) const = 0;
    virtual QString description(qsizetype row) const = 0;
    // Stores the text as typed (an int/ext value upper-cased) and saves the item.
    virtual void setDescription(qsizetype row, const QString& text) = 0;
    // Camera types only: the line colour.
    virtual std::optional<CorvinaColor> color(qsizetype) const { return std::nullopt; }
    virtual void setColor(qsizetype, const CorvinaColor&) {}
    // Shot looks only: the zone.
    virtual std::optional<qint64> zone(qsizetype) const { return std::nullopt; }
    virtual void setZone(qsizetype, qint64) {}

    // A new item with its class's defaults, inserted and placed (after the last sort order, or in
    // title order); answers its row.
    virtual qsizetype add() = 0;
    // Deletes the item's row and takes it out of the list.
    virtual void remove(qsizetype row) = 0;
    // Whether the list keeps an order of its own that a move and a renumbering change.
    virtual bool hasSortOrder() const { return true; }
    // Moves an item in memory; renumber() then writes the order.
    virtual void move(qsizetype from, qsizetype to) = 0;
    // Gives every item the sort order of its position (1, 2, ...) and saves each.
    virtual void renumber() = 0;

    // The connection the list's rows live on.
    virtual sqlite3* database() const = 0;

    virtual void keep() = 0;
    virtual void restore() = 0;
};
