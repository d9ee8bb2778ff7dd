// The production's windows: one per document or many, the shot, scene and shoot-days refreshes by
// kind, closing the scene windows, and the guard of the production title.
#include "AppTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "app/Document.h"
#include "platform/widgets/WindowController.h"
#include "store/Production.h"
#include "support/TestDatabases.h"
#include "ui/DocumentWindowKinds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <sqlite3.h>

namespace
{

// Drives documents with fake window controllers that count the calls made on them, so a test can
// tell which windows a refresh or a close reached. The fakes combine WindowController with one of
// the window kind interfaces, and reach the document through showWindow's factory or through
// addWindowController. Tests that need a document build a production file first, some filling its
// tables before the open. The title test works on the document's own field and lock instead, and
// reads the gathered alerts to see which guard refused.
QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Has an empty widget and none of the window kinds, for tests that look only at a window's
// identity, number or survival.
WindowController* plainWindow(const char* nibName)
{
    auto* controller = new WindowController(key(nibName));
    controller->setWindow(new QWidget);
    return controller;
}

// Its scenes are fixed when it is made, one ShotScene row for each id. Only the scene id is set on
// a row, so a match with this window can rest on nothing else.
class FakeShotWindow : public WindowController, public ShotWindowKind
{
public:
    explicit FakeShotWindow(const QList<qint64>& scenes)
        : WindowController(QStringLiteral("ShotWindowController"))
    {
        setWindow(new QWidget);
        for (const qint64 scene : scenes) {
            auto row = std::make_shared<ShotScene>();
            row->setSceneID(scene);
            m_rows << row;
        }
    }
    QList<std::shared_ptr<ShotScene>> scenesInShot() const override { return m_rows; }
    void refreshShot() override { ++refreshes; }
    int refreshes = 0;

private:
    QList<std::shared_ptr<ShotScene>> m_rows;
};

class FakeSceneWindow : public WindowController, public SceneWindowKind
{
public:
    explicit FakeSceneWindow(const char* nibName = "SceneWindowController") : WindowController(key(nibName))
    {
        setWindow(new QWidget);
    }
    std::shared_ptr<Scene> scene() const override { return m_scene; }
    // Counts a call even when the same scene is set again, so a refresh that hands a window its
    // own scene back can be seen.
    void setScene(const std::shared_ptr<Scene>& scene) override
    {
        m_scene = scene;
        ++sceneSets;
    }
    void charactersDidChange() override { ++characterChanges; }
    int sceneSets = 0;
    int characterChanges = 0;
    // Closing this window closes that one too.
    QPointer<WindowController> closesWith;

private:
    std::shared_ptr<Scene> m_scene;
};

// Counts nothing; it is there to be closed while the scene windows are being closed.
class FakeFullScriptWindow : public WindowController, public FullScriptWindowKind
{
public:
    FakeFullScriptWindow() : WindowController(QStringLiteral("FullScriptWindowController"))
    {
        setWindow(new QWidget);
    }
    void jumpToSceneID(qint64) override {}
};

class FakeShootDaysWindow : public WindowController, public ShootDaysWindowKind
{
public:
    FakeShootDaysWindow() : WindowController(QStringLiteral("ShootDaysWindowController"))
    {
        setWindow(new QWidget);
    }
    void refreshView() override { ++refreshes; }
    int refreshes = 0;
};

} // namespace

class ProductionWindowsTest : public AppTest
{
protected:
    // The fill function gets the raw database while the file is being made, so its rows are in
    // place before the document opens the file. Without one the production stays as makeProduction
    // builds it.
    Document* openProduction(const std::function<void(sqlite3*)>& fill = {})
    {
        return open(makeProduction(QStringLiteral("Windows.corvina"), fill));
    }
};

