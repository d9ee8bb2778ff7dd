#include "shotlog/ShotWindowFields.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "ShotLogTestSupport.h"
#include "linedscript/CameraLineViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace
{

// The stand-in window on a shot of day 1, with the fields on its outlets.
struct Fields : ShotLogTables {
    std::unique_ptr<ShotWindowFields> fields;
    fixture::ShotSetup shot;

    // The window must be on the shot and have its shoot day before the fields are built on it. A
    // takeID of 0 opens the shot without a take, as the scene tests do.
    void openFields(const fixture::ShotSetup& setup, qint64 takeID)
    {
        shot = setup;
        open(setup.shotID, takeID);
        window.day = p.production()->shootDayForID(p.keys.day1);
        fields = std::make_unique<ShotWindowFields>(p.production(), &window, &window.outlets);
    }
    // The fields were given pointers to the window and its outlets, which belong to the base, so
    // they go while those still exist.
    ~Fields() { fields.reset(); }
    // Types the text into the field, replacing what it shows, and presses Return.
    void type(QLineEdit* field, const QString& text)
    {
        // Without clearing first, the keys would be added to the old text. Empty text sends no
        // keys, so Return then commits an empty field.
        field->selectAll();
        field->del();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    QString slates()
    {
        return p.value(QStringLiteral("SELECT Slates FROM tblShot WHERE ShotID = ?"), {shot.shotID})
            .toString();
    }
    // A slate is held in tblSlate as well as in tblShot, and a rename has to reach both.
    QString slateRow()
    {
        return p.value(QStringLiteral("SELECT Slate FROM tblSlate WHERE SlateID = ?"), {shot.slateID})
            .toString();
    }
    qint64 takeNumber(qint64 takeID)
    {
        return p.value(QStringLiteral("SELECT TakeNumber FROM tblTake WHERE TakeID = ?"), {takeID})
            .toLongLong();
    }
};

} // namespace

TEST(ShotWindowSlateField, TheSlateIsCheckedAndStoredInCapitals)
{
    struct Case {
        const char* name;
        const char* old;
        const char* typed;
        // Holds answers just for the NO/YES questions. An alert that offers OK alone still appears
        // in asked but needs no answer here.
        QList<int> answers;
        QStringList asked;
        const char* shownAfter;
        const char* storedAfter;
    };
    const QString rename = alertOf({"SLATE", "MESSAGE137A", "NO", "YES"});
    // Filling an empty slate asks nothing, while changing 12A asks first. In "used today" the YES
    // to the rename is followed by MESSAGE138, because 14 is already there, and both the field and
    // the rows stay at 12A.
    const Case cases[] = {
        {"first slate", "", "12a", {}, {}, "12A", "12A"},
        {"empty", "12A", "", {}, {alertOf({"SLATE", "MESSAGE137", "OK"})}, "12A", "12A"},
        {"rename refused", "12A", "12B", {1}, {rename}, "12A", "12A"},
        {"rename", "12A", "12c", {2}, {rename}, "12C", "12C"},
        {"used today", "12A", "14", {2}, {rename, alertOf({"SLATE", "MESSAGE138", "OK"})}, "12A", "12A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fields f;
        // Present in every case, but it matters just to the last one, which types 14.
        f.p.addSlate(QStringLiteral("14"), {f.p.keys.typeA});
        const auto setup = f.p.addSlate(QString::fromLatin1(c.old), {f.p.keys.typeA});
        const auto take = f.p.addTake(setup, 1, setup.cameraSettingIDs);
        f.openFields(setup, take.takeID);
        // setText does not emit editingFinished, so the old slate is shown without being
        // committed. The typed text then counts as a change from it.
        f.fields->tfSHSlates()->setText(QString::fromLatin1(c.old));
        AlertAnswers alerts(c.answers);
        f.type(f.fields->tfSHSlates(), QString::fromLatin1(c.typed));
        EXPECT_EQ(alerts.asked(), c.asked);
        EXPECT_EQ(f.fields->tfSHSlates()->text(), c.shownAfter);
        EXPECT_EQ(f.slates(), c.storedAfter);
        EXPECT_EQ(f.slateRow(), c.storedAfter);
    }
}

TEST(ShotWindowSlateField, ANewSlateNumbersItsTakesFromOne)
{
    Fields f;
    const auto setup = f.p.addSlate(QStringLiteral("12A"), {f.p.keys.typeA});
    QList<qint64> takes;
    // The numbers start at 4 so that renumbering shows: 4, 5, 6 must become 1, 2, 3. The window is
    // opened on the last take, so its take field must end at 3.
    for (int number : {4, 5, 6})
        takes << f.p.addTake(setup, number, setup.cameraSettingIDs).takeID;
    f.openFields(setup, takes.last());
    f.fields->tfSHSlates()->setText(QStringLiteral("12A"));
    AlertAnswers alerts({2});
    f.type(f.fields->tfSHSlates(), QStringLiteral("30"));
    EXPECT_EQ(f.slates(), "30");
    EXPECT_EQ(QList<qint64>({f.takeNumber(takes[0]), f.takeNumber(takes[1]), f.takeNumber(takes[2])}),
              QList<qint64>({1, 2, 3}));
    EXPECT_EQ(f.window.outlet<QLineEdit>("tfSHTake")->text(), "3");
    EXPECT_GE(f.window.count("refreshShootDaysWindow"), 1);
    EXPECT_TRUE(f.fields->tfSHSceneNumber()->isEnabled());
}

TEST(ShotWindowSlateField, ASlateOfAnEarlierDayContinuesItsTakesOrProposesAFreeSlate)
{
    struct Case {
        const char* name;
        int answer;
        // The value stored for SLATENUMBERINGMETHOD. After a NO, "0" makes the field propose 12B,
        // the one after 12A, while "4" leaves it empty.
        const char* method;
        const char* shown;
        qint64 takeNumber;
    };
    for (const Case& c : {Case{"continue", 2, "0", "40", 8}, Case{"free slate", 1, "0", "12B", 1},
                          Case{"no numbering", 1, "4", "", 1}}) {
        SCOPED_TRACE(c.name);
        Fields f;
        f.p.setSetting(QStringLiteral("SLATENUMBERINGMETHOD"), QString::fromLatin1(c.method));
        const qint64 day0 = f.p.addShootDay(0, 0, QStringLiteral("Day 0"));
        const auto earlier = f.p.addSlate(QStringLiteral("40"), {f.p.keys.typeA}, {}, day0);
        // The earlier day's slate 40 ends at take 7, so a YES turns this shot's take 1 into take
        // 8.
        f.p.addTake(earlier, 7, earlier.cameraSettingIDs);
        const auto setup = f.p.addSlate(QStringLiteral("12A"), {f.p.keys.typeA});
        const auto take = f.p.addTake(setup, 1, setup.cameraSettingIDs);
        f.openFields(setup, take.takeID);
        f.fields->tfSHSlates()->setText(QStringLiteral("12A"));
        // The first answer confirms the rename from 12A, and the second decides about the slate of
        // the earlier day.
        AlertAnswers alerts({2, c.answer});
        f.type(f.fields->tfSHSlates(), QStringLiteral("40"));
        // value(1) gives an empty string when there was no second alert, so the check fails
        // instead of reading past the end.
        EXPECT_EQ(alerts.asked().value(1), alertOf({"SLATE", "SHOTUSEDONPREVDAY", "NO", "YES"}));
        EXPECT_EQ(f.fields->tfSHSlates()->text(), c.shown);
        // A proposed slate is just shown. The database keeps 12A until the proposal is itself
        // committed.
        EXPECT_EQ(f.slates(), c.answer == 2 ? "40" : "12A");
        EXPECT_EQ(f.takeNumber(take.takeID), c.takeNumber);
    }
}

TEST(ShotWindowSceneField, ASceneJoinsTheShotWhenItMay)
{
    Fields f;
    const qint64 scene5A = f.p.addScene(QStringLiteral("5A"), 2);
    f.p.addScriptPart(scene5A, 1);
    // Scene 6 has a script part like 5A, so its refusal comes from how the scene itself was added.
    // Scene 7 is refused with the same message for having no script part.
    const qint64 omitted = f.p.addScene(QStringLiteral("6"), 3, 0, 0.0, 0);
    f.p.addScriptPart(omitted, 1);
    f.p.addScene(QStringLiteral("7"), 4);
    const auto setup = f.p.addSlate(QStringLiteral("12A"), {f.p.keys.typeA});
    f.openFields(setup, 0);
    QLineEdit* field = f.fields->tfSHSceneNumber();
    struct Refusal {
        const char* typed;
        const char* message;
    };
    // 99 does not exist, and 12 is already in the shot, which is why the count below is 1 before
    // 5A joins.
    for (const Refusal& r : {Refusal{"99", "MESSAGE1017"}, Refusal{"6", "MESSAGE1017A"},
                             Refusal{"7", "MESSAGE1017A"}, Refusal{"12", "MESSAGE1017B"}}) {
        AlertAnswers alerts;
        f.type(field, QString::fromLatin1(r.typed));
        EXPECT_EQ(alerts.asked(), QStringList({alertOf({"MESSAGE1017TITLE", r.message, "OK"})})) << r.typed;
        EXPECT_EQ(field->text(), "") << r.typed;
    }
    EXPECT_EQ(f.p.value(QStringLiteral("SELECT count(*) FROM tblShotScene WHERE ShotID = ?"), {setup.shotID}),
              1);

    AlertAnswers none;
    // Lower case finds scene 5A, which gets order 2 behind scene 12.
    f.type(field, QStringLiteral("5a"));
    EXPECT_EQ(none.asked(), QStringList());
    EXPECT_EQ(f.p.value(QStringLiteral("SELECT ShotOrder FROM tblShotScene WHERE ShotID = ? AND SceneID = ?"),
                        {setup.shotID, scene5A}),
              2);
    EXPECT_EQ(f.window.scenesInShot().size(), 2);
    // The count also covers the four refusals above, so none of them refilled the window.
    EXPECT_EQ(f.window.count("fillWindow"), 1);
    EXPECT_EQ(field->text(), "");
}

TEST(ShotWindowSceneField, MarksOnTheCameraLinesAreDeletedOnlyOnYes)
{
    for (int answer : {1, 2}) {
        Fields f;
        const qint64 scene5A = f.p.addScene(QStringLiteral("5A"), 2);
        f.p.addScriptPart(scene5A, 1);
        // The shot starts without scenes. On YES scene 5A therefore gets order 1, and on NO there
        // is no row and the query gives an empty QVariant.
        const auto setup = f.p.addShotWithCameras(f.p.keys.day1, QStringLiteral("12A"), {f.p.keys.typeA}, {});
        const qint64 line = f.p.addCameraLine(setup.cameraIDs.first(), 0);
        f.p.addCameraLinePart(line, f.p.scene12, 10.0);
        f.openFields(setup, 0);
        auto cameraLine = std::make_shared<CameraLine>(line, f.p.production());
        // The window shows the same camera line that was just stored with one part, the mark the
        // alert asks about.
        f.window.columns = {
            new CameraLineViewController(nullptr, f.p.production(), nullptr, cameraLine, nullptr, nullptr)};
        AlertAnswers alerts({answer});
        f.type(f.fields->tfSHSceneNumber(), QStringLiteral("5A"));
        EXPECT_EQ(alerts.asked(), QStringList({alertOf({"MESSAGE82TITLE", "MESSAGE131", "NO", "YES"})}));
        const bool yes = answer == 2;
        EXPECT_EQ(f.p.value(QStringLiteral("SELECT count(*) FROM tblCameraLinePart")).toInt(), yes ? 0 : 1);
        EXPECT_EQ(
            f.p.value(QStringLiteral("SELECT ShotOrder FROM tblShotScene WHERE ShotID = ?"), {setup.shotID}),
            yes ? QVariant(1) : QVariant());
        // Either way the field is emptied: leaving it does not ask again.
        EXPECT_EQ(f.fields->tfSHSceneNumber()->text(), "");
        emit f.fields->tfSHSceneNumber()->editingFinished();
        EXPECT_EQ(alerts.asked().size(), 1);
    }
}

TEST(ShotWindowFields, ShotTypeWildTrackDescriptionAndTakeNotes)
{
    Fields f;
    const auto setup = f.p.addSlate(QStringLiteral("12A"), {f.p.keys.typeA});
    const auto take = f.p.addTake(setup, 1, setup.cameraSettingIDs);
    f.openFields(setup, take.takeID);
    auto shotType = [&] {
        return f.p.value(QStringLiteral("SELECT ShotType FROM tblShot WHERE ShotID = ?"), {setup.shotID})
            .toString();
    };
    QComboBox* combo = f.fields->cmbShotType();
    // Indexes 1 and 2 both store Retake. A combo box signals just when its index changes, so 0
    // comes last, where Regular has a Retake to overwrite.
    for (const auto& [index, stored] :
         {std::pair{1, "Retake"}, std::pair{2, "Retake"}, std::pair{0, "Regular"}}) {
        combo->setCurrentIndex(index);
        EXPECT_EQ(shotType(), stored) << index;
    }
    // While the window fills its fields, nothing is committed but the take notes.
    f.window.skip = true;
    // Index 1 would store Retake, so a shot type still at Regular shows that the skip flag held it
    // back.
    combo->setCurrentIndex(1);
    EXPECT_EQ(shotType(), "Regular");
    f.fields->tvSHTakeComments()->setPlainText(QStringLiteral("Plane overhead"));
    f.fields->takeNotesDidEndEditing();
    EXPECT_EQ(f.p.value(QStringLiteral("SELECT TakeNotes FROM tblTake WHERE TakeID = ?"), {take.takeID}),
              "Plane overhead");
    f.window.skip = false;

    // On a wild track, a new slate also writes the description. Typing wt5 gives the localized
    // word followed by ": WT5", using the capitalized slate, and text typed into the description
    // later replaces it.
    f.window.wildTrack = true;
    f.fields->tfSHSlates()->setText(QStringLiteral("12A"));
    AlertAnswers alerts({2});
    f.type(f.fields->tfSHSlates(), QStringLiteral("wt5"));
    const QString description = QStringLiteral("%1: WT5").arg(LocalizedStrings::text("WILDTRACK"));
    EXPECT_EQ(f.fields->tfWildTrackDescription()->text(), description);
    EXPECT_EQ(f.p.value(QStringLiteral("SELECT Description FROM tblShot WHERE ShotID = ?"), {setup.shotID}),
              description);
    f.type(f.fields->tfWildTrackDescription(), QStringLiteral("Room tone"));
    EXPECT_EQ(f.p.value(QStringLiteral("SELECT Description FROM tblShot WHERE ShotID = ?"), {setup.shotID}),
              "Room tone");
}
