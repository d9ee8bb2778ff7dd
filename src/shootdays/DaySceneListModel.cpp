/*
 * Builds the scene table of a shoot day as stored texts and colours and serves them to the views.
 * setScenes takes the scenes, the day's facts by scene ID and the day's own ID; build turns them
 * into two grids of the same shape, indexed by row and by position in Columns. The reading methods
 * use only these grids, so a changed scene shows after the next reload or setScenes. An edit goes
 * to the handler and is not stored here.
 */
#include "shootdays/DaySceneListModel.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "shootdays/DayListRoles.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Toolkit.h"
#include "ui/StatusColors.h"

#include <cmath>

namespace
{

QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// Cuts toward zero in both directions: 59.9 becomes 59 and -0.5 becomes 0.
qint64 whole(float seconds)
{
    return qint64(std::trunc(seconds));
}

struct SceneColumn {
    const char* identifier;
    const char* title;
};

// The position in this table is the column number everywhere: columns, headerData and both grids
// follow it. A new entry also needs a branch in build, or its cells stay empty.
constexpr SceneColumn Columns[] = {
    {"sceneNumber", "Scene"},
    {"cmdCreditScene", "Credit"},
    {"sceneHeading", "Heading"},
    {"pageNumber", "Page"},
    {"newToday", "New"},
    {"shootDayStarted", "Started"},
    {"shootDayCredited", "Credited"},
    {"scriptedEighths", "Scripted 1/8"},
    {"scriptedPages", "Scripted Pages"},
    {"eighthsCredited", "Credited 1/8"},
    {"creditedPages", "Credited Pages"},
    {"eighthsToday", "Today 1/8"},
    {"todayPages", "Today Pages"},
    {"oweInserts", "Owe Inserts"},
    {"estimatedRunningTime", "ERT s"},
    {"estimatedMinSec", "ERT"},
    {"actualRunningTime", "ART s"},
    {"actualMinSec", "ART"},
    {"variance", "Var s"},
    {"varianceMinSec", "Variance"},
};

} // namespace

DaySceneListModel::DaySceneListModel(Production* production, QObject* parent)
    : QAbstractTableModel(parent), m_production(production)
{
}

// The list is built once, on the first call, and shared by all models.
QStringList DaySceneListModel::columns()
{
    static const QStringList identifiers = [] {
        QStringList list;
        for (const SceneColumn& column : Columns)
            list << QString::fromLatin1(column.identifier);
        return list;
    }();
    return identifiers;
}

QStringList DaySceneListModel::fixedColumns()
{
    return {QStringLiteral("sceneNumber"), QStringLiteral("cmdCreditScene")};
}

// The facts are looked up by scene ID, so they need not be in the order of the scenes.
void DaySceneListModel::setScenes(const QList<std::shared_ptr<Scene>>& scenes,
                                  const QHash<qint64, DayFacts>& facts, qint64 shootDayID)
{
    beginResetModel();
    m_scenes = scenes;
    m_facts = facts;
    m_shootDayID = shootDayID;
    build();
    endResetModel();
}

// Reads the scenes again but keeps the facts and the day ID from the last setScenes, so changed
// facts need a new setScenes call.
void DaySceneListModel::reload()
{
    beginResetModel();
    build();
    endResetModel();
}

// A row number outside the list gives a null pointer.
std::shared_ptr<Scene> DaySceneListModel::sceneAt(int row) const
{
    return row >= 0 && row < m_scenes.size() ? m_scenes.at(row) : nullptr;
}

// Joins the day's title and its unit. Without pick lists the unit is empty, and a day titled "Day
// 4" gives "Day 4 - ".
QString DaySceneListModel::dayText(qint64 shootDayID) const
{
    const auto day = m_production ? m_production->shootDayForID(shootDayID) : nullptr;
    // Past this test m_production cannot be null, because a day is only found through it.
    if (!day)
        return QString();
    const QString unit = m_production->pickLists()
                             ? m_production->pickLists()->unitDescriptionForID(day->unitID())
                             : QString();
    return QStringLiteral("%1 - %2").arg(text(day->title()), unit);
}