TEST_F(ProductionWindowsTest, OnePerDocumentWindowsComeToTheFrontManyKindsOpenAnew)
{
    Document* document = openProduction();
    ASSERT_NE(document, nullptr);
    int made = 0;
    // The counter tells a reused window from a new one: it stays at 1 when the second call returns
    // the first window without running the factory.
    const auto make = [&made] {
        ++made;
        return plainWindow("CharactersWindowController");
    };
    WindowController* first = document->showWindow(key("CharactersWindowController"), make);
    WindowController* again = document->showWindow(key("CharactersWindowController"), make);
    EXPECT_EQ(first, again);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(document->windowControllers().contains(first));
    EXPECT_TRUE(first->window()->isVisible());

    const auto photos = [] { return plainWindow("PhotoNavigatorWindowController"); };
    // With false as the last argument the window already open under this name is passed over, and
    // the factory runs each time.
    WindowController* one = document->showWindow(key("PhotoNavigatorWindowController"), photos, false);
    WindowController* two = document->showWindow(key("PhotoNavigatorWindowController"), photos, false);
    EXPECT_NE(one, two);
    // The four are the document's own window, the one characters window and the two photo windows.
    EXPECT_EQ(document->windowControllers().size(), 4);

    // A closed window is not brought back: a new one comes.
    first->close();
    settle();
    // The result is not compared with first, since that controller may be deleted by now and its
    // address used again. The counter reaching 2 is what proves a new window.
    EXPECT_NE(document->showWindow(key("CharactersWindowController"), make), nullptr);
    EXPECT_EQ(made, 2);
}

