/*
 * Drives the login, forgotten-password and account windows against a scripted peer that plays the
 * account service. A test queues replies for a named call, types or sets the fields, triggers the
 * action, then compares the alerts, the items sent, the stored user values and the window's result
 * code. Replies to the same call are used up in the order they were queued, so queueing has to
 * come before the action. Alerts pile up until forgetRequests() is called, which is why tests with
 * several steps call it between them. The last test stands apart and checks the country list that
 * the account form draws on.
 */
#include "app/ServiceTestSupport.h"
#include "app/ServiceWaitWindowController.h"
#include "app/VuvoraviVozadiForgotPasswordViewController.h"
#include "app/VuvoraviVozadiLoginViewController.h"
#include "app/VuvoraviVozadiLoginWindowController.h"
#include "app/VuvoraviVozadiUserAccountViewController.h"
#include "app/VuvoraviVozadiUserAccountWindowController.h"
#include "platform/widgets/ModalDialog.h"
#include "support/LogCapture.h"
#include "support/Screenshot.h"
#include "sync/services/MasterCountry.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace
{

// A successful login or account creation writes these three values. Other tests check that they
// are absent, which is how a refused or verify-only login is shown to leave nothing behind.
const QString userNameKey = QStringLiteral("ccvuvoraviVozadiUserName");
const QString userUUIDKey = QStringLiteral("ccvuvoraviVozadiUserUUID");
const QString deviceIDKey = QStringLiteral("ccvuvoraviVozadiDeviceID");

// Sends key presses, so the field reacts as it does to a user, which setText() would not fully
// reproduce. Selecting everything first makes the first key replace the old text, so a second call
// does not append. An empty text sends no key and leaves the old content in place.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The eighteen fields of an account's details as the service sends them.
QString accountDetails(const QString& country, const QString& method)
{
    // Empty entries still hold their place: the two after the street give "1 Dock Road|||Leeds".
    // That keeps the country at index 14 and the method at index 15, the same positions they have
    // in the items the form sends.
    return QStringList{"SUCCESS",     "UU-77",  "x", "y",     "Rex", "Harrow", "555-0100", "rex@example.com",
                       "1 Dock Road", "",       "",  "Leeds", "WY",  "LS1",    country,    method,
                       "First pet?",  "Biscuit"}
        .join(QLatin1Char('|'));
}

} // namespace

// Fixture for the window tests. It calls app() before the test body starts and clears the dialog
// responder and the recorded dialog requests afterwards, so that no test sees the dialogs of the
// one before.
class AccountWindowsTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        app();
    }

    void TearDown() override
    {
        // A responder may capture locals of the test body by reference, as ForgottenPassword does.
        // Those locals are gone by now, so it has to be removed before another dialog could call
        // it.
        ModalDialog::setResponder({});
        ModalDialog::clearRequests();
        ServiceTest::TearDown();
    }

    // Collects the alert texts in the order they were raised, so a comparison with a list checks
    // the number and the order of the alerts as well as their wording.
    QStringList alertMessages() const
    {
        QStringList messages;
        for (const AlertRequest& request : alerts())
            messages << request.message;
        return messages;
    }
};

