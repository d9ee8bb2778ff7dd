// The online account of the application: log-in, account creation and update, log-out, the
// user's trained or certified status, the update check, About and the help items.

#include "app/AboutWindowController.h"
#include "app/AccountWindowSupport.h"
#include "app/AppController.h"
#include "app/CorvinaBackupsWindowController.h"
#include "app/Document.h"
#include "app/VuvoraviVozadiLoginViewController.h"
#include "app/VuvoraviVozadiLoginWindowController.h"
#include "app/VuvoraviVozadiUserAccountViewController.h"
#include "app/VuvoraviVozadiUserAccountWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/ResourcePaths.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/UrlOpener.h"
#include "store/Toolkit.h"
#include "sync/services/MasterCountry.h"
#include "sync/services/ServiceAddress.h"
#include "sync/services/ServiceClient.h"
#include "sync/services/ServiceRequests.h"
#include "ui/AlertWindowController.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace
{

// These four stored values are the account's lasting state, shared by the functions below. A
// non-empty user UUID is what counts as logged in: the item rules, the launch step and the
// log-in/log-out command test it and not m_currentUserUUID, which holds only this run's copy.
const QString userNameKey = QStringLiteral("ccvuvoraviVozadiUserName");
const QString userUUIDKey = QStringLiteral("ccvuvoraviVozadiUserUUID");
const QString deviceIDKey = QStringLiteral("ccvuvoraviVozadiDeviceID");
const QString statusKey = QStringLiteral("vrkCorvinaUserStatus");

QString text(const char* english)
{
    return LocalizedStrings::text(QString::fromUtf8(english));
}

// The title is an English text translated here, while the message is shown as it comes, so callers
// look their message up before the call.
void tell(const char* title, const QString& message)
{
    AlertWindowController::run(text(title), message, LocalizedStrings::text("OK"));
}

} // namespace

// The client is made on the first call and kept in m_serviceClient, so later calls and the account
// windows share the same one.
ServiceClient& AppController::serviceClient()
{
    if (!m_serviceClient)
        m_serviceClient = std::make_unique<ServiceClient>();
    return *m_serviceClient;
}

QList<MasterCountry> AppController::countries()
{
    return MasterCountry::countries();
}

// An empty UUID clears the run's copy but leaves the item's title as it was, which is why the
// log-out sets "Log In" itself. The title takes the stored user name, so that name must be stored
// before this is called.
void AppController::setCurrentUserVuvoraviVozadiUserUUID(const QString& uuid)
{
    m_currentUserUUID = uuid;
    if (!uuid.isEmpty())
        if (QAction* item = action(QStringLiteral("menuVozScheduleLoginLogOut")))
            item->setText(
                text("Log Out: %@").replace(QStringLiteral("%@"), UserDefaults::string(userNameKey)));
}

// Answers whether the item is one of the account and help items handled here. The flag is written
// only together with true; on false the caller's value is untouched and the item has to be decided
// elsewhere.
bool AppController::accountItemRule(QAction* item, bool& enabled)
{
    const QString name = item->objectName();
    if (name == QLatin1String("menuVozScheduleLoginLogOut")) {
        // Validation also rewrites the title from the stored values, so it follows a log-in or
        // log-out that did not go through setCurrentUserVuvoraviVozadiUserUUID.
        const bool loggedIn = !UserDefaults::string(userUUIDKey).isEmpty();
        item->setText(
            loggedIn ? text("Log Out: %@").replace(QStringLiteral("%@"), UserDefaults::string(userNameKey))
                     : text("Log In"));
        enabled = ServiceAddress::isConfigured();
        return true;
    }
    if (name == QLatin1String("menuVozScheduleUpdateContactInfo")) {
        // Updating needs an account as well as a service: with an address set but no stored UUID
        // the item stays off.
        enabled = ServiceAddress::isConfigured() && !UserDefaults::string(userUUIDKey).isEmpty();
        return true;
    }
    if (name == QLatin1String("menuCorvinaBackups")) {
        enabled = Document::cloudBackupsAvailable();
        return true;
    }
    if (name == QLatin1String("menuHUpdates")) {
        enabled = ServiceAddress::isConfigured() && !ServiceAddress::productVersionPage().isEmpty();
        return true;
    }
    if (name == QLatin1String("menuHTutorial")) {
        enabled = QUrl(ServiceAddress::tutorialPage()).isValid() && !ServiceAddress::tutorialPage().isEmpty();
        return true;
    }
    return false;
}

