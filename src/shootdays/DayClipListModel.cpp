/*
 * Computes the cells of a shoot day's slate or wild-track table and answers Qt's model calls from
 * that stored result. Rows come in through setRows, which drops the kept photo and setup answers
 * and runs build. For each cell build takes a plain text from valueText and then layers take
 * numbers, blanked repeats, button states and colours on top. The reading methods only index the
 * stored cells. An edit leaves through the handler called by setData, and the cells stay as they
 * were until setRows, reload or refreshPhotos runs build again.
 */
#include "shootdays/DayClipListModel.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CameraSettingTexts.h"
#include "queries/CompleteClip.h"
#include "queries/PhotoTree.h"
#include "queries/TakeRunText.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"
#include "ui/StatusColors.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>

namespace
{

QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// Every non-zero flag counts as yes, so 1 and -1 give the same text.
QString yesNo(qint64 value)
{
    return LocalizedStrings::text(value != 0 ? "YES" : "NO");
}

// "<short date> HH:mm:ss" of a stored "MM/dd/yyyy HH:mm:ss"; "" without a value.
QString dateTimeText(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return QString();
    // Splits at the first blank. A stored value without one is taken as a date alone: the time
    // part is then empty and the result ends with the space between the two markers.
    const qsizetype blank = stored.indexOf(QLatin1Char(' '));
    const QString date = blank < 0 ? stored : stored.left(blank);
    const QString time = blank < 0 ? QString() : stored.mid(blank + 1);
    return QStringLiteral("%1 %2").arg(Utilities::localizedShortDateStringForDays(1, date), time);
}

struct ColumnTitle {
    const char* identifier;
    const char* title;
};

// Header titles of the day lists.
constexpr ColumnTitle Titles[] = {
    {"openShot", "Slate"},
    {"slate", "Slate"},
    {"cameraTypeDescription", "Cam"},
    {"displayTakeNumber", "Take"},
    {"showPhotos", "Photos"},
    {"clipStatus", "Status"},
    {"cameraRoll", "Roll"},
    {"soundRoll", "Sound"},
    {"clipNumber", "Clip"},
    {"recordedTime", "Time"},
    {"shotLookDescription", "Look"},
    {"lens", "Lens"},
    {"filter", "Filter"},
    {"fOrTStop", "Stop"},
    {"lensHeight", "Height"},
    {"characterDistance", "Distance"},
    {"frameRate", "FPS"},
    {"shutterAngle", "Shutter"},
    {"cameraMode", "Mode"},
    {"vfx", "VFX"},
    {"shotDescription", "Description"},
    {"effects", "Effects"},
    {"editorDescription", "Editor"},
    {"selectTypeDescription", "Select"},
    {"selectComments", "Select Notes"},
    {"technicalComments", "Technical Notes"},
    {"takeComplete", "Complete"},
    {"startDateTime", "Start"},
    {"endDateTime", "End"},
    {"timecodeIn", "TC In"},
    {"timecodeOut", "TC Out"},
    {"setup", "Setup"},
    {"shotTitle", "Title"},
    {"takeType", "Take Type"},
    {"shotType", "Shot Type"},
    {"tailSlate", "Tail"},
};

// A linear search through Titles. An identifier that has no entry there is returned as its own
// title, so a new column still gets a readable header.
QString titleFor(const QString& identifier)
{
    for (const ColumnTitle& title : Titles)
        if (identifier == QLatin1String(title.identifier))
            return QString::fromUtf8(title.title);
    return identifier;
}

QStringList list(std::initializer_list<const char*> identifiers)
{
    QStringList columns;
    for (const char* identifier : identifiers)
        columns << QString::fromLatin1(identifier);
    return columns;
}

// Cuts the fraction off, so 0.9 seconds becomes 0. build compares this value with 0, which means a
// clip shorter than one full second counts as not recorded.
qint64 recordedSeconds(const Clip& clip)
{
    return qint64(std::trunc(clip.recordedTime()));
}

} // namespace

// The columns follow from the kind and are not changed afterwards, so a column's position in
// m_columns can serve as its index into every row of m_cells.
DayClipListModel::DayClipListModel(Kind kind, Production* production, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind), m_production(production), m_columns(columnsFor(kind))
{
}

