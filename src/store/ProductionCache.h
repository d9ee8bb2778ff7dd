#pragma once

#include "store/RecordCache.h"

#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

class Production;
#define CACHE_RECORD(Type, single, plural, Plural, key) class Type;
#include "store/CachedRecordTypes.def"

// The record cache of a production and the families that work on it: one RecordCache per cached
// record type (CachedRecordTypes.def lists them), the lookups by key, the membership tests, the
// loaders, the retain family and the release family. Production is the one class built on it;
// everything here is reached through the store (production->retainTakes(takes, shotID)).
//
// Holders. A window, report or query keeps the records it works with in an array of its own, a
// QList<std::shared_ptr<T>>, filled through a retain and given back through the type's release,
// after which it empties the array itself. Every holder of a record holds the same instance, so an
// edit in one window is seen in every other.
//
// userCount is the number of arrays holding the cached instance: raised only by a retain that
// appends, lowered only by a release that keeps the record cached, left as it is when the record
// leaves the cache. It is not the reference count: a record that leaves the cache lives on in the
// arrays that still hold it and dies with the last of them.
//
// Retains load what the cache lacks, append each selected cached instance the array does not hold
// yet (at most once per array) and never sort: records come in the order they entered the cache,
// those cached before the call first, then those the call loaded in the order of the loader's
// query. A retain answers whether the loader found rows, not whether it appended anything.
//
// Loaders run one query for keys and cache a record, loaded by key through its class, for every key
// the cache lacks, in row order. They answer true when the query found a row, false when it found
// none or cannot run (the cache is then unchanged); they never hand a record out, never change
// userCount (a new record is cached with 0) and never replace or refresh a cached record, so unsaved
// changes survive any later load of the row. Every value reaches the database as a bound parameter.
//
// Names: a member is named by the first keyword of its operation, except where two members of a
// family would be overloads with the same parameter types; both of such a pair then carry their
// second keyword (retainShotsForShootDayID and retainShotsForSceneID). The spellings
// retainCharacterInSCenes and retainCharacterOnsets are the operations' own.
//
// One thread at a time uses a store; nothing here takes a lock. The caller's array is never the
// cache itself (the types differ), and must not change while an operation runs.
class ProductionCache
{
public:
    template <class T> using Holder = QList<std::shared_ptr<T>>;

    // ---- the families of every cached type (for Take, take, takes, Takes) ----
    // takes()                  the cache itself.
    // takeForID(takeID)        the cached instance with the key, or null; nothing is loaded and
    //                          nothing is counted. A caller that keeps the record retains it.
    // takes(array, takeID), takes(&array, takeID), takes(cache, takeID)
    //                          whether the array holds a record with the key (another instance
    //                          with the key counts). A null array, an empty one and null entries
    //                          hold nothing; the store's own state plays no part.
    // releaseTakes(array, alsoDeleting)
    //                          for each record of the array whose key is cached: when alsoDeleting,
    //                          or when its userCount is 1 or less, it leaves the cache (taken out by
    //                          identity, its count left as it is); otherwise its count goes down by
    //                          one. A scene leaving the cache is depopulated first; a camera line
    //                          leaving it has its cameraLineParts emptied. Records not cached are
    //                          passed over; the array is never changed.
    // loadTake(takeID), retainTake(takes, takeID) (keyed types)
    //                          the one record by its key: the loader answers true at once when the
    //                          key is cached, without a query, even when its row has gone since; the
    //                          retain answers false when the loader finds nothing or the record is
    //                          not cached.
    // Selections by field: the loader selects rows by their stored values, the retain then hands
    // out the cached records whose fields in memory equal the arguments, once the loader found a
    // row. Whole-table members (retainTakesAll) hand out every cached record of the type.
#define CACHE_RECORD(Type, single, plural, Plural, key)                                                      \
    RecordCache<Type>& plural()                                                                              \
    {                                                                                                        \
        return m_##plural;                                                                                   \
    }                                                                                                        \
    const RecordCache<Type>& plural() const                                                                  \
    {                                                                                                        \
        return m_##plural;                                                                                   \
    }                                                                                                        \
    std::shared_ptr<Type> single##ForID(qint64 key) const;                                                   \
    bool plural(const Holder<Type>& array, qint64 key) const;                                                \
    bool plural(const Holder<Type>* array, qint64 key) const;                                                \
    bool plural(const RecordCache<Type>& cache, qint64 key) const;                                           \
    void release##Plural(const Holder<Type>& array, bool alsoDeleting);
#define CACHE_KEYED_RECORD(Type, single, plural, Plural, key)                                                \
    CACHE_RECORD(Type, single, plural, Plural, key)                                                          \
    bool load##Type(qint64 key);                                                                             \
    bool retain##Type(Holder<Type>& array, qint64 key);
#define CACHE_SELECTION(Type, loader, retain, Column, field, ...)                                            \
    bool loader(qint64 field);                                                                               \
    bool retain(Holder<Type>& array, qint64 field);
#define CACHE_SELECTION2(Type, loader, retain, Column1, field1, Column2, field2)                             \
    bool loader(qint64 field1, qint64 field2);                                                               \
    bool retain(Holder<Type>& array, qint64 field1, qint64 field2);
#define CACHE_WHOLE_TABLE(Type, loader, retain, ...)                                                         \
    bool loader();                                                                                           \
    bool retain(Holder<Type>& array);
#include "store/CachedRecordTypes.def"