// Without a service address nothing happens, not even the notice. With a stored UUID the log-in
// window is skipped and only the status is refreshed; otherwise the user is led to the log-in.
void AppController::applicationLaunchAccountStep()
{
    if (!ServiceAddress::isConfigured())
        return;
    const QString stored = UserDefaults::string(userUUIDKey);
    if (!stored.isEmpty()) {
        // The run's copy is lower-cased and the stored one is not rewritten: a stored "AB12" is
        // sent as "ab12" by the status query, but as "AB12" by the log-out, which reads the stored
        // value.
        setCurrentUserVuvoraviVozadiUserUUID(stored.toLower());
        getCorvinaUserStatus();
        return;
    }
    // Only an exact "N" shows the notice, and it is then set to "Y", so later launches go straight
    // to the log-in window. A missing value shows no notice either.
    if (UserDefaults::string(QStringLiteral("ACCOUNTMESSGAEDISPLAYED")) == QLatin1String("N")) {
        tell(
            "Corvina Account",
            text(
                "Please create your Corvina account, or log in to the one you have. From now on your Trained "
                "or Certified status is linked to it and printed on your reports."));
        UserDefaults::setValue(QStringLiteral("ACCOUNTMESSGAEDISPLAYED"), QStringLiteral("Y"));
    }
    UserDefaults::setValue(deviceIDKey, QString());
    loginToVuvoraviVozadiAccount();
}

void AppController::getCorvinaUserStatus()
{
    if (!m_hasInternetConnection)
        return;
    const auto request = CorvinaRequests::getUserCorvinaStatus(
        {{QStringLiteral("ccvuvoraviVozadiUserUUID"), m_currentUserUUID},
         {QStringLiteral("PRODUCT"), "CORVINA"}});
    // The query is dropped when no request could be built or when this run has no account, so
    // callers need not check for a UUID first.
    if (!request || m_currentUserUUID.isEmpty())
        return;
    // The reply arrives later, perhaps after the controller is gone; the guarded pointer turns to
    // null then and the handler returns without touching members.
    QPointer<AppController> self(this);
    serviceClient().send(*request, ServiceTimeout::Status, [self](const ServiceReply& reply) {
        if (!self)
            return;
        // A transport error switches off the status query and the launch's update check for the
        // rest of the run. An answer that is missing or empty does not: it merely leaves the
        // previously stored status in place.
        if (reply.transportError) {
            self->m_hasInternetConnection = false;
            return;
        }
        if (const auto status = companyAnswer(reply.result); status && !status->isEmpty())
            UserDefaults::setValue(statusKey, *status);
    });
}

// Reports the locally stored status for a newly made account. The comparison ignores case, so
// "Trained" gives "1" and "certified" gives "2"; another text gives an empty code, which is still
// sent.
void AppController::postInitialStatus()
{
    const QString status = UserDefaults::string(statusKey).toUpper();
    const QString code = status == QLatin1String("TRAINED")     ? QStringLiteral("1")
                         : status == QLatin1String("CERTIFIED") ? QStringLiteral("2")
                                                                : QString();
    const auto request = CorvinaRequests::setInitialTrainedCertifiedStatus(
        {{QStringLiteral("ccvuvoraviVozadiUserUUID"), UserDefaults::string(userUUIDKey)},
         {QStringLiteral("CorvinaTrainedCertifiedStatus"), code}});
    // The answer is read, and nothing depends on it; a slow one shows its wait.
    accountwindows::sendAndWait(serviceClient(), request, {});
}