// The order of the identifiers is the column order of the model. Wild tracks have no "showPhotos"
// or "setup" column, so the photo lookup and the setup lookup in build are skipped for them.
QStringList DayClipListModel::columnsFor(Kind kind)
{
    if (kind == Kind::Slates)
        return list({"openShot",
                     "displayTakeNumber",
                     "slate",
                     "cameraTypeDescription",
                     "showPhotos",
                     "clipStatus",
                     "cameraRoll",
                     "soundRoll",
                     "clipNumber",
                     "recordedTime",
                     "shotLookDescription",
                     "lens",
                     "filter",
                     "fOrTStop",
                     "lensHeight",
                     "characterDistance",
                     "frameRate",
                     "shutterAngle",
                     "cameraMode",
                     "vfx",
                     "shotDescription",
                     "effects",
                     "editorDescription",
                     "selectTypeDescription",
                     "selectComments",
                     "technicalComments",
                     "takeComplete",
                     "startDateTime",
                     "endDateTime",
                     "timecodeIn",
                     "timecodeOut",
                     "setup",
                     "takeType",
                     "shotType",
                     "tailSlate"});
    return list({"openShot", "displayTakeNumber", "shotTitle", "cameraTypeDescription", "clipStatus",
                 "cameraRoll", "soundRoll", "clipNumber", "recordedTime", "selectTypeDescription",
                 "selectComments", "technicalComments", "startDateTime", "endDateTime", "timecodeIn",
                 "timecodeOut", "tailSlate"});
}

QStringList DayClipListModel::fixedColumnsFor(Kind)
{
    return list({"openShot", "displayTakeNumber"});
}

QStringList DayClipListModel::wrappingColumnsFor(Kind kind)
{
    if (kind == Kind::Slates)
        return list(
            {"shotDescription", "selectComments", "technicalComments", "effects", "editorDescription"});
    return list({"shotTitle", "selectComments", "technicalComments"});
}

// headerData hands this tag to the delegate, which opens a combo box for any tag other than 0.
int DayClipListModel::comboTag(Kind kind, const QString& identifier)
{
    const bool slates = kind == Kind::Slates;
    if (identifier == QLatin1String("clipStatus"))
        return slates ? 101 : 201;
    if (identifier == QLatin1String("selectTypeDescription"))
        return slates ? 102 : 202;
    // Wild tracks offer choices only in the two columns tested above.
    if (!slates)
        return 0;
    if (identifier == QLatin1String("shotLookDescription"))
        return 100;
    if (identifier == QLatin1String("shutterAngle"))
        return 103;
    if (identifier == QLatin1String("cameraMode"))
        return 104;
    if (identifier == QLatin1String("takeType"))
        return 106;
    return 0;
}

// Both caches have to be emptied before build runs, because build looks up photo states only when
// there are none and a setup text only when its ID is missing. Answers belonging to the previous
// rows would otherwise stay.
void DayClipListModel::setRows(const QList<std::shared_ptr<CompleteClip>>& rows)
{
    beginResetModel();
    m_rows = rows;
    m_photoStates.clear();
    m_setupTexts.clear();
    build();
    endResetModel();
}

// Emptying the map is what makes build call findPhotoSources again; a plain reload finds it filled
// and leaves it alone.
void DayClipListModel::refreshPhotos()
{
    m_photoStates.clear();
    reload();
}

void DayClipListModel::reload()
{
    beginResetModel();
    build();
    endResetModel();
}

// A row number outside the list gives a null pointer, so callers have to test the result.
std::shared_ptr<CompleteClip> DayClipListModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

