#pragma once

// The rules every member of the cache families shares, as templates over the record type. Only the
// store's own sources include this; callers use the members of ProductionCache.

#include "platform/core/Log.h"
#include "store/ProductionCache.h"

#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace cache_rules
{

template <class T>
bool holdsKey(const QList<std::shared_ptr<T>>& array, qint64 key, qint64 (T::*keyGetter)() const)
{
    for (const auto& record : array)
        if (record && ((*record).*keyGetter)() == key)
            return true;
    return false;
}

// Whether the caller's array holds a key, for one retain: the first few questions walk the array
// (most retains ask one or two), later ones use a set of its keys built once for the call, so a
// retain costs neither a set per call nor a walk per record. The caller appends the record of
// every key add() answers true for, so the array itself remembers it until the set is built.
template <class T> class HeldKeys
{
public:
    HeldKeys(const QList<std::shared_ptr<T>>& array, qint64 (T::*keyGetter)() const)
        : m_array(array), m_keyGetter(keyGetter)
    {
    }
    bool contains(qint64 key)
    {
        if (!m_built && ++m_walks > walksBeforeSet)
            build();
        return m_built ? m_keys.contains(key) : holdsKey(m_array, key, m_keyGetter);
    }
    // True, and the key noted, when the array did not hold it yet.
    bool add(qint64 key)
    {
        if (contains(key))
            return false;
        if (m_built)
            m_keys.insert(key);
        return true;
    }

private:
    static constexpr int walksBeforeSet = 8;
    void build()
    {
        m_keys.reserve(m_array.size());
        for (const auto& record : m_array)
            if (record)
                m_keys.insert(((*record).*m_keyGetter)());
        m_built = true;
    }

    const QList<std::shared_ptr<T>>& m_array;
    qint64 (T::*m_keyGetter)() const;
    QSet<qint64> m_keys;
    bool m_built = false;
    int m_walks = 0;
};

// Counts a new holder of the cached record and appends it to the holder's array.
template <class T> void handOut(const std::shared_ptr<T>& record, QList<std::shared_ptr<T>>& array)
{
    record->setUserCount(record->userCount() + 1);
    array.append(record);
}

// The keyed form: the loader's answer, then the record with the key from the cache.
template <class T>
bool retainByKey(const RecordCache<T>& cache, QList<std::shared_ptr<T>>& array, qint64 key, bool loaded)
{
    if (!loaded)
        return false;
    const std::shared_ptr<T>& cached = cache.find(key);
    if (!cached)
        return false;
    if (!holdsKey(array, key, cache.keyGetter()))
        handOut(cached, array);
    return true;
}

// The by-field and whole-table forms: once the loader found rows, every cached record that
// qualifies in memory, in cache order, each once per array.
template <class T, class Qualifies>
bool retainWhere(const RecordCache<T>& cache, QList<std::shared_ptr<T>>& array, bool loaded,
                 Qualifies qualifies)
{
    if (!loaded)
        return false;
    HeldKeys<T> held(array, cache.keyGetter());
    for (const auto& record : cache)
        if (qualifies(*record) && held.add(cache.keyOf(*record)))
            handOut(record, array);
    return true;
}

// The by-field form for a field the cache keeps an index of: the same records in the same order as
// retainWhere with an equality test, found through the index.
template <class T>
bool retainWithField(const RecordCache<T>& cache, QList<std::shared_ptr<T>>& array, bool loaded,
                     qint64 (T::*field)() const, qint64 value)
{
    if (!cache.hasFieldIndex(field))
        return retainWhere(cache, array, loaded, [&](const T& record) { return (record.*field)() == value; });
    if (!loaded)
        return false;
#ifndef NDEBUG
    // The index must answer what a walk of the cache answers.
    QList<const T*> walked;
    for (const auto& record : cache)
        if (((*record).*field)() == value)
            walked.append(record.get());
    QList<const T*> indexed;
    cache.forEachWithField(field, value,
                           [&](const std::shared_ptr<T>& record) { indexed.append(record.get()); });
    Q_ASSERT_X(walked == indexed, "retainWithField", "a field index differs from the records' fields");
#endif
    HeldKeys<T> held(array, cache.keyGetter());
    cache.forEachWithField(field, value, [&](const std::shared_ptr<T>& record) {
        if (held.add(cache.keyOf(*record)))
            handOut(record, array);
    });
    return true;
}

// The by-field form over two fields, each equal.
template <class T>
bool retainWithFields(const RecordCache<T>& cache, QList<std::shared_ptr<T>>& array, bool loaded,
                      qint64 (T::*field1)() const, qint64 value1, qint64 (T::*field2)() const, qint64 value2)
{
    return retainWhere(cache, array, loaded, [&](const T& record) {
        return (record.*field1)() == value1 && (record.*field2)() == value2;
    });
}

// The whole-table form: every cached record, once the loader found rows.
template <class T> bool retainAll(const RecordCache<T>& cache, QList<std::shared_ptr<T>>& array, bool loaded)
{
    return retainWhere(cache, array, loaded, [](const T&) { return true; });
}

// The distinct values of a read-ahead in the order of their first call, each noted with no keys
// yet, as the JSON array the read-ahead binds.
QString readAheadValues(const QList<qint64>& values, QHash<qint64, QList<qint64>>& keysOfValue,
                        QList<qint64>& order);

inline bool textEquals(const std::optional<QString>& held, const QString& text)
{
    return held.has_value() && *held == text;
}

// What a record does as it leaves the cache: nothing, but a scene is depopulated and a camera line
// lets its parts go.
template <class T> void leavingCache(T&) {}
void leavingCache(Scene& scene);
void leavingCache(CameraLine& line);

} // namespace cache_rules