TEST_F(ProductionWindowsTest, WindowsCoveringScenes)
{
    // The expected results are indexes into this list. Window 3 covers no scene, and window 4
    // holds the same scenes as window 1 in another order.
    const QList<QList<qint64>> windows = {{12}, {12, 14}, {3}, {}, {14, 12}};
    struct Case {
        QList<qint64> scenes;
        int except;
        QList<int> expected;
    };
    // An except of -1 leaves no window out. One shared scene is enough: {12, 14} finds window 0,
    // which has only 12. Scene 12 with window 0 left out gives 1 and 4, and scene 3 with window 2
    // left out gives nothing, as no other window has it.
    const Case cases[] = {
        {{12}, 0, {1, 4}}, {{12, 14}, -1, {0, 1, 4}}, {{3}, 2, {}}, {{99}, -1, {}}, {{}, -1, {}},
        {{14}, 1, {4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Document::windowsCoveringScenes(windows, c.scenes, c.except), c.expected);
}

TEST_F(ProductionWindowsTest, ShotWindowsRefreshByTheScenesTheyShare)
{
    Document* document = openProduction([](sqlite3* db) {
        // Shot 40 is linked to scenes 14 and 3 in the database only; no fake window knows of the
        // shot, so a match must come from these rows.
        testdb::insertRow(db, key("tblShot"), {{key("ShotID"), 40}});
        for (const qint64 scene : {3, 14})
            testdb::insertRow(db, key("tblScene"), {{key("SceneID"), scene}, {key("CurrentVersionFlag"), 1}});
        testdb::insertRow(db, key("tblShotScene"), {{key("ShotID"), 40}, {key("SceneID"), 14}});
        testdb::insertRow(db, key("tblShotScene"), {{key("ShotID"), 40}, {key("SceneID"), 3}});
    });
    ASSERT_NE(document, nullptr);
    auto* a = new FakeShotWindow({12});
    auto* b = new FakeShotWindow({12, 14});
    auto* c = new FakeShotWindow({3});
    auto* d = new FakeShotWindow({7});
    for (WindowController* window : {static_cast<WindowController*>(a), static_cast<WindowController*>(b),
                                     static_cast<WindowController*>(c), static_cast<WindowController*>(d)})
        document->addWindowController(window);
    const auto counts = [&] { return QList<int>{a->refreshes, b->refreshes, c->refreshes, d->refreshes}; };

    // Window a covers scene 12, which only b shares. The window passed in is left out itself, so
    // its count stays 0.
    document->refreshShotWindows(a);
    EXPECT_EQ(counts(), QList<int>({0, 1, 0, 0}));
    Shot shot(40, document->currentProduction());
    // Scene 14 leads to b and scene 3 to c, while a with 12 and d with 7 are not touched.
    document->refreshShotWindows(shot);
    EXPECT_EQ(counts(), QList<int>({0, 2, 1, 0}));
    // The shot's scenes were found without filling the production's own list of shot scenes.
    EXPECT_TRUE(document->currentProduction()->shotScenes().isEmpty());
    // Without an argument the scenes play no part, and a and d are refreshed too.
    document->refreshShotWindows();
    EXPECT_EQ(counts(), QList<int>({1, 3, 2, 1}));
}

TEST_F(ProductionWindowsTest, SceneWindowsRefreshAndAllCloseEvenWhenOneClosesAnother)
{
    Document* document = openProduction();
    ASSERT_NE(document, nullptr);
    auto* first = new FakeSceneWindow;
    auto* second = new FakeSceneWindow;
    auto* script = new FakeFullScriptWindow;
    auto* days = new FakeShootDaysWindow;
    WindowController* other = plainWindow("CharactersWindowController");
    for (WindowController* window :
         {static_cast<WindowController*>(first), static_cast<WindowController*>(second),
          static_cast<WindowController*>(script), static_cast<WindowController*>(days), other})
        document->addWindowController(window);
    auto scene = std::make_shared<Scene>();
    // This is the first counted set, so the 2 expected after the location refresh means one more
    // set, with the same scene.
    first->setScene(scene);

    document->refreshSceneWindowsForCharacterChanges();
    EXPECT_EQ(first->characterChanges + second->characterChanges, 2);
    document->refreshSceneWindowsForLocationChanges();
    EXPECT_EQ(first->sceneSets, 2);
    EXPECT_EQ(first->scene(), scene);
    document->refreshShootDaysWindow();
    EXPECT_EQ(days->refreshes, 1);

    // Closing the first scene window closes the script window with it.
    QObject::connect(first, &WindowController::windowWillClose, script, [script] { script->close(); });
    // A QPointer turns null when its object is deleted, which a raw pointer could not show.
    QPointer<WindowController> alive = other;
    document->closeAllSceneWindows();
    settle();
    // Of six windows, the two scene windows and the script window are gone; the document's own,
    // the characters and the shoot-days windows stay.
    EXPECT_EQ(document->windowControllers().size(), 3);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(document->windowControllers().contains(days));
}

TEST_F(ProductionWindowsTest, TheTitleNeedsTextAndLocksOnlyOnceItsEditEnded)
{
    Document* document = openProduction([](sqlite3* db) {
        // A known title in the file lets the test show that a refused edit leaves the stored one
        // alone.
        testdb::exec(db, QStringLiteral("UPDATE tblProduction SET MovieTitle = 'Old Title'"));
    });
    ASSERT_NE(document, nullptr);
    QLineEdit* title = document->tfTitle();
    ASSERT_TRUE(title->isReadOnly());
    EXPECT_EQ(document->imgTitleLock()->accessibleName(), key("Locked"));

    document->changeTitleLock();
    EXPECT_FALSE(title->isReadOnly());
    EXPECT_EQ(document->imgTitleLock()->accessibleName(), key("Unlocked"));

    title->setText(QString());
    // False keeps the edit from ending: the empty text raises one alert and the production keeps
    // its old title.
    EXPECT_FALSE(document->controlTextShouldEndEditing(title));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, key("Production Title"));
    EXPECT_EQ(alerts().constFirst().message, key("The production needs a title."));
    EXPECT_EQ(document->currentProduction()->movieTitle().value_or(QString()), key("Old Title"));

    // An edit not yet ended keeps the lock open.
    title->setText(QStringLiteral("New Title"));
    // The field now differs from the stored title and its edit has not ended, so the lock refuses
    // with a second alert instead of closing over unsaved text.
    document->changeTitleLock();
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().at(1).message, key("Finish editing the title (press Return) before you lock it."));
    EXPECT_FALSE(title->isReadOnly());

    EXPECT_TRUE(document->controlTextShouldEndEditing(title));
    // Read with SQL from the database, so this proves that ending the edit wrote the title there
    // and did not only change the object in memory.
    EXPECT_EQ(testdb::scalar(document->database(), QStringLiteral("SELECT MovieTitle FROM tblProduction"))
                  .toString(),
              key("New Title"));
    EXPECT_TRUE(document->window()->windowTitle().startsWith(key("New Title")));
    // The button takes the same step as changeTitleLock; with the edit ended it locks, and the
    // alert count stays at 2.
    document->window()->findChild<QToolButton*>(key("cmdTitleLock"))->click();
    EXPECT_TRUE(title->isReadOnly());
    EXPECT_EQ(document->imgTitleLock()->accessibleName(), key("Locked"));
    EXPECT_EQ(alerts().size(), 2);
}
