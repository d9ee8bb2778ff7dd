// The life of an open production file: the look before the open, the one connection, the schema
// upgrades and stamps, the store, the ordered close, and the file-level operations New, Save As
// and Compact.
#include "store/ProductionFile.h"

#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "store/DatabaseError.h"
#include "store/FileReplacement.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Savepoint.h"
#include "store/SchemaUpgrades.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <optional>

namespace
{

const QString sourcePath = QStringLiteral("store/ProductionFile");

std::atomic<quint64> openedConnections{0};

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

ProductionFileOutcome failed(const char* titleKey, const QString& text)
{
    return {false, LocalizedStrings::text(titleKey), text, {}};
}

ProductionFileOutcome openFailed(const char* messageKey, const QString& path)
{
    return failed("OPENFAILEDTITLE", LocalizedStrings::text(messageKey).arg(nativePath(path)));
}

// Opens a connection without ever creating a file; null, with the database's reason, when it does
// not open.
sqlite3* openConnection(const QString& path, int flags, QString* reason = nullptr)
{
    ++openedConnections;
    sqlite3* database = nullptr;
    // One thread at a time uses the connection: the store's owner, which hands the store to the
    // import's writer for its write and waits for it to finish (Production::setOwnerThread). So
    // the connection is opened without SQLite's mutex of its own, which every call on it would
    // otherwise take and drop (each column of each row read).
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &database, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        // Another program reading the file (a backup, an indexer) makes a write wait for it
        // instead of failing at once.
        sqlite3_busy_timeout(database, ProductionFile::BusyTimeoutMilliseconds);
        return database;
    }
    if (reason)
        *reason = QString::fromUtf8(database ? sqlite3_errmsg(database) : sqlite3_errstr(rc));
    sqlite3_close(database);
    return nullptr;
}

// Writes the connection's file through to the disk; on failure the reason.
QString syncFile(sqlite3* database)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(database, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR_FSYNC));
    const int rc = file->pMethods->xSync(file, SQLITE_SYNC_FULL);
    return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errstr(rc));
}

// Closes a connection; on failure the database's message, and the connection goes as soon as
// whatever still holds it lets go.
QString closeConnection(sqlite3* database)
{
    if (!database || sqlite3_close(database) == SQLITE_OK)
        return QString();
    QString failure = QString::fromUtf8(sqlite3_errmsg(database));
    sqlite3_close_v2(database);
    return failure;
}

// True when the database has the settings table of a production. A file that is no database at
// all fails here too, having been read and nothing more.
bool hasProductionTable(sqlite3* database)
{
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(
            database, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'tblProduction'",
            -1, &query, nullptr) != SQLITE_OK) {
        sqlite3_finalize(query);
        return false;
    }
    const bool found = sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int64(query, 0) > 0;
    sqlite3_finalize(query);
    return found;
}

// What keeps the user from writing the file and making the journal beside it; None when nothing.
ProductionFile::ReadOnlyCause writeBlocker(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(file.constData(), W_OK) != 0)
        return ProductionFile::ReadOnlyCause::FileNotWritable;
    if (::access(folder.constData(), W_OK) != 0)
        return ProductionFile::ReadOnlyCause::FolderNotWritable;
    return ProductionFile::ReadOnlyCause::None;
}

// True when the file is an SQLite database whose pages do not hold together (cut short, or
// overwritten in part). Asked only once an open has failed.
bool isDamaged(sqlite3* database)
{
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(database, "PRAGMA quick_check(1)", -1, &query, nullptr) != SQLITE_OK) {
        const int code = sqlite3_errcode(database);
        sqlite3_finalize(query);
        return code == SQLITE_CORRUPT;
    }
    const int stepped = sqlite3_step(query);
    const auto* text =
        stepped == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(query, 0)) : nullptr;
    const bool damaged = stepped == SQLITE_CORRUPT || (text && qstrcmp(text, "ok") != 0);
    sqlite3_finalize(query);
    return damaged;
}

ProductionFileOutcome damagedFile(const QString& path)
{
    return failed("OPENFAILEDTITLE", LocalizedStrings::text("FILEDAMAGED").arg(nativePath(path)));
}

QString applicationVersion()
{
    return QCoreApplication::applicationVersion();
}

// The version of this program, which a file's stored version is compared with.
QString programVersion()
{
    const QString version = applicationVersion();
    return version.isEmpty() ? QStringLiteral(CORVINA_VERSION) : version;
}

