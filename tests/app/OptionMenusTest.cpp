// The option menus: the application's options kept in the master preferences database, and the
// per-production options of the current document.
#include "AppTestSupport.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/UserDefaults.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QFile>

#include <sqlite3.h>

namespace
{

// Latin-1 maps each byte to one character, so the literals passed here should stay plain ASCII to
// compare as written.
QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Deletes first, so one row per name is left whether the database came with the setting or not.
// The name is put into the SQL text between quotes and must not contain a quote itself.
void setting(sqlite3* db, const char* name, const char* value)
{
    testdb::exec(db, QStringLiteral("DELETE FROM tblDefaultSetting WHERE Setting = '%1'").arg(key(name)));
    testdb::insertRow(db, key("tblDefaultSetting"),
                      {{key("Setting"), key(name)}, {key("Value"), key(value)}});
}

// Opens the file afresh, so a test sees what was really written to it, whatever the application
// holds in memory. The name is bound as a parameter, and the value is taken before the connection
// closes.
QVariant storedSetting(const QString& path, const char* name)
{
    sqlite3* db = testdb::open(path, true);
    const QVariant value = testdb::scalar(
        db, QStringLiteral("SELECT Value FROM tblDefaultSetting WHERE Setting = ?"), {key(name)});
    testdb::close(db);
    return value;
}

} // namespace

class OptionMenusTest : public AppTest
{
protected:
    QAction* item(const char* name) { return app().action(key(name)); }

    // The result has the order of the names, which lets one comparison check a whole group, such
    // as the items of a style where a single one may be ticked.
    QList<bool> ticks(std::initializer_list<const char*> names)
    {
        QList<bool> result;
        for (const char* name : names)
            result << item(name)->isChecked();
        return result;
    }
};

// Covers the whole round for the master options: values read at launch set the ticks, and
// triggering an item changes both the file and the tick. The checks build on each other, since
// each trigger starts from what the one before stored.
TEST_F(OptionMenusTest, MasterOptionsTickAtLaunchAndToggleThroughTheFile)
{
    // The values are picked for their edges: an upper-case "Y" ticks an item, while "y" and an
    // empty value do not. The setting behind menuKeepSlatesTogetherOnFacingPages is left out on
    // purpose, to see what a file without it gives.
    const QString master = makeMasterPreferences([](sqlite3* db) {
        setting(db, "NUMBERDIALOGUE", "Y");
        setting(db, "SHOWSHOTLOOKONCAMERALINES", "y");
        setting(db, "SHOWCAMERABODYONCAMERALINES", "");
        setting(db, "VIDEOWINDOWALWAYSONTOP", "Y");
        setting(db, "PROGRESSREPORTSTYLE", "1");
        setting(db, "SLATENUMBERINGMETHOD", "0");
    });
    app().applicationDidFinishLaunching();
    EXPECT_TRUE(item("menuNumberDialogue")->isChecked());
    EXPECT_FALSE(item("menuShowShotLookOnCameraLines")->isChecked());
    EXPECT_FALSE(item("menuShowCameraBodyOnCameraLines")->isChecked());
    EXPECT_FALSE(item("menuKeepSlatesTogetherOnFacingPages")->isChecked());
    EXPECT_TRUE(item("menuPVideoOnTop")->isChecked());
    EXPECT_TRUE(app().validateMenuItem(item("menuPVideoOnTop")));
    EXPECT_EQ(ticks({"menuProgressReportStyle1", "menuProgressReportStyle2"}), QList<bool>({true, false}));
    // The stored "0" matches none of the three methods, so no item is ticked and no default steps
    // in.
    EXPECT_EQ(ticks({"menuSlateNumberingMethod1", "menuSlateNumberingMethod2", "menuSlateNumberingMethod3"}),
              QList<bool>({false, false, false}));

    // A lower-case y becomes "Y"; "Y" becomes "N"; a missing setting stores nothing but flips.
    item("menuShowShotLookOnCameraLines")->trigger();
    EXPECT_EQ(storedSetting(master, "SHOWSHOTLOOKONCAMERALINES").toString(), key("Y"));
    EXPECT_TRUE(item("menuShowShotLookOnCameraLines")->isChecked());
    item("menuNumberDialogue")->trigger();
    EXPECT_EQ(storedSetting(master, "NUMBERDIALOGUE").toString(), key("N"));
    EXPECT_FALSE(item("menuNumberDialogue")->isChecked());
    // A setting the file did not hold was added with its default ("N") when the file was read.
    item("menuKeepSlatesTogetherOnFacingPages")->trigger();
    EXPECT_EQ(storedSetting(master, "KEEPSLATESTOGETHER").toString(), key("Y"));
    EXPECT_TRUE(item("menuKeepSlatesTogetherOnFacingPages")->isChecked());

    // Changed elsewhere: the tick flips from its own state, so tick and value disagree.
    sqlite3* db = testdb::open(master);
    setting(db, "SHOWSHOTLOOKONCAMERALINES", "N");
    testdb::close(db);
    // The item is ticked while the file now says "N". The new value is worked out from the file,
    // so "N" becomes "Y", but the tick goes from on to off.
    item("menuShowShotLookOnCameraLines")->trigger();
    EXPECT_EQ(storedSetting(master, "SHOWSHOTLOOKONCAMERALINES").toString(), key("Y"));
    EXPECT_FALSE(item("menuShowShotLookOnCameraLines")->isChecked());

    item("menuProgressReportStyle2")->trigger();
    EXPECT_EQ(storedSetting(master, "PROGRESSREPORTSTYLE").toString(), key("2"));
    // The styles exclude each other: choosing the second clears the first.
    EXPECT_EQ(ticks({"menuProgressReportStyle1", "menuProgressReportStyle2"}), QList<bool>({false, true}));
    // No method was ticked before, so this also shows that a choice works from an empty group.
    item("menuSlateNumberingMethod3")->trigger();
    EXPECT_EQ(storedSetting(master, "SLATENUMBERINGMETHOD").toString(), key("3"));
    EXPECT_EQ(ticks({"menuSlateNumberingMethod1", "menuSlateNumberingMethod2", "menuSlateNumberingMethod3"}),
              QList<bool>({false, false, true}));
    EXPECT_TRUE(alerts().isEmpty());
}

