/*
 * Lists the takes whose photo folder holds a JPEG and shows the selected take's stills, with the
 * selected still drawn large. buildTakeList fills m_slatesTakes, m_folders and m_holdsStill side
 * by side, so one row number indexes all three, and the take model reads them through the window
 * instead of keeping rows of its own. Selection drives the rest: a selected take makes
 * loadPhotosForSelectedTake list its folder and select the first still, and that selection makes
 * showSelectedPhoto read the file. On closing, the lists are emptied before the shots and takes go
 * back to the production.
 */
#include "media/PhotoNavigatorWindowController.h"

#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "media/MediaTexts.h"
#include "media/PhotoListModel.h"
#include "media/PictureView.h"
#include "queries/CompleteClip.h"
#include "queries/PhotoTree.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditorWindow.h"
#include "ui/StatusColors.h"
#include "ui/Thumbnails.h"
#include "ui_PhotoNavigatorWindowController.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QTableView>

using media::text;

namespace
{

// The take list: "slate" (blank under a row of the same slates) and "displayTakeNumber", each row
// green while its folder holds a still.
class SlatesTakesModel : public QAbstractTableModel
{
public:
    // Keeps a reference to the window and reads its lists on each call, so the window must outlive
    // the model.
    explicit SlatesTakesModel(const PhotoNavigatorWindowController& window) : m_window(window) {}

    // To be called once the window's lists have changed. There are no rows here to swap, so the
    // reset is empty and only makes the view ask for counts and cells again.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    // Announces a new background for both columns of the whole list, which keeps the selection, as
    // a reset would not. With no rows there is no last row to name, hence the test.
    void coloursChanged()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 1), {Qt::BackgroundRole});
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_window.slatesTakes().size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto& rows = m_window.slatesTakes();
        if (!index.isValid() || index.row() >= rows.size())
            return {};
        const CompleteClip& row = *rows.at(index.row());
        // The colour comes from the flag the window keeps, not from the disk, since views ask for
        // this role while they paint.
        if (role == Qt::BackgroundRole)
            return m_window.rowHoldsStill(index.row()) ? StatusColors::greenColor() : QColor(Qt::white);
        // The text colour is fixed because the background is: light text from a dark palette would
        // be hard to read on white.
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        if (role != Qt::DisplayRole)
            return {};
        if (index.column() == 1)
            return row.take() ? row.take()->displayTakeNumber() : QString();
        const QString slates = row.shot() ? text(row.shot()->slates()) : QString();
        // Compared with the slates of the row above, not with what that row displays, so three
        // rows of 12A show 12A, blank, blank. It looks one row up only and so relies on the sort
        // in buildTakeList to bring equal slates together.
        if (index.row() > 0) {
            const CompleteClip& above = *rows.at(index.row() - 1);
            if (above.shot() && text(above.shot()->slates()) == slates)
                return QString();
        }
        return slates;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? PhotoNavigatorWindowController::tr("Slate")
                            : PhotoNavigatorWindowController::tr("Take");
    }

private:
    const PhotoNavigatorWindowController& m_window;
};

// The first selected row, or -1 when nothing is selected or the table has no selection model.
int selectedRowOf(const QTableView* table)
{
    const QModelIndexList rows =
        table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

// Builds the window, then the models, then the connections, and fills the take list last, because
// filling it selects a row and that selection has to reach the handlers.
PhotoNavigatorWindowController::PhotoNavigatorWindowController(const QString& windowNibName,
                                                               DocumentDelegate* documentDelegate,
                                                               Production* production)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::PhotoNavigatorWindowController>()),
      m_documentDelegate(documentDelegate), m_production(production)
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);
    window->setWindowTitle(windowTitleForDocumentDisplayName());

    // The constructor takes only the window, so the parent, which deletes the model with the
    // window controller, is set apart.
    m_takesModel = new SlatesTakesModel(*this);
    m_takesModel->setParent(this);
    m_ui->lstSlatesTakes->setModel(m_takesModel);
    m_ui->lstSlatesTakes->verticalHeader()->hide();
    m_ui->lstSlatesTakes->horizontalHeader()->setStretchLastSection(true);
    m_photosModel = new PhotoListModel({QStringLiteral("photo")}, this);
    m_ui->lstAllPhotos->setModel(m_photosModel);
    m_ui->lstAllPhotos->verticalHeader()->hide();
    m_ui->lstAllPhotos->horizontalHeader()->hide();
    m_ui->lstAllPhotos->horizontalHeader()->setStretchLastSection(true);
    // Room for a 4:3 picture at the thumbnail width plus 8 pixels: a width of 160 would give 120 +
    // 8 = 128.
    m_ui->lstAllPhotos->verticalHeader()->setDefaultSectionSize(Thumbnails::StillWidth * 3 / 4 + 8);
    m_ui->lstAllPhotos->setIconSize(QSize(Thumbnails::StillWidth, Thumbnails::StillWidth));

    connect(m_ui->lstSlatesTakes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { runGuarded([this] { loadPhotosForSelectedTake(); }); });
    connect(m_ui->lstAllPhotos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showSelectedPhoto(); });
    // m_documentDelegate is a QPointer and turns null when the delegate is destroyed, so it is
    // tested each time. The folders may have changed while another window was active, so the
    // colours are worked out again.
    connect(this, &WindowController::windowDidBecomeKey, this, [this] {
        if (m_documentDelegate)
            m_documentDelegate->configureMenus();
        refreshRowColours();
    });
    connect(this, &WindowController::windowWillClose, this, [this] { closing(); });

    runGuarded([this] { buildTakeList(); });
}

