/*
 * Checks a user name and password with the account service and reports the outcome to the
 * enclosing window through endModal. The form never closes anything itself: each ending emits a
 * code, while a failed log-in shows a message and leaves the form ready for another try. User
 * defaults supply the name at the start and the identifiers sent with the request, and a
 * successful log-in writes them back unless the form only verifies. The forgotten-password dialog
 * is opened from here with the name as typed.
 */
#include "app/VuvoraviVozadiLoginViewController.h"

#include "app/AccountWindowSupport.h"
#include "app/AppController.h"
#include "app/VuvoraviVozadiForgotPasswordViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ModalDialog.h"
#include "sync/services/ServiceClient.h"
#include "sync/services/ServiceRequests.h"
#include "ui/AlertWindowController.h"
#include "ui_VuvoraviVozadiLoginViewController.h"

namespace
{

QString tr_(const char* english)
{
    return LocalizedStrings::text(QString::fromUtf8(english));
}

} // namespace

VuvoraviVozadiLoginViewController::VuvoraviVozadiLoginViewController(ServiceClient& client, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::VuvoraviVozadiLoginViewController>()), m_client(client)
{
    m_ui->setupUi(this);
    accountwindows::localizeTexts(this);
    // viewDidLoad
    tfLogin()->setText(UserDefaults::string(QStringLiteral("ccvuvoraviVozadiUserName")));
    // setText() does not emit textEdited, so the stored name just filled in needs this call to
    // bring the Log In button up to date.
    controlTextDidChange();
    connect(tfLogin(), &QLineEdit::textEdited, this,
            &VuvoraviVozadiLoginViewController::controlTextDidChange);
    connect(tfPassword(), &QLineEdit::textEdited, this,
            &VuvoraviVozadiLoginViewController::controlTextDidChange);
    connect(m_ui->cmdLogin, &QPushButton::clicked, this, &VuvoraviVozadiLoginViewController::login);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &VuvoraviVozadiLoginViewController::cancel);
    connect(m_ui->cmdHelp, &QPushButton::clicked, this, &VuvoraviVozadiLoginViewController::help);
    connect(m_ui->cmdCreateNewAccount, &QPushButton::clicked, this,
            &VuvoraviVozadiLoginViewController::createNewAccount);
    connect(m_ui->cmdForgotPassword, &QPushButton::clicked, this,
            &VuvoraviVozadiLoginViewController::forgotPassword);
}

VuvoraviVozadiLoginViewController::~VuvoraviVozadiLoginViewController() = default;

QLineEdit* VuvoraviVozadiLoginViewController::tfLogin() const
{
    return m_ui->tfLogin;
}

QLineEdit* VuvoraviVozadiLoginViewController::tfPassword() const
{
    return m_ui->tfPassword;
}

QPushButton* VuvoraviVozadiLoginViewController::cmdLogin() const
{
    return m_ui->cmdLogin;
}

QPushButton* VuvoraviVozadiLoginViewController::cmdCreateNewAccount() const
{
    return m_ui->cmdCreateNewAccount;
}

QLabel* VuvoraviVozadiLoginViewController::lblCreateNewAccount() const
{
    return m_ui->lblCreateNewAccount;
}

QPushButton* VuvoraviVozadiLoginViewController::cmdForgotPassword() const
{
    return m_ui->cmdForgotPassword;
}

QLabel* VuvoraviVozadiLoginViewController::lblForgotPassword() const
{
    return m_ui->lblForgotPassword;
}

// Works one way only: passing false clears the flag but does not show the hidden controls again or
// enable the name field.
void VuvoraviVozadiLoginViewController::setVerifyOnly(bool verifyOnly)
{
    m_verifyOnly = verifyOnly;
    if (!verifyOnly)
        return;
    m_ui->cmdCreateNewAccount->hide();
    m_ui->lblCreateNewAccount->hide();
    m_ui->tfLogin->setEnabled(false);
}

// With a name already filled in, the password is what remains to be typed. An empty name leaves
// the focus alone.
void VuvoraviVozadiLoginViewController::viewDidAppear()
{
    if (!tfLogin()->text().isEmpty())
        tfPassword()->setFocus();
}

// Both fields must hold text before Log In can be pressed. Spaces count as text, since nothing is
// trimmed.
void VuvoraviVozadiLoginViewController::controlTextDidChange()
{
    m_ui->cmdLogin->setEnabled(!tfLogin()->text().isEmpty() && !tfPassword()->text().isEmpty());
}

