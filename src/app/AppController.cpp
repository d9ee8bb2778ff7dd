/*
 * Runs the application around its documents: it sets up defaults, actions and the main window,
 * finishes the launch, opens and tracks documents, and ends the program. Every document goes
 * through addDocument and leaves through documentClosed, which keep the list, the current document
 * and the application window in step. The application window stands in when no document is open.
 * m_quitting is shared by these paths: once set, it stops further opening and keeps that window
 * from coming back.
 */
#include "app/AppController.h"

#include "app/ApplicationWindow.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/WindowController.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "sync/services/ServiceClient.h"
#include "ui/CommandGuard.h"
#include "ui/MediaLibrary.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStandardPaths>

// The images of the windows sit in a static library's resources, which are not set up by themselves.
static void initializeResources()
{
    // The macro has to be used outside any namespace, which is why this function is a plain static
    // one and not in the unnamed namespace below.
    Q_INIT_RESOURCE(corvina);
}

namespace
{

// Points to the controller without owning it; the constructor sets it and the destructor clears
// it.
AppController* sharedController = nullptr;

} // namespace

AppController::AppController(QObject* parent) : QObject(parent)
{
    initializeResources();
    // Without a GUI application object there is no window icon to set, so the cast guards the
    // call.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon_128x128.png")));
    sharedController = this;
    // The defaults are registered before awakeFromNib builds the actions and windows.
    initialize();
    awakeFromNib();
}

AppController::~AppController()
{
    // Documents close first, while the service client and the other members still exist.
    closeAllDocuments();
    m_serviceClient.reset();
    if (sharedController == this)
        sharedController = nullptr;
}

AppController* AppController::shared()
{
    return sharedController;
}

// Made on the first request, and then the same library for the life of the controller.
MediaLibrary& AppController::mediaLibrary()
{
    if (!m_mediaLibrary)
        m_mediaLibrary = std::make_unique<MediaLibrary>();
    return *m_mediaLibrary;
}

// The About window reads vrkCorvinaUserStatus by the same literal, so a changed spelling here must
// be changed there too.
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
    // The actions come first, because the calls below look them up and the menu bar is made from
    // them.
    makeActions();
    // Document items stay off until applicationDidFinishLaunching turns them on, so no document
    // can be opened from the menu during the launch steps.
    enableFileDocumentItems(false);
    action(QStringLiteral("menuPParticipants"))->setText(LocalizedStrings::text("PARTICIPANTS"));
    validateShotItems();

    m_applicationWindow = std::make_unique<ApplicationWindow>(this);
    m_applicationWindow->setWindowTitle(QStringLiteral("Corvina"));
    m_applicationWindow->setMenuBar(makeMenuBar(m_applicationWindow.get()));
    auto* hint = new QLabel(tr("Open a production, or make a new one, from the File menu."));
    hint->setAlignment(Qt::AlignCenter);
    hint->setMargin(24);
    m_applicationWindow->setCentralWidget(hint);
    m_applicationWindow->resize(520, 160);
    // As wide as its menus need, inside the screen.
    ScreenFit::keepFitted(m_applicationWindow.get());
}

// ---- launch ----

void AppController::applicationDidFinishLaunching()
{
    // This step may end with a quit being asked for; the check after it then stops the rest of the
    // launch, so no window is shown and no database is opened.
    applicationLaunchAccountStep();
    if (m_quitting)
        return;
    // The File menu's document items work from here on; validation keeps them right.
    m_launched = true;
    enableFileDocumentItems(true);

    const QString path = locatePreferencesDatabase();
    // Sets the ticks without pick lists first; they are set again below if the master lists open.
    setOptionTicks(nullptr);
    if (!checkPreferencesDatabase(path)) {
        quit();
        return;
    }
    runGuarded([&] {
        // Opened just to read the options: the lists are emptied and the object goes away at the
        // end of this block.
        PickLists master(path);
        if (master.isOpen())
            setOptionTicks(&master);
        master.removeAllObjects();
    });
    updateApplicationWindow();
    checkForUpdates(nullptr);
}

QString AppController::documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// ---- documents ----

QStringList AppController::filesFromArguments(const QStringList& arguments)
{
    // Starts at 1 to pass over the program name. Arguments with a leading dash are dropped until
    // "--" ends the options: from "-x", "a", "--", "-b" come the absolute paths of a and -b.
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
    for (const QString& path : paths) {
        // Tested before each file, as a quit may arrive while the previous one is being opened.
        if (m_quitting)
            return;
        openDocument(path);
    }
}

Document* AppController::openDocument(const QString& path)
{
    // The canonical path resolves links and relative parts, so a file reached by another route
    // still finds its open document. It is empty for a file that does not exist, and then the
    // search is skipped.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        for (Document* document : std::as_const(m_documents))
            if (QFileInfo(document->thisFileName()).canonicalFilePath() == canonical) {
                qCInfo(lcCorvina).noquote() << "to the front:" << document->thisFileName();
                document->showWindows();
                if (QWidget* window = document->window()) {
                    window->raise();
                    window->activateWindow();
                }
                return document;
            }

    auto* document = new Document(this);
    // Stays false if the guarded read ends early, so a failure and a plain refusal are handled
    // alike below.
    bool opened = false;
    runGuarded([&] {
        opened = document->readFromURL(QFileInfo(path).absoluteFilePath(), Document::typeForPath(path));
    });
    if (!opened) {
        // A direct delete is enough here: the document has not been added to the list or
        // connected, and has no window controllers yet.
        delete document;
        return nullptr;
    }
    // Added before its windows are made, so that becameCurrent and closed are already connected
    // when the windows first appear.
    addDocument(document);
    document->makeWindowControllers();
    document->showWindows();
    // Takes the name from the document, not the path argument, which may have been relative.
    addRecentFile(document->thisFileName());
    qCInfo(lcCorvina).noquote() << "opened:" << document->thisFileName()
                                << (document->isReadOnly() ? document->readOnlyNotice() : QString());
    return document;
}

