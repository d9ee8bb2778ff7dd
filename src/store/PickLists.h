#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/CorvinaColor.h"
#include "store/PickListStatement.h"
#include "store/RecordProtocol.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class CameraModeType;
class CameraType;
class CharacterInSceneType;
class DefaultSetting;
class FilmStockType;
class ParticipantType;
class Production;
class SelectType;
class ShotLookType;
class ShutterAngleType;
class TakeType;
class Unit;

// The pick lists and key/value settings of one database: either the master preferences database,
// which this object opens and owns for one use, or an open production, whose connection it borrows
// from the store for as long as the file is open.
//
// Creating it loads every list in SortOrder order (the settings in the table's own order), inserts
// every missing settings key with its default, gives the empty lists of a master file named like
// "CorvinaPreferences" their starting rows, and gives a file without units its main unit. From then
// on the lists are live: callers append and remove items directly and nothing sorts them again.
// Every lookup walks its list front to back in memory and never touches the database.
//
// Items hold a plain pointer to their PickLists, so the holder empties the lists (removeAllObjects)
// before letting it go. Statements are prepared on first use and kept until
// finalizeAllPickListClasses, which the destructor also runs.
class PickLists final : public BaseDatabaseObject, public record::RecordOwner
{
public:
    // Empty lists, no connection.
    PickLists();
    // Opens the master preferences database at fileName (never creating it) and loads it. When the
    // file cannot be opened, isOpen() is false and nothing is loaded. A file whose tables are not
    // those of a preferences database throws the DatabaseError of the first statement that cannot
    // be prepared, having written nothing.
    explicit PickLists(const QString& fileName);
    // Loads the lists of a production's open connection, which this object never closes. The store
    // calls setProduction only afterwards, so nothing written while loading is logged.
    explicit PickLists(sqlite3* database);
    ~PickLists();

    // Why the file at path is no usable preferences database (the database's reason), or an empty
    // text when it is one or when there is no file. It is looked at read-only: nothing is written
    // into a file that is not ours.
    static QString problemWithFile(const QString& path);

    PickLists(const PickLists&) = delete;
    PickLists& operator=(const PickLists&) = delete;

    // True while there is a connection to work on.
    bool isOpen() const { return database() != nullptr; }
    // Whether its rows may be written: the connection is open for writing and, for a production's
    // lists, the production may be changed (it is not locked for sync). Editors skip every write
    // otherwise, before it reaches the file.
    bool isWritable() const;

    // The store these lists belong to; null for the master file. Change rows of a unit file go
    // through it.
    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // Path of the master file; empty for a production's lists.
    QString fileName() const { return m_fileName.value_or(QString()); }
    // True for the master file, whose connection this object opened and closes.
    bool ownsDatabase() const { return m_fileName.has_value(); }

    // ---- Lists ---------------------------------------------------------------------------------

    QList<std::shared_ptr<ParticipantType>>& participantTypes() { return m_participantTypes; }
    const QList<std::shared_ptr<ParticipantType>>& participantTypes() const { return m_participantTypes; }
    void setParticipantTypes(const QList<std::shared_ptr<ParticipantType>>& list)
    {
        m_participantTypes = list;
    }

    QList<std::shared_ptr<CameraModeType>>& cameraModeTypes() { return m_cameraModeTypes; }
    const QList<std::shared_ptr<CameraModeType>>& cameraModeTypes() const { return m_cameraModeTypes; }
    void setCameraModeTypes(const QList<std::shared_ptr<CameraModeType>>& list) { m_cameraModeTypes = list; }

    QList<std::shared_ptr<CameraType>>& cameraTypes() { return m_cameraTypes; }
    const QList<std::shared_ptr<CameraType>>& cameraTypes() const { return m_cameraTypes; }
    void setCameraTypes(const QList<std::shared_ptr<CameraType>>& list) { m_cameraTypes = list; }

    QList<std::shared_ptr<CharacterInSceneType>>& characterInSceneTypes() { return m_characterInSceneTypes; }
    const QList<std::shared_ptr<CharacterInSceneType>>& characterInSceneTypes() const
    {
        return m_characterInSceneTypes;
    }
    void setCharacterInSceneTypes(const QList<std::shared_ptr<CharacterInSceneType>>& list)
    {
        m_characterInSceneTypes = list;
    }

    QList<std::shared_ptr<FilmStockType>>& filmStockTypes() { return m_filmStockTypes; }
    const QList<std::shared_ptr<FilmStockType>>& filmStockTypes() const { return m_filmStockTypes; }
    void setFilmStockTypes(const QList<std::shared_ptr<FilmStockType>>& list) { m_filmStockTypes = list; }

    QList<std::shared_ptr<ShotLookType>>& shotLookTypes() { return m_shotLookTypes; }
    const QList<std::shared_ptr<ShotLookType>>& shotLookTypes() const { return m_shotLookTypes; }
    void setShotLookTypes(const QList<std::shared_ptr<ShotLookType>>& list) { m_shotLookTypes = list; }

