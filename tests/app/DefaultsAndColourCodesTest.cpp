// The default-settings and colour-coding editors, and the master forms of all three editors.
#include "PreferenceEditorsTestSupport.h"
#include "app/ColorCodingWindowController.h"
#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/PickListTableModel.h"
#include "app/PickListWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ColorWell.h"
#include "platform/widgets/ModalDialog.h"
#include "store/CorvinaColor.h"
#include "store/PickLists.h"
#include "store/Production.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include <cmath>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Expected titles and notices come from the same text table the editors use, so the checks compare
// keys and do not break when the wording is edited.
QString t(const char* key)
{
    return LocalizedStrings::text(key);
}

// Every notification posted while it lives, by name.
class Notifications
{
public:
    Notifications()
    {
        // The connection has no context object, so Qt does not end it when this object dies. The
        // lambda writes through the captured this, so without the disconnect in the destructor a
        // later post would reach a dead object.
        m_connection = QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted,
                                        [this](const QString& name, QObject* object, const QVariantMap&) {
                                            m_names << name;
                                            // The flag sticks: one post with an object keeps it
                                            // true, whatever follows.
                                            m_withObject = m_withObject || object;
                                        });
    }
    ~Notifications() { QObject::disconnect(m_connection); }
    const QStringList& names() const { return m_names; }
    bool anyWithObject() const { return m_withObject; }

private:
    QMetaObject::Connection m_connection;
    QStringList m_names;
    bool m_withObject = false;
};

} // namespace

// The fixture adds two ways to look at the open production: the raw text of a setting's row, and
// the pick lists held in memory.
class DefaultsAndColourCodesTest : public PreferenceEditorsTest
{
protected:
    QString stored(const char* setting) const
    {
        // The value is compared as text, which keeps "127" and "127.500000" apart. A number would
        // hide how it was written.
        return value(s("SELECT Value FROM tblDefaultSetting WHERE Setting = ?"), {s(setting)}).toString();
    }
    // Nothing is checked on the way to the pick lists, so a test must have opened a production
    // before it calls this.
    PickLists& lists() const { return *m_document->currentProduction()->pickLists(); }
};