// Separates two cases: no database at all, which puts the items on their defaults, and a master
// path that cannot be opened, which makes a change fail with an alert and leaves the ticks as they
// were.
TEST_F(OptionMenusTest, AMasterThatCannotBeOpenedShowsTheDefaultsAndRefusesChanges)
{
    // Both values differ from the defaults, so falling back to the defaults can be seen in the
    // ticks, and a stray write can be seen in the file.
    const QString master = makeMasterPreferences([](sqlite3* db) {
        setting(db, "NUMBERDIALOGUE", "Y");
        setting(db, "SLATENUMBERINGMETHOD", "2");
    });
    app().applicationDidFinishLaunching();
    ASSERT_TRUE(item("menuNumberDialogue")->isChecked());

    // With no database the defaults are number dialogue off, progress report style 2 and no slate
    // numbering method.
    app().setOptionTicks(nullptr);
    EXPECT_FALSE(item("menuNumberDialogue")->isChecked());
    EXPECT_EQ(ticks({"menuProgressReportStyle1", "menuProgressReportStyle2"}), QList<bool>({false, true}));
    EXPECT_EQ(ticks({"menuSlateNumberingMethod1", "menuSlateNumberingMethod2", "menuSlateNumberingMethod3"}),
              QList<bool>({false, false, false}));

    // The folder is missing as well as the file, so SQLite cannot get round the problem by
    // creating a new database there.
    const QString missing = home() + QStringLiteral("/Gone/CorvinaPreferences.db");
    // The location is looked up when an option is changed, so replacing it after launch is enough
    // to make the next change fail.
    UserDefaults::setValue(key(AppController::PickListFileLocationKey), missing);
    item("menuShowShotLookOnCameraLines")->trigger();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts().constFirst().message.contains(missing)) << describe(alerts().constFirst());
    EXPECT_FALSE(item("menuShowShotLookOnCameraLines")->isChecked());
    item("menuSlateNumberingMethod1")->trigger();
    // The alerts are not cleared in between: the second refused change adds one to the first.
    EXPECT_EQ(alerts().size(), 2);
    EXPECT_FALSE(item("menuSlateNumberingMethod1")->isChecked());
    // The first master still exists, and the refused choice of method 1 must not have reached it.
    EXPECT_EQ(storedSetting(master, "SLATENUMBERINGMETHOD").toString(), key("2"));
}

