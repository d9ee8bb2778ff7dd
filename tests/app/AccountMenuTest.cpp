/*
 * Drives the account, update, About and help commands of the application against a peer that plays
 * the services. A test stores settings, queues replies on the peer and drivers for the dialogs,
 * runs a menu action or an application call, waits in settleCalls() until no service call is
 * pending, and then checks alerts, sent items, settings and opened addresses. The responder from
 * SetUp() hands a dialog to the next driver in m_drivers, so drivers must be queued before the
 * command runs and in the order the dialogs appear. Requests, alerts and settings outlast a step,
 * so longer tests clear them in between.
 */
#include "app/AboutWindowController.h"
#include "app/ServiceTestSupport.h"
#include "app/VuvoraviVozadiForgotPasswordViewController.h"
#include "app/VuvoraviVozadiLoginViewController.h"
#include "app/VuvoraviVozadiLoginWindowController.h"
#include "app/VuvoraviVozadiUserAccountViewController.h"
#include "app/VuvoraviVozadiUserAccountWindowController.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/UrlOpener.h"
#include "store/Utilities.h"
#include "support/LogCapture.h"
#include "support/PopplerTools.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace
{

// Log-out empties the UUID and the device ID but leaves the user name and the status in place, as
// LogOutAndTheMenuItems checks.
const QString userNameKey = QStringLiteral("ccvuvoraviVozadiUserName");
const QString userUUIDKey = QStringLiteral("ccvuvoraviVozadiUserUUID");
const QString deviceIDKey = QStringLiteral("ccvuvoraviVozadiDeviceID");
const QString statusKey = QStringLiteral("vrkCorvinaUserStatus");

} // namespace

// The account commands of the application against the services on the peer; dialogs are answered
// from a queue of drivers, each for the dialog of its name.
class AccountMenuTest : public ServiceTest
{
protected:
    using Driver = std::function<int(QDialog&)>;

    // The version set here is what the update checks compare with: a reply of 2.9.5 counts as
    // equal and 2.10.0 as newer. The URL handler takes the place of a browser, and tests read the
    // opened addresses from UrlOpener::requests().
    void SetUp() override
    {
        ServiceTest::SetUp();
        QCoreApplication::setApplicationVersion(QStringLiteral("2.9.5"));
        UrlOpener::clearRequests();
        UrlOpener::setUrlHandler([](const QUrl&) { return true; });
        ModalDialog::clearRequests();
        ModalDialog::setResponder([this](QDialog& dialog) {
            // A dialog with no driver left fails the test and is answered with 0, so the run goes
            // on instead of waiting for a user.
            if (m_drivers.isEmpty()) {
                ADD_FAILURE() << "nobody expected " << dialog.objectName().toStdString();
                return 0;
            }
            // The entry leaves the queue before its driver runs, so a dialog opened from inside
            // the driver gets the next entry. A wrong name is reported but the driver still runs;
            // one that casts the dialog by reference then throws std::bad_cast.
            auto [name, driver] = m_drivers.takeFirst();
            EXPECT_EQ(dialog.objectName(), name);
            return driver(dialog);
        });
    }

    // A driver still queued means an expected dialog did not appear, which no check inside a
    // driver could notice. The responder captures this fixture, so it has to be removed before the
    // fixture is gone.
    void TearDown() override
    {
        EXPECT_TRUE(m_drivers.isEmpty()) << "dialogs expected and never shown: " << m_drivers.size();
        ModalDialog::setResponder({});
        UrlOpener::setUrlHandler({});
        ServiceTest::TearDown();
    }

    // Calls made one after another describe one sequence of dialogs: expectLogIn(100) followed by
    // expectCreation() means the log-in window first and the account form second.
    void expectDialog(const QString& name, Driver driver) { m_drivers.append({name, std::move(driver)}); }

