/*
 * Drives the scene window the way a user does, with key presses and mouse clicks, and compares the
 * fields on show, the cached records and the rows in the database. openScenes builds one fixed
 * production and fills k with its ids; a window then comes either from a double click in the scene
 * list or from windowOn, which makes it directly. Alerts and modal dialogs would block, so their
 * answers are set before the step that raises them: answerAlerts takes button numbers, and
 * ModalDialog's responder plays the user inside the dialog. Many tests run a table of cases on one
 * window, where a case can start from what the one before it stored.
 */
#include "EditorWindowsTestSupport.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "app/Document.h"
#include "editors/CharacterSelectorWindowController.h"
#include "editors/SceneCharactersTab.h"
#include "editors/SceneNotesModel.h"
#include "editors/SceneNotesTab.h"
#include "editors/ScenePickerWindowController.h"
#include "editors/SceneScriptPartsPanel.h"
#include "editors/SceneWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "revisions/FullScriptWindowController.h"
#include "revisions/ScriptPartWindowController.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SelectShootDayWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "store/Borrowing.h"
#include "store/CacheDiagnostics.h"
#include "store/Production.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"
#include "support/IntegrityWalkers.h"
#include "support/QtPrinters.h"
#include "support/Screenshot.h"
#include "support/StatementTrace.h"
#include "support/TestDatabases.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"
#include "ui/ScriptFieldsView.h"
#include "ui/SmartListWindowController.h"
#include "ui/StatusColors.h"

#include <QAbstractItemModelTester>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <tuple>

namespace
{

// Ids known only after the production is built. The case tables therefore name a scene by pointer
// to member and read the id with k.*(c.scene) when the case runs.
struct SceneKeys {
    qint64 s11 = 0, s12 = 0, s13 = 0, omitted = 0, previous = 0, wish = 0, wish2 = 0, previous15 = 0;
    // The days and linePart stay 0 when openScenes is called without days.
    qint64 day = 0, day2 = 0, house = 0, linePart = 0;
    QList<qint64> parts;
};

// Same form as changesOf gets from strftime, so the two can be compared as text.
QString storedToday()
{
    return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

// The status colours of the line edits are carried by the palette's Base role.
QColor baseOf(const QLineEdit* field)
{
    return field->palette().color(QPalette::Base);
}

} // namespace

// Fixture for the tests below. doubleClickScene goes through the document's list and finds an open
// window again; windowOn makes a new window with each call, adds it to the document and does not
// show it. Tests that need focus or painting on screen show the window themselves.
class SceneWindowTest : public EditorWindowsTest
{
protected:
    // Current scenes 11 (no estimate), 12 (8 eighths, 2:30 estimated, credited in full on Day 1 in
    // 3:05, at the HOUSE, two eighths changes) and 13 (shot on Day 1), an omitted current 14, previous
    // versions of 12 and 15 and two unnumbered wish-list scenes. Both days are the main unit's,
    // Day 2 dated today.
    // Script days: 11 and 14 day "1" (2/1/2024 and 2/9/2024), 12 and 13 day "2", the previous 12
    // day "1" dated 12/25/2023.
    // `more` adds to the fixture after all of this.
    Document* openScenes(bool readOnly = false, bool withDays = true,
                         const std::function<void(ScriptFixture&)>& more = {})
    {
        // Typed dates such as 3/14/24 are read in the default locale, so it is fixed here and put
        // back in TearDown.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        openProduction(
            [this, withDays, &more](ScriptFixture& f) {
                // The numbers are the place in script order, the scripted eighths and the estimate
                // in seconds: scene 12 has 8 eighths and 150 seconds, which is 2:30. The two flags
                // that some calls add are "included" and "current"; left out, both are on.
                k.s11 = f.addScene(QStringLiteral("11"), 1, 4, 0);
                k.s12 = f.addScene(QStringLiteral("12"), 2, 8, 150);
                k.s13 = f.addScene(QStringLiteral("13"), 3, 3, 20);
                k.omitted = f.addScene(QStringLiteral("14"), 4, 2, 15, 0);
                k.previous = f.addScene(QStringLiteral("12"), 0, 8, 150, 1, 0);
                k.previous15 = f.addScene(QStringLiteral("15"), 0, 2, 0, 1, 0);
                k.wish = f.addScene(QString(), 0, 0, 0, 1, 0);
                k.wish2 = f.addScene(QString(), 0, 0, 0, 1, 0);
                // Clears the units first, so that Main is the one unit and the production's own.
                f.exec(QStringLiteral("DELETE FROM tblUnit"));
                const qint64 unit = f.addUnit(QStringLiteral("Main"), 1, true);
                f.exec(QStringLiteral("UPDATE tblProduction SET UnitID = %1").arg(unit));
                if (withDays) {
                    k.day = f.addShootDay(1, unit, QStringLiteral("Day 1"));
                    k.day2 = f.addShootDay(2, unit, QStringLiteral("Day 2"));
                    f.setShootDate(k.day2, QDate::currentDate().toString(Qt::ISODate));
                    f.setShootDate(k.day, QStringLiteral("2024-01-02"));
                    // 8 of 8 eighths in 185 seconds, which the window shows as 3:05, 35 seconds
                    // over the estimate.
                    f.addCredit(k.s12, k.day, 8, 185, true);
                    f.addShotScene(f.addShot(k.day, QStringLiteral("13A")), k.s13, 1);
                }
                // Scene 12's script: action, dialogue (lined by a camera), action on page 2.
                const QList<std::tuple<qint64, const char*, const char*, const char*>> parts = {
                    {2, "1", "", "Rain falls on the house."},
                    {3, "1", "ANNA", "Where were you?"},
                    {2, "2", "", "She leaves."}};
                // Each part is inserted first and then filled in by an update. The words are
                // pasted into a quoted SQL literal, so they must not contain an apostrophe.
                for (qsizetype i = 0; i < parts.size(); ++i) {
                    const auto& [type, page, character, words] = parts.at(i);
                    const qint64 part = f.addScriptPart(k.s12, i + 1);
                    k.parts << part;
                    f.exec(QStringLiteral(
                               "UPDATE tblScriptPart SET PartType = %1, PageNumber = '%2', Character = "
                               "'%3', ScriptText = '%4' WHERE ScriptPartID = %5")
                               .arg(type)
                               .arg(QLatin1String(page), QLatin1String(character), QLatin1String(words))
                               .arg(part));
                }
                const qint64 intExt = testdb::insertRow(f.db(), QStringLiteral("tblIntExt"),
                                                        {{QStringLiteral("Title"), QStringLiteral("INT.")}});
                // Scene 13 opens and closes ACT ONE: action, a dual pair, action on page 3.
                const QList<std::tuple<qint64, const char*, const char*, const char*>> dual = {
                    {2, "2", "", "The kitchen. Both talk at once."},
                    {5, "2", "ANNA", "Where were you all of last night? Tell me."},
                    {5, "2", "BEN", "Out walking by the river until the rain came down too hard."},
                    {2, "3", "", "Silence."}};
                for (qsizetype i = 0; i < dual.size(); ++i) {
                    const auto& [type, page, character, words] = dual.at(i);
                    f.exec(QStringLiteral(
                               "UPDATE tblScriptPart SET PartType = %1, PageNumber = '%2', Character = "
                               "'%3', ScriptText = '%4' WHERE ScriptPartID = %5")
                               .arg(type)
                               .arg(QLatin1String(page), QLatin1String(character), QLatin1String(words))
                               .arg(f.addScriptPart(k.s13, i + 1)));
                }
                // Scene 13 is the one scene given an act here, so the act both opens and closes
                // with it.
                f.exec(QStringLiteral(
                           "UPDATE tblScene SET ScriptPageNumber = '2', Act = 'ACT ONE' WHERE SceneID = %1")
                           .arg(k.s13));
                // Neither 12 nor 13 has a heading part among the parts above, so HasHeading is 0
                // to match. Location, INT. and NIGHT are what the heading test later builds its
                // text from.
                f.exec(QStringLiteral(
                           "UPDATE tblScene SET ScriptPageNumber = '1', HasHeading = 0, IntExtID = %2, "
                           "Extension = 'NIGHT' WHERE SceneID = %1")
                           .arg(k.s12)
                           .arg(intExt));
                f.exec(QStringLiteral("UPDATE tblScene SET HasHeading = 0 WHERE SceneID = %1").arg(k.s13));
                // The camera line runs over the dialogue, parts.at(1), so deleting that part has a
                // mark to take along.
                if (withDays) {
                    const qint64 shot = f.addShot(k.day, QStringLiteral("12A"));
                    const qint64 camera = f.addCamera(shot, f.addSlate(shot, QStringLiteral("12A")), 1);
                    const qint64 line = f.addCameraLine(camera, f.addTake(shot, 1));
                    k.linePart = f.addCameraLinePart(line, k.s12, 20, k.parts.at(1));
                }
                // Two history rows for number 12, of change types 1 and 3. Tests count them to see
                // whether the history followed a new number.
                f.addEighthsChanged(QStringLiteral("12"), 0, 1, 8);
                f.addEighthsChanged(QStringLiteral("12"), 0, 3, 1);
                k.house = testdb::insertRow(f.db(), QStringLiteral("tblSceneLocation"),
                                            {{QStringLiteral("Title"), QStringLiteral("HOUSE")}});
                f.exec(QStringLiteral("UPDATE tblScene SET Slug = 'Rain all night', SceneLocationID = %2 "
                                      "WHERE SceneID = %1")
                           .arg(k.s12)
                           .arg(k.house));
                // The weekday counts from Sunday as 1: 2024-02-01 was a Thursday, hence 5, and
                // 2023-12-25 a Monday, hence 2. Day "2" starts with weekday 0.
                const QList<std::tuple<qint64, const char*, const char*, int>> days = {
                    {k.s11, "1", "2024-02-01 00:00:00", 5},
                    {k.omitted, "1", "2024-02-09 00:00:00", 6},
                    {k.s12, "2", "0001-01-01 00:00:00", 0},
                    {k.s13, "2", "0001-01-01 00:00:00", 0},
                    {k.previous, "1", "2023-12-25 00:00:00", 2}};
                for (const auto& [scene, day, date, weekday] : days)
                    f.exec(QStringLiteral("UPDATE tblScene SET ScriptDay = '%1', ScriptDate = '%2', "
                                          "ScriptDayOfWeek = %3 WHERE SceneID = %4")
                               .arg(QLatin1String(day), QLatin1String(date))
                               .arg(weekday)
                               .arg(scene));
                if (more)
                    more(f);
            },
            readOnly);
        // The document is null when the production could not be opened. The caller gets that null
        // back and stops at its ASSERT_TRUE.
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
    // Skips closed windows, so a test can ask right after closing one.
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
        // The rows follow script order, so row 1 is scene 12 and row 2 is scene 13. The list must
        // be visible, because the click is aimed at a place in its viewport.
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
        // The borrowed scene is given back when this function returns. The window stays valid
        // because setScene takes a hold of its own, which is why the first test counts one user
        // more than the list.
        auto* window = new SceneWindowController(*m_document, m_document->currentProduction(), wishList);
        Borrowing<Scene> scene(m_document->currentProduction(), &ProductionCache::releaseScenes);
        m_document->currentProduction()->retainScene(scene.records(), sceneID);
        window->setScene(scene.first());
        m_document->addWindowController(window);
        return window;
    }

    // Types the text over the field's and ends the edit with Return.
    static void typeInto(QLineEdit* field, const QString& typed)
    {
        // The whole text is selected so that typing replaces it. Typing an empty string sends no
        // key at all, so clearing the field takes a Backspace.
        field->setFocus();
        field->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    // The eighths changes logged for the number: "type eighths method day date" each.
    QStringList changesOf(const QString& sceneNumber) const
    {
        // Rows come in the order they were logged, so the newest is last. A typical row reads "3 3
        // M 2 05/01/2024": type, eighths, method, day id and date.
        QStringList found;
        for (const QVariantList& row : testdb::rows(
                 m_document->database(),
                 QStringLiteral(
                     "SELECT ChangeType, Eighths, Method, ShootDayID, strftime('%m/%d/%Y', ChangeDate) FROM "
                     "tblEighthsChanged WHERE SceneNumber = ? ORDER BY EighthsChangedID"),
                 {sceneNumber})) {
            QStringList columns;
            for (const QVariant& column : row)
                columns << column.toString();
            found << columns.join(QLatin1Char(' '));
        }
        return found;
    }
    QVariant sceneColumn(const char* column, qint64 sceneID) const
    {
        // A column name cannot be bound as a parameter, so it is pasted in; the scene id is bound.
        return value(QStringLiteral("SELECT %1 FROM tblScene WHERE SceneID = ?").arg(QLatin1String(column)),
                     {sceneID});
    }
    // The scene's script date as the program holds it, "MM/dd/yyyy".
    QString sceneDate(qint64 sceneID) const
    {
        return value(
                   QStringLiteral("SELECT strftime('%m/%d/%Y', ScriptDate) FROM tblScene WHERE SceneID = ?"),
                   {sceneID})
            .toString();
    }
    QStringList alertMessages() const
    {
        // Title and message are joined in the same form as alertOf gives, so a list comparison
        // checks the texts, their number and their order.
        QStringList messages;
        for (const AlertRequest& request : alerts())
            messages << request.title + QStringLiteral(" / ") + request.message;
        return messages;
    }
    static QString alertOf(const char* title, const QString& message)
    {
        return LocalizedStrings::text(title) + QStringLiteral(" / ") + message;
    }

    SceneKeys k;
};

// Follows one window from the list through every field, the scene buttons and closing. The user
// count of the scene is read before and after, to show that the window takes one hold and returns
// it.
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