TEST_F(AccountWindowsTest, LogInStoresTheAccountAndEndsWithOne)
{
    // The fields after the word are the user's UUID, the device ID and one more value. The first
    // two are looked for in the stored values below.
    peer.reply(QStringLiteral("X572"), QStringLiteral("SUCCESS|AB12-CD|dev7|0"));
    VuvoraviVozadiLoginWindowController window(app().serviceClient());
    VuvoraviVozadiLoginViewController* view = window.contentViewController();
    EXPECT_EQ(view->tfPassword()->echoMode(), QLineEdit::Password);
    type(view->tfLogin(), QStringLiteral("rex"));
    // A login name alone does not enable the button; it takes a password as well.
    EXPECT_FALSE(view->cmdLogin()->isEnabled());
    type(view->tfPassword(), QStringLiteral("s3cret!"));
    EXPECT_TRUE(view->cmdLogin()->isEnabled());
    QTest::mouseClick(view->cmdLogin(), Qt::LeftButton);

    EXPECT_EQ(window.result(), 1);
    ASSERT_EQ(sentItems(QStringLiteral("X572")).size(), 1);
    // The typed name and password travel as items 1 and 2, unchanged. The whole list is compared,
    // so an added, dropped or moved item fails here.
    EXPECT_EQ(sentItems(QStringLiteral("X572")).first(),
              (QStringList{"Lq4T", "rex", "s3cret!", "", "", "3", "1"}));
    // The login stores the UUID in lower case, while app() keeps it as the service sent it:
    // AB12-CD becomes ab12-cd in the stored value only. Code comparing the two has to ignore case.
    EXPECT_EQ(UserDefaults::string(userUUIDKey), QStringLiteral("ab12-cd"));
    EXPECT_EQ(UserDefaults::string(deviceIDKey), QStringLiteral("dev7"));
    EXPECT_EQ(UserDefaults::string(userNameKey), QStringLiteral("rex"));
    EXPECT_EQ(app().currentUserVuvoraviVozadiUserUUID(), QStringLiteral("AB12-CD"));
    ASSERT_FALSE(alerts().isEmpty());
    EXPECT_EQ(alerts().last().title, QStringLiteral("System Account"));
    EXPECT_EQ(alerts().last().message, QStringLiteral("You have successfully logged in."));
    EXPECT_TRUE(view->tfPassword()->text().isEmpty()) << "the password is not kept after the window ends";
}

TEST_F(AccountWindowsTest, LogInRefusalsShortRepliesAndVerifyOnly)
{
    VuvoraviVozadiLoginWindowController window(app().serviceClient());
    VuvoraviVozadiLoginViewController* view = window.contentViewController();
    type(view->tfLogin(), QStringLiteral("rex"));
    type(view->tfPassword(), QStringLiteral("wrong"));

    // FAILURE is a proper answer from the service, so it gets its own short message rather than
    // the "did not answer" text used for the cases below. The typed password stays for another
    // try.
    peer.reply(QStringLiteral("X572"), QStringLiteral("FAILURE"));
    view->login();
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("Log in failed.")});
    EXPECT_EQ(view->tfPassword()->text(), QStringLiteral("wrong"));

    // No service, an error, broken XML, a short success, a word the form does not know: each is
    // told as no answer, with its reason, and the window stays as typed.
    const struct {
        const char* name;
        // Puts the peer into the state of the case. It is run inside the loop, just before
        // login(), because the cases share one peer and would disturb each other if they were
        // arranged together.
        std::function<void()> arrange;
        const char* reason;
    } silent[] = {
        {"service down", [&] { peer.close(); }, "the service could not be reached"},
        {"HTTP 500",
         [&] {
             peer.play(QStringLiteral("X572"), {SoapPeer::Play::Http500, QString(), 0});
         },
         "the service answered with an error (HTTP 500)"},
        {"broken XML",
         [&] {
             peer.play(QStringLiteral("X572"), {SoapPeer::Play::BrokenXml, QString(), 0});
         },
         "the service's answer could not be read"},
        {"short success", [&] { peer.reply(QStringLiteral("X572"), QStringLiteral("SUCCESS|AB")); },
         "the service's answer could not be read"},
        {"another word", [&] { peer.reply(QStringLiteral("X572"), QStringLiteral("MAYBE")); },
         "the service's answer could not be read"},
    };
    for (const auto& c : silent) {
        SCOPED_TRACE(c.name);
        // The first case closes the peer, which leaves it without a port. It has to listen again
        // before the next case, or the later ones would all report that the service could not be
        // reached.
        if (!peer.port()) {
            ASSERT_TRUE(listenAsTheServices(peer));
        }
        // Drops the alert of the previous round, so that the count of one below belongs to this
        // case alone.
        forgetRequests();
        c.arrange();
        view->login();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().first().title, QStringLiteral("System Account"));
        // Only the start of the message is compared, so the alert may carry more text after the
        // reason.
        EXPECT_TRUE(alerts().first().message.startsWith(
            QStringLiteral("The account service did not answer: %1").arg(QLatin1String(c.reason))))
            << alerts().first().message.toStdString();
        // Zero means the window has not ended with a login; a successful one gives 1.
        EXPECT_EQ(window.result(), 0);
        EXPECT_TRUE(window.isEnabled()) << "no window stays busy";
        EXPECT_EQ(view->tfPassword()->text(), QStringLiteral("wrong"));
        EXPECT_FALSE(UserDefaults::isStored(userUUIDKey));
    }
    forgetRequests();

    // Verify only: the account is checked, nothing stored, nothing said.
    VuvoraviVozadiLoginWindowController verify(app().serviceClient());
    // In this mode the user confirms an account that is already known, so the name is locked and
    // the controls for creating an account are hidden.
    verify.contentViewController()->setVerifyOnly(true);
    EXPECT_FALSE(verify.contentViewController()->tfLogin()->isEnabled());
    EXPECT_TRUE(verify.contentViewController()->cmdCreateNewAccount()->isHidden());
    EXPECT_TRUE(verify.contentViewController()->lblCreateNewAccount()->isHidden());
    // The login field is disabled here and would ignore key presses, so its text is set directly.
    // The password field still takes typed input.
    verify.contentViewController()->tfLogin()->setText(QStringLiteral("rex"));
    type(verify.contentViewController()->tfPassword(), QStringLiteral("s3cret!"));
    peer.reply(QStringLiteral("X572"), QStringLiteral("SUCCESS|AB12-CD|dev7|0"));
    verify.contentViewController()->login();
    // The result is the same 1 as for an ordinary login, so a caller cannot tell the two apart by
    // the code. The difference lies in the side effects: no alert and none of the three values
    // stored.
    EXPECT_EQ(verify.result(), 1);
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_FALSE(UserDefaults::isStored(userUUIDKey));
    EXPECT_FALSE(UserDefaults::isStored(deviceIDKey));
    EXPECT_FALSE(UserDefaults::isStored(userNameKey));
}

