/*
 * Matches photo files to takes by time, lets the user correct the rows, and copies each kept file
 * into its take's folder. Loading waits for the first paint: eventFilter queues windowDidLoad,
 * which runs loadFiles once and then installs the take editor. The rows live in m_photoFiles;
 * editRow changes them there and hands the whole list to the model, and save works from the same
 * list. m_takes and m_takeLabels run in parallel, so an index found in one serves the other. The
 * takes stay retained until closing releases them.
 */
#include "media/GrabPhotosWindowController.h"

#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "media/MediaTexts.h"
#include "media/PhotoListModel.h"
#include "media/PictureView.h"
#include "queries/PhotoTree.h"
#include "store/Production.h"
#include "store/Savepoint.h"
#include "store/Utilities.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditorWindow.h"
#include "ui/TableEditing.h"
#include "ui/Thumbnails.h"
#include "ui_GrabPhotosWindowController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <optional>

using media::text;

namespace
{

// The take column's editor: a pop-up of the take labels.
class TakeLabelDelegate : public QStyledItemDelegate
{
public:
    TakeLabelDelegate(const QStringList& labels, QObject* parent)
        : QStyledItemDelegate(parent), m_labels(labels)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QComboBox(parent);
        editor->addItems(m_labels);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // A row without a take has no matching label, so indexOf gives -1 and the pop-up opens
        // with nothing chosen. If it is left like that, setModelData sees the -1 and writes
        // nothing.
        combo->setCurrentIndex(int(m_labels.indexOf(index.data(Qt::EditRole).toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* combo = static_cast<QComboBox*>(editor);
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentText(), Qt::EditRole);
    }

private:
    QStringList m_labels;
};

// A take's start or end as seconds since the epoch; none when empty or unreadable.
std::optional<qint64> takeMoment(const record::Text& stored)
{
    const QDateTime moment = Utilities::timeFromString(text(stored));
    if (!moment.isValid())
        return std::nullopt;
    // Whole seconds drop the fraction, as they do for the photo's moment in loadFiles: a take
    // ending at 12:00:05 still holds a photo taken at 12:00:05.900.
    return moment.toSecsSinceEpoch();
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

GrabPhotosWindowController::GrabPhotosWindowController(const QString& windowNibName,
                                                       DocumentDelegate* documentDelegate,
                                                       Production* production, const QStringList& files)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::GrabPhotosWindowController>()),
      m_documentDelegate(documentDelegate), m_production(production), m_filesList(files)
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);
    window->setWindowTitle(editors::documentWindowTitle(documentDelegate, tr("Grab Photos"), true));

    m_model = new PhotoListModel({QStringLiteral("slateTake"), QStringLiteral("rep"),
                                  QStringLiteral("discard"), QStringLiteral("photo")},
                                 this);
    if (!readOnly())
        m_model->setEditableColumns(
            {QStringLiteral("slateTake"), QStringLiteral("rep"), QStringLiteral("discard")});
    // Edits in the table go to editRow, which changes m_photoFiles and then refreshes the model
    // from it.
    m_model->setEditHandler(
        [this](int row, const QString& column, const QVariant& value) { editRow(row, column, value); });
    m_ui->lstPhotos->setModel(m_model);
    keepEditsInPlace(m_ui->lstPhotos);
    m_ui->lstPhotos->verticalHeader()->hide();
    m_ui->lstPhotos->verticalHeader()->setDefaultSectionSize(68);
    m_ui->lstPhotos->horizontalHeader()->setStretchLastSection(true);
    // Columns are numbered by their place in the model's list above: 0 is slateTake, 1 rep and 2
    // discard. The last one, photo, stretches over the remaining width. Reordering that list means
    // changing these numbers and the delegate's column in windowDidLoad.
    m_ui->lstPhotos->setColumnWidth(0, 180);
    m_ui->lstPhotos->setColumnWidth(1, 44);
    m_ui->lstPhotos->setColumnWidth(2, 60);
    m_ui->lstPhotos->setIconSize(QSize(Thumbnails::ListWidth, Thumbnails::ListWidth));
    m_ui->cmdSave->setEnabled(!readOnly());
    m_ui->chkDeleteSourcePhotos->setEnabled(!readOnly());

