// A new production's pick lists: copied, item by item and under the same keys, from the master
// preferences database, so that every key its records store means the same item as there.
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
#include "store/PickLists.h"
#include "store/Production.h"

namespace
{

// Each master item becomes a new item of its class with the fields copy() gives it, inserted
// into the production's lists under its own key.
template <class Item, class Copy>
void copyList(const QList<std::shared_ptr<Item>>& masterItems, PickLists* production, Copy copy)
{
    for (const auto& masterItem : masterItems) {
        Item item;
        copy(*masterItem, item);
        item.insertIntoDatabaseWithID(production);
    }
}

template <class Item> void copyLabel(const Item& from, Item& to)
{
    to.setDescription(from.description());
    to.setSortOrder(from.sortOrder());
}

} // namespace

void Production::copyPickListsFromMaster(const PickLists& master)
{
    PickLists* own = pickLists();
    if (!own)
        return;

    copyList(master.cameraModeTypes(), own, [](const CameraModeType& from, CameraModeType& to) {
        to.setCameraModeTypeID(from.cameraModeTypeID());
        copyLabel(from, to);
    });
    copyList(master.cameraTypes(), own, [](const CameraType& from, CameraType& to) {
        to.setCameraTypeID(from.cameraTypeID());
        to.setDescription(from.description());
        to.setLineColorAlpha(from.lineColorAlpha());
        to.setLineColorRed(from.lineColorRed());
        to.setLineColorGreen(from.lineColorGreen());
        to.setLineColorBlue(from.lineColorBlue());
        to.setSortOrder(from.sortOrder());
    });
    copyList(master.characterInSceneTypes(), own,
             [](const CharacterInSceneType& from, CharacterInSceneType& to) {
                 to.setCharacterInSceneTypeID(from.characterInSceneTypeID());
                 copyLabel(from, to);
             });

    // The production's own settings make way for the master's, key for key.
    for (const auto& setting : std::as_const(own->defaultSettings()))
        setting->deleteFromDatabase();
    copyList(master.defaultSettings(), own, [](const DefaultSetting& from, DefaultSetting& to) {
        to.setDefaultSettingID(from.defaultSettingID());
        to.setSetting(from.setting());
        to.setValue(from.value());
    });

    copyList(master.filmStockTypes(), own, [](const FilmStockType& from, FilmStockType& to) {
        to.setFilmStockTypeID(from.filmStockTypeID());
        copyLabel(from, to);
    });
    copyList(master.participantTypes(), own, [](const ParticipantType& from, ParticipantType& to) {
        to.setParticipantTypeID(from.participantTypeID());
        copyLabel(from, to);
    });
    copyList(master.selectTypes(), own, [](const SelectType& from, SelectType& to) {
        to.setSelectTypeID(from.selectTypeID());
        copyLabel(from, to);
    });
    copyList(master.shotLookTypes(), own, [](const ShotLookType& from, ShotLookType& to) {
        to.setShotLookTypeID(from.shotLookTypeID());
        to.setDescription(from.description());
        to.setZone(from.zone());
        to.setSortOrder(from.sortOrder());
    });
    copyList(master.shutterAngleTypes(), own, [](const ShutterAngleType& from, ShutterAngleType& to) {
        to.setShutterAngleTypeID(from.shutterAngleTypeID());
        copyLabel(from, to);
    });
    copyList(master.takeTypes(), own, [](const TakeType& from, TakeType& to) {
        to.setTakeTypeID(from.takeTypeID());
        copyLabel(from, to);
    });

    // The production keeps its own main unit; the other units of the master come along.
    QList<std::shared_ptr<Unit>> units;
    for (const auto& unit : master.units())
        if (unit->masterUnitFlag() == 0)
            units << unit;
    copyList(units, own, [](const Unit& from, Unit& to) {
        to.setUnitID(from.unitID());
        to.setDescription(from.description());
        to.setSortOrder(from.sortOrder());
        to.setMasterUnitFlag(from.masterUnitFlag());
    });
}
