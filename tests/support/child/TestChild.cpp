// The tests' child process: file operations, saves and imports run one command at a time, each a
// line on stdin (fields split by tabs), each answered by lines on stdout. The test kills it when it
// likes; "pause-at N" makes it stop just before its N-th write to any file (a write, truncate, sync
// or delete through the database, counted from that command on) and say "paused N", so a kill
// lands exactly between two writes of a commit. A command that finds the file locked by another
// process says "busy" once, before it waits.
//
//   pause-at <n>                    0 never pauses
//   open <path>                     "opened rw" / "opened ro", or "failed <text>"
//   compact                         "compacted" or "failed <text>"
//   saves <count> <first stored id> unit-file saves of scenes, each "inserted <id> <number>" or
//                                   "updated <id> <slug>" once committed; then "saves done"
//   save-title <title>              "saved" or "failed <text>"
//   saveas <target>                 "saved-as" or "failed <text>"
//   new <target> <template> <master> "made" or "failed <text>"
//   close                           "closed" or "failed <text>"
//   import <path>                   "code <n> scenes <n>" (the importer's result code, 0 when
//                                   none, and the scenes it read)
//   hold-read <path>                holds a read transaction on the file: "holding", or "failed"
//   release                         ends it: "released"
//   writes                          "writes <n>" since the last pause-at
//   fail-at <n>                     the n-th write from now on fails as a full disk (0 never)
//   make-unit <main> <target> <id>  opens main, makes the unit file of unit id at target and then
//                                   flags the unit: "made-unit" or "failed <text>"; main stays open
//   merge <main> <unit>             merges the unit file: "merged <change log>" or "failed <text>"
//   quit
#include "Shared_Classes/Database_Classes/Scene.h"
#include "import/PDFParsedScript.h"
#include "import/ScriptFileImport.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "sync/RemoteFileManagement.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace
{

// ---- the pause before the n-th write ----

long long pauseAt = 0;
long long failAt = 0;
long long writesSeen = 0;

void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// False when this write is to fail as a full disk would.
bool beforeWrite()
{
    ++writesSeen;
    if (failAt > 0 && writesSeen == failAt)
        return false;
    if (pauseAt <= 0 || writesSeen != pauseAt)
        return true;
    say("paused " + QByteArray::number(writesSeen));
    std::string line;
    std::getline(std::cin, line); // the test kills it here, or lets it go on
    return true;
}

sqlite3_vfs* realVfs = nullptr;

struct PauseFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<PauseFile*>(file)->real;
}

