/*
 * Shows the representative photos of one take, or of a scene's circled takes, and in take mode
 * lets the user promote, remove or discard stills. The rows of m_repModel follow m_repPhotos and
 * those of m_otherModel follow m_allPhotos, so a selected row number indexes both, and each change
 * to a list must be followed by a refill of its model. Only one of the two tables keeps a
 * selection, whose picture fills the large view. m_skip silences the selection handlers while the
 * code itself changes rows or selections, and m_sceneMode turns the editing commands off.
 */
#include "media/RepPhotosWindowController.h"

#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "media/MediaTexts.h"
#include "media/PhotoListModel.h"
#include "media/PictureView.h"
#include "platform/core/NotificationCenter.h"
#include "queries/CompleteClip.h"
#include "queries/PhotoTree.h"
#include "store/Production.h"
#include "store/Savepoint.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditorWindow.h"
#include "ui/Thumbnails.h"
#include "ui_RepPhotosWindowController.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSet>
#include <QTableView>

#include <algorithm>

using media::text;

namespace
{

// The first selected row, or -1 for none. The test for a missing selection model lets it be called
// on a table without one.
int selectedRowOf(const QTableView* table)
{
    const QModelIndexList rows =
        table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString additionalTitle()
{
    return LocalizedStrings::text("Additional Photos");
}

QString hideTitle()
{
    return LocalizedStrings::text("Hide Other Photos");
}

} // namespace

// The part common to both modes: it builds the window and its connections but loads nothing. The
// connections must exist before setUpTake or setUpScene runs, as those select a row and count on
// the handler to show its picture.
RepPhotosWindowController::RepPhotosWindowController(const QString& windowNibName,
                                                     DocumentDelegate* documentDelegate,
                                                     Production* production)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::RepPhotosWindowController>()),
      m_documentDelegate(documentDelegate), m_production(production)
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);

    m_repModel = new PhotoListModel({QStringLiteral("slateTake"), QStringLiteral("photo")}, this);
    m_otherModel = new PhotoListModel({QStringLiteral("photo")}, this);
    m_ui->lstRepPhotos->setModel(m_repModel);
    m_ui->lstOtherPhotos->setModel(m_otherModel);
    // The last column takes up the spare width, so in the representative list the label keeps its
    // 110 pixels and the photo gets the rest.
    for (QTableView* table : {m_ui->lstRepPhotos, m_ui->lstOtherPhotos}) {
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
    }
    m_ui->lstOtherPhotos->horizontalHeader()->hide();
    // Room for a 4:3 picture at the thumbnail width plus 8 pixels: a width of 200 would give 150 +
    // 8 = 158.
    m_ui->lstRepPhotos->verticalHeader()->setDefaultSectionSize(Thumbnails::ListWidth * 3 / 4 + 8);
    m_ui->lstRepPhotos->setIconSize(QSize(Thumbnails::ListWidth, Thumbnails::ListWidth));
    m_ui->lstRepPhotos->setColumnWidth(0, 110);
    m_ui->lstOtherPhotos->verticalHeader()->setDefaultSectionSize(Thumbnails::StillWidth * 3 / 4 + 8);
    m_ui->lstOtherPhotos->setIconSize(QSize(Thumbnails::StillWidth, Thumbnails::StillWidth));
    m_ui->cmdAdditional->setText(additionalTitle());
    setOthersVisible(false);

    connect(m_ui->cmdAdditional, &QPushButton::clicked, this,
            [this] { runGuarded([this] { showAllPhotos(); }); });
    connect(m_ui->cmdRep, &QPushButton::clicked, this, [this] { runGuarded([this] { repPhoto(); }); });
    connect(m_ui->cmdRemove, &QPushButton::clicked, this,
            [this] { runGuarded([this] { removeRepPhoto(); }); });
    connect(m_ui->cmdDiscard, &QPushButton::clicked, this, [this] { discardPhoto(); });
    connect(m_ui->lstRepPhotos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { repSelectionChanged(); });
    connect(m_ui->lstOtherPhotos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { otherSelectionChanged(); });
    connect(this, &WindowController::windowDidBecomeKey, this, [this] {
        if (m_documentDelegate)
            m_documentDelegate->configureMenus();
    });
    connect(this, &WindowController::windowWillClose, this, [this] { closing(); });
    configureButtons();
}

