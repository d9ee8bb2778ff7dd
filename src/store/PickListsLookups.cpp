// The lookups of a PickLists: each walks one list in memory from its first item and answers at the
// first match, so among equal keys or descriptions the earliest item wins.
#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/CharacterInSceneType.h"
#include "Shared_Classes/Picklist_Classes/FilmStockType.h"
#include "Shared_Classes/Picklist_Classes/ParticipantType.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "Shared_Classes/Picklist_Classes/TakeType.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "platform/core/LocalizedStrings.h"
#include "store/PickLists.h"
#include "store/Utilities.h"

namespace
{

// A pointer to a const getter that takes nothing and returns qint64. Passing one lets the
// templates below serve lists whose items name their key differently, such as
// CameraType::cameraTypeID and Unit::unitID.
template <class Item> using KeyOf = qint64 (Item::*)() const;

// Calls the getter through the pointer on each item until one returns the key. The list must hold
// no null entries, since items are dereferenced unchecked. The result shares ownership with the
// list, so a change made through it shows in the list too; null means no item has the key.
template <class Item>
std::shared_ptr<Item> itemForKey(const QList<std::shared_ptr<Item>>& list, KeyOf<Item> keyOf, qint64 key)
{
    for (const auto& item : list) {
        if (((*item).*keyOf)() == key)
            return item;
    }
    return nullptr;
}

// The whole description compared without regard to letter case; an item without a description
// matches nothing.
template <class Item>
std::shared_ptr<Item> itemForDescription(const QList<std::shared_ptr<Item>>& list, const QString& description,
                                         Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive)
{
    for (const auto& item : list) {
        // The test for a description has to stand first, because the comparison dereferences it.
        // Compare returns 0 only for equal strings, so "Day" matches "DAY" by default but not "Day
        // 2".
        if (item->description() && QString::compare(*item->description(), description, sensitivity) == 0)
            return item;
    }
    return nullptr;
}

// An empty string has two meanings here: no item has the key, or the item found has no
// description. A caller that must tell them apart needs itemForKey.
template <class Item>
QString descriptionForKey(const QList<std::shared_ptr<Item>>& list, KeyOf<Item> keyOf, qint64 key)
{
    const auto item = itemForKey(list, keyOf, key);
    return item ? item->description().value_or(QString()) : QString();
}

// The reverse of descriptionForKey, with letter case ignored because no sensitivity is passed on.
// No match gives 0, so 0 can stand for "none" only as long as no item has 0 as its key.
template <class Item>
qint64 keyForDescription(const QList<std::shared_ptr<Item>>& list, KeyOf<Item> keyOf,
                         const QString& description)
{
    const auto item = itemForDescription(list, description);
    return item ? ((*item).*keyOf)() : 0;
}

} // namespace

// ---- camera modes ----

QString PickLists::cameraModeDescriptionForCameraMode(qint64 cameraModeTypeID) const
{
    return descriptionForKey(m_cameraModeTypes, &CameraModeType::cameraModeTypeID, cameraModeTypeID);
}

// Returns 0 when no camera mode matches, where cameraModeTypeForDescription returns null for the
// same text. The ID-for-description methods of the other lists below follow the same rule.
qint64 PickLists::cameraModeIDForDescription(const QString& description) const
{
    return keyForDescription(m_cameraModeTypes, &CameraModeType::cameraModeTypeID, description);
}

std::shared_ptr<CameraModeType> PickLists::cameraModeTypeForDescription(const QString& description) const
{
    return itemForDescription(m_cameraModeTypes, description);
}

// Hands out the list's own item rather than a copy, or null for an unknown ID, so callers must
// test the result before using it.
std::shared_ptr<CameraModeType> PickLists::cameraModeTypeForID(qint64 cameraModeTypeID) const
{
    return itemForKey(m_cameraModeTypes, &CameraModeType::cameraModeTypeID, cameraModeTypeID);
}

// ---- camera types ----

QString PickLists::cameraTypeDescriptionForCameraType(qint64 cameraTypeID) const
{
    return descriptionForKey(m_cameraTypes, &CameraType::cameraTypeID, cameraTypeID);
}

// Ignores case, unlike cameraTypeForDescription. With a single type described as "Film", the text
// "FILM" gives that type's ID here but null there, so the two methods can't be swapped freely.
qint64 PickLists::cameraTypeIDForDescription(const QString& description) const
{
    return keyForDescription(m_cameraTypes, &CameraType::cameraTypeID, description);
}

std::shared_ptr<CameraType> PickLists::cameraTypeForDescription(const QString& description) const
{
    // The one lookup that matches the letter exactly, case included.
    return itemForDescription(m_cameraTypes, description, Qt::CaseSensitive);
}

std::shared_ptr<CameraType> PickLists::cameraTypeForCameraTypeID(qint64 cameraTypeID) const
{
    return itemForKey(m_cameraTypes, &CameraType::cameraTypeID, cameraTypeID);
}

