#pragma once

// The record protocol: how every persistent class loads, saves, inserts and deletes its row,
// writes its change rows in a unit file, and writes itself as XML. Each class describes its table
// once (a record::Description) and its operations become one-line calls into this engine.
//
// A record class, in short (SceneLineTake is the complete example):
//
// clang-format off
//   class SceneLineTake : public BaseDatabaseObject {
//   public:
//       SceneLineTake() = default;
//       SceneLineTake(qint64 primaryKey, Production* production)
//           : m_sceneLineTakeID(primaryKey), m_production(production)
//       { record::load(*this, recordDescription()); }
//       void save() { record::save(*this, recordDescription()); }
//       void insertIntoDatabase(Production* production)
//       { m_production = production; record::insert(*this, recordDescription()); }
//       void deleteFromDatabase() { record::remove(*this, recordDescription()); }
//       QString xml() const { return record::xml(*this, recordDescription()); }
//       void setTakeID(qint64 v) { record::assign(*this, m_takeID, v); } // compare, store, mark dirty
//       void setTakeID_OV(qint64 v) { m_takeID_OV = v; }                 // plain store
//   private:
//       static const record::Description<SceneLineTake>& recordDescription();
//       qint64 m_sceneLineTakeID = 0, m_sceneLineID = 0, m_takeID = 0;
//       qint64 m_sceneLineID_OV = 0, m_takeID_OV = 0;
//       Production* m_production = nullptr;
//   };
//
//   const record::Description<SceneLineTake>& SceneLineTake::recordDescription()
//   {
//       static const auto d = record::Description<SceneLineTake>(
//               "tblSceneLineTake", "SceneLineTakeID", &SceneLineTake::m_sceneLineTakeID)
//           .ownedBy(&SceneLineTake::m_production)
//           .source(record::databaseClassesFolder, "SceneLineTake")
//           .statements(ProductionStatement::sceneLineTake_init_statement,
//                       ProductionStatement::sceneLineTake_save_statement,
//                       ProductionStatement::sceneLineTake_insert_statement,
//                       ProductionStatement::sceneLineTake_delete_statement)
//           .column("SceneLineID", &SceneLineTake::m_sceneLineID, &SceneLineTake::m_sceneLineID_OV)
//           .column("TakeID", &SceneLineTake::m_takeID, &SceneLineTake::m_takeID_OV);
//       return d;
//   }
// clang-format on
//
// (Name the function recordDescription(), not description(): pick-list items have a column
// Description whose getter is description().)
//
// Columns are declared in table order, which is the order of every statement and, unless the
// class says otherwise, of the change rows and of the XML elements. Members are held as:
//   integers and keys  qint64           read with sqlite3_column_int64, bound as 64-bit
//   reals              float            read and bound as double
//   texts              std::optional<QString>   none binds as NULL, "" binds as '' (never NULL);
//                                               a NULL loads as ""
//
// From the description the engine makes the default statement texts (shown for SceneLineTake):
//   Load          SELECT SceneLineID,TakeID FROM tblSceneLineTake WHERE SceneLineTakeID=?
//   Save          UPDATE tblSceneLineTake SET SceneLineID=?,TakeID=? WHERE SceneLineTakeID=?
//   Insert        INSERT INTO tblSceneLineTake (SceneLineID,TakeID) VALUES (?,?)
//   InsertWithKey INSERT INTO tblSceneLineTake (SceneLineTakeID,SceneLineID,TakeID) VALUES (?,?,?)
//   Delete        DELETE FROM tblSceneLineTake WHERE SceneLineTakeID=?
// Any verb can take its own text instead (.text(Verb::Load, "SELECT ... LEFT JOIN ...")); the
// parameters are always bound in the default order (columns in order, the key last for Save, the
// key first for InsertWithKey).
//
// What a class can change:
//   .text(verb, sql)              its own statement text for a verb.
//   .display(resultColumn, &m)    a display-only value read by the load from result column
//                                 resultColumn (0-based, typically a joined column); the columns
//                                 fill the other result positions in order. Display values are
//                                 stored plainly, never saved, never marked dirty, have no _OV.
//   .convert(fromStored, toStored) on the last declared text column: a load passes a non-NULL
//                                 stored text through fromStored, a bind passes the held text
//                                 through toStored (date columns held in a display form).
//   .changeRowName(column, name)  the name a change row carries for a column ("TimecodeIn").
//   .changeRowOrder({...})        the columns logged, and their order, by column name.
//   .oneChangeRowWithoutColumn()  a save logs one "U" row with an empty column name however many
//                                 columns changed (classes without _OV copies).
//   .xmlKey() / .xmlColumn(column[, element]) / .xmlElement(element, fn)
//                                 the XML elements in order; the first of these calls replaces the
//                                 default list (key, then every column, each named by its column in
//                                 capitals). fn answers the element's content as it is to appear:
//                                 escape any text in it with XmlText::escape.
//   .statement(verb, slot)        the registry slot of one verb (e.g. InsertWithKey).
//
// Where a class lives (the engine is not tied to the store):
//   .ownedBy(&R::m_owner)         the member holding the record's owner: a Production* for records,
//                                 a PickLists* for pick-list items. The owner type implements
//                                 record::RecordOwner: it gives the connection, the statement
//                                 slots, and the store that receives change rows (none at all for
//                                 the master preferences file).
//   .source(folder, className)    the source path carried by failures:
//                                 "Shared_Classes/Database_Classes/SceneLineTake".
//   .failureTexts(PickLists)      "pickLists.database" in the insert and delete failure texts.
//   .keyedInsertFailure(...)      which keyed-insert results fail: by default only SQLITE_ERROR
//                                 (a key already present or a read-only file pass quietly).
//
// The operations (each is the whole of the class's operation of that name):
//   load(r, d)          r's key and owner are set; reads the row with that key through the setter
//                       rule, copies each value into its _OV, reads the display values, clears
//                       isDirty. No row: the defaults stay; load answers whether the row was found.
//   save(r, d)          nothing when clean. Otherwise writes the columns; SQLITE_READONLY clears
//                       isDirty quietly; in a unit file, for a record whose key is not above its
//                       table's MaxID, the write and its "U" rows (one per column differing from
//                       its _OV) go in one savepoint. Success clears isDirty. The _OV copies are
//                       never refreshed.
//   insert(r, d)        writes a new row; the key becomes the last insert rowid; SQLITE_READONLY
//                       leaves the key. isDirty stays as it was; nothing is logged.
//   insertWithKey(r, d) writes the row under r's own key; the key never changes; never logged.
//   remove(r, d)        deletes the row; in a unit file one "D" row, in one savepoint with it.
//   xml(r, d)           the elements, one after another, with no enclosing element.
//
// Failures throw DatabaseError with the fixed text, the connection's message in place of '%s',
// the source path and the operation; nothing after the throw runs and a failed save leaves the
// record dirty. A failed change row fails its save or delete and rolls the write back.
//
// Setters use assign(): a key, integer or text setter marks dirty only on a change (texts:
// none/none and equal characters are unchanged, none against "" is a change); a real setter also
// on a NaN on either side. _OV setters, setProduction and display setters store plainly.