// Defined here, where the Ui class is complete, because the unique_ptr in the header knows it only
// by a forward declaration and could not delete it there.
PhotoNavigatorWindowController::~PhotoNavigatorWindowController() = default;

DocumentDelegate* PhotoNavigatorWindowController::documentDelegate() const
{
    return m_documentDelegate;
}
QTableView* PhotoNavigatorWindowController::lstSlatesTakes() const
{
    return m_ui->lstSlatesTakes;
}
QTableView* PhotoNavigatorWindowController::lstAllPhotos() const
{
    return m_ui->lstAllPhotos;
}
QLabel* PhotoNavigatorWindowController::lblSlatesTakes() const
{
    return m_ui->lblSlatesTakes;
}
QLabel* PhotoNavigatorWindowController::lblPhotoCount() const
{
    return m_ui->lblPhotoCount;
}
PictureView* PhotoNavigatorWindowController::imgPhoto() const
{
    return m_ui->imgPhoto;
}
QAbstractTableModel* PhotoNavigatorWindowController::takesModel() const
{
    return m_takesModel;
}

// Without a production the movie title is left empty and the rest of the title stays.
// loadPhotosForSelectedTake later replaces it with one that names the slate and take.
QString PhotoNavigatorWindowController::windowTitleForDocumentDisplayName() const
{
    const QString title = m_production ? text(m_production->movieTitle()) : QString();
    return media::format("%@ - %@", {title, LocalizedStrings::text("PHOTONAVIGATOR")});
}

// An empty string for a row outside the list, such as -1.
QString PhotoNavigatorWindowController::folderOf(int row) const
{
    return m_folders.value(row);
}

// Answers from the stored flag without touching the disk; a row outside the list counts as holding
// none.
bool PhotoNavigatorWindowController::rowHoldsStill(int row) const
{
    return m_holdsStill.value(row, false);
}

// Appends to the three row lists without clearing them, so it is meant to run once per window.
void PhotoNavigatorWindowController::buildTakeList()
{
    if (!m_production)
        return;
    m_photoRoot = PhotoTree::photoRoot(*m_production);
    m_production->retainShotsAll(m_shots);
    // Every take in one read, then by shot.
    m_production->retainTakesAll(m_takes);
    // Shots keyed by their ID, so that each take finds its shot without another read or a search
    // through the list. A take whose shot is not there gets no row.
    QHash<qint64, std::shared_ptr<Shot>> shotOf;
    for (const auto& shot : std::as_const(m_shots))
        shotOf.insert(shot->shotID(), shot);
    QList<std::pair<std::shared_ptr<CompleteClip>, QString>> rows;
    for (const auto& take : std::as_const(m_takes)) {
        const auto shot = shotOf.value(take->shotID());
        if (!shot)
            continue;
        const QString folder = PhotoTree::takePhotoFolder(m_photoRoot, *shot, *take);
        if (!PhotoTree::holdsJpeg(folder))
            continue;
        auto row = std::make_shared<CompleteClip>();
        row->setShot(shot);
        row->setTake(take);
        // The folder travels with its row through the sort, so the lists split off below still
        // match by index.
        rows.append({row, folder});
    }
    // Stable, so rows that compare equal keep the order in which their takes were read.
    record::stableSort(rows, [](const auto& a, const auto& b) { return a.first->sortBySlateTake(*b.first); });
    for (const auto& [row, folder] : rows) {
        m_slatesTakes << row;
        m_folders << folder;
        // True without another look, since rows whose folder held no JPEG were passed over above.
        m_holdsStill << true;
    }
    static_cast<SlatesTakesModel*>(m_takesModel)->reload();
    // Selecting the first row loads its stills through the selection signal, which also sets the
    // count. With no rows no signal comes, so the count is written here.
    if (!m_slatesTakes.isEmpty())
        m_ui->lstSlatesTakes->selectRow(0);
    else
        m_ui->lblPhotoCount->setText(media::format("%ld Photos", {QStringLiteral("0")}));
}