TEST_F(AccountWindowsTest, ALogInThatWaitsShowsItAndCanBeCancelled)
{
    VuvoraviVozadiLoginWindowController window(app().serviceClient());
    window.show();
    VuvoraviVozadiLoginViewController* view = window.contentViewController();
    type(view->tfLogin(), QStringLiteral("rex"));
    type(view->tfPassword(), QStringLiteral("s3cret!"));

    // A quick answer shows no wait.
    peer.reply(QStringLiteral("X572"), QStringLiteral("FAILURE"));
    view->login();
    // login() has returned by now, so this shows that no wait window is left after a prompt
    // answer.
    EXPECT_EQ(ServiceWaitWindowController::current(), nullptr);
    forgetRequests();

    // A service that never answers: the wait shows over the greyed window; Cancel ends the call
    // long before its time limit, without an alert.
    peer.play(QStringLiteral("X572"), {SoapPeer::Play::Never, QString(), 0});
    // Holds what the timer saw while the wait was up. The values are checked after login()
    // returns, when the wait window itself may be gone.
    struct Seen {
        bool shown = false, loginOff = false, cancelOn = false;
        QString text;
    } seen;
    QTimer poll;
    // login() does not return until the call ends, so the test cannot look at the wait window from
    // its own flow. The timer fires in the event loop that runs meanwhile and plays the user
    // there.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ServiceWaitWindowController* wait = ServiceWaitWindowController::current();
        // Ticks before the wait appears find nothing to do. Once it has been seen, later ticks
        // leave at once, so Cancel is pressed a single time and the recorded values are not
        // overwritten.
        if (!wait || !wait->isVisible() || seen.shown)
            return;
        // Taken before the click, because cancelling enables the login window again and loginOff
        // would then be read too late.
        seen = {true, !window.isEnabled(), wait->cmdCancel()->isEnabled(), wait->lblWaiting()->text()};
        EXPECT_TRUE(wait->actWaiting()->isVisible());
        const QImage image = screenshot::save(*wait, QStringLiteral("ServiceWaitWindowController"));
        EXPECT_GT(screenshot::colours(image), 2);
        // This click is what lets login() return, as the peer never answers the call.
        QTest::mouseClick(wait->cmdCancel(), Qt::LeftButton);
    });
    poll.start(50);
    QElapsedTimer clock;
    clock.start();
    view->login();
    poll.stop();
    // The ten seconds are a generous bound for a slow machine; the point is that Cancel ended the
    // call and not its time limit.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.loginOff);
    EXPECT_TRUE(seen.cancelOn);
    EXPECT_EQ(seen.text, QStringLiteral("Waiting for the account service…"));
    EXPECT_TRUE(alerts().isEmpty()) << alerts().value(0).message.toStdString();
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(view->tfPassword()->text(), QStringLiteral("s3cret!"));
    // Both outcomes are accepted: the wait window may be gone already or merely hidden.
    EXPECT_TRUE(ServiceWaitWindowController::current() == nullptr ||
                !ServiceWaitWindowController::current()->isVisible());
}