// ---- character-in-scene types ----

std::shared_ptr<CharacterInSceneType>
PickLists::characterInSceneTypeForDescription(const QString& description) const
{
    return itemForDescription(m_characterInSceneTypes, description);
}

// The answer is the item itself or null; there is no 0 or empty string standing in for a missing
// type as in the ID and description lookups.
std::shared_ptr<CharacterInSceneType>
PickLists::characterInSceneTypeForID(qint64 characterInSceneTypeID) const
{
    return itemForKey(m_characterInSceneTypes, &CharacterInSceneType::characterInSceneTypeID,
                      characterInSceneTypeID);
}

// ---- film stocks ----

QString PickLists::filmStockDescriptionForID(qint64 filmStockTypeID) const
{
    // An unknown ID gives an empty string rather than an error, so the result can be shown without
    // a check.
    return descriptionForKey(m_filmStockTypes, &FilmStockType::filmStockTypeID, filmStockTypeID);
}

qint64 PickLists::filmStockTypeIDForDescription(const QString& description) const
{
    return keyForDescription(m_filmStockTypes, &FilmStockType::filmStockTypeID, description);
}

std::shared_ptr<FilmStockType> PickLists::filmStockTypeForDescription(const QString& description) const
{
    return itemForDescription(m_filmStockTypes, description);
}

// ---- participant types ----

QString PickLists::participantTypeDescriptionForID(qint64 participantTypeID) const
{
    return descriptionForKey(m_participantTypes, &ParticipantType::participantTypeID, participantTypeID);
}

// If two types differ only in letter case, the earlier one's ID is returned for either spelling.
qint64 PickLists::participantTypeIDForDescription(const QString& description) const
{
    return keyForDescription(m_participantTypes, &ParticipantType::participantTypeID, description);
}

// ---- select types ----

QString PickLists::selectTypeDescriptionForID(qint64 selectTypeID) const
{
    return descriptionForKey(m_selectTypes, &SelectType::selectTypeID, selectTypeID);
}

// The argument must be the full description; surrounding spaces are not trimmed, so "Print "
// doesn't find "Print".
qint64 PickLists::selectTypeIDForDescription(const QString& description) const
{
    return keyForDescription(m_selectTypes, &SelectType::selectTypeID, description);
}

std::shared_ptr<SelectType> PickLists::selectTypeForDescription(const QString& description) const
{
    return itemForDescription(m_selectTypes, description);
}

std::shared_ptr<SelectType> PickLists::selectTypeForID(qint64 selectTypeID) const
{
    return itemForKey(m_selectTypes, &SelectType::selectTypeID, selectTypeID);
}

// ---- shot looks ----

QString PickLists::shotLookDescriptionForID(qint64 shotLookTypeID) const
{
    return descriptionForKey(m_shotLookTypes, &ShotLookType::shotLookTypeID, shotLookTypeID);
}

// An unmatched description gives 0. Passed on to zoneForShotLookTypeID, that 0 gives zone 0 again,
// unless a look has 0 as its ID.
qint64 PickLists::shotLookTypeIDForDescripton(const QString& description) const
{
    return keyForDescription(m_shotLookTypes, &ShotLookType::shotLookTypeID, description);
}

std::shared_ptr<ShotLookType> PickLists::shotLookTypeForDescription(const QString& description) const
{
    return itemForDescription(m_shotLookTypes, description);
}

std::shared_ptr<ShotLookType> PickLists::shotLookTypeForID(qint64 shotLookTypeID) const
{
    return itemForKey(m_shotLookTypes, &ShotLookType::shotLookTypeID, shotLookTypeID);
}

// Finds the look through shotLookTypeForID and reads its zone. An unknown ID gives 0, the same
// answer as a look whose zone is 0.
qint64 PickLists::zoneForShotLookTypeID(qint64 shotLookTypeID) const
{
    const auto look = shotLookTypeForID(shotLookTypeID);
    return look ? look->zone() : 0;
}

// Finds the lowest zone among the shot looks, but never answers above 5. Zones 3, 2 and 4 give 2;
// zones 6 and 7 give 5, and so does an empty list.
qint64 PickLists::firstZoneForShootLooks() const
{
    // The starting value is both the upper limit of the result and the answer when there are no
    // looks. It is qint64 because qMin needs both arguments to have the same type.
    qint64 zone = 5;
    for (const auto& look : m_shotLookTypes)
        zone = qMin(zone, look->zone());
    return zone;
}

// ---- shutter angles ----

QString PickLists::shutterAngleDescriptionForID(qint64 shutterAngleTypeID) const
{
    return descriptionForKey(m_shutterAngleTypes, &ShutterAngleType::shutterAngleTypeID, shutterAngleTypeID);
}