// Runs the log-in window again until one of its outcomes ends the loop. A new account that was not
// made, because it was refused or given up, leads back to the log-in window; a quit that came
// meanwhile ends the loop at its condition.
void AppController::loginToVuvoraviVozadiAccount()
{
    while (!m_quitting) {
        int code = 0;
        {
            // The inner block destroys the log-in window before the account form or an alert is
            // run, so the two are not up together; only the result code outlives it.
            VuvoraviVozadiLoginWindowController window(serviceClient(), editorParent());
            code = ModalDialog::run(&window);
            window.close();
        }
        if (code == VuvoraviVozadiLoginViewController::NewAccount) {
            if (!addVuvoraviVozadiUserAccount())
                continue;
            // A status stored before the account existed is sent first and the service is asked
            // for the status afterwards, so the query follows the report.
            if (!UserDefaults::string(statusKey).isEmpty())
                postInitialStatus();
            getCorvinaUserStatus();
            return;
        }
        if (code == VuvoraviVozadiLoginViewController::Cancelled) {
            UserDefaults::setValue(deviceIDKey, QString());
            tell("Corvina Account", text("You must log in to your account so we can check your Trained or "
                                         "Certified status."));
            return;
        }
        getCorvinaUserStatus();
        return;
    }
}

// Refused while documents are open; the false answer then brings the log-in window back when the
// call came from there.
bool AppController::addVuvoraviVozadiUserAccount()
{
    if (!m_documents.isEmpty()) {
        tell("Create Account", LocalizedStrings::text("YYou must close your open production files first."));
        return false;
    }
    VuvoraviVozadiUserAccountWindowController window(serviceClient(), editorParent());
    window.contentViewController()->setMode(VuvoraviVozadiUserAccountViewController::Create);
    const int code = ModalDialog::run(&window);
    window.close();
    // Giving up the form empties the stored name and device ID, so no half-entered account stays
    // behind in them. The stored UUID is not touched here.
    if (code == VuvoraviVozadiUserAccountViewController::Cancelled) {
        UserDefaults::setValue(userNameKey, QString());
        UserDefaults::setValue(deviceIDKey, QString());
        return false;
    }
    // Only a finished creation counts; a closed form made no account.
    return code == VuvoraviVozadiUserAccountViewController::AccountCreated;
}

// One item serves both ways: the stored UUID decides between log-in and log-out. Logging out needs
// all documents closed first and a confirmed question.
void AppController::menuLoginLogOutClicked()
{
    if (UserDefaults::string(userUUIDKey).isEmpty()) {
        loginToVuvoraviVozadiAccount();
        return;
    }
    if (!m_documents.isEmpty()) {
        tell("Log Out", LocalizedStrings::text("You must close your open production files first."));
        return;
    }
    const int answer = AlertWindowController::run(
        text("Log Out"), text("Are you sure you want to log out of your account on this device?"),
        LocalizedStrings::text("Yes"), LocalizedStrings::text("No"));
    // 1 stands for the first button, "Yes"; with another answer the user stays logged in and
    // nothing is sent.
    if (answer != 1)
        return;
    // The request takes the UUID and the device ID from the stored values, so it must be built
    // before they are emptied below; the other way round the service would be told of no account.
    const auto request = VozScheduleRequests::logout(
        {{QStringLiteral("vozscheduleSOAPVuvoraviVozadiUserUUID"), UserDefaults::string(userUUIDKey)},
         {QStringLiteral("vozscheduleSOAPDeviceID"), UserDefaults::string(deviceIDKey)},
         {QStringLiteral("vozscheduleSOAPAppNumber"), QStringLiteral("1")},
         {QStringLiteral("vozscheduleSOAPDeviceType"), QStringLiteral("1")}});
    // The answer and any failure are ignored: the log-out happens here all the same. A slow
    // answer shows its wait, which the user may cancel.
    accountwindows::sendAndWait(serviceClient(), request, {});
    UserDefaults::setValue(deviceIDKey, QString());
    UserDefaults::setValue(userUUIDKey, QString());
    setCurrentUserVuvoraviVozadiUserUUID(QString());
    if (QAction* item = action(QStringLiteral("menuVozScheduleLoginLogOut")))
        item->setText(text("Log In"));
    tell("Log Out", text("You have been logged out of the System."));
}

