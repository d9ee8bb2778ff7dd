// Values typed into the program's tables and boxes land where they were typed: a cell left with
// Tab, Shift+Tab or Return keeps its own text and hands the keyboard to the next cell, whatever the
// window reloads or re-sorts on the way; every table is edited by typing, as a user does.
#include "JourneySupport.h"
#include "app/AppController.h"
#include "app/PickListWindowController.h"
#include "editors/ListTableModel.h"
#include "editors/ParticipantsWindowController.h"
#include "editors/SceneAttachmentsModel.h"
#include "editors/SceneAttachmentsTab.h"
#include "editors/SceneCharactersModel.h"
#include "editors/SceneScriptPartsPanel.h"
#include "editors/SceneWindowController.h"
#include "media/DrawingWindowController.h"
#include "media/PDFWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/TakeTableModel.h"
#include "store/Utilities.h"
#include "support/ScriptFixture.h"
#include "support/TestDatabases.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/ScriptFieldsView.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextLayout>
#include <QWindow>

#include <sqlite3.h>

#include <algorithm>

using journey::JourneyTest;

namespace
{

// The cell that has the keyboard in the table: its row and column, or (-1, -1) without an open
// editor.
std::pair<int, int> editedCell(QAbstractItemView* view)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !view->viewport()->isAncestorOf(focus))
        return {-1, -1};
    QWidget* editor = focus;
    while (editor->parentWidget() != view->viewport())
        editor = editor->parentWidget();
    const QModelIndex cell = view->indexAt(editor->geometry().center());
    return {cell.row(), cell.column()};
}

} // namespace

// Counts, while it lives, the complaints of views handed an editor that is not theirs.
class ForeignEditorWarnings
{
public:
    ForeignEditorWarnings()
    {
        seen = 0;
        previous = qInstallMessageHandler(&ForeignEditorWarnings::handle);
    }
    ~ForeignEditorWarnings() { qInstallMessageHandler(previous); }
    ForeignEditorWarnings(const ForeignEditorWarnings&) = delete;
    ForeignEditorWarnings& operator=(const ForeignEditorWarnings&) = delete;
    static int count() { return seen; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QLatin1String("an editor that does not belong to this view")))
            ++seen;
        if (previous)
            previous(type, context, message);
    }
    static inline int seen = 0;
    static inline QtMessageHandler previous = nullptr;
};

class TypedEditsJourney : public JourneyTest
{
protected:
    // A production written row by row into a file of its own with a main unit, then opened with
    // File > Open as a user opens one.
    Document* openWritten(const std::function<void(ScriptFixture&, qint64 mainUnit)>& fill)
    {
        m_written = std::make_unique<ScriptFixture>(testdb::Kind::MainUnit);
        m_written->exec(QStringLiteral("DELETE FROM tblUnit"));
        const qint64 main = m_written->addUnit(QStringLiteral("Main"), 1, true);
        m_written->exec(
            QStringLiteral("UPDATE tblProduction SET UnitID = %1, MovieTitle = 'Film'").arg(main));
        fill(*m_written, main);
        m_written->dropProduction();
        m_written->file().close();
        return openProduction(m_written->file().path());
    }

    // The value of a query on the open production's file.
    static QVariant stored(Document* document, const QString& sql)
    {
        return testdb::scalar(document->database(), sql);
    }

    // Types the text key by key into whatever has the keyboard (the first key opens a current
    // cell's editor), then leaves with the key.
    void typeAndLeave(const QString& text, Qt::Key leaveWith = Qt::Key_Tab,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (const QChar c : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "nothing has the keyboard for " << text.toStdString();
            QTest::keyClicks(focus, QString(c));
        }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, leaveWith, modifiers);
        settle();
    }

    std::unique_ptr<ScriptFixture> m_written;
};

