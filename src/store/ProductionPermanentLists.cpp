// The permanent lists: what the store loads whole when a production opens and keeps until it closes.
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScratchPad.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace
{

const QString& productionSourcePath()
{
    static const QString path =
        QString::fromLatin1(record::databaseClassesFolder) + QStringLiteral("Production");
    return path;
}

// Appends a record built from each row of the list's one statement, SELECT of the whole rows of
// its table followed by the order clause, in row order. The statement is prepared on first use into
// its slot and kept there; it is reset at the end.
template <class T>
void appendPermanentList(Production& store, QList<std::shared_ptr<T>>& list, ProductionStatement slot,
                         const char* order, const char* operation)
{
    sqlite3* database = store.database();
    sqlite3_stmt* statement = store.statement(slot);
    if (!statement) {
        const QByteArray sql = T::rowsText() + order;
        if (sqlite3_prepare_v2(database, sql.constData(), int(sql.size()), &statement, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(statement);
            throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, database,
                                                productionSourcePath(), QString::fromLatin1(operation));
        }
        store.setStatement(slot, statement);
    }
    // The records join the list only once every row was read: a read error leaves it as it was.
    QList<std::shared_ptr<T>> loaded;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement) & 0xff) == SQLITE_ROW)
        loaded.append(std::make_shared<T>(record::Row{statement}, &store));
    if (rc != SQLITE_DONE) {
        // A read error, not the end of the list: the open ends with it.
        const DatabaseError error = DatabaseError::fromConnection(
            DatabaseError::PrepareFailed, database, productionSourcePath(), QString::fromLatin1(operation));
        sqlite3_reset(statement);
        throw error;
    }
    sqlite3_reset(statement);
    if (list.isEmpty())
        list = std::move(loaded);
    else
        list.append(std::move(loaded));
}

// The writes of one loader as one unit: released by commit() and rolled back when an error passes
// through.
class ListWrites : public Savepoint
{
public:
    ListWrites(sqlite3* database, const char* operation)
        : Savepoint(database, "permanent_list",
                    {DatabaseError::SaveFailed, productionSourcePath(), QString::fromLatin1(operation)})
    {
    }
};

struct StandardFormat {
    const char* elementType;
    float leftIndent;
    float rightIndent;
    const char* alignment;
    qint64 linesBeforeText;
};

// The formats every production has, in the order they are added.
const StandardFormat standardFormats[] = {
    {"Scene Heading", 1.5f, 7.5f, "Left", 2}, {"Action", 1.5f, 7.5f, "Left", 1},
    {"Character", 3.5f, 7.25f, "Left", 1},    {"Dialogue", 2.5f, 6.0f, "Left", 0},
    {"Transition", 5.5f, 7.0f, "Left", 1},    {"New Act", 1.0f, 7.5f, "Center", 0},
    {"End of Act", 1.0f, 7.5f, "Center", 0},  {"Teaser", 1.0f, 7.5f, "Center", 0},
    {"General", 1.5f, 7.5f, "Left", 0},
};

const QString& transition()
{
    static const QString text = QStringLiteral("Transition");
    return text;
}

bool isOfType(const ScriptElementdb& element, const QString& elementType)
{
    return element.elementType().has_value() && *element.elementType() == elementType;
}

// Walks the list from the start and drops the second "Transition" found (deleting its row when
// deleteRows), again and again, until only the first in list order is left.
void keepFirstTransitionOnly(QList<std::shared_ptr<ScriptElementdb>>& elements, bool deleteRows)
{
    for (;;) {
        bool firstSeen = false;
        qsizetype second = -1;
        for (qsizetype at = 0; at < elements.size() && second < 0; ++at) {
            if (!isOfType(*elements.at(at), transition()))
                continue;
            if (firstSeen)
                second = at;
            firstSeen = true;
        }
        if (second < 0)
            return;
        if (deleteRows)
            elements.at(second)->deleteFromDatabase();
        elements.removeAt(second);
    }
}

} // namespace

bool Production::permanentListsWritable() const
{
    return database() && sqlite3_db_readonly(database(), "main") == 0 && projectLockedForSync() == 0;
}

