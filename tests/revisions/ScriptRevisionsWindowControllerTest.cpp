// The script revisions window driven as the user drives it: the opener, the button rules, adding,
// editing, deleting, the page settings, the shoot days, the report item and its screenshot.
#include "revisions/ScriptRevisionsWindowController.h"

#include "RevisionsTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/PrintableView.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "platform/widgets/WindowController.h"
#include "script/ScriptRevisionListModel.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "support/PopplerTools.h"
#include "support/StatementTrace.h"
#include "support/TestDatabases.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace revisionstest;

namespace
{

// An import date in the file's own text form. A revision given it counts as imported; one added
// without it counts as open.
constexpr const char* Imported = "2024-03-02 00:00:00";

// Formats the date with the default locale's short form, the form the list's date cells are
// compared in, rather than with a fixed pattern.
QString today()
{
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// Two imported revisions.
void twoImported(ScriptFixture& f)
{
    // The order matters: WHITE becomes row 0 and BLUE row 1, so BLUE is the latest revision and
    // has an earlier one to be compared with.
    addRevision(f, "WHITE", Imported);
    addRevision(f, "BLUE", Imported);
}

} // namespace

class ScriptRevisionsWindowTest : public RevisionsTest
{
};

TEST_F(ScriptRevisionsWindowTest, TheMenuShowsOneWindowPerProductionAndRaisesIt)
{
    Document* document =
        openProduction(FileKind::MainUnit, [](ScriptFixture& f) { addRevision(f, "WHITE"); });
    ASSERT_NE(document, nullptr);
    QAction* item = app().action(key("menuScriptRevisions"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(app().validateMenuItem(item));

    ScriptRevisionsWindowController* window = openWindow(document);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowNibName(), key("ScriptRevisionsWindowController"));
    EXPECT_EQ(window->window()->windowTitle(), key("Test.corvina - ") + text("SCRIPTREVISIONS"));
    EXPECT_EQ(window->revisionListModel()->rowCount(), 1);

    // Puts the production window in front first. Without this the revisions window might still be
    // the active one, and the last check would not show that asking again raises it.
    document->productionWindowController()->showWindow();
    settle();
    EXPECT_EQ(openWindow(document), window);
    int windows = 0;
    // Getting the same pointer back does not rule out a second window made alongside, so the
    // document's controllers of this type are counted too.
    for (WindowController* controller : document->windowControllers())
        windows += qobject_cast<ScriptRevisionsWindowController*>(controller) ? 1 : 0;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(QApplication::activeWindow(), window->window());
}

TEST_F(ScriptRevisionsWindowTest, AReadOnlyFileTurnsTheItemOffAndTheWindowSaysSoInTheTitle)
{
    Document* document = openProduction(FileKind::ReadOnly, {});
    ASSERT_NE(document, nullptr);
    // The item is off and the command opens nothing.
    EXPECT_EQ(openWindow(document), nullptr);
    // Performs the action directly, without asking first whether it is enabled, so the check that
    // follows covers the command itself and not only the state of its menu item.
    app().perform(app().action(key("menuScriptRevisions")));
    settle();
    // Looks only through the controllers the document already has. It cannot open a window itself,
    // so a null result means that none was opened.
    const auto revisionsWindow = [document]() -> ScriptRevisionsWindowController* {
        for (WindowController* controller : document->windowControllers())
            if (auto* revisions = qobject_cast<ScriptRevisionsWindowController*>(controller))
                return revisions;
        return nullptr;
    };
    EXPECT_EQ(revisionsWindow(), nullptr);

    // Reached another way, the window still says so and writes nothing.
    document->menuScriptRevisions();
    settle();
    ScriptRevisionsWindowController* window = revisionsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->window()->windowTitle(),
              key("Test.corvina - ") + text("SCRIPTREVISIONS") + key(Document::ReadOnlyMarker));
    // Its writes are skipped quietly: Add lists nothing it could not store.
    window->cmdRevisionAdd()->click();
    settle();
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(window->revisionListModel()->rowCount(), 0);
    // The count in the file is checked besides the empty list, since a row could be stored without
    // being listed.
    EXPECT_EQ(value(key("SELECT count(*) FROM tblScriptRevision")), 0);
}

TEST_F(ScriptRevisionsWindowTest, ButtonsFollowTheRevisionsAndTheSelection)
{
    struct Case {
        const char* name;
        // Adds the case's rows to the file before the window opens. The first case leaves it
        // empty, which gives a production without revisions.
        std::function<void(ScriptFixture&)> fill;
        // With {0, 2} an older row is selected before the open one, so the buttons have to be
        // worked out again when the selection moves, not just once on opening.
        QList<int> selections; // rows selected one after the other, -1 for none
        // The import area and its button follow different rules. With one open revision and
        // nothing selected the area is shown while the button stays disabled.
        bool add, remove, import, importAreaShown;
    };
    // The 2 is the revision id of BLUE, the second row inserted. Tying the shot to a scene version
    // of the latest revision is what turns Delete off, where the same row without a shot allows
    // it.
    const auto withShot = [](ScriptFixture& f) {
        twoImported(f);
        const qint64 scene = addVersion(f, "12", 2, true);
        const qint64 day = f.addShootDay(1, 0, key("Day 1"));
        f.addShotScene(f.addShot(day, key("12A")), scene, 1);
    };
    // PINK has no import date, so it is the open revision at row 2. This fill and the next differ
    // only in the shoot day, which decides whether the import area is shown.
    const auto openWithDay = [](ScriptFixture& f) {
        twoImported(f);
        addRevision(f, "PINK");
        f.addShootDay(1, 0, key("Day 1"));
    };
    const auto openWithoutDay = [](ScriptFixture& f) {
        twoImported(f);
        addRevision(f, "PINK");
    };
    // Add is on when there is no revision or the latest is imported, whatever is selected. Delete
    // needs the latest row selected and no shot scene in it. Import needs the open revision
    // selected. For example, BLUE selected as row 1 gives Add and Delete but no Import, because it
    // is already imported; with PINK open at row 2, Add goes off and Import comes on.
    const Case cases[] = {
        {"no revisions", {}, {-1}, true, false, false, true},
        {"the latest is open",
         [](ScriptFixture& f) { addRevision(f, "WHITE"); },
         {-1},
         false,
         false,
         false,
         true},
        {"an older row", twoImported, {0}, true, false, false, false},
        {"the latest row", twoImported, {1}, true, true, false, false},
        {"the latest has a shot scene", withShot, {1}, true, false, false, false},
        {"an open one with a shoot day", openWithDay, {0, 2}, false, true, true, true},
        {"an open one without a shoot day", openWithoutDay, {0, 2}, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRevisionsWindowController* window = openWindow(FileKind::MainUnit, c.fill);
        ASSERT_NE(window, nullptr);
        for (const int row : c.selections)
            selectRow(*window, row);
        EXPECT_EQ(window->cmdRevisionAdd()->isEnabled(), c.add);
        EXPECT_EQ(window->cmdRevisionDelete()->isEnabled(), c.remove);
        EXPECT_EQ(window->cmdRevisionImport()->isEnabled(), c.import);
        // isHidden() tells whether the area itself was hidden. isVisible() would also depend on
        // whether its parent windows are on screen.
        EXPECT_EQ(!window->vImport()->isHidden(), c.importAreaShown);
        // Each case opens a document of its own. The window pointer belongs to the closed document
        // and must not be used after this.
        m_document->close();
        settle();
    }
}

TEST_F(ScriptRevisionsWindowTest, AddIsRefusedInAUnitFile)
{
    // The only revision is imported, so by the row rules Add would be allowed. That leaves the
    // kind of file as the reason for the refusal.
    ScriptRevisionsWindowController* window =
        openWindow(FileKind::UnitFile, [](ScriptFixture& f) { addRevision(f, "WHITE", Imported); });
    ASSERT_NE(window, nullptr);
    // click() does nothing on a disabled button, so the alert expected next also shows that Add
    // was enabled here.
    window->cmdRevisionAdd()->click();
    // Has to be an ASSERT: the lines after it take the first alert, and constFirst() on an empty
    // list is undefined.
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, text("MESSAGE69TITLE"));
    EXPECT_EQ(alerts().constFirst().message, text("SCRIPTREVISIONMAINUNITONLY"));
    EXPECT_EQ(alerts().constFirst().button1Caption, text("OK"));
    EXPECT_EQ(window->revisionListModel()->rowCount(), 1);
    EXPECT_EQ(value(key("SELECT count(*) FROM tblScriptRevision")), 1);
}

TEST_F(ScriptRevisionsWindowTest, AddMakesTheLatestRevisionAndEditsItsDescription)
{
    ScriptRevisionsWindowController* window =
        openWindow(FileKind::MainUnit, [](ScriptFixture& f) { addRevision(f, "WHITE", Imported); });
    ASSERT_NE(window, nullptr);
    window->cmdRevisionAdd()->click();
    settle();
    EXPECT_TRUE(alerts().isEmpty());
    ScriptRevisionListModel& model = *window->revisionListModel();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, 0).data().toString(), text("LATESTREVISION"));
    EXPECT_EQ(model.index(1, 1).data().toString(), today());
    // The import date cell is blank although the file holds a date for it: the year 1 value
    // checked below stands for "not imported yet" and is not shown.
    EXPECT_EQ(model.index(1, 2).data().toString(), QString());
    // substr keeps the first ten characters of the date, such as 2024-03-02, so the time of day at
    // which Add ran does not enter the comparison. Id 2 is the new row, as the fixture's WHITE
    // took 1.
    EXPECT_EQ(rows(key("SELECT Description, substr(RevisionDate, 1, 10), ImportDate FROM tblScriptRevision "
                       "WHERE ScriptRevisionID = 2")),
              (QList<QVariantList>{{text("LATESTREVISION"), QDate::currentDate().toString(Qt::ISODate),
                                    key("0001-01-01 00:00:00")}}));
    EXPECT_EQ(window->selectedRow(), 1);
    QTableView* table = window->lstScriptRevisions();
    // indexWidget() returns null for a cell with no editor open, so a line edit here means that
    // Add went straight into editing the description.
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(model.index(1, 0)));
    ASSERT_NE(editor, nullptr);
    // With the whole default text selected, the first key typed replaces it.
    EXPECT_EQ(editor->selectedText(), text("LATESTREVISION"));
    // The new revision is open: no other may follow it yet.
    EXPECT_FALSE(window->cmdRevisionAdd()->isEnabled());
}