    // The log-in window, answered with that code; with a name and password typed, by its button.
    void expectLogIn(int code, const QString& name = QString(), const QString& password = QString())
    {
        // The lambda captures by copy because it runs later, when the dialog is shown and the
        // arguments of this call no longer exist.
        expectDialog(QStringLiteral("VuvoraviVozadiLoginWindowController"), [=](QDialog& dialog) {
            auto& window = dynamic_cast<VuvoraviVozadiLoginWindowController&>(dialog);
            // Without a name the given code is the answer: 0 cancels and 100 goes on to the
            // account form. With a name the code is ignored and the result is whatever the window
            // sets after the click.
            if (name.isEmpty())
                return code;
            window.contentViewController()->tfLogin()->setText(name);
            window.contentViewController()->tfPassword()->setText(password);
            // The controller is told about the new text before the button is clicked, as it would
            // be after typing.
            window.contentViewController()->controlTextDidChange();
            window.contentViewController()->cmdLogin()->click();
            return window.result();
        });
    }

    // The account form in create mode, filled and sent.
    void expectCreation(const QString& password = QStringLiteral("pass-word-1"),
                        const QString& secret = QStringLiteral("Biscuit"))
    {
        // Password and secret word are parameters so that the secrets test can pass values it
        // later searches for; the other fields are fixed. The password goes into both password
        // fields, so they match.
        expectDialog(QStringLiteral("VuvoraviVozadiUserAccountWindowController"), [=](QDialog& dialog) {
            auto& window = dynamic_cast<VuvoraviVozadiUserAccountWindowController&>(dialog);
            VuvoraviVozadiUserAccountViewController* form = window.contentViewController();
            // Mode 1 is the create mode; the same window also serves the update command.
            EXPECT_EQ(form->mode(), 1);
            form->field("tfUsername")->setText(QStringLiteral("rexh"));
            form->field("tfPassword")->setText(password);
            form->field("tfConfirmPassword")->setText(password);
            form->field("tfSecretHint")->setText(QStringLiteral("First pet?"));
            form->field("tfSecretWord")->setText(secret);
            form->field("tfFirstName")->setText(QStringLiteral("Rex"));
            form->field("tfLastName")->setText(QStringLiteral("Harrow"));
            form->field("tfEmail")->setText(QStringLiteral("rex@example.com"));
            form->field("tfPhone")->setText(QStringLiteral("555-0100"));
            form->cmdSave()->click();
            return window.result();
        });
    }

    // Replies are handled asynchronously, so settings, alerts and requests are checked after this
    // wait. Running out of time is reported as a failure but does not stop the test.
    void settleCalls()
    {
        EXPECT_TRUE(waitFor([this] { return app().serviceClient().pending() == 0; }));
    }

    // The messages keep the order in which the alerts were shown, so last() is the newest one.
    QStringList alertMessages() const
    {
        QStringList messages;
        for (const AlertRequest& request : alerts())
            messages << request.message;
        return messages;
    }

    // Pairs of a dialog's object name and its driver, consumed from the front.
    QList<std::pair<QString, Driver>> m_drivers;
};

TEST_F(AccountMenuTest, FirstLaunchShowsTheMessageOnceAndACancelledLogInSaysWhy)
{
    makeMasterPreferences();
    // A device ID without a user UUID is a leftover; the launch is expected to empty it.
    UserDefaults::setValue(deviceIDKey, QStringLiteral("old-device"));
    expectLogIn(0);
    app().applicationDidFinishLaunching();
    // The first alert is the one-time account message and the second follows the cancelled log-in.
    // The count is asserted because the lines below index into the list.
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts().at(0).title, QStringLiteral("Corvina Account"));
    EXPECT_EQ(alerts().at(1).title, QStringLiteral("Corvina Account"));
    EXPECT_EQ(
        alerts().at(1).message,
        QStringLiteral("You must log in to your account so we can check your Trained or Certified status."));
    // This flag is what marks the first message as shown.
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ACCOUNTMESSGAEDISPLAYED")), QStringLiteral("Y"));
    EXPECT_EQ(UserDefaults::string(deviceIDKey), QString());
    settleCalls();
    // With nobody logged in there is no user to ask about, so no status query may go out.
    EXPECT_TRUE(peer.requestsOf(QStringLiteral("Fj97mp8G")).isEmpty());
}

