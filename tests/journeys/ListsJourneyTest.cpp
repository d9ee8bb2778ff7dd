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
        if (!waitUntil(
                [&] { return (cell = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; },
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
    bool editList(QWidget* window, const QString& path,
                  const std::function<void(PickListWindowController&)>& work)
    {
        answerDialog(QString::fromLatin1(PickListWindowController::WindowNibName), [work](QDialog& dialog) {
            work(static_cast<PickListWindowController&>(dialog));
            return dialog.result();
        });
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
};

} // namespace

TEST_F(ListsJourney, AMasterListGoesIntoANewProductionWhoseListsColoursAndDefaultsAreItsOwn)
{
    QMainWindow* start = app().applicationWindow();
    ASSERT_NE(start, nullptr);
    const QString master = AppController::pickListFileLocation();
    const QString cameraA =
        s("SELECT Description, LineColorRed, LineColorGreen, LineColorBlue FROM tblCameraType "
          "ORDER BY SortOrder LIMIT 1");
    const QStringList masterCameraA = fileRows(master, cameraA);

    // Before any production: a shot look added to the master's.
    QStringList shotLooks;
    ASSERT_TRUE(
        editList(start, s("Options > Lists > Master Shot Looks…"), [&](PickListWindowController& editor) {
            step(&editor, s("master-shot-looks"));
            ASSERT_TRUE(addItem(editor, s("Insert")));
            shotLooks = descriptions(editor);
            EXPECT_EQ(shotLooks.last(), s("Insert"));
            step(&editor, s("master-shot-look-added"));
            click(editor.cmdDone());
        }));
    EXPECT_EQ(fileRows(master, s("SELECT Description FROM tblShotLookType ORDER BY SortOrder")), shotLooks);

    Document* document = newProduction();
    ASSERT_NE(document, nullptr);
    QWidget* window = document->window();
    step(window, s("new-production"));

    // The new production has the master's shot looks as its own.
    ASSERT_TRUE(editList(window, s("Production Options > Production Lists > Shot Looks…"),
                         [&](PickListWindowController& editor) {
                             EXPECT_EQ(descriptions(editor), shotLooks);
                             step(&editor, s("production-shot-looks"));
                             click(editor.cmdDone());
                         }));

    // The first camera type's lines take a colour picked in the colour panel its swatch opens.
    ASSERT_TRUE(editList(window, s("Production Options > Production Lists > Camera Types…"),
                         [this](PickListWindowController& editor) {
                             ASSERT_TRUE(clickRow(editor.lstItems(), 0, 1));
                             QColorDialog* panel = editor.colorPanel();
                             ASSERT_NE(panel, nullptr) << "the swatch opened no colour panel";
                             ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
                             panel->setCurrentColor(QColor(200, 40, 90));
                             settle();
                             step(panel, s("camera-line-colour"));
                             step(&editor, s("camera-types"));
                             click(editor.cmdDone());
                         }));

    // A shutter angle of the production's own, then the defaults naming it.
    const QString angle = s("172.8°");
    ASSERT_TRUE(editList(window, s("Production Options > Production Lists > Shutter Angles…"),
                         [&](PickListWindowController& editor) {
                             ASSERT_TRUE(addItem(editor, angle));
                             step(&editor, s("shutter-angle-added"));
                             click(editor.cmdDone());
                         }));
    answerDialog(QString::fromLatin1(DefaultsWindowController::WindowNibName), [&](QDialog& dialog) {
        auto& defaults = static_cast<DefaultsWindowController&>(dialog);
        QComboBox* shutter = defaults.comboBoxes().at(2);
        EXPECT_GE(shutter->findText(angle), 0) << "the shutter angle is not offered";
        typeInto(shutter, angle);
        step(&defaults, s("production-defaults"));
        click(defaults.cmdDone());
        return dialog.result();
    });
    ASSERT_TRUE(choose(window, s("Production Options > Production Defaults…")));

    // The first action colour, picked in the panel its well opens.
    answerDialog(QString::fromLatin1(ColorCodingWindowController::WindowNibName), [this](QDialog& dialog) {
        auto& codes = static_cast<ColorCodingWindowController&>(dialog);
        ColorWell* well = codes.wells().at(0);
        click(well);
        QColorDialog* panel = well->colorDialog();
        if (!panel || !QTest::qWaitForWindowExposed(panel)) {
            ADD_FAILURE() << "the well opened no colour panel";
            return int(QDialog::Rejected);
        }
        panel->setCurrentColor(QColor(30, 160, 60));
        settle();
        step(&codes, s("production-colour-codes"));
        click(codes.cmdDone());
        return dialog.result();
    });
    ASSERT_TRUE(choose(window, s("Production Options > Production Colour Codes…")));
    expectAllAnswered();

    // The production's file holds it all; the master's has none of it.
    const QString file = document->thisFileName();
    ASSERT_EQ(masterCameraA.size(), 1);
    const QString cameraAName = masterCameraA.first().section(u'|', 0, 0);
    EXPECT_EQ(fileRows(file, cameraA), QStringList{cameraAName + s("|200|40|90")});
    EXPECT_EQ(fileRows(master, cameraA), masterCameraA);
    EXPECT_EQ(
        fileRows(file, s("SELECT Value FROM tblDefaultSetting WHERE Setting = 'SHUTTERANGLETYPE'")),
        fileRows(file, s("SELECT ShutterAngleTypeID FROM tblShutterAngleType WHERE Description = '172.8°'")));
    EXPECT_EQ(
        fileRows(file, s("SELECT Setting, CAST(Value AS INTEGER) FROM tblDefaultSetting WHERE Setting IN "
                         "('COLOR1RED', 'COLOR1GREEN', 'COLOR1BLUE') ORDER BY Setting")),
        (QStringList{s("COLOR1BLUE|60"), s("COLOR1GREEN|160"), s("COLOR1RED|30")}));
    EXPECT_EQ(fileRows(master, s("SELECT count(*) FROM tblShutterAngleType WHERE Description = '172.8°'")),
              QStringList{s("0")});
}