void Production::loadCameraRolls()
{
    appendPermanentList(*this, m_cameraRolls, ProductionStatement::production_cameraRolls_statement, " ",
                        "loadCameraRolls");
}

void Production::loadShootDays()
{
    const qsizetype before = m_shootDays.size();
    appendPermanentList(*this, m_shootDays, ProductionStatement::production_shootDays_statement, " ",
                        "loadShootDays");
    const bool negativeDay = std::any_of(m_shootDays.cbegin() + before, m_shootDays.cend(),
                                         [](const auto& day) { return day->day() < 0; });
    record::stableSort(m_shootDays, &ShootDay::sortByShootDay);
    if (!negativeDay || !permanentListsWritable())
        return;

    // One run of numbers over the days of every unit, in sorted order.
    QList<qint64> storedNumbers;
    storedNumbers.reserve(m_shootDays.size());
    for (const auto& day : std::as_const(m_shootDays))
        storedNumbers.append(day->day());
    try {
        ListWrites writes(database(), "loadShootDays");
        qint64 number = 1;
        for (const auto& day : std::as_const(m_shootDays)) {
            day->setDay(number++);
            day->save();
        }
        writes.commit();
    } catch (const DatabaseError&) {
        // The rows are as stored again; so are the days in memory.
        for (qsizetype at = 0; at < m_shootDays.size(); ++at) {
            m_shootDays[at]->setDay(storedNumbers.at(at));
            m_shootDays[at]->setIsDirty(false);
        }
        throw;
    }
}

void Production::loadScriptRevisions()
{
    appendPermanentList(*this, m_scriptRevisions, ProductionStatement::production_scriptRevisions_statement,
                        " ", "loadScriptRevisions");
    record::stableSort(m_scriptRevisions, &ScriptRevision::sortByScriptRevisionID);
}

void Production::loadScriptElements()
{
    appendPermanentList(*this, m_scriptElements, ProductionStatement::production_scriptElements_statement,
                        " ", "loadScriptElements");

    // A file that may not be written gets the missing formats in memory only (key 0), and keeps
    // its extra Transition rows in the table.
    const bool writable = permanentListsWritable();
    const QList<std::shared_ptr<ScriptElementdb>> loaded = m_scriptElements;
    try {
        std::optional<ListWrites> writes;
        if (writable)
            writes.emplace(database(), "loadScriptElements");
        for (const StandardFormat& format : standardFormats) {
            const QString elementType = QString::fromLatin1(format.elementType);
            const bool present =
                std::any_of(m_scriptElements.cbegin(), m_scriptElements.cend(),
                            [&](const auto& element) { return isOfType(*element, elementType); });
            if (!present) {
                auto element = std::make_shared<ScriptElementdb>();
                element->setElementType(elementType);
                element->setLeftIndent(format.leftIndent);
                element->setRightIndent(format.rightIndent);
                element->setAlignment(QString::fromLatin1(format.alignment));
                element->setLinesBeforeText(format.linesBeforeText);
                if (writable)
                    element->insertIntoDatabase(this);
                else
                    element->setProduction(this);
                // The record holds what its row holds (or would).
                element->setIsDirty(false);
                m_scriptElements.append(std::move(element));
            }
            if (elementType == transition())
                keepFirstTransitionOnly(m_scriptElements, writable);
        }
        if (writes)
            writes->commit();
    } catch (const DatabaseError&) {
        m_scriptElements = loaded;
        throw;
    }
}

void Production::loadIntExts()
{
    appendPermanentList(*this, m_intExts, ProductionStatement::production_intExt_statement, " ORDER BY Title",
                        "loadIntExts");
}

void Production::loadSceneLocations()
{
    appendPermanentList(*this, m_sceneLocations, ProductionStatement::production_sceneLocations_statement,
                        " ORDER BY title", "loadSceneLocations");
}

void Production::loadScratchPads()
{
    appendPermanentList(*this, m_scratchPads, ProductionStatement::production_scratchPads_statement,
                        " ORDER BY Topic", "loadScratchPads");
}
