#pragma once

#include <QString>

#include <functional>
#include <memory>

class PickLists;
class Production;
struct sqlite3;

// What a file operation tells the user: whether it did its work, and the alert to show (an empty
// title and text for none). The texts are the program's own, ready to show as they stand.
struct ProductionFileOutcome {
    bool succeeded = true;
    QString alertTitle;
    QString alertText;
    // What went wrong in a few words, without the path or the advice of the alert; may be empty.
    QString reason = {};

    bool hasAlert() const { return !alertTitle.isEmpty() || !alertText.isEmpty(); }
};

// The one owner of an open production file: its one connection, the store on it (Production, with
// its PickLists) and the order in which they go.
//
// open() looks at the file before anything is built: a missing file, one that is no production
// (not a database, a database without the production table, a store that cannot be read) opens
// nothing and is left as it was. A file the user may write is opened read-write, anything else
// read-only; a file locked for syncing is always opened read-only and says so in its notice, and
// so is a file whose header allows reading only and a file whose stored version is newer than the
// program's (its notice names both versions). A
// writable file gets the schema upgrades and the stamps of every open (identity, the partials flag,
// the program's version) before it is handed over; a read-only one is never written. The upgrades
// and the building of the store are one transaction, kept only when the store could read the
// file: a file it cannot read is left byte for byte as it was, and a commit that fails (another
// program holding the file past the busy wait) raises its DatabaseError.
//
// Closing empties the pick lists and the store, finalizes every statement, lets the pick lists go
// from the store, and only then closes the connection; the destructor does the same.
class ProductionFile
{
public:
    // The connection's handle, for the few callers that run statements of their own on it.
    using Connection = sqlite3*;
    // How long a connection waits for another program's lock before its statement fails busy.
    static constexpr int BusyTimeoutMilliseconds = 5000;

    // Why a file is open read-only.
    enum class ReadOnlyCause {
        None,
        LockedForSync,
        FileNotWritable,
        FolderNotWritable,
        ReadOnlyHeader,
        NewerVersion,
        // The caller asked for it: another program has the file open for writing.
        OpenElsewhere,
    };

    struct Opening {
        // Null when the file did not open.
        std::unique_ptr<ProductionFile> file;
        // The failure; for an opened file the notice of a file locked for syncing, else empty.
        ProductionFileOutcome outcome;
    };

    // Opens the file at path. A store that fails while it is built raises its DatabaseError, with
    // nothing left open.
    // With readOnly the file is opened read-only whatever its permissions, its cause OpenElsewhere.
    static Opening open(const QString& path, bool readOnly = false);

    // Makes a new production at path from the template, with the pick lists and units of the
    // master preferences database: titled after the file name, stamped with the program's version
    // and a new identity, of the master unit. Everything is done on a copy under a passing name
    // beside path and written in one transaction; only the finished file replaces whatever is at
    // path. The file is not left open.
    static ProductionFileOutcome makeNew(const QString& path, const QString& templatePath,
                                         const QString& masterPath);

    ~ProductionFile();
    ProductionFile(const ProductionFile&) = delete;
    ProductionFile& operator=(const ProductionFile&) = delete;

    // Empties and closes everything in order. beforeConnectionCloses runs once the store is empty
    // and every statement finalized, just before the connection closes (the store is still there).
    // A connection that will not close raises the close error once everything is let go; the file
    // is closed either way.
    void close(const std::function<void()>& beforeConnectionCloses = {});
    bool isOpen() const { return m_database != nullptr; }

    const QString& path() const { return m_path; }
    Connection database() const { return m_database; }
    Production* production() const { return m_production.get(); }
    PickLists* pickLists() const;
    // True when the connection is read-only: the file is locked for syncing or the user may not
    // write it.
    bool isReadOnly() const { return m_readOnly; }
    bool isLockedForSync() const { return m_lockedForSync; }
    ReadOnlyCause readOnlyCause() const { return m_readOnlyCause; }

    // A step run on a finished copy's own connection before the copy takes its name: it answers
    // the reason it failed, or an empty string.
    using CopyStep = std::function<QString(Connection copy)>;

    // Save As: the database's online copy of this file, written under a passing name beside target
    // and renamed over it once complete. This file stays open as it was. A step runs on the passing
    // copy first; when it fails, the copy is removed and whatever is at target stays as it was.
    ProductionFileOutcome saveCopyAs(const QString& target, const CopyStep& step = {}) const;
    // The same copy, answering only whether it was made and, when not, the reason.
    bool writeCopy(const QString& target, const CopyStep& step, QString& reason) const;
    // Compact: rebuilds the file without its free pages. The outcome always has its alert: done, or
    // the database's message.
    ProductionFileOutcome compact();

    // The emptying of a store before its connection closes: the pick lists' records and the
    // store's, every statement of both, and the pick lists' link to the store.
    static void emptyStore(Production& production);

    // The connections opened on production files since the program started (for tests).
    static quint64 connectionsOpened();

private:
    ProductionFile(const QString& path, sqlite3* database);
    void stampIdentityAndVersion();

    QString m_path;
    sqlite3* m_database = nullptr;
    std::unique_ptr<Production> m_production;
    bool m_readOnly = false;
    bool m_lockedForSync = false;
    ReadOnlyCause m_readOnlyCause = ReadOnlyCause::None;
};
