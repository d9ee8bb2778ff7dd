#pragma once

#include "store/ProductionCache.h"

#include <QList>

#include <memory>

// Records borrowed from the store's cache for the length of one operation: a holder array of the
// operation's own that gives its records back (alsoDeleting NO) when it goes, on every path out.
//
//   Borrowing<ScriptPart> parts(m_production, &ProductionCache::releaseScriptParts);
//   m_production->retainScriptParts(parts.records(), m_sceneID);
template <class T> class Borrowing
{
public:
    using Release = void (ProductionCache::*)(const QList<std::shared_ptr<T>>&, bool);

    // store may be null: nothing is borrowed then, and nothing given back.
    Borrowing(ProductionCache* store, Release release) : m_store(store), m_release(release) {}
    ~Borrowing() { giveBack(); }
    Borrowing(const Borrowing&) = delete;
    Borrowing& operator=(const Borrowing&) = delete;

    QList<std::shared_ptr<T>>& records() { return m_records; }
    const QList<std::shared_ptr<T>>& records() const { return m_records; }
    // The first record borrowed, or null.
    std::shared_ptr<T> first() const { return m_records.isEmpty() ? nullptr : m_records.first(); }

    // Gives the records back now and empties the array.
    void giveBack()
    {
        if (m_store && !m_records.isEmpty())
            (m_store->*m_release)(m_records, false);
        m_records.clear();
    }

private:
    ProductionCache* m_store;
    Release m_release;
    QList<std::shared_ptr<T>> m_records;
};