    connect(m_ui->cmdSave, &QPushButton::clicked, this, [this] { save(); });
    // The view gets a new selection model with setModel, so this connection has to come after it.
    connect(m_ui->lstPhotos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    connect(this, &WindowController::windowDidBecomeKey, this, [this] {
        // The delegate is held in a QPointer, which turns null if the document goes before this
        // window.
        if (m_documentDelegate)
            m_documentDelegate->configureMenus();
    });
    connect(this, &WindowController::windowWillClose, this, [this] { closing(); });

    // The rows are read once the window has first painted, so its progress line is on screen.
    m_ui->lblStatus->installEventFilter(this);
}

bool GrabPhotosWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // The label can be painted several times before the timer fires; m_loadQueued keeps that to a
    // single queued load.
    if (watched == m_ui->lblStatus && event->type() == QEvent::Paint && !m_loaded && !m_loadQueued) {
        m_loadQueued = true;
        // A zero timer runs on the next turn of the event loop, after the present paint has
        // finished. Loading right here would block the window in the middle of painting.
        QTimer::singleShot(0, this, &GrabPhotosWindowController::windowDidLoad);
    }
    // The paint event is passed on, not swallowed, or the label would stay blank.
    return WindowController::eventFilter(watched, event);
}

void GrabPhotosWindowController::windowDidLoad()
{
    // The queued call may come after the window was closed, or after save has already loaded the
    // rows itself.
    if (m_loaded || isClosed())
        return;
    // Set before loading because loadFiles repaints the status label, and that paint comes back
    // through eventFilter; when save got here first, it would otherwise queue a further load.
    m_loaded = true;
    loadFiles(m_filesList);
    // The delegate takes its labels when it is made, so it has to be created after loadFiles has
    // filled m_takeLabels.
    m_ui->lstPhotos->setItemDelegateForColumn(0, new TakeLabelDelegate(m_takeLabels, this));
}

GrabPhotosWindowController::~GrabPhotosWindowController() = default;

DocumentDelegate* GrabPhotosWindowController::documentDelegate() const
{
    return m_documentDelegate;
}
QTableView* GrabPhotosWindowController::lstPhotos() const
{
    return m_ui->lstPhotos;
}
PictureView* GrabPhotosWindowController::imgPhoto() const
{
    return m_ui->imgPhoto;
}
QCheckBox* GrabPhotosWindowController::chkDeleteSourcePhotos() const
{
    return m_ui->chkDeleteSourcePhotos;
}
QPushButton* GrabPhotosWindowController::cmdSave() const
{
    return m_ui->cmdSave;
}
QLabel* GrabPhotosWindowController::lblStatus() const
{
    return m_ui->lblStatus;
}

bool GrabPhotosWindowController::readOnly() const
{
    // A missing production counts as read-only, which is why editRow and save need no null test of
    // their own once this has returned false.
    return !m_production || !m_production->permanentListsWritable();
}

QString GrabPhotosWindowController::labelOf(const Take& take)
{
    // Looks the shot up just long enough to build the text. Slates "12A" and take number 3 give
    // "12A", the localized word for TAKE and "3", with spaces between. The empty label of a take
    // whose shot is not found marks it as one that cannot be chosen.
    QList<std::shared_ptr<Shot>> shots;
    m_production->retainShot(shots, take.shotID());
    QString label;
    if (!shots.isEmpty())
        label = media::format("%@ %@ %ld", {text(shots.first()->slates()), LocalizedStrings::text("TAKE"),
                                            QString::number(take.takeNumber())});
    m_production->releaseShots(shots, false);
    return label;
}

