// The day's times, durations and notes, and the camera-wrap mail, checked against the recording
// stand-in for xdg-email first on PATH.
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "ShootDaysTestSupport.h"
#include "app/Document.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/Production.h"
#include "support/FakeMailer.h"
#include "ui/SendMailScript.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace shootdaystest;

// Gives each test its own recording mailer on top of the shared fixture, and a window opened on a
// single Day 3, so that queries on tblShootDay need no condition to find the row.
class TimesAndWrapTest : public ShootDaysTest
{
protected:
    void SetUp() override
    {
        // The mailer is built from home(), so the shared set-up runs before it and the shared
        // tear-down after it is gone.
        ShootDaysTest::SetUp();
        m_mailer = std::make_unique<FakeMailer>(home());
    }

    void TearDown() override
    {
        m_mailer.reset();
        ShootDaysTest::TearDown();
    }

    // Every call the stand-in recorded, each as its arguments; waits a moment for a late one.
    QList<QStringList> mails(int expected) { return m_mailer->calls(expected); }

    // Day 3 of the main unit, with the participants the fill adds.
    ShootDaysWindowController* openDay(const Fill& participants)
    {
        ShootDaysWindowController* window = openWindow([&](ScriptFixture& f, const Units& u) {
            f.addShootDay(3, u.main, key("Day 3"));
            // Names 7 as the participant type of the script supervisor; the tests add ANNA LEE
            // with that type, and she signs the mail.
            f.setSetting(key("SCRIPTSUPERVISORTYPE"), key("7"));
            // Some tests pass an empty fill because they need no participants, and an empty one
            // must not be called.
            if (participants)
                participants(f, u);
        });
        // A window that failed to open is handed back as null, for the caller's assert to report.
        if (window)
            selectDay(*window, window->dayListModel()->rowOfDay(
                                   window->production()->shootDays().constFirst()->shootDayID()));
        return window;
    }

    // Sets the flag by which a participant asks for the wrap mail; adding a participant does not
    // set it.
    static void wantsWrap(ScriptFixture& f, qint64 participant)
    {
        f.exec(
            key("UPDATE tblParticipant SET EmailCameraWrap = 1 WHERE ParticipantID = %1").arg(participant));
    }

    // The fixed present time as the stamp buttons write it, so the expected text follows the
    // locale the test runs in.
    static QString stamp() { return QLocale().toString(pinnedNow().time(), QLocale::ShortFormat); }

    std::unique_ptr<FakeMailer> m_mailer;
};

// Each button is paired with the column it fills. All of them share the fixed time, so the column
// read, and not the value, tells them apart.
TEST_F(TimesAndWrapTest, StampsStoreTheShortTimeInFieldAndDay)
{
    ShootDaysWindowController* window = openDay({});
    ASSERT_NE(window, nullptr);
    const std::pair<const char*, const char*> stamps[] = {
        {"cmdLunchOut", "LunchOutTime"}, {"cmdLunchIn", "LunchInTime"}, {"cmdDinnerOut", "DinnerOutTime"},
        {"cmdDinnerIn", "DinnerInTime"}, {"cmdSound", "SoundWrapTime"}, {"cmdScript", "ScriptWrapTime"},
        {"cmdCamera", "CameraWrapTime"},
    };
    for (const auto& [button, column] : stamps) {
        SCOPED_TRACE(button);
        window->window()->findChild<QPushButton*>(key(button))->click();
        settle();
        EXPECT_EQ(value(key("SELECT %1 FROM tblShootDay").arg(key(column))), key("2:05 PM"));
    }
    EXPECT_EQ(window->window()->findChild<QLineEdit*>(key("tfLunchOut"))->text(), key("2:05 PM"));
}

TEST_F(TimesAndWrapTest, TypedTimesDurationsAndNotesAreStored)
{
    ShootDaysWindowController* window = openDay({});
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* field;
        const char* typed;
        const char* column;
        // Text for a time and a number for a duration; both sides are compared as strings, so 65
        // matches "65".
        QVariant stored;
        const char* shown;
    };
    // A time is stored as typed, even the short 6:30a. A duration is read as a number of minutes,
    // so "45 min" becomes 45 in file and field. The empty entry comes after it, so its 0 must
    // replace that 45.
    const Case cases[] = {
        {"tfCrewCall", "6:30a", "CrewCallTime", key("6:30a"), "6:30a"},
        {"tfLunchDuration", "65", "LunchDuration", 65, "65"},
        {"tfDinnerDuration", "45 min", "DinnerDuration", 45, "45"},
        {"tfDinnerDuration", "", "DinnerDuration", 0, "0"},
    };
    for (const Case& c : cases) {
        // Starting from a std::string lets + join the pieces; two const char pointers cannot be
        // added.
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        typeInto(*window, c.field, key(c.typed));
        EXPECT_EQ(value(key("SELECT %1 FROM tblShootDay").arg(key(c.column))).toString(),
                  c.stored.toString());
        EXPECT_EQ(window->window()->findChild<QLineEdit*>(key(c.field))->text(), key(c.shown));
    }
    // A note is kept when its view loses the focus.
    window->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    auto* note = window->window()->findChild<QPlainTextEdit*>(key("tfOnSetNotes"));
    note->setFocus();
    // Setting the text stores nothing yet; moving the focus on to the crew call does, and that
    // needs the window to be on the screen.
    note->setPlainText(key("Rain at noon."));
    window->window()->findChild<QLineEdit*>(key("tfCrewCall"))->setFocus();
    settle();
    EXPECT_EQ(value(key("SELECT OnSetNotes FROM tblShootDay")), key("Rain at noon."));
}