TEST_F(ScriptRevisionsWindowTest, CellEditsAreCheckedAndStored)
{
    struct Case {
        // 0 is the description and 1 the revision date; the import date in column 2 cannot be
        // edited.
        int column;
        const char* typed;
        const char* alertMessage; // nullptr: taken
        // Kept apart from the shown text because dates differ: the record holds 03/14/2024 where
        // the cell shows 3/14/24.
        const char* stored;       // the record's value afterwards
        const char* shown;
    };
    // Descriptions are stored in capitals and may not be empty, while a date may be cleared. Years
    // of two and four digits end as the same stored date: 3/14/24 and 3/14/2024 both give
    // 03/14/2024. A refused entry leaves the earlier value in the record and in the cell, so
    // "soon" leaves 03/01/2024, shown as 3/1/24.
    const Case cases[] = {
        {0, "blue pages", nullptr, "BLUE PAGES", "BLUE PAGES"},
        {0, "", "MESSAGE1002", "WHITE", "WHITE"},
        {1, "3/14/24", nullptr, "03/14/2024", "3/14/24"},
        {1, "3/14/2024", nullptr, "03/14/2024", "3/14/24"},
        {1, "", nullptr, "", ""},
        {1, "soon", "MESSAGE81", "03/01/2024", "3/1/24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptRevisionsWindowController* window =
            openWindow(FileKind::MainUnit, [](ScriptFixture& f) { addRevision(f, "WHITE", Imported); });
        ASSERT_NE(window, nullptr);
        typeIntoCell(*window, 0, c.column, key(c.typed));
        const auto revision = window->revisionListModel()->revisionAt(0);
        const record::Text& stored = c.column == 0 ? revision->description() : revision->revisionDate();
        // A missing value is read as empty text, so the cleared date matches whether the record
        // holds nothing or an empty string.
        EXPECT_EQ(stored.value_or(QString()), key(c.stored));
        EXPECT_EQ(window->revisionListModel()->index(0, c.column).data().toString(), key(c.shown));
        if (c.alertMessage) {
            ASSERT_EQ(alerts().size(), 1);
            EXPECT_EQ(alerts().constFirst().title, text("MESSAGE1002TITLE"));
            // An unreadable date's message gives an example of the form dates take.
            const QString message = text(c.alertMessage);
            // Only the message with a %1 is given the example date, because arg() on a text
            // without a placeholder logs a warning.
            EXPECT_EQ(alerts().constFirst().message,
                      message.contains(key("%1")) ? message.arg(Utilities::shortDateExample()) : message);
            EXPECT_EQ(alerts().constFirst().button1Caption, text("OK"));
            // The cell is edited again, its text selected.
            QTableView* table = window->lstScriptRevisions();
            auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(0, c.column)));
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->selectedText(), editor->text());
        } else {
            EXPECT_TRUE(alerts().isEmpty());
            // What the file has reads back as what the record holds.
            const auto reread = std::make_shared<ScriptRevision>(revision->scriptRevisionID(),
                                                                 m_document->currentProduction());
            EXPECT_EQ((c.column == 0 ? reread->description() : reread->revisionDate()).value_or(QString()),
                      key(c.stored));
        }
        m_document->close();
        settle();
    }
}

