#pragma once

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// The store's cache of one record type: at most one shared instance per key, kept in the order the
// records entered. Windows, reports and queries borrow the instances through the store's retain
// operations into arrays of their own (QList<std::shared_ptr<T>>) and give them back through its
// release operations; the cache itself is no such array and cannot be passed to either.
//
// Lookup by key, the membership test by key and removal by identity cost O(1) amortised: an index
// by key points into the entry vector, and a removed entry leaves a hole that later appends sweep
// away, so removal never reorders the records that stay. A cached record's key must not change
// while it is cached (records are keyed before they enter: a loaded record by its row, a new one
// by its insert).
//
// Walks see the records in entry order. Removing records (from this cache or any other) while
// walking is safe; appending to the cache being walked is a programming error, as it may sweep the
// holes and move the entries under the walk (debug builds assert).
//
// Field indexes. A cache may also keep an index of its records by the value in memory of one
// integer field (a parent key such as a take's shotID), so that "the cached records whose field
// equals v, in cache order" costs what it finds rather than a walk of the cache. The record class
// keeps such an index true: every setter of an indexed field reports a change of a cached record
// through fieldChanged (the load sets the fields before the record enters the cache).
template <class T> class RecordCache
{
public:
    using Pointer = std::shared_ptr<T>;
    using KeyGetter = qint64 (T::*)() const;

    explicit RecordCache(KeyGetter getter) : m_keyGetter(getter) {}
    ~RecordCache() { clear(); }
    RecordCache(const RecordCache&) = delete;
    RecordCache& operator=(const RecordCache&) = delete;

    // The record's key, read with the type's key getter.
    qint64 keyOf(const T& record) const { return (record.*m_keyGetter)(); }
    KeyGetter keyGetter() const { return m_keyGetter; }

    // Keeps an index by the field that getter reads (before any record enters; at most a few).
    void addFieldIndex(KeyGetter getter)
    {
        Q_ASSERT(m_index.empty());
        m_fields.push_back(FieldIndex{getter, {}});
    }
    bool hasFieldIndex(KeyGetter getter) const { return fieldIndex(getter) != nullptr; }
    // A setter changed an indexed field of record from oldValue; nothing happens unless this very
    // instance is cached.
    void fieldChanged(const T& record, KeyGetter getter, qint64 oldValue)
    {
        FieldIndex* index = fieldIndex(getter);
        const qint64 newValue = (record.*getter)();
        if (!index || oldValue == newValue || !containsInstance(&record))
            return;
        const quint64 sequence = m_entries[m_index.find(keyOf(record))->second].sequence;
        index->erase(oldValue, sequence, &record);
        index->insert(newValue, sequence, const_cast<T*>(&record));
    }
    // Calls visit(record) for each cached record whose indexed field equals value, in cache order.
    // visit must not add records to this cache or take them out.
    template <class Visit> void forEachWithField(KeyGetter getter, qint64 value, Visit visit) const
    {
        const FieldIndex* index = fieldIndex(getter);
        Q_ASSERT(index);
        const auto bucket = index->buckets.find(value);
        if (bucket == index->buckets.end())
            return;
        for (const auto& [sequence, record] : bucket->second.records)
            if (record)
                visit(m_entries[m_index.find(keyOf(*record))->second].record);
    }

    qsizetype size() const { return qsizetype(m_index.size()); }
    bool isEmpty() const { return m_index.empty(); }

    bool contains(qint64 key) const { return m_index.find(key) != m_index.end(); }
    // The cached instance with that key, or null.
    const Pointer& find(qint64 key) const
    {
        const auto at = m_index.find(key);
        if (at == m_index.end())
            return none();
        Q_ASSERT(keyOf(*m_entries[at->second].record) == key);
        return m_entries[at->second].record;
    }
    // Whether this very instance is cached (not merely a record with its key).
    bool containsInstance(const T* record) const
    {
        if (!record)
            return false;
        const auto at = m_index.find(keyOf(*record));
        return at != m_index.end() && m_entries[at->second].record.get() == record;
    }

    // Appends a record at the end. Answers false, changing nothing, for null or for a key the cache
    // already holds: there is never a second instance for one key.
    bool append(Pointer record)
    {
        if (!record)
            return false;
        const qint64 key = keyOf(*record);
        if (contains(key))
            return false;
        if (m_holes > 0 && (isEmpty() || (m_holes > 64 && m_holes > size())))
            sweep();
        const quint64 sequence = m_nextSequence++;
        for (FieldIndex& index : m_fields)
            index.insert((record.get()->*index.getter)(), sequence, record.get());
        m_index.emplace(key, m_entries.size());
        m_entries.push_back(Entry{std::move(record), sequence});
        return true;
    }

    // Takes this very instance out of the cache; the others keep their order. Answers false when
    // the instance is not cached (another instance with its key stays where it is). The record is
    // let go only after the cache is consistent again, so a destructor that calls back into the
    // store finds it whole.
    bool remove(const T* record)
    {
        if (!record)
            return false;
        const auto at = m_index.find(keyOf(*record));
        if (at == m_index.end() || m_entries[at->second].record.get() != record)
            return false;
        for (FieldIndex& index : m_fields)
            index.erase((record->*index.getter)(), m_entries[at->second].sequence, record);
        Pointer leaving = std::move(m_entries[at->second].record);
        m_index.erase(at);
        ++m_holes;
        return true; // leaving goes here
    }

    // Empties the cache. The entries are moved out first and let go afterwards, so a record whose
    // destructor calls back into the store meets an empty cache, never a half-emptied one.
    void clear()
    {
        std::vector<Entry> leaving;
        leaving.swap(m_entries);
        m_index.clear();
        for (FieldIndex& index : m_fields)
            index.buckets.clear();
        m_holes = 0;
        ++m_generation;
        leaving.clear();
    }

    // The records in entry order, as a plain list (a snapshot: later changes of the cache do not
    // reach it).
    QList<Pointer> toList() const
    {
        QList<Pointer> list;
        list.reserve(size());
        for (const Pointer& record : *this)
            list.append(record);
        return list;
    }
    // The first record in entry order, or null when the cache is empty.
    const Pointer& first() const
    {
        for (const Pointer& record : *this)
            return record;
        return none();
    }

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Pointer;
        using difference_type = std::ptrdiff_t;
        using pointer = const Pointer*;
        using reference = const Pointer&;

        const_iterator() = default;
        reference operator*() const
        {
            Q_ASSERT(m_cache->m_generation == m_generation);
            return m_cache->m_entries[m_at].record;
        }
        pointer operator->() const { return &**this; }
        const_iterator& operator++()
        {
            ++m_at;
            skipHoles();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        // Compared by position only: end() stays the end however the cache grows during a walk.
        friend bool operator==(const const_iterator& a, const const_iterator& b)
        {
            return a.position() == b.position();
        }

    private:
        friend class RecordCache;
        const_iterator(const RecordCache* cache, std::size_t at, bool atEnd)
            : m_cache(cache), m_at(at), m_atEnd(atEnd), m_generation(cache->m_generation)
        {
            if (!m_atEnd)
                skipHoles();
        }
        void skipHoles()
        {
            Q_ASSERT(m_cache->m_generation == m_generation);
            while (m_at < m_cache->m_entries.size() && !m_cache->m_entries[m_at].record)
                ++m_at;
        }
        // The end iterator reads the cache's size when compared, so that records appended while
        // walking a cache are walked too (the walk must not sweep, see above).
        std::size_t position() const { return m_atEnd ? m_cache->m_entries.size() : m_at; }

        const RecordCache* m_cache = nullptr;
        std::size_t m_at = 0;
        bool m_atEnd = false;
        quint64 m_generation = 0;
    };

    const_iterator begin() const { return const_iterator(this, 0, false); }
    const_iterator end() const { return const_iterator(this, 0, true); }

private:
    static const Pointer& none()
    {
        static const Pointer nothing;
        return nothing;
    }

    // Closes the holes left by removals, keeping the order, and points the index anew.
    void sweep()
    {
        std::vector<Entry> kept;
        kept.reserve(m_index.size() + 1);
        for (Entry& entry : m_entries)
            if (entry.record)
                kept.push_back(std::move(entry));
        m_entries.swap(kept);
        for (std::size_t at = 0; at < m_entries.size(); ++at)
            m_index[keyOf(*m_entries[at].record)] = at;
        m_holes = 0;
        ++m_generation;
    }

    struct Entry {
        Pointer record;   // null where a record was removed
        quint64 sequence; // the order of entry, which no sweep changes
    };
    // Records by the value of one field, each bucket in the order of entry. A record taken out
    // leaves a hole (a null record with its sequence) that is closed once holes make up half the
    // bucket: taking out every record of a large bucket (a day's clips of one camera roll, given
    // back in the order they came) then costs what it takes out, not a shift of the rest each time.
    struct FieldIndex {
        struct Bucket {
            std::vector<std::pair<quint64, T*>> records; // by sequence; null where one was taken out
            std::size_t holes = 0;
        };
        KeyGetter getter;
        std::unordered_map<qint64, Bucket> buckets;

        void insert(qint64 value, quint64 sequence, T* record)
        {
            auto& bucket = buckets[value].records;
            auto at = bucket.end();
            while (at != bucket.begin() && std::prev(at)->first > sequence)
                --at;
            bucket.insert(at, {sequence, record});
        }
        void erase(qint64 value, quint64 sequence, const T* record)
        {
            const auto found = buckets.find(value);
            if (found == buckets.end())
                return;
            Bucket& bucket = found->second;
            const auto at = std::lower_bound(bucket.records.begin(), bucket.records.end(), sequence,
                                             [](const auto& entry, quint64 s) { return entry.first < s; });
            if (at == bucket.records.end() || at->first != sequence || at->second != record)
                return;
            at->second = nullptr;
            ++bucket.holes;
            if (bucket.holes == bucket.records.size()) {
                buckets.erase(found);
            } else if (bucket.holes * 2 > bucket.records.size()) {
                bucket.records.erase(std::remove_if(bucket.records.begin(), bucket.records.end(),
                                                    [](const auto& entry) { return !entry.second; }),
                                     bucket.records.end());
                bucket.holes = 0;
            }
        }
    };

    FieldIndex* fieldIndex(KeyGetter getter)
    {
        for (FieldIndex& index : m_fields)
            if (index.getter == getter)
                return &index;
        return nullptr;
    }
    const FieldIndex* fieldIndex(KeyGetter getter) const
    {
        return const_cast<RecordCache*>(this)->fieldIndex(getter);
    }

    KeyGetter m_keyGetter;
    std::vector<Entry> m_entries;                    // entry order
    std::unordered_map<qint64, std::size_t> m_index; // key -> position in m_entries
    std::vector<FieldIndex> m_fields;
    quint64 m_nextSequence = 0;
    qsizetype m_holes = 0;
    quint64 m_generation = 0; // changes whenever positions move
};