TEST_F(DefaultsAndColourCodesTest, TheBoxesShowTheirItemsAndEveryCloseWritesAllEight)
{
    // A unit file: the changed values are logged for the merge.
    ASSERT_NE(openProduction(
                  [](sqlite3* db) {
                      // PICKUPTAKETYPE starts on the key of Regular, so choosing Pick Up later is
                      // a real change. DPTYPE starts on 999, a key that no participant type has.
                      testdb::exec(
                          db, s("UPDATE tblDefaultSetting SET Value = (SELECT TakeTypeID FROM tblTakeType "
                                "WHERE Description = 'Regular') WHERE Setting = 'PICKUPTAKETYPE'; "
                                "UPDATE tblDefaultSetting SET Value = '999' WHERE Setting = 'DPTYPE'"));
                  },
                  testdb::Kind::UnitFile),
              nullptr);
    DefaultsWindowController editor(m_document);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    EXPECT_EQ(editor.windowTitle(), t("PRODUCTIONPREFERENCES"));
    QStringList texts;
    for (QComboBox* box : editor.comboBoxes())
        texts << box->currentText();
    // REGULARTAKETYPE "0" and a DPTYPE naming no participant type leave their boxes empty.
    EXPECT_EQ(texts, (QStringList{QString(), s("Regular"), s("180"), s("Script Supervisor"), s("Producer"),
                                  s("Director"), s("Editor"), QString()}));
    QComboBox* takeTypes = editor.comboBoxes().at(1);
    ASSERT_EQ(takeTypes->count(), 2);
    EXPECT_EQ(takeTypes->itemText(1), s("Pick Up"));
    EXPECT_EQ(editor.comboBoxes().at(7)->count(), 7);

    // Another letter case names the item; a text naming none is no item.
    takeTypes->lineEdit()->clear();
    // The name is typed in lower case, yet the key of Pick Up is expected in the database.
    QTest::keyClicks(takeTypes->lineEdit(), s("pick up"));
    QComboBox* directors = editor.comboBoxes().at(5);
    directors->lineEdit()->clear();
    QTest::keyClicks(directors->lineEdit(), s("Nobody"));
    // The values are read straight after this click with no wait, so the editor must have written
    // them by the time the click returns.
    editor.cmdDone()->click();

    QStringList values;
    // settingKeys() and comboBoxes() run in the same order, so a box and its setting share a
    // position: 1 is PICKUPTAKETYPE, 5 is DIRECTORTYPE and 7 is DPTYPE.
    for (const QString& key : DefaultsWindowController::settingKeys())
        values << value(s("SELECT Value FROM tblDefaultSetting WHERE Setting = ?"), {key}).toString();
    // Two zeros are new: "Nobody" matches no item and replaces the director's key, and the 999
    // that left its box empty is overwritten though nobody touched that box. The first zero was
    // there before.
    EXPECT_EQ(values, (QStringList{s("0"), QString::number(m_keys.pickUp), QString::number(m_keys.shutter180),
                                   QString::number(m_keys.supervisor), QString::number(m_keys.producer),
                                   s("0"), QString::number(m_keys.editor), s("0")}));
    // Each of the three changed values logged once, the unchanged ones not at all.
    EXPECT_EQ(
        rows(s("SELECT s.Setting, c.ChangeType, c.ColumnName FROM DataChange c JOIN tblDefaultSetting s "
               "ON s.DefaultSettingID = c.RecordID WHERE c.TableName = 'tblDefaultSetting' ORDER BY "
               "c.DataChangeID")),
        (QList<QVariantList>{{s("PICKUPTAKETYPE"), s("U"), s("Value")},
                             {s("DIRECTORTYPE"), s("U"), s("Value")},
                             {s("DPTYPE"), s("U"), s("Value")}}));
    // A text that names no item is stored as 0 without a notice to the user.
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DefaultsAndColourCodesTest, AChangedColourTellsItsKindThenTheCameraLines)
{
    ASSERT_NE(openProduction(), nullptr);
    const QString action = s("ActionNoteColorChanged");
    const QString dialogue = s("DialogueNoteColorChanged");
    const QString camera = s("CameraLineColorChanged");
    struct Case {
        int colour; // 0: none
        QStringList posted;
    };
    // All cases run on the same production, so each starts from the colours the one before it
    // left. That is why the stored values are read afresh on every turn.
    const Case cases[] = {
        {0, {camera}},           {8, {camera}},         {7, {camera}},         {6, {dialogue, camera}},
        {3, {dialogue, camera}}, {1, {action, camera}}, {2, {action, camera}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "COLOR" << c.colour);
        const auto colours = [this] {
            QMap<QString, double> found;
            for (const QVariantList& row :
                 rows(s("SELECT Setting, Value FROM tblDefaultSetting WHERE Setting LIKE 'COLOR%'")))
                found.insert(row.at(0).toString(), row.at(1).toDouble());
            return found;
        };
        const QMap<QString, double> before = colours();
        // A new listener for each case starts with an empty list, so posts from the previous case
        // cannot count here.
        Notifications heard;
        EXPECT_EQ(perform("manageProductionColorCodes", 0,
                          [&](QDialog& dialog) {
                              // The cast to a reference throws if another kind of dialog was
                              // opened, so a wrong editor cannot pass unnoticed.
                              auto& editor = dynamic_cast<ColorCodingWindowController&>(dialog);
                              if (c.colour > 0) {
                                  // Colours count from 1 and wells from 0, so colour 8 is well 7.
                                  ColorWell* well = editor.wells().at(c.colour - 1);
                                  well->click();
                                  // EXPECT is used because the lambda returns an int, and the
                                  // fatal ASSERT macros need a function that returns void.
                                  EXPECT_NE(well->colorDialog(), nullptr);
                                  // The colour dialog is not accepted. Setting its current colour
                                  // is enough for the well to take it, and Done then saves it,
                                  // alpha included.
                                  well->colorDialog()->setCurrentColor(QColor(1, 2, 3, 4));
                              }
                              editor.cmdDone()->click();
                              // Told before the run ends.
                              EXPECT_EQ(heard.names(), c.posted);
                              return int(QDialog::Accepted);
                          }),
                  1);
        // The same list is expected again after the run, so ending the dialog must post nothing
        // more.
        EXPECT_EQ(heard.names(), c.posted);
        EXPECT_FALSE(heard.anyWithObject());
        if (c.colour > 0) {
            EXPECT_EQ(lists().colorForColorKey(c.colour), CorvinaColor(1, 2, 3, 4));
        }
        // The other colours are written as the whole numbers they were.
        const QMap<QString, double> after = colours();
        // Eight colours of four components make 32 rows. The check is fatal because a missing key
        // would read as 0 in the loop below.
        ASSERT_EQ(after.size(), 32);
        for (auto at = before.cbegin(); at != before.cend(); ++at) {
            // The prefix skips the four rows of the changed colour. With no colour changed, all 32
            // are compared.
            if (c.colour == 0 || !at.key().startsWith(QStringLiteral("COLOR%1").arg(c.colour))) {
                // A fraction is expected to be cut: 127.5 before means 127 after.
                EXPECT_EQ(after.value(at.key()), std::trunc(at.value())) << at.key().toStdString();
            }
        }
    }
}