// Opens the window for one take. The title is set after loading because it is put together from
// the shot and take that setUpTake fetched.
RepPhotosWindowController::RepPhotosWindowController(const QString& windowNibName,
                                                     DocumentDelegate* documentDelegate,
                                                     Production* production, qint64 takeID)
    : RepPhotosWindowController(windowNibName, documentDelegate, production)
{
    runGuarded([&] { setUpTake(takeID); });
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

// Opens the window for a scene. It is a function because a constructor for a scene ID would have
// the same parameter types as the one for a take ID.
RepPhotosWindowController* RepPhotosWindowController::forSceneID(const QString& windowNibName,
                                                                 DocumentDelegate* documentDelegate,
                                                                 Production* production, qint64 sceneID)
{
    auto* controller = new RepPhotosWindowController(windowNibName, documentDelegate, production);
    runGuarded([&] { controller->setUpScene(sceneID); });
    controller->window()->setWindowTitle(controller->windowTitleForDocumentDisplayName());
    return controller;
}

// Defined here, where the Ui class is complete, as the unique_ptr needs that to delete it.
RepPhotosWindowController::~RepPhotosWindowController() = default;

DocumentDelegate* RepPhotosWindowController::documentDelegate() const
{
    return m_documentDelegate;
}
QLabel* RepPhotosWindowController::lblTitle() const
{
    return m_ui->lblTitle;
}
QTableView* RepPhotosWindowController::lstRepPhotos() const
{
    return m_ui->lstRepPhotos;
}
QPushButton* RepPhotosWindowController::cmdAdditional() const
{
    return m_ui->cmdAdditional;
}
QPushButton* RepPhotosWindowController::cmdRemove() const
{
    return m_ui->cmdRemove;
}
QTableView* RepPhotosWindowController::lstOtherPhotos() const
{
    return m_ui->lstOtherPhotos;
}
QPushButton* RepPhotosWindowController::cmdRep() const
{
    return m_ui->cmdRep;
}
QPushButton* RepPhotosWindowController::cmdDiscard() const
{
    return m_ui->cmdDiscard;
}
PictureView* RepPhotosWindowController::imgImage() const
{
    return m_ui->imgImage;
}

// False without a production. The buttons follow it, and the commands that change photos test it
// again before they act.
bool RepPhotosWindowController::writable() const
{
    return m_production && m_production->permanentListsWritable();
}

// The mode picks the wording. A scene, shot or take that was not loaded leaves its place in the
// title empty.
QString RepPhotosWindowController::windowTitleForDocumentDisplayName() const
{
    const QString title = m_production ? text(m_production->movieTitle()) : QString();
    if (m_sceneMode)
        return media::format("%@: Circle Take Photos for Scene: %@",
                             {title, m_scene.isEmpty() ? QString() : text(m_scene.first()->sceneNumber())});
    return media::format("%@: Photos for Slate %@:%@",
                         {title, m_shot.isEmpty() ? QString() : text(m_shot.first()->slates()),
                          m_take.isEmpty() ? QString() : m_take.first()->displayTakeNumber()});
}

// Empty until both the shot and the take are loaded. Scene mode fills neither, so there it stays
// empty and reloadRepPhotos finds a folder for each photo instead.
QString RepPhotosWindowController::takeFolder() const
{
    if (m_shot.isEmpty() || m_take.isEmpty())
        return QString();
    return PhotoTree::takePhotoFolder(*m_production, *m_shot.first(), *m_take.first());
}

// ---- filling ----

void RepPhotosWindowController::setUpTake(qint64 takeID)
{
    if (!m_production)
        return;
    // The take comes first because it supplies the ID of its shot. If it is not found, m_shot
    // stays empty too, and with it the folder.
    m_production->retainTake(m_take, takeID);
    if (!m_take.isEmpty())
        m_production->retainShot(m_shot, m_take.first()->shotID());
    m_production->retainTakePhotosForTakeID(m_repPhotos, takeID);
    reloadRepPhotos();
    // With a representative photo the first is shown; without one the take's other stills are
    // opened, so that one can be picked.
    if (!m_repPhotos.isEmpty())
        selectRep(0);
    else
        showAllPhotos();
    configureButtons();
}

void RepPhotosWindowController::setUpScene(qint64 sceneID)
{
    // Set before the early returns below, so that the title and the commands follow scene mode
    // even when no scene is found. The two buttons are switched off here for the same reason, as
    // those returns skip configureButtons.
    m_sceneMode = true;
    m_ui->cmdAdditional->setEnabled(false);
    m_ui->cmdRemove->setEnabled(false);
    m_ui->lblTitle->setText(LocalizedStrings::text("Representative for Scene"));
    if (!m_production)
        return;
    m_production->retainScene(m_scene, sceneID);
    if (m_scene.isEmpty())
        return;
    QList<std::shared_ptr<CompleteClip>> clips;
    m_production->retainCompleteClips(clips, m_scene, QStringLiteral("SHOT"), false);
    // The photos are gathered in the order of the clips, so this sort decides the order of the
    // list.
    m_production->sortClipsForFaceSheet(clips);
    // A take may have several circled clips, but its photos are fetched once: two circled clips of
    // take 7 lead to one fetch for take 7.
    QSet<qint64> seen;
    for (const auto& row : std::as_const(clips)) {
        if (!row->clip() || !row->take() || text(row->clip()->clipStatus()) != QLatin1String("Circle"))
            continue;
        const qint64 takeID = row->take()->takeID();
        if (seen.contains(takeID))
            continue;
        seen.insert(takeID);
        m_production->retainTakePhotosForTakeID(m_repPhotos, takeID);
    }
    // The clips served only to find the takes, so they are given back as soon as the photos are
    // fetched.
    m_production->releaseCompleteClips(clips, false);
    reloadRepPhotos();
    if (!m_repPhotos.isEmpty())
        selectRep(0);
    configureButtons();
}

// Makes one row per photo in the order of m_repPhotos, which the commands rely on when they use a
// selected row as an index into that list. It selects nothing; that is left to the callers.
void RepPhotosWindowController::reloadRepPhotos()
{
    QList<PhotoGrab> rows;
    for (const auto& photo : std::as_const(m_repPhotos)) {
        PhotoGrab row;
        row.takePhotoID = photo->takePhotoID();
        row.takeID = photo->takeID();
        QString folder;
        // A scene's photos come from different takes, so each photo's take and shot are fetched
        // for its label and folder and given back within the loop. In take mode the ones already
        // loaded serve for each row.
        if (m_sceneMode) {
            QList<std::shared_ptr<Take>> takes;
            QList<std::shared_ptr<Shot>> shots;
            m_production->retainTake(takes, photo->takeID());
            if (!takes.isEmpty())
                m_production->retainShot(shots, takes.first()->shotID());
            if (!takes.isEmpty() && !shots.isEmpty()) {
                row.shotDescriptionTakeNumber = media::format(
                    "%@:%@", {text(shots.first()->slates()), takes.first()->displayTakeNumber()});
                folder = PhotoTree::takePhotoFolder(*m_production, *shots.first(), *takes.first());
            }
            m_production->releaseShots(shots, false);
            m_production->releaseTakes(takes, false);
        } else if (!m_shot.isEmpty() && !m_take.isEmpty()) {
            row.shotDescriptionTakeNumber =
                media::format("%@:%@", {text(m_shot.first()->slates()), m_take.first()->displayTakeNumber()});
            folder = takeFolder();
        }
        // The path is left empty when the folder is unknown, and repSelectionChanged then shows
        // the stored copy instead.
        row.fileName = folder.isEmpty() ? QString() : folder + QLatin1Char('/') + text(photo->fileName());
        // The thumbnail is made from the copy in the database, so it does not depend on the file
        // in the photo folder. A photo without stored data gives a null image here.
        const QImage stored = QImage::fromData(photo->getPhoto().value_or(QByteArray()));
        row.photo = Thumbnails::thumbnailImageWithSize(
            stored, Thumbnails::sizeForWidthLimit(stored.size(), Thumbnails::ListWidth));
        rows << row;
    }
    m_skip = true;
    m_repModel->setRows({});
    m_repModel->setRows(rows);
    m_skip = false;
}

// A switch: it opens the list of other stills when that is closed and closes it when it is open.
// Callers that want a given state must know the present one.
void RepPhotosWindowController::showAllPhotos()
{
    if (!m_otherShown) {
        // Files that are already representative are left out, matched by file name without folder
        // and regardless of case, so IMG_1.JPG and img_1.jpg count as the same still.
        QSet<QString> repNames;
        for (const auto& photo : std::as_const(m_repPhotos))
            repNames.insert(text(photo->fileName()).toLower());
        m_allPhotos.clear();
        for (PhotoGrab& row : PhotoFiles::rowsOfFolder(takeFolder(), 0)) {
            if (repNames.contains(QFileInfo(row.fileName).fileName().toLower()))
                continue;
            // Decoded after the name test, so no time goes into thumbnails here for stills that
            // are left out.
            row.photo = Thumbnails::readScaledToWidth(row.fileName, Thumbnails::StillWidth);
            m_allPhotos << row;
        }
        m_skip = true;
        m_otherModel->setRows({});
        m_otherModel->setRows(m_allPhotos);
        m_ui->lstOtherPhotos->clearSelection();
        m_skip = false;
        // Set before configureButtons runs below, as that counts a selection among the other
        // stills only while their list is open.
        m_otherShown = true;
        setOthersVisible(true);
        m_ui->cmdAdditional->setText(hideTitle());
    } else {
        // Asked before the rows go, as the selection goes with them. The large view is cleared
        // only if it belonged to one of these stills; a representative photo on show stays.
        const bool hadSelection = selectedRowOf(m_ui->lstOtherPhotos) >= 0;
        m_allPhotos.clear();
        m_skip = true;
        m_otherModel->setRows({});
        m_skip = false;
        if (hadSelection)
            m_ui->imgImage->clear();
        m_otherShown = false;
        setOthersVisible(false);
        m_ui->cmdAdditional->setText(additionalTitle());
        // With the other stills gone, the first representative photo is selected if none is, so
        // the large view has something to show.
        if (selectedRowOf(m_ui->lstRepPhotos) < 0 && !m_repPhotos.isEmpty()) {
            selectRep(0);
            m_ui->lstRepPhotos->setFocus();
        }
    }
    configureButtons();
}

// ---- commands ----

void RepPhotosWindowController::repPhoto()
{
    // The command tests everything the button's state depends on once more, and also that the row
    // is still within the list.
    const int selected = selectedRowOf(m_ui->lstOtherPhotos);
    if (m_sceneMode || !writable() || m_take.isEmpty() || selected < 0 || selected >= m_allPhotos.size())
        return;
    const PhotoGrab still = m_allPhotos.at(selected);
    const qint64 takeID = m_take.first()->takeID();
    {
        // The new record and its picture data are written under one savepoint, committed only
        // after both steps have gone through.
        Savepoint savepoint(m_production->database(), "rep_photo_promote");
        TakePhoto photo;
        photo.setTakeID(takeID);
        // Only the bare name is stored. reloadRepPhotos puts the take's folder in front of it
        // again, and showAllPhotos uses it to leave the file out of the other stills.
        photo.setFileName(QFileInfo(still.fileName).fileName());
        photo.insertIntoDatabase(m_production);
        photo.savePhoto(Thumbnails::storedCopyOfFile(still.fileName));
        savepoint.commit();
    }
    m_production->retainTakePhotosForTakeID(m_repPhotos, takeID);
    reloadRepPhotos();

    // The still has changed lists, so it is taken out here without reading the folder again.
    m_allPhotos.removeAt(selected);
    m_skip = true;
    m_otherModel->setRows({});
    m_otherModel->setRows(m_allPhotos);
    m_skip = false;
    if (!m_allPhotos.isEmpty()) {
        // Keeps the place in the list: after row 1 of 5 the new row 1 is selected, and after the
        // last, row 4, the selection falls back to row 3.
        selectOther(std::min(selected, int(m_allPhotos.size()) - 1));
    } else {
        // No other stills remain, and their list is open since one was selected in it, so this
        // call closes it. The last representative row is then selected, taken to be the photo just
        // added.
        showAllPhotos();
        selectRep(int(m_repPhotos.size()) - 1);
        // The row may have been selected already, so its picture is shown here.
        repSelectionChanged();
    }
    configureButtons();
}

// Removes the representative photo from the database after a question, then shows the take's other
// stills so that a replacement can be chosen.
void RepPhotosWindowController::removeRepPhoto()
{
    const int selected = selectedRowOf(m_ui->lstRepPhotos);
    if (m_sceneMode || !writable() || selected < 0 || selected >= m_repPhotos.size())
        return;
    if (!AlertWindowController::question(LocalizedStrings::text("MESSAGE68TITLE"),
                                         LocalizedStrings::text("MESSAGE68")))
        return;
    // A shared pointer of its own keeps the photo alive for the notification and the release,
    // whatever happens to the list.
    const std::shared_ptr<TakePhoto> photo = m_repPhotos.at(selected);
    {
        Savepoint savepoint(m_production->database(), "rep_photo_remove");
        photo->deleteFromDatabase();
        savepoint.commit();
    }
    // Posted after the commit, so that listeners who read the database again find the photo gone.
    // The take ID is passed as text.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(RepPhotosChangedNotification), nullptr,
                                             {{QStringLiteral("TakeID"), QString::number(photo->takeID())}});
    m_production->releaseTakePhotos({photo}, true);
    m_repPhotos.removeAt(selected);
    reloadRepPhotos();
    m_ui->imgImage->clear();
    // The other stills again, the removed photo's still among them.
    if (m_otherShown)
        showAllPhotos();
    // If the list was open, the call above has just closed it and this one fills it anew; if it
    // was closed, this call alone opens it. Either way it ends up open.
    showAllPhotos();
}

