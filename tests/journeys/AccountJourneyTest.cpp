// The online account as a new user meets it, with the maker's services played by a SOAP peer on
// this computer: the log-in window at the first start, About, the guide, the tutorial page and the
// update check from the Help menu, the account's details from the Account menu, the log-out, the
// forgotten password and a new account. Every window is reached through the program's menus and
// buttons.
#if __has_include("JourneySupport.h")
#include "JourneySupport.h"
#include "ServiceTestSupport.h"
#include "app/AboutWindowController.h"
#include "app/AppController.h"
#include "app/CorvinaBackupsWindowController.h"
#include "app/Document.h"
#include "app/ServiceWaitWindowController.h"
#include "app/VuvoraviVozadiForgotPasswordViewController.h"
#include "app/VuvoraviVozadiLoginViewController.h"
#include "app/VuvoraviVozadiLoginWindowController.h"
#include "app/VuvoraviVozadiUserAccountViewController.h"
#include "app/VuvoraviVozadiUserAccountWindowController.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/UrlOpener.h"
#include "support/PopplerTools.h"
#include "support/SoapPeer.h"
#include "sync/services/BlobTransfer.h"
#include "sync/services/MasterCountry.h"
#include "sync/services/ServiceAddress.h"
#include "sync/services/ServiceClient.h"
#include "sync/services/ServiceRequests.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

using journey::JourneyTest;

// Drives log-in, help, account and log-out windows against scripted service replies, then checks
// stored settings, recorded requests and alerts. A test first sets the replies, then the answers
// for the windows and alerts to come, and last chooses the menu item that sets them off, because
// the handlers run while that choice is still in progress. The peer, the user defaults and the
// list of opened addresses are shared by the steps of a test, so later checks build on what
// earlier steps left behind.
class AccountJourney : public JourneyTest
{
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(listenAsTheServices(peer));
        UserDefaults::setValue(QString::fromLatin1(ServiceAddress::ProductVersionPageKey), productPage);
        UserDefaults::setValue(QString::fromLatin1(ServiceAddress::TutorialPageKey), tutorialPage);
        // The first test counts the opened addresses, so the list has to start empty.
        UrlOpener::clearRequests();
        // Returning true reports the address as opened without starting a browser; the tests read
        // the address back from UrlOpener::requests().
        UrlOpener::setUrlHandler([](const QUrl&) { return true; });
    }

    void TearDown() override
    {
        // The handler is static state that would outlast this fixture, so it is taken away again.
        UrlOpener::setUrlHandler({});
        // The second test has closed the peer itself by now, so there this is a second close.
        peer.close();
        JourneyTest::TearDown();
    }

    // Waits until the service client has no call pending. Replies can still be on their way after
    // a window has closed, so call this before checking what a reply stores or opens.
    void waitForCalls()
    {
        EXPECT_TRUE(waitUntil([this] { return app().serviceClient().pending() == 0; }));
    }

    // The two addresses differ, so the last recorded request tells whether the update check or the
    // tutorial item opened it.
    const QString productPage = QStringLiteral("https://corvina.example/versions/CORVINARORURIRIV");
    const QString tutorialPage = QStringLiteral("https://corvina.example/tutorial");
    SoapPeer peer;
};

