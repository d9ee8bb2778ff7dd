// The shoot-day picker and the scene crediting window, driven through their controls.
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "ShootDaysTestSupport.h"
#include "app/Document.h"
#include "platform/widgets/ModalDialog.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SelectShootDayWindowController.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/Production.h"
#include "store/Toolkit.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

using namespace shootdaystest;

// Drives the shoot-day picker and the scene crediting window through their controls and checks
// labels, alerts and the rows left in the database. openScene writes the fixture file, has it
// opened and keeps the retained scene; credit builds a window on that scene and so must come after
// it. setNew and remaining are the two ends of a crediting step, one filling the fields and the
// other reading what is left. TearDown hands the retained scenes back while the document is still
// open.
class PickerAndCreditTest : public ShootDaysTest
{
protected:
    // Days 1 and 2 of the main unit and day 1 of the second; scene 12 of 12 eighths and 90 s.
    Production&
    openScene(const std::function<void(ScriptFixture&, qint64 scene, qint64 day1, qint64 day2)>& credits = {})
    {
        // Day 2 is written before Day 1, so a list in insertion order would fail the picker's
        // test. The credits callback comes last because it needs the keys of the scene and both
        // days.
        openProduction([&](ScriptFixture& f, const Units& u) {
            m_day2 = f.addShootDay(2, u.main, key("Day 2"));
            m_day1 = f.addShootDay(1, u.main, key("Day 1"));
            m_second = f.addShootDay(1, u.second, key("Day 1"));
            m_sceneID = f.addScene(key("12"), 1, 12, 90.0);
            if (credits)
                credits(f, m_sceneID, m_day1, m_day2);
        });
        Production& production = *m_document->currentProduction();
        QList<std::shared_ptr<Scene>> scenes;
        production.retainScenes(scenes, key("12"));
        m_scene = scenes.value(0);
        m_held = scenes;
        return production;
    }

    // The scenes go back first because the base class's TearDown clears m_document, through which
    // the production is reached. The check covers a test whose production never opened.
    void TearDown() override
    {
        if (m_document && m_document->currentProduction())
            m_document->currentProduction()->releaseScenes(m_held, false);
        m_held.clear();
        m_scene.reset();
        ShootDaysTest::TearDown();
    }

    // The window gets a bare pointer to the production, so it must be destroyed before the
    // document closes, as a local of the test body is. A key of 0 stands for no default day.
    std::unique_ptr<SceneCreditWindowController> credit(qint64 defaultDay)
    {
        Production& production = *m_document->currentProduction();
        return std::make_unique<SceneCreditWindowController>(&production, m_scene,
                                                             production.shootDayForID(defaultDay));
    }

    static void setNew(SceneCreditWindowController& window, const char* eighths, const char* seconds)
    {
        window.tfEighths()->setText(key(eighths));
        window.tfSeconds()->setText(key(seconds));
    }

    // The order is heading, eighths, pages, seconds, then the same time split into minutes and
    // seconds. Tests pick from it by index.
    QStringList remaining(const SceneCreditWindowController& window) const
    {
        return {window.lblRemaining()->text(),      window.lblRemainingEighths()->text(),
                window.lblRemainingPages()->text(), window.lblRemainingSeconds()->text(),
                window.lblRemainingMin()->text(),   window.lblRemainingSec()->text()};
    }

    qint64 m_day1 = 0, m_day2 = 0, m_second = 0, m_sceneID = 0;
    std::shared_ptr<Scene> m_scene;
    QList<std::shared_ptr<Scene>> m_held;
};