// Works on the still's file itself, not on a database record. QFile::remove deletes for good
// instead of using the trash, which is why the user is asked first.
void RepPhotosWindowController::discardPhoto()
{
    const int selected = selectedRowOf(m_ui->lstOtherPhotos);
    if (m_sceneMode || !writable() || selected < 0 || selected >= m_allPhotos.size())
        return;
    if (!AlertWindowController::question(LocalizedStrings::text("MESSAGE1020TITLE"),
                                         LocalizedStrings::text("MESSAGE1020")))
        return;
    QFile::remove(m_allPhotos.at(selected).fileName);
    // The row is dropped from the list in memory and the folder is not read again. No still is
    // selected afterwards, so configureButtons switches the commands for a selected still off.
    m_allPhotos.removeAt(selected);
    m_ui->imgImage->clear();
    m_skip = true;
    m_otherModel->setRows({});
    m_otherModel->setRows(m_allPhotos);
    m_skip = false;
    configureButtons();
}

// ---- selection ----

void RepPhotosWindowController::setOthersVisible(bool visible)
{
    // The other stills' buttons go with their list.
    m_ui->lstOtherPhotos->setVisible(visible);
    m_ui->cmdRep->setVisible(visible);
    m_ui->cmdDiscard->setVisible(visible);
}