#include "store/BaseDatabaseObject.h"
#include "store/DatabaseError.h"
#include "store/Savepoint.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>

class Production;

namespace record
{

using Text = std::optional<QString>;

inline constexpr const char databaseClassesFolder[] = "Shared_Classes/Database_Classes/";
inline constexpr const char picklistClassesFolder[] = "Shared_Classes/Picklist_Classes/";

// What owns a class's records: the store (records) or a PickLists (pick-list items).
class RecordOwner
{
public:
    // The connection the owner's records are read from and written to.
    virtual sqlite3* recordDatabase() const = 0;
    // The owner's statement registry, by slot number (the owner's own slot enum as an int).
    virtual sqlite3_stmt* recordStatement(int slot) const = 0;
    virtual void setRecordStatement(int slot, sqlite3_stmt* statement) = 0;
    // The store whose change log receives this owner's change rows, or null for none.
    virtual Production* changeLogStore() = 0;

protected:
    ~RecordOwner() = default;
};

// How a column is held and bound: qint64, float, or record::Text (a text column).
enum class Kind { Integer, Real, String };

enum class Verb { Load, Save, Insert, InsertWithKey, Delete };
inline constexpr int verbCount = 5;

enum class FailureTexts {
    Production, // "... production.database ..."
    PickLists,  // "... pickLists.database ..."
};

enum class KeyedInsertFailure {
    GenericErrorOnly,     // only SQLITE_ERROR fails; everything else ends quietly
    AnyButDoneOrReadOnly, // like a plain insert
};

// ---- the setter rule -------------------------------------------------------------------------

inline bool differs(qint64 held, qint64 value)
{
    return held != value;
}
inline bool differs(float held, float value)
{
    return held != value || std::isnan(held) || std::isnan(value);
}
inline bool differs(const Text& held, const Text& value)
{
    return !(held == value);
}

// Stores value in held and marks object dirty when it is a change.
template <class T, class V> void assign(BaseDatabaseObject& object, T& held, const V& value)
{
    const T newValue = value;
    if (differs(held, newValue)) {
        held = newValue;
        object.setIsDirty(true);
    }
}

// Counts the changes of records' keys (a key setter that changes the key, an insert that takes a
// new one), so an index by key can tell it must be read afresh.
inline std::atomic<quint64> keyChanges{0};
inline quint64 keyGeneration()
{
    return keyChanges.load(std::memory_order_relaxed);
}
inline void noteKeyChange()
{
    keyChanges.fetch_add(1, std::memory_order_relaxed);
}

// The setter rule for a record's key: as assign(), and a change is counted.
template <class T> void assignKey(BaseDatabaseObject& object, qint64& held, const T& value)
{
    if (held != qint64(value))
        noteKeyChange();
    assign(object, held, value);
}

// ---- the part of a description that does not depend on the class ----------------------------

class DescriptionCore
{
public:
    const QString& table() const { return m_table; }
    const QByteArray& keyColumn() const { return m_keyColumn; }
    const QString& sourcePath() const { return m_sourcePath; }
    FailureTexts failureTexts() const { return m_failureTexts; }
    KeyedInsertFailure keyedInsertFailure() const { return m_keyedInsertFailure; }
    // The registry slot of a verb, or -1 when the class keeps no statement for it (such a
    // statement is prepared, used and finalized on the spot).
    int slot(Verb verb) const { return m_slots[int(verb)]; }
    // The statement text of a verb: the class's own, or the one made from the columns.
    QByteArray statementText(Verb verb) const;
    // "SELECT key,<columns> FROM table": the rows that records of a class whose load reads its own
    // table alone (no text of its own for the load) are built from (loadRow). A caller adds its
    // WHERE and ORDER BY clauses.
    QByteArray rowsText() const;

protected:
    DescriptionCore(const char* table, const char* keyColumn);

