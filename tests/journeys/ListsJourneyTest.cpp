// Setting a production up as a new user does: a master list filled before the production is made
// goes into it; the production's own lists, colour codes and defaults change the production only.
// Every editor is reached through the program's menus and driven with its buttons, rows and fields.
#include "JourneySupport.h"

#include "app/AppController.h"
#include "app/ColorCodingWindowController.h"
#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/PickListWindowController.h"
#include "platform/widgets/ColorWell.h"
#include "support/TestDatabases.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

namespace
{

using journey::JourneyTest;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class ListsJourney : public JourneyTest
{
protected:
    // Add, then the new row's description typed over and ended with Return.
    bool addItem(PickListWindowController& editor, const QString& description)
    {
        if (!click(editor.cmdAdd()))
            return false;
        QLineEdit* cell = nullptr;
        if (!waitUntil([&] { return (cell = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; },
                       3000)) {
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

    // The editor of the list, from the window's menu path, answered by work; false when the path
    // could not be taken.
    bool editList(QWidget* window, const QString& path, const std::function<void(PickListWindowController&)>& work)
    {
        answerDialog(QString::fromLatin1(PickListWindowController::WindowNibName), [work](QDialog& dialog) {
            work(static_cast<PickListWindowController&>(dialog));
            return dialog.result();
        });
        return choose(window, path);
    }

    static QList<QVariantList> fileRows(const QString& path, const QString& sql)
    {
        sqlite3* db = testdb::open(path, true);
        const QList<QVariantList> rows = testdb::rows(db, sql);
        testdb::close(db);
        return rows;
    }
};

} // namespace

TEST_F(ListsJourney, AMasterListGoesIntoANewProductionWhoseListsColoursAndDefaultsAreItsOwn)
{
    QMainWindow* start = app().applicationWindow();
    ASSERT_NE(start, nullptr);

    // Before any production: the master's shot looks.
    ASSERT_TRUE(editList(start, s("Options > Lists > Master Shot Looks…"), [this](PickListWindowController& editor) {
        step(&editor, s("master-shot-looks"));
        ASSERT_TRUE(addItem(editor, s("Wide")));
        ASSERT_TRUE(addItem(editor, s("Close-Up")));
        EXPECT_EQ(descriptions(editor), (QStringList{s("Wide"), s("Close-Up")}));
        step(&editor, s("master-shot-looks-filled"));
        click(editor.cmdDone());
    }));
    const QString master = AppController::pickListFileLocation();
    EXPECT_EQ(fileRows(master, s("SELECT Description FROM tblShotLookType ORDER BY SortOrder")),
              (QList<QVariantList>{{s("Wide")}, {s("Close-Up")}}));

    Document* document = newProduction();
    ASSERT_NE(document, nullptr);
    QWidget* window = document->window();
    step(window, s("new-production"));

    // The new production has the master's shot looks as its own.
    ASSERT_TRUE(editList(window, s("Production Options > Production Lists > Shot Looks…"),
                         [this](PickListWindowController& editor) {
                             EXPECT_EQ(descriptions(editor), (QStringList{s("Wide"), s("Close-Up")}));
                             step(&editor, s("production-shot-looks"));
                             click(editor.cmdDone());
                         }));

    // A camera type with the colour of its lines, picked in the colour panel its swatch opens.
    const QColor lineColour(200, 40, 90);
    ASSERT_TRUE(editList(window, s("Production Options > Production Lists > Camera Types…"),
                         [&](PickListWindowController& editor) {
                             ASSERT_TRUE(addItem(editor, s("A")));
                             ASSERT_TRUE(clickRow(editor.lstItems(), 0, 1));
                             QColorDialog* panel = editor.colorPanel();
                             ASSERT_NE(panel, nullptr) << "the swatch opened no colour panel";
                             ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
                             panel->setCurrentColor(lineColour);
                             settle();
                             step(panel, s("camera-line-colour"));
                             step(&editor, s("camera-types"));
                             click(editor.cmdDone());
                         }));

    // A shutter angle, then the defaults naming it.
    ASSERT_TRUE(editList(window, s("Production Options > Production Lists > Shutter Angles…"),
                         [this](PickListWindowController& editor) {
                             ASSERT_TRUE(addItem(editor, s("180°")));
                             click(editor.cmdDone());
                         }));
    answerDialog(QString::fromLatin1(DefaultsWindowController::WindowNibName), [this](QDialog& dialog) {
        auto& defaults = static_cast<DefaultsWindowController&>(dialog);
        QComboBox* shutter = defaults.comboBoxes().at(2);
        EXPECT_GE(shutter->findText(s("180°")), 0) << "the shutter angle is not offered";
        typeInto(shutter, s("180°"));
        step(&defaults, s("production-defaults"));
        click(defaults.cmdDone());
        return dialog.result();
    });
    ASSERT_TRUE(choose(window, s("Production Options > Production Defaults…")));

    // The first action colour, picked in the panel its well opens.
    const QColor actionColour(30, 160, 60);
    answerDialog(QString::fromLatin1(ColorCodingWindowController::WindowNibName), [&](QDialog& dialog) {
        auto& codes = static_cast<ColorCodingWindowController&>(dialog);
        ColorWell* well = codes.wells().at(0);
        click(well);
        QColorDialog* panel = well->colorDialog();
        if (!panel || !QTest::qWaitForWindowExposed(panel)) {
            ADD_FAILURE() << "the well opened no colour panel";
            return int(QDialog::Rejected);
        }
        panel->setCurrentColor(actionColour);
        settle();
        step(&codes, s("production-colour-codes"));
        click(codes.cmdDone());
        return dialog.result();
    });
    ASSERT_TRUE(choose(window, s("Production Options > Production Colour Codes…")));
    expectAllAnswered();

    // The production's file holds it all; the master's has none of it.
    const QString file = document->thisFileName();
    EXPECT_EQ(fileRows(file, s("SELECT Description, LineColorRed, LineColorGreen, LineColorBlue FROM "
                               "tblCameraType")),
              (QList<QVariantList>{{s("A"), 200, 40, 90}}));
    EXPECT_EQ(fileRows(file, s("SELECT Value FROM tblDefaultSetting WHERE Setting = 'SHUTTERANGLETYPE'")),
              fileRows(file, s("SELECT CAST(ShutterAngleTypeID AS TEXT) FROM tblShutterAngleType WHERE "
                               "Description = '180°'")));
    EXPECT_EQ(fileRows(file, s("SELECT CAST(Value AS INTEGER) FROM tblDefaultSetting WHERE Setting IN "
                               "('COLOR1RED', 'COLOR1GREEN', 'COLOR1BLUE') ORDER BY Setting")),
              (QList<QVariantList>{{60}, {160}, {30}}));
    EXPECT_EQ(fileRows(master, s("SELECT count(*) FROM tblCameraType")), (QList<QVariantList>{{0}}));
    EXPECT_EQ(fileRows(master, s("SELECT count(*) FROM tblShutterAngleType")), (QList<QVariantList>{{0}}));
}
