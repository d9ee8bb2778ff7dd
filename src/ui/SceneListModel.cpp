/*
 * Shows a list of scenes as table rows and works out each cell when a view asks for it. What needs
 * a query is held per scene ID in m_rowValues: readRowValues fills it, and reload, refreshScenes
 * and refreshRow run that before they tell the views. data turns the column number into an
 * identifier and hands it to cellValue or cellBackground, which read the scene, the production's
 * lists and those held values. Cells cannot be edited through the model; sortScenes orders a list
 * it is given and uses no model state.
 */
#include "ui/SceneListModel.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "platform/core/Log.h"
#include "queries/SceneListQueries.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Toolkit.h"
#include "ui/StatusColors.h"

#include <QColor>
#include <QSet>

#include <cmath>

namespace
{

QString text(const record::Text& value)
{
    return value.value_or(QString());
}

QString locationTitle(const Production& production, const Scene& scene)
{
    // An ID that finds no record gives an empty title, the same as a record without one.
    const auto location = production.sceneLocationForID(scene.sceneLocationID());
    return location ? text(location->title()) : QString();
}

QString intExtTitle(const Production& production, const Scene& scene)
{
    const auto intExt = production.intExtForID(scene.intExtID());
    return intExt ? text(intExt->title()) : QString();
}

record::Ordering compareTexts(const QString& a, const QString& b)
{
    // Letter case is ignored, so "barn" and "Barn" come out as Same and the callers go on to their
    // next key.
    const int result = a.compare(b, Qt::CaseInsensitive);
    return result < 0 ? record::Ordering::Ascending
                      : (result > 0 ? record::Ordering::Descending : record::Ordering::Same);
}

// Whole seconds, cut toward zero.
qint64 wholeSeconds(double seconds)
{
    // NaN and infinity become 0, as converting them to an integer is undefined. The cut makes 14.6
    // into 14 and -14.6 into -14.
    return std::isfinite(seconds) ? qint64(std::trunc(seconds)) : 0;
}

} // namespace

SceneListModel::SceneListModel(const Scenes& scenes, QObject* parent)
    : QAbstractTableModel(parent), m_scenes(scenes)
{
}

const QStringList& SceneListModel::columnIdentifiers()
{
    // The position here is the column number that data and headerData use. A new column also needs
    // a branch in cellValue and, unless its identifier is to show as the heading, a title in
    // headerData.
    static const QStringList identifiers = {
        QStringLiteral("sceneNumber"),
        QStringLiteral("includedFlag"),
        QStringLiteral("revisionDescription"),
        QStringLiteral("intExtDescription"),
        QStringLiteral("locationTitle"),
        QStringLiteral("extension"),
        QStringLiteral("act"),
        QStringLiteral("scriptDay"),
        QStringLiteral("scriptedEighths"),
        QStringLiteral("scriptedPages"),
        QStringLiteral("eighthsCredited"),
        QStringLiteral("pagesCredited"),
        QStringLiteral("shootDayCredited"),
        QStringLiteral("estimatedMinSec"),
        QStringLiteral("actualMinSec"),
        QStringLiteral("variance"),
        QStringLiteral("slug"),
    };
    return identifiers;
}

// ---- row values ----