// Runs as one long chain in which each stage needs the one before: the first log-in gives the name
// shown in the Log Out item, the log-out is refused until the production is closed, and the new
// account can be made only from the log-in window that follows.
TEST_F(AccountJourney, LogInHelpAccountDetailsLogOutAndANewAccount)
{
    // The first start: the account message, then the log-in window.
    peer.reply(QStringLiteral("X572"), QStringLiteral("SUCCESS|AB12-CD|dev7|0"));
    peer.reply(QStringLiteral("Fj97mp8G"), QStringLiteral("Success|TRAINED"));
    // A version this low should leave the product page unopened at the start; the count of one
    // opened address after the guide depends on that.
    peer.reply(QStringLiteral("U7MFCc25"), QStringLiteral("Success|0.0.1"));
    answerAlert(1, QStringLiteral("Corvina Account"));
    // Set up before newProduction(), which brings up the log-in window and returns after this
    // handler has finished with it.
    answerDialog(QStringLiteral("VuvoraviVozadiLoginWindowController"), [this](QDialog& dialog) {
        auto* view = dynamic_cast<VuvoraviVozadiLoginWindowController&>(dialog).contentViewController();
        typeInto(view->tfLogin(), QStringLiteral("rexh"), false);
        typeInto(view->tfPassword(), QStringLiteral("s3cret-pw"), false);
        step(&dialog, QStringLiteral("log-in"));
        // The answer must be ready before the click, since the alert comes up while the click is
        // still being handled.
        answerAlert(1, QStringLiteral("System Account"));
        click(view->cmdLogin());
        // Hands back the result that the window's own buttons set, so the log-in counts as done
        // only if the window accepted it.
        return dialog.result();
    });
    Document* document = newProduction();
    ASSERT_TRUE(document);
    waitForCalls();
    EXPECT_EQ(UserDefaults::string(QStringLiteral("vrkCorvinaUserStatus")), QStringLiteral("TRAINED"));
    // The service sent AB12-CD; the identifier is stored in lower case.
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ccvuvoraviVozadiUserUUID")), QStringLiteral("ab12-cd"));
    QWidget* window = document->window();

    // Help: About, the guide, the tutorial and a newer version.
    answerDialog(QStringLiteral("AboutWindowController"), [this](QDialog& dialog) {
        auto& about = dynamic_cast<AboutWindowController&>(dialog);
        // The status from the Fj97mp8G reply, by way of the user defaults checked above.
        EXPECT_EQ(about.lblStatus()->text(), QStringLiteral("TRAINED"));
        EXPECT_EQ(about.lblVersion()->text(), QCoreApplication::applicationVersion());
        step(&dialog, QStringLiteral("about"));
        click(&dialog, "cmdOK");
        return dialog.result();
    });
    ASSERT_TRUE(choose(window, QStringLiteral("Help > About Corvina")));
    ASSERT_TRUE(choose(window, QStringLiteral("Help > Getting Started with Corvina")));
    // Must hold before first() is read, and shows that nothing was opened before the guide.
    ASSERT_EQ(UrlOpener::requests().size(), 1);
    const QString guide = UrlOpener::requests().first().toLocalFile();
    EXPECT_TRUE(guide.endsWith(QStringLiteral("GettingStartedWithCorvina.pdf")));
    // Reads the text of page 1, so a file that has the right name but is empty or damaged fails
    // too.
    EXPECT_TRUE(poppler::pageText(guide, 1).contains(QStringLiteral("A new production")));
    ASSERT_TRUE(choose(window, QStringLiteral("Help > Corvina Tutorial")));
    EXPECT_EQ(UrlOpener::requests().last(), QUrl(tutorialPage));
    // 99.0.0 stands for a newer version, the opposite case to the 0.0.1 given at the start.
    peer.reply(QStringLiteral("U7MFCc25"), QStringLiteral("Success|99.0.0"));
    ASSERT_TRUE(choose(window, QStringLiteral("Help > Check for Updates…")));
    // The version reply comes after the menu choice has returned. Without the wait, the last
    // address could still be the tutorial page.
    waitForCalls();
    EXPECT_EQ(UrlOpener::requests().last(), QUrl(productPage));

    // Account > Update Contact Info…: log in, see the details, change the phone number.
    QString kingdom;
    // The service names a country by its identifier, so the reply below needs the one the program
    // itself holds for this name.
    for (const MasterCountry& country : AppController::countries())
        if (country.countryName == QLatin1String("UNITED KINGDOM"))
            kingdom = country.masterCountryUUID;
    // The fields are told apart by position, so the empty ones must stay: counted from 0, the
    // phone number is item 6, the country item 14 and the contact choice item 15.
    peer.reply(QStringLiteral("K98cdsmg"),
               QStringList{"SUCCESS", "ab12-cd", "", "", "Rex", "Harrow", "555-0100", "rex@example.com",
                           "1 Dock Road", "", "", "Leeds", "WY", "LS1", kingdom, "2", "First pet?", "Biscuit"}
                   .join(QLatin1Char('|')));
    peer.reply(QStringLiteral("Lgoep3216"), QStringLiteral("SUCCESS"));
    answerDialog(QStringLiteral("VuvoraviVozadiUserAccountWindowController"), [this](QDialog& dialog) {
        VuvoraviVozadiUserAccountViewController* form =
            dynamic_cast<VuvoraviVozadiUserAccountWindowController&>(dialog).contentViewController();
        step(&dialog, QStringLiteral("account-log-in"));
        typeInto(form->field("tfPassword"), QStringLiteral("s3cret-pw"), false);
        // The same button serves twice. With just the password filled in, this click logs in and
        // loads the details, which the country check on the next line confirms; the second click
        // saves the changed form.
        click(form->cmdSave());
        EXPECT_EQ(form->cmbCountry()->currentText(), QStringLiteral("UNITED KINGDOM"));
        typeInto(form->field("tfPhone"), QStringLiteral("555-0199"), false);
        step(&dialog, QStringLiteral("account-details"));
        // Set between the two clicks because the alert belongs to the saving one.
        answerAlert(1, QStringLiteral("Update Contact Info"));
        click(form->cmdSave());
        return dialog.result();
    });
    ASSERT_TRUE(choose(window, QStringLiteral("Account > Update Contact Info…")));
    // Exactly one update request: the first click on the button, which logged in, must not have
    // sent one.
    ASSERT_EQ(peer.requestsOf(QStringLiteral("Lgoep3216")).size(), 1);
    // Item 6 holds the phone number, as in the reply above: 555-0100 was loaded and 555-0199 is
    // sent back.
    EXPECT_EQ(peer.requestsOf(QStringLiteral("Lgoep3216")).first().plainItems().at(6),
              QStringLiteral("555-0199"));

    // Log Out with the production open: close it first.
    answerAlert(1, QStringLiteral("Log Out"));
    ASSERT_TRUE(choose(window, QStringLiteral("Account > Log Out: rexh")));
    // The refusal leaves the user logged in, so the same menu item, still with the name rexh, can
    // be chosen again below.
    EXPECT_EQ(alerts().last().message, QStringLiteral("You must close your open production files first."));
    answerAlert(2, QStringLiteral("Close Production"));
    ASSERT_TRUE(choose(window, QStringLiteral("File > Close")));
    settle();
    // The production's window was closed above, so from here on the menus are reached through the
    // application's own window.
    QWidget* start = app().applicationWindow();
    // Two alerts with the same title come up this time, so two answers are needed; the second
    // alert carries the message checked below.
    answerAlert(1, QStringLiteral("Log Out"));
    answerAlert(1, QStringLiteral("Log Out"));
    ASSERT_TRUE(choose(start, QStringLiteral("Account > Log Out: rexh")));
    EXPECT_EQ(alerts().last().message, QStringLiteral("You have been logged out of the System."));
    // One request after two tries: the refused log-out did not reach the service.
    EXPECT_EQ(peer.requestsOf(QStringLiteral("Ujc7s4kk")).size(), 1);
    EXPECT_FALSE(isEnabled(start, QStringLiteral("Account > Update Contact Info…")));

    // Log In again: the forgotten password first, then a new account instead.
    peer.reply(QStringLiteral("Pl4rt7yh"), QStringLiteral("SUCCESS|First pet?"));
    peer.reply(QStringLiteral("Kzr92sd"), QStringLiteral("SUCCESS"));
    peer.reply(QStringLiteral("Qz98hg"), QStringLiteral("SUCCESS|NEW-UU|dev9"));
    peer.reply(QStringLiteral("Trxsud3A"), QStringLiteral("Success"));
    // A status other than the earlier TRAINED, so the check at the end shows that it was fetched
    // again for the new account.
    peer.reply(QStringLiteral("Fj97mp8G"), QStringLiteral("Success|CERTIFIED"));
    // The next three handlers nest: this one clicks its way into the other two windows, and each
    // of those clicks returns once the window it opened has been dealt with.
    answerDialog(QStringLiteral("VuvoraviVozadiLoginWindowController"), [this](QDialog& dialog) {
        auto* view = dynamic_cast<VuvoraviVozadiLoginWindowController&>(dialog).contentViewController();
        // The log-out has kept the user name for the next log-in.
        EXPECT_EQ(view->tfLogin()->text(), QStringLiteral("rexh"));
        click(view->cmdForgotPassword());
        // Reached after the forgotten password window has closed, so the picture shows the log-in
        // window again.
        step(&dialog, QStringLiteral("back-at-log-in"));
        click(view->cmdCreateNewAccount());
        return dialog.result();
    });
    answerDialog(QStringLiteral("VuvoraviVozadiForgotPasswordViewController"), [this](QDialog& forgot) {
        auto& reset = dynamic_cast<VuvoraviVozadiForgotPasswordViewController&>(forgot);
        // The hint comes from the second field of the Pl4rt7yh reply.
        EXPECT_EQ(reset.lblSecretHint()->text(), QStringLiteral("First pet?"));
        typeInto(reset.tfSecretAnswer(), QStringLiteral("Biscuit"), false);
        step(&forgot, QStringLiteral("forgotten-password"));
        answerAlert(1, QStringLiteral("Forgot Password"));
        click(reset.cmdProceed());
        return forgot.result();
    });
    answerDialog(QStringLiteral("VuvoraviVozadiUserAccountWindowController"), [this](QDialog& dialog) {
        VuvoraviVozadiUserAccountViewController* form =
            dynamic_cast<VuvoraviVozadiUserAccountWindowController&>(dialog).contentViewController();
        typeInto(form->field("tfUsername"), QStringLiteral("rexy"), false);
        typeInto(form->field("tfPassword"), QStringLiteral("new-pass-1"), false);
        typeInto(form->field("tfConfirmPassword"), QStringLiteral("new-pass-1"), false);
        typeInto(form->field("tfSecretHint"), QStringLiteral("First pet?"), false);
        typeInto(form->field("tfSecretWord"), QStringLiteral("Biscuit"), false);
        typeInto(form->field("tfFirstName"), QStringLiteral("Rex"), false);
        typeInto(form->field("tfLastName"), QStringLiteral("Harrow"), false);
        typeInto(form->field("tfEmail"), QStringLiteral("rex@example.com"), false);
        typeInto(form->field("tfPhone"), QStringLiteral("555-0100"), false);
        // An editable combo box reports whatever is typed as its current text, so the check on the
        // next line does not prove that a country of the list was matched; the identifier checked
        // in the request further down does.
        typeInto(form->cmbCountry()->lineEdit(), QStringLiteral("IRELAND"), false);
        EXPECT_EQ(form->cmbCountry()->currentText(), QStringLiteral("IRELAND"));
        click(form->radEmail());
        step(&dialog, QStringLiteral("new-account"));
        answerAlert(1, QStringLiteral("Add Account"));
        click(form->cmdSave());
        return dialog.result();
    });
    // This one choice runs the log-in, forgotten password and new account handlers before it
    // returns.
    ASSERT_TRUE(choose(start, QStringLiteral("Account > Log In")));
    waitForCalls();
    // Item 2 is the secret answer typed into the forgotten password window.
    EXPECT_EQ(peer.requestsOf(QStringLiteral("Kzr92sd")).first().plainItems().at(2),
              QStringLiteral("Biscuit"));
    const QStringList created = peer.requestsOf(QStringLiteral("Qz98hg")).first().plainItems();
    EXPECT_EQ(created.at(2), QStringLiteral("rexy"));
    // The contact choice: clicking radEmail in the form is sent as 2.
    EXPECT_EQ(created.at(15), QStringLiteral("2"));
    QString ireland;
    for (const MasterCountry& country : AppController::countries())
        if (country.countryName == QLatin1String("IRELAND"))
            ireland = country.masterCountryUUID;
    // The form takes the country by name but sends its identifier, in the same place as in the
    // details reply.
    EXPECT_EQ(created.at(14), ireland);
    EXPECT_EQ(peer.requestsOf(QStringLiteral("Trxsud3A")).first().plainItems().at(2), QStringLiteral("1"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("vrkCorvinaUserStatus")), QStringLiteral("CERTIFIED"));
    // The menu carries the new name although no password was entered in the log-in window:
    // creating the account also logs the user in.
    EXPECT_TRUE(isEnabled(start, QStringLiteral("Account > Log Out: rexy")));
    expectAllAnswered();
}
// Takes the failures in two stages. While the peer is listening, a first log-in gets no reply and
// is cancelled, and a second one succeeds; then the peer is closed for good, and the update check
// and the backups window have to report the failure.
TEST_F(AccountJourney, ASlowLogInCanBeCancelledAndAServiceThatFailsSaysSo)
{
    // The first start: the service leaves the log-in waiting; the wait shows, Cancel stops it, and
    // the second try goes through.
    peer.play(QStringLiteral("X572"), {SoapPeer::Play::Never, QString(), 0});
    // Replies to one request are used in turn: the first X572 call meets the one that never comes,
    // the second gets this one.
    peer.reply(QStringLiteral("X572"), QStringLiteral("SUCCESS|AB12-CD|dev7|0"));
    peer.reply(QStringLiteral("Fj97mp8G"), QStringLiteral("Success|TRAINED"));
    peer.reply(QStringLiteral("U7MFCc25"), QStringLiteral("Success|0.0.1"));
    answerAlert(1, QStringLiteral("Corvina Account"));
    answerDialog(QStringLiteral("VuvoraviVozadiLoginWindowController"), [this](QDialog& dialog) {
        auto* view = dynamic_cast<VuvoraviVozadiLoginWindowController&>(dialog).contentViewController();
        typeInto(view->tfLogin(), QStringLiteral("rexh"), false);
        typeInto(view->tfPassword(), QStringLiteral("s3cret-pw"), false);
        bool waited = false;
        // The click on the log-in button does not return while the wait window is up, so Cancel
        // has to be pressed from a timer that fires during that click.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ServiceWaitWindowController* wait = ServiceWaitWindowController::current();
            // The timer may fire before the wait window exists or is visible, and again while the
            // step and the click below are being handled; the flag, set before them, keeps Cancel
            // to one press.
            if (waited || !wait || !wait->isVisible())
                return;
            waited = true;
            // The log-in window is locked while the call is out, so a second log-in cannot be
            // started over the first.
            EXPECT_FALSE(dialog.isEnabled());
            step(wait, QStringLiteral("log-in-waiting"));
            click(wait->cmdCancel());
        });
        poll.start();
        click(view->cmdLogin());
        // Stopped before the second try, so that the timer cannot cancel that one as well.
        poll.stop();
        EXPECT_TRUE(waited);
        // Cancelling returns to a log-in window that is still open and usable, with the typed name
        // and password ready for the next click.
        EXPECT_TRUE(dialog.isVisible() && dialog.isEnabled());
        // Set after the cancelled try, which is not expected to raise this alert.
        answerAlert(1, QStringLiteral("System Account"));
        click(view->cmdLogin());
        return dialog.result();
    });
    Document* document = newProduction();
    ASSERT_TRUE(document);
    waitForCalls();
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ccvuvoraviVozadiUserUUID")), QStringLiteral("ab12-cd"));
    QWidget* window = document->window();

    // The service goes down: Check for Updates says it did not answer...
    peer.close();
    answerAlert(1, QStringLiteral("Check for Updates"));
    // The log-in has already left alerts in the list, so a new one is recognised by the list
    // growing, not by the list being filled.
    const qsizetype before = alerts().size();
    ASSERT_TRUE(choose(window, QStringLiteral("Help > Check for Updates…")));
    // The failure is reported after the menu choice has returned; last() would otherwise still
    // give an older alert.
    ASSERT_TRUE(waitUntil([&] { return alerts().size() > before; }));
    EXPECT_TRUE(alerts().last().message.startsWith(
        QStringLiteral("The update service did not answer: the service could not be reached")))
        << alerts().last().message.toStdString();

    // ...and the backups window that its list could not be fetched, where an empty list would
    // have said the account had no backups.
    UserDefaults::setValue(QString::fromLatin1(BlobTransfer::StorageAddressKey),
                           QStringLiteral("http://127.0.0.1:9"));
    answerAlert(1, QStringLiteral("Corvina Backups"));
    answerDialog(QStringLiteral("CorvinaBackupsWindowController"), [this](QDialog& dialog) {
        auto& backups = dynamic_cast<CorvinaBackupsWindowController&>(dialog);
        // The list is fetched while the window is already open; the row count and the status text
        // mean something only once the fetch has ended.
        EXPECT_TRUE(waitUntil([&] { return !backups.isBusy(); }));
        EXPECT_EQ(backups.tvBackups()->model()->rowCount(), 0);
        EXPECT_TRUE(backups.lblListStatus()->isVisible());
        EXPECT_TRUE(backups.lblListStatus()->text().startsWith(
            QStringLiteral("The list of backups could not be fetched")));
        step(&dialog, QStringLiteral("backups-service-down"));
        click(&dialog, "cmdDone");
        return dialog.result();
    });
    ASSERT_TRUE(choose(window, QStringLiteral("Account > Corvina Backups…")));
    expectAllAnswered();
}

#endif
