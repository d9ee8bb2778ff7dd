// The document's life: opening a file and making a new one through its ProductionFile (with the
// alerts they answer), the production window, and the closing road with its ordered teardown. The menu
// commands are in DocumentCommands.cpp.
#include "app/Document.h"

#include "app/AppController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "platform/core/ProductionWriteLock.h"
#include "platform/core/ResourcePaths.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/WindowController.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"
#include "ui/StatusColors.h"
#include "ui/TimecodeClock.h"
#include "ui/TimecodeSettings.h"
#include "ui_Document.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>

namespace
{

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Success is not looked at here: an outcome that succeeded and still carries an alert is shown as
// well, and a failure without one stays silent.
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

Document::Document(QObject* parent) : DocumentDelegate(parent) {}

// The store is still open here only when the document is deleted without having gone through
// close(). The teardown can raise a close error, and an exception must not leave a destructor, so
// it runs inside the command guard.
Document::~Document()
{
    if (m_file)
        runGuarded([this] { closeCurrentProductionDatabase(); });
    // Windows parented to the document are deleted by the QObject base after this body has run.
    // Without their signals cut first, a late close could reach a document whose members are
    // already being destroyed.
    for (WindowController* controller : std::as_const(m_windowControllers))
        disconnect(controller, nullptr, this, nullptr);
}

// Only sets a flag, which windowControllerDidLoadNib() reads once. It must therefore be called
// before makeWindowControllers(); set later, it would not bring up the name panel.
void Document::initWithType()
{
    m_startingNewFile = true;
}

QStringList Document::writableTypes()
{
    return {QString::fromLatin1(ProductionType)};
}

// Only the text after the last dot counts, so "Film.v2.CORVINA" is a production and
// "Film.corvina.bak" is not.
QString Document::typeForPath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String(ProductionExtension), Qt::CaseInsensitive) == 0
               ? QString::fromLatin1(ProductionType)
               : QString();
}

// "Film" becomes "Film.corvina" and "Film.v2" becomes "Film.v2.corvina", as "v2" is not the
// production extension. An empty path stays empty, so a cancelled choice never turns into a file
// named by its extension alone.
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
    // setThisFileName() answers nothing, so success is read from the store, which is looked up
    // through m_file and is null when the opening failed.
    return m_production != nullptr;
}

// ---- opening ----

void Document::setThisFileName(const QString& path)
{
    // The old production goes before the name changes: listeners to aboutToCloseConnection() still
    // see its path, and its lock is released before a new one is taken, which matters when the
    // same file is opened again. If the teardown raises an error, the new path is not opened.
    if (m_file)
        closeCurrentProductionDatabase();
    // The name is stored before the opening and stays when that fails, so a path in thisFileName()
    // does not prove that a store exists. Ask currentProduction() for that.
    m_thisFileName = path;
    if (path.isEmpty())
        return;
    openFile(path);
    updateWindowTitle();
}

QString Document::writeLockPath(const QString& productionPath)
{
    return ProductionWriteLock::lockPath(productionPath);
}

bool Document::openFile(const QString& path)
{
    // The lock is taken before the file is looked at, so two programs never both open it for
    // changes. A lock that cannot be made (a read-only folder) leaves the decision to the file.
    ProductionWriteLock::Taking taking;
    // A path that is not an existing file gets no lock attempt; ProductionFile::open() still looks
    // at it and supplies the outcome to tell.
    if (QFileInfo(path).isFile())
        taking = ProductionWriteLock::take(path);
    const bool lockedElsewhere = taking.outcome == ProductionWriteLock::Outcome::HeldElsewhere;
    m_lockHolder = taking.holder;
    ProductionFile::Opening opening = ProductionFile::open(path, lockedElsewhere);
    m_file = std::move(opening.file);
    // The lock is kept only for a file open for changes. In the other cases it stays in the local
    // variable and goes with it on return, so a read-only or failed opening does not keep other
    // programs out.
    if (m_file && !m_file->isReadOnly())
        m_writeLock = std::move(taking.lock);
    tell(opening.outcome);
    return m_file != nullptr;
}