// The production options belong to the current document: its values set the marks, and triggering
// an item changes its database. Two productions with opposite values show that the marks are
// replaced on a switch; the rest of the test works on the second one, each step starting from what
// the last one stored.
TEST_F(OptionMenusTest, ProductionOptionsFollowTheActiveProductionAndFlipItsSettings)
{
    makeMasterPreferences();
    app().applicationDidFinishLaunching();
    // Nearly every value here is the opposite of the second production's, so a mark left over from
    // the other document would show up.
    const QString first = makeProduction(QStringLiteral("First.corvina"), [](sqlite3* db) {
        setting(db, "SHOWSHOTLOOKONCAMERALINES", "Y");
        setting(db, "COVERAGEINCLUDEALLPHOTOS", "Y");
        setting(db, "PROGRESSREPORTSTYLE", "1");
        setting(db, "SLATENUMBERINGMETHOD", "3");
        testdb::exec(db,
                     QStringLiteral("UPDATE tblProduction SET LongFormShowTimes = 1, ShortFormShowTimes = 0, "
                                    "EditorLogCircleOnly = 1"));
    });
    // Holds the odd values: an empty setting, style 7, which has no item, and 5 in a column where
    // 1 means on.
    const QString second = makeProduction(QStringLiteral("Second.corvina"), [](sqlite3* db) {
        setting(db, "SHOWSHOTLOOKONCAMERALINES", "");
        setting(db, "PROGRESSREPORTSTYLE", "7");
        setting(db, "SLATENUMBERINGMETHOD", "1");
        testdb::exec(
            db, QStringLiteral("UPDATE tblProduction SET LongFormShowTimes = 5, ShortFormShowTimes = 1"));
    });
    Document* a = open(first);
    Document* b = open(second);
    ASSERT_TRUE(a && b);
    // The order matters, as the two lists of expected marks below are matched to these names by
    // position.
    const std::initializer_list<const char*> marks = {"menuProductionShowShotLookOnCameraLines",
                                                      "menuCoverageIncludeAllPhotos",
                                                      "menuProductionProgressReportStyle1",
                                                      "menuProductionProgressReportStyle2",
                                                      "menuProductionSlateNumberingMethod1",
                                                      "menuProductionSlateNumberingMethod3",
                                                      "menuRLongFormIncludeERT",
                                                      "menuRShortFormIncludeERT",
                                                      "menuREditorLogCircleOnly"};
    // The second round configures the first production after the second one, so the marks have to
    // be cleared as well as set in both directions.
    for (int round = 0; round < 2; ++round) {
        emit a->becameCurrent(a);
        a->configureMenus();
        EXPECT_EQ(ticks(marks), QList<bool>({true, true, true, false, false, true, true, false, true}));
        b->configureMenus();
        // Style 7 falls back to the second style, and LongFormShowTimes at 5 is not ticked because
        // just the value 1 counts as on.
        EXPECT_EQ(ticks(marks), QList<bool>({false, false, false, true, true, false, false, true, false}));
    }
    // The items triggered from here on act on the current document, so the second production must
    // be current before the first trigger.
    emit b->becameCurrent(b);
    ASSERT_EQ(app().currentDocument(), b);
    PickLists* lists = b->currentProduction()->pickLists();

    // "" becomes "Y", then "Y" becomes "N"; the mark shows the new value.
    item("menuProductionShowShotLookOnCameraLines")->trigger();
    EXPECT_EQ(lists->valueForSetting(key("SHOWSHOTLOOKONCAMERALINES")), key("Y"));
    EXPECT_TRUE(item("menuProductionShowShotLookOnCameraLines")->isChecked());
    item("menuProductionShowShotLookOnCameraLines")->trigger();
    EXPECT_EQ(lists->valueForSetting(key("SHOWSHOTLOOKONCAMERALINES")), key("N"));
    EXPECT_FALSE(item("menuProductionShowShotLookOnCameraLines")->isChecked());
    // Reads the table itself, to be sure that the new value was saved and is not merely what the
    // pick lists report.
    EXPECT_EQ(
        testdb::scalar(b->database(), QStringLiteral("SELECT Value FROM tblDefaultSetting WHERE Setting = "
                                                     "'SHOWSHOTLOOKONCAMERALINES'"))
            .toString(),
        key("N"));

    const std::initializer_list<const char*> methods = {"menuProductionSlateNumberingMethod1",
                                                        "menuProductionSlateNumberingMethod2",
                                                        "menuProductionSlateNumberingMethod3"};
    item("menuProductionSlateNumberingMethod2")->trigger();
    EXPECT_EQ(lists->valueForSetting(key("SLATENUMBERINGMETHOD")), key("2"));
    EXPECT_EQ(ticks(methods), QList<bool>({false, true, false}));
    // The method also sets the paper: method 2 brings A4 and method 1, below, brings LETTER. A
    // production without a paper size would give an empty string here and fail the comparison.
    EXPECT_EQ(b->currentProduction()->paperSize().value_or(QString()), key("A4"));
    item("menuProductionSlateNumberingMethod1")->trigger();
    EXPECT_EQ(b->currentProduction()->paperSize().value_or(QString()), key("LETTER"));
    EXPECT_EQ(testdb::scalar(b->database(), QStringLiteral("SELECT PaperSize FROM tblProduction")).toString(),
              key("LETTER"));
    // A tag of no item: stored, every item cleared, the paper kept.
    QAction stray;
    // The name is that of the third method but the tag is 9. As 9 is what gets stored, the tag
    // decides and the name does not.
    stray.setObjectName(key("menuProductionSlateNumberingMethod3"));
    stray.setData(9);
    b->slateNumberingMethodChangedForProduction(&stray);
    EXPECT_EQ(lists->valueForSetting(key("SLATENUMBERINGMETHOD")), key("9"));
    EXPECT_EQ(ticks(methods), QList<bool>({false, false, false}));
    // LETTER is left from method 1; a tag without an item does not touch the paper.
    EXPECT_EQ(b->currentProduction()->paperSize().value_or(QString()), key("LETTER"));

    // Style 2 was already ticked, but as the fallback for the stored 7. Triggering it now really
    // stores "2".
    item("menuProductionProgressReportStyle2")->trigger();
    EXPECT_EQ(lists->valueForSetting(key("PROGRESSREPORTSTYLE")), key("2"));
    EXPECT_EQ(ticks({"menuProductionProgressReportStyle1", "menuProductionProgressReportStyle2"}),
              QList<bool>({false, true}));

    // 0 becomes 1, anything else 0.
    item("menuRLongFormIncludeERT")->trigger();
    // The production started with 5, so the first trigger gives 0 and the second gives 1.
    EXPECT_EQ(b->currentProduction()->longFormShowTimes(), 0);
    EXPECT_FALSE(item("menuRLongFormIncludeERT")->isChecked());
    item("menuRLongFormIncludeERT")->trigger();
    EXPECT_EQ(b->currentProduction()->longFormShowTimes(), 1);
    EXPECT_TRUE(item("menuRLongFormIncludeERT")->isChecked());
    item("menuRShortFormIncludeERT")->trigger();
    EXPECT_EQ(testdb::scalar(b->database(), QStringLiteral("SELECT ShortFormShowTimes FROM tblProduction")),
              0);

    EXPECT_TRUE(app().validateMenuItem(item("menuRShortFormIncludeERT")));

    // The daily reports' options: each flag flips 0 to 1 and anything else to 0, is saved, and its
    // mark follows; twice brings both back.
    Production* production = b->currentProduction();
    // Ties a menu item to its column and to the getter of the same flag, so one loop can check the
    // mark, the object and the database for each option. The getter is a pointer to a member
    // function and is called on the production.
    struct Toggle {
        const char* item;
        const char* column;
        qint64 (Production::*flag)() const;
    };
    const Toggle toggles[] = {
        {"menuIncludeRepresentativePhotos", "IncludeRepresentativePhotos",
         &Production::includeRepresentativePhotos},
        {"menuREditorLogCircleOnly", "EditorLogCircleOnly", &Production::editorLogCircleOnly},
        {"menuREditorLogRedCircleOnly", "EditorLogRedCircleOnly", &Production::editorLogRedCircleOnly},
        {"menuRTimecodeLogCircleOnly", "TimecodeCircleOnly", &Production::timecodeCircleOnly},
        {"menuRTimecodeLogPhotosCircleOnly", "TimecodePhotoCircleOnly", &Production::timecodePhotoCircleOnly},
    };
    for (const Toggle& t : toggles) {
        // Adds the item's name to any failure message, since the checks in the loop look the same
        // for all the toggles.
        SCOPED_TRACE(t.item);
        ASSERT_TRUE(app().validateMenuItem(item(t.item)));
        // Taken before the first trigger, so the expected values follow from whatever the
        // production starts with and no default has to be known.
        const qint64 stored = (production->*t.flag)();
        for (int round = 1; round <= 2; ++round) {
            item(t.item)->trigger();
            // From a stored 0 the rounds expect 1 and then 0; from a stored 1 they expect 0 and
            // then 1.
            const qint64 expected = round == 2 ? (stored == 0 ? 0 : 1) : (stored == 0 ? 1 : 0);
            EXPECT_EQ((production->*t.flag)(), expected);
            EXPECT_EQ(item(t.item)->isChecked(), expected == 1);
            // A column name cannot be bound as an SQL parameter, so it is put into the text; it
            // comes from the table of toggles above.
            EXPECT_EQ(testdb::scalar(b->database(),
                                     QStringLiteral("SELECT %1 FROM tblProduction").arg(key(t.column)))
                          .toLongLong(),
                      expected);
        }
    }
    // A value other than 0 or 1 becomes 0.
    production->setIncludeRepresentativePhotos(2);
    item("menuIncludeRepresentativePhotos")->trigger();
    EXPECT_EQ(production->includeRepresentativePhotos(), 0);
    // Another tag only saves the row.
    production->setEditorLogCircleOnly(1 - production->editorLogCircleOnly());
    const qint64 edited = production->editorLogCircleOnly();
    QAction stray5;
    stray5.setData(5);
    b->circleTakesOnlyChanged(&stray5);
    // Tag 5 belongs to no flag: had the call flipped this one, the column would differ from the
    // edited value.
    EXPECT_EQ(testdb::scalar(b->database(), QStringLiteral("SELECT EditorLogCircleOnly FROM tblProduction"))
                  .toLongLong(),
              edited);
    // "N" becomes "Y", with its mark, and back.
    for (const char* expected : {"Y", "N"}) {
        item("menuCoverageIncludeAllPhotos")->trigger();
        EXPECT_EQ(lists->valueForSetting(key("COVERAGEINCLUDEALLPHOTOS")), key(expected));
        EXPECT_EQ(item("menuCoverageIncludeAllPhotos")->isChecked(), *expected == 'Y');
    }
}