TEST_F(AccountMenuTest, ALaunchWithAnAccountQueriesTheStatusInLowerCase)
{
    makeMasterPreferences();
    // Stored in upper case on purpose: the launch must turn AB12-CD into ab12-cd both for the
    // application and in the query it sends.
    UserDefaults::setValue(userUUIDKey, QStringLiteral("AB12-CD"));
    UserDefaults::setValue(userNameKey, QStringLiteral("rex"));
    // The last part of this address, CORVINARORURIRIV, comes back as an item of the version query
    // checked below.
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::ProductVersionPageKey),
                           QStringLiteral("https://corvina.example/versions/CORVINARORURIRIV"));
    // Replies are fields separated by "|", with the outcome first. Here the second field is the
    // status, and in the next reply it is the version.
    peer.reply(QStringLiteral("Fj97mp8G"), QStringLiteral("Success|TRAINED"));
    peer.reply(QStringLiteral("U7MFCc25"), QStringLiteral("Success|2.9.5"));
    app().applicationDidFinishLaunching();
    settleCalls();
    EXPECT_TRUE(alerts().isEmpty()) << "an equal version at launch says nothing";
    EXPECT_EQ(app().currentUserVuvoraviVozadiUserUUID(), QStringLiteral("ab12-cd"));
    EXPECT_EQ(sentItems(QStringLiteral("Fj97mp8G")), (QList<QStringList>{{"Us6S", "ab12-cd", "CORVINA"}}));
    EXPECT_EQ(sentItems(QStringLiteral("U7MFCc25")), (QList<QStringList>{{"Au4P", "CORVINARORURIRIV", "2"}}));
    EXPECT_EQ(UserDefaults::string(statusKey), QStringLiteral("TRAINED"));
    // The name in the menu text comes from the stored user name, not from a service reply.
    EXPECT_EQ(app().action(QStringLiteral("menuVozScheduleLoginLogOut"))->text(),
              QStringLiteral("Log Out: rex"));
    EXPECT_TRUE(UrlOpener::requests().isEmpty());
}

TEST_F(AccountMenuTest, StatusRepliesAndALostConnection)
{
    app().setCurrentUserVuvoraviVozadiUserUUID(QStringLiteral("u1"));
    UserDefaults::setValue(statusKey, QStringLiteral("CUSTOMER"));
    // A refusal that still carries a status, a reply without the status field and one with an
    // empty field must all leave the stored CUSTOMER alone. A parser that looked just at the
    // second field would accept the first of them.
    for (const char* reply : {"Failure|TRAINED", "Success", "Success|"}) {
        peer.reply(QStringLiteral("Fj97mp8G"), QString::fromLatin1(reply));
        app().getCorvinaUserStatus();
        settleCalls();
        EXPECT_EQ(UserDefaults::string(statusKey), QStringLiteral("CUSTOMER")) << reply;
    }
    peer.reply(QStringLiteral("Fj97mp8G"), QStringLiteral("Success|CERTIFIED"));
    app().getCorvinaUserStatus();
    settleCalls();
    EXPECT_EQ(UserDefaults::string(statusKey), QStringLiteral("CERTIFIED"));
    EXPECT_TRUE(app().hasInternetConnection());

    // A peer that never answers: the status query ends as a transport error, and nothing more is
    // sent in this run.
    ServiceClient::setTimeouts(ServiceTimeout::Status, {800, 800});
    // The shortened timeouts set above let this silent call end quickly, well inside the wait of
    // settleCalls().
    peer.play(QStringLiteral("Fj97mp8G"), {SoapPeer::Play::Never, QString(), 0});
    app().getCorvinaUserStatus();
    settleCalls();
    // The transport error clears this flag, and the flag is what holds back the automatic calls
    // that follow.
    EXPECT_FALSE(app().hasInternetConnection());
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::ProductVersionPageKey),
                           QStringLiteral("https://corvina.example/versions"));
    // Drops the requests made so far, so that the empty list below speaks just for the calls made
    // after the connection was lost.
    peer.clearRequests();
    app().getCorvinaUserStatus();
    // A null sender stands for the check made at start. Passing the menu action, as further down,
    // makes it a check the user asked for.
    app().checkForUpdates(nullptr);
    settleCalls();
    EXPECT_TRUE(peer.requests().isEmpty());
    EXPECT_EQ(UserDefaults::string(statusKey), QStringLiteral("CERTIFIED"));
    // The check the user asks for still asks.
    peer.reply(QStringLiteral("U7MFCc25"), QStringLiteral("Success|0.1.0"));
    app().checkForUpdates(app().action(QStringLiteral("menuHUpdates")));
    settleCalls();
    // The request goes out although the connection is marked as lost. The reply 0.1.0 is older
    // than 2.9.5, so the user is told that the version is the newest.
    EXPECT_EQ(peer.requestsOf(QStringLiteral("U7MFCc25")).size(), 1);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().message, QStringLiteral("You have the newest version of Corvina."));
}

