#include "queries/SceneListQueries.h"

#include "queries/QuerySupport.h"
#include "store/Production.h"

namespace
{

// Runs a fixed statement without parameters and hands every row to the reader.
template <class Reader>
void eachRow(const Production& production, const char* sql, const char* operation, Reader reader)
{
    queries::OneShot query(production.database(), sql);
    if (!query.prepared())
        query.failPrepare(operation);
    while (query.step() == SQLITE_ROW)
        reader(query.get());
}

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
    if (among.isEmpty())
        return covered;
    eachRow(production, "SELECT DISTINCT SceneID FROM tblShotScene", "scenesWithShots",
            [&](sqlite3_stmt* row) {
                const qint64 sceneID = sqlite3_column_int64(row, 0);
                if (among.contains(sceneID))
                    covered.insert(sceneID);
            });
    return covered;
}

QHash<qint64, QString> firstPartTexts(const Production& production, const QSet<qint64>& scenes)
{
    QHash<qint64, QString> texts;
    if (scenes.isEmpty())
        return texts;
    eachRow(production,
            "SELECT SceneID, ScriptText FROM tblScriptPart ORDER BY SceneID, PageOrder, ScriptPartID",
            "firstPartTexts", [&](sqlite3_stmt* row) {
                const qint64 sceneID = sqlite3_column_int64(row, 0);
                if (scenes.contains(sceneID) && !texts.contains(sceneID))
                    texts.insert(sceneID, columnText(row, 1));
            });
    return texts;
}

QHash<qint64, qint64> lastFullyCreditedDays(const Production& production, const QSet<qint64>& scenes)
{
    QHash<qint64, qint64> days;
    if (scenes.isEmpty())
        return days;
    eachRow(production,
            "SELECT SceneID, ShootDayID FROM tblSceneCredited WHERE FullyCreditedThisDay = 1 "
            "ORDER BY SceneID, SceneCreditedID",
            "lastFullyCreditedDays", [&](sqlite3_stmt* row) {
                const qint64 sceneID = sqlite3_column_int64(row, 0);
                if (scenes.contains(sceneID))
                    days.insert(sceneID, sqlite3_column_int64(row, 1));
            });
    return days;
}

} // namespace queries