// A production locked for sync opens read-only. Its marks still show the stored values, while its
// items are refused and triggering them changes neither the marks nor the database.
TEST_F(OptionMenusTest, AReadOnlyProductionKeepsTheMarkAndWritesNothing)
{
    makeMasterPreferences();
    app().applicationDidFinishLaunching();
    Document* document = open(makeProduction(QStringLiteral("Locked.corvina"), [](sqlite3* db) {
        // Both options start switched on, so a toggle that got through would clear the mark and
        // change the stored value.
        setting(db, "SHOWSHOTLOOKONCAMERALINES", "Y");
        testdb::exec(
            db, QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = 1, LongFormShowTimes = 1"));
    }));
    ASSERT_NE(document, nullptr);
    // A precondition for the rest: in a writable production the triggers below would rightly
    // change both options.
    ASSERT_TRUE(document->isReadOnly());
    document->configureMenus();
    // The items are off: the marks show what the file holds.
    EXPECT_FALSE(app().validateMenuItem(item("menuProductionShowShotLookOnCameraLines")));
    // Triggered in spite of the refusal, because the production has to stay unchanged even when an
    // item is set off from code.
    item("menuProductionShowShotLookOnCameraLines")->trigger();
    item("menuRLongFormIncludeERT")->trigger();
    EXPECT_TRUE(item("menuProductionShowShotLookOnCameraLines")->isChecked());
    EXPECT_TRUE(item("menuRLongFormIncludeERT")->isChecked());
    // The two options are stored in different places, one as a row of settings and one as a column
    // of the production, so both are read back.
    EXPECT_EQ(
        testdb::scalar(
            document->database(),
            QStringLiteral("SELECT Value FROM tblDefaultSetting WHERE Setting = 'SHOWSHOTLOOKONCAMERALINES'"))
            .toString(),
        key("Y"));
    EXPECT_EQ(
        testdb::scalar(document->database(), QStringLiteral("SELECT LongFormShowTimes FROM tblProduction")),
        1);
}