TEST_F(AccountMenuTest, UpdateCheckOpensTheProductPageOrSaysThereIsNothingNewer)
{
    const QString page = QStringLiteral("https://corvina.example/versions/CORVINARORURIRIV");
    QAction* item = app().action(QStringLiteral("menuHUpdates"));
    // The item is enabled by the stored page address alone, which is also the page opened when a
    // newer version exists.
    EXPECT_FALSE(app().validateMenuItem(item)) << "no product page, no update check";
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::ProductVersionPageKey), page);
    EXPECT_TRUE(app().validateMenuItem(item));

    // The parts of a version are compared as numbers: 10 is greater than 9, so 2.10.0 is newer
    // than 2.9.5. Compared as text it would be older, because "1" sorts before "9".
    peer.reply(QStringLiteral("U7MFCc25"), QStringLiteral("Success|2.10.0"));
    item->trigger();
    settleCalls();
    EXPECT_EQ(UrlOpener::requests(), QList<QUrl>{QUrl(page)});
    EXPECT_TRUE(alerts().isEmpty());

    UrlOpener::clearRequests();
    peer.reply(QStringLiteral("U7MFCc25"), QStringLiteral("Success|2.9.5"));
    item->trigger();
    settleCalls();
    // One alert in total: the first check opened the page without a word, and this equal version
    // brought the message.
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, QStringLiteral("Check for Updates"));
    EXPECT_EQ(alerts().first().message, QStringLiteral("You have the newest version of Corvina."));

    // No service, an error, broken XML, an error reply, a short one and answers that are no
    // version: the menu's check says it got no answer, and why; the check at start says nothing.
    const QString operation = QStringLiteral("U7MFCc25");
    // Each case arranges one kind of failure and names the reason the user should read. The
    // refused case carries 3.0.0, a newer version, to show that the outcome field is checked
    // before the version is used.
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
    } cases[] = {
        {"service down", [&] { peer.close(); }, "the service could not be reached"},
        {"HTTP 500",
         [&] {
             peer.play(operation, {SoapPeer::Play::Http500, QString(), 0});
         },
         "the service answered with an error (HTTP 500)"},
        {"broken XML",
         [&] {
             peer.play(operation, {SoapPeer::Play::BrokenXml, QString(), 0});
         },
         "the service's answer could not be read"},
        {"refused", [&] { peer.reply(operation, QStringLiteral("Failure|3.0.0")); },
         "the service's answer could not be read"},
        {"short", [&] { peer.reply(operation, QStringLiteral("Success")); },
         "the service's answer could not be read"},
        {"empty", [&] { peer.reply(operation, QString()); }, "the service's answer could not be read"},
        {"no version", [&] { peer.reply(operation, QStringLiteral("Success|soon")); },
         "the service's answer could not be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every failure is tried twice, first as the silent check at start and then from the menu.
        for (const bool fromMenu : {false, true}) {
            // The "service down" case closes the peer, which leaves it without a port. It must
            // listen again before the next round, including the second round of that same case.
            if (!peer.port()) {
                ASSERT_TRUE(listenAsTheServices(peer));
            }
            forgetRequests();
            // Runs after the peer is listening again; the other way round, the closed peer of the
            // first case would be reopened before the check.
            c.arrange();
            if (fromMenu)
                item->trigger();
            else
                app().checkForUpdates(nullptr);
            settleCalls();
            EXPECT_TRUE(UrlOpener::requests().isEmpty());
            if (!fromMenu) {
                EXPECT_TRUE(alerts().isEmpty());
                continue;
            }
            ASSERT_EQ(alerts().size(), 1);
            EXPECT_EQ(alerts().first().title, QStringLiteral("Check for Updates"));
            // Compared by its beginning, so the message may go on after the reason.
            EXPECT_TRUE(alerts().first().message.startsWith(
                QStringLiteral("The update service did not answer: %1").arg(QLatin1String(c.reason))))
                << alerts().first().message.toStdString();
        }
    }
}