// Unlike an opened document, a new one is not entered among the recent files.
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
    validateShotItems();
    emit documentsChanged();
}

// Takes a closed document out of the list and picks a successor if it was the current one. The
// successor is the last in the list, so the one added latest, not necessarily the one used latest.
void AppController::documentClosed(Document* document)
{
    m_documents.removeAll(document);
    if (m_currentDocument == document)
        m_currentDocument = m_documents.isEmpty() ? nullptr : m_documents.constLast();
    // Deletion waits for the event loop, because the document is still in the middle of emitting
    // the signal that led here.
    document->deleteLater();
    updateApplicationWindow();
    validateShotItems();
    emit documentsChanged();
}

// Shows the window when no document is open and hides it otherwise. Before the launch has finished
// it is not shown, and during a quit it is left alone, so it does not flash up as the last
// document closes.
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
    // Works on a copy, since closing a document leads to documentClosed, which removes it from
    // m_documents.
    const QList<Document*> open = m_documents;
    for (Document* document : open)
        document->close();
}

void AppController::quit()
{
    // A second request while the first runs (a signal during a closing alert) asks again for the
    // end, so no quit is ever lost.
    const bool again = m_quitting;
    // Set before anything closes, so that updateApplicationWindow and the opening methods already
    // see the quit.
    m_quitting = true;
    // An alert that is up (the launch's, or a closing question) is answered with its cancel
    // button first: the program ends once it has closed.
    if (auto* alert = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        alert->reject();
        if (!again) {
            // Its run is still on the stack, inside a handler of some window: the documents close
            // from the main loop once that handler has returned, never under it.
            closeAllDocumentsOnceModalRunsEnd();
            return;
        }
    }
    if (!again)
        closeAllDocuments();
    QCoreApplication::quit();
}

// Queues one turn of the main loop's work. A turn that finds a modal dialog rejects it and queues
// another; the first turn that finds none closes the documents and ends the program. With two
// dialogs up that each close when rejected, the third turn does the closing.
void AppController::closeAllDocumentsOnceModalRunsEnd()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                modal->reject();
                closeAllDocumentsOnceModalRunsEnd();
                return;
            }
            closeAllDocuments();
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}

void AppController::openHandedOverFiles(const QStringList& paths)
{
    if (m_quitting)
        return;
    // Relative paths are dropped, not resolved against this process's own folder. If nothing
    // remains, the call just brings the current document's window, or else the application window,
    // to the front.
    QStringList files;
    for (const QString& path : paths)
        if (QDir::isAbsolutePath(path))
            files << path;
    if (files.isEmpty()) {
        QWidget* front = m_currentDocument ? m_currentDocument->window() : m_applicationWindow.get();
        if (front && front->isVisible()) {
            front->raise();
            front->activateWindow();
        }
        return;
    }
    openFiles(files);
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
    // An empty result opens nothing.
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

// Moves the path to the front without listing it twice: with A, B, C stored, adding C gives C, A,
// B. Paths are compared as text, so two spellings of one file count as two entries. The oldest
// entries fall off beyond RecentFilesLimit.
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

// Gives one title per path, in the same order. A file name that occurs once stands alone; one that
// occurs more often gets its folder too: /a/x, /b/x and /a/y become "x — /a", "x — /b" and "y".
QStringList AppController::recentFileTitles(const QStringList& paths)
{
    QHash<QString, int> uses;
    for (const QString& path : paths)
        ++uses[QFileInfo(path).fileName()];
    QStringList titles;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        titles << (uses.value(info.fileName()) > 1
                       ? QStringLiteral("%1 \u2014 %2")
                             .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()))
                       : info.fileName());
    }
    return titles;
}

// Rebuilds the menu from the stored list, so entries added or cleared since the last time are
// taken in.
void AppController::fillRecentFilesMenu()
{
    m_recentFilesMenu->clear();
    m_recentFilesMenu->setToolTipsVisible(true);
    const QStringList files = recentFiles();
    const QStringList titles = recentFileTitles(files);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files.at(i);
        QAction* item = m_recentFilesMenu->addAction(titles.at(i));
        item->setToolTip(QDir::toNativeSeparators(path));
        // A file that is gone stays listed but cannot be chosen; it works again if the file
        // returns.
        item->setEnabled(QFileInfo(path).isFile());
        // The path is captured by value, as the list it refers to ends with this method while the
        // menu item lives on.
        connect(item, &QAction::triggered, this, [this, path] { openDocument(path); });
    }
    if (!files.isEmpty())
        m_recentFilesMenu->addSeparator();
    QAction* clear = m_recentFilesMenu->addAction(tr("Clear Menu"));
    clear->setEnabled(!files.isEmpty());
    // Removes the stored list; the items already in the menu stay until it is filled again.
    connect(clear, &QAction::triggered, this,
            [] { UserDefaults::remove(QString::fromLatin1(RecentFilesKey)); });
}