    QString m_table;
    QByteArray m_tableUtf8;
    QByteArray m_keyColumn;
    QString m_sourcePath;
    FailureTexts m_failureTexts = FailureTexts::Production;
    KeyedInsertFailure m_keyedInsertFailure = KeyedInsertFailure::GenericErrorOnly;
    int m_slots[verbCount] = {-1, -1, -1, -1, -1};
    QByteArray m_texts[verbCount];
    QList<QByteArray> m_columnNames;
};

// ---- the description of one class ------------------------------------------------------------

template <class R> class Description : public DescriptionCore
{
public:
    struct Column {
        QByteArray name;
        Kind kind = Kind::Integer;
        qint64 R::*integer = nullptr;
        qint64 R::*integerOV = nullptr;
        float R::*real = nullptr;
        float R::*realOV = nullptr;
        Text R::*text = nullptr;
        Text R::*textOV = nullptr;
        QString (*fromStored)(const QString&) = nullptr;
        Text (*toStored)(const Text&) = nullptr;
        // fromStored straight from the stored UTF-8 bytes for the forms it knows, a null text for
        // any other (which then takes fromStored); none: every text takes fromStored.
        QString (*fromStoredUtf8)(const char*, qsizetype) = nullptr;
        bool hasOV() const { return integerOV || realOV || textOV; }
    };
    struct Display {
        int resultColumn = 0;
        Kind kind = Kind::Integer;
        qint64 R::*integer = nullptr;
        float R::*real = nullptr;
        Text R::*text = nullptr;
    };
    struct ChangeRow {
        int column = 0;
        QString name;
    };
    struct XmlElement {
        enum class Source { Key, Column, Custom } source = Source::Key;
        QString name;
        int column = -1;
        std::function<QString(const R&)> content;
    };

    // The getters of the core share their names with the setters below.
    using DescriptionCore::failureTexts;
    using DescriptionCore::keyedInsertFailure;

    // key may be null for a class without a key column (the store's settings row).
    Description(const char* table, const char* keyColumn, qint64 R::*key)
        : DescriptionCore(table, keyColumn), m_key(key)
    {
    }

    template <class Owner> Description& ownedBy(Owner* R::*member)
    {
        static_assert(std::is_base_of_v<RecordOwner, Owner>, "the owner must implement record::RecordOwner");
        m_owner = [member](const R& record) -> RecordOwner* { return record.*member; };
        return *this;
    }
    Description& source(const char* folder, const char* className)
    {
        m_sourcePath = QString::fromUtf8(folder) + QString::fromUtf8(className);
        return *this;
    }
    Description& failureTexts(FailureTexts texts)
    {
        m_failureTexts = texts;
        return *this;
    }
    Description& keyedInsertFailure(KeyedInsertFailure rule)
    {
        m_keyedInsertFailure = rule;
        return *this;
    }
    template <class Slot> Description& statement(Verb verb, Slot slot)
    {
        m_slots[int(verb)] = static_cast<int>(slot);
        return *this;
    }
    template <class Slot> Description& statements(Slot load, Slot save, Slot insert, Slot remove)
    {
        return statement(Verb::Load, load)
            .statement(Verb::Save, save)
            .statement(Verb::Insert, insert)
            .statement(Verb::Delete, remove);
    }
    Description& text(Verb verb, const char* sql)
    {
        m_texts[int(verb)] = QByteArray(sql);
        return *this;
    }

    Description& column(const char* name, qint64 R::*value, qint64 R::*ov = nullptr)
    {
        Column c;
        c.name = name;
        c.kind = Kind::Integer;
        c.integer = value;
        c.integerOV = ov;
        return add(c);
    }
    Description& column(const char* name, float R::*value, float R::*ov = nullptr)
    {
        Column c;
        c.name = name;
        c.kind = Kind::Real;
        c.real = value;
        c.realOV = ov;
        return add(c);
    }
    Description& column(const char* name, Text R::*value, Text R::*ov = nullptr)
    {
        Column c;
        c.name = name;
        c.kind = Kind::String;
        c.text = value;
        c.textOV = ov;
        return add(c);
    }
    Description& convert(QString (*fromStored)(const QString&), Text (*toStored)(const Text&),
                         QString (*fromStoredUtf8)(const char*, qsizetype) = nullptr)
    {
        Q_ASSERT(!m_columns.isEmpty() && m_columns.last().kind == Kind::String);
        Q_ASSERT(fromStored || !fromStoredUtf8);
        m_columns.last().fromStored = fromStored;
        m_columns.last().toStored = toStored;
        m_columns.last().fromStoredUtf8 = fromStoredUtf8;
        return *this;
    }

    Description& display(int resultColumn, qint64 R::*value)
    {
        Display d;
        d.resultColumn = resultColumn;
        d.kind = Kind::Integer;
        d.integer = value;
        return addDisplay(d);
    }
    Description& display(int resultColumn, float R::*value)
    {
        Display d;
        d.resultColumn = resultColumn;
        d.kind = Kind::Real;
        d.real = value;
        return addDisplay(d);
    }
    Description& display(int resultColumn, Text R::*value)
    {
        Display d;
        d.resultColumn = resultColumn;
        d.kind = Kind::String;
        d.text = value;
        return addDisplay(d);
    }

    Description& changeRowName(const char* column, const char* loggedName)
    {
        for (ChangeRow& row : m_changeRows)
            if (m_columns.at(row.column).name == column)
                row.name = QString::fromUtf8(loggedName);
        return *this;
    }
    Description& changeRowOrder(std::initializer_list<const char*> columns)
    {
        QList<ChangeRow> rows;
        for (const char* name : columns) {
            const int index = columnIndex(name);
            Q_ASSERT_X(index >= 0, "record::Description::changeRowOrder", name);
            QString logged = QString::fromUtf8(name);
            for (const ChangeRow& row : m_changeRows)
                if (row.column == index)
                    logged = row.name;
            Q_ASSERT_X(index < 0 || m_columns.at(index).hasOV(), "record::Description::changeRowOrder",
                       "a logged column needs its _OV copy");
            rows.append({index, logged});
        }
        m_changeRows = rows;
        return *this;
    }
    Description& oneChangeRowWithoutColumn()
    {
        m_oneChangeRow = true;
        return *this;
    }

    Description& xmlKey(const char* element = nullptr)
    {
        XmlElement e;
        e.source = XmlElement::Source::Key;
        e.name = element ? QString::fromUtf8(element) : QString::fromUtf8(m_keyColumn).toUpper();
        return addXml(e);
    }
    Description& xmlColumn(const char* column, const char* element = nullptr)
    {
        XmlElement e;
        e.source = XmlElement::Source::Column;
        e.column = columnIndex(column);
        Q_ASSERT_X(e.column >= 0, "record::Description::xmlColumn", column);
        e.name = element ? QString::fromUtf8(element) : QString::fromUtf8(column).toUpper();
        return addXml(e);
    }
    Description& xmlElement(const char* element, std::function<QString(const R&)> content)
    {
        XmlElement e;
        e.source = XmlElement::Source::Custom;
        e.name = QString::fromUtf8(element);
        e.content = std::move(content);
        return addXml(e);
    }

    // ---- reading the description (the engine's side) ----
    qint64 R::*key() const { return m_key; }
    RecordOwner* ownerOf(const R& record) const { return m_owner ? m_owner(record) : nullptr; }
    const QList<Column>& columns() const { return m_columns; }
    const QList<Display>& displays() const { return m_displays; }
    const QList<ChangeRow>& changeRows() const { return m_changeRows; }
    bool oneChangeRow() const { return m_oneChangeRow; }
    QList<XmlElement> xmlElements() const
    {
        if (m_xmlCustomized)
            return m_xml;
        QList<XmlElement> elements;
        XmlElement key;
        key.name = QString::fromUtf8(m_keyColumn).toUpper();
        elements.append(key);
        for (int i = 0; i < m_columns.size(); ++i) {
            XmlElement e;
            e.source = XmlElement::Source::Column;
            e.column = i;
            e.name = QString::fromUtf8(m_columns.at(i).name).toUpper();
            elements.append(e);
        }
        return elements;
    }
    int columnIndex(const char* name) const
    {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns.at(i).name == name)
                return i;
        return -1;
    }

private:
    Description& add(const Column& c)
    {
        m_columns.append(c);
        m_columnNames.append(c.name);
        if (c.hasOV())
            m_changeRows.append({int(m_columns.size() - 1), QString::fromUtf8(c.name)});
        return *this;
    }
    Description& addDisplay(const Display& d)
    {
        m_displays.append(d);
        return *this;
    }
    Description& addXml(const XmlElement& e)
    {
        if (!m_xmlCustomized) {
            m_xml.clear();
            m_xmlCustomized = true;
        }
        m_xml.append(e);
        return *this;
    }

