/*
 * Runs the attachment list of a scene's window: it loads the scene's links, shows them in a table
 * model, and adds, edits, opens, removes and deletes attachments. m_entityAttachments is the list
 * that showLinks() hands to the model, so a table row indexes both. Normally it holds links
 * retained from the production; while m_linking is set it holds unsaved offers made here. Database
 * changes go through runWrites(), which wraps them in a savepoint, and the cached lists are
 * changed after it succeeds. showLinks() then brings the model, row heights and buttons into line.
 */
#include "editors/SceneAttachmentsTab.h"

#include "Shared_Classes/Database_Classes/Attachment.h"
#include "Shared_Classes/Database_Classes/EntityAttachment.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "editors/SceneAttachmentsModel.h"
#include "editors/SceneWindowController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/print/TextMetrics.h"
#include "platform/widgets/FilePanel.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/ApplicationDelegate.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/DocumentWindowKinds.h"
#include "ui/MediaLibrary.h"
#include "ui/TableEditing.h"
#include "ui/Thumbnails.h"
#include "ui_SceneWindowController.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace
{

// Whether the file's bytes can be read and decoded as a picture.
bool readsAsPicture(const QString& path)
{
    // Decoding from a buffer leaves the file's name out of it, so the format is found from the
    // content. An empty file or one that is no picture gives a null image.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return !reader.read().isNull();
}

// The local files a drop names.
QStringList localFilesOf(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    // Folders, missing files and web addresses are left out; when nothing remains, the empty list
    // makes the drag or drop refused.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            paths << url.toLocalFile();
    return paths;
}

} // namespace