    // 8 eighths make one full page, shown as 1 0/8. 150 and 185 seconds give 02:30 and 03:05, and
    // the variance is their difference, 00:35.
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
    // Red because the scene ran longer than estimated; the credit is green because all 8 eighths
    // are covered.
    EXPECT_EQ(baseOf(window->tfVarianceMinutes()), StatusColors::redColor());
    EXPECT_EQ(baseOf(window->tfEighthsCredited()), StatusColors::greenColor());
    EXPECT_EQ(window->noteViews().first()->toPlainText(), QStringLiteral("Rain all night"));
    EXPECT_EQ(window->tbTabs()->count(), 15);
    EXPECT_EQ(window->tbTabs()->widget(12)->objectName(), QStringLiteral("oweInserts"));
    // selectedTab counts from 1, while setCurrentIndex and widget() count from 0.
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
    // The button is off at the last scene, so the method is called directly to show that it stops
    // there by itself.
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

// An omitted scene is the one case that locks its fields. Previous versions and wish-list scenes
// keep theirs open but cannot be omitted, because omitting applies to current scenes.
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
    // An invalid QColor stands for no colour of the window's own, as on an ordinary current scene.
    const QList<Case> cases = {
        {"included current", &SceneKeys::s12, false, QColor(), blue, true, "OMIT", true},
        {"omitted current", &SceneKeys::omitted, false, StatusColors::orangeColor(),
         StatusColors::orangeColor(), true, "INCLUDE", false},
        {"previous version", &SceneKeys::previous, false, StatusColors::redColor(), blue, false, "OMIT",
         true},
        {"wish list", &SceneKeys::wish, true, StatusColors::cyanColor(), blue, false, "OMIT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wish-list flag is given to the window's constructor and is not read from the scene,
        // so it has to match the scene chosen.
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

// Puts texts straight into the fields and calls the colouring methods, so the results come from
// what the fields hold and not from the stored scene.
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
        {"2", "30", "3", "05", "00", "35", StatusColors::redColor()},
        {"3", "05", "2", "30", "00", "35", StatusColors::yellowColor()},
        {"2", "30", "0", "00", "0", "00", white},
        {"2", "30", "2", "30", "0", "00", StatusColors::greenColor()},
        {"1", "00", "0", "60", "0", "00", StatusColors::greenColor()},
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
    // Zero credited is red even when zero eighths are scripted, so "0 of 0" does not pass as
    // complete. Credit beyond the scripted length, 9 of 8, stays green.
    const QList<Credited> credits = {{"0", "8", StatusColors::redColor()},
                                     {"0", "0", StatusColors::redColor()},
                                     {"5", "8", StatusColors::yellowColor()},
                                     {"8", "8", StatusColors::greenColor()},
                                     {"9", "8", StatusColors::greenColor()}};
    for (const Credited& c : credits) {
        window->tfEighthsCredited()->setText(QString::fromLatin1(c.credited));
        window->tfScriptedEighths()->setText(QString::fromLatin1(c.scripted));
        window->setEighthsCreditedColor();
        EXPECT_EQ(baseOf(window->tfEighthsCredited()), c.color) << c.credited << " of " << c.scripted;
    }
    window->close();
}

// Runs the same edit on a writable and a read-only production. The read-only one keeps its text
// without raising an alert.
TEST_F(SceneWindowTest, NotesAreWrittenWhenTheirEditEnds)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        ASSERT_TRUE(openScenes(readOnly));
        doubleClickScene(1);
        ASSERT_EQ(sceneWindows().size(), 1);
        SceneWindowController* window = sceneWindows().first();
        if (readOnly) {
            EXPECT_TRUE(window->window()->windowTitle().endsWith(QLatin1String(Document::ReadOnlyMarker)));
        }
        QPlainTextEdit* slug = window->noteViews().first();
        // Focus changes reach the widgets of the active window, and the note is written when its
        // view loses focus.
        window->window()->activateWindow();
        slug->setFocus();
        // Ctrl+End puts the cursor after the stored text, so the typing is appended.
        QTest::keyClick(slug, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(slug, QStringLiteral(", wet streets"));
        // Moving to another field is what ends the edit; there is no Return here, which a
        // multi-line view would take as text.
        window->tfScriptTime()->setFocus();
        settle();
        EXPECT_EQ(value(QStringLiteral("SELECT Slug FROM tblScene WHERE SceneID = ?"), {k.s12}).toString(),
                  readOnly ? QStringLiteral("Rain all night")
                           : QStringLiteral("Rain all night, wet streets"));
        EXPECT_TRUE(alerts().isEmpty());
        window->close();
        settle();
        // The document is closed as well, so the next round opens its production afresh.
        m_document->close();
        settle();
    }
}

TEST_F(SceneWindowTest, Screenshot)
{
    ASSERT_TRUE(openScenes());
    doubleClickScene(2);
    ASSERT_EQ(sceneWindows().size(), 1);
    QWidget* window = sceneWindows().first()->window();
    window->resize(878, 720);
    settle();
    const QImage image = screenshot::save(*window, QStringLiteral("SceneWindowController"));
    ASSERT_FALSE(image.isNull());
    // More than two colours tells a drawn window from a blank or two-tone image.
    EXPECT_GT(screenshot::colours(image), 2);
}

// The bar shows every tab while the window is as wide as they need (the journeys' screens); a window
// fitted to a narrower screen (this one is 800 wide) scrolls its tabs by their arrows rather than
// cutting the last ones off.
TEST_F(SceneWindowTest, ANarrowWindowScrollsItsTabsRatherThanCuttingThemOff)
{
    ASSERT_TRUE(openScenes());
    doubleClickScene(2);
    ASSERT_EQ(sceneWindows().size(), 1);
    QWidget* window = sceneWindows().first()->window();
    QTabBar* bar = sceneWindows().first()->tbTabs()->tabBar();
    // Tries the width the window gave itself and then 878, because the arrows must work in both.
    for (const int width : {window->width(), 878}) {
        SCOPED_TRACE(width);
        window->resize(width, 720);
        settle();
        // Without this the test would prove nothing: the tabs must need more room than the bar
        // has.
        ASSERT_LT(bar->width(), bar->sizeHint().width());
        const QList<QToolButton*> arrows = bar->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        // The order of the two arrow buttons is not relied on; the one pointing right is picked by
        // its arrow type.
        QToolButton* right = arrows.at(0)->arrowType() == Qt::RightArrow ? arrows.at(0) : arrows.at(1);
        ASSERT_TRUE(right->isVisible());
        // The button turns off when the last tab is in view. The tab count bounds the loop, so an
        // arrow that never turns off cannot hang the test.
        for (int click = 0; click < bar->count() && right->isEnabled(); ++click)
            QTest::mouseClick(right, Qt::LeftButton);
        // After scrolling, the last tab's right edge must lie inside the bar.
        EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width());
    }
}

// Seconds beyond 60 are carried into the minutes when the edit ends, and the total is stored in
// seconds.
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
    // 1:75 is 60 + 75 = 135 seconds and shows as 2:15. Exactly 60 is not carried, so 1:60 stays as
    // typed and stores 120. "0130" is read as the number 130, which gives 2:10, and not as one
    // minute thirty.
    const QList<Case> cases = {{true, "1", "75", "2", "15", 135},
                               {true, "1", "60", "1", "60", 120},
                               {false, "0", "0130", "2", "10", 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minutes) + ":" + c.seconds);
        QLineEdit* minutes = c.estimated ? window->tfEstimatedMinutes() : window->tfActualMinutes();
        QLineEdit* seconds = c.estimated ? window->tfEstimatedSeconds() : window->tfActualSeconds();
        // Minutes go in first and each field is ended with Return, so the seconds are carried onto
        // the minutes just typed.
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
    window->tfExtension()->selectAll();
    QTest::keyClicks(window->tfExtension(), QStringLiteral("night"));
    EXPECT_EQ(window->tfExtension()->text(), QStringLiteral("NIGHT"));
    QTest::keyClick(window->tfExtension(), Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("SELECT Extension FROM tblScene WHERE SceneID = ?"), {k.s12}).toString(),
              QStringLiteral("NIGHT"));
}

// A new number is asked about first, then checked against the current scenes. It is trimmed and
// upper-cased before it is stored, and the eighths history, which is kept by number, moves along
// with it.
TEST_F(SceneWindowTest, RenumberingAsksKeepsNumbersUniqueAndCarriesTheHistory)
{
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s12);
    QLineEdit* number = window->tfSceneNumber();
    // For this question the second button accepts and the first keeps the old number.
    const QString rename = alertOf("MESSAGE98TITLE", LocalizedStrings::text("MESSAGE98A"));
    struct Case {
        const char* typed;
        QList<int> answers;
        const char* stored;
        QStringList asked;
    };
    // A previous version's number does not block; the history follows each accepted number.
    const QList<Case> cases = {
        {" 12a ", {1}, "12", {rename}},
        {"13", {2}, "12", {rename, alertOf("MESSAGE98TITLE", LocalizedStrings::text("MESSAGE98").arg("13"))}},
        {" 12a ", {2}, "12A", {rename}},
        {"15", {2}, "15", {rename}},
        {"15", {}, "15", {}},
    };
    // The cases build on each other: 12 is kept twice, becomes 12A and then 15. The last one types
    // the number the scene already has, so no question comes up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        forgetRequests();
        answerAlerts(c.answers);
        typeInto(number, QString::fromLatin1(c.typed));
        EXPECT_EQ(alertMessages(), c.asked);
        EXPECT_EQ(sceneColumn("SceneNumber", k.s12).toString(), QString::fromLatin1(c.stored));
        EXPECT_EQ(number->text(), QString::fromLatin1(c.stored));
        // The two history rows from the fixture are found under whichever number the scene has at
        // this point.
        EXPECT_EQ(changesOf(QString::fromLatin1(c.stored)).size(), 2);
    }
    // The previous version still has number 12, but the history has gone with the current scene.
    EXPECT_TRUE(changesOf(QStringLiteral("12")).isEmpty());
    EXPECT_TRUE(window->window()->windowTitle().endsWith(QStringLiteral(" 15")));
    // The previous version keeps its own number.
    EXPECT_EQ(sceneColumn("SceneNumber", k.previous).toString(), QStringLiteral("12"));
    window->close();
}

// Giving a wish-list scene a number turns it into a current one, with a place in the script order,
// a length and a first history row. A number already in use must leave the other scene as it was.
TEST_F(SceneWindowTest, AWishListSceneGivenANumberBecomesCurrent)
{
    ASSERT_TRUE(openScenes());
    // Shows the wish list, so that the scene's disappearance from it can be checked below.
    m_document->displaySceneList(3);
    SceneWindowController* wish = windowOn(k.wish, true);
    typeInto(wish->tfSceneNumber(), QStringLiteral("40"));
    EXPECT_EQ(alertMessages(),
              QStringList{alertOf("MESSAGE1009TITLE", LocalizedStrings::text("MESSAGE1009").arg("40"))});
    EXPECT_EQ(sceneColumn("SceneNumber", k.wish).toString(), QStringLiteral("40"));
    EXPECT_EQ(sceneColumn("CurrentVersionFlag", k.wish).toLongLong(), 1);
    // The current scenes take places 1 to 4, the omitted 14 included, so the new one comes fifth.
    EXPECT_EQ(sceneColumn("SortOrder", k.wish).toLongLong(), 5);
    // The fixture gave it 0 eighths; it becomes 1, and the same 1 is logged as a change of type 1
    // on Day 2.
    EXPECT_EQ(sceneColumn("ScriptedEighths", k.wish).toLongLong(), 1);
    EXPECT_EQ(changesOf(QStringLiteral("40")),
              QStringList{QStringLiteral("1 1 M %1 %2").arg(k.day2).arg(storedToday())});
    // An invalid colour means the wish list's cyan is gone, and Omit now applies.
    EXPECT_FALSE(wish->windowColor().isValid());
    EXPECT_TRUE(wish->cmdOmit()->isEnabled());
    // The scene leaves the wish list on show.
    for (const auto& scene : m_document->scenes())
        EXPECT_NE(scene->sceneID(), k.wish);

    // A number in use leaves the other wish-list scene unnumbered.
    forgetRequests();
    // The refusal comes as a single message without the question, and the field goes back to
    // empty.
    SceneWindowController* second = windowOn(k.wish2, true);
    typeInto(second->tfSceneNumber(), QStringLiteral("11"));
    EXPECT_EQ(alertMessages(),
              QStringList{alertOf("MESSAGE98TITLE", LocalizedStrings::text("MESSAGE98").arg("11"))});
    EXPECT_EQ(second->tfSceneNumber()->text(), QString());
    EXPECT_EQ(sceneColumn("SceneNumber", k.wish2).toString(), QString());
    EXPECT_EQ(sceneColumn("CurrentVersionFlag", k.wish2).toLongLong(), 0);
    wish->close();
    second->close();
}

