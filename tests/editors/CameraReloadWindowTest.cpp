/*
 * Exercises the window where camera and sound rolls are changed, from the arithmetic of the next
 * roll number to the rows written in the database. The fixture builds a production with four
 * camera types, opens the window through its menu item and keeps the generated keys for the
 * queries. Tests act through the widgets, then compare four traces: the database, the window's
 * lists, the alerts asked and the broadcasts caught by a recorder. Reloading a roll is broadcast
 * to the shot windows, while adding or typing one is not. Alerts pile up until asked() takes them.
 */
#include "EditorWindowsTestSupport.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "app/Document.h"
#include "editors/CameraReloadWindowController.h"
#include "editors/CameraRollTableModel.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

QString alertText(const AlertRequest& request)
{
    return request.title + QStringLiteral(" / ") + request.message;
}

// Builds the same form as alertText from text keys, so the comparison holds in whatever language
// the texts are loaded.
QString keys(const char* title, const char* message)
{
    return LocalizedStrings::text(title) + QStringLiteral(" / ") + LocalizedStrings::text(message);
}

// Row keys filled in while the production is built and used later in queries and lookups. A key
// still at 0 means that openWindow has not run.
struct RollKeys {
    qint64 typeA = 0, typeB = 0, typeN = 0, typeC = 0;
    qint64 a011 = 0, a012 = 0, b7 = 0, n9 = 0;
};

} // namespace