void SceneListModel::readRowValues()
{
    // Cleared before the early return, so that no old values stay behind when the production, its
    // database or the scenes are gone.
    m_rowValues.clear();
    if (!m_production || !m_production->database() || m_scenes.isEmpty())
        return;
    QSet<qint64> listed;
    QSet<qint64> needFirstPart;
    for (const auto& scene : m_scenes) {
        listed.insert(scene->sceneID());
        m_rowValues.insert(scene->sceneID(), {});
        // The same test as in cellValue's locationTitle branch: no location and no heading. The
        // two must stay in step, or a scene that cellValue looks up here would show an empty
        // location.
        if (scene->sceneLocationID() == 0 && scene->hasHeading() != 1)
            needFirstPart.insert(scene->sceneID());
    }
    // Each result is stored before the next query runs, so a failure in the last one still leaves
    // hasShots and the first-part texts filled.
    try {
        for (const qint64 sceneID : queries::scenesWithShots(*m_production, listed))
            m_rowValues[sceneID].hasShots = true;
        const auto firstParts = queries::firstPartTexts(*m_production, needFirstPart);
        for (auto it = firstParts.cbegin(); it != firstParts.cend(); ++it)
            m_rowValues[it.key()].firstPartText = it.value();
        // The credits of a scene in the order the store reads them; the last full one counts.
        const auto lastFullDay = queries::lastFullyCreditedDays(*m_production, listed);
        const PickLists* lists = m_production->pickLists();
        for (auto it = lastFullDay.cbegin(); it != lastFullDay.cend(); ++it) {
            // A day titled "12" with the unit "Main" gives "12-Main". If the day is not found,
            // both parts are empty and the cell shows "-".
            const auto day = m_production->shootDayForID(it.value());
            const QString title = day ? text(day->title()) : QString();
            const QString unit = day && lists ? lists->unitDescriptionForID(day->unitID()) : QString();
            m_rowValues[it.key()].shootDayCredited = QStringLiteral("%1-%2").arg(title, unit);
        }
    } catch (const DatabaseError& error) {
        // The cells that needed the database stay empty; the table still shows the rest.
        qCWarning(lcCorvina).noquote() << error.text();
    }
}

void SceneListModel::reload()
{
    beginResetModel();
    readRowValues();
    endResetModel();
}

void SceneListModel::reorder()
{
    // The held values go by scene ID, not by row, so they stay good in a new order and no query
    // runs.
    beginResetModel();
    endResetModel();
}