void VuvoraviVozadiLoginViewController::help()
{
    AlertWindowController::run(
        tr_("System Account"),
        tr_("Your Corvina account ties your Trained or Certified status, shown on the footer of every "
            "report, "
            "to you. Log in with the username and password you chose when you made the account."),
        tr_("OK"));
}

void VuvoraviVozadiLoginViewController::login()
{
    // The UUID and device ID come from an earlier log-in on this computer, if there was one; they
    // are read from the same keys that a success writes below.
    const SoapValues values = {
        {QStringLiteral("vozscheduleSOAPLogin"), tfLogin()->text()},
        {QStringLiteral("vozscheduleSOAPPassword"), tfPassword()->text()},
        {QStringLiteral("vozscheduleSOAPVuvoraviVozadiUserUUID"),
         UserDefaults::string(QStringLiteral("ccvuvoraviVozadiUserUUID"))},
        {QStringLiteral("vozscheduleSOAPDeviceID"),
         UserDefaults::string(QStringLiteral("ccvuvoraviVozadiDeviceID"))},
        {QStringLiteral("vozscheduleSOAPAppNumber"), QStringLiteral("3")},
        {QStringLiteral("vozscheduleSOAPDeviceType"), QStringLiteral("1")},
    };
    const auto request = VozScheduleRequests::validateLogin(values);
    const auto sent = accountwindows::sendAndWait(m_client, request, {window()});
    if (!sent)
        return;
    // Refusal and no answer both return before anything is stored, so a failed attempt leaves the
    // earlier account's defaults untouched.
    const ServiceReply& reply = *sent;
    switch (accountVerdict(reply.result)) {
    case AccountVerdict::Refusal:
        AlertWindowController::run(tr_("System Account"), tr_("Log in failed."), tr_("OK"));
        return;
    case AccountVerdict::NoAnswer:
        accountwindows::tellNoAnswer(tr_("System Account"), reply);
        return;
    case AccountVerdict::Success:
        break;
    }
    const QStringList fields = reply.fields();
    // A success that lacks the user's UUID or the device ID counts as no answer.
    if (fields.size() < 3) {
        accountwindows::tellNoAnswer(tr_("System Account"), reply);
        return;
    }
    // When only verifying, the stored identity and the application's current user stay as they
    // are, and no success message appears.
    if (!m_verifyOnly) {
        UserDefaults::setValue(QStringLiteral("ccvuvoraviVozadiUserUUID"), fields.at(1).toLower());
        UserDefaults::setValue(QStringLiteral("ccvuvoraviVozadiDeviceID"), fields.at(2));
        UserDefaults::setValue(QStringLiteral("ccvuvoraviVozadiUserName"), tfLogin()->text());
        // shared() can be null, and the defaults are already written by then, so the log-in still
        // completes without an application object.
        if (AppController* application = AppController::shared())
            application->setCurrentUserVuvoraviVozadiUserUUID(fields.at(1));
        AlertWindowController::run(tr_("System Account"), tr_("You have successfully logged in."), tr_("OK"));
    }
    // Sent in both modes, so the caller sees the same code for a verified password as for a full
    // log-in.
    emit endModal(LoggedIn);
}

void VuvoraviVozadiLoginViewController::cancel()
{
    emit endModal(Cancelled);
}

void VuvoraviVozadiLoginViewController::createNewAccount()
{
    emit endModal(NewAccount);
}

bool VuvoraviVozadiLoginViewController::shouldPerformForgotPassword()
{
    if (!tfLogin()->text().isEmpty())
        return true;
    AlertWindowController::run(tr_("Forgot Password"), tr_("Please enter your login."), tr_("OK"));
    return false;
}

// The hint is fetched before the dialog is shown, so a refused user name never opens it. The
// dialog lives on the stack; the service client it refers to is this form's own and outlives it.
void VuvoraviVozadiLoginViewController::forgotPassword()
{
    if (!shouldPerformForgotPassword())
        return;
    VuvoraviVozadiForgotPasswordViewController view(m_client, window());
    view.setUsername(tfLogin()->text());
    if (view.viewDidLoad())
        ModalDialog::run(&view);
    view.close();
}

// clear() does not emit textEdited either, so the button is updated by hand. Without the second
// call, Log In would stay enabled over an empty password.
void VuvoraviVozadiLoginViewController::forgetPassword()
{
    tfPassword()->clear();
    controlTextDidChange();
}