TEST_F(DefaultsAndColourCodesTest, WellsGiveBackTheWholeNumbersTheyShowAndCutFractions)
{
    ASSERT_NE(openProduction(), nullptr);
    // Every whole number from 0 to 255, 32 at a time (four components of eight colours).
    for (int base = 0; base < 256; base += 32) {
        for (int n = 1; n <= 8; ++n) {
            // Each colour takes four numbers in a row. With base 32 and n 8, v is 60 and the
            // components are 60 to 63; the last round ends at 255.
            const int v = base + (n - 1) * 4;
            lists().saveColor(CorvinaColor(v, v + 1, v + 2, v + 3), n);
        }
        {
            // The editor is built anew in each round so that it loads the colours just saved. It
            // is closed without being shown or edited, so what is read back is its own rewrite of
            // them.
            ColorCodingWindowController editor(m_document);
            editor.done(QDialog::Accepted);
        }
        for (int n = 1; n <= 8; ++n) {
            const int v = base + (n - 1) * 4;
            // Sorting by name puts alpha first, so colour 1 in the first round reads "3 2 1 0". A
            // value written with decimals would fail the text comparison.
            EXPECT_EQ(
                value(s("SELECT group_concat(Value, ' ') FROM (SELECT Value FROM tblDefaultSetting WHERE "
                        "Setting IN (?, ?, ?, ?) ORDER BY Setting)"),
                      {QStringLiteral("COLOR%1RED").arg(n), QStringLiteral("COLOR%1GREEN").arg(n),
                       QStringLiteral("COLOR%1BLUE").arg(n), QStringLiteral("COLOR%1ALPHA").arg(n)})
                    .toString(),
                // ALPHA BLUE GREEN RED
                QStringLiteral("%1 %2 %3 %4").arg(v + 3).arg(v + 2).arg(v + 1).arg(v));
        }
    }
    // Half of red is 127.
    ColorCodingWindowController editor(m_document);
    // Well 3 is colour 4. Half of 255 is 127.5, so rounding up would store 128.
    editor.wells().at(3)->setColor(QColor::fromRgbF(0.5, 0.0, 1.0, 1.0));
    editor.done(QDialog::Accepted);
    EXPECT_EQ(stored("COLOR4RED"), s("127"));

    // A fresh master's orange holds 127.5 green as stored; it shows 127 and is stored so.
    const QString master = makeMasterPreferences();
    {
        // This PickLists lives only inside the block, so it is gone before the file is read and
        // edited below.
        PickLists once(master);
        once.removeAllObjects();
    }
    EXPECT_EQ(
        valueOf(master, s("SELECT Value FROM tblDefaultSetting WHERE Setting = 'COLOR3GREEN'")).toString(),
        s("127.500000"));
    // Given the application in place of a document, the editor works on the master file and
    // carries the master's title.
    ColorCodingWindowController masterColours(&app());
    EXPECT_EQ(masterColours.windowTitle(), t("MASTERPREFERENCES"));
    EXPECT_EQ(masterColours.wells().at(2)->color(), QColor(255, 127, 0, 255));
    // Nothing was edited, yet accepting still rewrites the stored 127.500000 as 127.
    masterColours.done(QDialog::Accepted);
    EXPECT_EQ(
        valueOf(master, s("SELECT Value FROM tblDefaultSetting WHERE Setting = 'COLOR3GREEN'")).toString(),
        s("127"));
}

