// The record cache: its plumbing, and for every cached type the lookup by key, the membership tests
// and the release.
#include "store/ProductionCache.h"

#include "store/CachedRecords.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/ProductionCacheRules.h"

#include <sqlite3.h>

ProductionCache::ProductionCache()
    :
#define CACHE_RECORD(Type, single, plural, Plural, key) m_##plural(&Type::key),
#include "store/CachedRecordTypes.def"
      m_staleReleaseCount(0)
{
    // The parent keys the day's reports retain by, kept up to date by the records' setters.
    m_shots.addFieldIndex(&Shot::shootDayID);
    m_takes.addFieldIndex(&Take::shotID);
    m_cameras.addFieldIndex(&Camera::shotID);
    m_slates.addFieldIndex(&Slate::shotID);
    m_shotScenes.addFieldIndex(&ShotScene::shotID);
    m_takeCameraSettings.addFieldIndex(&TakeCameraSetting::takeID);
    m_clips.addFieldIndex(&Clip::takeCameraSettingID);
}

ProductionCache::~ProductionCache()
{
    finalizeLoaderStatements();
}

Production* ProductionCache::store()
{
    return static_cast<Production*>(this);
}

void ProductionCache::finalizeLoaderStatements()
{
    for (sqlite3_stmt* statement : std::as_const(m_loaderStatements))
        sqlite3_finalize(statement);
    m_loaderStatements.clear();
}

ProductionCache::LoaderRows::LoaderRows(ProductionCache& cache, const QByteArray& sql,
                                        std::initializer_list<BoundValue> values)
    : m_database(cache.store()->database())
{
    cache.store()->noteCallingThread();
    if (!m_database) {
        m_failed = true;
        return;
    }
    sqlite3_stmt* statement = cache.m_loaderStatements.value(sql);
    if (!statement) {
        if (sqlite3_prepare_v2(m_database, sql.constData(), int(sql.size()), &statement, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(statement);
            m_failed = true;
            return;
        }
        cache.m_loaderStatements.insert(QByteArray(sql.constData(), sql.size()), statement);
    }
    m_statement = statement;
    int parameter = 1;
    for (const BoundValue& value : values) {
        if (const qint64* integer = std::get_if<qint64>(&value)) {
            sqlite3_bind_int64(statement, parameter, *integer);
        } else {
            const QByteArray utf8 = std::get<QString>(value).toUtf8();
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
    sqlite3_clear_bindings(m_statement);
}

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

QList<qint64> ProductionCache::selectKeys(const char* sql, std::initializer_list<BoundValue> values)
{
    QList<qint64> keys;
    LoaderRows rows(*this, QByteArray::fromRawData(sql, qstrlen(sql)), values);
    while (rows.next())
        keys.append(sqlite3_column_int64(rows.statement(), 0));
    if (rows.failed())
        keys.clear();
    return keys;
}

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

void cache_rules::leavingCache(Scene& scene)
{
    scene.depopulate();
}

void cache_rules::leavingCache(CameraLine& line)
{
    line.cameraLineParts().clear();
}

void ProductionCache::noteReleaseThread()
{
    store()->noteCallingThread();
}