QString Document::readOnlyNotice() const
{
    if (!isReadOnly())
        return QString();
    switch (m_file->readOnlyCause()) {
    case ProductionFile::ReadOnlyCause::LockedForSync:
        return LocalizedStrings::text("READONLYLOCKED");
    case ProductionFile::ReadOnlyCause::FileNotWritable:
        return LocalizedStrings::text("READONLYFILE");
    case ProductionFile::ReadOnlyCause::FolderNotWritable:
        return LocalizedStrings::text("READONLYFOLDER");
    case ProductionFile::ReadOnlyCause::NewerVersion:
        return LocalizedStrings::text("READONLYNEWER")
            .arg(m_production ? m_production->corvinaVersion().value_or(QString()) : QString());
    case ProductionFile::ReadOnlyCause::OpenElsewhere:
        return LocalizedStrings::text("READONLYELSEWHERE").arg(m_lockHolder);
    // showReadOnlyState() takes an empty notice to mean that the file may be changed, so these
    // causes fall through to the general text instead of returning nothing.
    case ProductionFile::ReadOnlyCause::ReadOnlyHeader:
    case ProductionFile::ReadOnlyCause::None:
        break;
    }
    return LocalizedStrings::text("READONLYHEADER");
}

// ---- teardown ----

void Document::closeCurrentProductionDatabase()
{
    // The scenes are given back while the store still exists. m_production reads through m_file,
    // so once the file is dropped there is nothing left to give them back to.
    if (m_production)
        m_production->releaseScenes(m_scenes, false);
    m_scenes.clear();
    // The model lets go of the production and reloads empty before the store goes, so that the
    // tables do not ask a destroyed production for rows. It is null until the scene tables are set
    // up.
    if (m_sceneListModel) {
        m_sceneListModel->setProduction(nullptr);
        m_sceneListModel->reload();
    }

    if (!m_file)
        return;
    // The document is without a file afterwards, even when the connection would not close.
    const auto dropFile = qScopeGuard([this] {
        // The file goes before the lock: were the lock released first, another program could take
        // it while this connection still existed.
        m_file.reset();
        m_writeLock.reset();
    });
    // The callback runs while database() and currentProduction() still answer, giving listeners a
    // last chance to finalize statements. If close() throws, the scope guard above still drops the
    // file and the lock.
    m_file->close([this] { emit aboutToCloseConnection(); });
}

// ---- new file ----