void AppController::menuUpdateAccountClicked()
{
    VuvoraviVozadiUserAccountWindowController window(serviceClient(), editorParent());
    window.contentViewController()->setMode(VuvoraviVozadiUserAccountViewController::LogInToEdit);
    ModalDialog::run(&window);
    window.close();
}

void AppController::checkForUpdates(QAction* sender)
{
    const QString page = ServiceAddress::productVersionPage();
    // Without a sender this is false, so the launch may pass null. The flag and the page are
    // captured by value below, because the reply comes after this function has returned.
    const bool fromMenu = sender && sender == action(QStringLiteral("menuHUpdates"));
    // The check at start is silent and skipped once the service was found unreachable; the one
    // the user asks for always asks, and says when it got no answer.
    if ((!fromMenu && !m_hasInternetConnection) || page.isEmpty())
        return;
    const auto request = CorvinaRequests::checkForAppUpdates(
        {{QStringLiteral("corvinaProduct"), QString::fromLatin1(CorvinaRequests::ProductCode)},
         {QStringLiteral("corvinaPlatform"), QStringLiteral("2")}});
    if (!request)
        return;
    QPointer<AppController> self(this);
    serviceClient().send(*request, ServiceTimeout::Update, [self, fromMenu, page](const ServiceReply& reply) {
        if (!self)
            return;
        // The newest version is numbers separated by points; anything else is no answer.
        static const QRegularExpression version(QStringLiteral("^\\d+(\\.\\d+)*$"));
        // An unanswered request, an unreadable answer and a text that is no version all end in the
        // same branch: "3.2.1" passes the pattern, "3.2 beta" and an empty text do not. Only the
        // user's own check reports it; the one at launch stays silent.
        const auto newest = reply.answered ? companyAnswer(reply.result) : std::nullopt;
        if (!newest || !version.match(newest->trimmed()).hasMatch()) {
            if (fromMenu)
                tell("CHECKFORUPDATES",
                     text("The update service did not answer: %1.\n\nPlease try again later.")
                         .arg(reply.failure()));
            return;
        }
        // The answer only ever opens the page named in the settings: nothing from the reply is
        // opened, fetched or run.
        if (Toolkit::compareVersion(*newest, QCoreApplication::applicationVersion()) == 1)
            UrlOpener::open(QUrl(page));
        else if (fromMenu)
            tell("CHECKFORUPDATES", LocalizedStrings::text("UPDATESMESSAGE3"));
    });
}

// The window lives on the stack: the modal run returns only when the user is done, and the window
// is then closed and destroyed here.
void AppController::menuAbout()
{
    AboutWindowController window(editorParent());
    ModalDialog::run(&window);
    window.close();
}

void AppController::menuHGettingStarted()
{
    // The guide is a local file of the installation, so this item works without a service address;
    // an empty path means it was not found.
    const QString guide = ResourcePaths::find(QStringLiteral("GettingStartedWithCorvina.pdf"));
    if (guide.isEmpty()) {
        tell("Getting Started with Corvina",
             text("The getting-started guide is missing from this installation."));
        return;
    }
    UrlOpener::open(QUrl::fromLocalFile(guide));
}

void AppController::menuHTutorial()
{
    const QUrl page(ServiceAddress::tutorialPage());
    // Repeats the condition of the item's rule, so a call that did not pass validation opens
    // nothing.
    if (page.isValid() && !page.isEmpty())
        UrlOpener::open(page);
}

void AppController::menuCorvinaBackups()
{
    // The same test that enables the menu item, made again here because the command can be called
    // without validation.
    if (!Document::cloudBackupsAvailable())
        return;
    CorvinaBackupsWindowController window(serviceClient(), editorParent());
    ModalDialog::run(&window);
    window.close();
}