// Ignores a row outside the list, so a caller may pass the size less one even for an empty list.
// The picture follows through the selection signal, which comes only if the selection really
// changes.
void RepPhotosWindowController::selectRep(int row)
{
    if (row >= 0 && row < m_repModel->rowCount())
        m_ui->lstRepPhotos->selectRow(row);
}

// The same for the other stills; otherSelectionChanged then shows the picture.
void RepPhotosWindowController::selectOther(int row)
{
    if (row >= 0 && row < m_otherModel->rowCount())
        m_ui->lstOtherPhotos->selectRow(row);
}

void RepPhotosWindowController::showPicture(const QImage& picture)
{
    if (picture.isNull())
        m_ui->imgImage->setMessage(LocalizedStrings::text("This picture could not be read."));
    else
        m_ui->imgImage->setImage(picture);
}

// Shows the selected representative photo and takes the selection away from the other list. When
// nothing is selected any more, the picture stays and only the buttons change.
void RepPhotosWindowController::repSelectionChanged()
{
    if (m_skip)
        return;
    const int selected = selectedRowOf(m_ui->lstRepPhotos);
    if (selected >= 0) {
        // Clearing the other table would call otherSelectionChanged in the middle of this one, so
        // the handlers are silenced for that moment.
        m_skip = true;
        m_ui->lstOtherPhotos->clearSelection();
        m_skip = false;
        const PhotoGrab* row = m_repModel->rowAt(selected);
        // The file in the photo folder is preferred. If its path is unknown or the file is no
        // longer there, the copy stored in the database is shown.
        if (row && !row->fileName.isEmpty() && QFileInfo(row->fileName).isFile()) {
            showPicture(PictureView::readForDisplay(row->fileName));
        } else if (selected < m_repPhotos.size()) {
            showPicture(QImage::fromData(m_repPhotos.at(selected)->getPhoto().value_or(QByteArray())));
        }
    }
    configureButtons();
}