TEST_F(ScriptRevisionsWindowTest, LeavingOrClosingTheWindowCommitsTheCellBeingEdited)
{
    ScriptRevisionsWindowController* window =
        openWindow(FileKind::MainUnit, [](ScriptFixture& f) { addRevision(f, "WHITE", Imported); });
    ASSERT_NE(window, nullptr);
    QTableView* table = window->lstScriptRevisions();
    // Opens the cell's editor and fills it without committing, so whatever reaches the file was
    // committed by leaving or closing the window.
    const auto edit = [&](const char* typed) {
        const QModelIndex index = table->model()->index(0, 0);
        table->edit(index);
        qobject_cast<QLineEdit*>(table->indexWidget(index))->setText(key(typed));
    };
    edit("yellow");
    // The event is sent straight to the window, which stands for the user switching away without
    // needing another window to take the focus.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window->window(), &deactivate);
    settle();
    EXPECT_EQ(value(key("SELECT Description FROM tblScriptRevision")), key("YELLOW"));

    edit("green");
    // Done closes the window, and its document deletes the controller once the events run.
    QPointer<ScriptRevisionsWindowController> alive(window);
    window->cmdDone()->click();
    settle();
    EXPECT_EQ(value(key("SELECT Description FROM tblScriptRevision")), key("GREEN"));
    // Both outcomes count as closed: the controller may already be deleted, or still exist with
    // its closed state set. The QPointer turns null on deletion, where the plain pointer would
    // dangle.
    EXPECT_TRUE(alive.isNull() || alive->isClosed());
}