    QList<std::shared_ptr<ShutterAngleType>>& shutterAngleTypes() { return m_shutterAngleTypes; }
    const QList<std::shared_ptr<ShutterAngleType>>& shutterAngleTypes() const { return m_shutterAngleTypes; }
    void setShutterAngleTypes(const QList<std::shared_ptr<ShutterAngleType>>& list)
    {
        m_shutterAngleTypes = list;
    }

    QList<std::shared_ptr<TakeType>>& takeTypes() { return m_takeTypes; }
    const QList<std::shared_ptr<TakeType>>& takeTypes() const { return m_takeTypes; }
    void setTakeTypes(const QList<std::shared_ptr<TakeType>>& list) { m_takeTypes = list; }

    QList<std::shared_ptr<SelectType>>& selectTypes() { return m_selectTypes; }
    const QList<std::shared_ptr<SelectType>>& selectTypes() const { return m_selectTypes; }
    void setSelectTypes(const QList<std::shared_ptr<SelectType>>& list) { m_selectTypes = list; }

    QList<std::shared_ptr<DefaultSetting>>& defaultSettings() { return m_defaultSettings; }
    const QList<std::shared_ptr<DefaultSetting>>& defaultSettings() const { return m_defaultSettings; }
    void setDefaultSettings(const QList<std::shared_ptr<DefaultSetting>>& list) { m_defaultSettings = list; }

    QList<std::shared_ptr<Unit>>& units() { return m_units; }
    const QList<std::shared_ptr<Unit>>& units() const { return m_units; }
    void setUnits(const QList<std::shared_ptr<Unit>>& list) { m_units = list; }

    // ---- Loading and teardown ------------------------------------------------------------------

    // The eleven loaders, settings first: the seeding of the other lists writes settings.
    void loadAllPickLists();
    // Each appends the rows of its table (a second call appends them again) and seeds its list
    // when the rules say so. True when a row was read, or when the list was seeded.
    bool loadDefaultSettings();
    bool loadParticipantTypes();
    bool loadCameraModeTypes();
    bool loadCameraTypes();
    bool loadCharacterInSceneTypes();
    bool loadFilmStockTypes();
    bool loadShotLookTypes();
    bool loadShutterAngleTypes();
    bool loadTakeTypes();
    bool loadSelectTypes();
    bool loadUnits();

    // Empties the eleven lists, participant types first and units last. Statements and the
    // connection stay.
    void removeAllObjects();
    // Finalizes every prepared statement; a second call does nothing.
    void finalizeAllPickListClasses();

    // ---- Statements ----------------------------------------------------------------------------

    // The slot's statement, null until an item class prepares it.
    sqlite3_stmt* statement(PickListStatement slot) const;
    // Stores a statement in its slot; a different statement already held there is finalized.
    void setStatement(PickListStatement slot, sqlite3_stmt* statement);
    static QString statementName(PickListStatement slot) { return ::statementName(slot); }

    // ---- Settings ------------------------------------------------------------------------------

    // The value of the first setting whose key equals settingKey without regard to letter case;
    // "" when there is none.
    QString valueForSetting(const QString& settingKey) const;
    // The first settings row matching the same way, or null.
    std::shared_ptr<DefaultSetting> defaultSettingForSetting(const QString& settingKey) const;
    bool defaultSettingsContainsSetting(const QString& settingKey) const;

    // ---- Colours -------------------------------------------------------------------------------

    // Colour n from the settings COLOR<n>RED, ...GREEN, ...BLUE and ...ALPHA, read afresh on every
    // call; a missing setting reads 0.
    CorvinaColor colorForColorKey(qint64 colorKey) const;
    // Colour 7.
    CorvinaColor colorForWildTrack() const;
    // Writes the four components of colour n as whole numbers into their existing settings; a
    // setting that does not exist is skipped and never created.
    void saveColor(const CorvinaColor& color, qint64 colorKey);
    // The line colour of the first camera type whose description matches without regard to
    // letter case; nothing when none does.
    std::optional<CorvinaColor> colorForCameraType(const QString& cameraTypeDescription) const;

    // ---- Lookups -------------------------------------------------------------------------------
    // Descriptions for a key answer "" and keys for a description 0 when nothing matches; items
    // answer null. Descriptions match without regard to letter case, except in
    // cameraTypeForDescription, which matches exactly.

    QString cameraModeDescriptionForCameraMode(qint64 cameraModeTypeID) const;
    qint64 cameraModeIDForDescription(const QString& description) const;
    std::shared_ptr<CameraModeType> cameraModeTypeForDescription(const QString& description) const;
    std::shared_ptr<CameraModeType> cameraModeTypeForID(qint64 cameraModeTypeID) const;

