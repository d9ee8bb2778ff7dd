// The document's life: opening a file (the checks, the schema upgrade, the stamps and the
// read-only open of a locked file), making a new file from the template, the production window,
// and the closing road with its ordered teardown. The menu commands are in DocumentCommands.cpp.
#include "app/Document.h"

#include "app/AlertWindowController.h"
#include "app/AppController.h"
#include "app/CommandGuard.h"
#include "app/DualTableViewScrollView.h"
#include "app/FileReplacement.h"
#include "app/SceneListModel.h"
#include "app/TimecodeClock.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "platform/core/ResourcePaths.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/WindowController.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/SchemaUpgrades.h"
#include "store/Utilities.h"
#include "ui_Document.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>

#include <sqlite3.h>
#include <unistd.h>

namespace
{

const QString sourcePath = QStringLiteral("app/Document");

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void tellOpenFailed(const char* messageKey, const QString& path)
{
    AlertWindowController::notice(LocalizedStrings::text("OPENFAILEDTITLE"),
                                  LocalizedStrings::text(messageKey).arg(nativePath(path)));
}

// Opens a connection without ever creating a file; null when it does not open.
sqlite3* openConnection(const QString& path, int flags)
{
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &database, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        return nullptr;
    }
    return database;
}

// True when the database has the settings table of a production. A file that is no database at
// all fails here too, having been read and nothing more.
bool hasProductionTable(sqlite3* database)
{
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(
            database, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'tblProduction'",
            -1, &query, nullptr) != SQLITE_OK) {
        sqlite3_finalize(query);
        return false;
    }
    const bool found = sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int64(query, 0) > 0;
    sqlite3_finalize(query);
    return found;
}

// True when the user may write the file and make the journal beside it.
bool userCanWrite(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) == 0;
}

QString applicationVersion()
{
    return QCoreApplication::applicationVersion();
}

} // namespace

Document::Document(QObject* parent) : QObject(parent) {}

Document::~Document()
{
    if (m_database)
        runGuarded([this] { closeCurrentProductionDatabase(); });
    for (WindowController* controller : std::as_const(m_windowControllers))
        disconnect(controller, nullptr, this, nullptr);
}

void Document::initWithType()
{
    m_startingNewFile = true;
}

QStringList Document::writableTypes()
{
    return {QString::fromLatin1(ProductionType)};
}

QString Document::typeForPath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String(ProductionExtension), Qt::CaseInsensitive) == 0
               ? QString::fromLatin1(ProductionType)
               : QString();
}

QString Document::withProductionExtension(const QString& path)
{
    if (path.isEmpty() || !typeForPath(path).isEmpty())
        return path;
    return path + QLatin1Char('.') + QLatin1String(ProductionExtension);
}

bool Document::readFromURL(const QString& path, const QString& type)
{
    if (type.toLower() != QLatin1String(ProductionType)) {
        tellOpenFailed("FILENOTAPRODUCTION", path);
        return false;
    }
    setThisFileName(path);
    return m_production != nullptr;
}

// ---- opening ----

void Document::setThisFileName(const QString& path)
{
    if (m_production || m_database)
        closeCurrentProductionDatabase();
    m_thisFileName = path;
    if (path.isEmpty())
        return;
    openFile(path);
    updateWindowTitle();
}