// The counterpart for the other stills. These have no copy in the database, so an unreadable file
// leads to the message in showPicture.
void RepPhotosWindowController::otherSelectionChanged()
{
    if (m_skip)
        return;
    const int selected = selectedRowOf(m_ui->lstOtherPhotos);
    if (selected >= 0) {
        m_skip = true;
        m_ui->lstRepPhotos->clearSelection();
        m_skip = false;
        if (const PhotoGrab* row = m_otherModel->rowAt(selected))
            showPicture(PictureView::readForDisplay(row->fileName));
    }
    configureButtons();
}

// Works out the buttons anew from the mode, the write permission and the two selections, so it has
// to run after a change to any of them. Scene mode switches all four off.
void RepPhotosWindowController::configureButtons()
{
    const bool repSelected = selectedRowOf(m_ui->lstRepPhotos) >= 0;
    const bool otherSelected = m_otherShown && selectedRowOf(m_ui->lstOtherPhotos) >= 0;
    m_ui->cmdRemove->setEnabled(!m_sceneMode && writable() && repSelected);
    m_ui->cmdRep->setEnabled(!m_sceneMode && writable() && otherSelected);
    m_ui->cmdDiscard->setEnabled(!m_sceneMode && writable() && otherSelected);
    m_ui->cmdAdditional->setEnabled(!m_sceneMode);
}

void RepPhotosWindowController::closing()
{
    // The focus is given up first, while the tables still have their models and rows.
    if (QWidget* focus = window() ? window()->focusWidget() : nullptr)
        focus->clearFocus();
    m_ui->imgImage->clear();
    // Left on for good: selection changes caused by taking the window apart, or coming later, must
    // not reach for photos that are being released.
    m_skip = true;
    m_repModel->setRows({});
    m_otherModel->setRows({});
    // The tables let go of their models after the rows are emptied and before the photos, shots,
    // takes and scenes behind them are given back.
    m_ui->lstRepPhotos->setModel(nullptr);
    m_ui->lstOtherPhotos->setModel(nullptr);
    m_allPhotos.clear();
    if (m_production) {
        m_production->releaseTakePhotos(m_repPhotos, false);
        m_production->releaseShots(m_shot, false);
        m_production->releaseTakes(m_take, false);
        m_production->releaseScenes(m_scene, false);
    }
    m_repPhotos.clear();
    m_shot.clear();
    m_take.clear();
    m_scene.clear();
}
