// The pick lists' life: opening, loading with the seeding rules, the statements and the teardown.
// The settings and colours are in PickListsSettings.cpp, the lookups in PickListsLookups.cpp.
#include "store/PickLists.h"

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
#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "store/Production.h"
#include "store/Savepoint.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace
{

// Opening a file marks it as the master preferences database, whose empty lists get their
// starting rows, when its path contains this word in any letter case.
constexpr QLatin1String seedingMarker("CORVINAPREFERENCES");

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using OneShotStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

[[noreturn]] void throwReadFailure(sqlite3* database, const char* operation)
{
    throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, database,
                                        QStringLiteral("store/PickLists"), QString::fromLatin1(operation));
}

// Appends one item per key that the query selects, each loaded by its own class; answers how
// many rows were read. A query that cannot be prepared (a missing table) reads none.
template <class Item>
int loadRows(sqlite3* database, PickLists* pickLists, const char* sql, QList<std::shared_ptr<Item>>& list)
{
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr) != SQLITE_OK) {
        qCWarning(lcCorvina).noquote()
            << "pick lists: cannot load" << sql << "-" << QString::fromUtf8(sqlite3_errmsg(database));
        sqlite3_finalize(prepared);
        return 0;
    }
    OneShotStatement query(prepared);
    int rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(query.get()) & 0xff) == SQLITE_ROW) {
        list.append(std::make_shared<Item>(sqlite3_column_int64(query.get(), 0), pickLists));
        ++rows;
    }
    // A read that breaks off is an error, not a shorter list.
    if (rc != SQLITE_DONE)
        throwReadFailure(database, "loadRows");
    return rows;
}

// A new item with its label and position, inserted (the database gives the key) and appended.
// On a read-only file the insert is skipped and the item still joins the list, with key 0.
template <class Item>
std::shared_ptr<Item> seedItem(PickLists* pickLists, QList<std::shared_ptr<Item>>& list,
                               const char* description, qint64 sortOrder)
{
    auto item = std::make_shared<Item>();
    item->setDescription(QString::fromUtf8(description));
    item->setSortOrder(sortOrder);
    item->insertIntoDatabase(pickLists);
    list.append(item);
    return item;
}

struct SeedRow {
    const char* description;
    qint64 sortOrder;
};

} // namespace

PickLists::PickLists() = default;

PickLists::PickLists(const QString& fileName) : m_fileName(fileName)
{
    openMaster(fileName);
    if (!database())
        return;
    try {
        load();
    } catch (...) {
        // Nothing of a half-loaded master stays: the statements go and so does the connection.
        removeAllObjects();
        finalizeAllPickListClasses();
        sqlite3_close(database());
        setDatabase(nullptr);
        throw;
    }
}

PickLists::PickLists(sqlite3* database)
{
    setDatabase(database);
    if (!database)
        return;
    try {
        load();
    } catch (...) {
        removeAllObjects();
        finalizeAllPickListClasses();
        throw;
    }
}

PickLists::~PickLists()
{
    finalizeAllPickListClasses();
    if (ownsDatabase() && database()) {
        if (sqlite3_close(database()) != SQLITE_OK) {
            qCWarning(lcCorvina).noquote() << "pick lists: closing" << fileName() << "-"
                                           << QString::fromUtf8(sqlite3_errmsg(database()));
            sqlite3_close_v2(database());
        }
        setDatabase(nullptr);
    }
}

bool PickLists::isWritable() const
{
    if (!database() || sqlite3_db_readonly(database(), "main") != 0)
        return false;
    return !m_production || m_production->permanentListsWritable();
}

QString PickLists::problemWithFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QString();
    sqlite3* database = nullptr;
    QString problem;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        problem = QString::fromUtf8(database ? sqlite3_errmsg(database) : "cannot be opened");
    } else {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(database,
                               "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                               "'tblDefaultSetting'",
                               -1, &query, nullptr) != SQLITE_OK)
            problem = QString::fromUtf8(sqlite3_errmsg(database));
        else if (sqlite3_step(query) != SQLITE_ROW)
            problem = QString::fromUtf8(sqlite3_errmsg(database));
        else if (sqlite3_column_int64(query, 0) == 0)
            problem = QCoreApplication::translate("AppController", "it has no settings table");
        sqlite3_finalize(query);
    }
    sqlite3_close(database);
    return problem;
}

