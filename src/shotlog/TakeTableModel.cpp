/*
 * Serves a take table from cells worked out in advance: a fill turns each row and column into a
 * text or check state and a background, and data() only reads the result. setClips takes over a
 * new list of rows, while refresh fills again from the rows already held. The cells do not follow
 * the records, so a changed record shows only after one of these two calls. Edits run the other
 * way: setData stores nothing itself but hands the row, the column identifier and the value to
 * m_editHandler.
 */
#include "shotlog/TakeTableModel.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "linedscript/ShotWindowHost.h"
#include "queries/CameraSettingTexts.h"
#include "queries/CompleteClip.h"
#include "queries/TakeRunText.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"
#include "ui/StatusColors.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace
{

// An unset text and an empty one both come out as an empty string, so a cell does not tell them
// apart.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// Columns that stay without the clip status colour. The set is built on the first call and shared
// by all models.
const QSet<QString>& uncolouredColumns()
{
    static const QSet<QString> columns{QStringLiteral("takeComplete"), QStringLiteral("showShot"),
                                       QStringLiteral("showPhotos")};
    return columns;
}

// Columns that flags() leaves selectable but not editable; the two button columns are among them.
const QSet<QString>& readOnlyColumns()
{
    static const QSet<QString> columns{QStringLiteral("displayTakeNumber"),
                                       QStringLiteral("cameraTypeDescription"), QStringLiteral("slate"),
                                       QStringLiteral("showShot"), QStringLiteral("showPhotos")};
    return columns;
}

} // namespace

// The table has no rows until setClips is called. The production and the host may be null: a fill
// then goes without pick lists or photo titles.
TakeTableModel::TakeTableModel(Production* production, ShotWindowHost* host, const QList<TakeColumn>& columns,
                               QObject* parent)
    : QAbstractTableModel(parent), m_production(production), m_host(host), m_columns(columns)
{
}

void TakeTableModel::setClips(const QList<std::shared_ptr<CompleteClip>>& clips)
{
    // The cells are filled between the begin and the end of the reset because rowCount counts
    // cells: the view must not see the new count before the reset is announced.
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
    // Taken when the number of rows differs or no cells stand yet. An empty table comes here as
    // well, as its last row would be -1 and dataChanged would get an invalid index.
    beginResetModel();
    fillCells();
    endResetModel();
}

// Gives -1 for an identifier this table does not have, so callers must test the result before
// using it as a column.
int TakeTableModel::columnForId(const QString& columnId) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].id == columnId)
            return i;
    return -1;
}

// fillCells sets a check value for these same two identifiers. A new check column has to be added
// in both places, or it becomes checkable without a state to show.
bool TakeTableModel::isCheckColumn(const QString& columnId)
{
    return columnId == QLatin1String("vfx") || columnId == QLatin1String("tailSlate");
}

bool TakeTableModel::isButtonColumn(const QString& columnId)
{
    return columnId == QLatin1String("showShot") || columnId == QLatin1String("showPhotos");
}

