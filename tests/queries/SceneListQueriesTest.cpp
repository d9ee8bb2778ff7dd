// The values the scene lists read for a whole list at once: shots, first parts, last full credits,
// one statement each.
#include "queries/SceneListQueries.h"

#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/StatementTrace.h"
#include "support/TestDatabases.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Each test works on its own copy of the empty production in a temporary folder, so the rows
// inserted here never reach the resource file.
class SceneListQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = m_dir.filePath(s("Lists.corvina"));
        ASSERT_TRUE(QFile::copy(testdb::resourcePath(s("Corvina.db")), path));
        // QFile::copy takes over the permissions of its source. If that is read-only, the inserts
        // below would fail without this call.
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_file = ProductionFile::open(path).file;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
        // otherwise use a null file.
        ASSERT_NE(m_file, nullptr);
        sqlite3* db = m_file->database();
        // Scene 99 has a row in each table but is never listed, so it must not show up in a
        // result. In scene 1 the part with the larger key has the smaller page order, and in scene
        // 2 both parts share one.
        testdb::exec(db,
                     s("INSERT INTO tblShotScene (ShotID, SceneID) VALUES (1, 1), (2, 1), (3, 3), (4, 99);"
                       "INSERT INTO tblScriptPart (ScriptPartID, SceneID, PageOrder, ScriptText) VALUES "
                       "  (10, 1, 2, 'second'), (11, 1, 1, 'first'), (12, 2, 1, 'a'), (13, 2, 1, 'b'),"
                       "  (14, 99, 0, 'unlisted');"
                       "INSERT INTO tblSceneCredited (SceneCreditedID, SceneID, ShootDayID, "
                       "  FullyCreditedThisDay) VALUES (20, 1, 5, 1), (21, 1, 6, 0), (22, 1, 7, 1),"
                       "  (23, 2, 8, 1), (24, 3, 9, 0), (25, 99, 4, 1);"));
    }

    const Production& production() const { return *m_file->production(); }

    // Members are destroyed in reverse order, so the folder must be declared before the file: the
    // production is closed before its folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<ProductionFile> m_file;
};

} // namespace

TEST_F(SceneListQueriesTest, EachValueIsReadForTheListedScenesOnly)
{
    const QSet<qint64> listed{1, 2, 3, 4};
    // Scene 4 is listed but has no rows, since the last link joins shot 4 to scene 99. Scenes
    // without a value are left out of the results, not given an empty one.
    EXPECT_EQ(queries::scenesWithShots(production(), listed), (QSet<qint64>{1, 3}));
    // Page order decides first, which gives "first" for scene 1. The tie in scene 2 goes to the
    // smaller key, 12, with the text "a".
    EXPECT_EQ(queries::firstPartTexts(production(), listed),
              (QHash<qint64, QString>{{1, s("first")}, {2, s("a")}}));
    // Scene 1 is fully credited on days 5 and 7, so 7 is its last. Scene 3 has only a partial
    // credit and gets no entry.
    EXPECT_EQ(queries::lastFullyCreditedDays(production(), listed), (QHash<qint64, qint64>{{1, 7}, {2, 8}}));
}

TEST_F(SceneListQueriesTest, AListCostsOneStatementPerValueAndAnEmptyOneNone)
{
    QSet<qint64> many;
    for (qint64 scene = 1; scene <= 500; ++scene)
        many.insert(scene);
    // The trace starts after the set is built and the file is filled, so it counts the three
    // queries alone. A query that ran once per scene would show up as hundreds of statements.
    StatementTrace trace(m_file->database());
    queries::scenesWithShots(production(), many);
    queries::firstPartTexts(production(), many);
    queries::lastFullyCreditedDays(production(), many);
    EXPECT_EQ(trace.statements().size(), 3) << trace.statements().join(s("\n")).toStdString();

    trace.clear();
    EXPECT_TRUE(queries::scenesWithShots(production(), {}).isEmpty());
    EXPECT_TRUE(queries::firstPartTexts(production(), {}).isEmpty());
    EXPECT_TRUE(queries::lastFullyCreditedDays(production(), {}).isEmpty());
    EXPECT_TRUE(trace.statements().isEmpty());
}