TEST_F(ScriptRevisionsWindowTest, LayoutPaperAndLinesPerPageAreSaved)
{
    ScriptRevisionsWindowController* window = openWindow(FileKind::MainUnit, {});
    ASSERT_NE(window, nullptr);
    // Reads the column from the file and not from the window, so each check covers what was saved.
    // The column name is joined into the SQL, so it has to be a real column of the table.
    const auto stored = [this](const char* column) {
        return value(key("SELECT ") + key(column) + key(" FROM tblProduction"));
    };
    // A production that never set its lines per page gets the NORMAL layout's.
    EXPECT_EQ(stored("AverageLinesPerPage"), 54);
    EXPECT_EQ(window->tfLinesPerPage()->text(), key("54"));

    QComboBox* layout = window->cmbScriptPageLayout();
    // Each layout differs from the one before it, since setCurrentIndex() signals nothing when the
    // index stays the same. Picking one replaces the lines per page with its own number: 57, then
    // 59, then back to 54.
    for (const auto& [item, lines] : {std::pair{"TIGHT", 57}, {"VERY TIGHT", 59}, {"NORMAL", 54}}) {
        layout->setCurrentIndex(layout->findText(key(item)));
        EXPECT_EQ(window->tfLinesPerPage()->text(), QString::number(lines)) << item;
        EXPECT_EQ(stored("ScriptPageLayout"), key(item));
        EXPECT_EQ(stored("AverageLinesPerPage"), lines) << item;
    }
    // Goes back to TIGHT, whose number is 57, so the 60 typed next cannot be mistaken for a
    // layout's own value.
    layout->setCurrentIndex(layout->findText(key("TIGHT")));
    QLineEdit* field = window->tfLinesPerPage();
    // setText() does not emit editingFinished, the signal sent when the user presses Return or
    // leaves the field, so it is emitted by hand.
    const auto type = [&](const char* typed) {
        field->setText(key(typed));
        emit field->editingFinished();
    };
    type("60");
    EXPECT_EQ(stored("AverageLinesPerPage"), 60);
    // A refused number is said to be refused, and the field shows the kept one.
    for (const char* refused : {"0", "-5", "abc", "201", ""}) {
        // Clears the alerts of the previous entry, so exactly one is expected for each refused
        // text. 201 is just past the limit of 200 that the message names.
        forgetRequests();
        type(refused);
        EXPECT_EQ(stored("AverageLinesPerPage"), 60) << refused;
        EXPECT_EQ(field->text(), key("60")) << refused;
        ASSERT_EQ(alerts().size(), 1) << refused;
        EXPECT_EQ(alerts().at(0).message, LocalizedStrings::text("LINESPERPAGEUNREAD").arg(200)) << refused;
    }
    forgetRequests();
    // A layout that is none of the three keeps the lines per page.
    layout->addItem(key("SPACIOUS"));
    layout->setCurrentIndex(layout->findText(key("SPACIOUS")));
    EXPECT_EQ(stored("ScriptPageLayout"), key("SPACIOUS"));
    EXPECT_EQ(stored("AverageLinesPerPage"), 60);

    window->cmbPaperSize()->setCurrentIndex(window->cmbPaperSize()->findText(key("A4")));
    EXPECT_EQ(stored("PaperSize"), key("A4"));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(ScriptRevisionsWindowTest, OpeningFillsTheControlsAndChangesNothingElse)
{
    // 61 is deliberately not VERY TIGHT's own 59. If filling the layout box were handled like a
    // choice by the user, the stored 61 would be replaced by 59.
    Document* document = openProduction(FileKind::MainUnit, [](ScriptFixture& f) {
        f.exec(key("UPDATE tblProduction SET PaperSize = 'A4', ScriptPageLayout = 'VERY TIGHT', "
                   "AverageLinesPerPage = 61"));
    });
    ASSERT_NE(document, nullptr);
    // Taken after the production is open and before its window is, so only what the revisions
    // window writes could make the two dumps differ.
    const QStringList before = dump(m_document->thisFileName());
    ScriptRevisionsWindowController* window = openWindow(document);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cmbPaperSize()->currentText(), key("A4"));
    EXPECT_EQ(window->cmbScriptPageLayout()->currentText(), key("VERY TIGHT"));
    EXPECT_EQ(window->tfLinesPerPage()->text(), key("61"));
    EXPECT_EQ(dump(m_document->thisFileName()), before);
}