// Finds the record that holds the column and returns its text, or an empty string when that record
// is missing. Shot, take, camera and roll columns are settled first, then the camera setting, and
// the clip last. Take numbers, photo titles and the setup text of a row's camera do not come from
// here: build puts them in itself.
QString DayClipListModel::valueText(const CompleteClip& row, const QString& id) const
{
    const PickLists* pickLists = m_production ? m_production->pickLists() : nullptr;
    const Shot* shot = row.shot().get();
    const Clip* clip = row.clip().get();
    const CameraSetting* setting = row.cameraSetting().get();
    const Camera* camera = row.camera().get();
    if (id == QLatin1String("slate") || id == QLatin1String("openShot"))
        return shot ? text(shot->slates()) : QString();
    if (id == QLatin1String("shotTitle"))
        return shot ? text(shot->description()) : QString();
    if (id == QLatin1String("shotType"))
        return shot ? text(shot->shotType()) : QString();
    if (id == QLatin1String("takeType"))
        return row.take() && pickLists ? pickLists->takeTypeDescriptionForID(row.take()->takeTypeID())
                                       : QString();
    if (id == QLatin1String("cameraTypeDescription"))
        return camera ? text(camera->cameraTypeDescription()) : QString();
    if (id == QLatin1String("cameraMode"))
        return camera && pickLists ? pickLists->cameraModeDescriptionForCameraMode(camera->cameraModeID())
                                   : QString();
    if (id == QLatin1String("cameraRoll"))
        return row.cameraRoll() ? text(row.cameraRoll()->rollNumber()) : QString();
    // A row without a camera setting skips this block, and so does a column for which
    // cameraSettingColumnText returns no value; both go on to the clip's columns below. An
    // optional that holds an empty string is a found value and ends the search.
    if (setting) {
        if (id == QLatin1String("vfx"))
            return yesNo(setting->vfxFlag());
        if (const std::optional<QString> shown = cameraSettingColumnText(*setting, id, pickLists))
            return *shown;
    }
    // The remaining columns all read the clip, so a row without one shows them empty.
    if (!clip)
        return QString();
    if (id == QLatin1String("clipStatus"))
        return text(clip->clipStatus());
    if (id == QLatin1String("clipNumber"))
        return text(clip->clipNumber());
    if (id == QLatin1String("soundRoll"))
        return text(clip->soundRoll());
    if (id == QLatin1String("takeComplete"))
        return QString::number(clip->takeComplete());
    if (id == QLatin1String("selectTypeDescription"))
        return pickLists ? pickLists->selectTypeDescriptionForID(clip->selectTypeID()) : QString();
    if (id == QLatin1String("selectComments"))
        return text(clip->selectComments());
    if (id == QLatin1String("technicalComments"))
        return text(clip->technicalComments());
    // Uses the same whole seconds that build tests for its colours, so the shown time and the mark
    // agree.
    if (id == QLatin1String("recordedTime"))
        return Toolkit::stringWithMinSec(recordedSeconds(*clip));
    if (id == QLatin1String("startDateTime"))
        return dateTimeText(text(clip->startDateTime()));
    if (id == QLatin1String("endDateTime"))
        return dateTimeText(text(clip->endDateTime()));
    if (id == QLatin1String("timecodeIn"))
        return text(clip->timeCodeIn());
    if (id == QLatin1String("timecodeOut"))
        return text(clip->timeCodeOut());
    if (id == QLatin1String("tailSlate"))
        return yesNo(clip->tailSlate());
    return QString();
}

void DayClipListModel::findPhotoSources()
{
    m_photoStates.clear();
    // When there is no production or no photo column the map stays empty. build then calls this
    // again on each run, at the cost of this check alone.
    if (!m_production || !columns().contains(QStringLiteral("showPhotos")))
        return;
    // Plain pointers are enough here, since m_rows keeps the clips alive during the call.
    QList<const CompleteClip*> rows;
    rows.reserve(m_rows.size());
    for (const auto& row : std::as_const(m_rows))
        rows.append(row.get());
    // The answers are matched to the rows by position, so rows must keep the order of m_rows.
    const QList<PhotoTree::PhotoButton> buttons = PhotoTree::photoButtons(*m_production, rows);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // Rows without a take share the key 0.
        const qint64 takeID = rows.at(r)->take() ? rows.at(r)->take()->takeID() : 0;
        // The first row of a take decides; later rows with the same take ID do not replace its
        // entry.
        if (!m_photoStates.contains(takeID))
            m_photoStates.insert(takeID, {PhotoTree::photoButtonTitle(buttons.at(r)),
                                          buttons.at(r) != PhotoTree::PhotoButton::None});
    }
}