// Goes to the disk once per row, then repaints the colours. Rows are neither added nor removed, so
// a take whose folder has become empty stays in the list and turns white.
void PhotoNavigatorWindowController::refreshRowColours()
{
    for (int row = 0; row < m_folders.size(); ++row)
        m_holdsStill[row] = PhotoTree::holdsJpeg(m_folders.at(row));
    static_cast<SlatesTakesModel*>(m_takesModel)->coloursChanged();
}

// Runs on each change of the take selection. Without a valid row it returns early and leaves the
// title, the stills and the count as they were.
void PhotoNavigatorWindowController::loadPhotosForSelectedTake()
{
    const int selected = selectedRowOf(m_ui->lstSlatesTakes);
    if (selected < 0 || selected >= m_slatesTakes.size())
        return;
    const CompleteClip& row = *m_slatesTakes.at(selected);
    const QString slates = row.shot() ? text(row.shot()->slates()) : QString();
    const QString take = row.take() ? row.take()->displayTakeNumber() : QString();
    // m_production needs no test here: rows exist only if buildTakeList had a production to read
    // from.
    window()->setWindowTitle(
        media::format("%@ - %@ - %@: %@", {text(m_production->movieTitle()),
                                           LocalizedStrings::text("PHOTONAVIGATOR"), slates, take}));
    m_allPhotos = PhotoFiles::rowsOfFolder(m_folders.at(selected), Thumbnails::StillWidth);
    // The fresh listing also settles the row's colour, so the take list and the stills beside it
    // agree.
    m_holdsStill[selected] = !m_allPhotos.isEmpty();
    static_cast<SlatesTakesModel*>(m_takesModel)->coloursChanged();
    m_photosModel->setRows({});
    m_photosModel->setRows(m_allPhotos);
    // Selecting the first still shows it through showSelectedPhoto, and the focus lets the arrow
    // keys step through the stills. An empty folder leaves nothing to select, so the previous
    // take's picture is cleared directly.
    if (!m_allPhotos.isEmpty()) {
        m_ui->lstAllPhotos->selectRow(0);
        m_ui->lstAllPhotos->setFocus();
    } else {
        m_ui->imgPhoto->clear();
    }
    // Only exactly one still takes the singular; none gives "0 Photos".
    m_ui->lblPhotoCount->setText(m_allPhotos.size() == 1
                                     ? media::format("%ld Photo", {QStringLiteral("1")})
                                     : media::format("%ld Photos", {QString::number(m_allPhotos.size())}));
}

// Reads the file anew for the large view, as the row itself carries only a thumbnail. No row
// clears the view, while an unreadable file puts a message there.
void PhotoNavigatorWindowController::showSelectedPhoto()
{
    const PhotoGrab* row = m_photosModel->rowAt(selectedRowOf(m_ui->lstAllPhotos));
    if (!row) {
        m_ui->imgPhoto->clear();
        return;
    }
    const QImage picture = PictureView::readForDisplay(row->fileName);
    if (picture.isNull())
        m_ui->imgPhoto->setMessage(LocalizedStrings::text("This picture could not be read."));
    else
        m_ui->imgPhoto->setImage(picture);
}

// Empties the window from the outside in: first what is displayed, then the row lists, then the
// models' ties to the tables, and last the database objects that the rows were made from.
void PhotoNavigatorWindowController::closing()
{
    m_ui->imgPhoto->clear();
    m_allPhotos.clear();
    m_photosModel->setRows({});
    m_slatesTakes.clear();
    m_folders.clear();
    m_holdsStill.clear();
    // Right after the lists are cleared, so that the view does not go on asking for rows that are
    // gone.
    static_cast<SlatesTakesModel*>(m_takesModel)->reload();
    m_ui->lstSlatesTakes->setModel(nullptr);
    m_ui->lstAllPhotos->setModel(nullptr);
    // Without a production buildTakeList took no shots or takes, so there is nothing to give back.
    if (m_production) {
        m_production->releaseTakes(m_takes, false);
        m_production->releaseShots(m_shots, false);
    }
    m_takes.clear();
    m_shots.clear();
}