void GrabPhotosWindowController::loadFiles(const QStringList& files)
{
    if (!m_production)
        return;
    runGuarded([&] {
        // Retained into the member, not a local list, because editRow still needs the takes after
        // loading; closing gives them back.
        m_production->retainTakesAll(m_takes);
        QList<std::optional<qint64>> starts;
        QList<std::optional<qint64>> ends;
        // Each take adds one entry to each of the three lists, even when its label is empty or a
        // time is missing. Skipping one would shift the indexes against m_takes.
        for (const auto& take : std::as_const(m_takes)) {
            m_takeLabels << labelOf(*take);
            starts << takeMoment(take->startDateTime());
            ends << takeMoment(take->endDateTime());
        }

        int readable = 0;
        for (const QString& path : files) {
            const QFileInfo info(path);
            if (!info.isFile() || !info.isReadable()) {
                m_unreadable << info.fileName();
                continue;
            }
            m_ui->lblStatus->setText(
                media::format("Loading photo %ld of %ld...",
                              {QString::number(readable + 1), QString::number(files.size())}));
            // Paints at once. The loop does not return to the event loop, so an ordinary update
            // would not show until the last file was read.
            m_ui->lblStatus->repaint();

            PhotoGrab row;
            row.fileName = path;
            row.photo = Thumbnails::readScaledToWidth(path, Thumbnails::ListWidth);
            // A file can exist and be readable and still not decode as a picture; it is named in
            // the status line in the same way.
            if (row.photo.isNull()) {
                m_unreadable << info.fileName();
                continue;
            }
            ++readable;
            row.modifiedDate = PhotoFiles::takenAt(path);
            // An undated photo gets -1, which the loop condition rejects, so its row is listed
            // without a take.
            const qint64 moment = row.modifiedDate.isValid() ? row.modifiedDate.toSecsSinceEpoch() : -1;
            // The first take that fits wins. With takes from 10:00:00 to 10:00:30 and from
            // 10:00:30 to 10:01:00, a photo of 10:00:30 goes to the first, since both ends count
            // as inside.
            for (int i = 0; moment >= 0 && i < m_takes.size(); ++i) {
                if (!starts.at(i) || !ends.at(i) || moment < *starts.at(i) || moment > *ends.at(i))
                    continue;
                row.takeID = m_takes.at(i)->takeID();
                row.shotDescriptionTakeNumber = m_takeLabels.at(i);
                // A take without a label could not be shown in the row, so the row is left without
                // a take. The search still ends here and does not go on to later takes.
                if (row.shotDescriptionTakeNumber.isEmpty())
                    row.takeID = 0;
                break;
            }
            m_photoFiles << row;
        }
    });
    // Done outside the guarded block, so the rows built before a failure are still listed.
    m_model->setRows(m_photoFiles);
    m_ui->lblStatus->setText(
        m_unreadable.isEmpty()
            ? QString()
            : media::format("Could not read: %@", {m_unreadable.join(QStringLiteral(", "))}));
}

void GrabPhotosWindowController::editRow(int row, const QString& column, const QVariant& value)
{
    if (row < 0 || row >= m_photoFiles.size() || readOnly())
        return;
    // This reference, like the one in the loop below, points into m_photoFiles, so the list must
    // not grow or shrink while they are in use.
    PhotoGrab& edited = m_photoFiles[row];
    if (column == QLatin1String("slateTake")) {
        // Read before the take is replaced, because the loop below recognises the rows to carry
        // along by the former take.
        const qint64 previous = edited.takeID;
        const auto found = m_takeLabels.indexOf(value.toString());
        // An unknown or empty label leaves the row's own take as it was.
        if (found >= 0 && !m_takeLabels.at(found).isEmpty()) {
            edited.takeID = m_takes.at(found)->takeID();
            edited.shotDescriptionTakeNumber = m_takeLabels.at(found);
        }
        // Carries the take down the list. If the rows have takes 7, 7, 0, 9, 7 and the first is
        // set to 8, they become 8, 8, 8, 9, 7: the 9 stops the run, and the last 7 is not reached.
        for (int next = row + 1; next < m_photoFiles.size(); ++next) {
            PhotoGrab& following = m_photoFiles[next];
            if (following.takeID != 0 && following.takeID != previous)
                break;
            following.takeID = edited.takeID;
            following.shotDescriptionTakeNumber = edited.shotDescriptionTakeNumber;
        }
    } else if (column == QLatin1String("rep")) {
        edited.flagIt = value.toBool();
        if (edited.flagIt)
            edited.discard = false;
    } else if (column == QLatin1String("discard")) {
        edited.discard = value.toBool();
        if (edited.discard)
            edited.flagIt = false;
    }
    // One edit can change many rows, so the model gets the whole list, and the edited row is then
    // selected again.
    m_model->setRows(m_photoFiles);
    m_ui->lstPhotos->selectRow(row);
}