    // ---- reading ahead ----
    // The rows that a walk's calls of a by-field loader would read one value at a time, read in one
    // statement: the records the cache lacks enter it as those calls would enter them (the values
    // in the order given, each value's rows in key order), and until the ReadAhead goes each of those
    // loader calls, once per value, answers without a query while every record read for its value is
    // still cached (otherwise it asks the database as ever). For one walk inside one read batch: the
    // file must not change while a ReadAhead lives. A read-ahead that cannot run leaves everything to
    // the loaders.
    class ReadAhead
    {
    public:
        explicit ReadAhead(ProductionCache& cache);
        ~ReadAhead();
        ReadAhead(const ReadAhead&) = delete;
        ReadAhead& operator=(const ReadAhead&) = delete;
        // loadTakesForShot, loadShotScenesForShotID, loadTakeCameraSettingsForTake and
        // loadClipsForTakeCameraSettingID for each of the values.
        void takesForShots(const QList<qint64>& shotIDs);
        void shotScenesForShots(const QList<qint64>& shotIDs);
        void takeCameraSettingsForTakes(const QList<qint64>& takeIDs);
        void clipsForTakeCameraSettings(const QList<qint64>& takeCameraSettingIDs);
        // loadActionNotesForScriptPartID and loadDialogChangesForScriptPartID for each of the values.
        void actionNotesForScriptParts(const QList<qint64>& scriptPartIDs);
        void dialogChangesForScriptParts(const QList<qint64>& scriptPartIDs);

    private:
        ProductionCache& m_cache;
        qsizetype m_first;
    };

