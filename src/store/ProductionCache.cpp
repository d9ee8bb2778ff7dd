// The record cache: its plumbing, and for every cached type the lookup by key, the membership tests
// and the release.
#include "store/ProductionCache.h"

#include "store/CachedRecords.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/ProductionCacheRules.h"

#include <sqlite3.h>

#include <algorithm>

// Keeps the cached records of a production and the SQLite statements that load them. A loader's
// query goes through LoaderRows, which finds or prepares a kept statement, binds its values, steps
// through the rows and resets the statement for the next call. ReadAhead fills caches for many
// parent values in one query and leaves the keys it read in m_readAheads, where readAheadAnswer
// uses them up until the ReadAhead goes. The per-type lookups, membership tests and releases are
// generated from the type list and rest on the shared rules in cache_rules.
ProductionCache::ProductionCache()
    :
#define CACHE_RECORD(Type, single, plural, Plural, key) m_##plural(&Type::key),
#include "store/CachedRecordTypes.def"
      m_staleReleaseCount(0)
{
    // The parent keys the day's reports retain by (a take's photos among them) and the roll a clip
    // is on, kept up to date by the records' setters.
    m_shots.addFieldIndex(&Shot::shootDayID);
    // An index changes the cost, not the result: retainWithField walks the whole cache when
    // hasFieldIndex says no, and debug builds compare the index with such a walk.
    m_takes.addFieldIndex(&Take::shotID);
    m_cameras.addFieldIndex(&Camera::shotID);
    m_slates.addFieldIndex(&Slate::shotID);
    m_shotScenes.addFieldIndex(&ShotScene::shotID);
    m_takeCameraSettings.addFieldIndex(&TakeCameraSetting::takeID);
    m_takePhotos.addFieldIndex(&TakePhoto::takeID);
    m_clips.addFieldIndex(&Clip::takeCameraSettingID);
    m_clips.addFieldIndex(&Clip::cameraRollID);
}

ProductionCache::~ProductionCache()
{
    // The Production part is already gone here, so nothing on this path may go through store(). If
    // the statements were finalized earlier, both containers are empty and this does nothing.
    finalizeLoaderStatements();
}

Production* ProductionCache::store()
{
    // Unchecked at run time; it holds because the protected constructor leaves Production as the
    // one class built on this.
    return static_cast<Production*>(this);
}

void ProductionCache::finalizeLoaderStatements()
{
    for (sqlite3_stmt* statement : std::as_const(m_loaderStatements))
        sqlite3_finalize(statement);
    // Emptied so that no finalized pointer can be found again; a later loader call prepares its
    // statement anew.
    m_loaderStatements.clear();
    for (const RowStatement& kept : std::as_const(m_rowStatements))
        sqlite3_finalize(kept.statement);
    m_rowStatements.clear();
}

namespace
{

// Answers null for any failure to prepare, a table that does not exist included, and leaves it to
// the caller to treat that as a failed walk.
sqlite3_stmt* prepared(sqlite3* database, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql.constData(), int(sql.size()), &statement, nullptr) == SQLITE_OK)
        return statement;
    sqlite3_finalize(statement);
    return nullptr;
}

} // namespace

ProductionCache::LoaderRows::LoaderRows(ProductionCache& cache, const QByteArray& sql,
                                        std::initializer_list<BoundValue> values)
    : m_database(cache.store()->database())
{
    cache.store()->noteCallingThread();
    // Without an open database the walk is failed rather than an error: next() answers false and
    // the loaders report that they found nothing.
    if (!m_database) {
        m_failed = true;
        return;
    }
    sqlite3_stmt* statement = cache.m_loaderStatements.value(sql);
    if (!statement) {
        statement = prepared(m_database, sql);
        if (!statement) {
            m_failed = true;
            return;
        }
        // The key needs bytes of its own: selectKeys passes a QByteArray that merely points at its
        // caller's text, and a plain copy would keep pointing there.
        cache.m_loaderStatements.insert(QByteArray(sql.constData(), sql.size()), statement);
    }
    start(statement, values);
}