namespace
{

// What a column shows, worked out from its identifier once rather than for every cell.
enum class Shows {
    TakeNumber,
    CameraType,
    CameraRoll,
    TakeType,
    CameraMode,
    Slate,
    SlateDescription,
    ShotType,
    ShowShot,
    // The clip's values; without a clip, as any other identifier, the camera setting's.
    ClipStatus,
    RecordedTime,
    ClipNumber,
    SoundRoll,
    SelectType,
    SelectComments,
    TechnicalComments,
    TimecodeIn,
    TimecodeOut,
    Start,
    End,
    TakeComplete,
    // The camera setting's text of the identifier, if it has one.
    Setting,
};

// An identifier that is not listed becomes Setting, and its text is then looked for in the camera
// setting.
Shows showsFor(const QString& id)
{
    static const QHash<QString, Shows> kinds{
        {QStringLiteral("displayTakeNumber"), Shows::TakeNumber},
        {QStringLiteral("cameraTypeDescription"), Shows::CameraType},
        {QStringLiteral("cameraRoll"), Shows::CameraRoll},
        {QStringLiteral("takeType"), Shows::TakeType},
        {QStringLiteral("cameraMode"), Shows::CameraMode},
        {QStringLiteral("slate"), Shows::Slate},
        {QStringLiteral("slateDescription"), Shows::SlateDescription},
        {QStringLiteral("shotType"), Shows::ShotType},
        {QStringLiteral("showShot"), Shows::ShowShot},
        {QStringLiteral("clipStatus"), Shows::ClipStatus},
        {QStringLiteral("recordedTime"), Shows::RecordedTime},
        {QStringLiteral("clipNumber"), Shows::ClipNumber},
        {QStringLiteral("soundRoll"), Shows::SoundRoll},
        {QStringLiteral("selectTypeDescription"), Shows::SelectType},
        {QStringLiteral("selectComments"), Shows::SelectComments},
        {QStringLiteral("technicalComments"), Shows::TechnicalComments},
        {QStringLiteral("timecodeIn"), Shows::TimecodeIn},
        {QStringLiteral("timecodeOut"), Shows::TimecodeOut},
        {QStringLiteral("startDateTime"), Shows::Start},
        {QStringLiteral("endDateTime"), Shows::End},
        {QStringLiteral("takeComplete"), Shows::TakeComplete},
    };
    return kinds.value(id, Shows::Setting);
}

// The shown dates of one fill: rows share their days, and the locale's short date of a day is
// worked out once.
class DateTexts
{
public:
    // An empty or unreadable stored date gives an empty text. Otherwise the result is the day in
    // the locale's short format followed by the time in a fixed 24-hour form.
    QString shown(const QString& stored)
    {
        if (stored.isEmpty())
            return {};
        const auto date = Utilities::localWallClockFromText(stored, Utilities::DateTimePattern);
        if (!date)
            return {};
        // The Julian day number is the key, so forty rows shot on one day have their date
        // formatted once.
        auto day = m_days.constFind(date->date.toJulianDay());
        if (day == m_days.constEnd())
            day =
                m_days.insert(date->date.toJulianDay(), m_locale.toString(date->date, QLocale::ShortFormat));
        // A copy, so that adding the time does not change the text kept for the day.
        QString shown = *day;
        // " HH:mm:ss"
        const int fields[3] = {date->time.hour(), date->time.minute(), date->time.second()};
        // Each field gets two digits, the first after a space and the others after a colon. For
        // 9:05:07 the hour gives 9 / 10 = 0 and 9 % 10 = 9, and the whole reads " 09:05:07".
        for (int i = 0; i < 3; ++i) {
            shown += i == 0 ? u' ' : u':';
            shown += QChar(u'0' + fields[i] / 10);
            shown += QChar(u'0' + fields[i] % 10);
        }
        return shown;
    }

private:
    QLocale m_locale;
    QHash<qint64, QString> m_days;
};

// Finds the text in up to three steps: first the values that need no clip, then the clip's own,
// then the camera setting's text for the identifier. A missing record leads to an empty text, not
// to a failure.
QString cellTextShowing(const CompleteClip& row, Shows shows, const QString& id, const PickLists* lists,
                        DateTexts& dates)
{
    const Clip* clip = row.clip().get();
    const Camera* camera = row.camera().get();
    const Take* take = row.take().get();
    const Shot* shot = row.shot().get();

    // Each case here returns even if its record is missing, so such a column does not fall through
    // to the camera setting.
    switch (shows) {
    case Shows::TakeNumber:
        return take ? take->displayTakeNumber() : QString();
    case Shows::CameraType:
        return camera ? text(camera->cameraTypeDescription()) : QString();
    case Shows::CameraRoll:
        return row.cameraRoll() ? text(row.cameraRoll()->rollNumber()) : QString();
    case Shows::TakeType:
        return take && lists ? lists->takeTypeDescriptionForID(take->takeTypeID()) : QString();
    case Shows::CameraMode:
        return camera && lists ? lists->cameraModeDescriptionForCameraMode(camera->cameraModeID())
                               : QString();
    case Shows::Slate:
    // The button that opens the shot carries the same text as the slate column.
    case Shows::ShowShot:
        return shot ? text(shot->slates()) : QString();
    case Shows::SlateDescription:
        return shot ? text(shot->description()) : QString();
    case Shows::ShotType:
        return shot ? text(shot->shotType()) : QString();
    default:
        break;
    }
    // Without a clip these kinds go on to the camera setting, which is asked by identifier.
    if (clip) {
        switch (shows) {
        case Shows::ClipStatus:
            return text(clip->clipStatus());
        case Shows::RecordedTime:
            return Toolkit::stringWithMinSec(static_cast<qint64>(clip->recordedTime()));
        case Shows::ClipNumber:
            return text(clip->clipNumber());
        case Shows::SoundRoll:
            return text(clip->soundRoll());
        case Shows::SelectType:
            // The description is looked up by ID in the pick lists, not taken from the one stored
            // in the clip; without pick lists it is empty.
            return lists ? lists->selectTypeDescriptionForID(clip->selectTypeID()) : QString();
        case Shows::SelectComments:
            return text(clip->selectComments());
        case Shows::TechnicalComments:
            return text(clip->technicalComments());
        case Shows::TimecodeIn:
            return text(clip->timeCodeIn());
        case Shows::TimecodeOut:
            return text(clip->timeCodeOut());
        case Shows::Start:
            return dates.shown(text(clip->startDateTime()));
        case Shows::End:
            return dates.shown(text(clip->endDateTime()));
        case Shows::TakeComplete:
            return QString::number(clip->takeComplete());
        default:
            break;
        }
    }
    if (const CameraSetting* setting = row.cameraSetting().get())
        if (const std::optional<QString> shown = cameraSettingColumnText(*setting, id, lists))
            return *shown;
    return {};
}

} // namespace

