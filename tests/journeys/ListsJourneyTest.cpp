// Setting a production up as a new user does: a master list filled before the production is made
// goes into it; the production's own lists, colour codes and defaults change the production only.
// The program starts as on a first start; every editor is reached through the windows' menus,
// opened with the pointer, and driven with its buttons, rows and fields. Each step is pictured
// under the build tree's screenshots/journeys/ folder.
#include "AppTestSupport.h"
#include "JourneySupport.h"
#include "app/ColorCodingWindowController.h"
#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/PickListWindowController.h"
#include "platform/widgets/ColorWell.h"
#include "platform/widgets/ModalDialog.h"
#include "support/Screenshot.h"
#include "support/TestDatabases.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

class ListsJourney : public AppTest
{
protected:
    using Work = std::function<void(QDialog&)>;

    void SetUp() override
    {
        AppTest::SetUp();
        // Each run pictures its steps afresh.
        QDir(str(CORVINA_SCREENSHOT_DIR "/") + journey::screenshotFolder() + str("/ListsJourney"))
            .removeRecursively();
        ModalDialog::clearRequests();
        // The editors are on screen while the journey works them, as the user sees them.
        ModalDialog::setResponder([this](QDialog& dialog) {
            if (m_answers.isEmpty()) {
                ADD_FAILURE() << "a dialog nobody expected: " << dialog.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            const auto [name, work] = m_answers.takeFirst();
            EXPECT_EQ(dialog.objectName(), name);
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            work(dialog);
            return dialog.result();
        });
    }

    void TearDown() override
    {
        EXPECT_TRUE(m_answers.isEmpty()) << "a dialog the journey waited for did not open";
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        ModalDialog::setResponder({});
        ModalDialog::clearRequests();
        AppTest::TearDown();
    }

    static QString str(const char* text) { return QString::fromUtf8(text); }

    // A menu's or item's text as the user reads it, without the mnemonic's "&".
    static QString shown(QString text)
    {
        text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }

    static QAction* itemNamed(const QList<QAction*>& items, const QString& text)
    {
        for (QAction* item : items)
            if (!item->isSeparator() && shown(item->text()) == text)
                return item;
        return nullptr;
    }

    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QTest::qWait(10);
        }
        return true;
    }

    // Opens the window's menus along the path ("Options > Lists > Master Shot Looks…") with the
    // pointer and clicks the last item; false, with a failure naming the step, when a step is
    // missing, hidden or disabled.
    bool choose(QWidget* window, const QString& path)
    {
        const QStringList parts = path.split(QStringLiteral(" > "));
        auto* main = qobject_cast<QMainWindow*>(window);
        if (!main || !main->isVisible()) {
            ADD_FAILURE() << "no window on screen for " << path.toStdString();
            return false;
        }
        main->activateWindow();
        QMenuBar* bar = main->menuBar();
        QAction* entry = itemNamed(bar->actions(), parts.first());
        if (!entry || !entry->menu() || !entry->isVisible() || !entry->isEnabled()) {
            ADD_FAILURE() << "menu " << parts.first().toStdString() << " is missing or off";
            return false;
        }
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
        QMenu* menu = entry->menu();
        for (qsizetype i = 1; i < parts.size(); ++i) {
            if (!waitUntil([menu] { return menu->isVisible(); })) {
                ADD_FAILURE() << "the menu before " << parts.at(i).toStdString() << " did not open";
                return false;
            }
            QAction* item = itemNamed(menu->actions(), parts.at(i));
            if (!item || !item->isVisible() || !item->isEnabled()) {
                ADD_FAILURE() << "menu item " << parts.mid(0, i + 1).join(str(" > ")).toStdString()
                              << " is missing or off";
                return false;
            }
            const QPoint centre = menu->actionGeometry(item).center();
            QTest::mouseMove(menu, centre);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, centre);
            if (i + 1 < parts.size())
                menu = item->menu();
            if (!menu) {
                ADD_FAILURE() << parts.at(i).toStdString() << " has no submenu";
                return false;
            }
        }
        settle();
        return true;
    }

    // A click at the widget's centre, where the pointer lands; false when it is hidden or off.
    static bool click(QWidget* widget)
    {
        if (!widget || !widget->isVisible() || !widget->isEnabled()) {
            ADD_FAILURE() << "no control to click, or it is hidden or off";
            return false;
        }
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        settle();
        return true;
    }

    static bool clickRow(QTableView* view, int row, int column)
    {
        const QModelIndex index = view->model()->index(row, column);
        if (!index.isValid() || view->isColumnHidden(column)) {
            ADD_FAILURE() << "no cell " << row << ", " << column;
            return false;
        }
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
        settle();
        return true;
    }

    // Clicks into the box's field, selects what it holds and types the text over it.
    static void typeInto(QComboBox* box, const QString& text)
    {
        QLineEdit* field = box->lineEdit();
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        field->selectAll();
        QTest::keyClicks(field, text);
        settle();
    }

    // The next modal dialog must be the one of that layout; work drives it while it is shown.
    void answerDialog(const char* name, Work work)
    {
        m_answers.append({QString::fromLatin1(name), std::move(work)});
    }

    void step(QWidget* window, const char* name)
    {
        const QImage image = screenshot::save(
            *window, journey::screenshotFolder() +
                         str("/ListsJourney/%1-%2").arg(++m_step, 2, 10, QLatin1Char('0')).arg(str(name)));
        EXPECT_GT(screenshot::colours(image), 2) << name;
    }

    // File > New Production…, the save panel answered in the Documents folder.
    Document* newProduction(QWidget* start)
    {
        answerPanels({documentsFolder() + str("/Journey.corvina")});
        if (!choose(start, str("File > New Production…")))
            return nullptr;
        Document* made = nullptr;
        waitUntil([&] {
            const QList<Document*> documents = app().documents();
            made = documents.isEmpty() ? nullptr : documents.constLast();
            return made && made->window() && made->window()->isVisible();
        });
        return made;
    }

    // Add, then the new row's description typed over and ended with Return.
    static bool addItem(PickListWindowController& editor, const QString& description)
    {
        if (!click(editor.cmdAdd()))
            return false;
        QLineEdit* cell = nullptr;
        if (!waitUntil(
                [&] { return (cell = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; })) {
            ADD_FAILURE() << "Add left no description to type";
            return false;
        }
        QTest::keyClicks(cell, description);
        QTest::keyClick(cell, Qt::Key_Return);
        settle();
        return true;
    }

    // The descriptions of the editor's rows, as the user reads them.
    static QStringList descriptions(const PickListWindowController& editor)
    {
        QStringList texts;
        const QAbstractItemModel* model = editor.lstItems()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }

    // The list's editor, from the window's menu path, worked by work.
    bool editList(QWidget* window, const QString& path,
                  const std::function<void(PickListWindowController&)>& work)
    {
        answerDialog(PickListWindowController::WindowNibName,
                     [work](QDialog& dialog) { work(static_cast<PickListWindowController&>(dialog)); });
        return choose(window, path);
    }

    // A file's rows, each as its values joined with "|", read through a connection of the test's own.
    static QStringList fileRows(const QString& path, const QString& sql)
    {
        sqlite3* db = testdb::open(path, true);
        QStringList texts;
        for (const QVariantList& row : testdb::rows(db, sql)) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString();
            texts << values.join(u'|');
        }
        testdb::close(db);
        return texts;
    }