// Replaces both grids row by row. It can change the row count, so it has to run inside a model
// reset, as its two callers do.
void DaySceneListModel::build()
{
    m_texts.clear();
    m_backgrounds.clear();
    const QStringList identifiers = columns();
    for (const auto& scene : std::as_const(m_scenes)) {
        // A scene without an entry gets a default DayFacts.
        const DayFacts facts = m_facts.value(scene->sceneID());
        const qint64 today = facts.eighthsToday;
        // Each time is cut by itself, while the variance columns cut the difference of the uncut
        // times, actual minus estimated. An estimate of 10.6 and an actual of 12.4 show as 10 and
        // 12, but their variance is 1.8 and shows as 1. A scene that ran longer than estimated has
        // a positive variance.
        const qint64 estimated = whole(scene->estimatedRunningTime());
        const qint64 actual = whole(scene->actualRunningTime());
        // Set when the production returns a scene for this scene number and the shown day; without
        // a production it is 0.
        const bool newToday = m_production && m_production->scene(text(scene->sceneNumber()), m_shootDayID);

        QStringList texts;
        for (const QString& id : identifiers) {
            // Stays empty for an identifier that none of the branches handles.
            QString value;
            if (id == QLatin1String("sceneNumber"))
                value = text(scene->sceneNumber());
            else if (id == QLatin1String("sceneHeading"))
                value = scene->sceneHeading();
            else if (id == QLatin1String("pageNumber"))
                value = text(scene->scriptPageNumber());
            else if (id == QLatin1String("newToday"))
                value = QString::number(newToday ? 1 : 0);
            else if (id == QLatin1String("shootDayStarted"))
                value = facts.startedOnShootDayID > 0 ? dayText(facts.startedOnShootDayID) : QString();
            else if (id == QLatin1String("shootDayCredited"))
                value = scene->shootDayCreditedID() > 0 ? dayText(scene->shootDayCreditedID()) : QString();
            else if (id == QLatin1String("scriptedEighths"))
                value = QString::number(scene->scriptedEighths());
            else if (id == QLatin1String("scriptedPages"))
                value = Toolkit::stringWithPages(scene->scriptedEighths());
            else if (id == QLatin1String("eighthsCredited"))
                value = QString::number(scene->eighthsCredited());
            else if (id == QLatin1String("creditedPages"))
                value = Toolkit::stringWithPages(scene->eighthsCredited());
            else if (id == QLatin1String("eighthsToday"))
                value = QString::number(today);
            else if (id == QLatin1String("todayPages"))
                value = Toolkit::stringWithPages(today);
            else if (id == QLatin1String("oweInserts"))
                value = QString::number(scene->oweInserts());
            else if (id == QLatin1String("estimatedRunningTime"))
                value = Toolkit::stringWithSec(estimated);
            else if (id == QLatin1String("actualRunningTime"))
                value = Toolkit::stringWithSec(actual);
            else if (id == QLatin1String("estimatedMinSec"))
                value = Toolkit::stringWithMinSec(estimated);
            else if (id == QLatin1String("actualMinSec"))
                value = Toolkit::stringWithMinSec(actual);
            else if (id == QLatin1String("variance"))
                value =
                    Toolkit::stringWithSec(whole(scene->actualRunningTime() - scene->estimatedRunningTime()));
            else if (id == QLatin1String("varianceMinSec"))
                value = Toolkit::stringWithMinSec(
                    whole(scene->actualRunningTime() - scene->estimatedRunningTime()));
            texts << value;
        }
        m_texts << texts;

        // A scene with a credited day is green, one credited without a day yellow; the credited-day
        // cell is red when the credits reach the script without a day being marked.
        QColor rowColour;
        // The credited day is tested first, so it makes the row green whatever the credited
        // eighths are.
        if (scene->shootDayCreditedID() > 0)
            rowColour = StatusColors::greenColor();
        else if (scene->eighthsCredited() > 0)
            rowColour = StatusColors::yellowColor();
        QList<QColor> colours;
        for (const QString& id : identifiers) {
            // The button and the two columns named with it stay without colour. For a scene of 8
            // scripted eighths and no credited day, 5 credited eighths leave the
            // "shootDayCredited" cell yellow like its row, and 8 turn it red. The test for more
            // than 0 credits keeps a scene with 0 scripted and 0 credited eighths from turning
            // red.
            QColor colour = rowColour;
            if (id == QLatin1String("cmdCreditScene") || id == QLatin1String("newToday") ||
                id == QLatin1String("oweInserts"))
                colour = QColor();
            else if (id == QLatin1String("shootDayCredited") && scene->shootDayCreditedID() == 0 &&
                     scene->eighthsCredited() > 0 && scene->eighthsCredited() >= scene->scriptedEighths())
                colour = StatusColors::redColor();
            colours << colour;
        }
        m_backgrounds << colours;
    }
}

// An unknown identifier or a row out of range gives an empty string.
QString DaySceneListModel::cellText(int row, const QString& identifier) const
{
    const int column = columnOf(identifier);
    if (row < 0 || row >= m_texts.size() || column < 0)
        return QString();
    return m_texts.at(row).at(column);
}

QColor DaySceneListModel::cellBackground(int row, const QString& identifier) const
{
    const int column = columnOf(identifier);
    if (row < 0 || row >= m_backgrounds.size() || column < 0)
        return {};
    return m_backgrounds.at(row).at(column);
}

// Counts the built rows, not m_scenes, so it matches the grids that data reads.
int DaySceneListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

int DaySceneListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

QVariant DaySceneListModel::data(const QModelIndex& index, int role) const
{
    // Only the row is tested, since the set of columns is the same for the whole life of the
    // model.
    if (!index.isValid() || index.row() >= m_texts.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_texts.at(index.row()).at(index.column());
    if (role == Qt::BackgroundRole) {
        const QColor colour = m_backgrounds.at(index.row()).at(index.column());
        // An empty value lets the view keep its own background.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    // The credit button can be pressed on every row. The answer is the same for all columns, but
    // the delegate asks only for its button columns.
    if (role == DayListRole::ButtonEnabled)
        return true;
    return {};
}

QVariant DaySceneListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QStringList identifiers = columns();
    if (orientation != Qt::Horizontal || section < 0 || section >= identifiers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(Columns[section].title);
    if (role == DayListRole::Identifier)
        return identifiers.at(section);
    // The ComboTag role ends here too. The delegate reads the empty value as 0 and opens a plain
    // editor.
    return {};
}

Qt::ItemFlags DaySceneListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The only column that can be edited; setData relies on this flag to turn the others away.
    if (index.isValid() && index.column() == columnOf(QStringLiteral("oweInserts")))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DaySceneListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable) || !m_editHandler)
        return false;
    // The handler gets no column identifier, as there is just one column it can be about. The
    // grids keep the old text until they are built again.
    m_editHandler(index.row(), value.toString());
    return true;
}