    // ---- loaders and retains of their own ----
    // loadCameraLine and loadEntityAttachment always ask the database, as the by-field
    // loadSceneLinesForSceneLineID does. loadShotsForShootDayID with 0 or less loads every shot.
    // Texts compare exactly, letter case included, and a record without the text never qualifies.
    //   retainScene            also sets the scene's production when it appends it.
    //   retainShotsForShootDayID with 0 hands out every cached shot.
    //   retainShotsForSceneID  the shots with a shot scene of the scene, in the order of those shot
    //                          scenes, each once.
    //   retainTakePhotosForShotID  the cached photos whose take belongs to the shot, in cache order;
    //                          the takes and shots it looks at are given back before it returns,
    //                          and a photo whose take or shot cannot be found is passed over.
    //   retainAttachments      the attachments no link of the type ties to the entity, ordered by
    //                          object type and title, by a query of its own; always true.
    bool loadCameraLine(qint64 cameraLineID);
    bool retainCameraLine(Holder<CameraLine>& cameraLines, qint64 cameraLineID);
    bool loadEighthsChangedsForSceneNumber(const QString& sceneNumber);
    bool retainEighthsChangeds(Holder<EighthsChanged>& eighthsChangeds, const QString& sceneNumber);
    bool loadScene(qint64 sceneID);
    bool retainScene(Holder<Scene>& scenes, qint64 sceneID);
    bool loadScenesCurrent();
    bool loadScenesPrevious();
    bool loadScenesWishList();
    bool loadAttachmentsNotLinkedToEntityID(qint64 entityID, qint64 entityType);
    bool retainAttachments(Holder<Attachment>& attachments, qint64 entityID, qint64 entityType);
    bool loadEntityAttachment(qint64 entityAttachmentID);
    bool retainEntityAttachmentsForEntityAttachmentID(Holder<EntityAttachment>& entityAttachments,
                                                      qint64 entityAttachmentID);
    bool loadShotsForShootDayID(qint64 shootDayID);
    bool retainShotsForShootDayID(Holder<Shot>& shots, qint64 shootDayID);
    bool loadShotsForShotType(const QString& shotType);
    bool retainShots(Holder<Shot>& shots, const QString& shotType);
    bool loadShotForSlate(const QString& slate);
    bool retainShot(Holder<Shot>& shots, const QString& slate);
    bool loadShotForSlate(const QString& slate, qint64 ignoreShotID);
    bool retainShot(Holder<Shot>& shots, const QString& slate, qint64 ignoreShotID);
    bool loadShotForSlate(const QString& slate, qint64 ignoreShotID, qint64 onShootDayID);
    bool retainShot(Holder<Shot>& shots, const QString& slate, qint64 ignoreShotID, qint64 onShootDayID);
    bool loadShotsForSceneID(qint64 sceneID);
    bool retainShotsForSceneID(Holder<Shot>& shots, qint64 sceneID);
    bool loadTakesWithPhotos();
    bool loadTakePhotosForShotID(qint64 shotID);
    bool retainTakePhotosForShotID(Holder<TakePhoto>& takePhotos, qint64 shotID);
    bool loadTakePhotosForShootDay(qint64 shootDayID);

    // How many releases met an entry whose key the cache holds under another instance: a holder
    // that kept a record after it left the cache and was loaded anew. Each writes one warning to the
    // program's log. Counted in debug builds only (staleReleaseCheck); always 0 otherwise.
    qint64 staleReleaseCount() const
    {
        return m_staleReleaseCount;
    }
#ifdef NDEBUG
    static constexpr bool staleReleaseCheck = false;
#else
    static constexpr bool staleReleaseCheck = true;
#endif

protected:
    ProductionCache();
    ~ProductionCache();
    ProductionCache(const ProductionCache&) = delete;
    ProductionCache& operator=(const ProductionCache&) = delete;

    // Finalizes the loaders' kept statements (the store's registry finalizes the rest).
    void finalizeLoaderStatements();

    // A value bound to a loader's statement, in the order of its parameters.
    using BoundValue = std::variant<qint64, QString>;

    // The keys in column 0 of the rows of a query, read as 32-bit integers (NULL as 0), in row
    // order; empty when the query finds nothing or cannot be prepared. A step that fails with a read
    // error (I/O, a damaged file, a busy or full one) raises the prepare failure with the
    // connection's message. The statement is kept and reused; it is reset before the
    // keys are answered, so nothing holds it while records load.
    QList<qint64> selectKeys(const char* sql, std::initializer_list<BoundValue> values = {});
    // The store's count of calls from a thread other than its owner (Production::noteCallingThread).
    void noteReleaseThread();