bool Document::openFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        tellOpenFailed("FILENOTFOUND", path);
        return false;
    }
    // Look before anything runs: a read-only connection reads whether this is a production and
    // whether it is locked, and changes nothing.
    sqlite3* probe = info.isFile() ? openConnection(path, SQLITE_OPEN_READONLY) : nullptr;
    if (!probe || !hasProductionTable(probe)) {
        sqlite3_close(probe);
        tellOpenFailed("FILENOTAPRODUCTION", path);
        return false;
    }
    const bool locked = Production::readProjectLockedForSync(probe);

    sqlite3* database = probe;
    if (!locked && userCanWrite(path)) {
        sqlite3_close(probe);
        database = openConnection(path, SQLITE_OPEN_READWRITE);
        if (!database) {
            tellOpenFailed("FILENOTAPRODUCTION", path);
            return false;
        }
    }
    m_readOnly = sqlite3_db_readonly(database, "main") == 1;
    if (!m_readOnly)
        SchemaUpgrades::run(database);

    takeStore(database);
    if (!m_production->settingsLoaded()) {
        dropFailedStore();
        tellOpenFailed("FILENOTAPRODUCTION", path);
        return false;
    }
    if (!m_readOnly)
        stampIdentityAndVersion();
    if (locked)
        AlertWindowController::notice(
            QStringLiteral("File is LOCKED"),
            QStringLiteral("This file is LOCKED. Any changes you make will NOT be saved.") +
                QStringLiteral("\n\n") +
                QStringLiteral("If you need to make changes, you should get an updated "
                               "file from the Main File manager."));
    return true;
}

void Document::takeStore(sqlite3* database)
{
    m_database = database;
    try {
        m_production = std::make_unique<Production>(database);
    } catch (const DatabaseError&) {
        // A file that looks like a production but whose store cannot be built: nothing stays open.
        dropFailedStore();
        throw;
    }
}

void Document::dropFailedStore()
{
    if (m_production) {
        if (PickLists* lists = m_production->pickLists()) {
            lists->removeAllObjects();
            lists->finalizeAllPickListClasses();
            lists->setProduction(nullptr);
        }
        m_production->removeAllObjects();
        m_production->finalizeAllProductionStatements();
        m_production.reset();
    }
    sqlite3_close_v2(std::exchange(m_database, nullptr));
    m_readOnly = false;
}

void Document::stampIdentityAndVersion()
{
    if (m_production->productionGUID().value_or(QString()).isEmpty()) {
        m_production->setProductionGUID(Utilities::stringWithUUID());
        m_production->save();
    }
    m_production->setIncludePartialsInDailyProgressReport(1);
    m_production->setCorvinaVersion(applicationVersion());
    m_production->save();
}

// ---- teardown ----

void Document::closeCurrentProductionDatabase()
{
    if (m_production)
        m_production->releaseScenes(m_scenes, false);
    m_scenes.clear();
    if (m_sceneListModel) {
        m_sceneListModel->setProduction(nullptr);
        m_sceneListModel->reload();
    }

    PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    if (lists)
        lists->removeAllObjects();
    if (m_production)
        m_production->removeAllObjects();
    if (m_production)
        m_production->finalizeAllProductionStatements();
    if (lists) {
        lists->finalizeAllPickListClasses();
        lists->setProduction(nullptr);
    }

    QString failure;
    if (m_database)
        emit aboutToCloseConnection();
    if (sqlite3* database = std::exchange(m_database, nullptr)) {
        if (sqlite3_close(database) != SQLITE_OK) {
            failure = QString::fromUtf8(sqlite3_errmsg(database));
            // The connection goes as soon as whatever still holds it lets go.
            sqlite3_close_v2(database);
        }
    }
    m_production.reset();
    m_readOnly = false;
    if (!failure.isNull())
        throw DatabaseError(DatabaseError::formatted(DatabaseError::CloseFailed, failure), sourcePath,
                            QStringLiteral("closeCurrentProductionDatabase"));
}

// ---- new file ----

void Document::getFileNameForNewFile(WindowController* controller)
{
    if (controller)
        controller->showWindow();
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Save;
    request.title = LocalizedStrings::text("STARTNEWFILETITLE");
    request.proposedName = QStringLiteral("New Production.corvina");
    request.folder = AppController::documentsFolder();
    request.allowedFileTypes = {QString::fromLatin1(ProductionExtension)};
    const QString path = withProductionExtension(FilePanel::run(window(), request));
    if (path.isEmpty()) {
        close();
        return;
    }
    if (isPathOfOpenDocument(path)) {
        AlertWindowController::notice(LocalizedStrings::text("NEWFILEFAILEDTITLE"),
                                      LocalizedStrings::text("FILEISOPEN").arg(nativePath(path)));
        close();
        return;
    }
    if (!makeNewFile(path)) {
        close();
        return;
    }
    m_startingNewFile = false;
    setThisFileName(path);
    if (!m_production) {
        close();
        return;
    }
    setupWindowForProduction();
    tfTitle()->setReadOnly(false);
    setTitleLocked(false);
    tfTitle()->setFocus(Qt::OtherFocusReason);
}