// The caller reads the result code to learn what to do next. Cancelling and closing both give 0,
// and asking for a new account gives 100, which differs from the 1 of a successful login.
TEST_F(AccountWindowsTest, LogInWindowEndCodes)
{
    struct Case {
        const char* how;
        int code;
    };
    for (const Case& c : {Case{"cancel", 0}, Case{"close", 0}, Case{"create", 100}}) {
        // A new window for each case, since the former one has already ended with a code.
        VuvoraviVozadiLoginWindowController window(app().serviceClient());
        window.show();
        const QString how = QString::fromLatin1(c.how);
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        else if (how == QLatin1String("close"))
            window.close();
        else
            QTest::mouseClick(window.contentViewController()->cmdCreateNewAccount(), Qt::LeftButton);
        EXPECT_EQ(window.result(), c.code) << c.how;
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(AccountWindowsTest, ForgottenPassword)
{
    VuvoraviVozadiLoginWindowController window(app().serviceClient());
    VuvoraviVozadiLoginViewController* view = window.contentViewController();

    // No login, no view.
    view->forgotPassword();
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("Please enter your login.")});
    EXPECT_TRUE(ModalDialog::requests().isEmpty());
    EXPECT_TRUE(peer.requests().isEmpty());

    // A refused hint: the message, and the view closes without being shown.
    type(view->tfLogin(), QStringLiteral("nobody"));
    forgetRequests();
    peer.reply(QStringLiteral("Pl4rt7yh"), QStringLiteral("FAILURE"));
    view->forgotPassword();
    EXPECT_EQ(alertMessages(),
              QStringList{
                  QStringLiteral("Unable to retrieve the secret question for the login you have entered.")});
    // The name typed in the login window is passed on to the view, which sends it as item 1 when
    // it asks for the hint.
    EXPECT_EQ(sentItems(QStringLiteral("Pl4rt7yh")).last(), (QStringList{"Hn5W", "nobody"}));
    EXPECT_TRUE(ModalDialog::requests().isEmpty());

    // The hint, a wrong answer (kept, with the focus), then the right one, sent as typed.
    forgetRequests();
    peer.reply(QStringLiteral("Pl4rt7yh"), QStringLiteral("SUCCESS|First pet?"));
    // Two replies wait for the same call: the first press of Proceed gets the refusal, the second
    // the success. The refusal is in lower case here and is still told as a wrong answer.
    peer.reply(QStringLiteral("Kzr92sd"), QStringLiteral("failure"));
    peer.reply(QStringLiteral("Kzr92sd"), QStringLiteral("SUCCESS"));
    QString hint;
    bool keptWithFocus = false;
    int ended = -1;
    // Stands in for the user while forgotPassword() has the dialog open. It receives the dialog,
    // works its controls and returns the code the dialog is to end with.
    ModalDialog::setResponder([&](QDialog& dialog) {
        auto& forgot = dynamic_cast<VuvoraviVozadiForgotPasswordViewController&>(dialog);
        forgot.show();
        hint = forgot.lblSecretHint()->text();
        EXPECT_FALSE(forgot.cmdProceed()->isEnabled());
        type(forgot.tfSecretAnswer(), QStringLiteral("  Rex "));
        QTest::mouseClick(forgot.cmdProceed(), Qt::LeftButton);
        // Lets pending focus changes take effect before the focus is read.
        QApplication::processEvents();
        // The blanks around the answer matter: "  Rex " must still be there after the refusal,
        // neither trimmed nor cleared, so the second press sends exactly the same text.
        keptWithFocus = forgot.tfSecretAnswer()->text() == QStringLiteral("  Rex ") &&
                        QApplication::focusWidget() == forgot.tfSecretAnswer();
        QTest::mouseClick(forgot.cmdProceed(), Qt::LeftButton);
        ended = forgot.result();
        return forgot.result();
    });
    view->forgotPassword();
    EXPECT_EQ(hint, QStringLiteral("First pet?"));
    EXPECT_TRUE(keptWithFocus);
    // The starting value of -1 would still be here if the responder had never run, so this also
    // proves that the dialog was opened.
    EXPECT_EQ(ended, QDialog::Accepted);
    EXPECT_EQ(alertMessages(),
              (QStringList{QStringLiteral("Your answer to the secret question was incorrect."),
                           QStringLiteral("If you registered your phone number, look for a text "
                                          "with a temporary password. If not, please check your "
                                          "email.")}));
    for (const AlertRequest& alert : alerts())
        EXPECT_EQ(alert.title, QStringLiteral("Forgot Password"));
    // The answer goes out with its blanks, together with the login name it belongs to.
    EXPECT_EQ(sentItems(QStringLiteral("Kzr92sd")).last(), (QStringList{"Fp8K", "nobody", "  Rex "}));
    EXPECT_EQ(view->tfLogin()->text(), QStringLiteral("nobody"));
}

