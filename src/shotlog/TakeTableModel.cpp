#include "shotlog/TakeTableModel.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "app/AppController.h"
#include "linedscript/ShotWindowHost.h"
#include "queries/CameraSettingTexts.h"
#include "queries/CompleteClip.h"
#include "queries/TakeRunText.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace
{

QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// "MM/dd/yyyy HH:mm:ss" as the locale's short date and the time; "" for an empty or unread text.
QString shownDateTime(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    const auto date = Utilities::localWallClockFromText(stored, Utilities::DateTimePattern);
    if (!date)
        return {};
    return QLocale().toString(date->date, QLocale::ShortFormat) + QLatin1Char(' ') +
           date->time.toString(QStringLiteral("HH:mm:ss"));
}

const QSet<QString>& uncolouredColumns()
{
    static const QSet<QString> columns{QStringLiteral("takeComplete"), QStringLiteral("showShot"),
                                       QStringLiteral("showPhotos")};
    return columns;
}

const QSet<QString>& readOnlyColumns()
{
    static const QSet<QString> columns{QStringLiteral("displayTakeNumber"),
                                       QStringLiteral("cameraTypeDescription"), QStringLiteral("slate"),
                                       QStringLiteral("showShot"), QStringLiteral("showPhotos")};
    return columns;
}

} // namespace

TakeTableModel::TakeTableModel(Production* production, ShotWindowHost* host, const QList<TakeColumn>& columns,
                               QObject* parent)
    : QAbstractTableModel(parent), m_production(production), m_host(host), m_columns(columns)
{
}

void TakeTableModel::setClips(const QList<std::shared_ptr<CompleteClip>>& clips)
{
    beginResetModel();
    m_clips = clips;
    fillCells();
    endResetModel();
}

void TakeTableModel::refresh()
{
    // The same rows: a change of every cell keeps an open editor and the selection in place.
    if (!m_cells.isEmpty() && m_cells.size() == m_clips.size()) {
        fillCells();
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    fillCells();
    endResetModel();
}

int TakeTableModel::columnForId(const QString& columnId) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].id == columnId)
            return i;
    return -1;
}

bool TakeTableModel::isCheckColumn(const QString& columnId)
{
    return columnId == QLatin1String("vfx") || columnId == QLatin1String("tailSlate");
}

bool TakeTableModel::isButtonColumn(const QString& columnId)
{
    return columnId == QLatin1String("showShot") || columnId == QLatin1String("showPhotos");
}

QString TakeTableModel::cellText(const CompleteClip& row, const QString& id, Production* production)
{
    const Clip* clip = row.clip().get();
    const CameraSetting* setting = row.cameraSetting().get();
    const Camera* camera = row.camera().get();
    const Take* take = row.take().get();
    const Shot* shot = row.shot().get();
    const PickLists* lists = production ? production->pickLists() : nullptr;

    if (id == QLatin1String("displayTakeNumber"))
        return take ? take->displayTakeNumber() : QString();
    if (id == QLatin1String("cameraTypeDescription"))
        return camera ? text(camera->cameraTypeDescription()) : QString();
    if (id == QLatin1String("cameraRoll"))
        return row.cameraRoll() ? text(row.cameraRoll()->rollNumber()) : QString();
    if (id == QLatin1String("takeType"))
        return take && lists ? lists->takeTypeDescriptionForID(take->takeTypeID()) : QString();
    if (id == QLatin1String("cameraMode"))
        return camera && lists ? lists->cameraModeDescriptionForCameraMode(camera->cameraModeID())
                               : QString();
    if (id == QLatin1String("slate"))
        return shot ? text(shot->slates()) : QString();
    if (id == QLatin1String("slateDescription"))
        return shot ? text(shot->description()) : QString();
    if (id == QLatin1String("shotType"))
        return shot ? text(shot->shotType()) : QString();
    if (id == QLatin1String("showShot"))
        return shot ? text(shot->slates()) : QString();

    if (clip) {
        if (id == QLatin1String("clipStatus"))
            return text(clip->clipStatus());
        if (id == QLatin1String("recordedTime"))
            return Toolkit::stringWithMinSec(static_cast<qint64>(clip->recordedTime()));
        if (id == QLatin1String("clipNumber"))
            return text(clip->clipNumber());
        if (id == QLatin1String("soundRoll"))
            return text(clip->soundRoll());
        if (id == QLatin1String("selectTypeDescription"))
            return lists ? lists->selectTypeDescriptionForID(clip->selectTypeID()) : QString();
        if (id == QLatin1String("selectComments"))
            return text(clip->selectComments());
        if (id == QLatin1String("technicalComments"))
            return text(clip->technicalComments());
        if (id == QLatin1String("timecodeIn"))
            return text(clip->timeCodeIn());
        if (id == QLatin1String("timecodeOut"))
            return text(clip->timeCodeOut());
        if (id == QLatin1String("startDateTime"))
            return shownDateTime(text(clip->startDateTime()));
        if (id == QLatin1String("endDateTime"))
            return shownDateTime(text(clip->endDateTime()));
        if (id == QLatin1String("takeComplete"))
            return QString::number(clip->takeComplete());
    }
    if (setting) {
        if (const std::optional<QString> shown = cameraSettingColumnText(*setting, id, lists))
            return *shown;
    }
    return {};
}

