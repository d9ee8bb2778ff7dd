/*
 * Creates an online account or edits an existing one, with one form whose Save button changes its
 * job with the mode. Creating validates the fields, sends them and stores the new identity.
 * Editing takes two steps: a log-in fetches the account's details, fills and unlocks the form and
 * switches the mode to Update, and the next press sends the changes. The table of contact fields
 * drives both directions, filling the form from a reply and building a request from the form. The
 * caller should set the mode before showing the form, and the form reports its end through
 * endModal.
 */
#include "app/VuvoraviVozadiUserAccountViewController.h"

#include "app/AccountWindowSupport.h"
#include "app/AppController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "sync/services/ServiceClient.h"
#include "ui/AlertWindowController.h"
#include "ui_VuvoraviVozadiUserAccountViewController.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>

#include <algorithm>

namespace
{

QString text(const char* english)
{
    return LocalizedStrings::text(QString::fromUtf8(english));
}

// The title is an English key, but the message must already be translated, because callers may
// have put a value into it.
void tell(const char* title, const QString& message)
{
    AlertWindowController::run(text(title), message, text("OK"));
}

// The contact fields and the reply fields of the account's details that fill them.
struct ContactField {
    // The object name of a line edit in the form. field() looks it up at run time and its result
    // is used unchecked, so a renamed widget has to be renamed here too.
    const char* field;
    const char* key;
    // Position in the split reply, counted from 0.
    int replyField;
};

// Positions 14 and 15 are absent because they hold the country's UUID and the communications
// method, which logInToEdit() puts into the country box and the radio buttons. The highest
// position, 17, is why that method insists on eighteen fields.
const ContactField contactFields[] = {
    {"tfFirstName", "vozscheduleSOAPFirstName", 4},
    {"tfLastName", "vozscheduleSOAPLastName", 5},
    {"tfPhone", "vozscheduleSOAPPhone", 6},
    {"tfEmail", "vozscheduleSOAPEmailAddress", 7},
    {"tfAddress1", "vozscheduleSOAPAddress1", 8},
    {"tfAddress2", "vozscheduleSOAPAddress2", 9},
    {"tfAddress3", "vozscheduleSOAPAddress3", 10},
    {"tfCity", "vozscheduleSOAPCity", 11},
    {"tfState", "vozscheduleSOAPState", 12},
    {"tfPostalCode", "vozscheduleSOAPPostalCode", 13},
    {"tfSecretHint", "vozscheduleSOAPSecretHint", 16},
    {"tfSecretWord", "vozscheduleSOAPSecretHintResponse", 17},
};

} // namespace