// Each change of length is logged as a difference, type 3 for more and type 4 for fewer eighths,
// on Day 2 with the current date. The eighths and the pages field write the same value.
TEST_F(SceneWindowTest, ScriptedLengthIsLoggedAndEstimated)
{
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s12);
    const QString onDay2 = QStringLiteral(" M %1 %2").arg(k.day2).arg(storedToday());
    struct Case {
        bool pages;
        const char* typed;
        qint64 stored;
        const char* logged; // the new row, "" for none
    };
    // Each case starts from the length the one before it stored. From 8, typing 11 logs "3 3";
    // going back to 8 logs "4 3"; 8 again logs nothing. In the pages field 1 3/8 is 8 + 3 = 11
    // eighths, and 3/8 then drops 8 of them, "4 8". A lone 5 counts as 5 eighths, not 5 pages.
    const QList<Case> cases = {
        {false, "11", 11, "3 3"},
        {false, "8", 8, "4 3"},
        {false, "8", 8, ""},
        {true, "1 3/8", 11, "3 3"},
        {true, "3/8", 3, "4 8"},
        {true, "5", 5, "3 2"},
        {true, "", 0, "4 5"},
        {true, "1 3 /8", 0, ""},
        // Refused with a message: no sign, letters or more eighths than any scene has.
        {false, "-5", 0, ""},
        {false, "2a", 0, ""},
        {true, "1300 1/8", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Taken before typing, so that the comparison shows both the new row and that the older
        // rows are untouched.
        const QStringList before = changesOf(QStringLiteral("12"));
        typeInto(c.pages ? window->tfScriptedPages() : window->tfScriptedEighths(),
                 QString::fromLatin1(c.typed));
        EXPECT_EQ(sceneColumn("ScriptedEighths", k.s12).toLongLong(), c.stored);
        EXPECT_EQ(window->tfScriptedEighths()->text(), QString::number(c.stored));
        QStringList expected = before;
        // Tests the first character: an empty string means that no row is expected.
        if (*c.logged)
            expected << QString::fromLatin1(c.logged) + onDay2;
        EXPECT_EQ(changesOf(QStringLiteral("12")), expected);
    }
    // A scene with an estimate keeps it.
    EXPECT_DOUBLE_EQ(sceneColumn("EstimatedRunningTime", k.s12).toDouble(), 150);
    window->close();

    // One without takes 7.5 seconds an eighth, cut to whole seconds.
    window = windowOn(k.s11);
    // 3 eighths at 7.5 seconds are 22.5, stored as 22.
    typeInto(window->tfScriptedEighths(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(sceneColumn("EstimatedRunningTime", k.s11).toDouble(), 22);
    EXPECT_EQ(window->tfEstimatedSeconds()->text(), QStringLiteral("22"));
    window->close();
}

// The date belongs to the script day, so entering it on one scene writes it to the other current
// scene of that day, together with the weekday worked out from it.
TEST_F(SceneWindowTest, ScriptDatesAreReadInTheLocaleAndSharedByTheScriptDay)
{
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s12);
    typeInto(window->tfScriptDate(), QStringLiteral("3/14/24"));
    EXPECT_TRUE(alerts().isEmpty());
    // Scenes 12 and 13 are both on script day "2". 14 March 2024 was a Thursday, which is weekday
    // 5 when Sunday is 1.
    for (const qint64 scene : {k.s12, k.s13}) {
        EXPECT_EQ(sceneDate(scene), QStringLiteral("03/14/2024"));
        EXPECT_EQ(sceneColumn("ScriptDayOfWeek", scene).toLongLong(), 5);
    }
    // Scene 11 is on day "1" and keeps its own date.
    EXPECT_EQ(sceneDate(k.s11), QStringLiteral("02/01/2024"));
    EXPECT_EQ(window->tfScriptDate()->text(), QLocale().toString(QDate(2024, 3, 14), QLocale::ShortFormat));
    EXPECT_EQ(window->cmbScriptDayOfWeek()->currentIndex(), 5);

    // An unreadable date is refused and the stored one comes back.
    typeInto(window->tfScriptDate(), QStringLiteral("14.3.24x"));
    // The message carries an example date in the form the locale expects.
    EXPECT_EQ(alertMessages(),
              QStringList{alertOf("MESSAGE99TITLE",
                                  LocalizedStrings::text("MESSAGE81").arg(Utilities::shortDateExample()))});
    EXPECT_EQ(window->tfScriptDate()->text(), QLocale().toString(QDate(2024, 3, 14), QLocale::ShortFormat));
    EXPECT_EQ(sceneDate(k.s12), QStringLiteral("03/14/2024"));
    window->close();

    // Another script day brings the date of its first current scene in script order.
    window = windowOn(k.s13);
    typeInto(window->tfScriptDay(), QStringLiteral("1"));
    EXPECT_EQ(sceneColumn("ScriptDay", k.s13).toString(), QStringLiteral("1"));
    // Day "1" offers three dates. The previous version of 12 has the earliest, but it is not
    // current; of 11 and 14, scene 11 comes first in script order, so 2/1/2024 is taken.
    EXPECT_EQ(sceneDate(k.s13), QStringLiteral("02/01/2024"));
    EXPECT_EQ(sceneColumn("ScriptDayOfWeek", k.s13).toLongLong(), 5);
    EXPECT_EQ(window->cmbScriptDayOfWeek()->currentIndex(), 5);
    window->close();
}

// Omitting and including each ask first, then let the user pick the shoot day the change is logged
// on. Declining either step must leave the scene and its history alone.
TEST_F(SceneWindowTest, OmitAndIncludeLogTheCutOnAChosenDay)
{
    // The day picker answers with the day titled so, or cancels for "".
    QString pick;
    // pick is held by reference and set before each click, so one responder serves every case. The
    // cast is to a reference: another kind of dialog would throw and not be answered by mistake.
    ModalDialog::setResponder([&pick](QDialog& dialog) {
        auto& picker = dynamic_cast<SelectShootDayWindowController&>(dialog);
        QListWidget* days = picker.lstShootDays();
        for (int row = 0; row < days->count(); ++row)
            if (!pick.isEmpty() && days->item(row)->text().startsWith(pick))
                days->setCurrentRow(row);
        if (pick.isEmpty()) {
            picker.cancel();
            return 0;
        }
        picker.selectShootDay();
        return 1;
    });
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s12);
    struct Case {
        const char* name;
        qint64 SceneKeys::*scene;
        int answer;
        const char* day;
        const char *title, *message;
        qint64 included;
        const char* logged; // "" for none
    };
    const QList<Case> cases = {
        {"declined", &SceneKeys::s12, 2, "Day 1", "MESSAGE92TITLE", "MESSAGE92", 1, ""},
        {"day picker cancelled", &SceneKeys::s12, 1, "", "MESSAGE92TITLE", "MESSAGE92", 1, ""},
        {"omitted on day 1", &SceneKeys::s12, 1, "Day 1", "MESSAGE92TITLE", "MESSAGE92", 0,
         "2 8 M day 01/02/2024"},
        {"included on day 2", &SceneKeys::s12, 1, "Day 2", "MESSAGE91TITLE", "MESSAGE91", 1,
         "1 8 M day2 today"},
        {"a shot scene", &SceneKeys::s13, 2, "Day 1", "MESSAGE92TITLE", "MESSAGE92A", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is kept while the scene stays the same. The "included" case relies on this
        // order, because the case before it has omitted the scene.
        if (window->scene()->sceneID() != k.*(c.scene)) {
            window->close();
            window = windowOn(k.*(c.scene));
        }
        forgetRequests();
        pick = QString::fromLatin1(c.day);
        const QString number = window->tfSceneNumber()->text();
        const QStringList before = changesOf(number);
        // Here the first button is YES and the second NO, as the captions checked below confirm.
        answerAlerts({c.answer});
        QTest::mouseClick(window->cmdOmit(), Qt::LeftButton);
        settle();
        ASSERT_FALSE(alerts().isEmpty());
        EXPECT_EQ(alerts().first().title, LocalizedStrings::text(c.title));
        EXPECT_EQ(alerts().first().message, LocalizedStrings::text(c.message));
        EXPECT_EQ(alerts().first().button1Caption, LocalizedStrings::text("YES"));
        EXPECT_EQ(alerts().first().button2Caption, LocalizedStrings::text("NO"));
        EXPECT_EQ(sceneColumn("IncludedFlag", k.*(c.scene)).toLongLong(), c.included);
        QStringList expected = before;
        if (*c.logged)
            expected << QString::fromLatin1(c.logged)
                            .replace(QStringLiteral("day2"), QString::number(k.day2))
                            .replace(QStringLiteral("day "), QString::number(k.day) + QLatin1Char(' '))
                            .replace(QStringLiteral("today"), storedToday());
        EXPECT_EQ(changesOf(number), expected);
        EXPECT_EQ(window->cmdOmit()->text(), LocalizedStrings::text(c.included ? "OMIT" : "INCLUDE"));
        // An omitted scene locks its fields, and including it opens them again.
        EXPECT_EQ(window->tfScriptedEighths()->isEnabled(), c.included != 0);
    }
    window->close();
    // The responder refers to the local pick, so it must not outlive this test.
    ModalDialog::setResponder({});
}

// Without shoot days there is nothing to pick from: no dialog is opened, and the cut is logged
// with day id 0 and the current date.
TEST_F(SceneWindowTest, OmittingWithoutShootDaysLogsDayZeroToday)
{
    ASSERT_TRUE(openScenes(false, false));
    // Clears requests made earlier, so that the empty list below speaks of this click.
    ModalDialog::clearRequests();
    SceneWindowController* window = windowOn(k.s12);
    answerAlerts({1});
    QTest::mouseClick(window->cmdOmit(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(ModalDialog::requests().isEmpty());
    EXPECT_EQ(sceneColumn("IncludedFlag", k.s12).toLongLong(), 0);
    EXPECT_EQ(changesOf(QStringLiteral("12")).last(), QStringLiteral("2 8 M 0 %1").arg(storedToday()));
    EXPECT_EQ(window->windowColor(), StatusColors::orangeColor());
    // Crediting needs a shoot day.
    EXPECT_FALSE(window->cmdCreditScene()->isEnabled());
    window->close();
}

// A typed location is upper-cased and looked up in the production's list. An unknown one is
// created after a YES, while an unknown act joins its list without a question.
TEST_F(SceneWindowTest, NewLocationsAndActsJoinTheProductionsLists)
{
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s12);
    QLineEdit* location = window->cmbLocationDescription()->lineEdit();
    ASSERT_TRUE(location);
    // Reads through the scene's key into the location table, so it shows what the scene really
    // points to and not what the box displays.
    const auto locationOf = [this] {
        return value(
                   QStringLiteral("SELECT Title FROM tblSceneLocation JOIN tblScene USING (SceneLocationID) "
                                  "WHERE SceneID = ?"),
                   {k.s12})
            .toString();
    };
    // NO keeps the scene where it is.
    answerAlerts({2});
    typeInto(location, QStringLiteral("cellar"));
    EXPECT_EQ(
        alertMessages(),
        QStringList{alertOf("NEWLOCATION", LocalizedStrings::text("NEWLOCATIONMESSAGE").arg("CELLAR"))});
    EXPECT_EQ(locationOf(), QStringLiteral("HOUSE"));
    EXPECT_EQ(window->cmbLocationDescription()->currentText(), QStringLiteral("HOUSE"));
    // The refused CELLAR must not be left behind as an unused location.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblSceneLocation")).toLongLong(), 1);

    // YES adds it, in title order.
    forgetRequests();
    answerAlerts({1});
    typeInto(location, QStringLiteral("garden"));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().button1Caption, LocalizedStrings::text("YES"));
    EXPECT_EQ(locationOf(), QStringLiteral("GARDEN"));
    QStringList titles;
    for (const auto& known : m_document->currentProduction()->sceneLocations())
        titles << known->title().value_or(QString());
    // GARDEN was added after HOUSE but comes before it, so the cached list is kept in title order.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("GARDEN"), QStringLiteral("HOUSE")}));
    EXPECT_EQ(window->cmbLocationDescription()->currentText(), QStringLiteral("GARDEN"));

    // A known one, in any letter case, is chosen without asking.
    forgetRequests();
    typeInto(location, QStringLiteral("house"));
    // "house" finds HOUSE, so nothing is asked and no second one is made.
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(locationOf(), QStringLiteral("HOUSE"));

    // A new act is stored upper-cased and joins the acts.
    typeInto(window->cmbAct()->lineEdit(), QStringLiteral("act two"));
    EXPECT_EQ(sceneColumn("Act", k.s12).toString(), QStringLiteral("ACT TWO"));
    EXPECT_TRUE(m_document->currentProduction()->acts().contains(QStringLiteral("ACT TWO")));
    EXPECT_EQ(window->cmbAct()->currentText(), QStringLiteral("ACT TWO"));
    window->close();
}

// An edit redraws the scene's row in the document's list, and nothing is sent when the column is
// not in that list or the list is not on show.
TEST_F(SceneWindowTest, EditsRedrawTheScenesRowOfTheCurrentList)
{
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s12);
    QAbstractItemModel* model = m_document->lstScenesCurrent()->model();
    QSignalSpy redrawn(model, &QAbstractItemModel::dataChanged);
    typeInto(window->tfScriptedEighths(), QStringLiteral("9"));
    // Exactly one signal: the one row is redrawn, not the whole list. Column 0 of the same row
    // holds the scene number, which identifies it.
    ASSERT_EQ(redrawn.size(), 1);
    EXPECT_EQ(model->data(redrawn.first().at(0).toModelIndex().siblingAtColumn(0)).toString(),
              QStringLiteral("12"));
    redrawn.clear();
    window->refreshSceneInScenesListForColumn(QStringLiteral("slug"));
    EXPECT_TRUE(redrawn.isEmpty());
    // With the wish list in front the current list is hidden, so even a column it has causes no
    // redraw.
    m_document->displaySceneList(3);
    window->refreshSceneInScenesListForColumn(QStringLiteral("scriptedEighths"));
    EXPECT_TRUE(redrawn.isEmpty());
    window->close();
}