TEST_F(TypedEditsJourney, ParticipantsCellsTakeWhatIsTypedIntoThemAcrossTabs)
{
    const ForeignEditorWarnings foreign;
    Document* document = newProduction(QStringLiteral("Cast.corvina"));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(choose(document->window(), QStringLiteral("Production > Participants")));
    auto* participants = windowOf<ParticipantsWindowController>(document);
    ASSERT_NE(participants, nullptr);
    QTableView* table = participants->lstParticipants();

    // A new row typed across from its name to its mobile phone, the name sorted on the way.
    const auto value = [&](int row, const char* column) {
        return participants->objectValue(row, QString::fromLatin1(column));
    };
    ASSERT_TRUE(click(participants->cmdAdd()));
    typeAndLeave(QStringLiteral("Sarah Script"));
    EXPECT_EQ(editedCell(table), std::make_pair(0, 1));
    typeAndLeave(QStringLiteral("Script Supervisor"));
    EXPECT_EQ(editedCell(table), std::make_pair(0, 2));
    typeAndLeave(QStringLiteral("Supervisor"));
    typeAndLeave(QStringLiteral("555-0101"));
    typeAndLeave(QStringLiteral("555-0102"), Qt::Key_Return);
    step(participants->window(), QStringLiteral("participants-first-row"));
    EXPECT_EQ(value(0, "name"), QStringLiteral("Sarah Script"));
    EXPECT_EQ(value(0, "participantTypeDescription"), QStringLiteral("Script Supervisor"));
    EXPECT_EQ(value(0, "title"), QStringLiteral("Supervisor"));
    EXPECT_EQ(value(0, "officePhone"), QStringLiteral("555-0101"));
    EXPECT_EQ(value(0, "mobilePhone"), QStringLiteral("555-0102"));

    // A second participant whose name sorts before the first.
    ASSERT_TRUE(click(participants->cmdAdd()));
    typeAndLeave(QStringLiteral("Ed Editor"));
    EXPECT_EQ(editedCell(table), std::make_pair(0, 1));
    typeAndLeave(QStringLiteral("Editor"));
    typeAndLeave(QStringLiteral("Editor"));
    typeAndLeave(QStringLiteral("555-0200"));
    EXPECT_EQ(value(0, "name"), QStringLiteral("Ed Editor"));
    EXPECT_EQ(value(0, "participantTypeDescription"), QStringLiteral("Editor"));
    EXPECT_EQ(value(0, "title"), QStringLiteral("Editor"));
    EXPECT_EQ(value(0, "officePhone"), QStringLiteral("555-0200"));
    EXPECT_EQ(value(1, "name"), QStringLiteral("Sarah Script"));
    EXPECT_EQ(value(1, "officePhone"), QStringLiteral("555-0101"));

    // A title edited in place, then Tab into the office phone, Shift+Tab back to the title and
    // Return: each value stays in its own cell and the names are untouched.
    ASSERT_TRUE(doubleClickRow(table, 1, 2));
    typeAndLeave(QStringLiteral("Script Supervisor"));
    EXPECT_EQ(editedCell(table), std::make_pair(1, 3));
    typeAndLeave(QStringLiteral("555-0300"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editedCell(table), std::make_pair(1, 2));
    typeAndLeave(QStringLiteral("Supervisor"), Qt::Key_Return);
    EXPECT_EQ(table->currentIndex(), participants->model()->index(1, 2));
    // A cell being typed into, then a click on another row: the typing stays where it was made.
    ASSERT_TRUE(doubleClickRow(table, 0, 4));
    for (const QChar c : QStringLiteral("555-0201"))
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    ASSERT_TRUE(clickRow(table, 1, 0));
    step(participants->window(), QStringLiteral("participants-after-tabs"));
    EXPECT_EQ(value(0, "name"), QStringLiteral("Ed Editor"));
    EXPECT_EQ(value(0, "mobilePhone"), QStringLiteral("555-0201"));
    EXPECT_EQ(value(1, "name"), QStringLiteral("Sarah Script"));
    EXPECT_EQ(value(1, "title"), QStringLiteral("Supervisor"));
    EXPECT_EQ(value(1, "officePhone"), QStringLiteral("555-0300"));
    EXPECT_EQ(value(1, "mobilePhone"), QStringLiteral("555-0102"));

    // The type's pop-up shows the longest type whole.
    ASSERT_TRUE(doubleClickRow(table, 1, 1));
    auto* typeBox = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(typeBox, nullptr);
    QLineEdit* typeField = typeBox->lineEdit();
    EXPECT_EQ(typeField->text(), QStringLiteral("Script Supervisor"));
    EXPECT_GE(typeField->width(), typeField->fontMetrics().horizontalAdvance(typeField->text()) + 4);
    step(participants->window(), QStringLiteral("participants-type"));
    key(typeBox, Qt::Key_Escape);
    settle();

    // An e-mail choice ticks and clears with a click anywhere in its cell, not only on its box.
    const int firstShot = participants->model()->columnForId(QStringLiteral("email1stShot"));
    const QRect cell = table->visualRect(participants->model()->index(0, firstShot));
    ASSERT_TRUE(clickAt(table->viewport(), QPoint(cell.right() - 4, cell.center().y())));
    EXPECT_EQ(value(0, "email1stShot"), QStringLiteral("1"));
    ASSERT_TRUE(clickAt(table->viewport(), QPoint(cell.right() - 4, cell.center().y())));
    EXPECT_EQ(value(0, "email1stShot"), QStringLiteral("0"));
    EXPECT_EQ(foreign.count(), 0) << "a view was handed an editor of another";
}

TEST_F(TypedEditsJourney, AShotWindowsTakeCellsTakeWhatIsTypedIntoThemAcrossTabs)
{
    const ForeignEditorWarnings foreign;
    qint64 clipID = 0;
    Document* document = openWritten([&](ScriptFixture& f, qint64 main) {
        const qint64 a = f.addCameraType(QStringLiteral("A"), 1);
        const qint64 day = f.addShootDay(1, main, QStringLiteral("Day 1"));
        const qint64 scene = f.addScene(QStringLiteral("12"), 1);
        const auto shot = f.addShotWithCameras(day, QStringLiteral("12A"), {a}, {scene});
        fixture::ClipValues circled;
        circled.status = QStringLiteral("Circle");
        circled.start = QStringLiteral("03/15/2026 10:00:00");
        clipID = f.addTakeWithClips(shot, 1, {circled}).clipIDs.value(0);
    });
    ASSERT_NE(document, nullptr);

    // From the scene list to the scene's window, its shots tab and the shot window.
    ASSERT_TRUE(doubleClickRow(document->lstScenesCurrent(), 0, 1));
    auto* scene = windowOf<SceneWindowController>(document);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(clickTab(scene->window(), QStringLiteral("Shots")));
    ASSERT_TRUE(doubleClickRow(scene->lstShotsForScene(), 0, 1));
    auto* shot = windowOf<ShotWindowController>(document);
    ASSERT_NE(shot, nullptr);
    auto* takes = shot->outlet<QTableView>("lstTakesThisSlate");
    ASSERT_NE(takes, nullptr);
    auto* rows = qobject_cast<TakeTableModel*>(takes->model());
    ASSERT_NE(rows, nullptr);

    // The take's comments typed, Tab into the technical note, typed, Return.
    const int comments = rows->columnForId(QStringLiteral("selectComments"));
    const int technical = rows->columnForId(QStringLiteral("technicalComments"));
    ASSERT_EQ(technical, comments + 1);
    ASSERT_TRUE(doubleClickRow(takes, 0, comments));
    typeAndLeave(QStringLiteral("Soft focus"));
    EXPECT_EQ(editedCell(takes), std::make_pair(0, technical));
    typeAndLeave(QStringLiteral("Boom in"), Qt::Key_Return);
    step(shot->window(), QStringLiteral("shot-window-take-notes"));
    const QString clip = QStringLiteral("FROM tblClip WHERE ClipID = %1").arg(clipID);
    EXPECT_EQ(stored(document, QStringLiteral("SELECT SelectComments ") + clip).toString(),
              QStringLiteral("Soft focus"));
    EXPECT_EQ(stored(document, QStringLiteral("SELECT TechnicalComments ") + clip).toString(),
              QStringLiteral("Boom in"));
    EXPECT_EQ(foreign.count(), 0) << "a view was handed an editor of another";

    // The same take in the shoot day's slate list: its notes typed over, Tab, Return.
    ASSERT_TRUE(choose(shot->window(), QStringLiteral("Production > Shoot Days")));
    auto* days = windowOf<ShootDaysWindowController>(document);
    ASSERT_NE(days, nullptr);
    auto* dayList = days->lstShootDays();
    ASSERT_GT(dayList->model()->rowCount(), 0);
    ASSERT_TRUE(clickRow(dayList, 0));
    QTableView* slates = days->lstSlates();
    auto* dayRows = qobject_cast<DayClipListModel*>(slates->model());
    ASSERT_NE(dayRows, nullptr);
    ASSERT_EQ(dayRows->rowCount(), 1);
    const int dayComments = int(dayRows->columns().indexOf(QStringLiteral("selectComments")));
    // A double click opens the shot: the cell is clicked, then F2 edits it.
    ASSERT_TRUE(clickRow(slates, 0, dayComments));
    key(slates, Qt::Key_F2);
    typeAndLeave(QStringLiteral("Soft focus, left"));
    EXPECT_EQ(editedCell(slates), std::make_pair(0, dayComments + 1));
    typeAndLeave(QStringLiteral("Boom in, top"), Qt::Key_Return);
    step(days->window(), QStringLiteral("day-slates-notes"));
    EXPECT_EQ(stored(document, QStringLiteral("SELECT SelectComments ") + clip).toString(),
              QStringLiteral("Soft focus, left"));
    EXPECT_EQ(stored(document, QStringLiteral("SELECT TechnicalComments ") + clip).toString(),
              QStringLiteral("Boom in, top"));
    EXPECT_EQ(foreign.count(), 0) << "a view was handed an editor of another";
    shot->window()->activateWindow();
    settle();

    // A camera line's colour picked from the shot window's menu: the editor and its colour panel
    // stand over the shot window (the window manager keeps a window's dialogs above it and brings
    // their window up with them), not over the production window.
    answerDialog(QString::fromLatin1(PickListWindowController::WindowNibName), [&](QDialog& dialog) {
        auto& editor = static_cast<PickListWindowController&>(dialog);
        EXPECT_EQ(dialog.windowHandle()->transientParent(), shot->window()->windowHandle());
        clickRow(editor.lstItems(), 0, 1);
        QColorDialog* panel = editor.colorPanel();
        EXPECT_NE(panel, nullptr);
        if (panel) {
            panel->setCurrentColor(QColor(200, 40, 90));
            settle();
            step(panel, QStringLiteral("camera-line-colour"));
            EXPECT_EQ(panel->windowHandle()->transientParent(), dialog.windowHandle());
        }
        click(editor.cmdDone());
        return dialog.result();
    });
    ASSERT_TRUE(
        choose(shot->window(), QStringLiteral("Production Options > Production Lists > Camera Types…")));
    expectAllAnswered();
}

TEST_F(TypedEditsJourney, AMasterItemRenamedAndMovedComesIntoANewProductionAsTheMasterHasIt)
{
    app();
    const QString master = AppController::pickListFileLocation();
    ASSERT_FALSE(master.isEmpty());
    const QString listed = QStringLiteral("SELECT ParticipantTypeID, Description, SortOrder FROM "
                                          "tblParticipantType ORDER BY ParticipantTypeID");
    const auto rowsOf = [](const QString& path, const QString& sql) {
        sqlite3* db = testdb::open(path, true);
        const QList<QVariantList> rows = testdb::rows(db, sql);
        testdb::close(db);
        return rows;
    };
    const auto descriptions = [](const PickListWindowController& editor) {
        QStringList texts;
        const QAbstractItemModel* model = editor.lstItems()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    };

    // The master's first item (key 1), as the editor lists it by order: renamed by typing over it
    // and moved two places down.
    const QString first = rowsOf(master, listed).value(0).value(1).toString();
    ASSERT_FALSE(first.isEmpty());
    QStringList masterOrder;
    answerDialog(QString::fromLatin1(PickListWindowController::WindowNibName), [&](QDialog& dialog) {
        auto& editor = static_cast<PickListWindowController&>(dialog);
        const int row = int(descriptions(editor).indexOf(first));
        EXPECT_GE(row, 0);
        doubleClickRow(editor.lstItems(), row, 0);
        typeAndLeave(QStringLiteral("Head of Production"), Qt::Key_Return);
        click(editor.cmdMoveDown());
        click(editor.cmdMoveDown());
        masterOrder = descriptions(editor);
        step(&dialog, QStringLiteral("master-participant-types"));
        click(editor.cmdDone());
        return dialog.result();
    });
    ASSERT_TRUE(
        choose(app().applicationWindow(), QStringLiteral("Options > Lists > Master Participant Types…")));
    expectAllAnswered();
    ASSERT_TRUE(masterOrder.contains(QStringLiteral("Head of Production")));
    EXPECT_EQ(rowsOf(master, listed).value(0).value(1).toString(), QStringLiteral("Head of Production"));

    // A new production lists them as the master does, each under the master's key.
    Document* document = newProduction(QStringLiteral("Crew.corvina"));
    ASSERT_NE(document, nullptr);
    answerDialog(QString::fromLatin1(PickListWindowController::WindowNibName), [&](QDialog& dialog) {
        auto& editor = static_cast<PickListWindowController&>(dialog);
        EXPECT_EQ(descriptions(editor), masterOrder);
        step(&dialog, QStringLiteral("production-participant-types"));
        click(editor.cmdDone());
        return dialog.result();
    });
    ASSERT_TRUE(choose(document->window(),
                       QStringLiteral("Production Options > Production Lists > Participant Types…")));
    expectAllAnswered();
    const QList<QVariantList> masterRows = rowsOf(master, listed);
    QList<QVariantList> productionRows;
    for (const QVariantList& row : rowsOf(document->thisFileName(), listed))
        if (std::any_of(masterRows.cbegin(), masterRows.cend(),
                        [&row](const QVariantList& other) { return other.value(0) == row.value(0); }))
            productionRows.append(row);
    EXPECT_EQ(productionRows, masterRows);
}

TEST_F(TypedEditsJourney, ASceneWindowsBoxesKeepTheScenesValuesWhenTheirListsGrow)
{
    qint64 sceneID = 0;
    qint64 kitchen = 0;
    qint64 interior = 0;
    Document* document = openWritten([&](ScriptFixture& f, qint64) {
        f.add(QStringLiteral("tblIntExt"), {{QStringLiteral("Title"), QStringLiteral("EXT.")}});
        interior = f.add(QStringLiteral("tblIntExt"), {{QStringLiteral("Title"), QStringLiteral("INT.")}});
        f.add(QStringLiteral("tblSceneLocation"),
              {{QStringLiteral("Title"), QStringLiteral("4TH FLOOR HALLWAY, SAME")}});
        kitchen =
            f.add(QStringLiteral("tblSceneLocation"), {{QStringLiteral("Title"), QStringLiteral("KITCHEN")}});
        sceneID = f.addScene(QStringLiteral("5"), 1, 12);
        f.exec(QStringLiteral("UPDATE tblScene SET IntExtID = %1, SceneLocationID = %2, Act = 'ACT ONE', "
                              "ScriptPageNumber = '3' WHERE SceneID = %3")
                   .arg(interior)
                   .arg(kitchen)
                   .arg(sceneID));
        const qint64 heading = f.addScriptPart(sceneID, 1);
        f.exec(QStringLiteral("UPDATE tblScriptPart SET PartType = 1, PageNumber = '3', ScriptText = 'INT. "
                              "KITCHEN' WHERE ScriptPartID = %1")
                   .arg(heading));
        const qint64 maya = f.add(QStringLiteral("tblCharacter"),
                                  {{QStringLiteral("CharacterNumber"), 1},
                                   {QStringLiteral("CharacterName"), QStringLiteral("MAYA")}});
        f.add(QStringLiteral("tblCharacterInScene"),
              {{QStringLiteral("SceneID"), sceneID}, {QStringLiteral("CharacterID"), maya}});
        f.add(QStringLiteral("tblSceneCharacterNote"), {{QStringLiteral("SceneID"), sceneID},
                                                        {QStringLiteral("CharacterID"), maya},
                                                        {QStringLiteral("DepartmentID"), 1}});
        for (const auto& [order, line] :
             {std::pair{2, "Rain on the window."}, std::pair{3, "A kettle boils."}})
            f.exec(QStringLiteral("UPDATE tblScriptPart SET PageNumber = '3', ScriptText = '%1' WHERE "
                                  "ScriptPartID = %2")
                       .arg(QString::fromLatin1(line))
                       .arg(f.addScriptPart(sceneID, order)));
    });
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(doubleClickRow(document->lstScenesCurrent(), 0, 1));
    auto* scene = windowOf<SceneWindowController>(document);
    ASSERT_NE(scene, nullptr);
    const auto column = [&](const char* name) {
        return stored(document, QStringLiteral("SELECT %1 FROM tblScene WHERE SceneID = %2")
                                    .arg(QString::fromLatin1(name))
                                    .arg(sceneID));
    };
    const QString headingText = QStringLiteral("SELECT ScriptText FROM tblScriptPart WHERE SceneID = %1 AND "
                                               "PartType = 1")
                                    .arg(sceneID);
    const QVariant heading = stored(document, headingText);

    // Every tab of the window stands in its bar, none behind scroll arrows.
    QTabBar* tabs = scene->tbTabs()->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString();

    // A new act: the other boxes still show the scene's heading words, and a Tab through the
    // location box changes nothing.
    ASSERT_TRUE(typeInto(scene->cmbAct()->lineEdit(), QStringLiteral("act two")));
    step(scene->window(), QStringLiteral("scene-after-new-act"));
    EXPECT_EQ(column("Act").toString(), QStringLiteral("ACT TWO"));
    EXPECT_EQ(scene->cmbIntExtDescription()->currentText(), QStringLiteral("INT."));
    EXPECT_EQ(scene->cmbLocationDescription()->currentText(), QStringLiteral("KITCHEN"));
    ASSERT_TRUE(click(scene->cmbLocationDescription()->lineEdit()));
    key(scene->cmbLocationDescription()->lineEdit(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(column("SceneLocationID").toLongLong(), kitchen);
    EXPECT_EQ(column("IntExtID").toLongLong(), interior);
    EXPECT_EQ(stored(document, headingText), heading);

    // The script tab names the new act.
    ASSERT_TRUE(clickTab(scene->window(), QStringLiteral("Script")));
    const auto& fields = scene->scriptPartsPanel()->scriptLayout().layout.fields;
    EXPECT_TRUE(std::any_of(fields.cbegin(), fields.cend(), [](const auto& field) {
        return field.text.contains(QStringLiteral("ACT TWO"));
    }));
    EXPECT_FALSE(std::any_of(fields.cbegin(), fields.cend(), [](const auto& field) {
        return field.text.contains(QStringLiteral("ACT ONE"));
    }));

    // A new location: the scene takes it, and the int/ext box still shows the scene's INT.
    answerAlert(1, LocalizedStrings::text("NEWLOCATION"));
    ASSERT_TRUE(typeInto(scene->cmbLocationDescription()->lineEdit(), QStringLiteral("garden")));
    expectAllAnswered();
    EXPECT_EQ(scene->cmbIntExtDescription()->currentText(), QStringLiteral("INT."));
    EXPECT_EQ(column("IntExtID").toLongLong(), interior);
    EXPECT_NE(column("SceneLocationID").toLongLong(), kitchen);

    // An unreadable script date: the message gives an example of the form, which then reads.
    answerAlert(1, LocalizedStrings::text("MESSAGE99TITLE"));
    ASSERT_TRUE(typeInto(scene->tfScriptDate(), QStringLiteral("31/31/31")));
    expectAllAnswered();
    ASSERT_FALSE(alerts().isEmpty());
    const QString message = alerts().constLast().message;
    const QString example = Utilities::shortDateExample();
    EXPECT_TRUE(message.contains(example)) << message.toStdString();
    ASSERT_TRUE(typeInto(scene->tfScriptDate(), example));
    EXPECT_EQ(scene->tfScriptDate()->text(), example);
    EXPECT_TRUE(column("ScriptDate").toString().contains(QStringLiteral("12-31")))
        << column("ScriptDate").toString().toStdString();

    // A long department note pasted into its cell: the row is as high as the note's lines, its end
    // can be scrolled to, and the character and department stand at the row's top.
    ASSERT_TRUE(clickTab(scene->window(), QStringLiteral("Dept. Notes")));
    QTableView* notes = scene->lstSceneCharacterNotes();
    ASSERT_EQ(notes->model()->rowCount(), 1);
    // A pasted link breaks nowhere: the cell wraps it anywhere.
    QString longNote = QStringLiteral("See https://wardrobe.example.com/") + QString(400, QLatin1Char('x')) +
                       QStringLiteral(" then ");
    while (longNote.size() < 5000)
        longNote += QStringLiteral("Torn sleeve on the red coat, mud to the knees from the chase; ");
    longNote.truncate(5000);
    QApplication::clipboard()->setText(longNote);
    const int noteColumn = 4;
    ASSERT_TRUE(doubleClickRow(notes, 0, noteColumn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_EQ(notes->model()->index(0, noteColumn).data().toString(), longNote);
    QTextLayout layout(longNote, notes->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    qreal needed = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(notes->columnWidth(noteColumn) - 6);
        needed += line.height();
    }
    layout.endLayout();
    EXPECT_GE(notes->rowHeight(0), int(needed));
    notes->verticalScrollBar()->setValue(notes->verticalScrollBar()->maximum());
    settle();
    EXPECT_LE(notes->visualRect(notes->model()->index(0, noteColumn)).bottom(), notes->viewport()->height());
    for (const int label : {0, 1})
        EXPECT_TRUE(notes->model()->index(0, label).data(Qt::TextAlignmentRole).toInt() & Qt::AlignTop);
    step(scene->window(), QStringLiteral("long-department-note"));

    // The character's in-scene type pop-up shows its longest choice whole.
    ASSERT_TRUE(clickTab(scene->window(), QStringLiteral("Characters")));
    QTableView* cast = scene->lstCharacters();
    ASSERT_EQ(cast->model()->rowCount(), 1);
    ASSERT_TRUE(doubleClickRow(cast, 0, SceneCharactersModel::InSceneType));
    auto* inScene = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(inScene, nullptr);
    for (int i = 0; i < inScene->count(); ++i)
        EXPECT_GE(inScene->lineEdit()->width(),
                  inScene->fontMetrics().horizontalAdvance(inScene->itemText(i)) + 4)
            << inScene->itemText(i).toStdString();
    key(inScene, Qt::Key_Escape);
    settle();
    ASSERT_TRUE(clickTab(scene->window(), QStringLiteral("Script")));

    // A part deleted: none shows as selected, and the part buttons agree.
    ScriptFieldsView* parts = scene->scriptPartsPanel()->scriptFieldsView();
    const auto& laidOut = scene->scriptPartsPanel()->scriptLayout().layout;
    const qsizetype rain =
        std::find_if(laidOut.fields.cbegin(), laidOut.fields.cend(),
                     [](const auto& field) { return field.text == QStringLiteral("Rain on the window."); }) -
        laidOut.fields.cbegin();
    ASSERT_LT(rain, laidOut.fields.size());
    ASSERT_TRUE(clickAt(parts, laidOut.fields.at(rain).frame.center().toPoint()));
    EXPECT_TRUE(scene->cmdScriptPartDelete()->isEnabled());
    answerAlert(2, LocalizedStrings::text("MESSAGE89TITLE"));
    ASSERT_TRUE(click(scene->cmdScriptPartDelete()));
    expectAllAnswered();
    step(scene->window(), QStringLiteral("script-part-deleted"));
    EXPECT_EQ(parts->highlightedTag(), -1);
    EXPECT_FALSE(scene->cmdScriptPartDelete()->isEnabled());
}

TEST_F(TypedEditsJourney, APdfAndAPictureFromTheFileWindowBecomeTheScenesAttachments)
{
    qint64 sceneID = 0;
    Document* document =
        openWritten([&](ScriptFixture& f, qint64) { sceneID = f.addScene(QStringLiteral("7"), 1); });
    ASSERT_NE(document, nullptr);
    const journey::Screenplay plan = journey::writeScreenplay(documentsFolder());
    const QString still = documentsFolder() + QStringLiteral("/Set still.png");
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    ASSERT_TRUE(picture.save(still, "PNG"));
    const auto viewers = [&] {
        int open = 0;
        for (WindowController* controller : document->windowControllers())
            open += qobject_cast<DrawingWindowController*>(controller) && !controller->isClosed();
        return open;
    };

    ASSERT_TRUE(doubleClickRow(document->lstScenesCurrent(), 0, 1));
    auto* scene = windowOf<SceneWindowController>(document);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(clickTab(scene->window(), QStringLiteral("Attachments")));
    QWidget* window = scene->window();
    // Buttons with nothing behind them are off.
    for (const char* idle : {"cmdAttachmentDocument", "cmdAttachmentVidPics"})
        EXPECT_FALSE(window->findChild<QPushButton*>(QString::fromLatin1(idle))->isEnabled()) << idle;

    // The file window shows a PDF, then a picture: each is attached to the scene.
    ASSERT_TRUE(click(window, "cmdAttachmentFile"));
    auto* files = windowOf<PDFWindowController>(document);
    ASSERT_NE(files, nullptr);
    answerPanel(plan.path);
    ASSERT_TRUE(click(files->cmdSelectPDF()));
    answerPanel(still);
    ASSERT_TRUE(click(files->cmdSelectImage()));
    expectAllAnswered();
    step(files->window(), QStringLiteral("file-window-picture"));
    ASSERT_TRUE(click(files->window(), "cmdClose"));
    const QString attached = QStringLiteral("SELECT a.ObjectType || '|' || a.Title FROM tblAttachment a JOIN "
                                            "tblEntityAttachment e ON e.AttachmentID = a.AttachmentID WHERE "
                                            "e.EntityType = 1 AND e.EntityID = %1 ORDER BY a.AttachmentID");
    sqlite3* db = document->database();
    QStringList links;
    for (const QVariantList& row : testdb::rows(db, attached.arg(sceneID)))
        links << row.value(0).toString();
    const QString planTitle = QFileInfo(plan.path).completeBaseName();
    EXPECT_EQ(links, (QStringList{QStringLiteral("4|") + planTitle, QStringLiteral("2|Set still")}));
    QTableView* table = window->findChild<QTableView*>(QStringLiteral("tvEntityAttachments"));
    ASSERT_EQ(table->model()->rowCount(), 2);
    step(window, QStringLiteral("attachments-with-a-pdf"));

    // A PDF chosen with Photo is named as no picture, not passed over in silence.
    answerPanel(plan.path);
    answerAlert(1, QStringLiteral("Attachment"));
    ASSERT_TRUE(click(window, "cmdAttachmentPhoto"));
    expectAllAnswered();
    EXPECT_TRUE(alerts().constLast().message.contains(QFileInfo(plan.path).fileName()));
    EXPECT_EQ(table->model()->rowCount(), 2);

    // A double click on a title edits it; the thumbnail and View open the viewer.
    ASSERT_TRUE(doubleClickRow(table, 0, SceneAttachmentsModel::TitleColumn));
    EXPECT_EQ(viewers(), 0);
    typeAndLeave(QStringLiteral("Floor plan"), Qt::Key_Return);
    EXPECT_EQ(testdb::rows(db, attached.arg(sceneID)).value(0).value(0).toString(),
              QStringLiteral("4|Floor plan"));
    ASSERT_TRUE(doubleClickRow(table, 0, SceneAttachmentsModel::ImageColumn));
    EXPECT_EQ(viewers(), 1);
    ASSERT_TRUE(clickRow(table, 1, SceneAttachmentsModel::TitleColumn));
    ASSERT_TRUE(click(window, "cmdAttachmentView"));
    EXPECT_EQ(viewers(), 2);
}