// Works out all cells from top to bottom, since group starts, blanked repeats and new rolls depend
// on the rows above. It replaces m_cells and can change the row count, so it has to run between
// beginResetModel and endResetModel, as its callers do.
void DayClipListModel::build()
{
    m_cells.clear();
    if (m_photoStates.isEmpty())
        findPhotoSources();
    // Worked out for the whole list at once and then read by row number.
    const QStringList takeNumbers = takeNumbersWithRuns(m_rows);
    const bool coloured = m_kind == Kind::Slates;
    const QColor none;
    // These are references to the members, so a setup text added in the loop is still there at the
    // next reload.
    auto& photoStates = m_photoStates;
    auto& setupTexts = m_setupTexts;
    // The rolls met so far: camera rolls by camera type, sound rolls of any camera.
    QSet<QPair<qint64, qint64>> cameraRollsSeen;
    QSet<QString> soundRollsSeen;
    const QString slateColumn = QStringLiteral("slate");

    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const CompleteClip& row = *m_rows.at(r);
        const CompleteClip* above = r > 0 ? m_rows.at(r - 1).get() : nullptr;
        const QString slates = row.shot() ? text(row.shot()->slates()) : QString();
        const QString slatesAbove = above && above->shot() ? text(above->shot()->slates()) : QString();
        // A group is a run of neighbouring rows with equal slate text: slates A, A, B, A form
        // three groups, starting at rows 0, 2 and 3. Row 0 needs its own test, because an empty
        // slate there would equal the empty slatesAbove.
        const bool firstOfGroup = r == 0 || slates != slatesAbove;
        // An invalid colour stands for no background; data turns it into an empty value.
        const QColor band = coloured && firstOfGroup ? slateBandColor() : none;
        const Clip* clip = row.clip().get();
        const bool recorded = clip && recordedSeconds(*clip) > 0;
        const qint64 cameraType = row.camera() ? row.camera()->cameraTypeID() : 0;

        QList<Cell> cells;
        cells.reserve(m_columns.size());
        for (const QString& id : std::as_const(m_columns)) {
            Cell cell;
            cell.text = id == QLatin1String("displayTakeNumber") ? takeNumbers.at(r) : valueText(row, id);
            // Each setup ID is asked for once and then served from the map, even when its text is
            // empty. A row without a camera keeps what valueText gave.
            if (id == QLatin1String("setup") && row.camera()) {
                const qint64 setupID = row.camera()->setupID();
                if (!setupTexts.contains(setupID))
                    setupTexts.insert(setupID, m_production
                                                   ? m_production->descriptionForSetupWithCameraID(setupID)
                                                   : QString());
                cell.text = setupTexts.value(setupID);
            }
            // The delegate draws no button for an empty title, so a slate group gets one button,
            // on its first row.
            if (id == QLatin1String("openShot") && coloured && !firstOfGroup)
                cell.text.clear();
            // A take that is not in the map yields an empty title and false. This is the case for
            // every row when there is no production.
            if (id == QLatin1String("showPhotos")) {
                const qint64 takeID = row.take() ? row.take()->takeID() : 0;
                cell.text = photoStates.value(takeID).first;
                cell.enabled = photoStates.value(takeID).second;
            }
            if (coloured) {
                // The band is the starting colour, and at most one of the branches below replaces
                // it, so a mark wins over the band.
                cell.background = band;
                if (id == QLatin1String("displayTakeNumber")) {
                    // The circle test comes first: a circled take is green even when its recorded
                    // time is 0.
                    if (clip && text(clip->clipStatus()) == QLatin1String("Circle"))
                        cell.background = StatusColors::greenColor();
                    else if (!clip || !recorded)
                        cell.background = StatusColors::yellowColor();
                } else if (!clip && id != QLatin1String("openShot")) {
                    // Reached by every column but the take number, which the branch above has made
                    // yellow already, and "openShot", which keeps the band or no colour.
                    cell.background = StatusColors::yellowColor();
                } else if (clip && id == QLatin1String("recordedTime") && !recorded) {
                    cell.background = StatusColors::yellowColor();
                } else if (clip && (id == QLatin1String("cameraRoll") || id == QLatin1String("soundRoll"))) {
                    const bool camera = id == QLatin1String("cameraRoll");
                    // The roll is read from the records again, not from the cell, because the
                    // tests below need the number itself.
                    const QString roll =
                        camera ? (row.cameraRoll() ? text(row.cameraRoll()->rollNumber()) : QString())
                               : text(clip->soundRoll());
                    // Camera rolls are matched by camera type together with roll ID, so one roll
                    // ID used under two camera types is new once for each. Sound rolls are matched
                    // by their text alone.
                    const bool seen =
                        camera ? row.cameraRoll() &&
                                     cameraRollsSeen.contains({cameraType, row.cameraRoll()->cameraRollID()})
                               : soundRollsSeen.contains(roll);
                    // A clip without a roll number is marked red if it has recorded time, since
                    // the roll is then missing. Without recorded time the cell reads as not
                    // applicable and is yellow.
                    if (roll.isEmpty()) {
                        if (recorded) {
                            cell.background = StatusColors::redColor();
                        } else {
                            cell.text = LocalizedStrings::text("NA");
                            cell.background = StatusColors::yellowColor();
                        }
                    } else if (r == 0) {
                        // Nothing has been seen before row 0, so its roll is new by definition and
                        // turns orange if the clip has recorded time. Without recorded time the
                        // roll text is replaced, as for an empty roll.
                        if (recorded) {
                            cell.background = StatusColors::orangeColor();
                        } else {
                            cell.text = LocalizedStrings::text("NA");
                            cell.background = StatusColors::yellowColor();
                        }
                    } else if (!seen) {
                        // Orange marks the first row of a roll. Recorded clips with sound rolls
                        // S1, S1, S2, S1 are orange at rows 0 and 2, while rows 1 and 3 keep the
                        // band or no colour.
                        cell.background = StatusColors::orangeColor();
                    }
                }
                // A row with a clip leaves out the slate and camera the row above already shows;
                // a row without one (all yellow) always shows them.
                if (clip && r > 0 && !firstOfGroup) {
                    // Only the shown text is blanked. Code that needs the real slate or camera of
                    // such a row has to take it from rowAt, not from cellText.
                    if (id == slateColumn)
                        cell.text.clear();
                    else if (id == QLatin1String("cameraTypeDescription") && above && above->camera() &&
                             row.camera() &&
                             above->camera()->cameraTypeDescription() ==
                                 row.camera()->cameraTypeDescription())
                        cell.text.clear();
                }
            }
            cells << cell;
        }
        // The rolls are noted after the row's cells are done; noted earlier, each roll would find
        // itself and never count as new. Rows without a clip add nothing, so the next row with a
        // clip can still be the first to show the roll.
        if (clip) {
            if (row.cameraRoll())
                cameraRollsSeen.insert({cameraType, row.cameraRoll()->cameraRollID()});
            if (!text(clip->soundRoll()).isEmpty())
                soundRollsSeen.insert(text(clip->soundRoll()));
        }
        m_cells << cells;
    }
}