    // One walk over the rows of a kept loader statement, with the rules of selectKeys: bound when
    // made, reset with its bindings cleared when it goes (an error passing through included).
    class LoaderRows
    {
    public:
        LoaderRows(ProductionCache& cache, const QByteArray& sql, std::initializer_list<BoundValue> values);
        // The statement of a type's rows text followed by clauses, both texts that live as long as the
        // program (a class's rowsText(), a literal): kept by where the texts are, so that a call
        // neither joins nor hashes them.
        LoaderRows(ProductionCache& cache, const QByteArray& rowsText, const char* clauses,
                   std::initializer_list<BoundValue> values);
        ~LoaderRows();
        LoaderRows(const LoaderRows&) = delete;
        LoaderRows& operator=(const LoaderRows&) = delete;
        sqlite3_stmt* statement() const { return m_statement; }
        // True at a row; false at the end. A read error raises the prepare failure.
        bool next();
        // Whether the walk found nothing to read: no statement, or a table that went.
        bool failed() const { return m_failed; }

    private:
        void start(sqlite3_stmt* statement, std::initializer_list<BoundValue> values);

        sqlite3* m_database = nullptr;
        sqlite3_stmt* m_statement = nullptr;
        bool m_failed = false;
    };

    // What a loader call answers from a ReadAhead for its value: whether rows were found, or none
    // when the loader must ask the database. Answers each value once.
    template <class T>
    std::optional<bool> readAheadAnswer(const RecordCache<T>& cache, const char* column, qint64 value);
    // Reads ahead for a by-field loader over column (see ReadAhead).
    template <class T> void readAhead(RecordCache<T>& cache, const char* column, const QList<qint64>& values);

    // Loads and caches the record with the key unless it is cached; the cached instance (null only
    // when the class answers another key than it was given).
    template <class T> const std::shared_ptr<T>& cacheRecord(RecordCache<T>& cache, qint64 key);
    // The generic loader of every type: caches a record for each key of the rows the cache lacks.
    template <class T>
    bool loadRecords(RecordCache<T>& cache, const char* sql, std::initializer_list<BoundValue> values = {});
    // The same for a type that is built from its rows: one statement, the type's rows text followed
    // by clauses (its WHERE and ORDER BY), reads the rows whole; a record whose key is cached keeps
    // its cached instance. Other types take the keys of keysSql, the same selection of keys only.
    template <class T>
    bool loadRecords(RecordCache<T>& cache, const char* keysSql, const char* clauses,
                     std::initializer_list<BoundValue> values = {});
    // The rule of the selections that run their own query: each key of the rows is cached if need
    // be and handed out to the array unless it holds it. Always true.
    template <class T> bool retainRows(RecordCache<T>& cache, Holder<T>& array, const QList<qint64>& keys);
    // The release rule of every type; typeName names it in the stale-release warning.
    template <class T>
    void releaseRecords(RecordCache<T>& cache, const Holder<T>& array, bool alsoDeleting,
                        const char* typeName);

    Production* store();

    // The caches, declared in the store's order; Production empties them in its own. cacheOf<T>()
    // is the cache of a type.
#define CACHE_RECORD(Type, single, plural, Plural, key)                                                      \
    RecordCache<Type> m_##plural;                                                                            \
    RecordCache<Type>& cacheOf(std::type_identity<Type>)                                                     \
    {                                                                                                        \
        return m_##plural;                                                                                   \
    }
#include "store/CachedRecordTypes.def"
    template <class T> RecordCache<T>& cacheOf()
    {
        return cacheOf(std::type_identity<T>{});
    }

private:
    // The keys of the rows read ahead for each value of one loader's column.
    struct ReadAheadRows {
        const void* cache = nullptr;
        const char* column = nullptr;
        QHash<qint64, QList<qint64>> keysOfValue;
    };
    // A kept statement of a rows text and clauses, by where the two texts are; the clauses' text is
    // kept to check a hit.
    struct RowStatement {
        QByteArray clauses;
        sqlite3_stmt* statement = nullptr;
    };

    QHash<QByteArray, sqlite3_stmt*> m_loaderStatements;
    QHash<std::pair<quintptr, quintptr>, RowStatement> m_rowStatements;
    QList<ReadAheadRows> m_readAheads;
    qint64 m_staleReleaseCount = 0;
};