// Creating an account from the log-in window posts the earlier status, then asks for the new one.
TEST_F(AccountMenuTest, AnAccountMadeFromTheLogInWindowPostsTheEarlierStatus)
{
    struct Case {
        const char* status;
        const char* posted;
    };
    // The status stored before the account existed decides the posted value: Trained gives 1,
    // CERTIFIED gives 2, and CUSTOMER gives an empty item.
    for (const Case& c : {Case{"Trained", "1"}, Case{"CERTIFIED", "2"}, Case{"CUSTOMER", ""}}) {
        SCOPED_TRACE(c.status);
        peer.clearRequests();
        // Emptying the UUID makes the menu command a log-in again. Without it the second round
        // would find the account of the first and offer to log out.
        UserDefaults::setValue(userUUIDKey, QString());
        UserDefaults::setValue(statusKey, QString::fromLatin1(c.status));
        // The fields after the outcome are the UUID of the new user and the device ID.
        peer.reply(QStringLiteral("Qz98hg"), QStringLiteral("SUCCESS|NEW-UU|dev9"));
        peer.reply(QStringLiteral("Trxsud3A"), QStringLiteral("Success"));
        // Code 100 is how the log-in window asks for a new account, so the account form comes
        // next.
        expectLogIn(100);
        expectCreation();
        app().menuLoginLogOutClicked();
        settleCalls();
        EXPECT_EQ(sentItems(QStringLiteral("Trxsud3A")),
                  (QList<QStringList>{{"Is1T", "NEW-UU", QString::fromLatin1(c.posted)}}));
        // NEW-UU is sent as it was received, while the UUID from a log-in is kept in lower case
        // (see LogOutAndTheMenuItems).
        EXPECT_EQ(sentItems(QStringLiteral("Fj97mp8G")), (QList<QStringList>{{"Us6S", "NEW-UU", "CORVINA"}}));
    }

    // A cancelled form goes back to the log-in window; a closed one too, and posts nothing.
    peer.clearRequests();
    UserDefaults::setValue(userUUIDKey, QString());
    // Five dialogs follow one another: log-in, form answered with 0, log-in again, form closed,
    // log-in cancelled. If leaving the form ended the command, the remaining drivers would be
    // reported in TearDown().
    expectLogIn(100);
    expectDialog(QStringLiteral("VuvoraviVozadiUserAccountWindowController"), [](QDialog&) { return 0; });
    expectLogIn(100);
    expectDialog(QStringLiteral("VuvoraviVozadiUserAccountWindowController"), [](QDialog& dialog) {
        dialog.close();
        return dialog.result();
    });
    expectLogIn(0);
    app().menuLoginLogOutClicked();
    settleCalls();
    EXPECT_TRUE(peer.requests().isEmpty());
    // Neither the accounts created in the loop nor the abandoned forms store a user name.
    EXPECT_EQ(UserDefaults::string(userNameKey), QString());
}