SceneAttachmentsTab::SceneAttachmentsTab(SceneWindowController& window, Ui::SceneWindowController& ui)
    : QObject(&window), m_window(window), m_ui(ui), m_production(window.production()),
      m_model(new SceneAttachmentsModel(window.production(), this))
{
    QTableView* table = m_ui.tvEntityAttachments;
    table->setModel(m_model);
    keepEditsInPlace(table);
    table->setWordWrap(true);
    table->verticalHeader()->hide();
    table->setColumnWidth(SceneAttachmentsModel::SelectColumn, 30);
    table->setColumnWidth(SceneAttachmentsModel::ImageColumn, 90);
    table->setColumnWidth(SceneAttachmentsModel::TitleColumn, 200);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setIconSize(QSize(Thumbnails::ListWidth, 64));
    // The check boxes appear in linking mode, where toggleLinking() shows this column and
    // leaveLinking() hides it again.
    table->setColumnHidden(SceneAttachmentsModel::SelectColumn, true);
    // A double click on a title or a description edits it, as does a click on the selected row's
    // text; a double click on the thumbnail opens the attachment.
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed);
    table->setAcceptDrops(true);
    table->viewport()->setAcceptDrops(true);
    table->setDropIndicatorShown(false);
    // Kept apart from the form: the viewport still sends events while the window is torn down,
    // after the form that names it has gone.
    m_viewport = table->viewport();
    // Drag and drop events of a table arrive at its viewport, so the filter sits there and gets
    // them before the view does.
    m_viewport->installEventFilter(this);

    m_model->setEditHandler([this](int row, SceneAttachmentsModel::Column column, const QString& typed) {
        // The model calls this from setData() before it changes its own row. The attachment is
        // looked up by the link at the same index, so a row past the end of the list is refused.
        if (readOnly() || row >= m_entityAttachments.size())
            return false;
        const qint64 attachmentID = m_entityAttachments.at(row)->attachmentID();
        const bool stored = runWrites("attachment_edit", [&] {
            Borrowing<Attachment> held(m_production, &ProductionCache::releaseAttachments);
            m_production->retainAttachment(held.records(), attachmentID);
            const std::shared_ptr<Attachment> attachment = held.first();
            if (!attachment)
                return;
            if (column == SceneAttachmentsModel::TitleColumn)
                attachment->setTitle(typed);
            else
                attachment->setDescription(typed);
            attachment->save();
        });
        if (!stored) {
            // The cached attachment shows the file again.
            QMetaObject::invokeMethod(
                this, [this] { load(); }, Qt::QueuedConnection);
            // The reload above is queued because load() resets the model, which must not happen
            // while the model is still inside setData().
            return false;
        }
        // The model takes over the new description after this handler has answered true. Measuring
        // at once would use the old text, so the row heights are set from a queued call.
        if (column == SceneAttachmentsModel::DescriptionColumn)
            QMetaObject::invokeMethod(
                this, [this] { applyRowHeights(); }, Qt::QueuedConnection);
        return true;
    });
    connect(table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == SceneAttachmentsModel::ImageColumn)
            runGuarded([&] { openAttachment(index.row()); });
    });
    connect(m_ui.cmdAttachmentView, &QPushButton::clicked, this,
            [this] { runGuarded([&] { openAttachment(selectedRow()); }); });
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Linking mode works with ticks, so a selection is cleared as soon as it is made. Clearing
        // raises this signal again, and the test for a selection ends that second round.
        if (m_linking && m_ui.tvEntityAttachments->selectionModel()->hasSelection())
            m_ui.tvEntityAttachments->clearSelection();
        configureButtons();
    });
    // A new column width changes where the descriptions wrap, and with it the height each row
    // needs.
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { applyRowHeights(); });
    connect(m_ui.cmdAttachmentFile, &QPushButton::clicked, this,
            [this] { runGuarded([&] { addFromFile(); }); });
    connect(m_ui.cmdAttachmentPhoto, &QPushButton::clicked, this,
            [this] { runGuarded([&] { addPhotos(); }); });
    connect(m_ui.cmdAttachmentVideoFeed, &QPushButton::clicked, this,
            [this] { runGuarded([&] { addStill(); }); });
    connect(m_ui.cmdAttachmentDrawing, &QPushButton::clicked, this,
            [this] { runGuarded([&] { addDrawing(); }); });
    connect(m_ui.cmdAttachmentUnlinkedAttachment, &QPushButton::clicked, this,
            [this] { runGuarded([&] { toggleLinking(); }); });
    connect(m_ui.cmdAttachmentDelete, &QPushButton::clicked, this,
            [this] { runGuarded([&] { deleteAttachment(); }); });
    // Stills are written on the capture's own thread; the context queues the notice to this one.
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
            [this](const QString& name, QObject*, const QVariantMap& userInfo) {
                // The notice goes to whoever listens, not to one tab; photoCaptured() picks out
                // the stills this tab asked for by their path.
                if (name == QLatin1String(VideoWindowKind::PhotoCapturedNotification))
                    runGuarded([&] { photoCaptured(userInfo.value(QStringLiteral("Path")).toString()); });
            });
    configureButtons();
}

SceneAttachmentsTab::~SceneAttachmentsTab()
{
    closeFileWindows();
    // In linking mode the list holds offers made in toggleLinking(), which were never retained
    // from the production, so there is nothing to release.
    if (!m_linking && m_production && !m_entityAttachments.isEmpty())
        m_production->releaseEntityAttachments(m_entityAttachments, false);
}

bool SceneAttachmentsTab::readOnly() const
{
    return !m_production || !m_production->permanentListsWritable();
}

void SceneAttachmentsTab::configureButtons()
{
    const bool writable = !readOnly();
    // Adding and deleting are off in linking mode, because the list then shows offers and not the
    // scene's own links.
    const bool adding = writable && !m_linking;
    for (QPushButton* button : {m_ui.cmdAttachmentFile, m_ui.cmdAttachmentPhoto, m_ui.cmdAttachmentDrawing,
                                m_ui.cmdAttachmentVideoFeed})
        button->setEnabled(adding);
    // Buttons with nothing behind them stay off.
    m_ui.cmdAttachmentVidPics->setEnabled(false);
    m_ui.cmdAttachmentDocument->setEnabled(false);
    m_ui.cmdAttachmentUnlinkedAttachment->setEnabled(writable);
    const bool selected = m_ui.tvEntityAttachments->selectionModel()->hasSelection();
    m_ui.cmdAttachmentDelete->setEnabled(adding && selected);
    m_ui.cmdAttachmentView->setEnabled(!m_linking && selected);
    m_model->setEditable(writable);
}