void Document::getFileNameForNewFile(WindowController* controller)
{
    // The window is shown first so that the save panel has a visible parent. The controller is
    // null when the window went away before the timer fired.
    if (controller)
        controller->showWindow();
    const QString path = askForProductionPath(QStringLiteral("New Production.corvina"),
                                              LocalizedStrings::text("NEWFILEFAILEDTITLE"));
    // Cancel, a refused name and a failed creation all end the untitled document, without the
    // closing question. Any alert has been shown by then.
    if (path.isEmpty() || !makeNewFile(path)) {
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
    if (AppController* application = AppController::shared())
        application->addRecentFile(m_thisFileName);
    // Even a new file can open read-only. Its title then stays locked, as
    // setupWindowForProduction() left it.
    if (isReadOnly())
        return;
    // A new production starts with its title ready for typing. Both calls are needed, as
    // setTitleLocked() changes only the picture and the button.
    tfTitle()->setReadOnly(false);
    setTitleLocked(false);
    tfTitle()->setFocus(Qt::OtherFocusReason);
}

QString Document::refusalOfFileName(const QString& path)
{
    // A "/" typed into the name makes the panel answer a path into a folder that is not there.
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return LocalizedStrings::text("FILENAMESLASH");
    QString base = info.fileName();
    // The extra 1 is the dot. For "  .corvina", 7 + 1 characters are cut from 10, leaving two
    // spaces, which the next check refuses as blank.
    if (!typeForPath(base).isEmpty())
        base.chop(qsizetype(qstrlen(ProductionExtension)) + 1);
    if (base.trimmed().isEmpty())
        return LocalizedStrings::text("FILENAMEBLANK");
    return QString();
}

QString Document::askForProductionPath(const QString& proposedName, const QString& failureTitle)
{
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Save;
    request.title = LocalizedStrings::text("STARTNEWFILETITLE");
    request.proposedName = proposedName;
    request.folder = AppController::documentsFolder();
    request.allowedFileTypes = {QString::fromLatin1(ProductionExtension)};
    // The panel's own replace question is off because the extension may be added only after the
    // panel closes. Typing "Film" when "Film.corvina" exists has to raise the question for the
    // latter, which is done at the end of this method.
    request.confirmsReplacing = false;
    const QString chosen = FilePanel::run(window(), request);
    if (chosen.isEmpty())
        return QString();
    // A name with a slash would name a folder that is not there; one of spaces a file without a
    // title; an open production cannot be replaced: each is refused before the replace question.
    QString refusal = refusalOfFileName(chosen);
    // The refusal above judges the name as chosen; the checks from here on use the completed path,
    // which is the file that would really be written.
    const QString path = withProductionExtension(chosen);
    if (refusal.isEmpty() && isPathOfOpenDocument(path))
        refusal = LocalizedStrings::text(QFileInfo(path).canonicalFilePath() ==
                                                 QFileInfo(m_thisFileName).canonicalFilePath()
                                             ? "SAVEASOPENFILE"
                                             : "FILEISOPEN")
                      .arg(nativePath(path));
    if (!refusal.isEmpty()) {
        AlertWindowController::notice(failureTitle, refusal);
        return QString();
    }
    if (QFileInfo::exists(path) &&
        !AlertWindowController::question(LocalizedStrings::text("REPLACEFILETITLE"),
                                         LocalizedStrings::text("REPLACEFILE").arg(nativePath(path))))
        return QString();
    return path;
}

// The outcome is told here, so the caller has only to stop when the answer is false.
bool Document::makeNewFile(const QString& path)
{
    const ProductionFileOutcome outcome = ProductionFile::makeNew(path, ResourcePaths::productionTemplate(),
                                                                  AppController::pickListFileLocation());
    tell(outcome);
    return outcome.succeeded;
}

bool Document::isPathOfOpenDocument(const QString& path) const
{
    // Canonical paths resolve links and relative parts, so two spellings of one file match. The
    // canonical path of a file that does not exist is empty, so a new name is never taken for an
    // open one.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    // This document is put in by hand because it must be checked even without an application
    // controller. Meeting it again in the application's list does no harm.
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
    // This is set before the controller is added and the form set up, because window() and the
    // signal handlers recognise the production window by this pointer.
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
    // A second call for the same controller must not connect its signals twice, or each close
    // would be handled twice.
    if (!controller || m_windowControllers.contains(controller))
        return;
    controller->setDocument(this);
    if (!controller->parent())
        controller->setParent(this);
    m_windowControllers.append(controller);
    // Closing comes in two steps: windowWillClose of the production window runs the teardown while
    // the window still exists, and closed, from any window, then takes the controller off the
    // list.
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
    // The controller is still inside its own signal here, so its deletion waits for the event
    // loop. That also keeps the comparison below valid.
    controller->deleteLater();
    if (controller == m_productionWindow)
        finishClosing();
}

void Document::showWindows()
{
    for (WindowController* controller : std::as_const(m_windowControllers))
        controller->showWindow();
}

// This and the accessors below answer null, or an empty list, until makeWindowControllers() has
// built the form.
QLineEdit* Document::tfTitle() const
{
    return m_ui ? m_ui->tfTitle : nullptr;
}

QLabel* Document::lblReadOnly() const
{
    return m_ui ? m_ui->lblReadOnly : nullptr;
}

QSplitter* Document::splitScenesStatistics() const
{
    return m_ui ? m_ui->splitScenesStatistics : nullptr;
}

QList<QLineEdit*> Document::statisticFields() const
{
    if (!m_ui)
        return {};
    return {m_ui->tfScenes,
            m_ui->tfCredited,
            m_ui->tfRemaining,
            m_ui->tfScriptedEighths,
            m_ui->tfScriptedPages,
            m_ui->tfEighthsCredited,
            m_ui->tfPagesCredited,
            m_ui->tfRemainingEighths,
            m_ui->tfRemainingPages,
            m_ui->tfERT,
            m_ui->tfART,
            m_ui->tfVariance,
            m_ui->tfProjected,
            m_ui->tfRatio};
}

// setupWindowForProduction() enables these and showReadOnlyState() disables them for a read-only
// file. A new button that writes to the file belongs in this list, or it stays enabled on files
// that must not change.
QList<QPushButton*> Document::changeButtons() const
{
    if (!m_ui)
        return {};
    return {m_ui->cmdSceneAdd,  m_ui->cmdSceneDelete,      m_ui->cmdSceneRevise,  m_ui->cmdSceneUp,
            m_ui->cmdSceneDown, m_ui->cmdMakeSceneCurrent, m_ui->cmdWishSceneAdd, m_ui->cmdWishDelete};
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
    // Tabs are told apart by the object name of their page, not by index, so the page names in the
    // form must match those tabViewDidSelectTabViewItem() expects.
    connect(m_ui->tbScenes, &QTabWidget::currentChanged, this, [this](int index) {
        const QString identifier = m_ui->tbScenes->widget(index)->objectName();
        runGuarded([&] { tabViewDidSelectTabViewItem(identifier); });
    });
    setUpSceneTables();
    setUpTitleGuard();
    setUpLayout();

    // The zero timer puts the name panel off until the event loop runs again, after this setup has
    // finished. The QPointer covers a window that is gone by then.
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
    restoreWindowFrame();
}

// Changes only the lock picture and the button's text. Whether the field takes typing is set
// separately with setReadOnly(), and callers must keep the two in step.
void Document::setTitleLocked(bool locked)
{
    const QString name = locked ? QStringLiteral("Locked") : QStringLiteral("Unlocked");
    m_ui->imgTitleLock->setPixmap(QPixmap(QStringLiteral(":/images/") + name + QStringLiteral(".png")));
    m_ui->imgTitleLock->setAccessibleName(name);
    // The button names what it will do.
    m_ui->cmdTitleLock->setText(locked ? tr("Unlock") : tr("Lock"));
}

void Document::showReadOnlyState()
{
    if (!m_ui)
        return;
    const QString notice = readOnlyNotice();
    m_ui->lblReadOnly->setText(notice);
    m_ui->lblReadOnly->setVisible(!notice.isEmpty());
    if (notice.isEmpty())
        return;
    // This method only disables and never enables again; enabling is the work of
    // setupWindowForProduction(), which calls it afterwards.
    for (QPushButton* button : changeButtons())
        button->setEnabled(false);
    m_ui->cmdTitleLock->setEnabled(false);
    m_ui->tfTitle->setReadOnly(true);
}

void Document::setupWindowForProduction()
{
    if (!m_ui || !m_production)
        return;
    m_ui->tfTitle->setText(m_production->movieTitle().value_or(QString()));
    m_ui->tfTitle->setReadOnly(true);
    setTitleLocked(true);
    // Set before displaySceneList(1), which sorts the current scenes by this identifier.
    m_scenesCurrentSortOrderIdentifier = QStringLiteral("sceneNumber");
    m_ui->cmdTitleLock->setEnabled(true);
    for (QPushButton* button : changeButtons())
        button->setEnabled(true);
    // Moving needs a chosen row.
    m_ui->cmdSceneUp->setEnabled(false);
    m_ui->cmdSceneDown->setEnabled(false);
    displaySceneList(1);
    updateWindowTitle();
    // Must come after the enabling above, which takes no account of a read-only file.
    showReadOnlyState();
}

QString Document::windowTitleForDocumentDisplayName() const
{
    QString title = m_production ? m_production->movieTitle().value_or(QString()) : QString();
    // An empty title falls back to the file's name without its last extension, so
    // "Film.v2.corvina" shows as "Film.v2"; without a file it is "Untitled".
    if (title.isEmpty())
        title = m_thisFileName.isEmpty() ? tr("Untitled") : QFileInfo(m_thisFileName).completeBaseName();
    return title;
}

void Document::updateWindowTitle()
{
    QWidget* production = window();
    if (!production)
        return;
    // The production's title first; the file's name after it tells two copies of one production
    // apart, and the file path is the window's own.
    QString title = windowTitleForDocumentDisplayName();
    if (!m_thisFileName.isEmpty())
        title += QStringLiteral(" \u2014 ") + QFileInfo(m_thisFileName).fileName();
    production->setWindowTitle(title + (isReadOnly() ? QLatin1String(ReadOnlyMarker) : QLatin1String()));
    production->setWindowFilePath(m_thisFileName);
}

void Document::refreshTimecode()
{
    if (!m_ui)
        return;
    QString text;
    QColor colour;
    if (const auto start = TimecodeSettings::timecodeStart()) {
        text = QStringLiteral("Started: %1 %2")
                   .arg(QLocale().toString(start->date(), QLocale::ShortFormat),
                        start->time().toString(QStringLiteral("HH:mm:ss")));
        // Only the dates are compared, not the hours elapsed. A clock started at 23:50 shows red
        // that evening and yellow at the first refresh after midnight.
        colour = start->date() == TimecodeClock::now().date() ? StatusColors::redColor()
                                                              : StatusColors::yellowColor();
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
    // Only an answer of 1 keeps the window open; any other lets it close.
    return AlertWindowController::run(LocalizedStrings::text("MESSAGE1026TITLE"),
                                      LocalizedStrings::text("MESSAGE1026"), LocalizedStrings::text("NO"),
                                      LocalizedStrings::text("YES")) != 1;
}

void Document::windowWillClose()
{
    // The frame is kept under the file's path, so it is saved before the path is emptied below.
    saveWindowFrame();
    // The other windows close while the store is still open, since they may still use it as they
    // go.
    closeAllWindows();
    // The guard turns a close error into an alert, so the closing goes on to its end.
    runGuarded([this] { setThisFileName(QString()); });
}

void Document::closeAllWindows()
{
    bool closedOne = true;
    while (closedOne) {
        closedOne = false;
        // Closing a window changes m_windowControllers through windowControllerClosed(), so the
        // walk uses a copy and is left after one close. The next pass takes a fresh copy, without
        // pointers to windows closed along the way.
        const QList<WindowController*> controllers = m_windowControllers;
        for (WindowController* controller : controllers) {
            // Windows already closed must be skipped, or the outer loop would find the same one
            // again and not end.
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
    // Close closes the window the user works in: another window of the production closes by
    // itself; the production window closes the production, after the question.
    QWidget* active = QApplication::activeWindow();
    for (WindowController* controller : std::as_const(m_windowControllers))
        if (active && controller != m_productionWindow && !controller->isClosed() &&
            controller->window() == active) {
            active->close();
            return;
        }
    // Closing the widget itself, as the user would, brings up the question of windowShouldClose();
    // close() on the document goes through the controller and does not ask.
    if (QWidget* production = window())
        production->close();
    else
        close();
}

void Document::close()
{
    if (m_productionWindow && !m_productionWindow->isClosed()) {
        // The controller's signals run windowWillClose() and finishClosing(), so nothing more is
        // done here. Only a document without an open production window takes the two steps below
        // directly.
        m_productionWindow->close();
        return;
    }
    windowWillClose();
    finishClosing();
}

void Document::finishClosing()
{
    // Both closing routes end here, and closed() must go out only once. The flag is set before the
    // signal so that a listener calling close() again does not raise it a second time.
    if (m_closed)
        return;
    m_closed = true;
    emit closed(this);
}