// Adds a form filler to the window fixture. Tests start from a form that passes validation and
// change only what they are about.
class AccountFormTest : public AccountWindowsTest
{
protected:
    // Puts in values that pass validation, some of them exactly at the limit: "abcd" has the four
    // characters a username needs and "abcdef" the six of a password. The confirmation repeats the
    // password, and the address fields and the country are left alone.
    void fill(VuvoraviVozadiUserAccountViewController* form,
              const QString& password = QStringLiteral("abcdef"))
    {
        form->field("tfUsername")->setText(QStringLiteral("abcd"));
        form->field("tfPassword")->setText(password);
        form->field("tfConfirmPassword")->setText(password);
        form->field("tfSecretHint")->setText(QStringLiteral("First pet?"));
        form->field("tfSecretWord")->setText(QStringLiteral("Biscuit"));
        form->field("tfFirstName")->setText(QStringLiteral("Rex"));
        form->field("tfLastName")->setText(QStringLiteral("Harrow"));
        form->field("tfEmail")->setText(QStringLiteral("rex@example.com"));
        form->field("tfPhone")->setText(QStringLiteral("555-0100"));
    }
};

// The validation in its order, each failure with its alert and the focus on its field.
TEST_F(AccountFormTest, CreationValidatesInOrder)
{
    VuvoraviVozadiUserAccountWindowController window(app().serviceClient());
    VuvoraviVozadiUserAccountViewController* form = window.contentViewController();
    form->setMode(VuvoraviVozadiUserAccountViewController::Create);
    window.show();
    // focusWidget() answers null while the application has no active window, so the focus checks
    // below need this one to be active.
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    // Each value fails by the smallest step: "abc" is one short of four, "abcde" one short of six,
    // and "abcdeF" differs from "abcdef" in case only. Changing the password also breaks its match
    // with the confirmation, yet one alert about the length is expected, so the length has to be
    // checked first.
    const Case cases[] = {
        {"tfUsername", "abc", "The Username cannot be blank and must be at least four characters."},
        {"tfPassword", "abcde", "The Password cannot be blank and must be at least six characters."},
        {"tfConfirmPassword", "abcdeF", "The Confirmation password doesn't match the password."},
        {"tfSecretHint", "", "The secret word hint/question cannot be blank."},
        {"tfSecretWord", "", "The secret word cannot be blank."},
        {"tfLastName", "", "Both the first and last names cannot be blank."},
        {"tfEmail", "", "The email address cannot be blank."},
        {"tfPhone", "", "The phone number cannot be blank."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Refilling the whole form undoes the bad value of the previous case, so that one field is
        // wrong at a time.
        fill(form);
        form->field(c.field)->setText(QString::fromLatin1(c.value));
        forgetRequests();
        form->update();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().first().message, QString::fromLatin1(c.message));
        QApplication::processEvents();
        // The two names share one check and one message, and the focus goes to the first name even
        // when it is the last name that is missing.
        const char* focus = qstrcmp(c.field, "tfLastName") == 0 ? "tfFirstName" : c.field;
        EXPECT_EQ(QApplication::focusWidget(), form->field(focus));
    }
    // Validation comes before sending, so none of the eight failures reached the service.
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(AccountFormTest, CreationSendsTheFormAndReadsTheAnswer)
{
    VuvoraviVozadiUserAccountWindowController window(app().serviceClient());
    VuvoraviVozadiUserAccountViewController* form = window.contentViewController();
    form->setMode(VuvoraviVozadiUserAccountViewController::Create);
    EXPECT_EQ(form->cmdSave()->text(), QStringLiteral("Create"));
    EXPECT_TRUE(form->field("tfNewPassword")->isHidden());
    fill(form);
    // Looked up by name, so the test does not depend on where the country stands in the list.
    form->cmbCountry()->setCurrentIndex(form->indexOfCountryNamed(QStringLiteral("FRANCE")));
    QTest::mouseClick(form->radEmail(), Qt::LeftButton);
    QTest::mouseClick(form->radPaper(), Qt::LeftButton);
    // The buttons exclude each other: choosing paper clears email. The method sent below is
    // therefore "1".
    EXPECT_FALSE(form->radEmail()->isChecked());

    // One reply for each of the three calls of update(). The code -60024 has a message of its own
    // about a taken username, while -123 has none and is shown as the bare "Error: -123".
    peer.reply(QStringLiteral("Qz98hg"), QStringLiteral("FAILURE|-60024"));
    peer.reply(QStringLiteral("Qz98hg"), QStringLiteral("FAILURE|-123"));
    peer.reply(QStringLiteral("Qz98hg"), QStringLiteral("SUCCESS|NEW-UU|dev9"));
    form->update();
    form->update();
    EXPECT_EQ(window.result(), 0) << "a refusal keeps the form open";
    form->update();
    // The form ends with a code for a created account, so its caller can tell this from a form
    // that was merely closed.
    EXPECT_EQ(window.result(), VuvoraviVozadiUserAccountViewController::AccountCreated);
    EXPECT_EQ(
        alertMessages(),
        (QStringList{QStringLiteral("The username you have entered is already in use. If you can't remember "
                                    "your passowrd, use the Forgot My Password option on the login screen."),
                     QStringLiteral("Error: -123"),
                     QStringLiteral("Your account has been successfully created. Return here if you need to "
                                    "update your contact information.")}));
    const QString france =
        AppController::countries().at(form->indexOfCountryNamed(QStringLiteral("FRANCE"))).masterCountryUUID;
    // Eighteen items are sent. The six empty ones at indexes 8 to 13 are the address fields, which
    // fill() leaves blank; they keep their places so that the country's key stays at 14 and the
    // method at 15.
    EXPECT_EQ(sentItems(QStringLiteral("Qz98hg")).first(),
              (QStringList{"Ac7N", "", "abcd", "abcdef", "Rex", "Harrow", "555-0100", "rex@example.com", "",
                           "", "", "", "", "", france, "1", "First pet?", "Biscuit"}));
    // An account being created has no UUID yet, so item 1 is empty. An update sends the user's
    // UUID in the same place.
    EXPECT_TRUE(peer.requests().first().items.at(1).isEmpty());
    // Creation stores the UUID as the service sent it, whereas the login stores it in lower case.
    EXPECT_EQ(UserDefaults::string(userUUIDKey), QStringLiteral("NEW-UU"));
    EXPECT_EQ(UserDefaults::string(deviceIDKey), QStringLiteral("dev9"));
    EXPECT_EQ(UserDefaults::string(userNameKey), QStringLiteral("abcd"));
    EXPECT_EQ(app().currentUserVuvoraviVozadiUserUUID(), QStringLiteral("NEW-UU"));
}

TEST_F(AccountFormTest, EditingLogsInFillsTheFormAndSendsTheUpdate)
{
    const QList<MasterCountry> countries = AppController::countries();
    VuvoraviVozadiUserAccountWindowController window(app().serviceClient());
    VuvoraviVozadiUserAccountViewController* form = window.contentViewController();
    // Editing has two stages in one form: first a login with name and password, then the filled
    // form. The shield is visible and the button reads "Log In" until the service has sent the
    // details.
    form->setMode(VuvoraviVozadiUserAccountViewController::LogInToEdit);
    EXPECT_EQ(form->cmdSave()->text(), QStringLiteral("Log In"));
    EXPECT_FALSE(form->lblShield()->isHidden());
    EXPECT_TRUE(form->field("tfConfirmPassword")->isHidden());
    form->field("tfUsername")->setText(QStringLiteral("abcd"));
    form->field("tfPassword")->setText(QStringLiteral("abcdef"));

    peer.reply(QStringLiteral("K98cdsmg"), QStringLiteral("FAILURE"));
    form->update();
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("Log in failed.")});
    // A refused login leaves the form in mode 3, the login stage, so the user can try again.
    EXPECT_EQ(form->mode(), 3);

    // Country and method are given as the service knows them: the key of the country at index 5,
    // and "2", which selects the email button.
    peer.reply(QStringLiteral("K98cdsmg"),
               accountDetails(countries.at(5).masterCountryUUID, QStringLiteral("2")));
    form->update();
    // The same update() call that logs in on the first stage sends the changes on the second; the
    // mode decides which.
    EXPECT_EQ(form->mode(), 4);
    EXPECT_EQ(sentItems(QStringLiteral("K98cdsmg")).last(), (QStringList{"Gi2R", "abcd", "abcdef", ""}));
    EXPECT_EQ(form->field("tfFirstName")->text(), QStringLiteral("Rex"));
    EXPECT_EQ(form->field("tfPostalCode")->text(), QStringLiteral("LS1"));
    EXPECT_EQ(form->field("tfSecretWord")->text(), QStringLiteral("Biscuit"));
    // The secret word is filled in from the reply but stays masked on the screen.
    EXPECT_EQ(form->field("tfSecretWord")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->cmbCountry()->currentIndex(), 5);
    EXPECT_TRUE(form->radEmail()->isChecked());
    EXPECT_TRUE(form->lblShield()->isHidden());
    EXPECT_FALSE(form->field("tfNewPassword")->isHidden());
    EXPECT_EQ(form->cmdSave()->text(), QStringLiteral("Update"));

    window.resize(560, 640);
    window.show();
    const QImage shot = screenshot::save(window, QStringLiteral("VuvoraviVozadiUserAccountWindowController"));
    EXPECT_GT(screenshot::colours(shot), 4);

    // An empty new password skips the confirmation; a one-character one with its confirmation passes.
    form->field("tfConfirmPassword")->setText(QStringLiteral("left over"));
    peer.reply(QStringLiteral("Lgoep3216"), QStringLiteral("FAILURE"));
    form->update();
    EXPECT_EQ(alertMessages().last(), QStringLiteral("Unable to update your account at this time."));
    EXPECT_EQ(sentItems(QStringLiteral("Lgoep3216")).last().last(), QString());
    // One character is enough here: the minimum of six that creation demands is not applied to a
    // new password when the account is edited.
    form->field("tfNewPassword")->setText(QStringLiteral("z"));
    form->field("tfConfirmPassword")->setText(QStringLiteral("z"));
    peer.reply(QStringLiteral("Lgoep3216"), QStringLiteral("SUCCESS"));
    form->update();
    EXPECT_EQ(alertMessages().last(), QStringLiteral("Your contact information has been updated."));
    // A finished update ends the form with the same code as closing it does, so the code alone
    // does not tell whether anything was changed.
    EXPECT_EQ(window.result(), VuvoraviVozadiUserAccountViewController::StopResponse);
    const QStringList sent = sentItems(QStringLiteral("Lgoep3216")).last();
    // Nineteen items, one more than for a creation: the new password is added at the end, at index
    // 18.
    ASSERT_EQ(sent.size(), 19);
    EXPECT_EQ(sent.at(1), QStringLiteral("UU-77"));
    EXPECT_EQ(sent.at(15), QStringLiteral("2"));
    EXPECT_EQ(sent.at(18), QStringLiteral("z"));
}