VuvoraviVozadiUserAccountViewController::VuvoraviVozadiUserAccountViewController(ServiceClient& client,
                                                                                 QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::VuvoraviVozadiUserAccountViewController>()), m_client(client)
{
    m_ui->setupUi(this);
    accountwindows::localizeTexts(this);
    // The account and contact fields line up in one column.
    int captions = 0;
    // Both layouts get the width of the widest caption as the minimum of their first column:
    // captions of 60, 95 and 80 pixels give 95 for both. The shield label is left out because it
    // covers the form and is no caption, so its text must not widen the column.
    for (QLabel* label : m_ui->bxBackground->findChildren<QLabel*>())
        if (label != m_ui->lblShield)
            captions = std::max(captions, label->sizeHint().width());
    m_ui->layAccount->setColumnMinimumWidth(0, captions);
    m_ui->layContact->setColumnMinimumWidth(0, captions);
    m_ui->bxMethod->setTitle(LocalizedStrings::text(m_ui->bxMethod->title()));
    m_ui->bxBackground->setTitle(LocalizedStrings::text(m_ui->bxBackground->title()));

    // viewDidLoad
    field("tfUsername")->setText(UserDefaults::string(QStringLiteral("ccvuvoraviVozadiUserName")));
    // arg() replaces every %1 at once, so one name fills both the box rule and the title rule.
    const QString border = QStringLiteral("QGroupBox#%1 { border: 1px solid #c8c8c8; border-radius: 4px; "
                                          "margin-top: 1.2em; padding: 6px; } QGroupBox#%1::title { "
                                          "subcontrol-origin: margin; left: 8px; }");
    m_ui->bxMethod->setStyleSheet(border.arg(QStringLiteral("bxMethod")));
    m_ui->bxBackground->setStyleSheet(border.arg(QStringLiteral("bxBackground")));
    // The box is filled in the order of m_countries, so a row number in one is the index in the
    // other. logInToEdit() relies on this when it selects a country.
    m_countries = AppController::countries();
    for (const MasterCountry& country : m_countries)
        m_ui->cmbCountry->addItem(country.countryName, country.masterCountryUUID);
    // Starts with no country chosen, where the box would otherwise select the first one added.
    m_ui->cmbCountry->setCurrentIndex(-1);
    // A combo box has a completer only while it is editable, so the form must keep it editable.
    // Matching by case agrees with indexOfCountryNamed(), which compares names exactly.
    m_ui->cmbCountry->completer()->setCaseSensitivity(Qt::CaseSensitive);

    // The button ids are the values exchanged with the service: the checked id goes out as the
    // data method, and reply field 15 is turned back into a button by the same id.
    m_method = new QButtonGroup(this);
    m_method->addButton(m_ui->radPaper, 1);
    m_method->addButton(m_ui->radEmail, 2);
    m_method->addButton(m_ui->radSchedulingApp, 3);
    m_method->setExclusive(true);

    connect(m_ui->cmdSave, &QPushButton::clicked, this, &VuvoraviVozadiUserAccountViewController::update);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &VuvoraviVozadiUserAccountViewController::cancel);
}

VuvoraviVozadiUserAccountViewController::~VuvoraviVozadiUserAccountViewController() = default;

// Searches the whole tree of child widgets by exact object name and returns null when no line edit
// has it.
QLineEdit* VuvoraviVozadiUserAccountViewController::field(const char* name) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

QComboBox* VuvoraviVozadiUserAccountViewController::cmbCountry() const
{
    return m_ui->cmbCountry;
}

QRadioButton* VuvoraviVozadiUserAccountViewController::radPaper() const
{
    return m_ui->radPaper;
}

QRadioButton* VuvoraviVozadiUserAccountViewController::radEmail() const
{
    return m_ui->radEmail;
}

QRadioButton* VuvoraviVozadiUserAccountViewController::radSchedulingApp() const
{
    return m_ui->radSchedulingApp;
}

QLabel* VuvoraviVozadiUserAccountViewController::lblShield() const
{
    return m_ui->lblShield;
}

QPushButton* VuvoraviVozadiUserAccountViewController::cmdSave() const
{
    return m_ui->cmdSave;
}

QPushButton* VuvoraviVozadiUserAccountViewController::cmdCancel() const
{
    return m_ui->cmdCancel;
}

// Prepares the form for one of its two starting modes. Update is not a start: logInToEdit() moves
// to it after the details have arrived. Hidden widgets are not shown again by a later call with
// the other mode, so the mode is meant to be set once on a new form.
void VuvoraviVozadiUserAccountViewController::setMode(int mode)
{
    m_mode = mode;
    if (mode == Create) {
        m_ui->cmdSave->setText(text("Create"));
        m_ui->lblNewPassword->hide();
        m_ui->tfNewPassword->hide();
        m_ui->lblShield->hide();
        m_ui->pnlDetails->setEnabled(true);
    } else if (mode == LogInToEdit) {
        m_ui->cmdSave->setText(text("Log In"));
        m_ui->lblNewPassword->hide();
        m_ui->tfNewPassword->hide();
        m_ui->lblConfirmPasswordLabel->hide();
        m_ui->tfConfirmPassword->hide();
        m_ui->lblShield->show();
        // The shield stands over the form: nothing under it can be changed before the log-in.
        m_ui->pnlDetails->setEnabled(false);
        // The two secret fields are switched one by one, here and again in logInToEdit(); the two
        // places must stay in step.
        m_ui->tfSecretHint->setEnabled(false);
        m_ui->tfSecretWord->setEnabled(false);
    }
}

