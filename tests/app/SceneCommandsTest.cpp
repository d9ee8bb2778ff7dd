// The scene commands of the production window, each against a small production: what it writes,
// what it asks, and what it leaves alone.
#include "AppTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "app/DualTableViewScrollView.h"
#include "app/SceneListModel.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <sqlite3.h>

namespace
{

using Values = std::initializer_list<std::pair<QString, QVariant>>;

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

qint64 addScene(sqlite3* db, Values values)
{
    return testdb::insertRow(db, key("tblScene"), values);
}

qint64 addRevision(sqlite3* db, const char* description)
{
    return testdb::insertRow(db, key("tblScriptRevision"), {{key("Description"), key(description)}});
}

} // namespace

class SceneCommandsTest : public AppTest
{
protected:
    Document* openProduction(const std::function<void(sqlite3*)>& fill)
    {
        Document* document = open(makeProduction(QStringLiteral("Commands.corvina"), fill));
        m_db = document ? document->database() : nullptr;
        return document;
    }

    SceneListModel& model(Document* document) { return *document->sceneListModel(); }

    void select(Document* document, QTableView* table, int row)
    {
        table->selectionModel()->setCurrentIndex(model(document).index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QList<QVariantList> query(const char* sql) { return testdb::rows(m_db, key(sql)); }
    QVariant value(const char* sql) { return testdb::scalar(m_db, key(sql)); }

    sqlite3* m_db = nullptr;
};

TEST_F(SceneCommandsTest, ReviseMakesANewVersionWithCopiesOfTheChildren)
{
    Document* document = openProduction([](sqlite3* db) {
        addRevision(db, "White");
        addRevision(db, "Pink");
        testdb::insertRow(db, key("tblCharacter"), {{key("CharacterName"), key("ANNA")}});
        addScene(db, {{key("SceneNumber"), key("1")}, {key("CurrentVersionFlag"), 1}, {key("ScriptRevisionID"), 2},
                      {key("SortOrder"), 1}});
        const qint64 two = addScene(db, {{key("SceneNumber"), key("2")}, {key("CurrentVersionFlag"), 1},
                                         {key("ScriptRevisionID"), 1}, {key("ScriptedEighths"), 6},
                                         {key("Slug"), key("rain")}, {key("SortOrder"), 2}});
        addScene(db, {{key("SceneNumber"), key("3")}, {key("CurrentVersionFlag"), 1}, {key("ScriptRevisionID"), 1},
                      {key("SortOrder"), 3}});
        testdb::insertRow(db, key("tblCharacterInScene"),
                          {{key("SceneID"), two}, {key("CharacterID"), 1}, {key("CharacterInSceneTypeID"), 2}});
        for (const auto& [order, text] : {std::pair{2, "SECOND"}, std::pair{1, "FIRST"}})
            testdb::insertRow(db, key("tblScriptPart"),
                              {{key("SceneID"), two}, {key("PageOrder"), order}, {key("ScriptText"), key(text)}});
        testdb::insertRow(db, key("tblSceneCredited"),
                          {{key("SceneID"), two}, {key("EighthsCredited"), 4}, {key("SecondsCredited"), 30.5},
                           {key("ShootDayID"), 7}, {key("ShootDayCreditedID"), 7}, {key("FullyCreditedThisDay"), 1}});
        testdb::insertRow(db, key("tblSceneCharacterNote"), {{key("SceneID"), two}, {key("CharacterID"), 1},
                                                             {key("DepartmentID"), 2}, {key("ItemsNotes"), key("wig")}});
    });
    ASSERT_NE(document, nullptr);
    document->sceneRevise();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().message, key("Choose the scene to revise."));
    select(document, document->lstScenesCurrent(), 0);
    document->sceneRevise();
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().at(1).message, key("This scene already belongs to the latest script revision."));
    EXPECT_EQ(value("SELECT count(*) FROM tblScene"), 3);

    select(document, document->lstScenesCurrent(), 1);
    document->sceneRevise();
    EXPECT_EQ(alerts().size(), 2);
    EXPECT_EQ(query("SELECT SceneID, CurrentVersionFlag, ScriptRevisionID, ScriptedEighths, Slug, SortOrder "
                    "FROM tblScene WHERE SceneNumber = '2' ORDER BY SceneID"),
              QList<QVariantList>({{2, 0, 1, 6, key("rain"), 2}, {4, 1, 2, 6, key("rain"), 2}}));
    EXPECT_EQ(query("SELECT CharacterID, CharacterInSceneTypeID FROM tblCharacterInScene WHERE SceneID = 4"),
              QList<QVariantList>({{1, 2}}));
    EXPECT_EQ(query("SELECT PageOrder, ScriptText FROM tblScriptPart WHERE SceneID = 4 ORDER BY ScriptPartID"),
              QList<QVariantList>({{1, key("FIRST")}, {2, key("SECOND")}}));
    EXPECT_EQ(query("SELECT EighthsCredited, SecondsCredited, ShootDayID, ShootDayCreditedID, FullyCreditedThisDay "
                    "FROM tblSceneCredited WHERE SceneID = 4"),
              QList<QVariantList>({{4, 30.5, 7, 7, 1}}));
    EXPECT_EQ(query("SELECT CharacterID, DepartmentID, ItemsNotes FROM tblSceneCharacterNote WHERE SceneID = 4"),
              QList<QVariantList>({{1, 2, key("wig")}}));
    // The new version takes the old one's row, selected.
    EXPECT_EQ(model(document).sceneAt(1)->sceneID(), 4);
    EXPECT_EQ(Document::selectedRow(document->lstScenesCurrent()), 1);
}

TEST_F(SceneCommandsTest, UpAndDownRenumberTheScriptOrder)
{
    Document* document = openProduction([](sqlite3* db) {
        for (const auto& [number, order] : {std::pair{"1", 3}, std::pair{"2", 7}, std::pair{"3", 9}, std::pair{"4", 20}})
            addScene(db, {{key("SceneNumber"), key(number)}, {key("CurrentVersionFlag"), 1}, {key("SortOrder"), order}});
    });
    ASSERT_NE(document, nullptr);
    const auto order = [this] { return query("SELECT SceneNumber, SortOrder FROM tblScene ORDER BY SortOrder"); };
    const auto before = order();
    select(document, document->lstScenesCurrent(), 0);
    document->sceneUp();
    select(document, document->lstScenesCurrent(), 3);
    document->sceneDown();
    EXPECT_EQ(order(), before);

    select(document, document->lstScenesCurrent(), 2);
    document->sceneUp();
    EXPECT_EQ(order(), QList<QVariantList>({{key("1"), 1}, {key("3"), 2}, {key("2"), 3}, {key("4"), 4}}));
    EXPECT_EQ(Document::selectedRow(document->lstScenesCurrent()), 1);
    EXPECT_EQ(model(document).sceneAt(1)->sceneNumber().value_or(QString()), key("3"));
    document->sceneDown();
    document->sceneDown();
    EXPECT_EQ(order(), QList<QVariantList>({{key("1"), 1}, {key("2"), 2}, {key("4"), 3}, {key("3"), 4}}));
    EXPECT_EQ(Document::selectedRow(document->lstScenesCurrent()), 3);
}