// The version of the program that last opened the file for writing; empty when it cannot be read.
QString storedVersion(sqlite3* database)
{
    sqlite3_stmt* query = nullptr;
    QString version;
    if (sqlite3_prepare_v2(database, "SELECT CorvinaVersion FROM tblProduction", -1, &query, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        version = text ? QString::fromUtf8(text, sqlite3_column_bytes(query, 0)) : QString();
    }
    sqlite3_finalize(query);
    return version;
}

ProductionFileOutcome newerVersionNotice(const QString& fileVersion)
{
    return {true,
            QStringLiteral("File is from a NEWER version"),
            QStringLiteral("This file was last saved by Corvina %1; this is Corvina %2. It is opened "
                           "read-only: any changes you make will NOT be saved.")
                .arg(fileVersion, programVersion()),
            {}};
}

ProductionFileOutcome lockedNotice()
{
    return {true,
            QStringLiteral("File is LOCKED"),
            QStringLiteral("This file is LOCKED. Any changes you make will NOT be saved.") +
                QStringLiteral("\n\n") +
                QStringLiteral("If you need to make changes, you should get an updated "
                               "file from the Main File manager."),
            {}};
}

// The steps of a new file on its own connection, all in one transaction: the store on the copy of
// the template, its title, version and identity, the master's pick lists and the master unit.
// Raises the failure.
void fillNewFile(sqlite3* database, const QString& path, std::unique_ptr<PickLists> master)
{
    const auto saved = [database](bool done) {
        if (!done)
            throw DatabaseError::fromConnection(DatabaseError::SaveFailed, database, sourcePath,
                                                QStringLiteral("makeNew"));
    };
    // The file is nobody's yet: all of its making is one transaction, committed once.
    Savepoint making(database, "new_production_file",
                     {DatabaseError::SaveFailed, sourcePath, QStringLiteral("makeNew")},
                     Savepoint::Start::Immediate);
    Production store(database);
    if (!store.settingsLoaded() || !store.pickLists()) {
        ProductionFile::emptyStore(store);
        throw DatabaseError(LocalizedStrings::text("TEMPLATEMISSING"));
    }
    try {
        store.setMovieTitle(QFileInfo(path).completeBaseName());
        store.setCorvinaVersion(applicationVersion());
        store.setProductionGUID(Utilities::stringWithUUID());
        saved(store.save());
        store.copyPickListsFromMaster(*master);
        master->removeAllObjects();
        master->finalizeAllPickListClasses();
        master.reset();
        store.setUnitID(store.pickLists()->unitIDForMasterUnit());
        store.setIsMainUnit(true);
        saved(store.save());
    } catch (...) {
        ProductionFile::emptyStore(store);
        throw;
    }
    ProductionFile::emptyStore(store);
    making.commit();
}

} // namespace

ProductionFile::ProductionFile(const QString& path, sqlite3* database) : m_path(path), m_database(database) {}

ProductionFile::~ProductionFile()
{
    try {
        close();
    } catch (const DatabaseError& error) {
        qCWarning(lcCorvina).noquote() << error.text();
    }
}

quint64 ProductionFile::connectionsOpened()
{
    return openedConnections.load();
}

PickLists* ProductionFile::pickLists() const
{
    return m_production ? m_production->pickLists() : nullptr;
}

// ---- opening ----