// Forces the write to fail half-way and checks that field, cached scene, database and history all
// show the old number again.
TEST_F(SceneWindowTest, ARefusedRenumberLeavesEveryRowAsItWas)
{
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s12);
    // The trigger aborts every update of tblScene, which makes the renumbering fail after the
    // question has been accepted.
    ASSERT_EQ(sqlite3_exec(
                  m_document->database(),
                  "CREATE TRIGGER refuse BEFORE UPDATE ON tblScene BEGIN SELECT RAISE(ABORT, 'refused'); END",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    answerAlerts({2});
    typeInto(window->tfSceneNumber(), QStringLiteral("12A"));
    // The first alert is the question about the new number, the second the database error.
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().last().title, QStringLiteral("Database Error"));
    EXPECT_EQ(window->tfSceneNumber()->text(), QStringLiteral("12"));
    EXPECT_EQ(window->scene()->sceneNumber().value_or(QString()), QStringLiteral("12"));
    EXPECT_EQ(sceneColumn("SceneNumber", k.s12).toString(), QStringLiteral("12"));
    EXPECT_EQ(changesOf(QStringLiteral("12")).size(), 2);
    EXPECT_TRUE(changesOf(QStringLiteral("12A")).isEmpty());
    // The cached history shows the file again.
    {
        // The history is borrowed in a block of its own, so its records are given back before the
        // window closes.
        Production* store = m_document->currentProduction();
        Borrowing<EighthsChanged> history(store, &ProductionCache::releaseEighthsChangeds);
        // Asked for under the old number: a history already renamed in the cache would come back
        // short or with 12A.
        store->retainEighthsChangeds(history.records(), QStringLiteral("12"));
        EXPECT_EQ(history.records().size(), 2);
        for (const auto& change : history.records())
            EXPECT_EQ(change->sceneNumber().value_or(QString()), QStringLiteral("12"));
    }
    // Without the trigger, updates of tblScene go through again before the window is closed.
    sqlite3_exec(m_document->database(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
    window->close();
}

// Tries every way of editing on a production that cannot be written, and proves it three times:
// the fields fall back, no write statement is seen, and the file's hash is the same afterwards.
TEST_F(SceneWindowTest, AReadOnlyProductionTakesNoEdit)
{
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked for sync" : "opened read-only");
        // Set here because the second round does not go through openScenes, which otherwise does
        // it.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        if (locked) {
            ASSERT_TRUE(openScenes(true));
        } else {
            openProduction([](ScriptFixture& f) {
                f.addShootDay(1, 0, QStringLiteral("Day 1"));
                f.addScene(QStringLiteral("12"), 2, 8, 150);
                // The high version number alone makes this production open read-only, as the check
                // on isReadOnly shows; no read-only flag is passed.
                f.exec(QStringLiteral("UPDATE tblProduction SET CorvinaVersion = '99.0.0'"));
            });
            ASSERT_TRUE(m_document);
            // This round builds its own scene, so the id is looked up again.
            k.s12 = value(QStringLiteral("SELECT SceneID FROM tblScene")).toLongLong();
        }
        ASSERT_TRUE(m_document->isReadOnly());
        // Taken after opening, so the hash covers just what the window does.
        const QByteArray before = sha256(m_path);
        SceneWindowController* window = windowOn(k.s12);
        EXPECT_TRUE(window->window()->windowTitle().endsWith(QLatin1String(Document::ReadOnlyMarker)));
        for (QWidget* button :
             QList<QWidget*>{window->cmdOmit(), window->cmdCreditScene(), window->cmdScriptPartAdd()})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        {
            // Records write statements only, since showing tabs may well read.
            StatementTrace trace(m_document->database(), StatementTrace::Kept::Writes);
            const QList<QPair<QLineEdit*, const char*>> edits = {
                {window->tfSceneNumber(), "12A"},
                {window->tfScriptDate(), "3/14/24"},
                {window->tfScriptDay(), "4"},
                {window->tfScriptedEighths(), "11"},
                {window->tfScriptedPages(), "2 1/8"},
                {window->tfScriptPageNumber(), "7"},
                {window->tfEstimatedSeconds(), "75"},
                {window->cmbLocationDescription()->lineEdit(), "garden"},
                {window->cmbAct()->lineEdit(), "act two"}};
            // What was typed gives way to the stored value at once.
            for (const auto& [field, typed] : edits) {
                const QString stored = field->text();
                typeInto(field, QString::fromLatin1(typed));
                EXPECT_EQ(field->text(), stored) << field->objectName().toStdString();
            }
            // The buttons are off, so the methods behind them are called directly: each must
            // refuse by itself.
            window->omitIncludeScene();
            window->creditScene();
            // The script tab's editing writes nothing either.
            window->scriptPartsPanel()->scriptPartDoubleClicked(0);
            window->scriptPartsPanel()->addScriptPart();
            window->scriptPartsPanel()->scriptPartSingleClicked(0);
            window->scriptPartsPanel()->scriptPartDown();
            window->scriptPartsPanel()->deleteScriptPart();
            window->chkHasHeading()->click();
            // Nor do the characters and notes tabs.
            window->tbTabs()->setCurrentIndex(2);
            window->charactersTab()->charactersSelected({0}, 1);
            window->tbTabs()->setCurrentIndex(3);
            window->notesTab()->setNoteText(0, true, QStringLiteral("hat"));
            window->notesTab()->copyCharacterNotesFromScene();
            window->tbTabs()->setCurrentIndex(1);
            QPlainTextEdit* slug = window->noteViews().first();
            // windowOn does not show the window, and the slug view can take the keyboard only in
            // an active one.
            window->window()->show();
            window->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window->window()));
            slug->setFocus();
            const QString storedSlug = slug->toPlainText();
            QTest::keyClicks(slug, QStringLiteral("wet"));
            window->tfScriptTime()->setFocus();
            settle();
            // Unlike the line edits, this view is checked after the focus has moved on.
            EXPECT_EQ(slug->toPlainText(), storedSlug);
            EXPECT_EQ(trace.statements(), QStringList());
        }
        EXPECT_TRUE(alerts().isEmpty());
        window->close();
        settle();
        m_document->close();
        settle();
        // Compared after the document is closed, so a write made on closing would be caught as
        // well.
        EXPECT_EQ(sha256(m_path), before);
    }
}

