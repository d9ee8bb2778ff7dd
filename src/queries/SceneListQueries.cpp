/*
 * Answers questions about a set of scenes by running one statement over a whole table and keeping
 * only the rows whose scene is in the set. A shared helper steps through the rows, filters them
 * and reports failures, while each query brings its own SQL and a reader that stores what it
 * needs. Where a scene has several rows, the ORDER BY and the reader together decide which one is
 * kept, so they must be changed together.
 */
#include "queries/SceneListQueries.h"

#include "queries/QuerySupport.h"
#include "store/Production.h"

namespace
{

// Runs a fixed statement without parameters whose first column is a scene key, and hands every row
// of a scene among these to the reader. Nothing runs for no scenes.
template <class Reader>
void eachSceneRow(const Production& production, const char* sql, const char* operation,
                  const QSet<qint64>& scenes, Reader reader)
{
    if (scenes.isEmpty())
        return;
    queries::OneShot query(production.database(), sql);
    if (!query.prepared())
        query.failPrepare(operation);
    int rc = SQLITE_ROW;
    while ((rc = query.step()) == SQLITE_ROW) {
        const qint64 sceneID = sqlite3_column_int64(query.get(), 0);
        if (scenes.contains(sceneID))
            reader(sceneID, query.get());
    }
    // A read that breaks off is an error, not a shorter list.
    if (rc != SQLITE_DONE)
        query.failPrepare(operation);
}

// A NULL column gives a null string. The text is fetched before its byte count, so the count is
// that of the UTF-8 form.
QString columnText(sqlite3_stmt* row, int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(row, column)) : QString();
}

} // namespace

namespace queries
{

QSet<qint64> scenesWithShots(const Production& production, const QSet<qint64>& among)
{
    QSet<qint64> covered;
    eachSceneRow(production, "SELECT DISTINCT SceneID FROM tblShotScene", "scenesWithShots", among,
                 [&](qint64 sceneID, sqlite3_stmt*) { covered.insert(sceneID); });
    return covered;
}

QHash<qint64, QString> firstPartTexts(const Production& production, const QSet<qint64>& scenes)
{
    QHash<qint64, QString> texts;
    eachSceneRow(production,
                 "SELECT SceneID, ScriptText FROM tblScriptPart ORDER BY SceneID, PageOrder, ScriptPartID",
                 "firstPartTexts", scenes, [&](qint64 sceneID, sqlite3_stmt* row) {
                     // Rows come in page order, so the first one seen is kept. Testing for the
                     // key, not the text, keeps an empty first part from being replaced by the
                     // second.
                     if (!texts.contains(sceneID))
                         texts.insert(sceneID, columnText(row, 1));
                 });
    return texts;
}

QHash<qint64, qint64> lastFullyCreditedDays(const Production& production, const QSet<qint64>& scenes)
{
    QHash<qint64, qint64> days;
    eachSceneRow(production,
                 "SELECT SceneID, ShootDayID FROM tblSceneCredited WHERE FullyCreditedThisDay = 1 "
                 "ORDER BY SceneID, SceneCreditedID",
                 "lastFullyCreditedDays", scenes, [&](qint64 sceneID, sqlite3_stmt* row) {
                     // A later row overwrites an earlier one: credits 3 (day 8) and 9 (day 2) give
                     // day 2.
                     days.insert(sceneID, sqlite3_column_int64(row, 1));
                 });
    return days;
}

} // namespace queries
