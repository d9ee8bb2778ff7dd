// The copy of the master pick lists into a new production, and the in-use tests of the pick-list
// editor.
#include "Shared_Classes/Database_Classes/RecordRestore.h"
#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/CharacterInSceneType.h"
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "Shared_Classes/Picklist_Classes/FilmStockType.h"
#include "Shared_Classes/Picklist_Classes/ParticipantType.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "Shared_Classes/Picklist_Classes/TakeType.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "queries/QuerySupport.h"
#include "store/PickLists.h"
#include "store/Production.h"

namespace
{

// Makes a new item of the list's class from each master item, copies the fields and inserts it
// under the master's key. A key the new file holds already (the production company it made for
// itself when it first opened) takes the master's item too: the row is written with the copied
// fields, so every key means in the production what it means in the master.
template <class Item, class Copy>
void copyItems(const QList<std::shared_ptr<Item>>& masterItems, PickLists& into, Copy copyFields)
{
    for (const auto& masterItem : masterItems) {
        if (!masterItem)
            continue;
        Item item;
        copyFields(*masterItem, item);
        item.insertIntoDatabaseWithID(&into);
        item.save();
    }
}

// The two fields every list item has, in the order the copy sets them.
template <class Item> void copyDescriptionAndSortOrder(const Item& from, Item& to)
{
    to.setDescription(from.description());
    to.setSortOrder(from.sortOrder());
}

} // namespace

void Production::copyPickListsFromMaster(const PickLists& master)
{
    PickLists* own = m_pickLists.get();
    if (!own)
        return;

    // One unit: a new production never keeps its default settings deleted and not replaced.
    record::RecordSavepoint savepoint(database(), "copy_pick_lists", DatabaseError::PickListsInsertFailed,
                                      QString::fromLatin1(record::picklistClassesFolder) +
                                          QStringLiteral("PickLists"),
                                      "copyPickListsFromMaster");

    copyItems(master.cameraModeTypes(), *own, [](const CameraModeType& from, CameraModeType& to) {
        to.setCameraModeTypeID(from.cameraModeTypeID());
        copyDescriptionAndSortOrder(from, to);
    });
    copyItems(master.cameraTypes(), *own, [](const CameraType& from, CameraType& to) {
        to.setCameraTypeID(from.cameraTypeID());
        to.setDescription(from.description());
        to.setLineColorAlpha(from.lineColorAlpha());
        to.setLineColorRed(from.lineColorRed());
        to.setLineColorGreen(from.lineColorGreen());
        to.setLineColorBlue(from.lineColorBlue());
        to.setSortOrder(from.sortOrder());
    });
    copyItems(master.characterInSceneTypes(), *own,
              [](const CharacterInSceneType& from, CharacterInSceneType& to) {
                  to.setCharacterInSceneTypeID(from.characterInSceneTypeID());
                  copyDescriptionAndSortOrder(from, to);
              });

    // The production's own settings give way to the master's.
    for (const auto& setting : own->defaultSettings())
        if (setting)
            setting->deleteFromDatabase();
    copyItems(master.defaultSettings(), *own, [](const DefaultSetting& from, DefaultSetting& to) {
        to.setDefaultSettingID(from.defaultSettingID());
        to.setSetting(from.setting());
        to.setValue(from.value());
    });

    copyItems(master.filmStockTypes(), *own, [](const FilmStockType& from, FilmStockType& to) {
        to.setFilmStockTypeID(from.filmStockTypeID());
        copyDescriptionAndSortOrder(from, to);
    });
    copyItems(master.participantTypes(), *own, [](const ParticipantType& from, ParticipantType& to) {
        to.setParticipantTypeID(from.participantTypeID());
        copyDescriptionAndSortOrder(from, to);
    });
    copyItems(master.selectTypes(), *own, [](const SelectType& from, SelectType& to) {
        to.setSelectTypeID(from.selectTypeID());
        copyDescriptionAndSortOrder(from, to);
    });
    copyItems(master.shotLookTypes(), *own, [](const ShotLookType& from, ShotLookType& to) {
        to.setShotLookTypeID(from.shotLookTypeID());
        to.setDescription(from.description());
        to.setZone(from.zone());
        to.setSortOrder(from.sortOrder());
    });
    copyItems(master.shutterAngleTypes(), *own, [](const ShutterAngleType& from, ShutterAngleType& to) {
        to.setShutterAngleTypeID(from.shutterAngleTypeID());
        copyDescriptionAndSortOrder(from, to);
    });
    copyItems(master.takeTypes(), *own, [](const TakeType& from, TakeType& to) {
        to.setTakeTypeID(from.takeTypeID());
        copyDescriptionAndSortOrder(from, to);
    });

    // The production keeps its own main unit, under its own key; the master's other units come over.
    const qint64 ownMainUnit = own->unitIDForMasterUnit();
    QList<std::shared_ptr<Unit>> units;
    for (const auto& unit : master.units())
        if (unit && unit->masterUnitFlag() == 0 && unit->unitID() != ownMainUnit)
            units.append(unit);
    copyItems(units, *own, [](const Unit& from, Unit& to) {
        to.setUnitID(from.unitID());
        copyDescriptionAndSortOrder(from, to);
        to.setMasterUnitFlag(from.masterUnitFlag());
    });

    savepoint.commit();
}

namespace
{

bool itemInUse(sqlite3* database, const char* query, qint64 itemID)
{
    return queries::countAboveZero(database, query, {itemID});
}

} // namespace

bool Production::cameraModeTypeInUse(qint64 cameraModeTypeID)
{
    return itemInUse(database(), "SELECT COUNT(CameraID) FROM tblCamera WHERE CameraModeID = ?",
                     cameraModeTypeID);
}

bool Production::selectTypeInUse(qint64 selectTypeID)
{
    return itemInUse(database(), "SELECT COUNT(ClipID) FROM tblClip WHERE SelectTypeID = ?", selectTypeID);
}

bool Production::filmStockTypeInUse(qint64 filmStockTypeID)
{
    return itemInUse(database(), "SELECT COUNT(CameraRollID) FROM tblCameraRoll WHERE FilmStockID = ?",
                     filmStockTypeID);
}

bool Production::participantTypeInUse(qint64 participantTypeID)
{
    return itemInUse(database(),
                     "SELECT COUNT(ParticipantID) FROM tblParticipant WHERE ParticipantTypeID = ?",
                     participantTypeID);
}

bool Production::shutterAngleTypeInUse(qint64 shutterAngleTypeID)
{
    return itemInUse(database(),
                     "SELECT COUNT(CameraSettingID) FROM tblCameraSetting WHERE ShutterAngleID = ?",
                     shutterAngleTypeID);
}

bool Production::cameraTypeInUse(qint64 cameraTypeID)
{
    return itemInUse(database(), "SELECT COUNT(CameraID) FROM tblCamera WHERE CameraTypeID = ?",
                     cameraTypeID);
}

bool Production::shotLookTypeInUse(qint64 shotLookTypeID)
{
    return itemInUse(database(), "SELECT COUNT(CameraSettingID) FROM tblCameraSetting WHERE ShotLookID = ?",
                     shotLookTypeID);
}

bool Production::unitTypeInUse(qint64 unitID)
{
    return itemInUse(database(), "SELECT COUNT(ShootDayID) FROM tblShootDay WHERE UnitID = ?", unitID);
}
