#pragma once

#include "store/RecordProtocol.h"

#include <QHash>
#include <QList>

#include <memory>

// A key index beside one of the store's permanent lists, so a look-up by key is a hash look-up
// that answers what a walk from the start of the list answers: the first entry with the key, or
// null.
//
// The list stays an ordinary QList its callers change as they please; the index notices a change
// instead of being told of each one. It is rebuilt (once, on the next look-up) when
//   - the list was reached through the store's non-const accessor (invalidate()),
//   - the list's storage or length differs from the one it was built from, or
//   - a key of a record changed anywhere (record::keyGeneration(): key setters and inserts).
// A hit is checked against the entry's own key before it is answered.
template <class T> class PermanentListIndex
{
public:
    using Key = qint64 (T::*)() const;

    explicit PermanentListIndex(Key key) : m_key(key) {}

    void invalidate() { m_built = false; }

    std::shared_ptr<T> find(const QList<std::shared_ptr<T>>& list, qint64 key) const
    {
        if (!current(list))
            rebuild(list);
        auto at = m_first.constFind(key);
        if (at != m_first.cend() && *at < list.size()) {
            const std::shared_ptr<T>& entry = list.at(*at);
            if (entry && ((*entry).*m_key)() == key)
                return entry;
        }
        if (at == m_first.cend())
            return nullptr;
        // The entry moved or its key changed unseen: read the list afresh.
        rebuild(list);
        at = m_first.constFind(key);
        return at == m_first.cend() ? nullptr : list.at(*at);
    }

private:
    bool current(const QList<std::shared_ptr<T>>& list) const
    {
        return m_built && list.constData() == m_storage && list.size() == m_size &&
               m_generation == record::keyGeneration();
    }

    void rebuild(const QList<std::shared_ptr<T>>& list) const
    {
        m_first.clear();
        m_first.reserve(list.size());
        // From the end, so the first entry with a key is the one left.
        for (qsizetype at = list.size() - 1; at >= 0; --at) {
            const std::shared_ptr<T>& entry = list.at(at);
            if (entry)
                m_first.insert(((*entry).*m_key)(), at);
        }
        m_storage = list.constData();
        m_size = list.size();
        m_generation = record::keyGeneration();
        m_built = true;
    }

    Key m_key;
    mutable QHash<qint64, qsizetype> m_first;
    mutable const std::shared_ptr<T>* m_storage = nullptr;
    mutable qsizetype m_size = 0;
    mutable quint64 m_generation = 0;
    mutable bool m_built = false;
};