void SceneAttachmentsTab::load()
{
    // What was held before is given back first, so load() can be called repeatedly, for another
    // scene or after a failed edit. Without a production or a scene the table stays empty.
    giveBack();
    const std::shared_ptr<Scene> scene = m_window.scene();
    if (!m_production || !scene)
        return;
    // The 1 matches the entity type that addAttachment() and leaveLinking() write on the links of
    // a scene.
    m_production->retainEntityAttachments(m_entityAttachments, scene->sceneID(), 1);
    record::stableSort(m_entityAttachments, &EntityAttachment::sortEntityAttachmentsBySortOrder);
    showLinks(m_entityAttachments);
}

void SceneAttachmentsTab::giveBack()
{
    closeFileWindows();
    // Leaving without saving also empties m_entityAttachments, so the release below does not hand
    // the production offers that it never gave out.
    if (m_linking)
        leaveLinking(false);
    // The model keeps shared pointers to the links, so it is emptied before they are released.
    m_model->setLinks({});
    if (m_production && !m_entityAttachments.isEmpty())
        m_production->releaseEntityAttachments(m_entityAttachments, false);
    m_entityAttachments.clear();
    configureButtons();
}

void SceneAttachmentsTab::showLinks(const QList<std::shared_ptr<EntityAttachment>>& links)
{
    m_model->setLinks(links);
    applyRowHeights();
    configureButtons();
}

void SceneAttachmentsTab::applyRowHeights()
{
    QTableView* table = m_ui.tvEntityAttachments;
    QFont font = table->font();
    font.setPointSize(13);
    const float width = float(table->columnWidth(SceneAttachmentsModel::DescriptionColumn));
    // Every row is at least 74 high: only a description of more than a line or two is measured.
    table->verticalHeader()->setDefaultSectionSize(74);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString description = m_model->description(row);
        int height = 74;
        if (!description.isEmpty()) {
            // The fraction is cut off and 10 is added as margin. A measured 95.7 gives 95 + 10 =
            // 105; a measured 60.2 gives 70, which is raised to 74.
            height = int(std::trunc(TextMetrics::heightForWidth(description, width, font))) + 10;
            if (height <= 73)
                height = 74;
        }
        // Rows that already have the right height are left alone, which spares the table a new
        // layout for each of them while a column is dragged.
        if (table->rowHeight(row) != height)
            table->setRowHeight(row, height);
    }
}

bool SceneAttachmentsTab::runWrites(const char* name, const std::function<void()>& body)
{
    // Read-only data is refused here as well as in the callers, since the permission may change
    // between a button's click and the write, for instance while a panel or a question is open.
    if (readOnly())
        return false;
    return runGuarded([&] {
        // The savepoint makes the body one unit: an exception from it skips the commit and travels
        // to runGuarded(), whose answer tells the caller whether the writes were kept. Callers
        // must therefore leave the cached lists alone until this returns true.
        Savepoint guard(m_production->database(), name,
                        {DatabaseError::SaveFailed, QStringLiteral("editors/SceneAttachmentsTab"),
                         QString::fromLatin1(name)});
        body();
        guard.commit();
    });
}