// Gives one cell's text without a model. It can differ from the table: for displayTakeNumber it
// returns the take's own number, while the table shows what takeNumbersWithRuns makes of the whole
// list. The date cache lasts for this one call.
QString TakeTableModel::cellText(const CompleteClip& row, const QString& id, Production* production)
{
    DateTexts dates;
    return cellTextShowing(row, showsFor(id), id, production ? production->pickLists() : nullptr, dates);
}

// Rebuilds all cells from m_clips. It announces nothing to the view, so its callers wrap it in a
// reset or send dataChanged.
void TakeTableModel::fillCells()
{
    m_cells.clear();
    const int rows = m_clips.size();
    // Worked out from the whole list at once, and read below with at(), so it must hold one entry
    // for each row.
    const QStringList takeNumbers = takeNumbersWithRuns(m_clips);
    // The photo titles look at the file and the photo folders: asked for all rows at once.
    const bool photos = std::any_of(m_columns.cbegin(), m_columns.cend(),
                                    [](const TakeColumn& c) { return c.id == QLatin1String("showPhotos"); });
    const QStringList photoTitles =
        photos && m_host ? m_host->photosButtonTitlesForCompleteClips(m_clips) : QStringList();
    const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    DateTexts dates;
    // Each column's kind of cell, worked out once for all rows.
    enum class Kind { TakeNumber, Vfx, TailSlate, Photos, Text };
    // These three lists run parallel to m_columns: the same index means the same column in each.
    QList<Kind> kinds;
    QList<Shows> shows;
    QList<bool> coloured;
    for (const TakeColumn& column : std::as_const(m_columns)) {
        const QString& id = column.id;
        kinds << (id == QLatin1String("displayTakeNumber") ? Kind::TakeNumber
                  : id == QLatin1String("vfx")             ? Kind::Vfx
                  : id == QLatin1String("tailSlate")       ? Kind::TailSlate
                  : id == QLatin1String("showPhotos")      ? Kind::Photos
                                                           : Kind::Text);
        shows << showsFor(id);
        coloured << !uncolouredColumns().contains(id);
    }

    m_cells.resize(rows);
    for (int row = 0; row < rows; ++row) {
        const CompleteClip& clip = *m_clips[row];
        // A default QColor is invalid, and data() takes that as no background; a row without a
        // clip or with another status keeps it.
        QColor background;
        if (clip.clip()) {
            // The comparison is exact, so "circle" in lower case gives no colour.
            const QString status = text(clip.clip()->clipStatus());
            if (status == QLatin1String("Circle"))
                background = StatusColors::greenColor();
            else if (status == QLatin1String("Ignore"))
                background = StatusColors::redColor();
            else if (status == QLatin1String("Hold"))
                background = StatusColors::yellowColor();
        }
        auto& cells = m_cells[row];
        cells.resize(m_columns.size());
        for (int column = 0; column < m_columns.size(); ++column) {
            auto& cell = cells[column];
            switch (kinds[column]) {
            case Kind::TakeNumber:
                cell.text = takeNumbers.at(row);
                break;
            case Kind::Vfx:
                // A check of 0 or more is what makes data() treat the cell as a check box, so a
                // missing camera setting has to give 0, shown as unchecked.
                cell.check = clip.cameraSetting() && clip.cameraSetting()->vfxFlag() != 0 ? 1 : 0;
                break;
            case Kind::TailSlate:
                cell.check = clip.clip() && clip.clip()->tailSlate() != 0 ? 1 : 0;
                break;
            case Kind::Photos:
                // value() gives an empty title when the list is empty, as it is without a host;
                // at() would fail there.
                cell.text = photoTitles.value(row);
                break;
            case Kind::Text:
                cell.text = cellTextShowing(clip, shows[column], m_columns[column].id, lists, dates);
                break;
            }
            if (coloured[column])
                cell.background = background;
        }
    }
}

int TakeTableModel::rowCount(const QModelIndex& parent) const
{
    // Counts the filled cells, not the clips, so a view is never offered a row that data() cannot
    // serve. Cells have no children, hence 0 under a valid parent.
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
        // A check cell shows no text beside its box; the edit role still gives its 0 or 1.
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
    // Row headers and sections out of range are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TakeColumn& column = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return column.title;
    // The roles from here on let the code that sets up a view learn a column's identifier,
    // combo-box tag and button nature from its header.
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
    // Not editable as well, so no text editor opens: a click on the box reaches setData with the
    // check-state role.
    if (isCheckColumn(id))
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

// True means that the edit was handed over, not that the value was accepted. No dataChanged is
// sent here, so the cell keeps its old content until the next fill.
bool TakeTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_editHandler)
        return false;
    const QString id = m_columns[index.column()].id;
    QVariant edited = value;
    // Qt::Checked is 2, so the state is turned into the 1 or 0 that the check cells hold; a partly
    // checked state counts as 0.
    if (role == Qt::CheckStateRole)
        edited = value.toInt() == Qt::Checked ? 1 : 0;
    else if (role != Qt::EditRole)
        return false;
    m_editHandler(index.row(), id, edited);
    return true;
}