void PickLists::openMaster(const QString& fileName)
{
    // An empty path would open a private temporary database; there is nothing to read there.
    if (fileName.isEmpty())
        return;
    // Never created here: a missing master file is no file to seed. A write-protected file opens
    // read-only, and its writes are then skipped quietly.
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        qCWarning(lcCorvina).noquote()
            << "pick lists: cannot open" << fileName << "-"
            << QString::fromUtf8(opened ? sqlite3_errmsg(opened) : sqlite3_errstr(rc));
        sqlite3_close(opened);
        return;
    }
    // Another program reading the file makes a write wait for it, not fail at once.
    sqlite3_busy_timeout(opened, 5000);
    setDatabase(opened);
}

void PickLists::load()
{
    // Everything the opening writes (the unit columns, missing settings, seeded rows) is one unit:
    // a failure part way leaves the file as it was. A file that is no database at all cannot even
    // begin it; its first write then fails on its own.
    Savepoint opening(
        database(), "pickLists_open",
        {DatabaseError::PickListsInsertFailed, QStringLiteral("store/PickLists"), QStringLiteral("load")},
        Savepoint::Start::Nested, Savepoint::OnFailure::Continue);
    addUnitColumns();
    loadAllPickLists();
    opening.commit();
}

void PickLists::addUnitColumns()
{
    // Files made before these columns existed get them with their defaults; on any other file the
    // statement does not prepare and nothing happens.
    static constexpr const char* statements[] = {
        "ALTER TABLE tblUnit ADD RemoteFileOutstandingFlag integer not null default 0",
        "ALTER TABLE tblUnit add RemoteFileGUID varchar(100) not null default ''",
    };
    for (const char* sql : statements) {
        sqlite3_stmt* prepared = nullptr;
        OneShotStatement statement(
            sqlite3_prepare_v2(database(), sql, -1, &prepared, nullptr) == SQLITE_OK ? prepared : nullptr);
        if (!statement) {
            sqlite3_finalize(prepared);
            continue;
        }
        // A read-only file keeps its columns as they are; any other failure is the open's error.
        const int rc = sqlite3_step(statement.get()) & 0xff;
        if (rc != SQLITE_DONE && rc != SQLITE_READONLY)
            throwReadFailure(database(), "addUnitColumns");
    }
}

bool PickLists::seedsItemLists() const
{
    return m_fileName && m_fileName->toUpper().contains(seedingMarker);
}

void PickLists::loadAllPickLists()
{
    loadDefaultSettings();
    loadParticipantTypes();
    loadCameraModeTypes();
    loadCameraTypes();
    loadCharacterInSceneTypes();
    loadFilmStockTypes();
    loadShotLookTypes();
    loadShutterAngleTypes();
    loadTakeTypes();
    loadSelectTypes();
    loadUnits();
}

void PickLists::pointSetting(const QString& settingKey, const QString& value)
{
    if (const auto setting = defaultSettingForSetting(settingKey)) {
        setting->setValue(value);
        setting->save();
        return;
    }
    auto setting = std::make_shared<DefaultSetting>();
    setting->setSetting(settingKey);
    setting->setValue(value);
    setting->insertIntoDatabase(this);
    m_defaultSettings.append(setting);
}

bool PickLists::loadParticipantTypes()
{
    const bool read =
        loadRows(database(), this, "SELECT ParticipantTypeID FROM tblParticipantType ORDER BY SortOrder",
                 m_participantTypes) > 0;

    // The production company's type, in every database: COMPANYTYPE still at "0" is pointed at the
    // type of that name, which is made when the list has none.
    const QString companyText = LocalizedStrings::text("PRODUCTIONCOMPANY");
    const QString companyUpper = companyText.toUpper();
    std::shared_ptr<ParticipantType> found;
    for (const auto& type : std::as_const(m_participantTypes)) {
        if (type->description().value_or(QString()).toUpper() == companyUpper) {
            found = type;
            break;
        }
    }
    const auto company = defaultSettingForSetting(QStringLiteral("COMPANYTYPE"));
    if (company && company->value() == QStringLiteral("0")) {
        qint64 companyTypeID = 0;
        if (found) {
            companyTypeID = found->participantTypeID();
        } else {
            auto type = std::make_shared<ParticipantType>();
            type->setDescription(companyText);
            type->setSortOrder(10);
            type->insertIntoDatabase(this);
            m_participantTypes.append(type);
            companyTypeID = type->participantTypeID();
        }
        company->setValue(QString::number(companyTypeID));
        company->save();
    }

    // The standard roles go into an empty list, or one holding nothing but a production company
    // found by name; a company made just now does not count, so an empty master list gets the
    // company on one opening and the roles on the next.
    if (!seedsItemLists() || !(m_participantTypes.isEmpty() || (m_participantTypes.size() == 1 && found)))
        return read;
    struct Role {
        const char* description;
        qint64 sortOrder;
        const char* setting;
    };
    static constexpr Role roles[] = {
        {"Producer", 5, "PRODUCERTYPE"},
        {"Director", 2, "DIRECTORTYPE"},
        {"Script Supervisor", 6, "SCRIPTSUPERVISORTYPE"},
        {"Assistant Editor", 1, nullptr},
        {"Editor", 4, "EDITORTYPE"},
        {"DP", 3, "DPTYPE"},
    };
    for (const Role& role : roles) {
        const auto type = seedItem(this, m_participantTypes, role.description, role.sortOrder);
        if (role.setting)
            pointSetting(QString::fromLatin1(role.setting), QString::number(type->participantTypeID()));
    }
    return true;
}