ProductionFile::Opening ProductionFile::open(const QString& path, bool keepReadOnly)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {nullptr, openFailed("FILENOTFOUND", path)};
    if (!info.isFile())
        return {nullptr, openFailed("FILENOTAPRODUCTION", path)};

    // The one connection, read-write whenever the file and its folder can be written: its first
    // read rolls back the journal a crash left beside the file, which a read-only connection
    // cannot do. Only reads run on it until the file is known to be a production that may be
    // written.
    ReadOnlyCause cause = keepReadOnly ? ReadOnlyCause::OpenElsewhere : writeBlocker(path);
    sqlite3* database =
        openConnection(path, cause == ReadOnlyCause::None ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    if (!database || !hasProductionTable(database)) {
        const bool damaged = database && isDamaged(database);
        closeConnection(database);
        return {nullptr, damaged ? damagedFile(path) : openFailed("FILENOTAPRODUCTION", path)};
    }
    // Asked only now: the database knows whether its header allows writing once it has read it.
    if (cause == ReadOnlyCause::None && sqlite3_db_readonly(database, "main") != 0)
        cause = ReadOnlyCause::ReadOnlyHeader;
    const bool locked = Production::readProjectLockedForSync(database);
    // A file from a newer program is never written, so its version is never lowered.
    const QString fileVersion = storedVersion(database);
    const bool newer = Toolkit::compareVersion(fileVersion, programVersion()) > 0;
    if ((locked || newer) && cause == ReadOnlyCause::None) {
        // A file that is never written gets a read-only connection.
        closeConnection(database);
        database = openConnection(path, SQLITE_OPEN_READONLY);
        if (!database)
            return {nullptr, openFailed("FILENOTAPRODUCTION", path)};
    }
    // The file's own reasons tell more than the user's permissions or another program's lock.
    if (locked)
        cause = ReadOnlyCause::LockedForSync;
    else if (newer)
        cause = ReadOnlyCause::NewerVersion;

    std::unique_ptr<ProductionFile> file(new ProductionFile(path, database));
    file->m_lockedForSync = locked;
    if (cause == ReadOnlyCause::None && sqlite3_db_readonly(database, "main") != 0)
        cause = ReadOnlyCause::ReadOnlyHeader;
    file->m_readOnly = cause != ReadOnlyCause::None;
    file->m_readOnlyCause = cause;
    // The upgrades and the building of the store are one transaction, kept only once the store
    // could read the file: a table of another program named like a production's is left exactly
    // as it was, and a commit that fails (another program reading the file past the wait) is the
    // open's error. Declared after the file, so it ends before the connection closes.
    std::optional<Savepoint> setUp;
    try {
        if (!file->m_readOnly) {
            setUp.emplace(database, "production_open",
                          Savepoint::Failure{DatabaseError::SaveFailed, sourcePath, QStringLiteral("open")},
                          Savepoint::Start::Immediate);
            SchemaUpgrades::run(database);
        }
        // A store that cannot be built raises; the file closes on the way out.
        file->m_production = std::make_unique<Production>(database);
    } catch (const DatabaseError&) {
        setUp.reset();
        if (isDamaged(database))
            return {nullptr, damagedFile(path)};
        throw;
    }
    if (!file->m_production->settingsLoaded()) {
        setUp.reset();
        return {nullptr, isDamaged(database) ? damagedFile(path) : openFailed("FILENOTAPRODUCTION", path)};
    }
    if (setUp)
        setUp->commit();
    if (!file->m_readOnly)
        file->stampIdentityAndVersion();
    if (locked)
        return {std::move(file), lockedNotice()};
    return {std::move(file), newer ? newerVersionNotice(fileVersion) : ProductionFileOutcome{}};
}

void ProductionFile::stampIdentityAndVersion()
{
    // A stamp that cannot be written does not keep the file from opening; the log says so.
    const auto saved = [this](const char* stamp) {
        if (!m_production->save())
            qCWarning(lcCorvina).noquote() << "could not stamp the" << stamp << "of" << m_path << ':'
                                           << QString::fromUtf8(sqlite3_errmsg(m_database));
    };
    if (m_production->productionGUID().value_or(QString()).isEmpty()) {
        m_production->setProductionGUID(Utilities::stringWithUUID());
        saved("identity");
    }
    m_production->setIncludePartialsInDailyProgressReport(1);
    m_production->setCorvinaVersion(applicationVersion());
    saved("version");
}

// ---- closing ----

void ProductionFile::emptyStore(Production& production)
{
    PickLists* lists = production.pickLists();
    if (lists)
        lists->removeAllObjects();
    production.removeAllObjects();
    production.finalizeAllProductionStatements();
    if (lists) {
        lists->finalizeAllPickListClasses();
        lists->setProduction(nullptr);
    }
}

void ProductionFile::close(const std::function<void()>& beforeConnectionCloses)
{
    if (m_production)
        emptyStore(*m_production);
    QString failure;
    if (m_database) {
        if (beforeConnectionCloses)
            beforeConnectionCloses();
        failure = closeConnection(std::exchange(m_database, nullptr));
    }
    m_production.reset();
    m_readOnly = false;
    if (!failure.isNull())
        throw DatabaseError(DatabaseError::formatted(DatabaseError::CloseFailed, failure), sourcePath,
                            QStringLiteral("close"));
}

// ---- new file ----