    QString cameraTypeDescriptionForCameraType(qint64 cameraTypeID) const;
    qint64 cameraTypeIDForDescription(const QString& description) const;
    std::shared_ptr<CameraType> cameraTypeForDescription(const QString& description) const;
    std::shared_ptr<CameraType> cameraTypeForCameraTypeID(qint64 cameraTypeID) const;

    std::shared_ptr<CharacterInSceneType>
    characterInSceneTypeForDescription(const QString& description) const;
    std::shared_ptr<CharacterInSceneType> characterInSceneTypeForID(qint64 characterInSceneTypeID) const;

    QString filmStockDescriptionForID(qint64 filmStockTypeID) const;
    qint64 filmStockTypeIDForDescription(const QString& description) const;
    std::shared_ptr<FilmStockType> filmStockTypeForDescription(const QString& description) const;

    QString participantTypeDescriptionForID(qint64 participantTypeID) const;
    qint64 participantTypeIDForDescription(const QString& description) const;

    QString selectTypeDescriptionForID(qint64 selectTypeID) const;
    qint64 selectTypeIDForDescription(const QString& description) const;
    std::shared_ptr<SelectType> selectTypeForDescription(const QString& description) const;
    std::shared_ptr<SelectType> selectTypeForID(qint64 selectTypeID) const;

    QString shotLookDescriptionForID(qint64 shotLookTypeID) const;
    qint64 shotLookTypeIDForDescripton(const QString& description) const;
    std::shared_ptr<ShotLookType> shotLookTypeForDescription(const QString& description) const;
    std::shared_ptr<ShotLookType> shotLookTypeForID(qint64 shotLookTypeID) const;

    QString shutterAngleDescriptionForID(qint64 shutterAngleTypeID) const;
    qint64 shutterAngleTypeIDForDescription(const QString& description) const;
    std::shared_ptr<ShutterAngleType> shutterAngleTypeForDescription(const QString& description) const;
    std::shared_ptr<ShutterAngleType> shutterAngleTypeForID(qint64 shutterAngleTypeID) const;

    QString takeTypeDescriptionForID(qint64 takeTypeID) const;
    qint64 takeTypeIDForDescription(const QString& description) const;
    std::shared_ptr<TakeType> takeTypeForDescription(const QString& description) const;
    std::shared_ptr<TakeType> takeTypeForID(qint64 takeTypeID) const;

    // Units. The main unit's description is always the localized "MAINUNIT" text.
    QString unitDescriptionForID(qint64 unitID) const;
    // Key of the first unit whose master flag is 1; 0 when there is none.
    qint64 unitIDForMasterUnit() const;
    qint64 sortOrderForUnitID(qint64 unitID) const;
    std::shared_ptr<Unit> unitForUnitID(qint64 unitID) const;

    // Shot-look zones: the zone of that shot look (0 when none), and the smallest zone of all shot
    // looks but never more than 5 (5 for an empty list).
    qint64 zoneForShotLookTypeID(qint64 shotLookTypeID) const;
    qint64 firstZoneForShootLooks() const;

    // Keys of default rows, read from the settings.
    qint64 defaultTakeType() const;
    qint64 defaultPickUpTakeType() const;
    qint64 defaultShutterAngleTypeID() const;
    qint64 scriptSupervisorParticipantTypeID() const;
    // True when one of the producer, director, script supervisor, editor or DP settings points at
    // that participant type.
    bool participantTypeIsDefault(qint64 participantTypeID) const;

private:
    // record::RecordOwner: the items use this connection and these statements, and log through the
    // store (none for the master file).
    sqlite3* recordDatabase() const override { return database(); }
    sqlite3_stmt* recordStatement(int slot) const override;
    void setRecordStatement(int slot, sqlite3_stmt* statement) override;
    Production* changeLogStore() override { return m_production; }

    void openMaster(const QString& fileName);
    void load();
    void addUnitColumns();
    bool seedsItemLists() const;
    // Points a setting at a value, inserting the setting when it is missing.
    void pointSetting(const QString& settingKey, const QString& value);

    Production* m_production = nullptr;
    std::optional<QString> m_fileName;

    QList<std::shared_ptr<ParticipantType>> m_participantTypes;
    QList<std::shared_ptr<CameraModeType>> m_cameraModeTypes;
    QList<std::shared_ptr<CameraType>> m_cameraTypes;
    QList<std::shared_ptr<CharacterInSceneType>> m_characterInSceneTypes;
    QList<std::shared_ptr<FilmStockType>> m_filmStockTypes;
    QList<std::shared_ptr<ShotLookType>> m_shotLookTypes;
    QList<std::shared_ptr<ShutterAngleType>> m_shutterAngleTypes;
    QList<std::shared_ptr<TakeType>> m_takeTypes;
    QList<std::shared_ptr<SelectType>> m_selectTypes;
    QList<std::shared_ptr<DefaultSetting>> m_defaultSettings;
    QList<std::shared_ptr<Unit>> m_units;

    std::array<sqlite3_stmt*, pickListStatementCount> m_statements{};
};
