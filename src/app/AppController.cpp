#include "app/AppController.h"

#include "app/AlertWindowController.h"
#include "app/CommandGuard.h"
#include "app/Document.h"
#include "app/FileReplacement.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "platform/core/ResourcePaths.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/WindowController.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>

namespace
{

AppController* sharedController = nullptr;

// Who answers a menu item: the application itself or the current document.
enum class Target { Application, Document };

struct ActionSpec {
    const char* name;
    const char* title;
    QKeySequence::StandardKey key;
    int tag;
    Target target;
    void (AppController::*application)();
    void (Document::*document)();
};

using App = AppController;
using Doc = Document;
constexpr auto NoKey = QKeySequence::UnknownKey;

// An entry with this tag starts a menu.
constexpr int MenuTag = -1;

// The menus, in order: a menu's entry, then its items; an entry without a name is a separator.
// The tag of an item is what the document's validation reads.
const QList<ActionSpec>& actionSpecs()
{
    // clang-format off
    static const QList<ActionSpec> specs = {
        {"menuFile", "&File", NoKey, MenuTag, Target::Application, nullptr, nullptr},
        {"menuFileNew", "&New Production…", QKeySequence::New, 0, Target::Application, &App::menuFileNew, nullptr},
        {"menuFileOpen", "&Open…", QKeySequence::Open, 0, Target::Application, &App::menuFileOpen, nullptr},
        {"menuOpenRecent", "Open &Recent", NoKey, 0, Target::Application, nullptr, nullptr},
        {nullptr, nullptr, NoKey, 0, Target::Application, nullptr, nullptr},
        {"menuClose", "&Close", QKeySequence::Close, 0, Target::Document, nullptr, &Doc::performClose},
        {"menuSave", "&Save", QKeySequence::Save, 0, Target::Document, nullptr, nullptr},
        {"menuSaveAs", "Save &As…", QKeySequence::SaveAs, 0, Target::Document, nullptr, &Doc::menuFSaveAs},
        {"menuRevert", "Re&vert to Saved", NoKey, 0, Target::Document, nullptr, nullptr},
        {nullptr, nullptr, NoKey, 0, Target::Application, nullptr, nullptr},
        {"menuFCompactFile", "Co&mpact File", NoKey, 0, Target::Document, nullptr, &Doc::menuFCompactFile},
        {nullptr, nullptr, NoKey, 0, Target::Application, nullptr, nullptr},
        {"menuQuit", "&Quit", QKeySequence::Quit, 0, Target::Application, &App::quit, nullptr},

        {"menuProduction", "&Production", NoKey, MenuTag, Target::Application, nullptr, nullptr},
        {"showScenesList", "&Scenes List", NoKey, 0, Target::Document, nullptr, &Doc::showScenesList},
        {"menuPUnitManagement", "Unit Management", NoKey, 1000, Target::Document, nullptr, &Doc::menuPUnitManagement},
        {"menuPNewShootDay", "New Shoot &Day", NoKey, 0, Target::Document, nullptr, &Doc::menuPNewShootDay},
        {"menuSScratchPad", "Scratch &Pad", NoKey, 0, Target::Document, nullptr, &Doc::menuSScratchPad},
        {"menuPParticipants", "Participants", NoKey, 0, Target::Document, nullptr, nullptr},
        {nullptr, nullptr, NoKey, 0, Target::Application, nullptr, nullptr},
        {"resetEighthsChangesLog", "Reset Script Changes Log…", NoKey, 0, Target::Document, nullptr, &Doc::resetEighthsChangesLog},
        {"resetEighthsChanged", "Rebuild Script Changes Log from Scenes List", NoKey, 0, Target::Document, nullptr, &Doc::resetEighthsChanged},
        {"auditEighthsChanged", "Audit Script Changes Log", NoKey, 0, Target::Document, nullptr, &Doc::auditEighthsChanged},
        {nullptr, nullptr, NoKey, 0, Target::Application, nullptr, nullptr},
        {"menuCorvinaDataLocation", "Corvina Data &Location", NoKey, 0, Target::Application, &App::menuCorvinaDataLocation, nullptr},
        {"writeToLog", "Write Loaded Object Counts to Log", NoKey, 0, Target::Document, nullptr, &Doc::writeToLog},
        {"showRetainedObjectCounts", "Count Retained Objects", NoKey, 0, Target::Document, nullptr, &Doc::showRetainedObjectCounts},
    };
    // clang-format on
    return specs;
}

const ActionSpec* specFor(const QAction* action)
{
    for (const ActionSpec& spec : actionSpecs())
        if (spec.name && action->objectName() == QLatin1String(spec.name))
            return &spec;
    return nullptr;
}

// The seven document items of the File menu, which stay off until the launch has come that far.
const QStringList& fileDocumentItems()
{
    static const QStringList names = {QStringLiteral("menuFileNew"),    QStringLiteral("menuFileOpen"),
                                      QStringLiteral("menuOpenRecent"), QStringLiteral("menuSave"),
                                      QStringLiteral("menuClose"),      QStringLiteral("menuSaveAs"),
                                      QStringLiteral("menuRevert")};
    return names;
}

// The window that carries the menus while no production is open; closing it quits.
class ApplicationWindow : public QMainWindow
{
public:
    explicit ApplicationWindow(AppController* application) : m_application(application) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        if (m_application->documents().isEmpty() && !m_application->isQuitting())
            m_application->quit();
    }

private:
    AppController* m_application;
};

} // namespace

