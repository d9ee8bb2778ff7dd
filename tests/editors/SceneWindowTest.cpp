#include "EditorWindowsTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "app/DualTableViewScrollView.h"
#include "editors/SceneWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "support/Screenshot.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

struct SceneKeys {
    qint64 s11 = 0, s12 = 0, s13 = 0, omitted = 0, previous = 0, wish = 0, day = 0;
};

QColor baseOf(const QLineEdit* field)
{
    return field->palette().color(QPalette::Base);
}

} // namespace

class SceneWindowTest : public EditorWindowsTest
{
protected:
    // Current scenes 11, 12 (8 eighths, 2:30 estimated, credited in full on Day 1 in 3:05) and 13,
    // an omitted current 14, a previous version of 12 and an unnumbered wish-list scene.
    Document* openScenes(bool readOnly = false)
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        openProduction(
            [this](ScriptFixture& f) {
                k.day = f.addShootDay(1, 0, QStringLiteral("Day 1"));
                k.s11 = f.addScene(QStringLiteral("11"), 1, 4, 30);
                k.s12 = f.addScene(QStringLiteral("12"), 2, 8, 150);
                k.s13 = f.addScene(QStringLiteral("13"), 3, 3, 20);
                k.omitted = f.addScene(QStringLiteral("14"), 4, 2, 15, 0);
                k.previous = f.addScene(QStringLiteral("12"), 0, 8, 150, 1, 0);
                k.wish = f.addScene(QString(), 0, 0, 0, 1, 0);
                f.addCredit(k.s12, k.day, 8, 185, true);
                f.exec(QStringLiteral("UPDATE tblScene SET Slug = 'Rain all night' WHERE SceneID = %1")
                           .arg(k.s12));
            },
            readOnly);
        if (m_document)
            m_document->showWindows();
        settle();
        return m_document;
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        EditorWindowsTest::TearDown();
    }
    QList<SceneWindowController*> sceneWindows() const
    {
        QList<SceneWindowController*> windows;
        for (WindowController* controller : m_document->windowControllers())
            if (auto* window = qobject_cast<SceneWindowController*>(controller);
                window && !window->isClosed())
                windows << window;
        return windows;
    }
    // Double-clicks the row of the current scene list, as the user opens a scene.
    void doubleClickScene(int row)
    {
        QTableView* list = m_document->lstScenesCurrent();
        ASSERT_TRUE(list->isVisible());
        const QPoint centre = list->visualRect(list->model()->index(row, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        settle();
    }
    // A window of the document on the scene, as the document's openers make it.
    SceneWindowController* windowOn(qint64 sceneID, bool wishList = false)
    {
        auto* window = new SceneWindowController(*m_document, m_document->currentProduction(), wishList);
        Borrowing<Scene> scene(m_document->currentProduction(), &ProductionCache::releaseScenes);
        m_document->currentProduction()->retainScene(scene.records(), sceneID);
        window->setScene(scene.first());
        m_document->addWindowController(window);
        return window;
    }

    SceneKeys k;
};

TEST_F(SceneWindowTest, OpensFromTheSceneListOnceAndShowsTheScene)
{
    ASSERT_TRUE(openScenes());
    doubleClickScene(1);
    ASSERT_EQ(sceneWindows().size(), 1);
    SceneWindowController* window = sceneWindows().first();
    ASSERT_TRUE(window->scene());
    EXPECT_EQ(window->scene()->sceneID(), k.s12);
    EXPECT_EQ(window->window()->windowTitle(), QFileInfo(m_path).fileName() + QStringLiteral(" - ") +
                                                   LocalizedStrings::text("SCENE") + QStringLiteral(" 12"));
    // The window holds the scene once more than the list does.
    EXPECT_EQ(window->scene()->userCount(), 2);

    const QList<QPair<QLineEdit*, QString>> shown = {{window->tfSceneNumber(), QStringLiteral("12")},
                                                     {window->tfScriptedEighths(), QStringLiteral("8")},
                                                     {window->tfScriptedPages(), QStringLiteral("1 0/8")},
                                                     {window->tfEstimatedMinutes(), QStringLiteral("02")},
                                                     {window->tfEstimatedSeconds(), QStringLiteral("30")},
                                                     {window->tfActualMinutes(), QStringLiteral("03")},
                                                     {window->tfActualSeconds(), QStringLiteral("05")},
                                                     {window->tfEighthsCredited(), QStringLiteral("8")},
                                                     {window->tfVarianceMinutes(), QStringLiteral("00")},
                                                     {window->tfVarianceSeconds(), QStringLiteral("35")}};
    for (const auto& [field, text] : shown)
        EXPECT_EQ(field->text(), text) << field->objectName().toStdString();
    EXPECT_TRUE(window->tfShootDayCredited()->text().startsWith(QStringLiteral("Day 1-")));
    EXPECT_EQ(baseOf(window->tfVarianceMinutes()), AppController::redColor());
    EXPECT_EQ(baseOf(window->tfEighthsCredited()), AppController::greenColor());
    EXPECT_EQ(window->noteViews().first()->toPlainText(), QStringLiteral("Rain all night"));
    EXPECT_EQ(window->tbTabs()->count(), 15);
    EXPECT_EQ(window->tbTabs()->widget(12)->objectName(), QStringLiteral("oweInserts"));
    EXPECT_EQ(window->selectedTab(), 1);
    EXPECT_TRUE(window->cmdScenePrevious()->isEnabled());
    EXPECT_TRUE(window->cmdSceneNext()->isEnabled());

    // The same row again brings the open window forward.
    doubleClickScene(1);
    EXPECT_EQ(sceneWindows().size(), 1);

    // Next and Previous step through the current scenes; past the last nothing changes.
    QTest::mouseClick(window->cmdSceneNext(), Qt::LeftButton);
    EXPECT_EQ(window->scene()->sceneNumber().value_or(QString()), QStringLiteral("13"));
    EXPECT_TRUE(window->window()->windowTitle().endsWith(QStringLiteral(" 13")));
    QTest::mouseClick(window->cmdSceneNext(), Qt::LeftButton);
    EXPECT_EQ(window->scene()->sceneNumber().value_or(QString()), QStringLiteral("14"));
    EXPECT_FALSE(window->cmdSceneNext()->isEnabled());
    window->sceneNext();
    EXPECT_EQ(window->scene()->sceneNumber().value_or(QString()), QStringLiteral("14"));
    QTest::mouseClick(window->cmdScenePrevious(), Qt::LeftButton);
    EXPECT_EQ(window->scene()->sceneNumber().value_or(QString()), QStringLiteral("13"));

    // Closing gives the scene back.
    const std::shared_ptr<Scene> last = window->scene();
    const qint64 held = last->userCount();
    QTest::mouseClick(window->cmdDone(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(sceneWindows().isEmpty());
    EXPECT_EQ(last->userCount(), held - 1);
}

TEST_F(SceneWindowTest, StatusColoursAndLockedFields)
{
    ASSERT_TRUE(openScenes());
    const QColor blue(0, 0, 255);
    struct Case {
        const char* name;
        qint64 SceneKeys::*scene;
        bool wishList;
        QColor window, boxes;
        bool omitEnabled;
        const char* omitTitle;
        bool fieldsEnabled;
    };
    const QList<Case> cases = {
        {"included current", &SceneKeys::s12, false, QColor(), blue, true, "OMIT", true},
        {"omitted current", &SceneKeys::omitted, false, AppController::orangeColor(),
         AppController::orangeColor(), true, "INCLUDE", false},
        {"previous version", &SceneKeys::previous, false, AppController::redColor(), blue, false, "OMIT",
         true},
        {"wish list", &SceneKeys::wish, true, AppController::cyanColor(), blue, false, "OMIT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneWindowController* window = windowOn(k.*(c.scene), c.wishList);
        EXPECT_EQ(window->windowColor(), c.window);
        EXPECT_EQ(window->chronologyColor(), c.boxes);
        EXPECT_EQ(window->cmdOmit()->isEnabled(), c.omitEnabled);
        EXPECT_EQ(window->cmdOmit()->text(), LocalizedStrings::text(c.omitTitle));
        for (QWidget* field : QList<QWidget*>{window->tfSceneNumber(), window->cmbLocationDescription(),
                                              window->tfScriptedEighths(), window->tfVarianceSeconds()})
            EXPECT_EQ(field->isEnabled(), c.fieldsEnabled) << field->objectName().toStdString();
        window->close();
    }
}

TEST_F(SceneWindowTest, VarianceAndCreditedColours)
{
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s12);
    const QColor white(Qt::white);
    struct Variance {
        const char *em, *es, *am, *as, *minutes, *seconds;
        QColor color;
    };
    // 1:00 against 0:60 is the same length and counts as on time.
    const QList<Variance> variances = {
        {"2", "30", "3", "05", "00", "35", AppController::redColor()},
        {"3", "05", "2", "30", "00", "35", AppController::yellowColor()},
        {"2", "30", "0", "00", "0", "00", white},
        {"2", "30", "2", "30", "0", "00", AppController::greenColor()},
        {"1", "00", "0", "60", "0", "00", AppController::greenColor()},
    };
    for (const Variance& v : variances) {
        SCOPED_TRACE(std::string(v.em) + ":" + v.es + " against " + v.am + ":" + v.as);
        window->tfEstimatedMinutes()->setText(QString::fromLatin1(v.em));
        window->tfEstimatedSeconds()->setText(QString::fromLatin1(v.es));
        window->tfActualMinutes()->setText(QString::fromLatin1(v.am));
        window->tfActualSeconds()->setText(QString::fromLatin1(v.as));
        window->populateVariance();
        EXPECT_EQ(window->tfVarianceMinutes()->text(), QString::fromLatin1(v.minutes));
        EXPECT_EQ(window->tfVarianceSeconds()->text(), QString::fromLatin1(v.seconds));
        EXPECT_EQ(baseOf(window->tfVarianceMinutes()), v.color);
        EXPECT_EQ(baseOf(window->tfVarianceSeconds()), v.color);
    }
    struct Credited {
        const char *credited, *scripted;
        QColor color;
    };
    const QList<Credited> credits = {{"0", "8", AppController::redColor()},
                                     {"0", "0", AppController::redColor()},
                                     {"5", "8", AppController::yellowColor()},
                                     {"8", "8", AppController::greenColor()},
                                     {"9", "8", AppController::greenColor()}};
    for (const Credited& c : credits) {
        window->tfEighthsCredited()->setText(QString::fromLatin1(c.credited));
        window->tfScriptedEighths()->setText(QString::fromLatin1(c.scripted));
        window->setEighthsCreditedColor();
        EXPECT_EQ(baseOf(window->tfEighthsCredited()), c.color) << c.credited << " of " << c.scripted;
    }
    window->close();
}

TEST_F(SceneWindowTest, NotesAreWrittenWhenTheirEditEnds)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        ASSERT_TRUE(openScenes(readOnly));
        doubleClickScene(1);
        ASSERT_EQ(sceneWindows().size(), 1);
        SceneWindowController* window = sceneWindows().first();
        if (readOnly)
            EXPECT_TRUE(window->window()->windowTitle().endsWith(QLatin1String(Document::ReadOnlyMarker)));
        QPlainTextEdit* slug = window->noteViews().first();
        window->window()->activateWindow();
        slug->setFocus();
        QTest::keyClick(slug, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(slug, QStringLiteral(", wet streets"));
        window->tfScriptTime()->setFocus();
        settle();
        EXPECT_EQ(value(QStringLiteral("SELECT Slug FROM tblScene WHERE SceneID = ?"), {k.s12}).toString(),
                  readOnly ? QStringLiteral("Rain all night")
                           : QStringLiteral("Rain all night, wet streets"));
        EXPECT_TRUE(alerts().isEmpty());
        window->close();
        settle();
        m_document->close();
        settle();
    }
}

TEST_F(SceneWindowTest, Screenshot)
{
    ASSERT_TRUE(openScenes());
    doubleClickScene(1);
    ASSERT_EQ(sceneWindows().size(), 1);
    QWidget* window = sceneWindows().first()->window();
    window->resize(878, 720);
    settle();
    const QImage image = screenshot::save(*window, QStringLiteral("SceneWindowController"));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(screenshot::colours(image), 2);
}

TEST_F(SceneWindowTest, TypedRunningTimesAreCarriedAndStored)
{
    ASSERT_TRUE(openScenes());
    doubleClickScene(1);
    ASSERT_EQ(sceneWindows().size(), 1);
    SceneWindowController* window = sceneWindows().first();
    struct Case {
        bool estimated;
        const char *minutes, *seconds, *shownMinutes, *shownSeconds;
        double stored;
    };
    const QList<Case> cases = {{true, "1", "75", "2", "15", 135},
                               {true, "1", "60", "1", "60", 120},
                               {false, "0", "0130", "2", "10", 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minutes) + ":" + c.seconds);
        QLineEdit* minutes = c.estimated ? window->tfEstimatedMinutes() : window->tfActualMinutes();
        QLineEdit* seconds = c.estimated ? window->tfEstimatedSeconds() : window->tfActualSeconds();
        for (auto [field, typed] : {std::pair{minutes, c.minutes}, {seconds, c.seconds}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(typed));
            QTest::keyClick(field, Qt::Key_Return);
        }
        EXPECT_EQ(minutes->text(), QString::fromLatin1(c.shownMinutes));
        EXPECT_EQ(seconds->text(), QString::fromLatin1(c.shownSeconds));
        const char* column = c.estimated ? "EstimatedRunningTime" : "ActualRunningTime";
        EXPECT_DOUBLE_EQ(
            value(QStringLiteral("SELECT %1 FROM tblScene WHERE SceneID = ?").arg(QLatin1String(column)),
                  {k.s12})
                .toDouble(),
            c.stored);
    }
    // The extension is upper-cased as it is typed and stored when its edit ends.
    window->tfExtension()->setFocus();
    QTest::keyClicks(window->tfExtension(), QStringLiteral("night"));
    EXPECT_EQ(window->tfExtension()->text(), QStringLiteral("NIGHT"));
    QTest::keyClick(window->tfExtension(), Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("SELECT Extension FROM tblScene WHERE SceneID = ?"), {k.s12}).toString(),
              QStringLiteral("NIGHT"));
}