ProductionCache::LoaderRows::LoaderRows(ProductionCache& cache, const QByteArray& rowsText,
                                        const char* clauses, std::initializer_list<BoundValue> values)
    : m_database(cache.store()->database())
{
    cache.store()->noteCallingThread();
    if (!m_database) {
        m_failed = true;
        return;
    }
    const std::pair<quintptr, quintptr> where(quintptr(rowsText.constData()), quintptr(clauses));
    auto kept = cache.m_rowStatements.find(where);
    if (kept == cache.m_rowStatements.end() || kept->clauses != clauses) {
        const QByteArray sql = rowsText + clauses;
        // Prepared before the old entry is touched, so a failure here leaves the statement already
        // kept at this place valid.
        sqlite3_stmt* statement = prepared(m_database, sql);
        if (!statement) {
            m_failed = true;
            return;
        }
        // Texts at a place that held other clauses before replace the statement kept there.
        if (kept != cache.m_rowStatements.end())
            sqlite3_finalize(kept->statement);
        kept = cache.m_rowStatements.insert(where, RowStatement{QByteArray(clauses), statement});
    }
    start(kept->statement, values);
}

// Walks with the same text share one kept statement, so one walk must be gone before the next with
// that text starts; SQLite refuses to bind to a statement that is still being stepped.
void ProductionCache::LoaderRows::start(sqlite3_stmt* statement, std::initializer_list<BoundValue> values)
{
    m_statement = statement;
    // SQLite numbers parameters from 1.
    int parameter = 1;
    for (const BoundValue& value : values) {
        if (const qint64* integer = std::get_if<qint64>(&value)) {
            sqlite3_bind_int64(statement, parameter, *integer);
        } else {
            const QByteArray utf8 = std::get<QString>(value).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because utf8 dies at
            // the end of this block, before the first step.
            sqlite3_bind_text(statement, parameter, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        ++parameter;
    }
}

ProductionCache::LoaderRows::~LoaderRows()
{
    if (!m_statement)
        return;
    sqlite3_reset(m_statement);
    // A reset alone keeps the bound values, so they are cleared separately.
    sqlite3_clear_bindings(m_statement);
}

// The mask reduces an extended result code to its primary one: SQLITE_IOERR_READ, 266, becomes 10,
// SQLITE_IOERR, and is thrown. Callers stop at the first false, since stepping a finished
// statement again would start the query over.
bool ProductionCache::LoaderRows::next()
{
    if (!m_statement || m_failed)
        return false;
    // A step that breaks off is a read error, never the end of the rows. A kept statement whose
    // table went (SQLITE_ERROR on its new preparation) answers like one that cannot be prepared.
    const int rc = sqlite3_step(m_statement) & 0xff;
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_ERROR)
        m_failed = true;
    else if (rc != SQLITE_DONE)
        throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, m_database,
                                            QStringLiteral("store/ProductionCache"),
                                            QStringLiteral("selectKeys"));
    return false;
}

ProductionCache::ReadAhead::ReadAhead(ProductionCache& cache)
    : m_cache(cache), m_first(cache.m_readAheads.size())
{
}

ProductionCache::ReadAhead::~ReadAhead()
{
    // Drops the entries added since this ReadAhead was made: with 2 in the list then and 5 now,
    // the last 3 go. Nested ReadAheads must therefore go in reverse order of their making. The
    // records read stay cached.
    m_cache.m_readAheads.resize(m_first);
}

void ProductionCache::ReadAhead::takesForShots(const QList<qint64>& shotIDs)
{
    // The column text must equal the one the loader passes to readAheadAnswer, or the entry is
    // never matched.
    m_cache.readAhead(m_cache.m_takes, "ShotID", shotIDs);
}

void ProductionCache::ReadAhead::shotScenesForShots(const QList<qint64>& shotIDs)
{
    // Shot scenes load by key, one at a time, as their loader loads them: what is read ahead is the
    // loader's query of the keys.
    ReadAheadRows ahead{&m_cache.m_shotScenes, "ShotID", {}};
    QList<qint64> order;
    // Every value gets an entry even if no row turns up for it, so a shot without shot scenes is
    // answered false without a query.
    const QString list = cache_rules::readAheadValues(shotIDs, ahead.keysOfValue, order);
    if (order.isEmpty())
        return;
    {
        LoaderRows rows(
            m_cache,
            QByteArrayLiteral("SELECT ShotSceneID,ShotID FROM tblShotScene WHERE ShotID IN (SELECT "
                              "value FROM json_each(?))"),
            {list});
        while (rows.next()) {
            const auto at = ahead.keysOfValue.find(sqlite3_column_int64(rows.statement(), 1));
            if (at != ahead.keysOfValue.end())
                at->append(sqlite3_column_int64(rows.statement(), 0));
        }
        // Nothing has been cached or noted yet, so the loaders simply ask the database themselves.
        if (rows.failed())
            return;
    }
    // Walks the order list because a QHash has no dependable order, and the order of entry decides
    // the order in which retains hand records out.
    for (const qint64 shotID : std::as_const(order)) {
        QList<qint64>& keys = ahead.keysOfValue[shotID];
        // The query has no ORDER BY, so the key order is made here.
        std::sort(keys.begin(), keys.end());
        for (const qint64 key : std::as_const(keys))
            m_cache.cacheRecord(m_cache.m_shotScenes, key);
    }
    m_cache.m_readAheads.append(std::move(ahead));
}