// columnOf gives -1 for an identifier this kind does not have, so asking a wild-track list for
// "setup" returns an empty string, just as a row out of range does.
QString DayClipListModel::cellText(int row, const QString& identifier) const
{
    const int column = columnOf(identifier);
    if (row < 0 || row >= m_cells.size() || column < 0)
        return QString();
    return m_cells.at(row).at(column).text;
}

QColor DayClipListModel::cellBackground(int row, const QString& identifier) const
{
    const int column = columnOf(identifier);
    if (row < 0 || row >= m_cells.size() || column < 0)
        return {};
    return m_cells.at(row).at(column).background;
}

// Cells start out enabled and only "showPhotos" changes that, so an "openShot" button can be
// pressed on every row that draws one.
bool DayClipListModel::buttonEnabled(int row, const QString& identifier) const
{
    const int column = columnOf(identifier);
    if (row < 0 || row >= m_cells.size() || column < 0)
        return false;
    return m_cells.at(row).at(column).enabled;
}

// A table has no child rows, hence 0 for a valid parent. The count comes from the built cells, so
// it always fits what data can index.
int DayClipListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

int DayClipListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DayClipListModel::data(const QModelIndex& index, int role) const
{
    // A valid index has no negative row or column, so only the upper ends need a test.
    if (!index.isValid() || index.row() >= m_cells.size() || index.column() >= m_columns.size())
        return {};
    const Cell& cell = m_cells.at(index.row()).at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell.text;
    case Qt::BackgroundRole:
        // An invalid colour must not reach the view as a colour, so it is sent as an empty value
        // and the view keeps its own background.
        return cell.background.isValid() ? QVariant(cell.background) : QVariant();
    case DayListRole::ButtonEnabled:
        return cell.enabled;
    default:
        return {};
    }
}

QVariant DayClipListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers go to the base class, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString& identifier = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return titleFor(identifier);
    if (role == DayListRole::Identifier)
        return identifier;
    if (role == DayListRole::ComboTag)
        return comboTag(m_kind, identifier);
    return {};
}

Qt::ItemFlags DayClipListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    // Lists the exceptions: a column added to columnsFor can be edited unless its identifier is
    // put here too. The list is made on the first call and shared by both kinds.
    static const QStringList readOnly =
        list({"openShot", "displayTakeNumber", "slate", "cameraTypeDescription", "showPhotos", "setup"});
    if (!readOnly.contains(m_columns.at(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Passes the edit on and changes no cell itself, nor does it emit dataChanged. The result true
// means that the handler was called, not that the value was accepted; the new text appears once
// the cells are built again.
bool DayClipListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable) || !m_editHandler)
        return false;
    m_editHandler(index.row(), m_columns.at(index.column()), value.toString());
    return true;
}