// Compares only the description text; the angle is not parsed, so two ways of writing the same
// angle are different entries.
qint64 PickLists::shutterAngleTypeIDForDescription(const QString& description) const
{
    return keyForDescription(m_shutterAngleTypes, &ShutterAngleType::shutterAngleTypeID, description);
}

std::shared_ptr<ShutterAngleType> PickLists::shutterAngleTypeForDescription(const QString& description) const
{
    return itemForDescription(m_shutterAngleTypes, description);
}

std::shared_ptr<ShutterAngleType> PickLists::shutterAngleTypeForID(qint64 shutterAngleTypeID) const
{
    return itemForKey(m_shutterAngleTypes, &ShutterAngleType::shutterAngleTypeID, shutterAngleTypeID);
}

// ---- take types ----

QString PickLists::takeTypeDescriptionForID(qint64 takeTypeID) const
{
    return descriptionForKey(m_takeTypes, &TakeType::takeTypeID, takeTypeID);
}

// Looks in the list of take types, whereas defaultTakeType below takes its ID from a setting
// without checking that the list holds it.
qint64 PickLists::takeTypeIDForDescription(const QString& description) const
{
    return keyForDescription(m_takeTypes, &TakeType::takeTypeID, description);
}

std::shared_ptr<TakeType> PickLists::takeTypeForDescription(const QString& description) const
{
    return itemForDescription(m_takeTypes, description);
}

std::shared_ptr<TakeType> PickLists::takeTypeForID(qint64 takeTypeID) const
{
    return itemForKey(m_takeTypes, &TakeType::takeTypeID, takeTypeID);
}

// ---- units ----

QString PickLists::unitDescriptionForID(qint64 unitID) const
{
    // Unknown units have to be turned away before the flag is read, because unitForUnitID returns
    // null for them.
    const auto unit = unitForUnitID(unitID);
    if (!unit)
        return QString();
    // The master unit is tested before the stored description is looked at, so its own description
    // is never returned here: it shows under the localized text, and other units under theirs.
    if (unit->masterUnitFlag() == 1)
        return LocalizedStrings::text("MAINUNIT");
    return unit->description().value_or(QString());
}

// Only a flag of exactly 1 counts, and the first such unit wins. The 0 for "none" matters to
// Production: its constructor gives this ID to a store whose unit is 0, then compares the two to
// decide whether the store is the main unit.
qint64 PickLists::unitIDForMasterUnit() const
{
    for (const auto& unit : m_units) {
        if (unit->masterUnitFlag() == 1)
            return unit->unitID();
    }
    return 0;
}

// Returns 0 for an unknown unit, which can't be told from a unit whose sort order is 0.
qint64 PickLists::sortOrderForUnitID(qint64 unitID) const
{
    const auto unit = unitForUnitID(unitID);
    return unit ? unit->sortOrder() : 0;
}

// The common step of unitDescriptionForID and sortOrderForUnitID, both of which test its result
// for null.
std::shared_ptr<Unit> PickLists::unitForUnitID(qint64 unitID) const
{
    return itemForKey(m_units, &Unit::unitID, unitID);
}

// ---- defaults read from the settings ----

qint64 PickLists::defaultTakeType() const
{
    // Settings are kept as text, so the ID is converted on each call. The key must be spelled as
    // in settingDefaults, where loadDefaultSettings finds the "0" it adds for a file without the
    // row.
    return Utilities::integerValue(valueForSetting(QStringLiteral("REGULARTAKETYPE")));
}

qint64 PickLists::defaultPickUpTakeType() const
{
    return Utilities::integerValue(valueForSetting(QStringLiteral("PICKUPTAKETYPE")));
}

qint64 PickLists::defaultShutterAngleTypeID() const
{
    return Utilities::integerValue(valueForSetting(QStringLiteral("SHUTTERANGLETYPE")));
}

// Reads one of the settings that participantTypeIsDefault also checks, so a type returned here
// counts as a default there.
qint64 PickLists::scriptSupervisorParticipantTypeID() const
{
    return Utilities::integerValue(valueForSetting(QStringLiteral("SCRIPTSUPERVISORTYPE")));
}

// True as soon as one of the listed settings holds this ID; which one it was is not reported.
bool PickLists::participantTypeIsDefault(qint64 participantTypeID) const
{
    // The production company's type is not among them.
    static constexpr const char* settings[] = {"SCRIPTSUPERVISORTYPE", "PRODUCERTYPE", "DIRECTORTYPE",
                                               "EDITORTYPE", "DPTYPE"};
    // The settings are read anew on each call, so a value changed in its row counts from the next
    // call on. Nothing is cached that would need refreshing.
    for (const char* setting : settings) {
        if (Utilities::integerValue(valueForSetting(QString::fromLatin1(setting))) == participantTypeID)
            return true;
    }
    return false;
}