void GrabPhotosWindowController::tableViewSelectionDidChange()
{
    const QModelIndexList selected = m_ui->lstPhotos->selectionModel()->selectedRows();
    // No selection and a row number the model does not know both end as null and clear the large
    // view.
    const PhotoGrab* row = selected.isEmpty() ? nullptr : m_model->rowAt(selected.first().row());
    if (!row) {
        m_ui->imgPhoto->clear();
        return;
    }
    // The row's own photo is scaled to the list's width, so the large view reads the file again.
    const QImage picture = PictureView::readForDisplay(row->fileName);
    if (picture.isNull())
        m_ui->imgPhoto->setMessage(LocalizedStrings::text("This picture could not be read."));
    else
        m_ui->imgPhoto->setImage(picture);
}

void GrabPhotosWindowController::save()
{
    // Taking the focus from an open cell editor makes it commit, so its value reaches editRow
    // before the rows are filed.
    if (QWidget* focus = window()->focusWidget())
        focus->clearFocus();
    if (readOnly())
        return;
    // Save can be pressed before the queued load has run. Without this call the list would still
    // be empty, and the window would close as if everything had been filed.
    windowDidLoad();
    const QString root = PhotoTree::photoRoot(*m_production);
    QDir().mkpath(root);
    const bool deleteSources = m_ui->chkDeleteSourcePhotos->isChecked();

    QList<PhotoGrab> remaining;
    QStringList failures;
    // Counted outside the lambdas so that, after a failure, it still tells which row the work
    // stopped at.
    int done = 0;
    enum class Outcome { Filed, WithoutTake, Failed };
    // Files one row. Failed comes with a reason added to failures; WithoutTake adds none. The
    // early returns rely on the scope guards below to give back what was retained and to remove
    // half-made files.
    const auto fileRow = [&](const PhotoGrab& row) {
        // A discarded row needs no take and copies nothing; it counts as filed and so leaves the
        // list. Its source is removed only if the box is ticked.
        if (row.discard) {
            if (deleteSources)
                QFile::remove(row.fileName);
            return Outcome::Filed;
        }
        QList<std::shared_ptr<Take>> takes;
        QList<std::shared_ptr<Shot>> shots;
        // Set up before the retain calls, so that every way out from here on, an exception
        // included, releases both lists.
        const auto giveBack = qScopeGuard([&] {
            m_production->releaseShots(shots, false);
            m_production->releaseTakes(takes, false);
        });
        m_production->retainTake(takes, row.takeID);
        // Takes are looked up afresh by id, so a row whose take can no longer be found is treated
        // like one that never had any.
        if (row.takeID == 0 || takes.size() != 1)
            return Outcome::WithoutTake;
        m_production->retainShot(shots, takes.first()->shotID());
        if (shots.size() != 1)
            return Outcome::WithoutTake;

        const QString name = fileNameOf(row.fileName);
        const QString folder = PhotoTree::takePhotoFolder(root, *shots.first(), *takes.first());
        if (!QDir().mkpath(folder)) {
            failures << media::format("%@ (%@)", {name, tr("the folder %1 could not be made").arg(folder)});
            return Outcome::Failed;
        }
        const QString target = folder + QLatin1Char('/') + name;
        // Tested before copying, so a name clash costs no copy and leaves both files alone.
        if (QFileInfo::exists(target)) {
            failures << media::format("%@ (%@)", {name, tr("a file of that name is in the take's folder")});
            return Outcome::Failed;
        }
        // The copy under a passing name; it takes the picture's name only once the row is written.
        const QString passing = folder + QStringLiteral("/.") + name + QLatin1Char('.') +
                                Utilities::stringWithUUID() + QStringLiteral(".part");
        QFile source(row.fileName);
        if (!source.copy(passing)) {
            failures << media::format("%@ (%@)", {name, source.errorString()});
            // The undo guard does not exist yet at this point, so whatever the failed copy left
            // behind is removed here.
            QFile::remove(passing);
            return Outcome::Failed;
        }
        // The two flags tell undo how far the row got: before the rename just the passing copy has
        // to go, after it the target as well, and once filed nothing.
        bool renamed = false;
        bool filed = false;
        const auto undo = qScopeGuard([&] {
            if (filed)
                return;
            QFile::remove(passing);
            if (renamed)
                QFile::remove(target);
        });
        // Declared after undo and therefore destroyed before it, so on a failure the savepoint
        // ends first and the files are removed after that.
        Savepoint savepoint(m_production->database(), "photo_import_row");
        if (row.flagIt) {
            TakePhoto photo;
            photo.setTakeID(row.takeID);
            photo.setFileName(name);
            photo.insertIntoDatabase(m_production);
            photo.savePhoto(Thumbnails::storedCopyOfFile(row.fileName));
        }
        QFile copy(passing);
        // QFile::rename does not replace an existing file. If one has turned up under this name
        // since the check above, it stays, because renamed is still false and undo removes just
        // the passing copy.
        if (!copy.rename(target)) {
            failures << media::format("%@ (%@)", {name, copy.errorString()});
            return Outcome::Failed;
        }
        // Set before the commit: should that fail, undo must also delete the target, which by now
        // is this row's own copy.
        renamed = true;
        savepoint.commit();
        filed = true;
        // The source goes last, after the copy has its final name and the savepoint is committed,
        // so a failure up to there leaves the original in place.
        if (deleteSources)
            QFile::remove(row.fileName);
        return Outcome::Filed;
    };

    // A failure leaves done at the row that caused it, because the increment is not reached. With
    // five rows and a failure at index 3, rows 0 to 2 have been dealt with, and mid(3) below puts
    // rows 3 and 4 back on the list.
    const bool completed = runGuarded([&] {
        for (; done < m_photoFiles.size(); ++done)
            if (fileRow(m_photoFiles.at(done)) != Outcome::Filed)
                remaining << m_photoFiles.at(done);
    });
    // Rows without a take do not keep the window open by themselves; they are listed again just
    // when a failure does.
    if (completed && failures.isEmpty()) {
        close();
        return;
    }
    // What is left: the rows not filed, and after a database failure every row from the failed one on.
    if (!completed)
        remaining << m_photoFiles.mid(done);
    m_photoFiles = remaining;
    m_model->setRows(m_photoFiles);
    m_ui->lblStatus->setText(
        failures.isEmpty() ? QString()
                           : media::format("Could not file: %@", {failures.join(QStringLiteral("; "))}));
}

void GrabPhotosWindowController::closing()
{
    // An open cell editor commits here, while the rows still exist; after the lists are emptied
    // editRow would find no such row and drop the value.
    if (QWidget* focus = window() ? window()->focusWidget() : nullptr)
        focus->clearFocus();
    if (m_production)
        m_production->releaseTakes(m_takes, false);
    m_takes.clear();
    m_photoFiles.clear();
    m_model->setRows({});
    // Detaches the view, so that it no longer draws from or reports selections in the emptied
    // model.
    m_ui->lstPhotos->setModel(nullptr);
}