bool SceneAttachmentsTab::addAttachment(const QString& title, const QString& fileName, qint64 objectType,
                                        const QString& path)
{
    // The scene is fetched once and held for the whole call, so the link gets the id of the scene
    // that was checked here.
    const std::shared_ptr<Scene> scene = m_window.scene();
    if (!scene || m_linking)
        return false;
    // Created outside the write body because the link outlives it: on success it joins both the
    // production's list and this tab's list.
    auto link = std::make_shared<EntityAttachment>();
    const bool added = runWrites("attachment_add", [&] {
        Attachment attachment;
        attachment.setTitle(title);
        attachment.setFileName(fileName);
        attachment.setObjectType(objectType);
        // The attachment goes in first, because its file, its thumbnail and the link below all
        // belong to the record and the link needs its id.
        attachment.insertIntoDatabase(m_production);
        if (!path.isEmpty()) {
            // A drawing arrives with an empty path and skips this step. For a file, failing to
            // store either the content or the thumbnail throws, so neither the attachment nor the
            // link is committed.
            if (!attachment.saveObjectFromFile(path) ||
                !attachment.saveThumbnail(Thumbnails::thumbnailFromFile(path)))
                throw DatabaseError(QString::fromLatin1(DatabaseError::SaveFailed));
        }
        link->setAttachmentID(attachment.attachmentID());
        link->setEntityID(scene->sceneID());
        link->setEntityType(1);
        link->setSortOrder(m_entityAttachments.isEmpty() ? 0 : m_entityAttachments.last()->sortOrder());
        link->insertIntoDatabase(m_production);
    });
    // A link that still has id 0 was not inserted and must not enter the lists.
    if (!added || link->entityAttachmentID() == 0)
        return false;
    // The link was made here and not retained, so its user count is raised by hand. That balances
    // the later releaseEntityAttachments(), which treats it like the retained links. The table is
    // not refreshed here; the callers do that, once for several files.
    link->setUserCount(link->userCount() + 1);
    m_production->entityAttachments().append(link);
    m_entityAttachments.append(link);
    return true;
}

void SceneAttachmentsTab::addFromFile()
{
    // The file window stays open beside this one, so its callback can come much later;
    // attachFile() therefore checks the state again.
    if (readOnly() || m_linking || !m_window.scene())
        return;
    // What the file window shows becomes an attachment of this scene.
    if (DocumentDelegate* document = m_window.documentDelegate())
        m_fileWindows.append(document->openFileWindow(
            this, [this](const QString& path, bool pdf) { runGuarded([&] { attachFile(path, pdf); }); }));
}

bool SceneAttachmentsTab::attachFile(const QString& path, bool pdf)
{
    if (readOnly() || m_linking)
        return false;
    const QFileInfo info(path);
    // The title is the name without its last extension: "plan.v2.pdf" gives "plan.v2". A name such
    // as ".pdf" leaves nothing, so the substitute title is used.
    const QString title = info.completeBaseName().isEmpty() ? tr("From File") : info.completeBaseName();
    // The object type is 4 for a PDF and 2 for anything else the file window shows, the same 2
    // that pictures and stills get.
    if (!addAttachment(title, info.fileName(), pdf ? 4 : 2, path))
        return false;
    showLinks(m_entityAttachments);
    return true;
}

void SceneAttachmentsTab::closeFileWindows()
{
    // The list is copied and emptied before any window is closed, so a call that comes back here
    // during a close finds nothing left to do. Windows that are already gone read as null and are
    // skipped.
    const QList<QPointer<WindowController>> open = m_fileWindows;
    m_fileWindows.clear();
    for (const auto& window : open)
        if (window && !window->isClosed())
            window->close();
}