// Works through the script tab in one go: select, edit, move up, delete, add. After each step the
// buttons, the selection and the stored page order are checked, because the next step starts from
// them.
TEST_F(SceneWindowTest, TheScriptTabShowsAndEditsTheParts)
{
    // The part editor records what it opened on and types its replacement.
    struct Opened {
        qint64 partID;
        bool isNew;
    };
    QList<Opened> opened;
    QString replacement;
    // Other dialogs get 0, which is no acceptance. For the part editor the replacement is read
    // when the dialog opens, so the test can change it between edits.
    ModalDialog::setResponder([&](QDialog& dialog) {
        auto* editor = dynamic_cast<ScriptPartWindowController*>(&dialog);
        if (!editor)
            return 0;
        opened.append({0, dialog.windowTitle().isEmpty()});
        editor->txtText()->setPlainText(replacement);
        editor->cmdDone()->click();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(openScenes());
    doubleClickScene(1);
    ASSERT_EQ(sceneWindows().size(), 1);
    SceneWindowController* window = sceneWindows().first();
    window->window()->resize(878, 720);
    settle();
    ScriptFieldsView* view = window->scriptPartsPanel()->scriptFieldsView();
    // The tag is the part's position in the scene. Other kinds of field are passed over, so a
    // label cannot be taken for the part. The pointer leads into the panel's layout, which an edit
    // can rebuild, so it is asked for anew at each use.
    const auto fieldOf = [window](qint64 tag) -> const ScriptViewLayout::Field* {
        for (const auto& field : window->scriptPartsPanel()->scriptLayout().layout.fields)
            if (field.tag == tag && SceneScriptLayout::clickable(field.kind))
                return &field;
        return nullptr;
    };
    // Gives "words@order" in page order, so one comparison shows both the sequence and any gap in
    // the numbering.
    const auto pageOrders = [this] {
        QStringList orders;
        for (const QVariantList& row : testdb::rows(
                 m_document->database(),
                 QStringLiteral(
                     "SELECT ScriptText, PageOrder FROM tblScriptPart WHERE SceneID = ? ORDER BY PageOrder"),
                 {k.s12}))
            orders << row.at(0).toString() + QLatin1Char('@') + row.at(1).toString();
        return orders;
    };
    ASSERT_TRUE(fieldOf(2));
    // The dialogue's first line is the character, so the words begin after the first line break.
    EXPECT_EQ(fieldOf(1)->text.section(QLatin1Char('\n'), 1), QStringLiteral("Where were you?"));
    // The view is centred in the scroll area and paints the lines it counted.
    view->grab();
    // grab has just painted the view, so the number of painted lines must equal the sum over the
    // fields.
    qsizetype counted = 0;
    for (const auto& field : window->scriptPartsPanel()->scriptLayout().layout.fields)
        counted += field.lines.size();
    EXPECT_EQ(view->linesPainted(), counted);

    // A click selects, the buttons follow; a double click edits the part.
    // Clicks as the platform sends them, each run well apart from the last.
    quint64 clock = 1000;
    // Sends the events with time stamps of its own. Ten double-click intervals between runs keep
    // two single clicks from being joined into a double one, and 20 ms between events keeps a real
    // double click together.
    const auto click = [view, &clock](const ScriptViewLayout::Field* field, bool twice) {
        const QPointF at = field->frame.center();
        clock += 10 * quint64(QApplication::doubleClickInterval());
        QList<QEvent::Type> events{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
        if (twice)
            events << QEvent::MouseButtonDblClick << QEvent::MouseButtonRelease;
        for (const QEvent::Type type : events) {
            // On a release the button is no longer held, so the set of pressed buttons must be
            // empty.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            event.setTimestamp(clock += 20);
            QApplication::sendEvent(view, &event);
        }
        settle();
    };
    click(fieldOf(0), false);
    EXPECT_EQ(window->scriptPartsPanel()->selectedScriptPartIndex(), 0);
    // The first part cannot go up, and further down the last cannot go down.
    EXPECT_FALSE(window->cmdScriptPartUp()->isEnabled());
    EXPECT_TRUE(window->cmdScriptPartDown()->isEnabled());
    EXPECT_EQ(view->highlightedTag(), 0);
    click(fieldOf(2), false);
    EXPECT_TRUE(window->cmdScriptPartUp()->isEnabled());
    EXPECT_FALSE(window->cmdScriptPartDown()->isEnabled());
    replacement = QStringLiteral("She runs out into the rain.");
    click(fieldOf(2), true);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(fieldOf(2)->text, replacement);
    EXPECT_EQ(
        value(QStringLiteral("SELECT ScriptText FROM tblScriptPart WHERE ScriptPartID = ?"), {k.parts.at(2)})
            .toString(),
        replacement);

    // Up moves the selected part and renumbers the page order.
    QTest::mouseClick(window->cmdScriptPartUp(), Qt::LeftButton);
    EXPECT_EQ(pageOrders(),
              (QStringList{QStringLiteral("Rain falls on the house.@1"), replacement + QStringLiteral("@2"),
                           QStringLiteral("Where were you?@3")}));
    EXPECT_EQ(window->scriptPartsPanel()->selectedScriptPartIndex(), 1);

    // Delete asks, takes the part's camera marks with it and leaves no gap.
    answerAlerts({1});
    // The first button is NO here, so all three parts are still there.
    QTest::mouseClick(window->cmdScriptPartDelete(), Qt::LeftButton);
    EXPECT_EQ(pageOrders().size(), 3);
    // The dialogue is now last, at position 2; it is the part that the camera line crosses.
    click(fieldOf(2), false);
    forgetRequests();
    answerAlerts({2});
    QTest::mouseClick(window->cmdScriptPartDelete(), Qt::LeftButton);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, LocalizedStrings::text("MESSAGE89TITLE"));
    EXPECT_EQ(alerts().first().button1Caption, LocalizedStrings::text("NO"));
    EXPECT_EQ(pageOrders(), (QStringList{QStringLiteral("Rain falls on the house.@1"),
                                         replacement + QStringLiteral("@2")}));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblCameraLinePart WHERE CameraLinePartID = ?"),
                    {k.linePart})
                  .toLongLong(),
              0);
    EXPECT_EQ(window->scriptPartsPanel()->scriptParts().size(), 2);
    // The deleted part took the selection with it, so there is nothing left to delete.
    EXPECT_FALSE(window->cmdScriptPartDelete()->isEnabled());

    // Add with nothing selected appends an action part on the last part's page and edits it.
    replacement = QStringLiteral("Thunder.");
    QTest::mouseClick(window->cmdScriptPartAdd(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    ASSERT_EQ(window->scriptPartsPanel()->scriptParts().size(), 3);
    const auto added = window->scriptPartsPanel()->scriptParts().last();
    EXPECT_EQ(added->partType(), 2);
    // The last part is the edited one from page 2, and the new part takes over its page.
    EXPECT_EQ(added->pageNumber().value_or(QString()), QStringLiteral("2"));
    EXPECT_EQ(pageOrders().last(), QStringLiteral("Thunder.@3"));
    EXPECT_EQ(window->scriptPartsPanel()->selectedScriptPartIndex(), 2);
    window->close();
    ModalDialog::setResponder({});
}

// Ticking the box creates a part of type 1 in first place and unticking removes it; the other
// parts are renumbered both times.
TEST_F(SceneWindowTest, TheHeadingBoxKeepsAHeadingPart)
{
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s13);
    // Without a location there is no heading.
    window->chkHasHeading()->click();
    EXPECT_EQ(alertMessages(), QStringList{alertOf("MESSAGE95TITLE", LocalizedStrings::text("MESSAGE95"))});
    EXPECT_FALSE(window->chkHasHeading()->isChecked());
    EXPECT_EQ(sceneColumn("HasHeading", k.s13).toLongLong(), 0);
    window->close();

    // With a location, an int/ext and an extension the heading part comes first.
    forgetRequests();
    window = windowOn(k.s12);
    window->chkHasHeading()->click();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_TRUE(window->chkHasHeading()->isChecked());
    // Three parts from the fixture and the heading. The heading's text is the same as the one the
    // scene makes of its own fields.
    ASSERT_EQ(window->scriptPartsPanel()->scriptParts().size(), 4);
    const auto heading = window->scriptPartsPanel()->scriptParts().first();
    EXPECT_EQ(heading->partType(), 1);
    EXPECT_EQ(heading->pageOrder(), 1);
    EXPECT_EQ(heading->scriptText().value_or(QString()), window->scene()->sceneHeading());
    EXPECT_TRUE(heading->scriptText().value_or(QString()).contains(QStringLiteral("HOUSE")));
    EXPECT_EQ(window->scriptPartsPanel()->scriptParts().last()->pageOrder(), 4);

    // Taking the heading away asks first: NO keeps it, YES removes the part and closes the gap.
    forgetRequests();
    // For this question the first button is NO and the second YES.
    answerAlerts({1});
    window->chkHasHeading()->click();
    EXPECT_EQ(alertMessages(), QStringList{alertOf("MESSAGE94TITLE", LocalizedStrings::text("MESSAGE94"))});
    EXPECT_TRUE(window->chkHasHeading()->isChecked());
    EXPECT_EQ(window->scriptPartsPanel()->scriptParts().size(), 4);
    answerAlerts({2});
    window->chkHasHeading()->click();
    EXPECT_FALSE(window->chkHasHeading()->isChecked());
    EXPECT_EQ(sceneColumn("HasHeading", k.s12).toLongLong(), 0);
    ASSERT_EQ(window->scriptPartsPanel()->scriptParts().size(), 3);
    EXPECT_EQ(window->scriptPartsPanel()->scriptParts().first()->partType(), 2);
    // The inner query sorts before group_concat joins, so the result shows the order and that no
    // number is missing.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(PageOrder) FROM (SELECT PageOrder FROM tblScriptPart "
                                   "WHERE SceneID = ? ORDER BY PageOrder)"),
                    {k.s12})
                  .toString(),
              QStringLiteral("1,2,3"));
    window->close();
}