TEST_F(ScriptRevisionsWindowTest, TheShootDaysAreTheMainUnitsWithTheLastChosen)
{
    // Day 1X shares its number with Day 1 but belongs to the second unit, so it has to be left out
    // by its unit and not by its number.
    ScriptRevisionsWindowController* window = openWindow(FileKind::MainUnit, [](ScriptFixture& f) {
        const qint64 main = f.addUnit(key("First Unit"), 1, true);
        const qint64 second = f.addUnit(key("Second Unit"), 2, false);
        f.addShootDay(1, main, key("Day 1"));
        f.addShootDay(1, second, key("Day 1X"));
        f.addShootDay(2, main, key("Day 2"));
    });
    ASSERT_NE(window, nullptr);
    QComboBox* days = window->cmbShootDay();
    const QString mainUnit = text("MAINUNIT");
    ASSERT_EQ(days->count(), 2);
    // A main unit's day carries the general main unit text and not the name "First Unit" given to
    // it above.
    EXPECT_EQ(days->itemText(0), key("Day 1 - ") + mainUnit);
    EXPECT_EQ(days->itemText(1), key("Day 2 - ") + mainUnit);
    EXPECT_EQ(days->currentIndex(), 1);
    EXPECT_EQ(window->numberOfItemsInComboBox(days), 2);
    // The count is given for the shoot day box only. The paper size box gives 0 although it has
    // entries.
    EXPECT_EQ(window->numberOfItemsInComboBox(window->cmbPaperSize()), 0);
    m_document->close();
    settle();

    // Here the main unit has no shoot days. The list then falls back to the second unit's days,
    // labelled with that unit's own name, and the last one is still chosen.
    window = openWindow(FileKind::MainUnit, [](ScriptFixture& f) {
        f.addUnit(key("First Unit"), 1, true);
        const qint64 second = f.addUnit(key("Second Unit"), 2, false);
        f.addShootDay(1, second, key("Day 1X"));
        f.addShootDay(2, second, key("Day 2X"));
    });
    ASSERT_NE(window, nullptr);
    days = window->cmbShootDay();
    ASSERT_EQ(days->count(), 2);
    EXPECT_EQ(days->itemText(0), key("Day 1X - Second Unit"));
    EXPECT_EQ(days->itemText(1), key("Day 2X - Second Unit"));
    EXPECT_EQ(days->currentIndex(), 1);
}