AppController::AppController(QObject* parent) : QObject(parent)
{
    sharedController = this;
    initialize();
    awakeFromNib();
}

AppController::~AppController()
{
    closeAllDocuments();
    if (sharedController == this)
        sharedController = nullptr;
}

AppController* AppController::shared()
{
    return sharedController;
}

QVariantMap AppController::registeredDefaults()
{
    return {
        {QString::fromLatin1(PickListFileLocationKey), QString()},
        {QStringLiteral("vrkCorvinaUserStatus"), QStringLiteral("CUSTOMER")},
        {QStringLiteral("ccvuvoraviVozadiUserName"), QString()},
        {QStringLiteral("ccvuvoraviVozadiUserUUID"), QString()},
        {QStringLiteral("ccvuvoraviVozadiDeviceID"), QString()},
        {QStringLiteral("ACCOUNTMESSGAEDISPLAYED"), QStringLiteral("N")},
    };
}

void AppController::initialize()
{
    UserDefaults::registerDefaults(registeredDefaults());
}

void AppController::awakeFromNib()
{
    makeActions();
    for (const QString& name : fileDocumentItems())
        action(name)->setEnabled(false);
    action(QStringLiteral("menuPParticipants"))->setText(LocalizedStrings::text("PARTICIPANTS"));

    m_applicationWindow = std::make_unique<ApplicationWindow>(this);
    m_applicationWindow->setWindowTitle(QStringLiteral("Corvina"));
    m_applicationWindow->setMenuBar(makeMenuBar(m_applicationWindow.get()));
    auto* hint = new QLabel(tr("Open a production, or make a new one, from the File menu."));
    hint->setAlignment(Qt::AlignCenter);
    hint->setMargin(24);
    m_applicationWindow->setCentralWidget(hint);
    m_applicationWindow->resize(520, 160);
}

void AppController::makeActions()
{
    for (const ActionSpec& spec : actionSpecs()) {
        if (!spec.name || spec.tag == MenuTag)
            continue;
        auto* item = new QAction(tr(spec.title), this);
        item->setObjectName(QString::fromLatin1(spec.name));
        item->setData(spec.tag);
        if (spec.key != NoKey)
            item->setShortcut(spec.key);
        connect(item, &QAction::triggered, this, [this, item] { perform(item); });
        m_actions << item;
        m_actionsByName.insert(item->objectName(), item);
    }
    m_recentFilesMenu = std::make_unique<QMenu>();
    connect(m_recentFilesMenu.get(), &QMenu::aboutToShow, this, &AppController::fillRecentFilesMenu);
    action(QStringLiteral("menuOpenRecent"))->setMenu(m_recentFilesMenu.get());
}