bool PickLists::loadCameraModeTypes()
{
    const bool read =
        loadRows(database(), this, "SELECT CameraModeTypeID FROM tblCameraModeType ORDER BY SortOrder",
                 m_cameraModeTypes) > 0;
    if (!m_cameraModeTypes.isEmpty() || !seedsItemLists())
        return read;
    static constexpr SeedRow modes[] = {
        {"Sticks", 1},  {"H/H", 2},        {"S/C", 3},        {"Dolly", 4},          {"Crane", 5},
        {"Gib Arm", 6}, {"Helicopter", 7}, {"Bungee Cam", 8}, {"Motion Control", 9},
    };
    for (const SeedRow& mode : modes)
        seedItem(this, m_cameraModeTypes, mode.description, mode.sortOrder);
    return true;
}

bool PickLists::loadCameraTypes()
{
    const bool read = loadRows(database(), this, "SELECT CameraTypeID FROM tblCameraType ORDER BY SortOrder",
                               m_cameraTypes) > 0;
    if (!m_cameraTypes.isEmpty() || !seedsItemLists())
        return read;
    // One camera per letter, I and Y left out; lines drawn in opaque black.
    static constexpr char letters[] = "ABCDEFGHJKLMNOPQRSTUVWXZ";
    qint64 sortOrder = 0;
    for (const char* letter = letters; *letter; ++letter) {
        auto type = std::make_shared<CameraType>();
        type->setDescription(QString(QLatin1Char(*letter)));
        type->setSortOrder(++sortOrder);
        type->setLineColorAlpha(255);
        type->insertIntoDatabase(this);
        m_cameraTypes.append(type);
    }
    return true;
}

bool PickLists::loadCharacterInSceneTypes()
{
    const bool read =
        loadRows(database(), this,
                 "SELECT CharacterInSceneTypeID FROM tblCharacterInSceneType ORDER BY SortOrder",
                 m_characterInSceneTypes) > 0;
    if (!m_characterInSceneTypes.isEmpty() || !seedsItemLists())
        return read;
    seedItem(this, m_characterInSceneTypes, "ON SCREEN", 1);
    // The literal first position, not the new row's key.
    pointSetting(QStringLiteral("CHARACTERINSCENETYPE"), QStringLiteral("1"));
    seedItem(this, m_characterInSceneTypes, "OFF SCREEN", 2);
    seedItem(this, m_characterInSceneTypes, "NON-SPEAKING", 3);
    return true;
}

bool PickLists::loadFilmStockTypes()
{
    // Film stocks start empty everywhere.
    return loadRows(database(), this, "SELECT FilmStockTypeID FROM tblFilmStockType ORDER BY SortOrder",
                    m_filmStockTypes) > 0;
}

bool PickLists::loadShotLookTypes()
{
    const bool read =
        loadRows(database(), this, "SELECT ShotLookTypeID FROM tblShotLookType ORDER BY SortOrder",
                 m_shotLookTypes) > 0;
    if (!m_shotLookTypes.isEmpty() || !seedsItemLists())
        return read;
    struct Look {
        const char* description;
        qint64 zone;
    };
    static constexpr Look looks[] = {
        {"xwide", 1}, {"wide", 1}, {"xlong", 2}, {"long", 2},    {"full", 3}, {"cowboy", 3},
        {"med", 3},   {"mcu", 4},  {"cu", 4},    {"head cu", 5}, {"ecu", 5},  {"xecu", 5},
    };
    qint64 sortOrder = 0;
    for (const Look& look : looks) {
        auto type = std::make_shared<ShotLookType>();
        type->setDescription(QString::fromUtf8(look.description));
        type->setSortOrder(++sortOrder);
        type->setZone(look.zone);
        type->insertIntoDatabase(this);
        m_shotLookTypes.append(type);
    }
    return true;
}