TEST_F(ScriptRevisionsWindowTest, TheDifferentialReportNeedsARowAboveTheFirst)
{
    ScriptRevisionsWindowController* window = openWindow(FileKind::MainUnit, twoImported);
    ASSERT_NE(window, nullptr);
    QAction* item = window->menuRScriptRevisionDifferentialItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->objectName(), key("menuRScriptRevisionDifferential"));
    // The item sits in a Reports menu of the window's own menu bar, after the application's menus.
    auto* bar = window->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->findChild<QMenu*>(key("menuProduction")) != nullptr);
    EXPECT_TRUE(window->reportsMenu()->actions().contains(item));

    // -1 selects nothing and row 0 has no earlier revision to be compared with, so only row 1
    // makes the item valid.
    for (const auto& [row, valid] : {std::pair{-1, false}, {0, false}, {1, true}}) {
        selectRow(*window, row);
        // Emitted by hand in place of opening the menu, the moment at which the item's enabled
        // state is expected to be up to date.
        emit window->reportsMenu()->aboutToShow();
        EXPECT_EQ(window->validateMenuItem(item), valid) << row;
        EXPECT_EQ(item->isEnabled(), valid) << row;
    }
    // The window answers for its own report item; the application's item is not valid here even
    // though row 1 is still selected.
    EXPECT_FALSE(window->validateMenuItem(app().action(key("menuScriptRevisions"))));
}