void VuvoraviVozadiUserAccountViewController::viewDidAppear()
{
    if (!field("tfUsername")->text().isEmpty())
        field("tfPassword")->setFocus();
}

// QButtonGroup reports -1 when no button is checked; this turns it into 0, the value sent for no
// choice.
int VuvoraviVozadiUserAccountViewController::communicationsMethod() const
{
    const int id = m_method->checkedId();
    return id > 0 ? id : 0;
}

void VuvoraviVozadiUserAccountViewController::setCommunicationsMethod(int method)
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all are cleared. A method with no button, such as 0, then leaves none selected, where
    // the old choice would otherwise remain.
    m_method->setExclusive(false);
    for (QAbstractButton* button : m_method->buttons())
        button->setChecked(false);
    m_method->setExclusive(true);
    if (QAbstractButton* button = m_method->button(method))
        button->setChecked(true);
}

// Gives the first exact match, or -1 for an unknown or partly typed name.
int VuvoraviVozadiUserAccountViewController::indexOfCountryNamed(const QString& name) const
{
    for (int i = 0; i < m_countries.size(); ++i)
        if (m_countries.at(i).countryName == name)
            return i;
    return -1;
}

// Returns the condition it was given, after showing the message and moving the focus when it is
// true. This lets validate() chain its checks and stop at the first failure, so the user sees one
// message at a time.
bool VuvoraviVozadiUserAccountViewController::fails(bool failed, const char* title, const char* message,
                                                    QLineEdit* focus)
{
    if (!failed)
        return false;
    tell(title, text(message));
    focus->setFocus();
    return true;
}

// Checks the form before a request is sent and returns true when all is in order. For the log-in
// step only the name and password count, as the other fields are still locked. Lengths are those
// of the text as typed: a name of three characters fails and one of four passes.
bool VuvoraviVozadiUserAccountViewController::validate(bool credentialsOnly)
{
    const auto length = [this](const char* name) { return field(name)->text().size(); };
    const auto empty = [this](const char* name) { return field(name)->text().isEmpty(); };
    if (fails(length("tfUsername") < 4, "Create Account",
              "The Username cannot be blank and must be at least four characters.", field("tfUsername")) ||
        fails(length("tfPassword") < 6, "Create Account",
              "The Password cannot be blank and must be at least six characters.", field("tfPassword")))
        return false;
    if (credentialsOnly)
        return true;
    const QString confirmation = field("tfConfirmPassword")->text();
    // When updating, the confirmation belongs to the new password, and an empty new password skips
    // the comparison whatever the confirmation holds. When creating, it must equal the password
    // itself.
    const bool mismatched = m_mode == Update
                                ? !empty("tfNewPassword") && confirmation != field("tfNewPassword")->text()
                                : confirmation != field("tfPassword")->text();
    // The && chain stops at the first failing check, so the order here is the order in which
    // problems are reported.
    return !fails(mismatched, "Create Account", "The Confirmation password doesn't match the password.",
                  field("tfConfirmPassword")) &&
           !fails(empty("tfSecretHint"), "Add/Edit Account", "The secret word hint/question cannot be blank.",
                  field("tfSecretHint")) &&
           !fails(empty("tfSecretWord"), "Add/Edit Account", "The secret word cannot be blank.",
                  field("tfSecretWord")) &&
           !fails(empty("tfFirstName") || empty("tfLastName"), "Create Account",
                  "Both the first and last names cannot be blank.", field("tfFirstName")) &&
           !fails(empty("tfEmail"), "Create Account", "The email address cannot be blank.",
                  field("tfEmail")) &&
           !fails(empty("tfPhone"), "Create Account", "The phone number cannot be blank.", field("tfPhone"));
}

// Collects the sixteen values that creating and updating share: four listed here and twelve from
// the contact table. A country name that matches none in the list goes out as an empty UUID, and
// no chosen method goes out as 0.
SoapValues VuvoraviVozadiUserAccountViewController::values() const
{
    SoapValues values = {
        {QStringLiteral("vozscheduleSOAPLogin"), field("tfUsername")->text()},
        {QStringLiteral("vozscheduleSOAPPassword"), field("tfPassword")->text()},
        {QStringLiteral("vozscheduleSOAPMasterCountryUUID"), selectedCountryUUID()},
        {QStringLiteral("vozscheduleSOAPDataMethod"), QString::number(communicationsMethod())},
    };
    for (const ContactField& contact : contactFields)
        values.insert(QString::fromLatin1(contact.key), field(contact.field)->text());
    return values;
}