TEST_F(AccountFormTest, UnknownMethodsAndCountriesAndClosing)
{
    VuvoraviVozadiUserAccountWindowController window(app().serviceClient());
    VuvoraviVozadiUserAccountViewController* form = window.contentViewController();
    form->setMode(VuvoraviVozadiUserAccountViewController::LogInToEdit);
    // A country and a method are chosen beforehand, so the test can tell a selection that was kept
    // from one that was cleared.
    form->cmbCountry()->setCurrentIndex(2);
    form->radPaper()->setChecked(true);
    form->field("tfUsername")->setText(QStringLiteral("abcd"));
    form->field("tfPassword")->setText(QStringLiteral("abcdef"));
    peer.reply(QStringLiteral("K98cdsmg"),
               accountDetails(QStringLiteral("not-a-country"), QStringLiteral("4")));
    form->update();
    // An unknown country key leaves the selection where it was, at 2, while an unknown method such
    // as "4" clears all three buttons instead of keeping paper.
    EXPECT_EQ(form->cmbCountry()->currentIndex(), 2);
    EXPECT_FALSE(form->radPaper()->isChecked() || form->radEmail()->isChecked() ||
                 form->radSchedulingApp()->isChecked());
    EXPECT_EQ(form->communicationsMethod(), 0);
    peer.reply(QStringLiteral("Lgoep3216"), QStringLiteral("FAILURE"));
    form->update();
    // With no button chosen the method is sent as "0", still at index 15, so the items after it do
    // not move.
    EXPECT_EQ(sentItems(QStringLiteral("Lgoep3216")).last().at(15), QStringLiteral("0"));

    // Closing has to give the same code whichever of these modes the form is in.
    for (int mode : {1, 3, 4}) {
        VuvoraviVozadiUserAccountWindowController closing(app().serviceClient());
        closing.contentViewController()->setMode(mode);
        closing.show();
        closing.close();
        EXPECT_EQ(closing.result(), VuvoraviVozadiUserAccountViewController::StopResponse) << mode;
    }
    // The login window uses 0 for cancelling and 100 for creating an account, so this code has to
    // stay different from both.
    EXPECT_NE(VuvoraviVozadiUserAccountViewController::StopResponse, 0);
    EXPECT_NE(VuvoraviVozadiUserAccountViewController::StopResponse, 100);
}

TEST(Countries, TheListHas239NamesWithKeysOfTheirOwn)
{
    const QList<MasterCountry> countries = MasterCountry::countries();
    ASSERT_EQ(countries.size(), 239);
    EXPECT_EQ(countries.first().countryName, QStringLiteral("AFGHANISTAN"));
    EXPECT_EQ(countries.last().countryName, QStringLiteral("ZIMBABWE"));
    // A set drops repeated keys, so its size equals that of the list only if no two countries
    // share a key.
    QSet<QString> keys;
    // Anchored at both ends and limited to lower-case hexadecimal digits in groups of 8, 4, 4, 4
    // and 12, so an upper-case key or one with braces fails.
    const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    for (const MasterCountry& country : countries) {
        EXPECT_TRUE(form.match(country.masterCountryUUID).hasMatch())
            << country.masterCountryUUID.toStdString();
        keys.insert(country.masterCountryUUID);
    }
    EXPECT_EQ(keys.size(), 239);
    // The keys go to the service and are matched again when account details come back, so two
    // calls must not produce different ones.
    EXPECT_EQ(countries, MasterCountry::countries()) << "the same keys every time";
}