TEST_F(AccountMenuTest, LogOutAndTheMenuItems)
{
    QAction* login = app().action(QStringLiteral("menuVozScheduleLoginLogOut"));
    QAction* contact = app().action(QStringLiteral("menuVozScheduleUpdateContactInfo"));
    EXPECT_TRUE(app().validateMenuItem(login));
    EXPECT_EQ(login->text(), QStringLiteral("Log In"));
    // Contact data can be changed just while someone is logged in, so this item follows the log-in
    // state through the whole test.
    EXPECT_FALSE(app().validateMenuItem(contact));

    // After the outcome come the UUID and the device ID; both return in the log-out request
    // further down.
    peer.reply(QStringLiteral("X572"), QStringLiteral("SUCCESS|AB12-CD|dev7|0"));
    peer.reply(QStringLiteral("Fj97mp8G"), QStringLiteral("Success|TRAINED"));
    // The code 1 has no effect here because a name is given; the window's own result counts.
    expectLogIn(1, QStringLiteral("rex"), QStringLiteral("s3cret!"));
    login->trigger();
    settleCalls();
    EXPECT_TRUE(app().validateMenuItem(contact));
    EXPECT_EQ(login->text(), QStringLiteral("Log Out: rex"));
    EXPECT_EQ(UserDefaults::string(statusKey), QStringLiteral("TRAINED"));

    // With a production open: only the request to close it.
    Document* document = open(makeProduction(QStringLiteral("Open.corvina")));
    ASSERT_TRUE(document);
    forgetRequests();
    peer.clearRequests();
    // The user is logged in, so this would be a log-out. The open production stops it before any
    // question is asked or request sent.
    login->trigger();
    EXPECT_EQ(alertMessages(),
              QStringList{QStringLiteral("You must close your open production files first.")});
    // Adding an account is refused for the same reason, and the return value tells the caller.
    EXPECT_FALSE(app().addVuvoraviVozadiUserAccount());
    EXPECT_EQ(alertMessages().last(), QStringLiteral("YYou must close your open production files first."));
    EXPECT_TRUE(peer.requests().isEmpty());
    // The next steps need the log-out to get past the check for open files, so the documents are
    // closed and the events settled first.
    app().closeAllDocuments();
    settle();

    // Asked, then logged out here whatever the service says.
    forgetRequests();
    // Answer 2 is No: the log-in must survive and the stored UUID stay as it was. Answer 1, given
    // next, goes through with the log-out.
    answerAlerts({2});
    login->trigger();
    EXPECT_EQ(UserDefaults::string(userUUIDKey), QStringLiteral("ab12-cd")) << "No keeps the log-in";
    peer.play(QStringLiteral("Ujc7s4kk"), {SoapPeer::Play::Http500, QString(), 0});
    answerAlerts({1});
    login->trigger();
    // The request still carries the UUID and device ID of the log-in, so it has to be built before
    // these settings are emptied.
    EXPECT_EQ(sentItems(QStringLiteral("Ujc7s4kk")),
              (QList<QStringList>{{"Lo3X", "ab12-cd", "dev7", "1", "1"}}));
    EXPECT_EQ(UserDefaults::string(userUUIDKey), QString());
    EXPECT_EQ(UserDefaults::string(deviceIDKey), QString());
    // The kept name and status are what remains after a log-out; the About window below reads that
    // status.
    EXPECT_EQ(UserDefaults::string(userNameKey), QStringLiteral("rex"));
    EXPECT_EQ(UserDefaults::string(statusKey), QStringLiteral("TRAINED"));
    EXPECT_EQ(alertMessages().last(), QStringLiteral("You have been logged out of the System."));
    EXPECT_EQ(login->text(), QStringLiteral("Log In"));
    EXPECT_FALSE(app().validateMenuItem(contact));

    // About still shows the status.
    expectDialog(QStringLiteral("AboutWindowController"), [](QDialog& dialog) {
        auto& about = dynamic_cast<AboutWindowController&>(dialog);
        EXPECT_EQ(about.lblVersion()->text(), QStringLiteral("2.9.5"));
        EXPECT_EQ(about.lblStatus()->text(), QStringLiteral("TRAINED"));
        return 1;
    });
    // The driver above runs inside this call, and TearDown() reports it if the window did not
    // open.
    app().action(QStringLiteral("menuAbout"))->trigger();
}

