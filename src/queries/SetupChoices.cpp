#include "queries/SetupChoices.h"

#include "Shared_Classes/Database_Classes/RecordDateColumns.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "queries/CompleteClip.h"
#include "queries/QuerySupport.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace
{

using record::Ordering;

// One clip of the day as the face-sheet order sees it.
struct ClipKey {
    qint64 shotID = 0;
    qint64 takeNumber = 0;
    // Zero when the clip's camera setting or its camera is missing: the row has no camera.
    qint64 cameraID = 0;
    qint64 cameraTypeID = 0;
    qint64 cameraTypeOrder = 0;
    // The stored start, read when an order first needs it: most clips are told apart by take and
    // camera before their starts are compared, and a stored text that is no stored date costs a
    // parse in local time.
    QString storedStart;
    bool hasStart = false;
    mutable std::optional<std::optional<qint64>> start;
};

const std::optional<qint64>& startOf(const ClipKey& key)
{
    if (!key.start)
        key.start =
            key.hasStart
                ? CompleteClip::startTimeOfText(RecordDateColumns::dateTimeFromStored(key.storedStart))
                : std::nullopt;
    return *key.start;
}

Ordering byStart(const ClipKey& a, const ClipKey& b)
{
    const std::optional<qint64>& mine = startOf(a);
    const std::optional<qint64>& theirs = startOf(b);
    if (!mine || !theirs)
        return record::comparePresence(mine.has_value(), theirs.has_value());
    return record::compareValues(*mine, *theirs);
}

// Take number, camera presence, camera type order, start time.
Ordering forLogReport(const ClipKey& a, const ClipKey& b)
{
    if (const Ordering byTake = record::compareValues(a.takeNumber, b.takeNumber); byTake != Ordering::Same)
        return byTake;
    if (const Ordering byCamera = record::comparePresence(a.cameraID != 0, b.cameraID != 0);
        byCamera != Ordering::Same)
        return byCamera;
    if (const Ordering byType = record::compareValues(a.cameraTypeOrder, b.cameraTypeOrder);
        byType != Ordering::Same)
        return byType;
    return byStart(a, b);
}

bool regularOrRetake(const QString& shotType)
{
    const QString type = shotType.toUpper();
    return type == QLatin1String("REGULAR") || type == QLatin1String("RETAKE");
}

} // namespace

QList<SetupChoice> setupChoicesBefore(const Production& production, qint64 shootDayID, qint64 shotID,
                                      qint64 cameraTypeID)
{
    static constexpr const char* sql =
        "SELECT tblShot.ShotID, tblShot.Slates, tblShot.ShotType, tblTake.TakeNumber, tblCamera.CameraID, "
        "tblCamera.CameraTypeID, tblClip.StartDateTime FROM tblShot "
        "INNER JOIN tblTake ON tblTake.ShotID = tblShot.ShotID "
        "INNER JOIN tblTakeCameraSetting ON tblTakeCameraSetting.TakeID = tblTake.TakeID "
        "INNER JOIN tblClip ON tblClip.TakeCameraSettingID = tblTakeCameraSetting.TakeCameraSettingID "
        "LEFT JOIN tblCameraSetting ON tblCameraSetting.CameraSettingID = "
        "tblTakeCameraSetting.CameraSettingID "
        "LEFT JOIN tblCamera ON tblCamera.CameraID = tblCameraSetting.CameraID "
        "WHERE tblShot.ShootDayID = ? "
        "ORDER BY tblShot.ShotID, tblTake.TakeID, tblTakeCameraSetting.TakeCameraSettingID, tblClip.ClipID";
    queries::OneShot query(production.database(), sql);
    if (!query.prepared())
        query.failPrepare("setupChoicesBefore");
    query.bind({shootDayID});

    // The clips gathered by the exact slates of their shots, the groups in the order their first
    // clips come.
    const PickLists* lists = production.pickLists();
    QHash<qint64, qint64> typeOrders;
    QHash<qint64, QString> slatesOfShot;
    QHash<QString, qsizetype> groupOfSlates;
    QList<QList<ClipKey>> groups;
    int rc = SQLITE_ROW;
    while ((rc = query.step()) == SQLITE_ROW) {
        sqlite3_stmt* row = query.get();
        const QString slates = record::detail::readText(row, 1);
        if (slates.isEmpty() || !regularOrRetake(record::detail::readText(row, 2)))
            continue;
        ClipKey key;
        key.shotID = sqlite3_column_int64(row, 0);
        key.takeNumber = sqlite3_column_int64(row, 3);
        if (sqlite3_column_type(row, 4) != SQLITE_NULL) {
            key.cameraID = sqlite3_column_int64(row, 4);
            key.cameraTypeID = sqlite3_column_int64(row, 5);
            auto order = typeOrders.constFind(key.cameraTypeID);
            if (order == typeOrders.constEnd()) {
                const auto type = lists ? lists->cameraTypeForCameraTypeID(key.cameraTypeID) : nullptr;
                order = typeOrders.insert(key.cameraTypeID, type ? type->sortOrder() : 0);
            }
            key.cameraTypeOrder = *order;
        }
        key.storedStart = record::detail::readText(row, 6, &key.hasStart);
        slatesOfShot.insert(key.shotID, slates);
        auto group = groupOfSlates.constFind(slates);
        if (group == groupOfSlates.constEnd()) {
            group = groupOfSlates.insert(slates, groups.size());
            groups.append(QList<ClipKey>());
        }
        groups[*group].append(key);
    }
    if (rc != SQLITE_DONE)
        query.failPrepare("setupChoicesBefore");

    // The slates follow the start times of their first clips; each slate's clips go by take,
    // camera and start.
    QList<qsizetype> order;
    order.reserve(groups.size());
    for (qsizetype group = 0; group < groups.size(); ++group)
        order.append(group);
    record::stableSort(
        order, [&groups](qsizetype a, qsizetype b) { return byStart(groups[a].first(), groups[b].first()); });

    QList<SetupChoice> choices;
    QSet<qint64> listed;
    for (const qsizetype group : std::as_const(order)) {
        record::stableSort(groups[group], forLogReport);
        for (const ClipKey& key : std::as_const(groups[group])) {
            if (key.shotID == shotID)
                return choices;
            if (key.cameraID == 0 || key.cameraTypeID != cameraTypeID || listed.contains(key.shotID))
                continue;
            listed.insert(key.shotID);
            choices.append({key.shotID, slatesOfShot.value(key.shotID), key.cameraID});
        }
    }
    return choices;
}