void TakeTableModel::fillCells()
{
    m_cells.clear();
    const int rows = m_clips.size();
    const QStringList takeNumbers = takeNumbersWithRuns(m_clips);
    // The photo titles look at the file and the photo folders: asked for all rows at once.
    const bool photos = std::any_of(m_columns.cbegin(), m_columns.cend(),
                                    [](const TakeColumn& c) { return c.id == QLatin1String("showPhotos"); });
    const QStringList photoTitles =
        photos && m_host ? m_host->photosButtonTitlesForCompleteClips(m_clips) : QStringList();

    m_cells.resize(rows);
    for (int row = 0; row < rows; ++row) {
        const CompleteClip& clip = *m_clips[row];
        QColor background;
        if (clip.clip()) {
            const QString status = text(clip.clip()->clipStatus());
            if (status == QLatin1String("Circle"))
                background = AppController::greenColor();
            else if (status == QLatin1String("Ignore"))
                background = AppController::redColor();
            else if (status == QLatin1String("Hold"))
                background = AppController::yellowColor();
        }
        QVector<Cell>& cells = m_cells[row];
        cells.resize(m_columns.size());
        for (int column = 0; column < m_columns.size(); ++column) {
            const QString& id = m_columns[column].id;
            Cell& cell = cells[column];
            if (id == QLatin1String("displayTakeNumber"))
                cell.text = takeNumbers.at(row);
            else if (id == QLatin1String("vfx"))
                cell.check = clip.cameraSetting() && clip.cameraSetting()->vfxFlag() != 0 ? 1 : 0;
            else if (id == QLatin1String("tailSlate"))
                cell.check = clip.clip() && clip.clip()->tailSlate() != 0 ? 1 : 0;
            else if (id == QLatin1String("showPhotos"))
                cell.text = photoTitles.value(row);
            else
                cell.text = cellText(clip, id, m_production);
            if (!uncolouredColumns().contains(id))
                cell.background = background;
        }
    }
}

int TakeTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cells.size();
}

int TakeTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant TakeTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_cells.size() || index.column() >= m_columns.size())
        return {};
    const Cell& cell = m_cells[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (cell.check >= 0)
            return role == Qt::EditRole ? QVariant(cell.check) : QVariant();
        return cell.text;
    case Qt::CheckStateRole:
        if (cell.check >= 0)
            return cell.check ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        if (cell.background.isValid())
            return cell.background;
        return {};
    default:
        return {};
    }
}

QVariant TakeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TakeColumn& column = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return column.title;
    case ColumnIdRole:
        return column.id;
    case TagRole:
        return column.tag;
    case ButtonRole:
        return isButtonColumn(column.id);
    default:
        return {};
    }
}

Qt::ItemFlags TakeTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QString& id = m_columns[index.column()].id;
    if (readOnlyColumns().contains(id))
        return flags;
    if (isCheckColumn(id))
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

bool TakeTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_editHandler)
        return false;
    const QString id = m_columns[index.column()].id;
    QVariant edited = value;
    if (role == Qt::CheckStateRole)
        edited = value.toInt() == Qt::Checked ? 1 : 0;
    else if (role != Qt::EditRole)
        return false;
    m_editHandler(index.row(), id, edited);
    return true;
}