// The window is opened by each test and not by SetUp, because the last sound roll and read-only
// access vary. openWindow returns null when no document opened, so callers assert on it first.
class CameraReloadWindowTest : public EditorWindowsTest
{
protected:
    // Camera types A, B, N and C; rolls A011 and A012 of A (a clip uses A011), 7 of B, N9 of N.
    CameraReloadWindowController* openWindow(const QString& lastSoundRoll = QStringLiteral("12"),
                                             bool readOnly = false)
    {
        openProduction(
            [&](ScriptFixture& f) {
                k.typeA = f.addCameraType(QStringLiteral("A"), 1);
                k.typeB = f.addCameraType(QStringLiteral("B"), 2);
                k.typeN = f.addCameraType(QStringLiteral("N"), 3);
                k.typeC = f.addCameraType(QStringLiteral("C"), 4);
                // A012 goes in before A011, and 7 between them, so the sorted list checked later
                // can't be plain insertion order.
                k.a012 = f.addCameraRoll(k.typeA, QStringLiteral("A012"));
                k.b7 = f.addCameraRoll(k.typeB, QStringLiteral("7"));
                k.a011 = f.addCameraRoll(k.typeA, QStringLiteral("A011"));
                k.n9 = f.addCameraRoll(k.typeN, QStringLiteral("N9"));
                const qint64 day = f.addShootDay(1, 0, QStringLiteral("Day 1"));
                const auto shot = f.addShotWithCameras(day, QStringLiteral("1A"), {k.typeA});
                fixture::ClipValues clip;
                // This clip makes A011 a roll in use, which is what blocks its deletion later.
                clip.cameraRollID = k.a011;
                f.addTakeWithClips(shot, 1, {clip});
                f.exec(QStringLiteral("UPDATE tblProduction SET LastSoundRoll = '%1'").arg(lastSoundRoll));
            },
            readOnly);
        if (!m_document)
            return nullptr;
        QAction* item = app().action(QStringLiteral("menuCameraRolls"));
        EXPECT_TRUE(item && app().validateMenuItem(item));
        item->trigger();
        settle();
        // The menu action returns no window, so it is looked up among the document's controllers.
        for (WindowController* controller : m_document->windowControllers())
            if (auto* window = qobject_cast<CameraReloadWindowController*>(controller))
                m_window = window;
        return m_window;
    }
    void TearDown() override
    {
        // The pointer is guarded because a test may have closed the window already; otherwise it
        // closes before the base class cleans up.
        if (m_window)
            m_window->close();
        EditorWindowsTest::TearDown();
    }
    void select(QTableView* table, int row)
    {
        // Replaces the previous selection with one whole row, so a test never acts on rows left
        // selected earlier.
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Looks the row up anew at each call, since a reload replaces the current rolls. It gives -1
    // for a type without any roll, which currentOfType turns into an empty text.
    int currentRowOfType(qint64 type)
    {
        const auto& rolls = m_window->currentCameraRolls();
        for (int i = 0; i < rolls.size(); ++i)
            if (rolls[i]->cameraTypeID() == type)
                return i;
        return -1;
    }
    QString currentOfType(qint64 type)
    {
        const int row = currentRowOfType(type);
        return row < 0 ? QString() : m_window->currentCameraRolls()[row]->rollNumber().value_or(QString());
    }
    QStringList asked()
    {
        QStringList texts;
        for (const AlertRequest& request : alerts())
            texts << alertText(request);
        // Forgetting the alerts after reading them means each call reports only those raised since
        // the last one, so a test can check step after step.
        forgetRequests();
        return texts;
    }
    QString rollNumbers()
    {
        QStringList numbers;
        for (const auto& roll : m_window->production()->cameraRolls())
            numbers << roll->rollNumber().value_or(QString());
        return numbers.join(QLatin1Char(','));
    }

    RollKeys k;
    QPointer<CameraReloadWindowController> m_window;
};

TEST(CameraRollNumbers, NextRollAndSoundRoll)
{
    struct Case {
        QString roll, letter;
        bool reload;
        QString next;
    };
    // The number goes up by one and loses its leading zero: A012 gives A13. With reload set, a
    // bare 7 gives 8; without it there is no next number. X5 doesn't start with the letter B, so
    // counting begins at 1.
    const QList<Case> rolls = {{"A012", "A", true, "A13"}, {"A012", "A", false, "A13"},
                               {"N9", "N", true, "N10"},   {"7", "B", true, "8"},
                               {"7", "B", false, ""},      {"X5", "B", true, "1"},
                               {"12", "", true, "13"}};
    for (const Case& c : rolls)
        EXPECT_EQ(CameraReloadWindowController::nextRollNumber(c.roll, c.letter, c.reload), c.next)
            << c.roll.toStdString() << " " << c.reload;
    // The letters stay and the trailing number rises, so SR09 gives SR10. Without digits there is
    // nothing to count up and the result is empty.
    const QList<QPair<QString, QString>> sounds = {
        {"12", "13"}, {"SR09", "SR10"}, {"S7", "S8"}, {"SR", ""}, {"", ""}};
    for (const auto& [last, next] : sounds)
        EXPECT_EQ(CameraReloadWindowController::nextSoundRoll(last), next) << last.toStdString();
}

TEST_F(CameraReloadWindowTest, OpensOncePerDocumentWithItsTitleAndSortedRolls)
{
    ASSERT_NE(openWindow(), nullptr);
    EXPECT_EQ(m_window->window()->windowTitle(),
              QFileInfo(m_path).fileName() + QStringLiteral(" - ") + LocalizedStrings::text("CAMERARELOAD"));
    // Sorted by camera type first and roll number second, which is why 7 of type B follows both A
    // rolls.
    EXPECT_EQ(rollNumbers(), "A011,A012,7,N9");
    EXPECT_EQ(currentOfType(k.typeA), "A012");
    EXPECT_EQ(m_window->tfSoundRoll()->text(), "12");
    // Triggering the menu item again must bring back the open window, which the count of
    // controllers confirms.
    app().action(QStringLiteral("menuCameraRolls"))->trigger();
    settle();
    int windows = 0;
    for (WindowController* controller : m_document->windowControllers())
        windows += qobject_cast<CameraReloadWindowController*>(controller) ? 1 : 0;
    EXPECT_EQ(windows, 1);
    QAbstractItemModelTester all(m_window->rollsModel(),
                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester current(m_window->currentRollsModel(),
                                     QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Both models are refreshed while the testers are attached, so the signals they send on a
    // refresh are checked as well as their first state.
    m_window->refreshCurrentCameraRolls();
    m_window->rollsModel()->reload();
}

TEST_F(CameraReloadWindowTest, ReloadingACameraMakesItsNextRollAndTellsTheShotWindows)
{
    ASSERT_NE(openWindow(), nullptr);
    BroadcastRecorder* shot = addRecorder();
    // Nothing selected: nothing happens.
    m_window->cmdReload()->click();
    EXPECT_TRUE(shot->calls.isEmpty());
    const QList<std::tuple<qint64, QString, QString>> cases = {
        {k.typeA, "A13", "A"}, {k.typeN, "N10", "N"}, {k.typeB, "8", "B"}};
    // The cases cover a lettered number with a leading zero, one without, and a bare number. For B
    // this is 7 to 8, as the reload form of nextRollNumber gives it.
    for (const auto& [type, next, letter] : cases) {
        select(m_window->lstCurrentCameraRolls(), currentRowOfType(type));
        m_window->cmdReload()->click();
        EXPECT_EQ(currentOfType(type), next);
        // Finding the type by the new number shows that the roll was stored, and under the camera
        // that was selected.
        EXPECT_EQ(value(QStringLiteral("SELECT CameraTypeID FROM tblCameraRoll WHERE RollNumber = ?"), {next})
                      .toLongLong(),
                  type);
        EXPECT_EQ(shot->calls.last(), QStringLiteral("roll %1 type %2").arg(next).arg(type));
    }
    // One broadcast for each reload, with no extra ones from refreshing the lists.
    EXPECT_EQ(shot->calls.size(), 3);
}

TEST_F(CameraReloadWindowTest, PickingACameraProposesItsNextRoll)
{
    ASSERT_NE(openWindow(), nullptr);
    // A camera without rolls hints at its letter and leaves the field empty, so the first roll
    // number typed there is the roll number.
    const QList<std::tuple<int, QString, QString>> cases = {
        {0, "A13", ""}, {1, "7", ""}, {2, "N10", ""}, {3, "", "C"}};
    for (const auto& [index, proposal, hint] : cases) {
        m_window->cmbCamera()->setCurrentIndex(index);
        // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the user, so
        // the test sends it by hand.
        emit m_window->cmbCamera()->activated(index);
        EXPECT_EQ(m_window->tfRollNumber()->text(), proposal);
        EXPECT_EQ(m_window->tfRollNumber()->placeholderText(), hint);
    }
    // The hint C is only a placeholder, so typing C001 gives C001 and not CC001.
    QTest::keyClicks(m_window->tfRollNumber(), QStringLiteral("C001"));
    EXPECT_EQ(m_window->tfRollNumber()->text(), QStringLiteral("C001"));
}

TEST_F(CameraReloadWindowTest, ReloadingTheSoundRoll)
{
    // A last roll without digits has no successor: the stored value stays, an alert appears and
    // nothing is broadcast.
    const QList<std::tuple<QString, QString, bool>> cases = {
        {"12", "13", true}, {"SR09", "SR10", true}, {"SR", "SR", false}, {"", "", false}};
    for (const auto& [last, next, accepted] : cases) {
        SCOPED_TRACE(last.toStdString());
        ASSERT_NE(openWindow(last), nullptr);
        BroadcastRecorder* shot = addRecorder();
        m_window->cmdReloadSoundRoll()->click();
        EXPECT_EQ(value(QStringLiteral("SELECT LastSoundRoll FROM tblProduction")).toString(), next);
        if (accepted) {
            EXPECT_TRUE(asked().isEmpty());
            EXPECT_EQ(m_window->tfSoundRoll()->text(), next);
            EXPECT_EQ(shot->calls, QStringList{QStringLiteral("sound ") + next});
        } else {
            EXPECT_EQ(asked(), QStringList{keys("MESSAGE119TITLE", "MESSAGE119")});
            EXPECT_TRUE(shot->calls.isEmpty());
        }
        // Each case builds a production with another last roll, so the window and its document
        // must be gone before the next openWindow.
        m_window->close();
        app().closeAllDocuments();
        settle();
    }
}

TEST_F(CameraReloadWindowTest, AddingARoll)
{
    ASSERT_NE(openWindow(), nullptr);
    BroadcastRecorder* shot = addRecorder();
    const qint64 rolls = m_window->production()->cameraRolls().size();
    m_window->tfRollNumber()->setText(QStringLiteral("A20"));
    m_window->cmdAdd()->click();
    // No camera has been picked yet, and that is reported before the number is looked at. The next
    // two refusals are an empty number and one the same camera already has.
    EXPECT_EQ(asked(), QStringList{keys("MESSAGE115TITLE", "MESSAGE115")});
    m_window->cmbCamera()->setCurrentIndex(0);
    m_window->tfRollNumber()->clear();
    m_window->cmdAdd()->click();
    EXPECT_EQ(asked(), QStringList{keys("MESSAGE115TITLE", "MESSAGE116")});
    m_window->tfRollNumber()->setText(QStringLiteral("a012"));
    m_window->cmdAdd()->click();
    // Typed in small letters, a012 still clashes with the stored A012, so case doesn't make a
    // number new.
    EXPECT_EQ(asked(), QStringList{keys("MESSAGE115TITLE", "MESSAGE117")});
    EXPECT_EQ(m_window->production()->cameraRolls().size(), rolls);

    m_window->cmbCamera()->setCurrentIndex(1);
    m_window->tfRollNumber()->setText(QStringLiteral("a012"));
    m_window->cmdAdd()->click();
    // Another camera already has A012, and that is only a notice: the roll is added all the same,
    // in capitals, as the query shows.
    EXPECT_EQ(asked(), QStringList{keys("MESSAGE115TITLE", "MESSAGE118")});
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT count(*) FROM tblCameraRoll WHERE RollNumber = 'A012' AND CameraTypeID = ?"),
                    {k.typeB})
                  .toLongLong(),
              1);
    // The field is emptied after a successful add, and the new roll becomes the current one of its
    // camera.
    EXPECT_TRUE(m_window->tfRollNumber()->text().isEmpty());
    EXPECT_EQ(currentOfType(k.typeB), "A012");
    EXPECT_TRUE(shot->calls.isEmpty());
}

TEST_F(CameraReloadWindowTest, DeletingARoll)
{
    ASSERT_NE(openWindow(), nullptr);
    // Rows of the list follow the order of the production's rolls, so the index found here can be
    // selected directly. It is worked out again before each deletion.
    auto rowOf = [&](qint64 key) {
        const auto& rolls = m_window->production()->cameraRolls();
        for (int i = 0; i < rolls.size(); ++i)
            if (rolls[i]->cameraRollID() == key)
                return i;
        return -1;
    };
    // With nothing selected the button does nothing and raises no alert.
    m_window->cmdDeleteCameraRoll()->click();
    EXPECT_TRUE(asked().isEmpty());
    select(m_window->lstCameraRolls(), rowOf(k.a011));
    m_window->cmdDeleteCameraRoll()->click();
    // A011 is used by a clip, so the deletion is refused and the row stays in the table.
    EXPECT_EQ(asked(), QStringList{keys("MESSAGE120TITLE", "MESSAGE120")});
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblCameraRoll WHERE CameraRollID = ?"), {k.a011})
                  .toLongLong(),
              1);

