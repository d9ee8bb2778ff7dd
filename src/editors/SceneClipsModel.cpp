/*
 * Turns a list of clips into table cells, for the shots or for the wild tracks of a scene. The
 * kind fixes the columns at construction; build() then works out the text, colour and button state
 * of each cell in one pass, and data() only looks them up. setRows() takes a new list, while
 * reload() builds again from the same one, which is needed after a change to the records because
 * the cells are copies.
 */
#include "editors/SceneClipsModel.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "queries/CameraSettingTexts.h"
#include "queries/CompleteClip.h"
#include "queries/PhotoTree.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Toolkit.h"
#include "ui/StatusColors.h"

#include <cmath>

namespace
{

QString clipText(const record::Text& value)
{
    return value.value_or(QString());
}

struct ClipColumnTitle {
    const char* identifier;
    const char* title;
    int width = 60;
};

// The entries stand in display order. The identifiers are the keys that build() and valueText()
// compare, so one that is renamed here alone leaves its column empty.
constexpr ClipColumnTitle SceneShotColumns[] = {
    {"slate", "Slate", 55},
    {"cameraTypeDescription", "Cam", 40},
    {"shotLookDescription", "Look", 60},
    {"shotDescription", "Description", 150},
    {"cameraRoll", "Roll", 55},
    {"soundRoll", "Sound", 50},
    {"displayTakeNumber", "Take", 45},
    {"clipStatus", "Status", 60},
    {"recordedTime", "Time", 45},
    {"showPhotos", "Photos", 70},
    {"selectTypeDescription", "Select", 70},
    {"selectComments", "Select Comments", 150},
    {"technicalComments", "Technical Comments", 150},
    {"lens", "Lens", 50},
    {"filter", "Filter", 50},
    {"fOrTStop", "Stop", 45},
    {"lensHeight", "Height", 50},
    {"characterDistance", "Distance", 60},
    {"shootDay", "Shoot Day", 130},
};

constexpr ClipColumnTitle SceneWildTrackColumns[] = {
    {"slate", "Slate", 55},
    {"shotDescription", "Description", 150},
    {"soundRoll", "Sound", 50},
    {"displayTakeNumber", "Take", 45},
    {"clipStatus", "Status", 60},
    {"recordedTime", "Time", 45},
    {"selectTypeDescription", "Select", 70},
    {"selectComments", "Select Comments", 150},
    {"technicalComments", "Technical Comments", 150},
    {"shootDay", "Shoot Day", 130},
};

// The shot columns are searched for both kinds, which works because each wild track identifier
// stands there too, with the same width. A new wild track column missing there would be 60 wide
// and, through clipColumnTitle(), headed by its bare identifier.
int clipColumnWidth(const QString& identifier)
{
    for (const ClipColumnTitle& column : SceneShotColumns)
        if (identifier == QLatin1String(column.identifier))
            return column.width;
    return 60;
}

QString clipColumnTitle(const QString& identifier)
{
    for (const ClipColumnTitle& column : SceneShotColumns)
        if (identifier == QLatin1String(column.identifier))
            return QString::fromLatin1(column.title);
    return identifier;
}

// A null clip and any other status, an empty one included, give white, so the result is always a
// valid colour.
QColor clipStatusColor(const Clip* clip)
{
    const QString status = clip ? clipText(clip->clipStatus()) : QString();
    if (status == QLatin1String("Circle"))
        return StatusColors::greenColor();
    if (status == QLatin1String("Ignore"))
        return StatusColors::redColor();
    if (status == QLatin1String("Hold"))
        return StatusColors::yellowColor();
    return Qt::white;
}

} // namespace

SceneClipsModel::SceneClipsModel(Kind kind, Production* production, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind), m_production(production), m_columns(columnsFor(kind))
{
}

QStringList SceneClipsModel::columnsFor(Kind kind)
{
    QStringList columns;
    if (kind == Kind::Shots)
        for (const ClipColumnTitle& column : SceneShotColumns)
            columns << QString::fromLatin1(column.identifier);
    else
        for (const ClipColumnTitle& column : SceneWildTrackColumns)
            columns << QString::fromLatin1(column.identifier);
    return columns;
}

int SceneClipsModel::columnWidth(int column) const
{
    return column >= 0 && column < m_columns.size() ? clipColumnWidth(m_columns.at(column)) : 60;
}

void SceneClipsModel::setRows(const QList<std::shared_ptr<CompleteClip>>& rows)
{
    beginResetModel();
    m_rows = rows;
    // The cells are built between the two reset calls, so that the view does not read old cells
    // against the new rows.
    build();
    endResetModel();
}

void SceneClipsModel::reload()
{
    beginResetModel();
    build();
    endResetModel();
}

std::shared_ptr<CompleteClip> SceneClipsModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

int SceneClipsModel::rowCount(const QModelIndex& parent) const
{
    // Counts the built cells rather than m_rows. build() makes one entry for each row, which is
    // why a view row can also be passed to rowAt().
    return parent.isValid() ? 0 : int(m_cells.size());
}

int SceneClipsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SceneClipsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_cells.size() || index.column() >= m_columns.size())
        return {};
    const Cell& cell = m_cells.at(index.row()).at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cell.text;
    case Qt::BackgroundRole:
        // A cell without a colour, as in the photos column, answers with an empty variant, and the
        // view then paints its usual background.
        return cell.background.isValid() ? QVariant(cell.background) : QVariant();
    case ButtonEnabledRole:
        return cell.enabled;
    default:
        return {};
    }
}

QVariant SceneClipsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return clipColumnTitle(m_columns.at(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Works in two stages. Slate, camera type, take, shoot day and a wild track's description need no
// clip and are answered first, so they appear even for an incomplete row. The other columns need
// both the clip and its camera setting.
QString SceneClipsModel::valueText(const CompleteClip& row, const QString& id) const
{
    const PickLists* pickLists = m_production ? m_production->pickLists() : nullptr;
    const Shot* shot = row.shot().get();
    const Clip* clip = row.clip().get();
    const CameraSetting* setting = row.cameraSetting().get();
    if (id == QLatin1String("slate"))
        return shot ? clipText(shot->slates()) : QString();
    // For shots this column is not answered here but goes on to the camera setting lookup below.
    if (id == QLatin1String("shotDescription") && m_kind == Kind::WildTracks)
        return shot ? clipText(shot->description()) : QString();
    if (id == QLatin1String("cameraTypeDescription"))
        return row.camera() ? clipText(row.camera()->cameraTypeDescription()) : QString();
    if (id == QLatin1String("displayTakeNumber"))
        return row.take() ? row.take()->displayTakeNumber() : QString();
    if (id == QLatin1String("shootDay")) {
        const ShootDay* day = row.shootDay().get();
        if (!day)
            return QString();
        // Both values go into one arg() call, which replaces them in a single pass; a title that
        // itself contains "%2" is left as it is.
        return QStringLiteral("%1 - %2").arg(
            clipText(day->title()), pickLists ? pickLists->unitDescriptionForID(day->unitID()) : QString());
    }
    // The code below dereferences both pointers, so this check has to stay ahead of it.
    if (!clip || !setting)
        return QString();
    // No value means that the column does not belong to the camera setting and the search goes on.
    // An empty string is a value and ends it.
    if (const std::optional<QString> shown = cameraSettingColumnText(*setting, id, pickLists))
        return *shown;
    if (id == QLatin1String("cameraRoll"))
        return row.cameraRoll() ? clipText(row.cameraRoll()->rollNumber()) : QString();
    if (id == QLatin1String("soundRoll"))
        return clipText(clip->soundRoll());
    if (id == QLatin1String("clipStatus"))
        return clipText(clip->clipStatus());
    // The fraction is cut off, not rounded: 65.9 is passed on as 65.
    if (id == QLatin1String("recordedTime"))
        return Toolkit::stringWithMinSec(qint64(std::trunc(clip->recordedTime())));
    if (id == QLatin1String("selectTypeDescription"))
        return pickLists ? pickLists->selectTypeDescriptionForID(clip->selectTypeID()) : QString();
    if (id == QLatin1String("selectComments"))
        return clipText(clip->selectComments());
    if (id == QLatin1String("technicalComments"))
        return clipText(clip->technicalComments());
    return QString();
}

void SceneClipsModel::build()
{
    m_cells.clear();
    QList<PhotoTree::PhotoButton> photos;
    const int photosColumn = columnOf(QStringLiteral("showPhotos"));
    // The photo buttons are fetched in one call for the whole list instead of once for each row.
    // The plain pointers stay valid because m_rows holds the clips.
    if (photosColumn >= 0 && m_production && !m_rows.isEmpty()) {
        QList<const CompleteClip*> rows;
        rows.reserve(m_rows.size());
        for (const auto& row : std::as_const(m_rows))
            rows.append(row.get());
        photos = PhotoTree::photoButtons(*m_production, rows);
    }
    const int slateColumn = columnOf(QStringLiteral("slate"));
    // Holds the full slate of the row before, so that a run of equal slates shows it once.
    QString slateAbove;
    m_cells.reserve(m_rows.size());
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const CompleteClip& row = *m_rows.at(r);
        const bool complete = row.clip() && row.cameraSetting();
        // Colour follows the clip's status only when the camera setting is there as well;
        // otherwise the row is white.
        const QColor background = clipStatusColor(complete ? row.clip().get() : nullptr);
        QList<Cell> cells;
        cells.reserve(m_columns.size());
        for (int c = 0; c < m_columns.size(); ++c) {
            Cell cell;
            if (c == photosColumn) {
                // The answers are matched to the rows by position. When nothing was fetched the
                // list is empty, and value() returns a default instead of reading past the end.
                cell.text = PhotoTree::photoButtonTitle(photos.value(r));
                cell.enabled = photos.value(r) != PhotoTree::PhotoButton::None;
            } else {
                cell.text = valueText(row, m_columns.at(c));
                cell.background = background;
            }
            if (c == slateColumn) {
                // The text is copied before it may be cleared. Slates 12A, 12A, 12A, 12B show as
                // 12A, blank, blank, 12B; if the cleared text were remembered instead, the third
                // row would show 12A again.
                const QString slate = cell.text;
                if (r > 0 && slate == slateAbove)
                    cell.text.clear();
                slateAbove = slate;
            }
            cells.append(cell);
        }
        m_cells.append(cells);
    }
}