TEST_F(PickerAndCreditTest, ThePickerListsDaysInDayOrderAndAnswersTheChosenKey)
{
    Production& production = openScene();
    struct Case {
        const char* name;
        std::function<int(SelectShootDayWindowController&)> respond;
        int result;
        qint64 day;
    };
    // Rows count from 0 in the order expected below: Day 1 of the main unit, Day 1 of Unit 2, Day
    // 2. So item(1) is m_second and row 2 is m_day2.
    const Case cases[] = {
        {"a double click",
         [](SelectShootDayWindowController& d) {
             emit d.lstShootDays()->itemDoubleClicked(d.lstShootDays()->item(1));
             return d.result();
         },
         1, m_second},
        {"select",
         [](SelectShootDayWindowController& d) {
             EXPECT_FALSE(d.cmdSelect()->isEnabled());
             d.lstShootDays()->setCurrentRow(2);
             EXPECT_TRUE(d.cmdSelect()->isEnabled());
             d.cmdSelect()->click();
             return d.result();
         },
         1, m_day2},
        {"cancel",
         [](SelectShootDayWindowController& d) {
             // A row is chosen first, so the expected key of 0 shows that cancelling discards a
             // choice, not merely that none was made.
             d.lstShootDays()->setCurrentRow(0);
             d.cmdCancel()->click();
             return d.result();
         },
         0, 0},
        {"the close button",
         [](SelectShootDayWindowController& d) {
             d.lstShootDays()->setCurrentRow(0);
             d.reject();
             return d.result();
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectShootDayWindowController picker(&production);
        QStringList rows;
        for (int row = 0; row < picker.lstShootDays()->count(); ++row)
            rows << picker.lstShootDays()->item(row)->text();
        EXPECT_EQ(rows,
                  QStringList({key("Day 1 - Main Unit"), key("Day 1 - Unit 2"), key("Day 2 - Main Unit")}));
        // The cast holds because the picker is the one dialog run here. The responder refers to
        // the loop's variables, so each pass must set its own before calling run.
        ModalDialog::setResponder(
            [&](QDialog& dialog) { return c.respond(static_cast<SelectShootDayWindowController&>(dialog)); });
        EXPECT_EQ(ModalDialog::run(&picker), c.result);
        EXPECT_EQ(picker.selectedShootDayID(), c.day);
    }
}

TEST_F(PickerAndCreditTest, CreditingWhatRemainsCompletesTheSceneOnYes)
{
    openScene();
    auto window = credit(m_day1);
    EXPECT_EQ(window->windowTitle(), text("CREDITSCENE") + key(" 12"));
    // 12 eighths are one page of 8 and 4 over, hence 1 4/8; 90 seconds are 01 minute and 30
    // seconds.
    EXPECT_EQ(remaining(*window),
              QStringList({text("REMAINING"), key("12"), key("1 4/8"), key("90"), key("01"), key("30")}));
    EXPECT_EQ(window->tfEighths()->text(), key("12"));
    EXPECT_EQ(window->tfSeconds()->text(), key("90"));
    EXPECT_EQ(window->cmbShootDay()->currentText(), key("Day 1 - Main Unit"));

    // Button 2 accepts that the scene is complete; with 1, as in the partial credits test, the
    // heading stays REMAINING. The answer has to be queued before the click that raises the alert.
    answerAlerts({2});
    window->findChild<QPushButton*>(key("cmdAddCredit"))->click();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().at(0).message, text("MESSAGE107"));
    EXPECT_EQ(alerts().at(0).defaultButton, 1);
    EXPECT_EQ(remaining(*window), QStringList({text("DIFFERENCE"), key("0"), Toolkit::stringWithPages(0),
                                               key("0"), key("00"), key("00")}));
    const QAbstractItemModel* history = window->lstCreditHistory()->model();
    EXPECT_EQ(history->data(history->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(131, 246, 0));
    // One string checks three columns of the single credit: complete flag 1, the key of Day 1, 12
    // eighths.
    EXPECT_EQ(value(key("SELECT FullyCreditedThisDay || '/' || ShootDayID || '/' || EighthsCredited FROM "
                        "tblSceneCredited")),
              key("1/%1/12").arg(m_day1));
    EXPECT_EQ(value(key("SELECT ActualRunningTime FROM tblScene WHERE SceneID = ?"), {m_sceneID}).toDouble(),
              90.0);

    // Deleting the green row opens the scene again, unasked.
    forgetRequests();
    window->lstCreditHistory()->selectRow(0);
    window->findChild<QPushButton*>(key("cmdDeleteCredit"))->click();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(remaining(*window).at(0), text("REMAINING"));
    EXPECT_EQ(remaining(*window).at(1), key("12"));
    EXPECT_EQ(value(key("SELECT count(*) FROM tblSceneCredited")), 0);
    EXPECT_EQ(value(key("SELECT ActualRunningTime FROM tblScene WHERE SceneID = ?"), {m_sceneID}).toDouble(),
              0.0);
}

TEST_F(PickerAndCreditTest, AddRefusesAMissingDayEighthsOrSeconds)
{
    struct Case {
        const char* name;
        int day;
        const char* eighths;
        const char* seconds;
        const char* message;
    };
    // Index -1 leaves the combo box without a choice and 0 picks the first day, so each case lacks
    // exactly one of the three inputs.
    const Case cases[] = {
        {"no day", -1, "3", "20", "MESSAGE104"},
        {"no eighths", 0, "", "20", "MESSAGE105"},
        {"no seconds", 0, "3", "", "MESSAGE106"},
    };
    openScene();
    auto window = credit(m_day1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all the cases, so the recorded alerts are dropped and all three inputs
        // set again on each pass; otherwise the count of 1 would fail from the second case on.
        forgetRequests();
        window->cmbShootDay()->setCurrentIndex(c.day);
        setNew(*window, c.eighths, c.seconds);
        window->addCredit();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().at(0).title, text("MESSAGE104TITLE"));
        EXPECT_EQ(alerts().at(0).message, text(c.message));
        EXPECT_EQ(value(key("SELECT count(*) FROM tblSceneCredited")), 0);
    }
}

TEST_F(PickerAndCreditTest, PartialCreditsAskOnlyWhenNothingRemains)
{
    // 5 of 12 eighths and 30 of 90 seconds are already credited, which leaves 7 and 60. Adding
    // exactly that brings the remainder to zero and raises the question.
    openScene([](ScriptFixture& f, qint64 scene, qint64 day1, qint64) { f.addCredit(scene, day1, 5, 30); });
    auto window = credit(m_day2);
    setNew(*window, "7", "60");
    answerAlerts({1});
    window->addCredit();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(window->tfEighths()->text(), key("0"));
    EXPECT_EQ(remaining(*window).at(0), text("REMAINING"));

    // Crediting more than remains asks nothing.
    forgetRequests();
    setNew(*window, "1", "0");
    window->addCredit();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(remaining(*window).at(1), key("-1"));
}

TEST_F(PickerAndCreditTest, TheCompletedBoxMarksOneCreditAndSecondsDropTheirFractions)
{
    openScene([](ScriptFixture& f, qint64 scene, qint64 day1, qint64 day2) {
        f.addCredit(scene, day1, 2, 30.6, true);
        f.addCredit(scene, day2, 2, 30.6);
        f.addCredit(scene, day2, 2, 0);
    });
    auto window = credit(0);
    // Each credit loses its fraction before the sum: 30 + 30 + 0 is 60. Adding first would give
    // 61.2 and show 61.
    EXPECT_EQ(window->lblTotalSeconds()->text(), key("60"));
    QAbstractItemModel* history = window->lstCreditHistory()->model();
    // Column 5 carries the check box. The first credit was written as complete, so checking the
    // second has to clear it: the flags go from 1,0,0 to 0,1,0.
    history->setData(history->index(1, 5), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(value(key("SELECT group_concat(FullyCreditedThisDay) FROM (SELECT FullyCreditedThisDay FROM "
                        "tblSceneCredited ORDER BY SceneCreditedID)")),
              key("0,1,0"));
    // The scene object in memory has to follow the database; 0 means that no day completes the
    // scene.
    EXPECT_EQ(m_scene->shootDayCreditedID(), m_day2);
    history->setData(history->index(1, 5), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(m_scene->shootDayCreditedID(), 0);
}

TEST_F(PickerAndCreditTest, WithoutADefaultDayTheLastDayIsChosen)
{
    Production& production = openScene();
    auto window = credit(0);
    EXPECT_EQ(window->cmbShootDay()->currentIndex(), int(production.shootDays().size()) - 1);
}