TEST_F(AccountMenuTest, WithoutAServiceAddressNothingIsSent)
{
    // The product page is set while the service address is empty, so a disabled update item can be
    // put down to the missing address alone.
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::ServiceAddressKey), QString());
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::ProductVersionPageKey),
                           QStringLiteral("https://corvina.example/versions"));
    makeMasterPreferences();
    // No driver is queued, so a log-in window at this launch would fail the test through the
    // responder.
    app().applicationDidFinishLaunching();
    for (const char* name : {"menuVozScheduleLoginLogOut", "menuVozScheduleUpdateContactInfo", "menuHUpdates",
                             "menuCorvinaBackups", "menuHTutorial"})
        EXPECT_FALSE(app().validateMenuItem(app().action(QString::fromLatin1(name)))) << name;
    // With a user set, the status query has someone to ask about, and the missing address is the
    // one thing left to stop it.
    app().setCurrentUserVuvoraviVozadiUserUUID(QStringLiteral("u1"));
    app().getCorvinaUserStatus();
    app().checkForUpdates(nullptr);
    settleCalls();
    EXPECT_TRUE(peer.requests().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(AccountMenuTest, HelpOpensTheGuideAndTheTutorialPage)
{
    app().action(QStringLiteral("menuHGettingStarted"))->trigger();
    ASSERT_EQ(UrlOpener::requests().size(), 1);
    const QUrl guide = UrlOpener::requests().first();
    EXPECT_TRUE(guide.isLocalFile());
    // Just the end of the path is compared, because the folder depends on where the application
    // runs.
    EXPECT_TRUE(guide.toLocalFile().endsWith(QStringLiteral("/GettingStartedWithCorvina.pdf")));
    ASSERT_TRUE(QFileInfo::exists(guide.toLocalFile()));
    // Opening the file with a PDF reader shows that it is a real document and the right one, not
    // merely a file of that name.
    EXPECT_GE(poppler::pageCountOf(guide.toLocalFile()), 1);
    EXPECT_TRUE(
        poppler::pageText(guide.toLocalFile(), 1).contains(QStringLiteral("Getting Started with Corvina")));

    QAction* tutorial = app().action(QStringLiteral("menuHTutorial"));
    // Disabled until an address is stored, then enabled at once without a restart.
    EXPECT_FALSE(app().validateMenuItem(tutorial));
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::TutorialPageKey),
                           QStringLiteral("https://corvina.example/tutorial"));
    EXPECT_TRUE(app().validateMenuItem(tutorial));
    tutorial->trigger();
    EXPECT_EQ(UrlOpener::requests().last(), QUrl(QStringLiteral("https://corvina.example/tutorial")));
}