// Follows the link rows and the department notes through adding, retyping and removing. Notes go
// with characters who are in the picture: going off screen drops them, coming back restores them.
TEST_F(SceneWindowTest, CharactersJoinLeaveAndChangeHowTheyAreInTheScene)
{
    ASSERT_TRUE(openScenes());
    for (const auto& [number, name] : QList<std::pair<int, const char*>>{{1, "ANNA"}, {2, "BEN"}})
        testdb::insertRow(m_document->database(), QStringLiteral("tblCharacter"),
                          {{QStringLiteral("CharacterNumber"), number},
                           {QStringLiteral("CharacterName"), QString::fromLatin1(name)}});
    const qint64 anna =
        value(QStringLiteral("SELECT CharacterID FROM tblCharacter WHERE CharacterName = 'ANNA'"))
            .toLongLong();
    const qint64 ben =
        value(QStringLiteral("SELECT CharacterID FROM tblCharacter WHERE CharacterName = 'BEN'"))
            .toLongLong();
    // The selector answers with the rows and the segment it is given.
    QList<int> rows;
    int segment = 0;
    // rows and segment are set before each click on Add. The selector's segments 0, 1 and 2 stand
    // for the stored types 1, 2 and 3.
    ModalDialog::setResponder([&](QDialog& dialog) {
        auto& selector = dynamic_cast<CharacterSelectorWindowController&>(dialog);
        for (const int row : rows)
            selector.lstCharacters()->item(row)->setSelected(true);
        selector.segments()->button(segment)->click();
        selector.save();
        return selector.result();
    });
    SceneWindowController* window = windowOn(k.s12);
    // The model keeps the view's rules through every reload and edit below.
    QAbstractItemModelTester tester(window->lstCharacters()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    window->tbTabs()->setCurrentIndex(2);
    ASSERT_EQ(window->selectedTab(), 3);
    // Ordered by id, so a character keeps its place in the list when only its type changes.
    const auto links = [this] {
        QStringList found;
        for (const QVariantList& row : testdb::rows(
                 m_document->database(),
                 QStringLiteral(
                     "SELECT c.CharacterName, l.CharacterInSceneTypeID FROM tblCharacterInScene l JOIN "
                     "tblCharacter c USING (CharacterID) WHERE l.SceneID = ? ORDER BY l.CharacterInSceneID"),
                 {k.s12}))
            found << row.at(0).toString() + QLatin1Char(' ') + row.at(1).toString();
        return found;
    };
    const auto notesOf = [this](qint64 character) {
        return value(QStringLiteral(
                         "SELECT count(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = ? "
                         "AND Source = 'Corvina'"),
                     {k.s12, character})
            .toLongLong();
    };
    struct Case {
        const char* name;
        QList<int> rows;
        int segment;
        QStringList links;
        qint64 annaNotes, benNotes, props;
    };
    // The cases add up on one scene. Character id 0 stands for the scene's general props note,
    // which the first character brings and later ones do not repeat. A character may have two rows
    // as long as their types differ, like ANNA with 1 and 2.
    const QList<Case> cases = {
        {"the first brings four notes and the props note", {0}, 0, {"ANNA 1"}, 4, 0, 1},
        {"a second only its four", {1}, 2, {"ANNA 1", "BEN 3"}, 4, 4, 1},
        {"on screen again adds nothing", {0, 1}, 0, {"ANNA 1", "BEN 3"}, 4, 4, 1},
        {"off screen adds a second row, no notes", {0}, 1, {"ANNA 1", "BEN 3", "ANNA 2"}, 4, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows = c.rows;
        segment = c.segment;
        QTest::mouseClick(window->cmdCharacterAdd(), Qt::LeftButton);
        EXPECT_EQ(links(), c.links);
        EXPECT_EQ(notesOf(anna), c.annaNotes);
        EXPECT_EQ(notesOf(ben), c.benNotes);
        EXPECT_EQ(notesOf(0), c.props);
        EXPECT_EQ(window->lstCharacters()->model()->rowCount(), c.links.size());
    }
    EXPECT_EQ(window->lstCharacters()->model()->index(0, 1).data().toString(), QStringLiteral("ANNA"));

    // Retyping: on screen to off screen asks and drops the notes; a type the character has is refused.
    const QStringList labels = {LocalizedStrings::text("ONSCREEN").toUpper(),
                                LocalizedStrings::text("OFFSCREEN").toUpper(),
                                LocalizedStrings::text("NONSPEAKING").toUpper()};
    // Finds the row by name and type, because ANNA is listed twice. It gives -1 when there is
    // none.
    const auto rowOf = [window](const char* name, qint64 type) {
        for (int row = 0; row < window->charactersTab()->charactersInScene().size(); ++row)
            if (window->charactersTab()->charactersInScene().at(row)->characterName().value_or(QString()) ==
                    QLatin1String(name) &&
                window->charactersTab()->charactersInScene().at(row)->characterInSceneTypeID() == type)
                return row;
        return -1;
    };
    forgetRequests();
    // The second button keeps the type; the first one, used next, changes it and deletes BEN's
    // four notes.
    answerAlerts({2});
    window->charactersTab()->setInSceneType(rowOf("BEN", 3), labels.at(1));
    EXPECT_EQ(alerts().first().title, LocalizedStrings::text("MESSAGE1029TITLE"));
    EXPECT_EQ(links().at(1), QStringLiteral("BEN 3"));
    answerAlerts({1});
    window->charactersTab()->setInSceneType(rowOf("BEN", 3), labels.at(1));
    EXPECT_EQ(links().at(1), QStringLiteral("BEN 2"));
    EXPECT_EQ(notesOf(ben), 0);
    // Back on screen, the notes it lacks come back.
    window->charactersTab()->setInSceneType(rowOf("BEN", 2), labels.at(0));
    EXPECT_EQ(links().at(1), QStringLiteral("BEN 1"));
    EXPECT_EQ(notesOf(ben), 4);
    forgetRequests();
    window->charactersTab()->setInSceneType(rowOf("ANNA", 1), labels.at(1));
    // The first alert is the question about the notes, the second the refusal, because ANNA
    // already has an off-screen row.
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().last().message, LocalizedStrings::text("MESSAGE1010"));
    EXPECT_EQ(links().first(), QStringLiteral("ANNA 1"));
    // Any other text stores no type.
    window->charactersTab()->setInSceneType(rowOf("BEN", 1), QStringLiteral("SOMETIMES"));
    EXPECT_EQ(links().at(1), QStringLiteral("BEN 0"));

    // Removing asks first; the character's last row takes its notes along.
    window->lstCharacters()->selectRow(rowOf("BEN", 0));
    EXPECT_TRUE(window->cmdCharacterDelete()->isEnabled());
    forgetRequests();
    answerAlerts({2});
    QTest::mouseClick(window->cmdCharacterDelete(), Qt::LeftButton);
    EXPECT_EQ(alerts().first().title, LocalizedStrings::text("MESSAGE1011TITLE"));
    // Both of ANNA's rows and her notes are left alone.
    EXPECT_EQ(links(), (QStringList{QStringLiteral("ANNA 1"), QStringLiteral("ANNA 2")}));
    EXPECT_EQ(notesOf(ben), 0);
    EXPECT_EQ(notesOf(anna), 4);

    // Leaving the tab gives the rows back.
    const std::shared_ptr<CharacterInScene> held = window->charactersTab()->charactersInScene().first();
    const qint64 count = held->userCount();
    window->tbTabs()->setCurrentIndex(0);
    EXPECT_TRUE(window->charactersTab()->charactersInScene().isEmpty());
    // The last holder's release takes a record out of the cache.
    EXPECT_TRUE(held->userCount() == count - 1 ||
                !m_document->currentProduction()->characterInSceneForID(held->characterInSceneID()));
    window->close();
    ModalDialog::setResponder({});
}

// Builds the notes by hand and follows the notes tab: merging, grouping and colours, typing, the
// item picker and copying from another scene.
TEST_F(SceneWindowTest, DepartmentNotesShowEditAndCopy)
{
    ASSERT_TRUE(openScenes());
    sqlite3* db = m_document->database();
    const auto row = [db](const char* table, std::initializer_list<std::pair<QString, QVariant>> values) {
        return testdb::insertRow(db, QString::fromLatin1(table), values);
    };
    const qint64 anna = row("tblCharacter", {{QStringLiteral("CharacterNumber"), 1},
                                             {QStringLiteral("CharacterName"), QStringLiteral("ANNA")}});
    const qint64 ben = row("tblCharacter", {{QStringLiteral("CharacterNumber"), 2},
                                            {QStringLiteral("CharacterName"), QStringLiteral("BEN")}});
    // The notes are written with the source Corvina, the same one the characters test counts by.
    const auto note = [&](qint64 scene, qint64 character, qint64 department, const char* items,
                          const char* notes) {
        return row("tblSceneCharacterNote", {{QStringLiteral("SceneID"), scene},
                                             {QStringLiteral("CharacterID"), character},
                                             {QStringLiteral("DepartmentID"), department},
                                             {QStringLiteral("Source"), QStringLiteral("Corvina")},
                                             {QStringLiteral("ItemsNotes"), QString::fromLatin1(items)},
                                             {QStringLiteral("GeneralNotes"), QString::fromLatin1(notes)}});
    };
    // Scene 12: two general props notes, then ANNA's and BEN's four; scene 13 shares ANNA, with
    // empty notes.
    const qint64 props = note(k.s12, 0, 4, "lamp", "by the door");
    note(k.s12, 0, 4, "rope", "coiled");
    QList<qint64> annaNotes;
    // Written department by department, so ANNA's and BEN's rows alternate in the file while the
    // table groups them by character. annaNotes holds her ids in department order: at(0) is
    // wardrobe, at(1) hair.
    for (qint64 department = 1; department <= 4; ++department) {
        annaNotes << note(k.s12, anna, department, department == 1 ? "HAT" : "", "");
        note(k.s12, ben, department, "", "");
        note(k.s13, anna, department, "", "");
    }
    row("tblCharacterInScene", {{QStringLiteral("SceneID"), k.s13},
                                {QStringLiteral("CharacterID"), anna},
                                {QStringLiteral("CharacterInSceneTypeID"), 1}});
    // The description ends in a space, to check that typing "hat" later still finds it.
    row("tblSmartListItem", {{QStringLiteral("ItemType"), 1},
                             {QStringLiteral("CharacterID"), anna},
                             {QStringLiteral("Description"), QStringLiteral("hat ")}});
    row("tblSmartListItem", {{QStringLiteral("ItemType"), 2},
                             {QStringLiteral("CharacterID"), anna},
                             {QStringLiteral("Description"), QStringLiteral("braid")}});

    SceneWindowController* window = windowOn(k.s12);
    window->window()->resize(878, 720);
    QAbstractItemModelTester tester(window->lstSceneCharacterNotes()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    window->tbTabs()->setCurrentIndex(3);
    ASSERT_EQ(window->selectedTab(), 4);
    QAbstractItemModel* model = window->lstSceneCharacterNotes()->model();
    // One props note is left, holding both notes' texts.
    ASSERT_EQ(model->rowCount(), 9);
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT count(*) FROM tblSceneCharacterNote WHERE SceneID = ? AND CharacterID = 0"),
                    {k.s12})
                  .toLongLong(),
              1);
    // The older of the two notes survives. Items are joined with a comma, general notes with a
    // line break.
    EXPECT_EQ(
        value(QStringLiteral("SELECT ItemsNotes || '|' || GeneralNotes FROM tblSceneCharacterNote WHERE "
                             "SceneCharacterNoteID = ?"),
              {props})
            .toString(),
        QStringLiteral("lamp,rope|by the door\ncoiled"));
    const QColor tint(243, 246, 250);
    struct Shown {
        int row;
        const char* character;
        const char* department;
        bool tinted;
    };
    // Row 0 is the props note, rows 1 to 4 are ANNA's and rows 5 to 8 BEN's. The name stands on
    // the first row of a group, and the tint changes with the group and not with the row.
    const QList<Shown> shown = {
        {0, "", "", true},       {1, "1 - ANNA", "WARDROBE", false}, {2, "", "HAIR", false},
        {4, "", "PROPS", false}, {5, "2 - BEN", "WARDROBE", true},   {8, "", "PROPS", true}};
    for (const Shown& expected : shown) {
        SCOPED_TRACE(expected.row);
        const QString character = expected.row == 0 ? LocalizedStrings::text("GENERALSCENEPROPS")
                                                    : QString::fromLatin1(expected.character);
        EXPECT_EQ(model->index(expected.row, 0).data().toString(), character);
        EXPECT_EQ(model->index(expected.row, 1).data().toString(),
                  *expected.department ? LocalizedStrings::text(expected.department) : QString());
        EXPECT_EQ(model->index(expected.row, 2).data(Qt::BackgroundRole).value<QColor>(),
                  expected.tinted ? tint : QColor(Qt::white));
    }
    // Showing and scrolling the table reads nothing from the file.
    {
        // Covers painting and scrolling, so the texts and colours must come from what the tab has
        // already loaded.
        StatementTrace trace(db);
        (void)window->lstSceneCharacterNotes()->grab();
        window->lstSceneCharacterNotes()->scrollToBottom();
        (void)window->lstSceneCharacterNotes()->grab();
        EXPECT_EQ(trace.statements(), QStringList());
    }

    // Items typed join the character's smart list when it lacks them.
    ASSERT_TRUE(model->setData(model->index(1, 2), QStringLiteral("hat, coat"), Qt::EditRole));
    EXPECT_EQ(
        value(QStringLiteral("SELECT ItemsNotes FROM tblSceneCharacterNote WHERE SceneCharacterNoteID = ?"),
              {annaNotes.at(0)})
            .toString(),
        QStringLiteral("hat, coat"));
    // Of "hat, coat" only the coat is new; the remembered "hat " counts as the same item.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT group_concat(Description, '|') FROM tblSmartListItem WHERE CharacterID = ? "
                        "AND ItemType = 1"),
                    {anna})
                  .toString(),
              QStringLiteral("hat |coat"));
    // Rows are as high as their wrapped items or notes, never lower than the table's rows, and
    // follow a column's new width.
    QHeaderView* rows = window->lstSceneCharacterNotes()->verticalHeader();
    const int base = rows->defaultSectionSize();
    // Row 0 holds two lines of general notes since the merge. Row 1 fits on one line until its
    // column is narrowed to 40, and row 3 is empty and stays at the base height throughout.
    EXPECT_GT(rows->sectionSize(0), base);
    EXPECT_EQ(rows->sectionSize(1), base);
    EXPECT_EQ(rows->sectionSize(3), base);
    window->lstSceneCharacterNotes()->setColumnWidth(SceneNotesModel::Items, 40);
    EXPECT_GT(rows->sectionSize(1), base);
    EXPECT_EQ(rows->sectionSize(3), base);
    window->lstSceneCharacterNotes()->setColumnWidth(SceneNotesModel::Items, 260);
    EXPECT_EQ(rows->sectionSize(1), base);
    ASSERT_TRUE(model->setData(model->index(2, 4), QStringLiteral("Wet hair"), Qt::EditRole));
    EXPECT_EQ(
        value(QStringLiteral("SELECT GeneralNotes FROM tblSceneCharacterNote WHERE SceneCharacterNoteID = ?"),
              {annaNotes.at(1)})
            .toString(),
        QStringLiteral("Wet hair"));

    // The item picker on ANNA's hair note offers her remembered hair items; the one chosen joins the
    // note, and the table shows it.
    QStringList pickerOffered;
    // Picks the first item on offer, adds it and closes the picker with Done.
    ModalDialog::setResponder([&pickerOffered](QDialog& dialog) {
        auto& picker = dynamic_cast<SmartListWindowController&>(dialog);
        pickerOffered = picker.model()->stringList();
        picker.lstUnused()->selectionModel()->select(picker.model()->index(0),
                                                     QItemSelectionModel::ClearAndSelect);
        picker.addSelectedItem();
        picker.cmdDone()->click();
        return picker.result();
    });
    // The picker needs a selected note, as it works for that note's character and department.
    EXPECT_FALSE(window->cmdSelectItems()->isEnabled());
    window->lstSceneCharacterNotes()->selectRow(2);
    ASSERT_TRUE(window->cmdSelectItems()->isEnabled());
    QTest::mouseClick(window->cmdSelectItems(), Qt::LeftButton);
    // Wardrobe items such as hat and coat are not offered, because the hair note has an item type
    // of its own.
    EXPECT_EQ(pickerOffered, QStringList{QStringLiteral("braid")});
    EXPECT_EQ(
        value(QStringLiteral("SELECT ItemsNotes FROM tblSceneCharacterNote WHERE SceneCharacterNoteID = ?"),
              {annaNotes.at(1)})
            .toString(),
        QStringLiteral("braid"));
    EXPECT_EQ(model->index(2, 2).data().toString(), QStringLiteral("braid"));
    // The general note typed before is kept when the items change.
    EXPECT_EQ(model->index(2, 4).data().toString(), QStringLiteral("Wet hair"));
    const QImage image = screenshot::save(*window->window(), QStringLiteral("SceneWindowController-notes"));
    EXPECT_GT(screenshot::colours(image), 2);

    // Copying from scene 13, the one that shares ANNA, empties her notes here and leaves BEN's.
    QStringList offered;
    // Records the scenes on offer and takes the first. Scene 13 is the one other scene with ANNA
    // in it.
    ModalDialog::setResponder([&offered](QDialog& dialog) {
        auto& picker = dynamic_cast<ScenePickerWindowController&>(dialog);
        for (int r = 0; r < picker.lstScenes()->rowCount(); ++r)
            offered << picker.lstScenes()->item(r, 0)->text();
        picker.lstScenes()->selectRow(0);
        picker.selectScene();
        return picker.result();
    });
    const qint64 before = value(QStringLiteral("SELECT count(*) FROM tblSceneCharacterNote")).toLongLong();
    QTest::mouseClick(window->cmdCopyFromScene(), Qt::LeftButton);
    EXPECT_EQ(offered, QStringList{QStringLiteral("13")});
    // Copying overwrites the notes already there: the number of rows is the same before and after.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblSceneCharacterNote")).toLongLong(), before);
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT ItemsNotes || GeneralNotes FROM tblSceneCharacterNote WHERE SceneID = ? AND "
                        "CharacterID = ? AND DepartmentID IN (1, 2)"),
                    {k.s12, anna})
                  .toString(),
              QString());
    EXPECT_EQ(model->index(1, 2).data().toString(), QString());
    window->close();
    ModalDialog::setResponder({});
}

// The same scene window is reached from a shot, and asking twice must not open a second one.
TEST_F(SceneWindowTest, TheShotWindowsSceneButtonOpensTheSceneWindowOnce)
{
    ASSERT_TRUE(openScenes());
    const qint64 shot = value(QStringLiteral("SELECT ShotID FROM tblShot WHERE Slates = '12A'")).toLongLong();
    // The fixture's shot 12A is not linked to a scene, so the link is written before the shot
    // window loads its scenes.
    testdb::insertRow(m_document->database(), QStringLiteral("tblShotScene"),
                      {{QStringLiteral("ShotID"), shot},
                       {QStringLiteral("SceneID"), k.s12},
                       {QStringLiteral("ShotOrder"), 1}});
    const qint64 take =
        value(QStringLiteral("SELECT TakeID FROM tblTake WHERE ShotID = ?"), {shot}).toLongLong();
    auto* shotWindow = qobject_cast<ShotWindowController*>(m_document->openShotWindow(take, nullptr, 1));
    ASSERT_NE(shotWindow, nullptr);
    ASSERT_EQ(shotWindow->scenesInShot().size(), 1);
    // Calls what the button in the table's cell calls, for row 0.
    shotWindow->cellButtonClicked(QStringLiteral("lstScenesInShot"), QStringLiteral("showShotScene"), 0);
    settle();
    ASSERT_EQ(sceneWindows().size(), 1);
    SceneWindowController* window = sceneWindows().first();
    ASSERT_TRUE(window->scene());
    EXPECT_EQ(window->scene()->sceneID(), k.s12);
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_EQ(window->tfSceneNumber()->text(), QStringLiteral("12"));
    // Asked again, the open window is the one shown.
    window->window()->hide();
    shotWindow->cellButtonClicked(QStringLiteral("lstScenesInShot"), QStringLiteral("showShotScene"), 0);
    settle();
    // A hidden window is not a closed one, so it is found and shown again.
    ASSERT_EQ(sceneWindows().size(), 1);
    EXPECT_EQ(sceneWindows().first(), window);
    EXPECT_TRUE(window->window()->isVisible());
    window->close();
    shotWindow->close();
    settle();
}