ProductionFileOutcome ProductionFile::makeNew(const QString& path, const QString& templatePath,
                                              const QString& masterPath)
{
    const auto fail = [&path](const QString& reason) {
        return failed("NEWFILEFAILEDTITLE",
                      LocalizedStrings::text("NEWFILEFAILED").arg(nativePath(path), reason));
    };

    // The master preferences database gives the new file its pick lists and units; without it
    // there would be no production.
    std::unique_ptr<PickLists> master;
    if (QFileInfo(masterPath).isFile()) {
        try {
            master = std::make_unique<PickLists>(masterPath);
        } catch (const DatabaseError& error) {
            qCWarning(lcCorvina).noquote() << "master preferences database unusable:" << error.text();
            master.reset();
        }
    }
    if (!master || !master->isOpen())
        return fail(LocalizedStrings::text("PREFERENCESMISSING").arg(nativePath(masterPath)));

    QFile templateFile(templatePath);
    if (templatePath.isEmpty() || !templateFile.open(QIODevice::ReadOnly))
        return fail(LocalizedStrings::text("TEMPLATEMISSING"));

    // Everything is done on a copy under a passing name in the chosen folder; only the finished
    // file replaces whatever is at the chosen path.
    QString reason;
    const QString passing = FileReplacement::passingFileName(path, reason);
    if (passing.isEmpty())
        return fail(reason);
    {
        QFile copy(passing);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            copy.write(templateFile.readAll()) < 0 || !copy.flush()) {
            reason = copy.errorString();
            FileReplacement::removePassing(passing);
            return fail(reason);
        }
    }

    sqlite3* database = openConnection(passing, SQLITE_OPEN_READWRITE);
    if (!database || !hasProductionTable(database)) {
        closeConnection(database);
        FileReplacement::removePassing(passing);
        return fail(LocalizedStrings::text("TEMPLATEMISSING"));
    }
    SchemaUpgrades::runNewFile(database);
    try {
        fillNewFile(database, path, std::move(master));
    } catch (const DatabaseError& error) {
        reason = error.text();
    }
    const QString closeFailure = closeConnection(database);
    if (reason.isEmpty())
        reason = closeFailure;

    if (reason.isEmpty())
        FileReplacement::renameOver(passing, path, reason);
    if (!reason.isEmpty()) {
        FileReplacement::removePassing(passing);
        return fail(reason);
    }
    return {};
}

// ---- Save As ----

ProductionFileOutcome ProductionFile::saveCopyAs(const QString& target, const CopyStep& step) const
{
    QString reason;
    if (writeCopy(target, step, reason))
        return {};
    ProductionFileOutcome outcome =
        failed("SAVEASFAILEDTITLE", LocalizedStrings::text("SAVEASFAILED").arg(nativePath(target), reason));
    outcome.reason = reason;
    return outcome;
}

bool ProductionFile::writeCopy(const QString& target, const CopyStep& step, QString& reason) const
{
    reason.clear();
    if (!m_database) {
        reason = QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE));
        return false;
    }
    const QString passing = FileReplacement::passingFileName(target, reason);
    if (passing.isEmpty())
        return false;

    sqlite3* copy = openConnection(passing, SQLITE_OPEN_READWRITE, &reason);
    if (copy) {
        // A copy with a step is written twice, by the backup and by the step, and takes the target's
        // name only once both are done: neither write needs a journal file or a sync of its own,
        // and the copy is synced once, at the end.
        if (step && sqlite3_exec(copy, "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF", nullptr,
                                 nullptr, nullptr) != SQLITE_OK)
            reason = QString::fromUtf8(sqlite3_errmsg(copy));
        // The database's own online copy: a consistent image of the file as the connection sees it.
        else if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_database, "main")) {
            const int stepped = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            if (stepped != SQLITE_DONE || finished != SQLITE_OK)
                reason = QString::fromUtf8(sqlite3_errmsg(copy));
        } else {
            reason = QString::fromUtf8(sqlite3_errmsg(copy));
        }
        if (reason.isEmpty() && step) {
            try {
                reason = step(copy);
            } catch (const DatabaseError& error) {
                reason = error.text();
            }
            if (reason.isEmpty())
                reason = syncFile(copy);
        }
        const QString closeFailure = closeConnection(copy);
        if (reason.isEmpty())
            reason = closeFailure;
    }
    if (reason.isEmpty() && FileReplacement::renameOver(passing, target, reason))
        return true;
    FileReplacement::removePassing(passing);
    return false;
}

// ---- Compact ----

ProductionFileOutcome ProductionFile::compact()
{
    const QString title = LocalizedStrings::text("MESSAGE1030TITLE");
    if (!m_database)
        return {false, title, QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE)), {}};
    if (sqlite3_exec(m_database, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
        return {false, title, QString::fromUtf8(sqlite3_errmsg(m_database)), {}};
    return {true, title, LocalizedStrings::text("MESSAGE1030"), {}};
}