bool PickLists::loadShutterAngleTypes()
{
    const bool read =
        loadRows(database(), this, "SELECT ShutterAngleTypeID FROM tblShutterAngleType ORDER BY SortOrder",
                 m_shutterAngleTypes) > 0;
    if (!m_shutterAngleTypes.isEmpty() || !seedsItemLists())
        return read;
    const auto standard = seedItem(this, m_shutterAngleTypes, "180", 1);
    pointSetting(QStringLiteral("SHUTTERANGLETYPE"), QString::number(standard->shutterAngleTypeID()));
    seedItem(this, m_shutterAngleTypes, "90", 2);
    seedItem(this, m_shutterAngleTypes, "45", 3);
    seedItem(this, m_shutterAngleTypes, "ramp", 4);
    return true;
}

bool PickLists::loadTakeTypes()
{
    const bool read =
        loadRows(database(), this, "SELECT TakeTypeID FROM tblTakeType ORDER BY SortOrder", m_takeTypes) > 0;
    if (!m_takeTypes.isEmpty() || !seedsItemLists())
        return read;
    const auto regular = seedItem(this, m_takeTypes, "Regular", 1);
    pointSetting(QStringLiteral("REGULARTAKETYPE"), QString::number(regular->takeTypeID()));
    const auto pickUp = seedItem(this, m_takeTypes, "Pick Up", 2);
    pointSetting(QStringLiteral("PICKUPTAKETYPE"), QString::number(pickUp->takeTypeID()));
    return true;
}

bool PickLists::loadSelectTypes()
{
    const bool read = loadRows(database(), this, "SELECT SelectTypeID FROM tblSelectType ORDER BY SortOrder",
                               m_selectTypes) > 0;
    if (!m_selectTypes.isEmpty() || !seedsItemLists())
        return read;
    static constexpr SeedRow marks[] = {{"BSF", 1}, {"FAV", 2}, {"NG", 3}, {"OK", 4}};
    for (const SeedRow& mark : marks)
        seedItem(this, m_selectTypes, mark.description, mark.sortOrder);
    return true;
}

bool PickLists::loadUnits()
{
    const int rows = loadRows(database(), this, "SELECT UnitID FROM tblUnit ORDER BY SortOrder", m_units);
    // Every production has its main unit, key 1; the master preferences database has none.
    if (rows == 0 && !seedsItemLists()) {
        auto unit = std::make_shared<Unit>();
        unit->setUnitID(1);
        unit->setDescription(LocalizedStrings::text("MAINUNIT"));
        unit->setSortOrder(1);
        unit->setMasterUnitFlag(1);
        unit->insertIntoDatabaseWithID(this);
        m_units.append(unit);
    }
    return rows > 0;
}

void PickLists::removeAllObjects()
{
    m_participantTypes.clear();
    m_cameraModeTypes.clear();
    m_cameraTypes.clear();
    m_characterInSceneTypes.clear();
    m_filmStockTypes.clear();
    m_shotLookTypes.clear();
    m_shutterAngleTypes.clear();
    m_takeTypes.clear();
    m_selectTypes.clear();
    m_defaultSettings.clear();
    m_units.clear();
}

void PickLists::finalizeAllPickListClasses()
{
    for (sqlite3_stmt*& held : m_statements) {
        if (held) {
            sqlite3_finalize(held);
            held = nullptr;
        }
    }
}

sqlite3_stmt* PickLists::statement(PickListStatement slot) const
{
    const auto index = static_cast<std::size_t>(slot);
    Q_ASSERT(index < m_statements.size());
    return m_statements[index];
}

void PickLists::setStatement(PickListStatement slot, sqlite3_stmt* statement)
{
    const auto index = static_cast<std::size_t>(slot);
    Q_ASSERT(index < m_statements.size());
    sqlite3_stmt*& held = m_statements[index];
    // A handle replaced without being finalized would keep the connection from closing.
    if (held && held != statement)
        sqlite3_finalize(held);
    held = statement;
}

sqlite3_stmt* PickLists::recordStatement(int slot) const
{
    return statement(static_cast<PickListStatement>(slot));
}

void PickLists::setRecordStatement(int slot, sqlite3_stmt* statement)
{
    setStatement(static_cast<PickListStatement>(slot), statement);
}