// Only Bo and Di both asked for the mail and have an address: Cy did not ask, and Ed asked but has
// none. ANNA LEE is there to sign.
TEST_F(TimesAndWrapTest, TheCameraWrapMailGoesOnceToThoseWhoAskedForIt)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, const Units&) {
        f.addParticipant(key("ANNA LEE"), 7);
        wantsWrap(f, f.addParticipant(key("Bo"), 1, {}, {}, key("bo@example.org")));
        f.addParticipant(key("Cy"), 1, {}, {}, key("cy@example.org"));
        wantsWrap(f, f.addParticipant(key("Di"), 2, {}, {}, key("di@example.org")));
        wantsWrap(f, f.addParticipant(key("Ed"), 2));
    });
    ASSERT_NE(window, nullptr);
    auto* camera = window->window()->findChild<QPushButton*>(key("cmdCamera"));
    camera->click();
    settle();
    // The second click stamps the same time again and must not send a second mail.
    camera->click();
    settle();
    // The same time in lower case is stored as typed, but it is no new wrap time, so still no mail
    // goes out.
    typeInto(*window, "tfCamera", stamp().toLower());
    const QList<QStringList> calls = mails(1);
    ASSERT_EQ(calls.size(), 1);
    const QString body = key("Film\nShoot Day: Day 3-Main Unit\nCamera Wrapped at: ") + stamp() +
                         key("\n\nANNA LEE, Script Supervisor\n\n");
    EXPECT_EQ(calls.at(0), QStringList({key("--utf8"), key("--subject"), key("Film - Camera Wrap"),
                                        key("--body"), body, key("bo@example.org"), key("di@example.org")}));
    EXPECT_EQ(value(key("SELECT CameraWrapTime FROM tblShootDay")), stamp().toLower());

    // Clearing stores "" and sends nothing.
    typeInto(*window, "tfCamera", key(""));
    EXPECT_EQ(value(key("SELECT CameraWrapTime FROM tblShootDay")), key(""));
    // The recorded calls add up until they are cleared, so the 1 is the mail from before and
    // clearing the field added none.
    EXPECT_EQ(mails(0).size(), 1);
}

// The participant's own title replaces the general "Script Supervisor" in the signature.
TEST_F(TimesAndWrapTest, ASupervisorsTitleSignsAndNoRecipientSendsNothing)
{
    ShootDaysWindowController* window = openDay([](ScriptFixture& f, const Units&) {
        f.addParticipant(key("ANNA LEE"), 7, key("Script Supervisor 2nd Unit"));
        wantsWrap(f, f.addParticipant(key("Bo"), 1, {}, {}, key("bo@example.org")));
    });
    ASSERT_NE(window, nullptr);
    typeInto(*window, "tfCamera", key("6:00 PM"));
    const QList<QStringList> calls = mails(1);
    ASSERT_EQ(calls.size(), 1);
    // Index 4 is the body, after --utf8, --subject, the subject and --body.
    EXPECT_TRUE(calls.at(0).at(4).endsWith(key("\n\nANNA LEE, Script Supervisor 2nd Unit\n\n")));

    window->close();
    settle();
    // Forgets the first half's mail, so the empty list at the end speaks for the second window
    // alone.
    m_mailer->clear();
    ShootDaysWindowController* quiet = openDay([](ScriptFixture& f, const Units&) {
        f.addParticipant(key("Cy"), 1, {}, {}, key("cy@example.org"));
    });
    ASSERT_NE(quiet, nullptr);
    quiet->window()->findChild<QPushButton*>(key("cmdCamera"))->click();
    settle();
    // Having nobody to write to stops the mail, not the stamp.
    EXPECT_EQ(value(key("SELECT CameraWrapTime FROM tblShootDay")), stamp());
    EXPECT_TRUE(mails(0).isEmpty());
}