TEST_F(DefaultsAndColourCodesTest, TheMasterFormsChangeTheMasterAlone)
{
    const QString master = makeMaster();
    ASSERT_NE(openProduction(), nullptr);
    // The production stays open during the three master edits, and its full dump is compared at
    // the end to show that none of them reached it.
    const QStringList production = dump(productionPath());
    const auto masterValue = [&master](const QString& sql) { return valueOf(master, sql); };

    // The number chooses the list: 9 leads to the camera modes, as the query on tblCameraModeType
    // below shows.
    EXPECT_EQ(perform("manageLists", 9,
                      [](QDialog& dialog) {
                          auto& editor = dynamic_cast<PickListWindowController&>(dialog);
                          editor.cmdAdd()->click();
                          // Sticks and Dolly hold rows 0 and 1, so the row just added is row 2.
                          editor.model()->setData(editor.model()->index(2, 0), s("Crane"));
                          // Done is not clicked here. Returning Accepted is enough for the new row
                          // to be saved.
                          return int(QDialog::Accepted);
                      }),
              1);
    EXPECT_EQ(perform("manageDefaults", 0,
                      [](QDialog& dialog) {
                          // The text is set without picking an item, so the editor has to find the
                          // key by name. Box 0 is REGULARTAKETYPE.
                          dynamic_cast<DefaultsWindowController&>(dialog).comboBoxes().at(0)->setEditText(
                              s("Regular"));
                          return int(QDialog::Accepted);
                      }),
              1);
    EXPECT_EQ(perform("manageColorCodes", 0,
                      [](QDialog& dialog) {
                          dynamic_cast<ColorCodingWindowController&>(dialog).wells().at(0)->setColor(
                              QColor(9, 9, 9));
                          return int(QDialog::Accepted);
                      }),
              1);
    EXPECT_EQ(masterValue(s("SELECT group_concat(Description) FROM tblCameraModeType")).toString(),
              s("Sticks,Dolly,Crane"));
    // The expected key comes from the master's own key set, since the name must be looked up among
    // the master's take types.
    EXPECT_EQ(
        masterValue(s("SELECT Value FROM tblDefaultSetting WHERE Setting = 'REGULARTAKETYPE'")).toLongLong(),
        m_masterKeys.regular);
    EXPECT_EQ(masterValue(s("SELECT Value FROM tblDefaultSetting WHERE Setting = 'COLOR1RED'")).toString(),
              s("9"));
    EXPECT_EQ(dump(productionPath()), production);
    EXPECT_TRUE(alerts().isEmpty());

    // A master file that is not there: a notice names it, no editor opens and no file is made.
    const QString missing = home() + s("/Elsewhere/CorvinaPreferences.db");
    // The path lies in a folder that does not exist either, so creating the file would first mean
    // creating the folder.
    UserDefaults::setValue(s("pickListFileLocation"), missing);
    // Earlier alerts and dialog requests are cleared, so the counts below belong to the three
    // calls that follow.
    forgetRequests();
    ModalDialog::clearRequests();
    // The callback is empty because no dialog should open for it to act on, and perform gives 0
    // where the runs above gave 1.
    EXPECT_EQ(perform("manageLists", 7, {}), 0);
    EXPECT_EQ(perform("manageColorCodes", 0, {}), 0);
    EXPECT_EQ(perform("manageDefaults", 0, {}), 0);
    EXPECT_TRUE(ModalDialog::requests().isEmpty());
    // One notice is expected for each of the three commands, so the first does not silence the
    // others.
    ASSERT_EQ(alerts().size(), 3);
    for (const AlertRequest& notice : alerts()) {
        EXPECT_EQ(notice.title, t("MASTERPREFERENCES"));
        // The notice shows the path with the platform's own separators, so the expected text is
        // converted in the same way.
        EXPECT_EQ(notice.message, t("PREFERENCESMISSING").arg(QDir::toNativeSeparators(missing)));
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(QFileInfo::exists(home() + s("/Elsewhere")));
}