private:
    QList<std::pair<QString, Work>> m_answers;
    int m_step = 0;
};

TEST_F(ListsJourney, AMasterListGoesIntoANewProductionWhoseListsColoursAndDefaultsAreItsOwn)
{
    app().applicationDidFinishLaunching();
    QMainWindow* start = app().applicationWindow();
    ASSERT_NE(start, nullptr);
    start->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(start));
    const QString master = AppController::pickListFileLocation();
    ASSERT_FALSE(master.isEmpty()) << "a first start made no master preferences";
    const QString cameraA = str("SELECT Description, LineColorRed, LineColorGreen, LineColorBlue "
                                "FROM tblCameraType ORDER BY SortOrder LIMIT 1");
    const QStringList masterCameraA = fileRows(master, cameraA);
    ASSERT_EQ(masterCameraA.size(), 1);

    // Before any production: a shot look added to the master's.
    QStringList shotLooks;
    ASSERT_TRUE(
        editList(start, str("Options > Lists > Master Shot Looks…"), [&](PickListWindowController& editor) {
            step(&editor, "master-shot-looks");
            ASSERT_TRUE(addItem(editor, str("Insert")));
            shotLooks = descriptions(editor);
            EXPECT_EQ(shotLooks.last(), str("Insert"));
            step(&editor, "master-shot-look-added");
            click(editor.cmdDone());
        }));
    EXPECT_EQ(fileRows(master, str("SELECT Description FROM tblShotLookType ORDER BY SortOrder")), shotLooks);

    // The master's colour of the breakdown report, and its defaults, looked at and left as they are.
    answerDialog(ColorCodingWindowController::WindowNibName, [this](QDialog& dialog) {
        auto& codes = static_cast<ColorCodingWindowController&>(dialog);
        ColorWell* well = codes.wells().at(7);
        ASSERT_TRUE(click(well));
        QColorDialog* panel = well->colorDialog();
        ASSERT_NE(panel, nullptr) << "the well opened no colour panel";
        panel->setCurrentColor(QColor(10, 20, 30));
        settle();
        step(&codes, "master-colour-codes");
        click(codes.cmdDone());
    });
    ASSERT_TRUE(choose(start, str("Options > Colour Codes…")));
    const QString breakdownColour =
        str("SELECT Setting, CAST(Value AS INTEGER) FROM tblDefaultSetting WHERE Setting "
            "IN ('COLOR8RED', 'COLOR8GREEN', 'COLOR8BLUE') ORDER BY Setting");
    EXPECT_EQ(fileRows(master, breakdownColour),
              (QStringList{str("COLOR8BLUE|30"), str("COLOR8GREEN|20"), str("COLOR8RED|10")}));
    const QString shutterDefault =
        str("SELECT Value FROM tblDefaultSetting WHERE Setting = 'SHUTTERANGLETYPE'");
    const QStringList masterShutter = fileRows(master, shutterDefault);
    answerDialog(DefaultsWindowController::WindowNibName, [&](QDialog& dialog) {
        auto& defaults = static_cast<DefaultsWindowController&>(dialog);
        step(&defaults, "master-defaults");
        click(defaults.cmdDone());
    });
    ASSERT_TRUE(choose(start, str("Options > Defaults…")));
    EXPECT_EQ(fileRows(master, shutterDefault), masterShutter);

    Document* document = newProduction(start);
    ASSERT_NE(document, nullptr);
    QWidget* window = document->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    step(window, "new-production");

    // The new production has the master's shot looks as its own.
    ASSERT_TRUE(editList(window, str("Production Options > Production Lists > Shot Looks…"),
                         [&](PickListWindowController& editor) {
                             EXPECT_EQ(descriptions(editor), shotLooks);
                             step(&editor, "production-shot-looks");
                             click(editor.cmdDone());
                         }));

    // The first camera type's lines take a colour picked in the colour panel its swatch opens.
    ASSERT_TRUE(editList(window, str("Production Options > Production Lists > Camera Types…"),
                         [this](PickListWindowController& editor) {
                             ASSERT_TRUE(clickRow(editor.lstItems(), 0, 1));
                             QColorDialog* panel = editor.colorPanel();
                             ASSERT_NE(panel, nullptr) << "the swatch opened no colour panel";
                             ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
                             panel->setCurrentColor(QColor(200, 40, 90));
                             settle();
                             step(panel, "camera-line-colour");
                             step(&editor, "camera-types");
                             click(editor.cmdDone());
                         }));

    // A shutter angle of the production's own, then the defaults naming it.
    const QString angle = str("172.8°");
    ASSERT_TRUE(editList(window, str("Production Options > Production Lists > Shutter Angles…"),
                         [&](PickListWindowController& editor) {
                             ASSERT_TRUE(addItem(editor, angle));
                             step(&editor, "shutter-angle-added");
                             click(editor.cmdDone());
                         }));
    answerDialog(DefaultsWindowController::WindowNibName, [&](QDialog& dialog) {
        auto& defaults = static_cast<DefaultsWindowController&>(dialog);
        QComboBox* shutter = defaults.comboBoxes().at(2);
        EXPECT_GE(shutter->findText(angle), 0) << "the shutter angle is not offered";
        typeInto(shutter, angle);
        step(&defaults, "production-defaults");
        click(defaults.cmdDone());
    });
    ASSERT_TRUE(choose(window, str("Production Options > Production Defaults…")));

    // The first action colour, picked in the panel its well opens.
    answerDialog(ColorCodingWindowController::WindowNibName, [this](QDialog& dialog) {
        auto& codes = static_cast<ColorCodingWindowController&>(dialog);
        ColorWell* well = codes.wells().at(0);
        ASSERT_TRUE(click(well));
        QColorDialog* panel = well->colorDialog();
        ASSERT_NE(panel, nullptr) << "the well opened no colour panel";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        panel->setCurrentColor(QColor(30, 160, 60));
        settle();
        step(&codes, "production-colour-codes");
        click(codes.cmdDone());
    });
    ASSERT_TRUE(choose(window, str("Production Options > Production Colour Codes…")));

    // The production's file holds it all; the master's has none of it.
    const QString file = document->thisFileName();
    const QString cameraAName = masterCameraA.first().section(u'|', 0, 0);
    EXPECT_EQ(fileRows(file, cameraA), QStringList{cameraAName + str("|200|40|90")});
    EXPECT_EQ(fileRows(master, cameraA), masterCameraA);
    EXPECT_EQ(
        fileRows(file, shutterDefault),
        fileRows(file,
                 str("SELECT ShutterAngleTypeID FROM tblShutterAngleType WHERE Description = '172.8°'")));
    EXPECT_EQ(
        fileRows(file, str("SELECT Setting, CAST(Value AS INTEGER) FROM tblDefaultSetting WHERE Setting IN "
                           "('COLOR1RED', 'COLOR1GREEN', 'COLOR1BLUE') ORDER BY Setting")),
        (QStringList{str("COLOR1BLUE|60"), str("COLOR1GREEN|160"), str("COLOR1RED|30")}));
    EXPECT_EQ(fileRows(master, str("SELECT count(*) FROM tblShutterAngleType WHERE Description = '172.8°'")),
              QStringList{str("0")});
    EXPECT_EQ(fileRows(master, shutterDefault), masterShutter);
}