bool Document::makeNewFile(const QString& path)
{
    const auto fail = [&path](const QString& reason) {
        AlertWindowController::notice(LocalizedStrings::text("NEWFILEFAILEDTITLE"),
                                      LocalizedStrings::text("NEWFILEFAILED").arg(nativePath(path), reason));
        return false;
    };

    // The master preferences database gives the new file its pick lists and units; without it
    // there would be no production.
    const QString masterPath = AppController::pickListFileLocation();
    std::unique_ptr<PickLists> master;
    if (QFileInfo(masterPath).isFile()) {
        try {
            master = std::make_unique<PickLists>(masterPath);
        } catch (const DatabaseError& error) {
            qCWarning(lcCorvina).noquote() << "master preferences database unusable:" << error.text();
            master.reset();
        }
    }
    if (!master || !master->isOpen())
        return fail(LocalizedStrings::text("PREFERENCESMISSING").arg(nativePath(masterPath)));

    const QString templatePath = ResourcePaths::productionTemplate();
    QFile templateFile(templatePath);
    if (templatePath.isEmpty() || !templateFile.open(QIODevice::ReadOnly))
        return fail(LocalizedStrings::text("TEMPLATEMISSING"));

    // Everything is done on a copy under a passing name in the chosen folder; only the finished
    // file replaces whatever is at the chosen path.
    QString reason;
    const QString passing = FileReplacement::passingFileName(path, reason);
    if (passing.isEmpty())
        return fail(reason);
    {
        QFile copy(passing);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            copy.write(templateFile.readAll()) < 0 || !copy.flush()) {
            reason = copy.errorString();
            QFile::remove(passing);
            return fail(reason);
        }
    }

    sqlite3* database = openConnection(passing, SQLITE_OPEN_READWRITE);
    if (!database) {
        QFile::remove(passing);
        return fail(LocalizedStrings::text("TEMPLATEMISSING"));
    }
    SchemaUpgrades::runNewFile(database);
    try {
        // The file is nobody's yet: all of its making is one transaction, committed once.
        if (sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError::fromConnection(DatabaseError::SaveFailed, database, sourcePath,
                                                QStringLiteral("makeNewFile"));
        Production store(database);
        if (!store.settingsLoaded() || !store.pickLists())
            throw DatabaseError(LocalizedStrings::text("TEMPLATEMISSING"));
        store.setMovieTitle(QFileInfo(path).completeBaseName());
        store.setCorvinaVersion(applicationVersion());
        store.setProductionGUID(Utilities::stringWithUUID());
        if (!store.save())
            throw DatabaseError::fromConnection(DatabaseError::SaveFailed, database, sourcePath,
                                                QStringLiteral("makeNewFile"));
        store.copyPickListsFromMaster(*master);
        master->removeAllObjects();
        master->finalizeAllPickListClasses();
        master.reset();
        store.setUnitID(store.pickLists()->unitIDForMasterUnit());
        store.setIsMainUnit(true);
        if (!store.save())
            throw DatabaseError::fromConnection(DatabaseError::SaveFailed, database, sourcePath,
                                                QStringLiteral("makeNewFile"));
        store.pickLists()->removeAllObjects();
        store.removeAllObjects();
        store.finalizeAllProductionStatements();
        store.pickLists()->finalizeAllPickListClasses();
        store.pickLists()->setProduction(nullptr);
        if (sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError::fromConnection(DatabaseError::SaveFailed, database, sourcePath,
                                                QStringLiteral("makeNewFile"));
    } catch (const DatabaseError& error) {
        reason = error.text();
    }
    if (sqlite3_close(database) != SQLITE_OK && reason.isEmpty())
        reason = QString::fromUtf8(sqlite3_errmsg(database));
    sqlite3_close_v2(database);

    if (reason.isEmpty())
        FileReplacement::renameOver(passing, path, reason);
    if (!reason.isEmpty()) {
        QFile::remove(passing);
        return fail(reason);
    }
    return true;
}

bool Document::isPathOfOpenDocument(const QString& path) const
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    QList<const Document*> open{this};
    if (AppController* application = AppController::shared())
        for (const Document* document : application->documents())
            open << document;
    for (const Document* document : std::as_const(open))
        if (!document->thisFileName().isEmpty() &&
            QFileInfo(document->thisFileName()).canonicalFilePath() == target)
            return true;
    return false;
}