    // A012 is current for A; once it goes, A011 is.
    select(m_window->lstCameraRolls(), rowOf(k.a012));
    m_window->cmdDeleteCameraRoll()->click();
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblCameraRoll WHERE CameraRollID = ?"), {k.a012})
                  .toLongLong(),
              0);
    // The current roll is worked out from those that remain, so camera A falls back to A011 and is
    // not left without one.
    EXPECT_EQ(rollNumbers(), "A011,7,N9");
    EXPECT_EQ(currentOfType(k.typeA), "A011");
    EXPECT_EQ(m_window->rollsModel()->rowCount(), 3);
}

TEST_F(CameraReloadWindowTest, TypedRollNumbersStockAndSoundRoll)
{
    ASSERT_NE(openWindow(), nullptr);
    BroadcastRecorder* shot = addRecorder();
    CameraRollTableModel* model = m_window->rollsModel();
    const int number = model->columnForId(QStringLiteral("rollNumber"));
    const int a012 = model->rowOf(m_window->production()->cameraRollForID(k.a012));
    // Typing in the list stores the number in capitals, and the renamed roll stays the current one
    // of its camera.
    EXPECT_TRUE(model->setData(model->index(a012, number), QStringLiteral("a13")));
    EXPECT_EQ(value(QStringLiteral("SELECT RollNumber FROM tblCameraRoll WHERE CameraRollID = ?"), {k.a012})
                  .toString(),
              "A13");
    EXPECT_EQ(currentOfType(k.typeA), "A13");
    // The same clash rule as when adding: setData returns false, an alert names the reason and the
    // cell keeps its former A13.
    EXPECT_FALSE(model->setData(model->index(a012, number), QStringLiteral("a011")));
    EXPECT_EQ(asked(), QStringList{keys("MESSAGE115TITLE", "MESSAGE117")});
    EXPECT_EQ(model->index(a012, number).data().toString(), "A13");
    EXPECT_FALSE(model->flags(model->index(a012, model->columnForId(QStringLiteral("cameraType")))) &
                 Qt::ItemIsEditable);

    m_window->tfSoundRoll()->setText(QStringLiteral("s7"));
    // setText alone doesn't emit editingFinished, the signal sent when a user leaves the field, so
    // it is sent by hand.
    emit m_window->tfSoundRoll()->editingFinished();
    EXPECT_EQ(value(QStringLiteral("SELECT LastSoundRoll FROM tblProduction")).toString(), "S7");
    m_window->tfRollNumber()->setText(QStringLiteral("b9"));
    emit m_window->tfRollNumber()->editingFinished();
    EXPECT_EQ(m_window->tfRollNumber()->text(), "B9");
    // Typing a roll number or a sound roll is stored without telling the shot windows.
    EXPECT_TRUE(shot->calls.isEmpty());
}