// Passwords, secret words and answers never reach a log line, an alert or the settings file,
// neither as typed nor scrambled.
TEST_F(AccountMenuTest, SecretsStayOutOfLogsAlertsAndSettings)
{
    // Five distinct values, one for each way a secret enters: log-in, creation, secret word,
    // secret answer and new password. A match found later therefore points to its source.
    const QStringList secrets = {QStringLiteral("pw-Login-77"), QStringLiteral("pw-Create-88"),
                                 QStringLiteral("Word-Secret-99"), QStringLiteral("Answer-Rex-11"),
                                 QStringLiteral("pw-New-22")};
    // Created before the first command so that the capture covers every flow below.
    LogCapture log;
    // Log-in that fails, then one that works.
    peer.reply(QStringLiteral("X572"), QStringLiteral("FAILURE"));
    // Replies to one operation are used in order, so the first login() fails and the second, after
    // the password detour, succeeds.
    peer.reply(QStringLiteral("X572"), QStringLiteral("SUCCESS|AB12-CD|dev7|0"));
    // Capturing by reference works because the driver runs inside loginToVuvoraviVozadiAccount()
    // below, while these locals still exist.
    expectDialog(QStringLiteral("VuvoraviVozadiLoginWindowController"), [&](QDialog& dialog) {
        auto* view = dynamic_cast<VuvoraviVozadiLoginWindowController&>(dialog).contentViewController();
        view->tfLogin()->setText(QStringLiteral("rex"));
        view->tfPassword()->setText(secrets.at(0));
        view->login();
        // The forgotten password, on the way.
        peer.reply(QStringLiteral("Pl4rt7yh"), QStringLiteral("SUCCESS|First pet?"));
        peer.reply(QStringLiteral("Kzr92sd"), QStringLiteral("FAILURE"));
        // The forgotten-password dialog opens from within this driver, so a responder of its own
        // answers it instead of the queue.
        ModalDialog::setResponder([&](QDialog& inner) {
            auto& forgot = dynamic_cast<VuvoraviVozadiForgotPasswordViewController&>(inner);
            forgot.tfSecretAnswer()->setText(secrets.at(3));
            forgot.proceed();
            return 0;
        });
        view->forgotPassword();
        // Puts the queue back in charge for the dialogs still to come. Unlike the responder of
        // SetUp(), this one does not compare names.
        ModalDialog::setResponder([this](QDialog& next) {
            auto [name, driver] = m_drivers.takeFirst();
            return driver(next);
        });
        view->login();
        return dialog.result();
    });
    app().loginToVuvoraviVozadiAccount();
    settleCalls();
    // Creation, then an update with a new password.
    UserDefaults::setValue(userUUIDKey, QString());
    peer.reply(QStringLiteral("Qz98hg"), QStringLiteral("SUCCESS|NEW-UU|dev9"));
    expectLogIn(100);
    expectCreation(secrets.at(1), secrets.at(2));
    app().loginToVuvoraviVozadiAccount();
    settleCalls();
    // The last two fields are the secret question and the secret word, so the word also arrives
    // from the service and not just from the form.
    peer.reply(QStringLiteral("K98cdsmg"),
               QStringList{"SUCCESS", "NEW-UU", "", "", "Rex", "Harrow", "5", "r@e.x", "", "", "", "", "", "",
                           "", "1", "First pet?", secrets.at(2)}
                   .join(QLatin1Char('|')));
    peer.reply(QStringLiteral("Lgoep3216"), QStringLiteral("SUCCESS"));
    expectDialog(QStringLiteral("VuvoraviVozadiUserAccountWindowController"), [&](QDialog& dialog) {
        auto& window = dynamic_cast<VuvoraviVozadiUserAccountWindowController&>(dialog);
        VuvoraviVozadiUserAccountViewController* form = window.contentViewController();
        form->field("tfUsername")->setText(QStringLiteral("rexh"));
        form->field("tfPassword")->setText(secrets.at(1));
        // The first update() fetches the account with the current password; the second, once the
        // new password is filled in, sends the change.
        form->update();
        form->field("tfNewPassword")->setText(secrets.at(4));
        form->field("tfConfirmPassword")->setText(secrets.at(4));
        form->update();
        EXPECT_TRUE(form->field("tfNewPassword")->text().isEmpty()) << "emptied when the window ends";
        return window.result();
    });
    app().menuUpdateAccountClicked();
    settleCalls();
    // Shows that the new password really was sent. Had the update stopped early, the searches
    // below would pass without having tested it.
    ASSERT_EQ(peer.requestsOf(QStringLiteral("Lgoep3216")).size(), 1);

    QStringList forbidden;
    // Five secrets give ten forbidden texts, since each is searched for as typed and in the form
    // stringWithEncryption() produces.
    for (const QString& secret : secrets)
        forbidden << secret << Utilities::stringWithEncryption(secret);
    QFile settings(UserDefaults::settingsFilePath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // The settings are searched as raw text, so a secret would be found under any key and also as
    // part of a longer value.
    const QString stored = QString::fromUtf8(settings.readAll());
    for (const QString& text : forbidden) {
        EXPECT_FALSE(stored.contains(text)) << text.toStdString();
        for (const QString& line : log.lines())
            EXPECT_FALSE(line.contains(text)) << line.toStdString();
        for (const AlertRequest& alert : alerts())
            EXPECT_FALSE(alert.message.contains(text) || alert.title.contains(text));
    }
    // The search above finds just the secrets of this test, while this list limits the keys
    // themselves. A new setting written by one of these flows fails here until it is added.
    const QStringList allowed = {userNameKey,
                                 userUUIDKey,
                                 deviceIDKey,
                                 statusKey,
                                 QString::fromLatin1(ServiceAddress::ServiceAddressKey),
                                 QString::fromLatin1(AlertWindowController::FrameKey)};
    QSettings file(UserDefaults::settingsFilePath(), QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        EXPECT_TRUE(allowed.contains(key)) << key.toStdString();
}
