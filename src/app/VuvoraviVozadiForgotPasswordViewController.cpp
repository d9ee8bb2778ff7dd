/*
 * Runs the two service calls behind a forgotten password: one fetches the user's hint question,
 * the other sends the answer. The caller sets the user name first, then calls viewDidLoad(), and
 * runs the dialog only if that returns true. Each reply is sorted into refusal, success or no
 * answer, and that verdict decides whether the dialog ends or stays open for another try. Every
 * ending passes through done(), which wipes the typed answer.
 */
#include "app/VuvoraviVozadiForgotPasswordViewController.h"

#include "app/AccountWindowSupport.h"
#include "platform/core/LocalizedStrings.h"
#include "sync/services/ServiceClient.h"
#include "sync/services/ServiceRequests.h"
#include "ui/AlertWindowController.h"
#include "ui_VuvoraviVozadiForgotPasswordViewController.h"

namespace
{

QString text(const char* english)
{
    return LocalizedStrings::text(QString::fromUtf8(english));
}

// The message is an English key that is translated here, so callers pass the plain literal and not
// text already looked up.
void tell(const char* message)
{
    AlertWindowController::run(text("Forgot Password"), text(message), text("OK"));
}

} // namespace

VuvoraviVozadiForgotPasswordViewController::VuvoraviVozadiForgotPasswordViewController(ServiceClient& client,
                                                                                       QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::VuvoraviVozadiForgotPasswordViewController>()),
      m_client(client)
{
    m_ui->setupUi(this);
    accountwindows::localizeTexts(this);
    setWindowTitle(text("Forgot Password"));
    // Sets the Proceed button for the text the field starts with, since no edit signal has come
    // yet.
    controlTextDidChange();
    connect(m_ui->tfSecretAnswer, &QLineEdit::textEdited, this,
            &VuvoraviVozadiForgotPasswordViewController::controlTextDidChange);
    connect(m_ui->cmdProceed, &QPushButton::clicked, this,
            &VuvoraviVozadiForgotPasswordViewController::proceed);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this,
            &VuvoraviVozadiForgotPasswordViewController::cancel);
}

VuvoraviVozadiForgotPasswordViewController::~VuvoraviVozadiForgotPasswordViewController() = default;

QLabel* VuvoraviVozadiForgotPasswordViewController::lblSecretHint() const
{
    return m_ui->lblSecretHint;
}

QLineEdit* VuvoraviVozadiForgotPasswordViewController::tfSecretAnswer() const
{
    return m_ui->tfSecretAnswer;
}

QPushButton* VuvoraviVozadiForgotPasswordViewController::cmdProceed() const
{
    return m_ui->cmdProceed;
}

// Only a refusal returns false, and by then done() has already run on the dialog that was never
// shown. When no reply came back or the service gave no answer, the result is still true, so the
// dialog opens without a hint from the service.
bool VuvoraviVozadiForgotPasswordViewController::viewDidLoad()
{
    const auto request = VozScheduleRequests::getVuvoraviVozadiUserHint(
        {{QStringLiteral("ccvuvoraviVozadiUserName"), m_username}});
    const auto sent = accountwindows::sendAndWait(m_client, request, {this, parentWidget()});
    if (!sent)
        return true;
    const ServiceReply& reply = *sent;
    switch (accountVerdict(reply.result)) {
    case AccountVerdict::Refusal:
        tell("Unable to retrieve the secret question for the login you have entered.");
        done(Rejected);
        return false;
    case AccountVerdict::Success:
        // value(1) gives an empty string when the reply has no such field, where at(1) would be
        // out of range.
        m_ui->lblSecretHint->setText(reply.fields().value(1));
        return true;
    case AccountVerdict::NoAnswer:
        accountwindows::tellNoAnswer(LocalizedStrings::text(QStringLiteral("Forgot Password")), reply);
        return true;
    }
    return true;
}

void VuvoraviVozadiForgotPasswordViewController::controlTextDidChange()
{
    m_ui->cmdProceed->setEnabled(!m_ui->tfSecretAnswer->text().isEmpty());
}

void VuvoraviVozadiForgotPasswordViewController::proceed()
{
    // The button is disabled while the answer is empty, but proceed() is public and can be called
    // without it.
    if (m_ui->tfSecretAnswer->text().isEmpty()) {
        tell("Please answer your secret hint question.");
        return;
    }
    const auto request = VozScheduleRequests::userForgotPassword(
        {{QStringLiteral("ccvuvoraviVozadiUserName"), m_username},
         {QStringLiteral("ccvuvoraviVozadiSecretAnswer"), m_ui->tfSecretAnswer->text()}});
    const auto sent = accountwindows::sendAndWait(m_client, request, {this, parentWidget()});
    if (!sent)
        return;
    const ServiceReply& reply = *sent;
    switch (accountVerdict(reply.result)) {
    case AccountVerdict::Refusal:
        tell("Your answer to the secret question was incorrect.");
        // The dialog stays open after a wrong answer, with the text kept and the cursor back in
        // the field.
        m_ui->tfSecretAnswer->setFocus();
        return;
    case AccountVerdict::Success:
        tell("If you registered your phone number, look for a text with a temporary password. If not, please "
             "check your email.");
        done(Accepted);
        return;
    case AccountVerdict::NoAnswer:
        accountwindows::tellNoAnswer(LocalizedStrings::text(QStringLiteral("Forgot Password")), reply);
        return;
    }
}

void VuvoraviVozadiForgotPasswordViewController::cancel()
{
    done(Rejected);
}

// QDialog's own reject() also calls this virtual method, so Escape and the close button clear the
// answer as Cancel does. The text goes before the base class ends the dialog.
void VuvoraviVozadiForgotPasswordViewController::done(int code)
{
    m_ui->tfSecretAnswer->clear();
    QDialog::done(code);
}