void SceneListModel::refreshScenes()
{
    readRowValues();
    // Unlike a reset, dataChanged lets views keep their selection, but it suits changed values
    // only: the number of rows must be the same as before. An empty list has no last row to name.
    if (!m_scenes.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SceneListModel::refreshRow(qint64 sceneID)
{
    // Looked up first, so a scene that is not listed costs no query. A listed one has the values
    // of the whole list read again, though just its own row is announced.
    const int row = rowOfScene(sceneID);
    if (row < 0)
        return;
    readRowValues();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int SceneListModel::rowOfScene(qint64 sceneID) const
{
    for (int row = 0; row < m_scenes.size(); ++row)
        if (m_scenes.at(row)->sceneID() == sceneID)
            return row;
    return -1;
}

std::shared_ptr<Scene> SceneListModel::sceneAt(int row) const
{
    return row >= 0 && row < m_scenes.size() ? m_scenes.at(row) : nullptr;
}

// ---- cells ----

QVariant SceneListModel::cellValue(const Scene& scene, const QString& identifier) const
{
    if (identifier == QLatin1String("sceneNumber"))
        return text(scene.sceneNumber());
    if (identifier == QLatin1String("includedFlag"))
        return scene.includedFlag() != 0;
    if (identifier == QLatin1String("extension"))
        return text(scene.extension());
    if (identifier == QLatin1String("act"))
        return text(scene.act());
    if (identifier == QLatin1String("scriptDay"))
        return text(scene.scriptDay());
    if (identifier == QLatin1String("slug"))
        return text(scene.slug());
    if (identifier == QLatin1String("scriptedEighths"))
        return scene.scriptedEighths();
    if (identifier == QLatin1String("scriptedPages"))
        return Toolkit::stringWithPages(scene.scriptedEighths());
    if (identifier == QLatin1String("eighthsCredited"))
        return scene.eighthsCredited();
    if (identifier == QLatin1String("pagesCredited"))
        return Toolkit::stringWithPages(scene.eighthsCredited());
    if (identifier == QLatin1String("estimatedMinSec"))
        return Toolkit::stringWithMinSec(wholeSeconds(scene.estimatedRunningTime()));
    if (identifier == QLatin1String("actualMinSec"))
        return Toolkit::stringWithMinSec(wholeSeconds(scene.actualRunningTime()));
    if (identifier == QLatin1String("variance")) {
        // Without an actual time the variance is zero, not the whole estimate as a negative time.
        if (scene.actualRunningTime() == 0)
            return QStringLiteral("0:00");
        // The difference is taken before the cut: 75.5 less 60.9 is 14.6 and gives 14 seconds,
        // where cutting first would give 75 - 60 = 15.
        return Toolkit::stringWithMinSec(
            wholeSeconds(double(scene.actualRunningTime()) - double(scene.estimatedRunningTime())));
    }
    if (identifier == QLatin1String("shootDayCredited"))
        return m_rowValues.value(scene.sceneID()).shootDayCredited;
    // The columns below look up other records through the production; those above are answered
    // without one.
    if (!m_production)
        return {};
    if (identifier == QLatin1String("revisionDescription")) {
        const auto revision = m_production->scriptRevisionForID(scene.scriptRevisionID());
        return revision ? text(revision->description()) : QString();
    }
    if (identifier == QLatin1String("intExtDescription"))
        return scene.intExtID() == 0 ? QString() : intExtTitle(*m_production, scene);
    if (identifier == QLatin1String("locationTitle")) {
        // A location ID decides the cell even when its record is not found, which leaves it empty.
        // With no location, a scene with a heading stays empty too, and the rest show the text
        // that readRowValues fetched.
        if (scene.sceneLocationID() != 0)
            return locationTitle(*m_production, scene);
        if (scene.hasHeading() == 1)
            return QString();
        return m_rowValues.value(scene.sceneID()).firstPartText;
    }
    return {};
}

QVariant SceneListModel::cellBackground(const Scene& scene, const QString& identifier) const
{
    switch (m_listKind) {
    // The first test that holds wins, so the order matters. An excluded scene is orange whatever
    // its credits. An included one with shots and 0 eighths credited is red even with a credited
    // day. With 8 eighths credited and no credited day it passes both tests and turns yellow; with
    // a day it turns green. The check-box column keeps the view's own background.
    case 1:
        if (identifier == QLatin1String("includedFlag"))
            return {};
        if (scene.includedFlag() == 0)
            return StatusColors::orangeColor();
        if (m_rowValues.value(scene.sceneID()).hasShots && scene.eighthsCredited() == 0)
            return StatusColors::redColor();
        if (scene.shootDayCreditedID() == 0 && (scene.eighthsCredited() > 0 || scene.actualRunningTime() > 0))
            return StatusColors::yellowColor();
        if (scene.shootDayCreditedID() != 0)
            return StatusColors::greenColor();
        return QColor(Qt::white);
    // Kinds 2 and 3 colour the whole row alike, the check-box column included.
    case 2:
        return StatusColors::redColor();
    case 3:
        return StatusColors::cyanColor();
    default:
        return {};
    }
}

int SceneListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_scenes.size());
}

int SceneListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QVariant SceneListModel::data(const QModelIndex& index, int role) const
{
    const auto scene = index.isValid() ? sceneAt(index.row()) : nullptr;
    if (!scene || index.column() >= columnIdentifiers().size())
        return {};
    const QString& identifier = columnIdentifiers().at(index.column());
    const bool checkBox = identifier == QLatin1String("includedFlag");
    switch (role) {
    case Qt::DisplayRole:
        // The check-box column has no text, or the view would write the flag's value beside the
        // box.
        return checkBox ? QVariant() : cellValue(*scene, identifier);
    case Qt::CheckStateRole:
        return checkBox ? QVariant(scene->includedFlag() != 0 ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole:
        return cellBackground(*scene, identifier);
    case Qt::ForegroundRole:
        // The status colours are light: dark text reads on every one of them.
        return m_listKind != 0 ? QVariant(QColor(Qt::black)) : QVariant();
    default:
        return {};
    }
}

QVariant SceneListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnIdentifiers().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString& identifier = columnIdentifiers().at(section);
    // Gives callers the column's identifier, which depends on neither the column order nor the
    // language.
    if (role == IdentifierRole)
        return identifier;
    if (role != Qt::DisplayRole)
        return {};
    // Built once, on the first request for a title, so a translator has to be installed before
    // then to have an effect on the headings.
    static const QHash<QString, QString> titles = {
        {QStringLiteral("sceneNumber"), tr("Scene")},
        {QStringLiteral("includedFlag"), tr("Incl.")},
        {QStringLiteral("revisionDescription"), tr("Revision")},
        {QStringLiteral("intExtDescription"), tr("I/E")},
        {QStringLiteral("locationTitle"), tr("Location")},
        {QStringLiteral("extension"), tr("Extension")},
        {QStringLiteral("act"), tr("Act")},
        {QStringLiteral("scriptDay"), tr("Day")},
        {QStringLiteral("scriptedEighths"), tr("8ths")},
        {QStringLiteral("scriptedPages"), tr("Pages")},
        {QStringLiteral("eighthsCredited"), tr("8ths Cr.")},
        {QStringLiteral("pagesCredited"), tr("Pages Cr.")},
        {QStringLiteral("shootDayCredited"), tr("Credited")},
        {QStringLiteral("estimatedMinSec"), tr("ERT")},
        {QStringLiteral("actualMinSec"), tr("ART")},
        {QStringLiteral("variance"), tr("Variance")},
        {QStringLiteral("slug"), tr("Slug")},
    };
    return titles.value(identifier, identifier);
}

Qt::ItemFlags SceneListModel::flags(const QModelIndex& index) const
{
    // Neither editable nor user-checkable: the included box shows the flag but a click does not
    // change it, in line with setData, which refuses every write.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool SceneListModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false;
}

// ---- orderings ----

record::Ordering SceneListModel::sortByLocation(const Production& production, const Scene& a, const Scene& b)
{
    // Scenes without a location compare by an empty title and so come before the titled ones.
    // Equal titles fall back to the scenes' sort order.
    const auto byTitle = compareTexts(locationTitle(production, a), locationTitle(production, b));
    return byTitle != record::Ordering::Same ? byTitle : record::compareLastKey(a.sortOrder(), b.sortOrder());
}

record::Ordering SceneListModel::sortByExtensionSortOrder(const Production& production, const Scene& a,
                                                          const Scene& b)
{
    // Three keys in turn: the extension, then the location title, then the sort order, the last
    // two through sortByLocation.
    const auto byExtension = compareTexts(text(a.extension()), text(b.extension()));
    return byExtension != record::Ordering::Same ? byExtension : sortByLocation(production, a, b);
}

record::Ordering SceneListModel::sortByIntExtLocation(const Production& production, const Scene& a,
                                                      const Scene& b)
{
    const bool aHas = a.intExtID() != 0;
    const bool bHas = b.intExtID() != 0;
    // With no interior/exterior entry on either side, the scene's own locationTitle is compared,
    // not the title of the location record that sortByLocation uses.
    if (!aHas && !bHas) {
        const auto byText = compareTexts(text(a.locationTitle()), text(b.locationTitle()));
        return byText != record::Ordering::Same ? byText
                                                : record::compareLastKey(a.sortOrder(), b.sortOrder());
    }
    // Just one of the two has an entry, and that one comes first.
    if (aHas != bHas)
        return aHas ? record::Ordering::Ascending : record::Ordering::Descending;
    const auto byIntExt = compareTexts(intExtTitle(production, a), intExtTitle(production, b));
    return byIntExt != record::Ordering::Same ? byIntExt : sortByLocation(production, a, b);
}

bool SceneListModel::sortScenes(Scenes& scenes, const QString& identifier, const Production& production)
{
    using ScenePointer = std::shared_ptr<Scene>;
    // Turns a comparator that needs the production into one of two scene pointers. The reference
    // it captures is good for as long as this call runs, which is as long as the sort needs it.
    // The pointers are dereferenced unchecked, so the list must hold no null scene.
    const auto with = [&production](auto comparator) {
        return [&production, comparator](const ScenePointer& a, const ScenePointer& b) {
            return comparator(production, *a, *b);
        };
    };
    // The identifiers tested here are the sortable columns; for any other one the list is left as
    // it is and the answer is false. Scene's own comparators need no production and are passed as
    // they are.
    if (identifier == QLatin1String("sceneNumber"))
        record::stableSort(scenes, &Scene::sortBySortOrder);
    else if (identifier == QLatin1String("intExtDescription"))
        record::stableSort(scenes, with(&SceneListModel::sortByIntExtLocation));
    else if (identifier == QLatin1String("locationTitle"))
        record::stableSort(scenes, with(&SceneListModel::sortByLocation));
    else if (identifier == QLatin1String("scriptDay"))
        record::stableSort(scenes, &Scene::sortByScriptDay);
    else if (identifier == QLatin1String("extension"))
        record::stableSort(scenes, with(&SceneListModel::sortByExtensionSortOrder));
    else
        return false;
    return true;
}