// Takes the window through the steps that borrow records, then compares the cache's counts with
// those from before. A hold that was not returned shows as a difference in its list.
TEST_F(SceneWindowTest, ClosingGivesBackEveryRecordItHeld)
{
    ASSERT_TRUE(openScenes(false, true, [](ScriptFixture& f) {
        f.add(QStringLiteral("tblCharacter"), {{QStringLiteral("CharacterNumber"), 1},
                                               {QStringLiteral("CharacterName"), QStringLiteral("ANNA")}});
    }));
    Production& store = *m_document->currentProduction();
    // Taken before the window exists, so just what the window borrows can make a difference.
    const ProductionListCounts before = store.listCounts();
    const std::shared_ptr<Scene> listed = m_document->scenes().at(1);
    ASSERT_EQ(listed->sceneID(), k.s12);
    const qint64 held = listed->userCount();

    // One responder serves both dialogs of this test, the character selector and the part editor,
    // and tells them apart by type.
    ModalDialog::setResponder([](QDialog& dialog) {
        if (auto* selector = dynamic_cast<CharacterSelectorWindowController*>(&dialog)) {
            selector->lstCharacters()->item(0)->setSelected(true);
            selector->segments()->button(0)->click();
            selector->save();
            return selector->result();
        }
        if (auto* editor = dynamic_cast<ScriptPartWindowController*>(&dialog)) {
            editor->txtText()->setPlainText(QStringLiteral("Thunder."));
            editor->cmdDone()->click();
        }
        return int(QDialog::Accepted);
    });
    SceneWindowController* window = windowOn(k.s12);
    // A character joins (with its notes), the notes tab is shown, a part is added and one deleted,
    // and Next and Previous show other scenes.
    window->tbTabs()->setCurrentIndex(2);
    QTest::mouseClick(window->cmdCharacterAdd(), Qt::LeftButton);
    ASSERT_EQ(window->charactersTab()->charactersInScene().size(), 1);
    window->tbTabs()->setCurrentIndex(3);
    // Four notes for the new character and the scene's props note.
    EXPECT_EQ(window->notesTab()->sceneCharacterNotes().size(), 5);
    QTest::mouseClick(window->cmdScriptPartAdd(), Qt::LeftButton);
    window->scriptPartsPanel()->scriptPartSingleClicked(0);
    answerAlerts({2});
    QTest::mouseClick(window->cmdScriptPartDelete(), Qt::LeftButton);
    // Three parts, one added and one deleted. The part deleted is the first, so the camera mark on
    // the dialogue is not involved.
    ASSERT_EQ(window->scriptPartsPanel()->scriptParts().size(), 3);
    // Going to another scene and back makes the window release and load its records again along
    // the way.
    window->sceneNext();
    window->scenePrevious();
    EXPECT_EQ(window->scene()->sceneID(), k.s12);
    QTest::mouseClick(window->cmdDone(), Qt::LeftButton);
    settle();
    ModalDialog::setResponder({});

    // Looks for entries left behind in the cache, which equal counts alone might not show.
    EXPECT_EQ(integrity::staleCacheEntries(store), QStringList());
    const ProductionListCounts after = store.listCounts();
    const QList<std::pair<const char*, qint64 ProductionListCounts::*>> lists = {
        {"scenes", &ProductionListCounts::scenes},
        {"script parts", &ProductionListCounts::scriptParts},
        {"characters", &ProductionListCounts::characters},
        {"characters in scenes", &ProductionListCounts::characterInScenes},
        {"scene character notes", &ProductionListCounts::sceneCharacterNotes},
        {"scene credits", &ProductionListCounts::sceneCrediteds},
        {"eighths changes", &ProductionListCounts::eighthsChangeds},
        {"smart-list items", &ProductionListCounts::smartListItems}};
    for (const auto& [name, count] : lists)
        EXPECT_EQ(after.*count, before.*count) << name;
    EXPECT_EQ(listed->userCount(), held);
}

// The box can be used to give a scene its revision, but not to change one it already has.
TEST_F(SceneWindowTest, TheRevisionBoxIsOpenOnlyForASceneWithoutARevision)
{
    qint64 blue = 0;
    ASSERT_TRUE(openScenes(false, true, [this, &blue](ScriptFixture& f) {
        f.add(QStringLiteral("tblScriptRevision"),
              {{QStringLiteral("Description"), QStringLiteral("White")}});
        blue = f.add(QStringLiteral("tblScriptRevision"),
                     {{QStringLiteral("Description"), QStringLiteral("Blue")}});
        f.exec(QStringLiteral("UPDATE tblScene SET ScriptRevisionID = %1 WHERE SceneID = %2")
                   .arg(blue)
                   .arg(k.s13));
        f.exec(QStringLiteral("UPDATE tblScene SET ScriptRevisionID = 0 WHERE SceneID = %1").arg(k.s12));
    }));
    struct Case {
        qint64 SceneKeys::*scene;
        const char* shown;
        int index;
        bool enabled;
    };
    // Index -1 means nothing chosen. Both revisions are listed in either case, White at 0 and Blue
    // at 1.
    for (const Case& c : {Case{&SceneKeys::s12, "", -1, true}, Case{&SceneKeys::s13, "Blue", 1, false}}) {
        SCOPED_TRACE(c.shown);
        SceneWindowController* window = windowOn(k.*(c.scene));
        QComboBox* box = window->cmbRevisionDescription();
        EXPECT_EQ(box->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(box->currentIndex(), c.index);
        EXPECT_EQ(box->isEnabled(), c.enabled);
        EXPECT_EQ(box->count(), 2);
        window->close();
    }
    // Showing a scene with a revision, then one without, opens the box again.
    SceneWindowController* window = windowOn(k.s13);
    Borrowing<Scene> other(m_document->currentProduction(), &ProductionCache::releaseScenes);
    m_document->currentProduction()->retainScene(other.records(), k.s12);
    // The same window is given another scene, so the state left by scene 13 must be undone and not
    // merely set on opening.
    window->setScene(other.first());
    EXPECT_TRUE(window->cmbRevisionDescription()->isEnabled());
    EXPECT_EQ(window->cmbRevisionDescription()->currentText(), QString());
    window->close();
}

// The credit is written by the dialog, so the window has to read the scene again once it closes.
// Scene 11 starts without a credit.
TEST_F(SceneWindowTest, CreditRunsTheCreditingWindowThenShowsTheSceneAfresh)
{
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s11);
    ASSERT_EQ(window->tfEighthsCredited()->text(), QStringLiteral("0"));
    QString offeredDay;
    int runs = 0;
    // Plays the user: notes the day on offer, credits 3 eighths and 20 seconds, and closes the
    // dialog.
    ModalDialog::setResponder([&](QDialog& dialog) {
        auto& credits = dynamic_cast<SceneCreditWindowController&>(dialog);
        ++runs;
        // Without a day of the caller's, the last day not yet credited is offered.
        offeredDay = credits.cmbShootDay()->currentText();
        credits.tfEighths()->setText(QStringLiteral("3"));
        credits.tfSeconds()->setText(QStringLiteral("20"));
        credits.addCredit();
        credits.done(QDialog::Accepted);
        return credits.result();
    });
    QTest::mouseClick(window->cmdCreditScene(), Qt::LeftButton);
    ModalDialog::setResponder({});
    // Guards the checks below: without a run they would be reading an unchanged scene.
    ASSERT_EQ(runs, 1);
    EXPECT_TRUE(offeredDay.startsWith(QStringLiteral("Day 2"))) << offeredDay.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT ShootDayID || '/' || EighthsCredited FROM tblSceneCredited WHERE "
                                   "SceneID = ?"),
                    {k.s11})
                  .toString(),
              QStringLiteral("%1/3").arg(k.day2));
    // Scene 11 has 4 eighths and only 3 are credited, so the credited day stays empty and the
    // colour is yellow.
    const QList<QPair<QLineEdit*, QString>> shown = {{window->tfEighthsCredited(), QStringLiteral("3")},
                                                     {window->tfPagesCredited(), Toolkit::stringWithPages(3)},
                                                     {window->tfActualMinutes(), Toolkit::stringWithMin(20)},
                                                     {window->tfActualSeconds(), QStringLiteral("20")},
                                                     {window->tfShootDayCredited(), QString()}};
    for (const auto& [field, text] : shown)
        EXPECT_EQ(field->text(), text) << field->objectName().toStdString();
    EXPECT_EQ(baseOf(window->tfEighthsCredited()), StatusColors::yellowColor());
    window->close();
}

// The scene is action, dialogue, action, and a speech is inserted after the first part. Whether
// numbers are given out again depends on the NUMBERDIALOGUE setting.
TEST_F(SceneWindowTest, ANewSpeechRenumbersTheDialogueWhenDialogueIsNumbered)
{
    struct Case {
        const char* setting;
        QStringList numbers; // by page order
    };
    // With Y the new speech becomes 1 and the old one, stored as 7, becomes 2. With N the new
    // speech has no number and the old one keeps its 7. Action parts stay without a number in
    // both.
    for (const Case& c : {Case{"Y", {"", "1", "2", ""}}, Case{"N", {"", "", "7", ""}}}) {
        SCOPED_TRACE(c.setting);
        ASSERT_TRUE(openScenes(false, true, [this, &c](ScriptFixture& f) {
            f.setSetting(QStringLiteral("NUMBERDIALOGUE"), QString::fromLatin1(c.setting));
            f.exec(QStringLiteral("UPDATE tblScriptPart SET DialogueNumber = '7' WHERE ScriptPartID = %1")
                       .arg(k.parts.at(1)));
        }));
        // The editor makes the new part a speech.
        ModalDialog::setResponder([](QDialog& dialog) {
            auto& editor = dynamic_cast<ScriptPartWindowController&>(dialog);
            editor.typeSelected(ScriptPartWindowController::segmentForPartType(3));
            editor.txtText()->setPlainText(QStringLiteral("Come in."));
            editor.cmdDone()->click();
            return int(QDialog::Accepted);
        });
        SceneWindowController* window = windowOn(k.s12);
        // Selecting the first part makes Add insert behind it and not at the end.
        window->scriptPartsPanel()->scriptPartSingleClicked(0);
        QTest::mouseClick(window->cmdScriptPartAdd(), Qt::LeftButton);
        ModalDialog::setResponder({});
        QStringList numbers;
        for (const QVariantList& row :
             testdb::rows(m_document->database(),
                          QStringLiteral("SELECT PartType, coalesce(DialogueNumber, ''), PageOrder FROM "
                                         "tblScriptPart WHERE SceneID = ? ORDER BY PageOrder"),
                          {k.s12}))
            numbers << row.at(1).toString();
        EXPECT_EQ(numbers, c.numbers);
        ASSERT_EQ(window->scriptPartsPanel()->scriptParts().size(), 4);
        EXPECT_EQ(window->scriptPartsPanel()->scriptParts().at(1)->partType(), 3);
        window->close();
        settle();
        m_document->close();
        settle();
    }
}