QAction* AppController::action(const QString& name) const
{
    return m_actionsByName.value(name);
}

QMenuBar* AppController::makeMenuBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    QMenu* menu = nullptr;
    for (const ActionSpec& spec : actionSpecs()) {
        if (!spec.name) {
            if (menu)
                menu->addSeparator();
            continue;
        }
        if (spec.tag != MenuTag) {
            if (menu)
                menu->addAction(action(QString::fromLatin1(spec.name)));
            continue;
        }
        menu = bar->addMenu(tr(spec.title));
        menu->setObjectName(QString::fromLatin1(spec.name));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { validateMenu(menu); });
    }
    return bar;
}

void AppController::validateMenu(QMenu* menu)
{
    for (QAction* item : menu->actions())
        if (!item->isSeparator() && m_actionsByName.contains(item->objectName()))
            item->setEnabled(validateMenuItem(item));
}

bool AppController::validateMenuItem(QAction* item)
{
    const ActionSpec* spec = specFor(item);
    if (!spec)
        return false;
    if (!m_launched && fileDocumentItems().contains(item->objectName()))
        return false;
    if (spec->target == Target::Document) {
        Document* document = currentDocument();
        return document && document->validateMenuItem(item);
    }
    return true;
}

void AppController::perform(QAction* item)
{
    const ActionSpec* spec = specFor(item);
    if (!spec || !validateMenuItem(item))
        return;
    runGuarded([&] {
        if (spec->application)
            (this->*spec->application)();
        else if (spec->document)
            if (Document* document = currentDocument())
                (document->*spec->document)();
    });
}

// ---- launch ----

void AppController::applicationDidFinishLaunching()
{
    // The File menu's document items work from here on; validation keeps them right.
    m_launched = true;
    for (const QString& name : fileDocumentItems())
        action(name)->setEnabled(true);

    const QString path = locatePreferencesDatabase();
    runGuarded([&] {
        PickLists master(path);
        // The option menus take their ticks from these settings once they exist.
        master.removeAllObjects();
    });
    updateApplicationWindow();
}

QString AppController::documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString AppController::pickListFileLocation()
{
    return UserDefaults::string(QString::fromLatin1(PickListFileLocationKey));
}

QString AppController::locatePreferencesDatabase()
{
    const QString key = QString::fromLatin1(PickListFileLocationKey);
    QString path = pickListFileLocation();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return path;

    const QString folder = documentsFolder() + QStringLiteral("/Corvina Data");
    QDir().mkpath(folder);
    path = folder + QStringLiteral("/CorvinaPreferences.db");
    if (QFileInfo(path).isFile()) {
        UserDefaults::setValue(key, path);
        return path;
    }

    QString reason;
    QFile resource(ResourcePaths::preferencesTemplate());
    const QString passing =
        resource.open(QIODevice::ReadOnly) ? FileReplacement::passingFileName(path, reason) : QString();
    if (passing.isEmpty()) {
        qCWarning(lcCorvina).noquote() << "no copy of the preferences database made at" << path << reason;
        return path;
    }
    QFile copy(passing);
    const bool written = copy.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         copy.write(resource.readAll()) >= 0 && copy.flush();
    copy.close();
    if (written && FileReplacement::renameOver(passing, path, reason)) {
        UserDefaults::setValue(key, path);
    } else {
        QFile::remove(passing);
        qCWarning(lcCorvina).noquote() << "no copy of the preferences database made at" << path << reason;
    }
    return path;
}

void AppController::menuCorvinaDataLocation()
{
    const QString path = pickListFileLocation();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash > 0 ? path.left(slash) : (slash == 0 ? QStringLiteral("/") : QString());
    AlertWindowController::notice(LocalizedStrings::text("LOCATIONOFPICKLISTS"),
                                  QDir::toNativeSeparators(folder));
}