QString VuvoraviVozadiUserAccountViewController::selectedCountryUUID() const
{
    // The country whose name the box shows, chosen from the list or typed (letter case counts).
    const int index = indexOfCountryNamed(m_ui->cmbCountry->currentText());
    return index >= 0 ? m_countries.at(index).masterCountryUUID : QString();
}

// One button serves all three modes. Each branch validates first, and a failed check leaves the
// form open with the focus on the field at fault.
void VuvoraviVozadiUserAccountViewController::update()
{
    if (m_mode == Create) {
        if (validate(false))
            create();
    } else if (m_mode == LogInToEdit) {
        if (validate(true))
            logInToEdit();
    } else if (m_mode == Update) {
        if (validate(false))
            sendUpdate();
    }
}

// Sends the new account and, on success, records it on this computer as the logged-in user. Any
// other outcome returns before the defaults are written, so the user can correct the form and
// press again.
void VuvoraviVozadiUserAccountViewController::create()
{
    const auto request = VozScheduleRequests::addVuvoraviVozadiAccount(values());
    const auto sent = accountwindows::sendAndWait(m_client, request, {window()});
    if (!sent)
        return;
    const ServiceReply& reply = *sent;
    const QStringList fields = reply.fields();
    switch (accountVerdict(reply.result)) {
    case AccountVerdict::Refusal:
        // Code -60024 gets its own message about a user name that is taken. Any other code is
        // shown as it came, in place of %@. A missing field reads as an empty string, converts to
        // 0 and so takes the general message.
        if (fields.value(1).trimmed().toLongLong() == -60024)
            tell("Add/Edit Account", text("The username you have entered is already in use. If you can't "
                                          "remember your passowrd, use "
                                          "the Forgot My Password option on the login screen."));
        else
            tell("Add/Edit Account", text("Error: %@").replace(QStringLiteral("%@"), fields.value(1)));
        return;
    case AccountVerdict::NoAnswer:
        accountwindows::tellNoAnswer(text("Add/Edit Account"), reply);
        return;
    case AccountVerdict::Success:
        break;
    }
    // A success that lacks the user's UUID or the device ID counts as no answer.
    if (fields.size() < 3) {
        accountwindows::tellNoAnswer(text("Add/Edit Account"), reply);
        return;
    }
    UserDefaults::setValue(QStringLiteral("ccvuvoraviVozadiUserUUID"), fields.at(1));
    UserDefaults::setValue(QStringLiteral("ccvuvoraviVozadiDeviceID"), fields.at(2));
    UserDefaults::setValue(QStringLiteral("ccvuvoraviVozadiUserName"), field("tfUsername")->text());
    // The running application is told at once, so the new user applies without a fresh log-in.
    // shared() may be null, in which case only the defaults change.
    if (AppController* application = AppController::shared())
        application->setCurrentUserVuvoraviVozadiUserUUID(fields.at(1));
    tell("Add Account",
         text("Your account has been successfully created. Return here if you need to update your "
              "contact information."));
    emit endModal(AccountCreated);
}