void ProductionCache::ReadAhead::takeCameraSettingsForTakes(const QList<qint64>& takeIDs)
{
    m_cache.readAhead(m_cache.m_takeCameraSettings, "TakeID", takeIDs);
}

void ProductionCache::ReadAhead::clipsForTakeCameraSettings(const QList<qint64>& takeCameraSettingIDs)
{
    m_cache.readAhead(m_cache.m_clips, "TakeCameraSettingID", takeCameraSettingIDs);
}

// Action notes and dialog changes share the column name; readAheadAnswer tells their entries apart
// by the address of the cache.
void ProductionCache::ReadAhead::actionNotesForScriptParts(const QList<qint64>& scriptPartIDs)
{
    m_cache.readAhead(m_cache.m_actionNotes, "ScriptPartID", scriptPartIDs);
}

void ProductionCache::ReadAhead::dialogChangesForScriptParts(const QList<qint64>& scriptPartIDs)
{
    m_cache.readAhead(m_cache.m_dialogChanges, "ScriptPartID", scriptPartIDs);
}

// For 7, 3, 7 the list is "[7,3]" and order holds 7 and 3. With no values it is "[]" and order
// stays empty, which the callers take as the sign to run no query.
QString cache_rules::readAheadValues(const QList<qint64>& values, QHash<qint64, QList<qint64>>& keysOfValue,
                                     QList<qint64>& order)
{
    QString list = QStringLiteral("[");
    for (const qint64 value : values) {
        if (keysOfValue.contains(value))
            continue;
        keysOfValue.insert(value, {});
        if (!order.isEmpty())
            list += u',';
        list += QString::number(value);
        order.append(value);
    }
    return list + u']';
}

QList<qint64> ProductionCache::selectKeys(const char* sql, std::initializer_list<BoundValue> values)
{
    QList<qint64> keys;
    LoaderRows rows(*this, QByteArray::fromRawData(sql, qstrlen(sql)), values);
    while (rows.next())
        keys.append(sqlite3_column_int64(rows.statement(), 0));
    // A walk that fails part way gives up the keys already read, so callers see either the whole
    // result or an empty one.
    if (rows.failed())
        keys.clear();
    return keys;
}

// The array forms walk the array and compare keys, while the cache form asks the cache itself. The
// type's name goes along as text for the stale-release warning.
#define CACHE_RECORD(Type, single, plural, Plural, key)                                                      \
    std::shared_ptr<Type> ProductionCache::single##ForID(qint64 key) const                                   \
    {                                                                                                        \
        return m_##plural.find(key);                                                                         \
    }                                                                                                        \
    bool ProductionCache::plural(const Holder<Type>& array, qint64 key) const                                \
    {                                                                                                        \
        return cache_rules::holdsKey(array, key, m_##plural.keyGetter());                                    \
    }                                                                                                        \
    bool ProductionCache::plural(const Holder<Type>* array, qint64 key) const                                \
    {                                                                                                        \
        return array && plural(*array, key);                                                                 \
    }                                                                                                        \
    bool ProductionCache::plural(const RecordCache<Type>& cache, qint64 key) const                           \
    {                                                                                                        \
        return cache.contains(key);                                                                          \
    }                                                                                                        \
    void ProductionCache::release##Plural(const Holder<Type>& array, bool alsoDeleting)                      \
    {                                                                                                        \
        releaseRecords(m_##plural, array, alsoDeleting, #Type);                                              \
    }
#include "store/CachedRecordTypes.def"

// Being an exact match, this overload is chosen over the empty template. releaseRecords calls it
// while the scene is still cached, and walks a copy of the list in case the hook changes the
// caller's array.
void cache_rules::leavingCache(Scene& scene)
{
    scene.depopulate();
}

// The line may live on in arrays that still hold it, but without its parts.
void cache_rules::leavingCache(CameraLine& line)
{
    line.cameraLineParts().clear();
}

// releaseRecords calls this once per release, before its walk, so a release of an empty array is
// noted too.
void ProductionCache::noteReleaseThread()
{
    store()->noteCallingThread();
}