// Repeats the check on reading for a long table, where fetching row by row would show in the trace
// at once.
TEST_F(SceneWindowTest, TheNotesOfAFortyCharacterSceneShowAndScrollWithoutReading)
{
    ASSERT_TRUE(openScenes(false, true, [this](ScriptFixture& f) {
        f.add(QStringLiteral("tblSceneCharacterNote"), {{QStringLiteral("SceneID"), k.s12},
                                                        {QStringLiteral("CharacterID"), 0},
                                                        {QStringLiteral("DepartmentID"), 4}});
        for (int number = 1; number <= 40; ++number) {
            const qint64 character =
                f.add(QStringLiteral("tblCharacter"),
                      {{QStringLiteral("CharacterNumber"), number},
                       {QStringLiteral("CharacterName"), QStringLiteral("CHARACTER %1").arg(number)}});
            f.add(QStringLiteral("tblCharacterInScene"), {{QStringLiteral("SceneID"), k.s12},
                                                          {QStringLiteral("CharacterID"), character},
                                                          {QStringLiteral("CharacterInSceneTypeID"), 1}});
            for (qint64 department = 1; department <= 4; ++department)
                f.add(QStringLiteral("tblSceneCharacterNote"),
                      {{QStringLiteral("SceneID"), k.s12},
                       {QStringLiteral("CharacterID"), character},
                       {QStringLiteral("DepartmentID"), department},
                       {QStringLiteral("ItemsNotes"),
                        QStringLiteral("coat, hat, scarf, gloves, boots %1").arg(number)},
                       {QStringLiteral("GeneralNotes"),
                        QStringLiteral("Wet from the rain in scene %1").arg(number)}});
        }
    }));
    SceneWindowController* window = windowOn(k.s12);
    window->window()->resize(878, 720);
    window->window()->show();
    window->tbTabs()->setCurrentIndex(3);
    settle();
    QTableView* table = window->lstSceneCharacterNotes();
    // One props note and 40 characters with four notes each: 1 + 160 = 161.
    ASSERT_EQ(table->model()->rowCount(), 161);
    // Character 40 starts after the props row and 39 groups of four, at 1 + 156 = 157.
    EXPECT_EQ(table->model()->index(157, 0).data().toString(), QStringLiteral("40 - CHARACTER 40"));
    {
        StatementTrace trace(m_document->database());
        // Jumps to rows far apart, so that parts of the table not painted before come into view.
        for (const int at : {0, 40, 120, 160}) {
            table->scrollTo(table->model()->index(at, 2));
            table->viewport()->repaint();
            (void)table->grab();
        }
        // A new column width makes the row heights be worked out again, which must not read
        // either.
        table->setColumnWidth(SceneNotesModel::Items, 180);
        table->scrollToTop();
        table->viewport()->repaint();
        EXPECT_EQ(trace.statements(), QStringList());
    }
    window->close();
}

// Checks painted pixels, because size and colour of these marks are visible nowhere else. Scene 13
// is used for its act and its change from page 2 to page 3.
TEST_F(SceneWindowTest, PageMarksAreSmallAndGreyAndActLinesShowTheFirstPartsSelection)
{
    ASSERT_TRUE(openScenes());
    SceneWindowController* window = windowOn(k.s13);
    window->window()->resize(878, 720);
    settle();
    const auto framesOf = [window](ScriptViewLayout::Kind kind) {
        QList<QRectF> frames;
        for (const auto& field : window->scriptPartsPanel()->scriptLayout().layout.fields)
            if (field.kind == kind)
                frames << field.frame;
        return frames;
    };
    const QList<QRectF> acts = framesOf(ScriptViewLayout::Kind::ActLabel);
    // Scene 13 is the whole of ACT ONE, so the act's opening and its closing line are both drawn
    // here.
    ASSERT_EQ(acts.size(), 2);
    const QList<QRectF> marks = framesOf(ScriptViewLayout::Kind::PageMark);
    ASSERT_FALSE(marks.isEmpty());
    const auto colourAt = [](const QImage& image, const QPointF& at) {
        return QColor(image.pixel(at.toPoint()));
    };
    window->scriptPartsPanel()->scriptPartSingleClicked(0);
    const QImage selected = window->scriptPartsPanel()->scriptFieldsView()->grab().toImage();
    // A point just inside the corner shows the line's background and stays clear of its lettering.
    for (const QRectF& act : acts)
        EXPECT_EQ(colourAt(selected, act.topLeft() + QPointF(3, 2)), StatusColors::yellowColor());
    // The mark's darkest pixel is grey: something is drawn, and not in black.
    int darkest = 255;
    const QRect mark = marks.first().toRect();
    // Goes over every pixel of the mark. A result near 255 would mean that nothing was drawn, and
    // one below 120 that the text is too close to black.
    for (int y = mark.top(); y <= mark.bottom(); ++y)
        for (int x = mark.left(); x <= mark.right(); ++x)
            darkest = std::min(darkest, qGray(selected.pixel(x, y)));
    EXPECT_GE(darkest, 120);
    EXPECT_LT(darkest, 225);
    // Another part selected, the act lines are white again.
    window->scriptPartsPanel()->scriptPartSingleClicked(1);
    const QImage other = window->scriptPartsPanel()->scriptFieldsView()->grab().toImage();
    for (const QRectF& act : acts)
        EXPECT_EQ(colourAt(other, act.topLeft() + QPointF(3, 2)), QColor(Qt::white));
    window->close();
}

// Next follows the order of the list the scene belongs to, so the same window steps differently
// when the user sorts the current list by another column.
TEST_F(SceneWindowTest, NextStepsThroughTheScenesOwnList)
{
    ASSERT_TRUE(openScenes());
    // Clicks the current list's header of the column, as the user sorts it.
    const auto sortBy = [this](const char* identifier) {
        QAbstractItemModel* model = m_document->lstScenesCurrent()->model();
        // Finds the column by its identifier, so the test does not depend on where it stands.
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal, SceneListModel::IdentifierRole).toString() ==
                QLatin1String(identifier))
                m_document->tableViewDidClickTableColumn(m_document->lstScenesCurrent(), column);
        ASSERT_EQ(m_document->scenesCurrentSortOrderIdentifier(), QLatin1String(identifier));
    };
    struct Case {
        const char* name;
        const char* sortedBy;
        qint64 SceneKeys::*from;
        bool wishList;
        QList<qint64 SceneKeys::*> then;
    };
    // By script day, 11 is followed by the omitted 14, since both are on day "1", and then by 12
    // on day "2". Where a scene is named twice, it is the last of its list and the second step
    // must stay on it.
    const QList<Case> cases = {
        {"current, by number", "sceneNumber", &SceneKeys::s11, false, {&SceneKeys::s12, &SceneKeys::s13}},
        {"current, by script day",
         "scriptDay",
         &SceneKeys::s11,
         false,
         {&SceneKeys::omitted, &SceneKeys::s12}},
        {"previous versions, by number",
         "sceneNumber",
         &SceneKeys::previous,
         false,
         {&SceneKeys::previous15, &SceneKeys::previous15}},
        {"wish list, as held", "sceneNumber", &SceneKeys::wish, true, {&SceneKeys::wish2, &SceneKeys::wish2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sortBy(c.sortedBy);
        SceneWindowController* window = windowOn(k.*(c.from), c.wishList);
        for (const auto next : c.then) {
            window->sceneNext();
            ASSERT_TRUE(window->scene());
            EXPECT_EQ(window->scene()->sceneID(), k.*next);
        }
        window->close();
    }
}

// The tab's rows are loaded on choosing it, even when it is already the current one, and again
// when the window moves to another scene.
TEST_F(SceneWindowTest, TheShownTabLoadsAgainWhenChosenAgainOrForAnotherScene)
{
    qint64 anna = 0;
    ASSERT_TRUE(openScenes(false, true, [this, &anna](ScriptFixture& f) {
        anna = f.add(QStringLiteral("tblCharacter"),
                     {{QStringLiteral("CharacterNumber"), 1},
                      {QStringLiteral("CharacterName"), QStringLiteral("ANNA")}});
        f.add(QStringLiteral("tblCharacterInScene"), {{QStringLiteral("SceneID"), k.s13},
                                                      {QStringLiteral("CharacterID"), anna},
                                                      {QStringLiteral("CharacterInSceneTypeID"), 1}});
    }));
    SceneWindowController* window = windowOn(k.s12);
    window->window()->resize(878, 720);
    window->window()->show();
    settle();
    QTabBar* bar = window->tbTabs()->tabBar();
    // A real click on the tab bar is needed: setting the current index to the value it already has
    // gives no change signal, so it could not stand in for the second click.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    ASSERT_EQ(window->selectedTab(), 3);
    EXPECT_EQ(window->lstCharacters()->model()->rowCount(), 0);
    // A row written elsewhere shows once the tab is chosen again.
    testdb::insertRow(m_document->database(), QStringLiteral("tblCharacterInScene"),
                      {{QStringLiteral("SceneID"), k.s12},
                       {QStringLiteral("CharacterID"), anna},
                       {QStringLiteral("CharacterInSceneTypeID"), 2}});
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    ASSERT_EQ(window->lstCharacters()->model()->rowCount(), 1);
    EXPECT_EQ(window->charactersTab()->charactersInScene().first()->characterInSceneTypeID(), 2);
    // Another scene shows its own rows on the same tab.
    window->sceneNext();
    ASSERT_EQ(window->scene()->sceneID(), k.s13);
    // The tab stays where it was while its rows change from scene 12's to scene 13's.
    EXPECT_EQ(window->selectedTab(), 3);
    ASSERT_EQ(window->charactersTab()->charactersInScene().size(), 1);
    EXPECT_EQ(window->charactersTab()->charactersInScene().first()->sceneID(), k.s13);
    EXPECT_EQ(window->charactersTab()->charactersInScene().first()->characterInSceneTypeID(), 1);
    window->close();
}

// The document keeps a single script window, and each scene window's button moves it to its own
// scene.
TEST_F(SceneWindowTest, ShowScriptBringsTheOneWholeScriptWindowForwardAtTheScene)
{
    ASSERT_TRUE(openScenes());
    const auto scriptWindows = [this] {
        QList<FullScriptWindowController*> found;
        for (WindowController* controller : m_document->windowControllers())
            if (auto* script = qobject_cast<FullScriptWindowController*>(controller);
                script && !script->isClosed())
                found << script;
        return found;
    };
    // The first click opens the script; in a short window it scrolls to the scene of each click.
    for (const qint64 scene : {k.s13, k.s12}) {
        SCOPED_TRACE(scene);
        SceneWindowController* window = windowOn(scene);
        QTest::mouseClick(window->cmdShowScript(), Qt::LeftButton);
        settle();
        ASSERT_EQ(scriptWindows().size(), 1);
        FullScriptWindowController* script = scriptWindows().first();
        EXPECT_TRUE(script->window()->isVisible());
        if (script->window()->height() > 200) {
            script->window()->resize(700, 200);
            settle();
        } else {
            // In this layout the scene's id is the tag. The result is negative when there is no
            // such field.
            const qsizetype field = script->layout().fieldTagged(scene);
            ASSERT_GE(field, 0);
            QScrollBar* bar = script->scrScript()->verticalScrollBar();
            EXPECT_GT(bar->value(), 0);
            // The scene goes to the top of the view, unless it lies so near the end that the
            // scroll bar stops earlier.
            EXPECT_EQ(bar->value(),
                      std::min(int(script->layout().fields.at(field).frame.top()), bar->maximum()));
        }
        window->close();
    }
    scriptWindows().first()->close();
    settle();
}

// Changes data without using the window and then calls the document's refresh methods, which must
// reach every open scene window.
TEST_F(SceneWindowTest, TheDocumentsRefreshesReachTheWindowAndCloseIt)
{
    qint64 anna = 0;
    ASSERT_TRUE(openScenes(false, true, [&anna](ScriptFixture& f) {
        anna = f.add(QStringLiteral("tblCharacter"),
                     {{QStringLiteral("CharacterNumber"), 1},
                      {QStringLiteral("CharacterName"), QStringLiteral("ANNA")}});
    }));
    SceneWindowController* window = windowOn(k.s12);
    // The characters tab shows the scene's rows afresh.
    window->tbTabs()->setCurrentIndex(2);
    ASSERT_EQ(window->lstCharacters()->model()->rowCount(), 0);
    // Written directly to the database, so the tab still has no rows until the refresh.
    testdb::insertRow(m_document->database(), QStringLiteral("tblCharacterInScene"),
                      {{QStringLiteral("SceneID"), k.s12},
                       {QStringLiteral("CharacterID"), anna},
                       {QStringLiteral("CharacterInSceneTypeID"), 1}});
    m_document->refreshSceneWindowsForCharacterChanges();
    EXPECT_EQ(window->lstCharacters()->model()->rowCount(), 1);
    // The tracking tab shows the scene's notes as a rename left them.
    window->tbTabs()->setCurrentIndex(8);
    ASSERT_EQ(window->selectedTab(), 9);
    // Set on the cached scene and not in the file, as that is where the refresh takes the text
    // from.
    window->scene()->setTrackingNotes(QStringLiteral("ANNA follows"));
    m_document->refreshSceneWindowsForCharacterChanges();
    EXPECT_EQ(window->noteViews().at(5)->toPlainText(), QStringLiteral("ANNA follows"));
    // A location renamed elsewhere shows in the heading.
    m_document->currentProduction()->sceneLocationForID(k.house)->setTitle(QStringLiteral("BARN"));
    m_document->refreshSceneWindowsForLocationChanges();
    EXPECT_EQ(window->cmbLocationDescription()->currentText(), QStringLiteral("BARN"));
    EXPECT_EQ(window->scene()->sceneID(), k.s12);
    // A new script closes the scene windows.
    m_document->closeAllSceneWindows();
    settle();
    EXPECT_TRUE(sceneWindows().isEmpty());
}
