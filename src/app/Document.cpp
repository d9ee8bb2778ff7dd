// The document's life: opening a file and making a new one through its ProductionFile (with the
// alerts they answer), the production window, and the closing road with its ordered teardown. The menu
// commands are in DocumentCommands.cpp.
#include "app/Document.h"

#include "app/AlertWindowController.h"
#include "app/AppController.h"
#include "app/CommandGuard.h"
#include "app/DualTableViewScrollView.h"
#include "app/SceneListModel.h"
#include "app/TimecodeClock.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "platform/core/ResourcePaths.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/WindowController.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "ui_Document.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScopeGuard>
#include <QTimer>

namespace
{

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void tell(const ProductionFileOutcome& outcome)
{
    if (outcome.hasAlert())
        AlertWindowController::notice(outcome.alertTitle, outcome.alertText);
}

void tellOpenFailed(const char* messageKey, const QString& path)
{
    AlertWindowController::notice(LocalizedStrings::text("OPENFAILEDTITLE"),
                                  LocalizedStrings::text(messageKey).arg(nativePath(path)));
}

} // namespace

Document::Document(QObject* parent) : QObject(parent) {}

Document::~Document()
{
    if (m_file)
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
    if (m_file)
        closeCurrentProductionDatabase();
    m_thisFileName = path;
    if (path.isEmpty())
        return;
    openFile(path);
    updateWindowTitle();
}

bool Document::openFile(const QString& path)
{
    ProductionFile::Opening opening = ProductionFile::open(path);
    m_file = std::move(opening.file);
    tell(opening.outcome);
    return m_file != nullptr;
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

    if (!m_file)
        return;
    // The document is without a file afterwards, even when the connection would not close.
    const auto dropFile = qScopeGuard([this] { m_file.reset(); });
    m_file->close([this] { emit aboutToCloseConnection(); });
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
    const ProductionFileOutcome outcome = ProductionFile::makeNew(path, ResourcePaths::productionTemplate(),
                                                                  AppController::pickListFileLocation());
    tell(outcome);
    return outcome.succeeded;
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
                                   (isReadOnly() ? QLatin1String(ReadOnlyMarker) : QLatin1String()));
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