int pauseClose(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    return rc;
}
int pauseRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}
int pauseWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (!beforeWrite())
        return SQLITE_FULL;
    return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
}
int pauseTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (!beforeWrite())
        return SQLITE_FULL;
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int pauseSync(sqlite3_file* f, int flags)
{
    if (!beforeWrite())
        return SQLITE_IOERR_FSYNC;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int pauseFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
// Whether this command has said "busy" yet: the first lock refused because another process holds
// the file is told once, so the test knows the command is waiting for it.
bool busyTold = false;

int pauseLock(sqlite3_file* f, int level)
{
    const int rc = realOf(f)->pMethods->xLock(realOf(f), level);
    if (rc == SQLITE_BUSY && !busyTold) {
        busyTold = true;
        say("busy");
    }
    return rc;
}
int pauseUnlock(sqlite3_file* f, int level)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int pauseCheckReservedLock(sqlite3_file* f, int* out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int pauseFileControl(sqlite3_file* f, int op, void* arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int pauseSectorSize(sqlite3_file* f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int pauseDeviceCharacteristics(sqlite3_file* f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int pauseShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int pauseShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void pauseShmBarrier(sqlite3_file* f)
{
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int pauseShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}

// Version 2: the memory-mapped reads (version 3) are left to the plain reads.
const sqlite3_io_methods pauseMethods = {
    2,
    pauseClose,
    pauseRead,
    pauseWrite,
    pauseTruncate,
    pauseSync,
    pauseFileSize,
    pauseLock,
    pauseUnlock,
    pauseCheckReservedLock,
    pauseFileControl,
    pauseSectorSize,
    pauseDeviceCharacteristics,
    pauseShmMap,
    pauseShmLock,
    pauseShmBarrier,
    pauseShmUnmap,
    nullptr,
    nullptr,
};

int pauseOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* own = reinterpret_cast<PauseFile*>(file);
    own->real = reinterpret_cast<sqlite3_file*>(own + 1);
    const int rc = realVfs->xOpen(realVfs, name, own->real, flags, outFlags);
    own->base.pMethods = own->real->pMethods ? &pauseMethods : nullptr;
    return rc;
}

int pauseDelete(sqlite3_vfs*, const char* name, int syncDirectory)
{
    beforeWrite();
    return realVfs->xDelete(realVfs, name, syncDirectory);
}

sqlite3_vfs pauseVfs;

void installPauseVfs()
{
    realVfs = sqlite3_vfs_find(nullptr);
    pauseVfs = *realVfs;
    pauseVfs.zName = "corvina_test_pause";
    pauseVfs.szOsFile = int(sizeof(PauseFile)) + realVfs->szOsFile;
    pauseVfs.xOpen = pauseOpen;
    pauseVfs.xDelete = pauseDelete;
    pauseVfs.pAppData = nullptr;
    sqlite3_vfs_register(&pauseVfs, 1);
}

// ---- the commands ----

class ImportFinish : public PDFParsedScriptDelegate
{
public:
    void pdfParsedScript(PDFParsedScript*, qint64, qint64) override {}
    void pdfParsedScriptDidFinish(PDFParsedScript*, qint64 result) override { code = result; }
    qint64 code = 0;
};

// "code <n> scenes <n>": the importer's result code (0 when it gave none) and the scenes it read.
QByteArray imported(const QString& path)
{
    qint64 code = 0;
    qsizetype scenes = 0;
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        PDFParsedScript operation(path, 1, QString());
        auto finish = std::make_shared<ImportFinish>();
        operation.setDelegate(finish);
        operation.main();
        code = finish->code;
        scenes = operation.scenes().size();
    } else {
        const ScriptFileImport::Result result = ScriptFileImport::run(path);
        code = result.code;
        scenes = result.script ? result.script->scenes().size() : 0;
    }
    return "code " + QByteArray::number(code) + " scenes " + QByteArray::number(scenes);
}

QByteArray failure(const QString& text)
{
    return "failed " + text.simplified().toUtf8();
}

// Saves in a unit file: odd saves insert a new scene, even ones change the slug of a stored scene
// (firstStored, then the next one, and so on).
void saves(Production& production, int count, qint64 firstStored)
{
    for (int i = 1; i <= count; ++i) {
        if (i % 2 == 1) {
            Scene scene;
            const QString number = QStringLiteral("K%1").arg(i);
            scene.setSceneNumber(number);
            scene.setCurrentVersionFlag(1);
            scene.insertIntoDatabase(&production);
            say("inserted " + QByteArray::number(scene.sceneID()) + ' ' + number.toUtf8());
        } else {
            Scene scene(firstStored + i / 2 - 1, &production);
            const QString slug = QStringLiteral("S%1").arg(i);
            scene.setSlug(slug);
            scene.save();
            say("updated " + QByteArray::number(scene.sceneID()) + ' ' + slug.toUtf8());
        }
    }
    say("saves done");
}

} // namespace

// Makes the unit file of unitID from the main file, as the unit management window does: the file
// first, then the unit flagged with its GUID on the main file's own connection; a flag that cannot
// be saved takes the new file away again.
QByteArray madeUnit(std::unique_ptr<ProductionFile>& file, const QString& mainPath, const QString& target,
                    qint64 unitID)
{
    ProductionFile::Opening opening = ProductionFile::open(mainPath);
    file = std::move(opening.file);
    if (!file)
        return failure(opening.outcome.alertText);
    const QString guid = QStringLiteral("0b6f3c2e-5a4d-4e7f-9b8c-1d2e3f405162");
    const ProductionFileOutcome made =
        RemoteFileManagement::prepareRemoteFile(*file, target, unitID, false, guid);
    if (!made.succeeded)
        return failure(made.alertText);
    sqlite3_stmt* flag = nullptr;
    sqlite3_prepare_v2(
        file->database(),
        "UPDATE tblUnit SET RemoteFileOutstandingFlag = 1, RemoteFileGUID = ?1 WHERE UnitID = ?2", -1, &flag,
        nullptr);
    const QByteArray text = guid.toUtf8();
    sqlite3_bind_text(flag, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(flag, 2, unitID);
    const int rc = sqlite3_step(flag);
    sqlite3_finalize(flag);
    if (rc == SQLITE_DONE)
        return "made-unit";
    // A unit that could not be flagged has no file out.
    const QString why = QString::fromUtf8(sqlite3_errmsg(file->database()));
    QFile::remove(target);
    return failure(why);
}

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvina"));
    QCoreApplication::setOrganizationName(QStringLiteral("CorvinaTests"));
    installPauseVfs();

    std::unique_ptr<ProductionFile> file;
    sqlite3* reader = nullptr;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList fields = QString::fromStdString(line).split(QLatin1Char('\t'));
        const QString& command = fields.at(0);
        const QString argument = fields.value(1);
        busyTold = false;
        try {
            if (command == QLatin1String("quit")) {
                break;
            } else if (command == QLatin1String("pause-at")) {
                pauseAt = argument.toLongLong();
                writesSeen = 0;
            } else if (command == QLatin1String("fail-at")) {
                failAt = argument.toLongLong();
                writesSeen = 0;
            } else if (command == QLatin1String("make-unit")) {
                say(madeUnit(file, argument, fields.value(2), fields.value(3).toLongLong()));
            } else if (command == QLatin1String("merge")) {
                const RemoteFileSyncResult merged =
                    RemoteFileManagement::syncRemoteFile(fields.value(2), argument);
                say(merged.succeeded ? "merged " + merged.logPath.toUtf8() : failure(merged.message));
            } else if (command == QLatin1String("writes")) {
                say("writes " + QByteArray::number(writesSeen));
            } else if (command == QLatin1String("open")) {
                ProductionFile::Opening opening = ProductionFile::open(argument);
                file = std::move(opening.file);
                if (!file)
                    say(failure(opening.outcome.alertText));
                else
                    say(file->isReadOnly() ? "opened ro" : "opened rw");
            } else if (command == QLatin1String("compact")) {
                const ProductionFileOutcome outcome = file->compact();
                say(outcome.succeeded ? QByteArray("compacted") : failure(outcome.alertText));
            } else if (command == QLatin1String("saves")) {
                saves(*file->production(), argument.toInt(), fields.value(2).toLongLong());
            } else if (command == QLatin1String("save-title")) {
                file->production()->setMovieTitle(argument);
                say(file->production()->save()
                        ? QByteArray("saved")
                        : failure(QString::fromUtf8(sqlite3_errmsg(file->database()))));
            } else if (command == QLatin1String("saveas")) {
                const ProductionFileOutcome outcome = file->saveCopyAs(argument);
                say(outcome.succeeded ? QByteArray("saved-as") : failure(outcome.alertText));
            } else if (command == QLatin1String("new")) {
                const ProductionFileOutcome outcome =
                    ProductionFile::makeNew(argument, fields.value(2), fields.value(3));
                say(outcome.succeeded ? QByteArray("made") : failure(outcome.alertText));
            } else if (command == QLatin1String("close")) {
                file->close();
                file.reset();
                say("closed");
            } else if (command == QLatin1String("import")) {
                say(imported(argument));
            } else if (command == QLatin1String("hold-read")) {
                const bool held = sqlite3_open_v2(QFile::encodeName(argument).constData(), &reader,
                                                  SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                                  sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr,
                                               nullptr, nullptr) == SQLITE_OK;
                say(held ? "holding" : "failed");
            } else if (command == QLatin1String("release")) {
                sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_close(reader);
                reader = nullptr;
                say("released");
            } else {
                say("unknown " + command.toUtf8());
            }
        } catch (const DatabaseError& error) {
            say(failure(error.text()));
        }
    }
    file.reset();
    if (reader)
        sqlite3_close(reader);
    return 0;
}