// ---- the production window ----

void Document::makeWindowControllers()
{
    if (m_productionWindow)
        return;
    auto* controller = new WindowController(QString::fromLatin1(WindowNibName), this);
    auto* window = new QMainWindow;
    auto* form = new QWidget(window);
    m_ui = std::make_unique<Ui::Document>();
    m_ui->setupUi(form);
    window->setCentralWidget(form);
    window->resize(form->size());
    if (AppController* application = AppController::shared())
        window->setMenuBar(application->makeMenuBar(window));
    controller->setWindow(window);
    controller->setShouldClose([this] { return windowShouldClose(); });
    m_productionWindow = controller;
    addWindowController(controller);
    windowControllerDidLoadNib(controller);
}

QWidget* Document::window() const
{
    return m_productionWindow ? m_productionWindow->window() : nullptr;
}

void Document::addWindowController(WindowController* controller)
{
    if (!controller || m_windowControllers.contains(controller))
        return;
    controller->setDocument(this);
    if (!controller->parent())
        controller->setParent(this);
    m_windowControllers.append(controller);
    connect(controller, &WindowController::windowWillClose, this, [this](WindowController* closing) {
        if (closing == m_productionWindow)
            windowWillClose();
    });
    connect(controller, &WindowController::closed, this, &Document::windowControllerClosed);
    connect(controller, &WindowController::windowDidBecomeKey, this, [this](WindowController* active) {
        // The menus show the production of whichever of its windows is active.
        emit becameCurrent(this);
        runGuarded([&] {
            if (active == m_productionWindow)
                refreshScenes();
            configureMenus();
        });
    });
}

void Document::windowControllerClosed(WindowController* controller)
{
    m_windowControllers.removeAll(controller);
    controller->deleteLater();
    if (controller == m_productionWindow)
        finishClosing();
}

void Document::showWindows()
{
    for (WindowController* controller : std::as_const(m_windowControllers))
        controller->showWindow();
}

QLineEdit* Document::tfTitle() const
{
    return m_ui ? m_ui->tfTitle : nullptr;
}

QLabel* Document::imgTitleLock() const
{
    return m_ui ? m_ui->imgTitleLock : nullptr;
}

QLabel* Document::lblTimecode() const
{
    return m_ui ? m_ui->lblTimecode : nullptr;
}

QTabWidget* Document::tbScenes() const
{
    return m_ui ? m_ui->tbScenes : nullptr;
}

DualTableViewScrollView* Document::lstScenesCurrent() const
{
    return m_ui ? m_ui->lstScenesCurrent : nullptr;
}

DualTableViewScrollView* Document::lstScenesCurrentScenes() const
{
    return m_ui ? m_ui->lstScenesCurrentScenes : nullptr;
}

QTableView* Document::lstScenesPrevious() const
{
    return m_ui ? m_ui->lstScenesPrevious : nullptr;
}

QTableView* Document::lstScenesWishList() const
{
    return m_ui ? m_ui->lstScenesWishList : nullptr;
}