int SceneAttachmentsTab::selectedRow() const
{
    const QModelIndexList rows = m_ui.tvEntityAttachments->selectionModel()->selectedRows();
    // The -1 for no selection is turned away by the row check in openAttachment().
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void SceneAttachmentsTab::addPhotos()
{
    if (readOnly() || m_linking)
        return;
    MediaLibrary& library = ApplicationDelegate::shared()->mediaLibrary();
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Open;
    request.title = tr("Photo");
    request.folder = library.picturesFolder();
    request.allowedFileTypes = {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("tif"),
                                QStringLiteral("tiff"), QStringLiteral("bmp"),  QStringLiteral("png"),
                                QStringLiteral("gif"),  QStringLiteral("wmf")};
    request.typesName = tr("Pictures");
    request.allowsMultipleSelection = true;
    // An empty list means that nothing was chosen, and then nothing is added and no message
    // appears.
    const QStringList paths = FilePanel::runForFiles(m_window.window(), request);
    if (!paths.isEmpty())
        addPictureFiles(paths, true);
}

bool SceneAttachmentsTab::addPictureFiles(const QStringList& paths, bool chosenInPanel)
{
    if (readOnly() || m_linking)
        return false;
    QStringList unreadable;
    bool any = false;
    // Each file is added in a savepoint of its own, so one file's failure does not undo those
    // before it. For a drop of a readable picture, a text file and a picture that does not decode,
    // the first is attached, the second passed over and the third named in the message; the answer
    // is true.
    for (const QString& path : paths) {
        // A file dropped that is named as no picture is passed over (the drop is refused); one
        // chosen in the panel is named in the message with the pictures that do not read.
        if (!Utilities::stringIsImageFile(path) && !chosenInPanel)
            continue;
        if (!Utilities::stringIsImageFile(path) || !readsAsPicture(path)) {
            unreadable << QFileInfo(path).fileName();
            continue;
        }
        const QFileInfo info(path);
        const QString title =
            info.completeBaseName().isEmpty() ? QStringLiteral("From Photos") : info.completeBaseName();
        // A failed write ends the loop, and the remaining files are not tried.
        if (!addAttachment(title, info.fileName(), 2, path))
            break;
        any = true;
    }
    // One queued refresh covers all the files added, so the table is rebuilt once, after the
    // current drop or click has been handled.
    if (any)
        QMetaObject::invokeMethod(
            this, [this] { showLinks(m_entityAttachments); }, Qt::QueuedConnection);
    if (!unreadable.isEmpty())
        AlertWindowController::run(tr("Attachment"),
                                   tr("These files could not be read as pictures and were not attached:") +
                                       QStringLiteral("\n") + unreadable.join(QStringLiteral("\n")),
                                   tr("OK"));
    return any;
}

bool SceneAttachmentsTab::acceptDrop(const QMimeData* data)
{
    if (readOnly() || m_linking)
        return false;
    const QStringList paths = localFilesOf(data);
    // The drop counts as accepted when at least one file was attached, even if others were not.
    return !paths.isEmpty() && addPictureFiles(paths);
}

void SceneAttachmentsTab::addStill()
{
    if (readOnly() || m_linking)
        return;
    ApplicationDelegate* app = ApplicationDelegate::shared();
    if (!app || !app->videoWindowController()) {
        AlertWindowController::run(QStringLiteral("Video Feed"),
                                   QStringLiteral("The live video feed is not active."),
                                   QStringLiteral("OK"));
        return;
    }
    const QString path = TemporaryFolder::uniquePath(QStringLiteral("jpg"));
    if (path.isEmpty())
        return;
    // Nothing may lie at the path beforehand, so that a file found there later is the capture.
    QFile::remove(path);
    // The path is noted before the capture is asked for, so the notice finds it however soon it
    // arrives.
    m_pendingPhotos << path;
    app->capturePhotoToFile(path);
}

void SceneAttachmentsTab::photoCaptured(const QString& path)
{
    // Only a path that addStill() noted is taken, which keeps out stills captured for another
    // window.
    const qsizetype at = m_pendingPhotos.indexOf(path);
    if (at < 0 || path.isEmpty())
        return;
    // Taken off the list before the other checks, so a still is handled at most once. One that
    // arrives after the window has closed, in linking mode or when the data is read-only is not
    // attached.
    m_pendingPhotos.removeAt(at);
    if (m_window.isClosed() || m_linking || readOnly())
        return;
    if (addAttachment(QStringLiteral("Video Feed Capture"), path, 2, path))
        QMetaObject::invokeMethod(
            this, [this] { showLinks(m_entityAttachments); }, Qt::QueuedConnection);
}

void SceneAttachmentsTab::addDrawing()
{
    if (readOnly() || m_linking)
        return;
    // Type 3 is what the model shows with the drawing icon. The empty path means that no content
    // or thumbnail is stored yet.
    if (addAttachment(QStringLiteral("New Drawing"), QString(), 3, QString()))
        showLinks(m_entityAttachments);
}

void SceneAttachmentsTab::toggleLinking()
{
    const std::shared_ptr<Scene> scene = m_window.scene();
    if (readOnly() || !scene)
        return;
    // The same button starts linking and, on the second click, saves the ticks and ends it.
    if (m_linking) {
        leaveLinking(true);
        return;
    }
    // What is linked now is chosen from the list; a file window's file would have no place in it.
    closeFileWindows();
    // The scene's own links leave the model and go back to the production before the list is
    // reused for offers. leaveLinking() retains them anew when saving.
    m_model->setLinks({});
    if (!m_entityAttachments.isEmpty())
        m_production->releaseEntityAttachments(m_entityAttachments, false);
    m_entityAttachments.clear();
    {
        Borrowing<Attachment> unlinked(m_production, &ProductionCache::releaseAttachments);
        m_production->retainAttachments(unlinked.records(), scene->sceneID(), 1);
        // Each unlinked attachment gets a link object that exists in memory alone; it is inserted
        // only if ticked. The offers keep the attachment's id, so the borrowed attachment records
        // can go back at the end of this block.
        for (const auto& attachment : unlinked.records()) {
            auto offered = std::make_shared<EntityAttachment>();
            offered->setAttachmentID(attachment->attachmentID());
            offered->setProduction(m_production);
            offered->setSelected(false);
            m_entityAttachments.append(offered);
        }
    }
    // Set before showLinks(), whose call to configureButtons() has to see the new mode.
    m_linking = true;
    m_ui.cmdAttachmentUnlinkedAttachment->setText(tr("Save"));
    m_ui.tvEntityAttachments->setColumnHidden(SceneAttachmentsModel::SelectColumn, false);
    m_ui.tvEntityAttachments->clearSelection();
    // Stepping to another scene is blocked while offers are open, because they were gathered for
    // this scene.
    m_ui.cmdSceneNext->setEnabled(false);
    m_ui.cmdScenePrevious->setEnabled(false);
    showLinks(m_entityAttachments);
}

void SceneAttachmentsTab::leaveLinking(bool save)
{
    const std::shared_ptr<Scene> scene = m_window.scene();
    // The offers are set aside before the list is cleared, since the ticks in them are still
    // needed for saving below.
    const QList<std::shared_ptr<EntityAttachment>> offered = m_entityAttachments;
    m_model->setLinks({});
    m_entityAttachments.clear();
    m_linking = false;
    m_ui.cmdAttachmentUnlinkedAttachment->setText(QStringLiteral("Unlinked Attachments"));
    m_ui.tvEntityAttachments->setColumnHidden(SceneAttachmentsModel::SelectColumn, true);
    m_ui.cmdSceneNext->setEnabled(true);
    m_ui.cmdScenePrevious->setEnabled(true);
    // Without saving, the list stays empty here. In that case giveBack() is the caller, and load()
    // fills the list afterwards if it started this.
    if (!save || !scene || !m_production) {
        configureButtons();
        return;
    }
    QList<std::shared_ptr<EntityAttachment>> links;
    m_production->retainEntityAttachments(links, scene->sceneID(), 1);
    // New links are numbered on from the highest sort order in use. With links at 0, 2 and 5, two
    // ticked offers get 6 and 7; with no links yet, the first gets 1.
    qint64 n = 0;
    for (const auto& link : std::as_const(links))
        n = std::max(n, link->sortOrder());
    QList<std::shared_ptr<EntityAttachment>> added;
    const bool saved = runWrites("attachment_link", [&] {
        for (const auto& link : offered) {
            if (!link->selected())
                continue;
            link->setEntityID(scene->sceneID());
            link->setEntityType(1);
            link->setSortOrder(++n);
            link->insertIntoDatabase(m_production);
            // Collected apart from the retained links, so that after a failed write none of the
            // new ones reaches the lists.
            added << link;
        }
    });
    if (saved)
        for (const auto& link : std::as_const(added)) {
            // As in addAttachment(), the count stands for this tab's hold on a link it did not
            // retain.
            link->setUserCount(link->userCount() + 1);
            m_production->entityAttachments().append(link);
            links.append(link);
        }
    // Reached after a failed write as well, so the scene's existing links come back into the table
    // either way.
    m_entityAttachments = links;
    record::stableSort(m_entityAttachments, &EntityAttachment::sortEntityAttachmentsBySortOrder);
    showLinks(m_entityAttachments);
}

void SceneAttachmentsTab::deleteAttachment()
{
    QTableView* table = m_ui.tvEntityAttachments;
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    if (readOnly() || m_linking || selected.isEmpty())
        return;
    const int row = selected.first().row();
    if (row >= m_entityAttachments.size())
        return;
    // The pointer is held across the question and the removal from the list, so the link can still
    // be released afterwards.
    const std::shared_ptr<EntityAttachment> link = m_entityAttachments.at(row);
    const int answer = AlertWindowController::run(
        tr("Attachment"), tr("Do you want to delete the attachment or just remove it from this scene?"),
        tr("REMOVE"), tr("DELETE"), tr("CANCEL"), 1);
    // Answer 1 deletes the link and keeps the attachment itself, which other scenes may still use.
    // Answer 2 deletes the attachment with all its links.
    if (answer == 1) {
        if (!runWrites("attachment_remove", [&] { link->deleteFromDatabase(); }))
            return;
        m_entityAttachments.removeAt(row);
        // The flag is true here because the record has left the database; a plain return of
        // records still stored passes false.
        m_production->releaseEntityAttachments({link}, true);
    } else if (answer == 2) {
        Borrowing<Attachment> attachment(m_production, &ProductionCache::releaseAttachments);
        m_production->retainAttachment(attachment.records(), link->attachmentID());
        // The links are gathered by attachment and not by scene, because links from elsewhere
        // would otherwise be left pointing at a deleted attachment.
        QList<std::shared_ptr<EntityAttachment>> every;
        m_production->retainEntityAttachmentsForAttachmentID(every, link->attachmentID());
        const bool deleted = runWrites("attachment_delete", [&] {
            for (const auto& each : std::as_const(every))
                each->deleteFromDatabase();
            if (attachment.first())
                attachment.first()->deleteFromDatabase();
        });
        // After a failed delete the extra hold on the links is given back as unchanged records,
        // and this tab's list keeps its row.
        if (!deleted) {
            m_production->releaseEntityAttachments(every, false);
            return;
        }
        m_entityAttachments.removeAt(row);
        // Every link of the attachment is gone from the file, so none stays cached.
        m_production->releaseEntityAttachments(every, true);
        // This tab's own hold on the link is separate from the one taken through the list above,
        // so it is released separately.
        m_production->releaseEntityAttachments({link}, true);
        m_production->releaseAttachments(attachment.records(), true);
        // The records were just released as deleted; emptying the list leaves the borrowing
        // nothing to give back a second time.
        attachment.records().clear();
    } else {
        return;
    }
    showLinks(m_entityAttachments);
}

void SceneAttachmentsTab::openAttachment(int row)
{
    // Callers pass the row unchecked, including the -1 from selectedRow().
    if (row < 0 || row >= m_entityAttachments.size() || !m_production)
        return;
    Borrowing<Attachment> held(m_production, &ProductionCache::releaseAttachments);
    m_production->retainAttachment(held.records(), m_entityAttachments.at(row)->attachmentID());
    const std::shared_ptr<Attachment> attachment = held.first();
    // Attachments of type 1 are not opened from here.
    if (!attachment || attachment->objectType() == 1)
        return;
    // Every other type goes to the drawing window, whether it is a picture, a PDF or a drawing.
    if (DocumentDelegate* document = m_window.documentDelegate())
        document->openDrawingWindow(m_production, attachment);
}

bool SceneAttachmentsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_viewport || watched != m_viewport.data())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A drag-enter event is a kind of drag-move event in Qt, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!readOnly() && !m_linking && !localFilesOf(drag->mimeData()).isEmpty()) {
            drag->setDropAction(Qt::CopyAction);
            // Any local file is enough to accept the drag; whether it is a picture is found out at
            // the drop, where acceptDrop() may still refuse it.
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Stays false if acceptDrop() throws inside the guard, so a failed drop is reported to its
        // source as ignored.
        bool accepted = false;
        runGuarded([&] { accepted = acceptDrop(drop->mimeData()); });
        if (accepted) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        // Handled even when refused, so the table view does not go on to treat the drop as its
        // own.
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