    qint64 R::*m_key = nullptr;
    std::function<RecordOwner*(const R&)> m_owner;
    QList<Column> m_columns;
    QList<Display> m_displays;
    QList<ChangeRow> m_changeRows;
    bool m_oneChangeRow = false;
    bool m_xmlCustomized = false;
    QList<XmlElement> m_xml;
};

// ---- the engine's own pieces (RecordProtocol.cpp) --------------------------------------------

namespace detail
{

// A statement of a verb, from the owner's registry (prepared there on first use) or prepared for
// this one use; reset (or finalized) when it goes. A failed prepare throws the prepare failure.
class StatementUse
{
public:
    StatementUse(RecordOwner* owner, const DescriptionCore& d, Verb verb, const char* operation);
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* get() const { return m_statement; }
    sqlite3* database() const { return m_database; }
    // Steps once; answers the primary result code and keeps the connection's message when it is
    // neither a row nor done.
    int step();
    // Steps once and resets at once (a write).
    int stepAndReset();
    const QString& message() const { return m_message; }

private:
    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    bool m_oneShot = false;
    QString m_message;
};

// The write and its change rows as one unit: a savepoint that nests in a caller's transaction,
// released by commit() and rolled back (then released) when it goes uncommitted.
class ChangeGroup
{
public:
    // store null: no change rows, no savepoint.
    ChangeGroup(Production* store, sqlite3* database, const DescriptionCore& d, const char* failureText,
                const char* operation);
    ChangeGroup(const ChangeGroup&) = delete;
    ChangeGroup& operator=(const ChangeGroup&) = delete;