void Document::windowControllerDidLoadNib(WindowController* controller)
{
    m_retainedObjects.clear();

    // The two current-scene tables scroll as one.
    m_ui->lstScenesCurrent->setSynchronizedScrollView(m_ui->lstScenesCurrentScenes);
    m_ui->lstScenesCurrentScenes->setSynchronizedScrollView(m_ui->lstScenesCurrent);
    connect(m_ui->tbScenes, &QTabWidget::currentChanged, this, [this](int index) {
        const QString identifier = m_ui->tbScenes->widget(index)->objectName();
        runGuarded([&] { tabViewDidSelectTabViewItem(identifier); });
    });
    setUpSceneTables();
    setUpTitleGuard();

    if (m_startingNewFile)
        QTimer::singleShot(0, this, [this, controller = QPointer<WindowController>(controller)] {
            runGuarded([&] { getFileNameForNewFile(controller); });
        });
    if (m_production) {
        setupWindowForProduction();
        m_ui->tfTitle->setFocus(Qt::OtherFocusReason);
    } else {
        setTitleLocked(true);
    }
    updateWindowTitle();
    refreshTimecode();
}

void Document::setTitleLocked(bool locked)
{
    const QString name = locked ? QStringLiteral("Locked") : QStringLiteral("Unlocked");
    m_ui->imgTitleLock->setPixmap(QPixmap(QStringLiteral(":/images/") + name + QStringLiteral(".png")));
    m_ui->imgTitleLock->setAccessibleName(name);
}

void Document::setupWindowForProduction()
{
    if (!m_ui || !m_production)
        return;
    m_ui->tfTitle->setText(m_production->movieTitle().value_or(QString()));
    m_ui->tfTitle->setReadOnly(true);
    setTitleLocked(true);
    m_scenesCurrentSortOrderIdentifier = QStringLiteral("sceneNumber");
    displaySceneList(1);
    updateWindowTitle();
}

QString Document::windowTitleForDocumentDisplayName() const
{
    QString title = m_production ? m_production->movieTitle().value_or(QString()) : QString();
    if (title.isEmpty())
        title = m_thisFileName.isEmpty() ? tr("Untitled") : QFileInfo(m_thisFileName).completeBaseName();
    return title;
}

void Document::updateWindowTitle()
{
    if (QWidget* production = window())
        production->setWindowTitle(windowTitleForDocumentDisplayName() +
                                   (m_readOnly ? QLatin1String(ReadOnlyMarker) : QLatin1String()));
}

void Document::refreshTimecode()
{
    if (!m_ui)
        return;
    QString text;
    QColor colour;
    if (const auto start = AppController::timecodeStart()) {
        text = QStringLiteral("Started: %1 %2")
                   .arg(QLocale().toString(start->date(), QLocale::ShortFormat),
                        start->time().toString(QStringLiteral("HH:mm:ss")));
        colour = start->date() == TimecodeClock::now().date() ? AppController::redColor()
                                                              : AppController::yellowColor();
    } else {
        text = QStringLiteral("Not set");
        colour = Qt::white;
    }
    m_ui->lblTimecode->setText(text);
    QPalette palette = m_ui->lblTimecode->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Window, QColor(32, 32, 32));
    m_ui->lblTimecode->setPalette(palette);
}

// ---- closing ----

bool Document::windowShouldClose()
{
    return AlertWindowController::run(LocalizedStrings::text("MESSAGE1026TITLE"),
                                      LocalizedStrings::text("MESSAGE1026"), LocalizedStrings::text("NO"),
                                      LocalizedStrings::text("YES")) != 1;
}

void Document::windowWillClose()
{
    closeAllWindows();
    runGuarded([this] { setThisFileName(QString()); });
}

void Document::closeAllWindows()
{
    bool closedOne = true;
    while (closedOne) {
        closedOne = false;
        const QList<WindowController*> controllers = m_windowControllers;
        for (WindowController* controller : controllers) {
            if (controller->windowNibName() == QLatin1String(WindowNibName) || controller->isClosed())
                continue;
            controller->close();
            closedOne = true;
            break;
        }
    }
}

void Document::performClose()
{
    if (QWidget* production = window())
        production->close();
    else
        close();
}

void Document::close()
{
    if (m_productionWindow && !m_productionWindow->isClosed()) {
        m_productionWindow->close();
        return;
    }
    windowWillClose();
    finishClosing();
}

void Document::finishClosing()
{
    if (m_closed)
        return;
    m_closed = true;
    emit closed(this);
}
