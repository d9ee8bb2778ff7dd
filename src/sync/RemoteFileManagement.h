#pragma once

#include "store/ProductionFile.h"

#include <QString>
#include <QStringList>

#include <functional>

class RemoteFileTableMaxID;

// What a merge of a unit file answers: whether it was kept, the change log it wrote (empty when
// there was nothing to log), the logged changes it could not apply because they name a table or
// column the main file does not have, and on failure the database's message.
struct RemoteFileSyncResult {
    bool succeeded = false;
    QString logPath;
    QString safetyCopyPath;
    QStringList skippedChanges;
    QString message;
    // The merge stands but its change log could not be written.
    bool logNotWritten = false;
};

// Unit files: making one from the open production, and merging one back into the main file. No
// state of its own; the unit management window is its caller.
class RemoteFileManagement
{
public:
    // Reports a merge's progress: step of steps, and what is being done.
    using Progress = std::function<void(int step, int steps, const QString& what)>;

    // Writes the unit file for unitID at unitPath: the online copy of the open main file with the
    // unit tables added, a MaxTableID row per record table (its highest key, 0 when empty) and the
    // unit's identity stamped in, all in one transaction on the copy before it takes its name. On
    // any failure no file is left at unitPath but what was there, and the outcome's alert says why.
    // The main file is not written: the caller flags the unit once the file is made.
    static ProductionFileOutcome prepareRemoteFile(const ProductionFile& main, const QString& unitPath,
                                                   qint64 unitID, bool showBudgetFields,
                                                   const QString& remoteFileGUID);
    // The step that turns a passing copy into a unit file (its failure is the reason it answers).
    static ProductionFile::CopyStep unitFileStep(qint64 unitID, bool showBudgetFields,
                                                 const QString& remoteFileGUID);

    // The statement that reserves a key in table: one row naming every column but the key whose
    // type is INTEGER, REAL, STRING or DATETIME (0, 0, '' and NULL); other columns keep their defaults.
    static QString buildEmptyInsert(const RemoteFileTableMaxID& table);

    // Looks at a chosen unit file before it is merged, on a read-only connection of its own: its
    // extension, that it is an undamaged production, that it carries the unit's GUID (a unit
    // without a GUID matches no file), that it is locked for sync, and that it has the unit tables.
    // The first check that fails answers its alert; no file is written.
    static ProductionFileOutcome checkRemoteFile(const QString& unitPath, const QString& remoteFileGUID);

    // Merges the unit file into the main file on a connection of its own: first a complete safety
    // copy into Backups beside the main file, then one transaction that reserves fresh keys for
    // the unit's new rows, copies them with their references to each other carried over, applies
    // the logged changes and deletions, and clears the unit's issue state. Names from the unit
    // file are used only when the main file has that table or column; other changes are skipped
    // and listed. A failing statement rolls the whole merge back and leaves the main file as it
    // was. The change log is written (beside, then renamed) into Backups/Reports when not empty.
    static RemoteFileSyncResult syncRemoteFile(const QString& unitPath, const QString& masterPath,
                                               const Progress& progress = {});

    // A name as it goes into a statement: double-quoted, inner quotes doubled.
    static QString quotedName(const QString& name);
};