TEST_F(CameraReloadWindowTest, AReadOnlyFileIsLeftAsItWas)
{
    ASSERT_NE(openWindow(QStringLiteral("12"), true), nullptr);
    // Taken after the window has opened, so the comparison covers only what the actions below do
    // to the file.
    const QByteArray before = sha256(m_path);
    select(m_window->lstCurrentCameraRolls(), 0);
    m_window->cmdReload()->click();
    m_window->cmdReloadSoundRoll()->click();
    m_window->cmbCamera()->setCurrentIndex(2);
    m_window->tfRollNumber()->setText(QStringLiteral("N77"));
    m_window->cmdAdd()->click();
    select(m_window->lstCameraRolls(), 1);
    m_window->cmdDeleteCameraRoll()->click();
    CameraRollTableModel* model = m_window->rollsModel();
    // The result is ignored on purpose: what counts is that neither this edit nor any button
    // changes a byte of the file.
    model->setData(model->index(0, 0), QStringLiteral("A99"));
    m_window->tfSoundRoll()->setText(QStringLiteral("s7"));
    emit m_window->tfSoundRoll()->editingFinished();
    EXPECT_EQ(sha256(m_path), before);
    // The attempts are dropped silently, without an alert for any of them.
    EXPECT_TRUE(asked().isEmpty());
}