TEST_F(ScriptRevisionsWindowTest, TheDifferentialItemPrintsTheSelectedRevisionThroughTheDialog)
{
    ScriptRevisionsWindowController* window = openWindow(FileKind::MainUnit, twoImported);
    ASSERT_NE(window, nullptr);
    QAction* item = window->menuRScriptRevisionDifferentialItem();
    QTemporaryDir dir;
    const QString path = dir.filePath(key("differential.pdf"));
    struct Case {
        bool answered;
        bool written;
    };
    // The unanswered case has to come first. Both use the same path, so once the answered case has
    // written the file, its absence could no longer be checked.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        QStringList asked;
        // Stands in for the dialog. It captures the loop's locals by reference, so it has to be
        // taken out again before the pass ends. Returning nullopt is the user cancelling, and a
        // choice with a path sends the report to that PDF.
        ReportPrintDialog::setResponder([&](const PrintableView& view) -> std::optional<ReportPrintChoice> {
            asked << view.reportTitle();
            if (!c.answered)
                return std::nullopt;
            return ReportPrintChoice{path, std::nullopt};
        });
        selectRow(*window, 1);
        emit window->reportsMenu()->aboutToShow();
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        settle();
        ReportPrintDialog::setResponder({});
        // Comparing the whole list shows that the dialog was asked exactly once, also when it was
        // cancelled.
        EXPECT_EQ(asked, QStringList{key("SCRIPT REVISION DIFFERENTIAL")});
        EXPECT_EQ(QFile::exists(path), c.written);
        EXPECT_EQ(QApplication::activeWindow(), window->window());
    }
    const QString page = poppler::pageText(path, 1);
    EXPECT_TRUE(page.contains(key("SCRIPT REVISION DIFFERENTIAL")));
    EXPECT_TRUE(page.contains(key("BLUE")));
}

TEST_F(ScriptRevisionsWindowTest, TheTableIsAModelOverRowsReadOnce)
{
    ScriptRevisionsWindowController* window = openWindow(FileKind::MainUnit, [](ScriptFixture& f) {
        twoImported(f);
        addRevision(f, "PINK");
    });
    ASSERT_NE(window, nullptr);
    ScriptRevisionListModel* model = window->revisionListModel();
    // Attached before reload(), so the model's signals and its answers are checked while the rows
    // are replaced.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model->reload();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), text("REVISIONDESCRIPTION"));
    EXPECT_EQ(model->index(1, 2).data().toString(), key("3/2/24"));
    EXPECT_EQ(model->index(2, 2).data().toString(), QString());
    EXPECT_TRUE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);

    // Started after the reload, so the statements that read the rows are not recorded. Resizing
    // and grabbing then make the table lay out and paint its cells, which must be done from the
    // rows in memory without a query.
    StatementTrace trace(m_document->database());
    window->window()->resize(760, 520);
    window->lstScriptRevisions()->viewport()->grab();
    window->window()->grab();
    EXPECT_TRUE(trace.statements().isEmpty()) << trace.statements().join(key("\n")).toStdString();
}

TEST_F(ScriptRevisionsWindowTest, ScreenshotOfThreeRevisionsOneOpen)
{
    ScriptRevisionsWindowController* window = openWindow(FileKind::MainUnit, [](ScriptFixture& f) {
        addRevision(f, "WHITE", "2024-02-01 00:00:00");
        addRevision(f, "BLUE PAGES", Imported);
        addRevision(f, "PINK PAGES");
        const qint64 main = f.addUnit(key("Main"), 1, true);
        f.addShootDay(1, main, key("Day 1"));
        f.addShootDay(2, main, key("Day 2"));
    });
    ASSERT_NE(window, nullptr);
    selectRow(*window, 2);
    QWidget* shown = window->window();
    shown->resize(760, 520);
    settle();
    const QImage image = shown->grab().toImage();
    // On a high density screen the grabbed image has more pixels than the widget has units. At a
    // ratio of 2 it measures 1520 by 1040.
    ASSERT_EQ(image.size(), QSize(760, 520) * image.devicePixelRatio());
    // The directory has to be defined as a string literal at build time, since the next line joins
    // it to the file name in the same literal.
    QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(CORVINA_SCREENSHOT_DIR "/ScriptRevisionsWindowController.png")));
    QSet<QRgb> colours;
    // Samples every seventh pixel in both directions and stops at the second colour found. A
    // window that painted nothing would give a single colour.
    for (int y = 0; y < image.height() && colours.size() < 2; y += 7)
        for (int x = 0; x < image.width() && colours.size() < 2; x += 7)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 1);
}