template <class T> const std::shared_ptr<T>& ProductionCache::cacheRecord(RecordCache<T>& cache, qint64 key)
{
    if (const auto& cached = cache.find(key))
        return cached;
    auto record = std::make_shared<T>(key, store());
    // The record reads its row by key; one that does not carry the key it was given stays out.
    if (cache.keyOf(*record) == key)
        cache.append(std::move(record));
    return cache.find(key);
}

template <class T>
bool ProductionCache::loadRecords(RecordCache<T>& cache, const char* sql,
                                  std::initializer_list<BoundValue> values)
{
    const QList<qint64> keys = selectKeys(sql, values);
    for (const qint64 key : keys)
        cacheRecord(cache, key);
    return !keys.isEmpty();
}

template <class T>
bool ProductionCache::loadRecords(RecordCache<T>& cache, const char* keysSql, const char* clauses,
                                  std::initializer_list<BoundValue> values)
{
    if constexpr (!std::is_constructible_v<T, record::Row, Production*>) {
        return loadRecords(cache, keysSql, values);
    } else {
        Q_UNUSED(keysSql);
        LoaderRows rows(*this, T::rowsText(), clauses, values);
        // The new records enter once every row was read, in row order, as their keys would.
        QList<std::shared_ptr<T>> read;
        bool found = false;
        while (rows.next()) {
            found = true;
            if (!cache.contains(sqlite3_column_int64(rows.statement(), 0)))
                read.append(std::make_shared<T>(record::Row{rows.statement()}, store()));
        }
        if (rows.failed())
            return false;
        for (auto& record : read)
            cache.append(std::move(record));
        return found;
    }
}

template <class T>
std::optional<bool> ProductionCache::readAheadAnswer(const RecordCache<T>& cache, const char* column,
                                                     qint64 value)
{
    for (ReadAheadRows& ahead : m_readAheads) {
        if (ahead.cache != &cache || qstrcmp(ahead.column, column) != 0)
            continue;
        const auto at = ahead.keysOfValue.constFind(value);
        if (at == ahead.keysOfValue.cend())
            return std::nullopt;
        const QList<qint64> keys = *at;
        ahead.keysOfValue.erase(at);
        // The loader's query would find these rows and cache nothing: every one of them is cached.
        for (const qint64 key : keys)
            if (!cache.contains(key))
                return std::nullopt;
        return !keys.isEmpty();
    }
    return std::nullopt;
}

template <class T>
void ProductionCache::readAhead(RecordCache<T>& cache, const char* column, const QList<qint64>& values)
{
    if constexpr (std::is_constructible_v<T, record::Row, Production*>) {
        ReadAheadRows ahead{&cache, column, {}};
        QList<qint64> order;
        const QString list = cache_rules::readAheadValues(values, ahead.keysOfValue, order);
        if (order.isEmpty())
            return;
        // The values go in bound, as one JSON array.
        const QByteArray sql = T::rowsText() + " WHERE " + column + " IN (SELECT value FROM json_each(?))";
        QHash<qint64, QList<std::shared_ptr<T>>> read;
        {
            LoaderRows rows(*this, sql, {list});
            int valueColumn = -1;
            for (int at = 0; rows.statement() && at < sqlite3_column_count(rows.statement()); ++at)
                if (qstricmp(sqlite3_column_name(rows.statement(), at), column) == 0)
                    valueColumn = at;
            if (valueColumn < 0)
                return;
            while (rows.next()) {
                sqlite3_stmt* statement = rows.statement();
                const qint64 key = sqlite3_column_int64(statement, 0);
                const auto at = ahead.keysOfValue.find(sqlite3_column_int64(statement, valueColumn));
                if (at == ahead.keysOfValue.end())
                    continue;
                at->append(key);
                if (!cache.contains(key))
                    read[at.key()].append(std::make_shared<T>(record::Row{statement}, store()));
            }
            if (rows.failed())
                return;
        }
        // Each value's rows in key order, as the loader reads them.
        for (const qint64 value : std::as_const(order)) {
            QList<std::shared_ptr<T>>& records = read[value];
            std::sort(records.begin(), records.end(),
                      [&cache](const auto& a, const auto& b) { return cache.keyOf(*a) < cache.keyOf(*b); });
            for (auto& record : records)
                cache.append(std::move(record));
        }
        m_readAheads.append(std::move(ahead));
    }
}

template <class T>
bool ProductionCache::retainRows(RecordCache<T>& cache, Holder<T>& array, const QList<qint64>& keys)
{
    cache_rules::HeldKeys<T> held(array, cache.keyGetter());
    for (const qint64 key : keys) {
        const std::shared_ptr<T>& cached = cacheRecord(cache, key);
        if (cached && held.add(key))
            cache_rules::handOut(cached, array);
    }
    return true;
}

template <class T>
void ProductionCache::releaseRecords(RecordCache<T>& cache, const Holder<T>& array, bool alsoDeleting,
                                     const char* typeName)
{
    // A copy of the list (shared, not duplicated), so that what a leaving record's hook gives back
    // cannot change the walk.
    noteReleaseThread();
    const Holder<T> entries = array;
    for (const auto& entry : entries) {
        if (!entry)
            continue;
        const qint64 key = cache.keyOf(*entry);
        const std::shared_ptr<T>& cached = cache.find(key);
        if (!cached)
            continue;
        if constexpr (staleReleaseCheck) {
            if (cached.get() != entry.get()) {
                ++m_staleReleaseCount;
                qCWarning(lcCorvina) << "release of a stale" << typeName << "record with key" << key;
            }
        }
        if (alsoDeleting || entry->userCount() <= 1) {
            cache_rules::leavingCache(*entry);
            cache.remove(entry.get());
        } else {
            entry->setUserCount(entry->userCount() - 1);
        }
    }
}