std::optional<QDateTime> AppController::timecodeStart()
{
    const QVariant stored = UserDefaults::value(QStringLiteral("timecodeStart"));
    if (!stored.isValid())
        return std::nullopt;
    const QDateTime start = QLocale::c().toDateTime(stored.toString(), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    if (!start.isValid())
        return std::nullopt;
    return start;
}

// ---- documents ----

QStringList AppController::filesFromArguments(const QStringList& arguments)
{
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.startsWith(QLatin1Char('-')))
            continue;
        files << QFileInfo(argument).absoluteFilePath();
    }
    return files;
}

void AppController::openFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        openDocument(path);
}

Document* AppController::openDocument(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        for (Document* document : std::as_const(m_documents))
            if (QFileInfo(document->thisFileName()).canonicalFilePath() == canonical) {
                document->showWindows();
                return document;
            }

    auto* document = new Document(this);
    bool opened = false;
    runGuarded([&] {
        opened = document->readFromURL(QFileInfo(path).absoluteFilePath(), Document::typeForPath(path));
    });
    if (!opened) {
        delete document;
        return nullptr;
    }
    addDocument(document);
    document->makeWindowControllers();
    document->showWindows();
    addRecentFile(document->thisFileName());
    return document;
}

Document* AppController::newDocument()
{
    auto* document = new Document(this);
    document->initWithType();
    addDocument(document);
    document->makeWindowControllers();
    document->showWindows();
    return document;
}

void AppController::addDocument(Document* document)
{
    m_documents.append(document);
    m_currentDocument = document;
    connect(document, &Document::becameCurrent, this,
            [this](Document* active) { m_currentDocument = active; });
    connect(document, &Document::closed, this, &AppController::documentClosed);
    updateApplicationWindow();
    emit documentsChanged();
}

void AppController::documentClosed(Document* document)
{
    m_documents.removeAll(document);
    if (m_currentDocument == document)
        m_currentDocument = m_documents.isEmpty() ? nullptr : m_documents.constLast();
    document->deleteLater();
    updateApplicationWindow();
    emit documentsChanged();
}

void AppController::updateApplicationWindow()
{
    if (m_quitting || !m_applicationWindow)
        return;
    if (m_documents.isEmpty() && m_launched)
        m_applicationWindow->show();
    else if (!m_documents.isEmpty())
        m_applicationWindow->hide();
}

void AppController::closeAllDocuments()
{
    const QList<Document*> open = m_documents;
    for (Document* document : open)
        document->close();
}

void AppController::quit()
{
    if (m_quitting)
        return;
    m_quitting = true;
    closeAllDocuments();
    QCoreApplication::quit();
}

void AppController::menuFileNew()
{
    newDocument();
}

void AppController::menuFileOpen()
{
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Open;
    request.title = tr("Open Production");
    request.folder = documentsFolder();
    request.allowedFileTypes = {QString::fromLatin1(Document::ProductionExtension)};
    QWidget* parent = m_currentDocument ? m_currentDocument->window() : m_applicationWindow.get();
    const QString path = FilePanel::run(parent, request);
    if (!path.isEmpty())
        openDocument(path);
}

Document* AppController::currentDocument() const
{
    return m_currentDocument.data();
}

QStringList AppController::recentFiles() const
{
    return UserDefaults::value(QString::fromLatin1(RecentFilesKey)).toStringList();
}

void AppController::addRecentFile(const QString& path)
{
    if (path.isEmpty())
        return;
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > RecentFilesLimit)
        files.removeLast();
    UserDefaults::setValue(QString::fromLatin1(RecentFilesKey), files);
}

void AppController::fillRecentFilesMenu()
{
    m_recentFilesMenu->clear();
    const QStringList files = recentFiles();
    for (const QString& path : files) {
        QAction* item = m_recentFilesMenu->addAction(QFileInfo(path).fileName());
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setEnabled(QFileInfo(path).isFile());
        connect(item, &QAction::triggered, this, [this, path] { openDocument(path); });
    }
    if (!files.isEmpty())
        m_recentFilesMenu->addSeparator();
    QAction* clear = m_recentFilesMenu->addAction(tr("Clear Menu"));
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, this,
            [] { UserDefaults::remove(QString::fromLatin1(RecentFilesKey)); });
}