    bool active() const { return m_store != nullptr; }
    // One change row; a failure throws the operation's failure text.
    void log(const char* changeType, qint64 key, const QString& columnName);
    void commit();

private:
    Production* m_store = nullptr;
    const DescriptionCore& m_description;
    const char* m_failureText;
    const char* m_operation;
    std::optional<Savepoint> m_savepoint;
};

// The store that logs a write of this record, or null: the owner's change-log store when it is a
// unit file and the key is not above the table's MaxID.
Production* changeLogFor(RecordOwner* owner, const DescriptionCore& d, qint64 key);

[[noreturn]] void fail(const char* fixedText, const QString& message, const DescriptionCore& d,
                       const char* operation);
[[noreturn]] void failWithoutOwner(const DescriptionCore& d, const char* operation);

const char* insertFailedText(const DescriptionCore& d);
const char* deleteFailedText(const DescriptionCore& d);

void bindInteger(sqlite3_stmt* statement, int parameter, qint64 value);
void bindReal(sqlite3_stmt* statement, int parameter, float value);
void bindText(sqlite3_stmt* statement, int parameter, const Text& value);
// A text column of a query's row; NULL reads as "" (hasValue answers false for it).
QString readText(sqlite3_stmt* statement, int column, bool* hasValue = nullptr);
int resultColumnCount(sqlite3_stmt* statement);
qint64 lastInsertRowID(sqlite3* database);

QString xmlInteger(qint64 value);
QString xmlReal(float value);
QString xmlText(const Text& value);

// A copy of a text into another, as `to = from` gives.
inline void copyText(Text& to, const Text& from)
{
    if (!from) {
        to.reset();
    } else if (to && to->isEmpty() && from->isEmpty()) {
        // Both hold the empty text already (most stored texts are empty).
    } else if (to) {
        QString copy(*from);
        to->swap(copy);
    } else {
        to.emplace(*from);
    }
}

// The text of UTF-8 bytes, as QString::fromUtf8 gives it. A short ASCII text (most stored texts)
// is widened as it stands, without the decoder.
inline QString textOfUtf8(const char* text, qsizetype bytes)
{
    constexpr qsizetype shortText = 64;
    if (bytes > shortText)
        return QString::fromUtf8(text, bytes);
    unsigned char any = 0;
    for (qsizetype at = 0; at < bytes; ++at)
        any |= static_cast<unsigned char>(text[at]);
    if (any >= 0x80)
        return QString::fromUtf8(text, bytes);
    QString read(bytes, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(read.data());
    for (qsizetype at = 0; at < bytes; ++at)
        out[at] = char16_t(static_cast<unsigned char>(text[at]));
    return read;
}

// The values of a statement's current row. The reader holds the connection's mutex while it lives
// (a connection opened without one has none to hold): a column's value read through the value
// calls is then a protected one, and every column call of the row finds the lock already taken.
class RowValues
{
public:
    explicit RowValues(sqlite3_stmt* statement)
        : m_statement(statement), m_mutex(sqlite3_db_mutex(sqlite3_db_handle(statement)))
    {
        sqlite3_mutex_enter(m_mutex);
    }
    ~RowValues() { sqlite3_mutex_leave(m_mutex); }
    RowValues(const RowValues&) = delete;
    RowValues& operator=(const RowValues&) = delete;

    qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    float real(int column) const { return float(sqlite3_column_double(m_statement, column)); }
    // NULL reads as "".
    QString text(int column) const
    {
        sqlite3_value* value = sqlite3_column_value(m_statement, column);
        // The length first: most stored texts are empty, and an empty one (or a NULL) needs no
        // text. The length is that of the UTF-8 text the next call answers.
        const int bytes = sqlite3_value_bytes(value);
        const auto* text = bytes > 0 ? reinterpret_cast<const char*>(sqlite3_value_text(value)) : nullptr;
        return text ? textOfUtf8(text, bytes) : QStringLiteral("");
    }

    // Reads a text column into held by the setter rule: held takes the text read (passed through
    // fromStored, when there is one, unless the column is NULL) only when it does not hold the same
    // characters already. fromStoredUtf8, when there is one, converts the forms it knows from the
    // bytes as they are read. Answers whether it took it.
    bool readText(int column, Text& held, QString (*fromStored)(const QString&),
                  QString (*fromStoredUtf8)(const char*, qsizetype) = nullptr) const
    {
        sqlite3_value* value = sqlite3_column_value(m_statement, column);
        const int bytes = sqlite3_value_bytes(value);
        const char* text = nullptr;
        if (bytes > 0)
            text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        else if (fromStored && sqlite3_value_type(value) != SQLITE_NULL)
            text = "";
        if (!text) {
            // NULL, or no text to be had: "".
            if (held && held->isEmpty())
                return false;
            held.emplace(QStringLiteral(""));
            return true;
        }
        QString read;
        if (bytes > 0 && fromStoredUtf8)
            read = fromStoredUtf8(text, bytes);
        if (read.isNull()) {
            read = bytes > 0 ? textOfUtf8(text, bytes) : QStringLiteral("");
            if (fromStored)
                read = fromStored(read);
        }
        if (held && *held == read)
            return false;
        held.emplace(std::move(read));
        return true;
    }

private:
    sqlite3_stmt* m_statement;
    sqlite3_mutex* m_mutex;
};

} // namespace detail

// ---- helpers for a class's own statements ----------------------------------------------------

// Binds every column in order from parameter firstParameter on; answers the next free parameter.
template <class R>
int bindColumns(sqlite3_stmt* statement, const R& record, const Description<R>& d, int firstParameter = 1)
{
    int parameter = firstParameter;
    for (const auto& c : d.columns()) {
        switch (c.kind) {
        case Kind::Integer:
            detail::bindInteger(statement, parameter, record.*(c.integer));
            break;
        case Kind::Real:
            detail::bindReal(statement, parameter, record.*(c.real));
            break;
        case Kind::String:
            detail::bindText(statement, parameter,
                             c.toStored ? c.toStored(record.*(c.text)) : record.*(c.text));
            break;
        }
        ++parameter;
    }
    return parameter;
}

// Reads the current result row: each column through the setter rule with its _OV copied from it,
// then the display values stored plainly. isDirty is left to the caller. The columns start at
// result column firstColumn.
template <class R>
void readColumns(const detail::RowValues& row, R& record, const Description<R>& d, int firstColumn = 0)
{
    const auto& displays = d.displays();
    auto isDisplayColumn = [&displays](int resultColumn) {
        for (const auto& display : displays)
            if (display.resultColumn == resultColumn)
                return true;
        return false;
    };
    int resultColumn = firstColumn;
    for (const auto& c : d.columns()) {
        while (!displays.isEmpty() && isDisplayColumn(resultColumn))
            ++resultColumn;
        switch (c.kind) {
        case Kind::Integer:
            assign(record, record.*(c.integer), row.integer(resultColumn));
            if (c.integerOV)
                record.*(c.integerOV) = record.*(c.integer);
            break;
        case Kind::Real:
            assign(record, record.*(c.real), row.real(resultColumn));
            if (c.realOV)
                record.*(c.realOV) = record.*(c.real);
            break;
        case Kind::String: {
            Text& held = record.*(c.text);
            if (row.readText(resultColumn, held, c.fromStored, c.fromStoredUtf8))
                record.setIsDirty(true);
            if (c.textOV)
                detail::copyText(record.*(c.textOV), held);
            break;
        }
        }
        ++resultColumn;
    }
    for (const auto& display : displays) {
        switch (display.kind) {
        case Kind::Integer:
            record.*(display.integer) = row.integer(display.resultColumn);
            break;
        case Kind::Real:
            record.*(display.real) = row.real(display.resultColumn);
            break;
        case Kind::String:
            record.*(display.text) = row.text(display.resultColumn);
            break;
        }
    }
}

// The same, from the statement's current row.
template <class R>
void readColumns(sqlite3_stmt* statement, R& record, const Description<R>& d, int firstColumn = 0)
{
    Q_ASSERT(detail::resultColumnCount(statement) == firstColumn + d.columns().size() + d.displays().size());
    const detail::RowValues row(statement);
    readColumns(row, record, d, firstColumn);
}

// ---- the operations --------------------------------------------------------------------------

// The current row of a statement of d.rowsText(): what a record built from a row reads.
struct Row {
    sqlite3_stmt* statement = nullptr;
};

// The record takes its key and its columns from the row, as load() takes them from its own
// statement, and is clean afterwards. Its owner is set by the caller.
template <class R> void loadRow(R& record, const Description<R>& d, Row row)
{
    Q_ASSERT(d.displays().isEmpty());
    Q_ASSERT(detail::resultColumnCount(row.statement) == 1 + d.columns().size());
    const detail::RowValues values(row.statement);
    record.*(d.key()) = values.integer(0);
    // readColumns without its display columns and without marking each change: the record is
    // clean at the end whatever it held before. The values held are those readColumns gives.
    int resultColumn = 1;
    for (const auto& c : d.columns()) {
        switch (c.kind) {
        case Kind::Integer: {
            const qint64 value = values.integer(resultColumn);
            record.*(c.integer) = value;
            if (c.integerOV)
                record.*(c.integerOV) = value;
            break;
        }
        case Kind::Real: {
            // The setter rule decides, as for a load: a held 0 stays 0 for a stored -0.
            float& held = record.*(c.real);
            const float value = values.real(resultColumn);
            if (differs(held, value))
                held = value;
            if (c.realOV)
                record.*(c.realOV) = held;
            break;
        }
        case Kind::String: {
            Text& held = record.*(c.text);
            values.readText(resultColumn, held, c.fromStored, c.fromStoredUtf8);
            if (c.textOV)
                detail::copyText(record.*(c.textOV), held);
            break;
        }
        }
        ++resultColumn;
    }
    record.setIsDirty(false);
}

// Answers whether the row was found.
template <class R> bool load(R& record, const Description<R>& d)
{
    constexpr const char* operation = "initWithPrimaryKey";
    RecordOwner* owner = d.ownerOf(record);
    if (!owner)
        detail::failWithoutOwner(d, operation);
    bool found = false;
    {
        detail::StatementUse use(owner, d, Verb::Load, operation);
        detail::bindInteger(use.get(), 1, record.*(d.key()));
        found = use.step() == SQLITE_ROW;
        if (found)
            readColumns(use.get(), record, d);
    }
    record.setIsDirty(false);
    return found;
}

template <class R> void save(R& record, const Description<R>& d)
{
    constexpr const char* operation = "save";
    if (!record.isDirty())
        return;
    RecordOwner* owner = d.ownerOf(record);
    if (!owner)
        detail::failWithoutOwner(d, operation);
    const qint64 key = record.*(d.key());
    detail::StatementUse use(owner, d, Verb::Save, operation);
    const int keyParameter = bindColumns(use.get(), record, d);
    detail::bindInteger(use.get(), keyParameter, key);

    detail::ChangeGroup group(detail::changeLogFor(owner, d, key), use.database(), d,
                              DatabaseError::SaveFailed, operation);
    const int rc = use.stepAndReset();
    if (rc == SQLITE_READONLY) {
        group.commit();
        record.setIsDirty(false);
        return;
    }
    if (rc != SQLITE_DONE)
        detail::fail(DatabaseError::SaveFailed, use.message(), d, operation);
    if (group.active()) {
        if (d.oneChangeRow()) {
            group.log("U", key, QString());
        } else {
            for (const auto& row : d.changeRows()) {
                const auto& c = d.columns().at(row.column);
                bool changed = false;
                switch (c.kind) {
                case Kind::Integer:
                    changed = record.*(c.integer) != record.*(c.integerOV);
                    break;
                case Kind::Real:
                    changed = record.*(c.real) != record.*(c.realOV);
                    break;
                case Kind::String:
                    changed = differs(record.*(c.textOV), record.*(c.text));
                    break;
                }
                if (changed)
                    group.log("U", key, row.name);
            }
        }
    }
    group.commit();
    record.setIsDirty(false);
}

template <class R> void insert(R& record, const Description<R>& d)
{
    constexpr const char* operation = "insertIntoDatabase";
    RecordOwner* owner = d.ownerOf(record);
    if (!owner)
        detail::failWithoutOwner(d, operation);
    detail::StatementUse use(owner, d, Verb::Insert, operation);
    bindColumns(use.get(), record, d);
    const int rc = use.stepAndReset();
    if (rc == SQLITE_READONLY)
        return;
    if (rc != SQLITE_DONE)
        detail::fail(detail::insertFailedText(d), use.message(), d, operation);
    record.*(d.key()) = detail::lastInsertRowID(use.database());
    noteKeyChange();
}

template <class R>
void insertWithKey(R& record, const Description<R>& d, const char* operation = "insertIntoDatabaseWithID")
{
    RecordOwner* owner = d.ownerOf(record);
    if (!owner)
        detail::failWithoutOwner(d, operation);
    detail::StatementUse use(owner, d, Verb::InsertWithKey, operation);
    detail::bindInteger(use.get(), 1, record.*(d.key()));
    bindColumns(use.get(), record, d, 2);
    const int rc = use.stepAndReset();
    const bool failed = d.keyedInsertFailure() == KeyedInsertFailure::GenericErrorOnly
                            ? rc == SQLITE_ERROR
                            : rc != SQLITE_DONE && rc != SQLITE_READONLY;
    if (failed)
        detail::fail(detail::insertFailedText(d), use.message(), d, operation);
}

template <class R> void remove(R& record, const Description<R>& d)
{
    constexpr const char* operation = "deleteFromDatabase";
    RecordOwner* owner = d.ownerOf(record);
    if (!owner)
        detail::failWithoutOwner(d, operation);
    const qint64 key = record.*(d.key());
    detail::StatementUse use(owner, d, Verb::Delete, operation);
    detail::bindInteger(use.get(), 1, key);
    detail::ChangeGroup group(detail::changeLogFor(owner, d, key), use.database(), d,
                              detail::deleteFailedText(d), operation);
    const int rc = use.stepAndReset();
    if (rc == SQLITE_READONLY) {
        group.commit();
        return;
    }
    if (rc != SQLITE_DONE)
        detail::fail(detail::deleteFailedText(d), use.message(), d, operation);
    if (group.active())
        group.log("D", key, QString());
    group.commit();
}

template <class R> QString xml(const R& record, const Description<R>& d)
{
    using Source = typename Description<R>::XmlElement::Source;
    QString out;
    for (const auto& e : d.xmlElements()) {
        QString content;
        switch (e.source) {
        case Source::Key:
            content = detail::xmlInteger(record.*(d.key()));
            break;
        case Source::Column: {
            const auto& c = d.columns().at(e.column);
            switch (c.kind) {
            case Kind::Integer:
                content = detail::xmlInteger(record.*(c.integer));
                break;
            case Kind::Real:
                content = detail::xmlReal(record.*(c.real));
                break;
            case Kind::String:
                content = detail::xmlText(record.*(c.text));
                break;
            }
            break;
        }
        case Source::Custom:
            content = e.content(record);
            break;
        }
        out += QLatin1Char('<') + e.name + QLatin1Char('>') + content + QLatin1String("</") + e.name +
               QLatin1Char('>');
    }
    return out;
}

} // namespace record