// Fetches the account's details with the typed name and password, then turns the locked form into
// an editable one. The form is touched only after the verdict and the field count are checked, so
// a failed log-in leaves it locked and in the same mode.
void VuvoraviVozadiUserAccountViewController::logInToEdit()
{
    const auto request = VozScheduleRequests::getVuvoraviVozadiAccountInfo(
        {{QStringLiteral("vozscheduleSOAPLogin"), field("tfUsername")->text()},
         {QStringLiteral("vozscheduleSOAPPassword"), field("tfPassword")->text()},
         {QStringLiteral("vozscheduleSOAPVuvoraviVozadiUserUUID"), QString()}});
    const auto sent = accountwindows::sendAndWait(m_client, request, {window()});
    if (!sent)
        return;
    const ServiceReply& reply = *sent;
    const QStringList fields = reply.fields();
    switch (accountVerdict(reply.result)) {
    case AccountVerdict::Refusal:
        tell("Login", text("Log in failed."));
        return;
    case AccountVerdict::NoAnswer:
        accountwindows::tellNoAnswer(text("Add/Edit Account"), reply);
        return;
    case AccountVerdict::Success:
        break;
    }
    // The details come as eighteen fields; fewer is no answer.
    if (fields.size() < 18) {
        accountwindows::tellNoAnswer(text("Add/Edit Account"), reply);
        return;
    }
    // Kept for sendUpdate(), which sends it to identify the account being changed.
    m_editingUserUUID = fields.at(1);
    // at() needs no bounds check here, since the table's highest position is 17 and at least
    // eighteen fields are present.
    for (const ContactField& contact : contactFields)
        field(contact.field)->setText(fields.at(contact.replyField));
    // Selects the country by UUID, not by name. An empty or unknown UUID leaves the box as it was.
    if (!fields.at(14).isEmpty())
        for (int i = 0; i < m_countries.size(); ++i)
            if (m_countries.at(i).masterCountryUUID == fields.at(14)) {
                m_ui->cmbCountry->setCurrentIndex(i);
                break;
            }
    // Text that is not a number converts to 0, which clears all the radio buttons.
    setCommunicationsMethod(fields.at(15).trimmed().toInt());
    // From here on, the locking done by setMode() is undone. The new password and its confirmation
    // appear only now because they have no part in the log-in.
    m_ui->lblShield->hide();
    m_ui->pnlDetails->setEnabled(true);
    m_ui->tfSecretHint->setEnabled(true);
    m_ui->tfSecretWord->setEnabled(true);
    // The casts give the list a single element type, which the loop needs because labels and line
    // edits differ.
    for (QWidget* shown :
         {static_cast<QWidget*>(m_ui->lblNewPassword), static_cast<QWidget*>(m_ui->tfNewPassword),
          static_cast<QWidget*>(m_ui->lblConfirmPasswordLabel),
          static_cast<QWidget*>(m_ui->tfConfirmPassword)})
        shown->show();
    m_ui->cmdSave->setText(text("Update"));
    // Set last, so the next press of the button goes to sendUpdate() and validate() compares the
    // confirmation with the new password.
    m_mode = Update;
}

// Adds the account's UUID and the new password to the shared values. The password field still
// holds what the user logged in with, unless it was edited since, and goes out beside the new one,
// which may be empty. Only a success ends the form; a refusal or no answer keeps the edits for
// another try.
void VuvoraviVozadiUserAccountViewController::sendUpdate()
{
    SoapValues update = values();
    update.insert(QStringLiteral("vozscheduleSOAPVuvoraviVozadiUserUUID"), m_editingUserUUID);
    update.insert(QStringLiteral("vozscheduleSOAPNewPassword"), field("tfNewPassword")->text());
    const auto request = VozScheduleRequests::updateVuvoraviVozadiAccountInfo(update);
    const auto sent = accountwindows::sendAndWait(m_client, request, {window()});
    if (!sent)
        return;
    const ServiceReply& reply = *sent;
    switch (accountVerdict(reply.result)) {
    case AccountVerdict::Refusal:
        tell("Update Account", text("Unable to update your account at this time."));
        return;
    case AccountVerdict::NoAnswer:
        accountwindows::tellNoAnswer(text("Add/Edit Account"), reply);
        return;
    case AccountVerdict::Success:
        tell("Update Contact Info", text("Your contact information has been updated."));
        emit endModal(StopResponse);
        return;
    }
}

void VuvoraviVozadiUserAccountViewController::cancel()
{
    emit endModal(Cancelled);
}

// Clears the three password fields and the secret word. The hint question and the contact details
// stay.
void VuvoraviVozadiUserAccountViewController::forgetSecrets()
{
    for (const char* name : {"tfPassword", "tfNewPassword", "tfConfirmPassword", "tfSecretWord"})
        field(name)->clear();
}
