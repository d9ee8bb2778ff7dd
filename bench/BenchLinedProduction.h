/*
 * Builds the file the lined script benchmarks work on, going through a real PDF and the import
 * code before shots are added by SQL. makeShotScript() drives it: it writes the screenplay as a
 * PDF, parseScript() reads that back on a pool thread, the import writer stores it, and
 * partsInScriptOrder() lists the stored parts for shoot(). The revision row goes in before the
 * store is started, because the import is handed the store's first revision. shoot() indexes the
 * part list unchecked, so an empty list has to stop the build before it.
 */
#pragma once

// The production the lined script benchmarks print: the fixed screenplay read from its PDF and
// written as the revisions window imports it, then shots over its parts with camera lines of 4 to
// 8 marks and notes on every eleventh part (and, when asked, one circled clip a take).
#include "BenchProductionFile.h"
#include "BenchScreenplay.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "import/PDFParsedScript.h"
#include "script/ScriptImportWriter.h"
#include "store/Production.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace bench::linedproduction
{

// With 720 shots the mark counts 4, 5, 6, 7 and 8 come up 144 times each, which makes 4320 line
// parts.
constexpr int ShotCount = 720;
constexpr int NoteCount = 300;

// Keeps the code the parse ends with, under a lock because the pool's thread may set it while
// another reads it. The other callback has nothing to do, as parseScript() blocks until the pool
// is done.
class ParseFinish : public PDFParsedScriptDelegate
{
public:
    void pdfParsedScript(PDFParsedScript*, qint64, qint64) override {}
    void pdfParsedScriptDidFinish(PDFParsedScript*, qint64 code) override
    {
        QMutexLocker lock(&m_mutex);
        m_code = code;
    }
    qint64 code() const
    {
        QMutexLocker lock(&m_mutex);
        return m_code;
    }

private:
    mutable QMutex m_mutex;
    qint64 m_code = 0;
};

inline std::unique_ptr<PDFParsedScript> parseScript(const QString& path)
{
    auto operation = std::make_unique<PDFParsedScript>(path, 1, QString());
    auto finish = std::make_shared<ParseFinish>();
    operation->setDelegate(std::static_pointer_cast<PDFParsedScriptDelegate>(finish));
    QThreadPool queue;
    queue.setMaxThreadCount(1);
    // The unique_ptr keeps ownership while the pool gets a plain pointer, so the operation must
    // not be one the pool deletes after running (autoDelete() has to be false).
    queue.start(operation.get());
    queue.waitForDone();
    // A returned operation outlives this call, so it is detached from the local delegate first.
    operation->setDelegate({});
    if (finish->code() != PDFParsedScript::Success)
        return nullptr;
    return operation;
}

struct ScenePart {
    qint64 sceneID = 0;
    qint64 partID = 0;
    qint64 type = 0;
};

// shoot() walks forward from a part until the scene changes, so the parts of a scene must stand
// together, which takes a different SortOrder for each scene. If the query cannot be prepared, the
// statement stays null, stepping it gives no row and the list is empty.
inline std::vector<ScenePart> partsInScriptOrder(sqlite3* db)
{
    std::vector<ScenePart> parts;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT p.SceneID, p.ScriptPartID, p.PartType FROM tblScriptPart p JOIN tblScene s "
                       "ON s.SceneID = p.SceneID WHERE s.IncludedFlag = 1 ORDER BY s.SortOrder, p.PageOrder",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        parts.push_back({sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                         sqlite3_column_int64(statement, 2)});
    sqlite3_finalize(statement);
    return parts;
}

// Page numbers are text, and sorting them would put 10 before 2; the smallest part key on a page
// gives the order in which the pages were stored instead.
inline QStringList scriptPages(sqlite3* db)
{
    QStringList pages;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT PageNumber FROM tblScriptPart WHERE ifnull(PageNumber, '') <> '' GROUP BY PageNumber "
        "ORDER BY MIN(ScriptPartID)",
        -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        pages << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return pages;
}

inline void exec(sqlite3* db, const QString& sql)
{
    bench::run(db, sql.toUtf8().constData());
}

// The shots: shot n covers the scene of a part spread through the script, on camera type n % 3 + 1;
// its line starts at that part and runs 4 to 8 marks (strokes, take marks, an end line) over the
// parts that follow it, up to three script pages on. The notes go on every eleventh part. With
// clips, each take gets a camera setting described and one circled clip on it.
inline void shoot(sqlite3* db, const std::vector<ScenePart>& parts, bool withClips)
{
    // One transaction for thousands of inserts, which would otherwise each be committed alone.
    exec(db, QStringLiteral("BEGIN"));
    exec(db, QStringLiteral("INSERT INTO tblShootDay (Day, UnitID) VALUES (1, 0)"));
    const qint64 day = sqlite3_last_insert_rowid(db);
    // The key of the latest insert on this connection, so it has to be read before the next
    // insert.
    const auto lastID = [db] { return qint64(sqlite3_last_insert_rowid(db)); };
    std::vector<qint64> takes;
    for (int n = 0; n < ShotCount; ++n) {
        // Spreads the starts over the whole script: with 3600 parts n = 10 starts at part 50; with
        // 360 parts n = 0 and n = 1 both start at part 0.
        const size_t start = size_t(n) * parts.size() / ShotCount;
        const qint64 scene = parts[start].sceneID;
        const QString slate = QString::number(n + 1) + u'A';
        exec(db, QStringLiteral("INSERT INTO tblShot (ShootDayID, ShotNumber, Slates, ShotType) "
                                "VALUES (%1, %2, '%3', 'Regular')")
                     .arg(day)
                     .arg(n + 1)
                     .arg(slate));
        const qint64 shot = lastID();
        exec(db, QStringLiteral("INSERT INTO tblShotScene (ShotID, SceneID, ShotOrder) VALUES (%1, %2, 1)")
                     .arg(shot)
                     .arg(scene));
        exec(db,
             QStringLiteral("INSERT INTO tblSlate (ShotID, Slate) VALUES (%1, '%2')").arg(shot).arg(slate));
        const qint64 slateID = lastID();
        exec(db, QStringLiteral("INSERT INTO tblTake (ShotID, TakeNumber) VALUES (%1, 1)").arg(shot));
        takes.push_back(lastID());
        exec(db, QStringLiteral("INSERT INTO tblCamera (ShotID, SlateID, CameraTypeID, CameraModeID) "
                                "VALUES (%1, %2, %3, 0)")
                     .arg(shot)
                     .arg(slateID)
                     .arg(n % 3 + 1));
        const qint64 camera = lastID();
        if (withClips) {
            exec(db,
                 QStringLiteral("INSERT INTO tblCameraSetting (CameraID, ShotDescription, Lens) VALUES (%1, "
                                "'Wide on the room, slow push in', '35mm')")
                     .arg(camera));
            const qint64 setting = lastID();
            exec(db,
                 QStringLiteral("INSERT INTO tblTakeCameraSetting (TakeID, CameraSettingID) VALUES (%1, %2)")
                     .arg(takes.back())
                     .arg(setting));
            const qint64 takeSetting = lastID();
            // The minute is padded to two digits and wraps at 60: n = 65 gives 10:05:00.
            exec(db, QStringLiteral("INSERT INTO tblClip (TakeCameraSettingID, ClipStatus, SoundRoll, "
                                    "RecordedTime, StartDateTime) VALUES (%1, 'Circle', '3', 42, "
                                    "'2024-03-14 10:%2:00')")
                         .arg(takeSetting)
                         .arg(n % 60, 2, 10, QLatin1Char('0')));
        }
        exec(db, QStringLiteral("INSERT INTO tblCameraLine (CameraID, TakeID) VALUES (%1, 0)").arg(camera));
        const qint64 line = lastID();
        const int marks = 4 + n % 5;
        // The parts of the scene from the start, at most about three script pages of them.
        std::vector<qint64> ahead;
        // The part at start belongs to the scene itself, so the list holds at least one part and
        // the indexing below stays in range. A start late in a scene gives a short list.
        for (size_t k = start; k < parts.size() && parts[k].sceneID == scene && ahead.size() < 60; ++k)
            ahead.push_back(parts[k].partID);
        for (int m = 0; m < marks; ++m) {
            // Spaces the marks in script order: 60 parts and 6 marks give indexes 0, 10, 20, 30,
            // 40 and 50. With fewer parts than marks some share one: 2 parts and 4 marks give 0,
            // 0, 1, 1.
            const qint64 part = ahead[size_t(m) * ahead.size() / size_t(marks)];
            static const int types[] = {1, 5, 2, 6, 3, 7, 12};
            // Type 4 ends the line. At most seven marks come before it, so the table is not run
            // through twice.
            const int type = m == marks - 1 ? 4 : types[m % 7];
            exec(db,
                 QStringLiteral("INSERT INTO tblCameraLinePart (CameraLineID, SceneID, ScriptPartIDStart, "
                                "ScriptPartPercentage, LineType, TakeID, LinkScriptPartID, LinkAtX, LinkAtY, "
                                "yStart) VALUES (%1, %2, %3, 0.5, %4, 0, %5, 20, 5, %6)")
                     .arg(line)
                     .arg(scene)
                     .arg(part)
                     .arg(type)
                     .arg(m % 3 == 0 ? part : 0)
                     .arg(m + 1));
        }
    }
    for (int n = 0; n < NoteCount; ++n) {
        const ScenePart& at = parts[size_t(n) * parts.size() / NoteCount];
        exec(db,
             QStringLiteral("INSERT INTO tblActionNote (ScriptPartID, ChangeType, Note, LinkWordPosition, "
                            "LinkWordRangeLocation, LinkWordRangeLength, FirstShotFlag, "
                            "IncludeOnLinedScriptFlag, ScriptPartVersion) VALUES (%1, 1, 'The cup is in the "
                            "left hand from here on; the door stays open.', 1, 0, 3, 0, 1, 0)")
                 .arg(at.partID));
        // lastID() is evaluated while the statement is built, before it runs, so it is still the
        // note's key. The take is picked in proportion: n = 1 goes with takes[2], n = 299 with
        // takes[717].
        exec(db, QStringLiteral("INSERT INTO tblActionNoteTake (ActionNoteID, TakeID) VALUES (%1, %2)")
                     .arg(lastID())
                     .arg(takes[size_t(n) * takes.size() / NoteCount]));
        // The part after the note's own. The modulo matters for 300 parts or fewer, where the last
        // note sits on the last part and this one wraps to the first.
        const ScenePart& spoken = parts[(size_t(n) * parts.size() / NoteCount + 1) % parts.size()];
        exec(db,
             QStringLiteral("INSERT INTO tblDialogChange (ScriptPartID, ChangeType, Dialog, LinkWord, "
                            "CharacterName, LinkWordPosition, LinkWordRangeLocation, LinkWordRangeLength, "
                            "IncludeOnLinedScriptFlag, ScriptPartVersion) VALUES (%1, %2, 'Said as: not "
                            "now, later.', 'now', 'JOHN', 1, 0, 3, 1, 0)")
                 .arg(spoken.partID)
                 .arg(n % 3 + 1));
        exec(db, QStringLiteral("INSERT INTO tblDialogChangeTake (DialogChangeID, TakeID) VALUES (%1, %2)")
                     .arg(lastID())
                     .arg(takes[size_t(n) * takes.size() / NoteCount]));
    }
    exec(db, QStringLiteral("COMMIT"));
}

// The fixed screenplay of that many pages imported into the file (a revision "WHITE", camera types
// A, B and C) and shot; false, with the reason on standard error, when it could not be.
inline bool makeShotScript(bench::ProductionFile& file, const QString& folder, int pages, bool withClips,
                           std::vector<ScenePart>& parts)
{
    const testpdf::ScreenplayPdf::Options options;
    const QString scriptPath =
        bench::generateScreenplay(pages, options).writeTo(folder, QStringLiteral("Bench.pdf"), options);
    const std::unique_ptr<PDFParsedScript> parsed = parseScript(scriptPath);
    if (!parsed) {
        std::fprintf(stderr, "the screenplay could not be read\n");
        return false;
    }
    bench::run(file.db(), "INSERT INTO tblScriptRevision (Description) VALUES ('WHITE')");
    // shoot() names camera types by the numbers 1 to 3 without looking their keys up, so it
    // depends on these rows having those keys.
    for (const char* type : {"A", "B", "C"})
        exec(file.db(), QStringLiteral("INSERT INTO tblCameraType (Description, SortOrder) VALUES ('%1', %2)")
                            .arg(QString::fromLatin1(type))
                            .arg(int(type[0] - 'A' + 1)));
    file.start();
    Production& production = *file.production();
    ScriptImportWriter(production).write(*parsed, production.scriptRevisions().constFirst(), nullptr);
    // Read back from the file because the shots need the keys the import gave the parts.
    parts = partsInScriptOrder(file.db());
    if (parts.empty()) {
        std::fprintf(stderr, "the import stored no parts\n");
        return false;
    }
    shoot(file.db(), parts, withClips);
    return true;
}

} // namespace bench::linedproduction
