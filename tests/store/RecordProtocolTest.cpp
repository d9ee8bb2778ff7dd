// The record engine on a sample class of its own: statement texts made from the columns, the three
// kinds with none and NaN, display values from a join, converted texts, change-row names and order,
// owners other than the store, failure texts, keyed inserts, one-shot statements and XML.
#include "store/RecordProtocol.h"

#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QMap>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <functional>
#include <limits>
#include <memory>

namespace
{

// The values 0 to 4 index SampleOwner::m_statements, so a new slot needs a larger array there as
// well; at() throws on an index outside it.
enum class SampleSlot { load, save, insert, insertWithKey, remove };

// An owner that keeps its own statements, like the pick lists, and logs through a store or not at all.
class SampleOwner final : public record::RecordOwner
{
public:
    // Both pointers are borrowed and must outlive the owner. The store may be null, and a save
    // through such an owner still updates the row but logs no change.
    SampleOwner(sqlite3* db, Production* store) : m_db(db), m_store(store) {}
    ~SampleOwner() { finalize(); }
    // Each slot is set to null after its statement is released, so a second call, such as the one
    // from the destructor, does nothing. It has to run while the connection is still open.
    void finalize()
    {
        for (sqlite3_stmt*& s : m_statements) {
            sqlite3_finalize(s);
            s = nullptr;
        }
    }
    bool holdsAny() const
    {
        for (sqlite3_stmt* s : m_statements)
            if (s)
                return true;
        return false;
    }
    sqlite3* recordDatabase() const override { return m_db; }
    sqlite3_stmt* recordStatement(int slot) const override { return m_statements.at(slot); }
    // The slot is overwritten without finalizing what it held, so it must be empty, or its
    // statement released elsewhere, before a new one is set.
    void setRecordStatement(int slot, sqlite3_stmt* statement) override { m_statements.at(slot) = statement; }
    Production* changeLogStore() override { return m_store; }

private:
    sqlite3* m_db;
    Production* m_store;
    std::array<sqlite3_stmt*, 5> m_statements{};
};

// Each stored value has an _OV copy that a load fills with the same value; parentName has none
// because it is never saved. The texts start as "" and not as none, which the change rule treats
// as different values, while parentName starts as none.
struct Sample : BaseDatabaseObject {
    qint64 sampleID = 0;
    qint64 count = 0;
    float ratio = 0.0f;
    record::Text label{QStringLiteral("")};
    record::Text stamp{QStringLiteral("")};
    qint64 parentID = 0;
    qint64 count_OV = 0;
    float ratio_OV = 0.0f;
    record::Text label_OV{QStringLiteral("")};
    record::Text stamp_OV{QStringLiteral("")};
    qint64 parentID_OV = 0;
    record::Text parentName; // display only
    SampleOwner* owner = nullptr;
};

// Stamps are stored bare and held in angle brackets; a held none is stored as "-".
QString stampFromStored(const QString& stored)
{
    return QLatin1Char('<') + stored + QLatin1Char('>');
}
// The reverse of stampFromStored for a held value: "<2019>" goes back to "2019". Every bracket is
// removed, not just the outer pair, so a stamp with brackets inside would not survive a save and a
// load.
record::Text stampToStored(const record::Text& held)
{
    // None has to be handled first, since the optional is dereferenced below. Stamp thus stores
    // "-" for none, where Label, which has no conversion, stores NULL.
    if (!held)
        return QStringLiteral("-");
    QString bare = *held;
    return bare.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
}

using SampleDescription = record::Description<Sample>;

// The order of the calls is the order of the columns in the statement texts, so moving one changes
// the SELECT, UPDATE and INSERT together. The convert call belongs to the column just before it,
// Stamp. Without copies each column gets a null pointer in place of its _OV member.
SampleDescription columnsOf(SampleDescription d, bool withCopies = true)
{
    return d.ownedBy(&Sample::owner)
        .column("Count", &Sample::count, withCopies ? &Sample::count_OV : nullptr)
        .column("Ratio", &Sample::ratio, withCopies ? &Sample::ratio_OV : nullptr)
        .column("Label", &Sample::label, withCopies ? &Sample::label_OV : nullptr)
        .column("Stamp", &Sample::stamp, withCopies ? &Sample::stamp_OV : nullptr)
        .convert(stampFromStored, stampToStored)
        .column("ParentID", &Sample::parentID, withCopies ? &Sample::parentID_OV : nullptr);
}

// Gives each of the five verbs a slot in the owner, where its prepared statement is kept for the
// next use. The insert with a given key has a slot of its own because its text has one more
// column.
SampleDescription registered(SampleDescription d)
{
    return d.statements(SampleSlot::load, SampleSlot::save, SampleSlot::insert, SampleSlot::remove)
        .statement(record::Verb::InsertWithKey, SampleSlot::insertWithKey);
}

const SampleDescription& plain()
{
    // Built once, on the first call, and alive to the end of the program, so the tests can keep a
    // pointer to it in their case tables. The other description functions work the same way.
    static const SampleDescription d =
        registered(columnsOf(SampleDescription("tblSample", "SampleID", &Sample::sampleID)))
            .source(record::databaseClassesFolder, "Sample");
    return d;
}

// The parent's name joined in the middle of the result; logged under other names and in another order.
const SampleDescription& joined()
{
    // The result columns are Count 0, Ratio 1, tblParent.Name 2, Label 3, so the display value at
    // 2 moves every later column one place on. ParentID is written with its table because both
    // tables have one. The change-row order uses the column names, not the new ones, and leaves
    // out Ratio and Stamp, so those two are never logged.
    static const SampleDescription d =
        registered(columnsOf(SampleDescription("tblSample", "SampleID", &Sample::sampleID)))
            .source(record::databaseClassesFolder, "Sample")
            .text(record::Verb::Load,
                  "SELECT Count,Ratio,tblParent.Name,Label,Stamp,tblSample.ParentID FROM tblSample "
                  "LEFT JOIN tblParent on tblSample.ParentID = tblParent.ParentID WHERE SampleID=?")
            .display(2, &Sample::parentName)
            .changeRowName("Label", "LabelText")
            .changeRowOrder({"ParentID", "Label", "Count"})
            .xmlKey("ID")
            .xmlColumn("Label")
            .xmlColumn("Ratio", "R")
            .xmlElement("TWICE", [](const Sample& s) { return QString::number(s.count * 2); });
    return d;
}

const SampleDescription& pickListStyle()
{
    // Differs from plain() only in its source folder and failure texts; the table, columns and
    // slots are the same, so both would use the same cached statements of an owner.
    static const SampleDescription d =
        registered(columnsOf(SampleDescription("tblSample", "SampleID", &Sample::sampleID)))
            .source(record::picklistClassesFolder, "Sample")
            .failureTexts(record::FailureTexts::PickLists);
    return d;
}

const SampleDescription& strictKeyed()
{
    // Under this rule a key that is already there is a failure, while plain() lets it pass; a
    // read-only file passes under both.
    static const SampleDescription d =
        registered(columnsOf(SampleDescription("tblSample", "SampleID", &Sample::sampleID)))
            .source(record::databaseClassesFolder, "Sample")
            .keyedInsertFailure(record::KeyedInsertFailure::AnyButDoneOrReadOnly);
    return d;
}

const SampleDescription& withoutCopies()
{
    // With no copies there is nothing to compare a column with, so a save logs a single row with
    // an empty column name in place of one row per changed column.
    static const SampleDescription d =
        registered(columnsOf(SampleDescription("tblSample", "SampleID", &Sample::sampleID), false))
            .source(record::databaseClassesFolder, "Sample")
            .oneChangeRowWithoutColumn();
    return d;
}

// No registry slots: every statement is prepared for its one use.
const SampleDescription& unregistered()
{
    static const SampleDescription d =
        columnsOf(SampleDescription("tblSample", "SampleID", &Sample::sampleID))
            .source(record::databaseClassesFolder, "Sample");
    return d;
}

// Ends the calling statement with SQLite's general error code. RAISE(ABORT) in a trigger would
// give a constraint error instead, the same kind that a duplicate key gives. The -1 tells SQLite
// to read the message up to its terminating NUL.
void failNow(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_error(context, "failed on purpose", -1);
}

// A unit file with tblSample (keys up to 100 existed in the main file) and tblParent, the store on
// it, and an owner logging through that store.
struct Samples {
    // The file is always created writable, whatever kind is asked for, because the tables and rows
    // below have to be written first. The kind only decides whether it is reopened read-only
    // afterwards.
    explicit Samples(testdb::Kind kind = testdb::Kind::UnitFile) : file(testdb::Kind::UnitFile)
    {
        testdb::exec(file.db(),
                     QStringLiteral(
                         "CREATE TABLE tblSample (SampleID integer primary key autoincrement, Count integer,"
                         " Ratio real, Label varchar(20), Stamp varchar(20), ParentID integer);"
                         "CREATE TABLE tblParent (ParentID integer primary key, Name varchar(20));"
                         "INSERT INTO tblParent VALUES (3, 'Parent & Co');"
                         "INSERT INTO tblSample VALUES (5, 7, 1.25, 'five', '2019', 3);"
                         "INSERT INTO tblSample VALUES (6, 8, 2.5, NULL, NULL, 99);"));
        file.setMaxID(QStringLiteral("tblSample"), 100);
        if (kind == testdb::Kind::ReadOnly)
            file.reopen(true);
        // An SQL function belongs to one connection, so it is registered after the possible
        // reopen. The store and the owner take file.db() after that point for the same reason.
        sqlite3_create_function_v2(file.db(), "fail_now", 0, SQLITE_UTF8, nullptr, failNow, nullptr, nullptr,
                                   nullptr);
        store = std::make_unique<Production>(file.db());
        owner = std::make_unique<SampleOwner>(file.db(), store.get());
    }
    // The statements of both holders are released here, before any member is destroyed and so
    // while the connection in file is still there.
    ~Samples()
    {
        owner->finalize();
        store->finalizeAllProductionStatements();
    }
    sqlite3* db() const { return file.db(); }
    // The owner must be set before the load, as the record reaches its database through it. The
    // returned copy keeps that raw pointer, so it must not be used after its owner is gone.
    Sample loaded(qint64 key, const SampleDescription& d = plain(), SampleOwner* by = nullptr)
    {
        Sample s;
        s.sampleID = key;
        s.owner = by ? by : owner.get();
        record::load(s, d);
        return s;
    }
    QList<QVariantList> changeRows() const
    {
        return testdb::rows(db(), QStringLiteral("SELECT ChangeType,RecordID,ColumnName FROM DataChange "
                                                 "ORDER BY DataChangeID"));
    }
    // A key without a row gives an empty list, because value(0) on an empty result returns a
    // default value. The keyed insert test uses this to tell a missing row from an existing one.
    QVariantList row(qint64 key) const
    {
        return testdb::rows(
                   db(),
                   QStringLiteral("SELECT Count,Ratio,Label,Stamp,ParentID FROM tblSample WHERE SampleID=?"),
                   {key})
            .value(0);
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // owner goes before the store it points to, and both go before the file with the connection.
    testdb::TempProduction file;
    std::unique_ptr<Production> store;
    std::unique_ptr<SampleOwner> owner;
};

DatabaseError failure(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const DatabaseError& error) {
        return error;
    }
    // ADD_FAILURE records the failure and goes on, which a function that returns a value needs,
    // since the fatal macros return without one. The empty error then lets the caller's own checks
    // run.
    ADD_FAILURE() << "no DatabaseError";
    return DatabaseError(QString());
}

} // namespace

TEST(RecordProtocolTexts, MadeFromTheColumns)
{
    // The key's parameter comes last in the UPDATE and first in the insert with a key, so the
    // values are bound at different positions. The plain INSERT leaves the key out and lets SQLite
    // choose it.
    const std::pair<record::Verb, const char*> expected[] = {
        {record::Verb::Load, "SELECT Count,Ratio,Label,Stamp,ParentID FROM tblSample WHERE SampleID=?"},
        {record::Verb::Save,
         "UPDATE tblSample SET Count=?,Ratio=?,Label=?,Stamp=?,ParentID=? WHERE SampleID=?"},
        {record::Verb::Insert, "INSERT INTO tblSample (Count,Ratio,Label,Stamp,ParentID) VALUES (?,?,?,?,?)"},
        {record::Verb::InsertWithKey,
         "INSERT INTO tblSample (SampleID,Count,Ratio,Label,Stamp,ParentID) VALUES (?,?,?,?,?,?)"},
        {record::Verb::Delete, "DELETE FROM tblSample WHERE SampleID=?"},
    };
    for (const auto& [verb, text] : expected)
        EXPECT_EQ(plain().statementText(verb), QByteArray(text));
    // A load text of the class's own replaces only that verb; the save text is still made from the
    // columns.
    EXPECT_TRUE(joined().statementText(record::Verb::Load).contains("LEFT JOIN"));
    EXPECT_EQ(joined().statementText(record::Verb::Save), plain().statementText(record::Verb::Save));
}

TEST(RecordProtocolSetters, TheChangeRuleOfEachKind)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(Sample&)> act;
        bool dirty;
    };
    // Each case may set a member directly, which leaves the dirty flag alone, and then calls
    // assign, the step under test. NaN is unequal to itself, so assigning it marks the record even
    // when it is already held. The large integer is 2 to the 40th, whose low 32 bits are all zero:
    // cut to 32 bits it would equal the 0 already there and go unnoticed.
    const Case cases[] = {
        {"same text in another string",
         [](Sample& s) {
             s.label = QStringLiteral("ab");
             record::assign(s, s.label, QString::fromLatin1("ab"));
         },
         false},
        {"none against empty", [](Sample& s) { record::assign(s, s.label, record::Text()); }, true},
        {"empty against none",
         [](Sample& s) {
             s.label.reset();
             record::assign(s, s.label, QStringLiteral(""));
         },
         true},
        {"none against none",
         [](Sample& s) {
             s.label.reset();
             record::assign(s, s.label, record::Text());
         },
         false},
        {"other letter case",
         [](Sample& s) {
             s.label = QStringLiteral("ab");
             record::assign(s, s.label, QStringLiteral("AB"));
         },
         true},
        {"same real", [](Sample& s) { record::assign(s, s.ratio, 0.0f); }, false},
        {"NaN on the new side", [nan](Sample& s) { record::assign(s, s.ratio, nan); }, true},
        {"NaN on both sides",
         [nan](Sample& s) {
             s.ratio = nan;
             record::assign(s, s.ratio, nan);
         },
         true},
        {"same integer", [](Sample& s) { record::assign(s, s.count, 0); }, false},
        {"other integer", [](Sample& s) { record::assign(s, s.count, qint64(1) << 40); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sample for each case, so that a flag set by one case cannot carry over to the
        // next.
        Sample sample;
        c.act(sample);
        EXPECT_EQ(sample.isDirty(), c.dirty);
    }
}

TEST(RecordProtocolLoad, ColumnsCopiesDisplayValuesAndConversions)
{
    Samples samples;
    // The joined name sits between Ratio and Label in this result, so correct values for Label,
    // Stamp and ParentID also show that the columns after it are read from their shifted places.
    const Sample five = samples.loaded(5, joined());
    EXPECT_EQ(five.count, 7);
    EXPECT_FLOAT_EQ(five.ratio, 1.25f);
    EXPECT_EQ(five.label, QStringLiteral("five"));
    EXPECT_EQ(five.stamp, QStringLiteral("<2019>"));
    EXPECT_EQ(five.parentID, 3);
    EXPECT_EQ(five.parentName, QStringLiteral("Parent & Co"));
    EXPECT_EQ(five.count_OV, 7);
    EXPECT_FLOAT_EQ(five.ratio_OV, 1.25f);
    EXPECT_EQ(five.label_OV, QStringLiteral("five"));
    EXPECT_EQ(five.stamp_OV, QStringLiteral("<2019>"));
    EXPECT_EQ(five.parentID_OV, 3);
    EXPECT_FALSE(five.isDirty());

    // NULL texts load as "" and are not converted; a missing joined row gives an empty display text.
    const Sample six = samples.loaded(6, joined());
    EXPECT_EQ(six.label, QStringLiteral(""));
    EXPECT_EQ(six.stamp, QStringLiteral(""));
    EXPECT_EQ(six.parentName, QStringLiteral(""));
    // No parent has the key 99. The LEFT JOIN still returns the sample's row, and its own ParentID
    // is kept; an inner join would have found no row at all.
    EXPECT_EQ(six.parentID, 99);
}

// A record built from a row of the rows text holds what a load by its key gives, copies and all,
// and is clean: NULL texts as "" (not converted), an empty stored text converted, UTF-8 text, a
// NULL number as 0.
TEST(RecordProtocolLoad, FromARowAsByItsKey)
{
    Samples samples;
    // This row has what the two rows of Samples lack: a negative count, characters outside ASCII,
    // an empty stamp that is not NULL, and a NULL number.
    testdb::exec(samples.db(),
                 QStringLiteral("INSERT INTO tblSample VALUES (7, -3, 0.5, 'Caf\u00e9 \u2615', '', NULL);"));
    // The rows text has no ORDER BY of its own, so one can be added. The checks by index at the
    // end rely on it: 0, 1 and 2 are the keys 5, 6 and 7.
    const QByteArray sql = plain().rowsText() + " ORDER BY SampleID";
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(samples.db(), sql.constData(), -1, &rows, nullptr), SQLITE_OK);
    QList<Sample> built;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        Sample sample;
        sample.owner = samples.owner.get();
        // Marked dirty beforehand, so the later check shows that loadRow clears the flag and not
        // just that a new record starts clean.
        sample.setIsDirty(true);
        record::loadRow(sample, plain(), record::Row{rows});
        built.append(sample);
    }
    // Released before the ASSERT below, which would leave the test at once on failure with the
    // statement still open.
    sqlite3_finalize(rows);

    ASSERT_EQ(built.size(), 3);
    for (const Sample& fromRow : std::as_const(built)) {
        SCOPED_TRACE(fromRow.sampleID);
        const Sample byKey = samples.loaded(fromRow.sampleID);
        EXPECT_FALSE(fromRow.isDirty());
        EXPECT_EQ(fromRow.count, byKey.count);
        EXPECT_FLOAT_EQ(fromRow.ratio, byKey.ratio);
        EXPECT_EQ(fromRow.label, byKey.label);
        EXPECT_EQ(fromRow.stamp, byKey.stamp);
        EXPECT_EQ(fromRow.parentID, byKey.parentID);
        EXPECT_EQ(fromRow.count_OV, byKey.count_OV);
        EXPECT_FLOAT_EQ(fromRow.ratio_OV, byKey.ratio_OV);
        EXPECT_EQ(fromRow.label_OV, byKey.label_OV);
        EXPECT_EQ(fromRow.stamp_OV, byKey.stamp_OV);
        EXPECT_EQ(fromRow.parentID_OV, byKey.parentID_OV);
    }
    // An empty stored stamp is converted to "<>" while a NULL one stays "", so the two can be told
    // apart after a load.
    EXPECT_EQ(built.at(0).stamp, QStringLiteral("<2019>"));
    EXPECT_EQ(built.at(1).label, QStringLiteral(""));
    EXPECT_EQ(built.at(1).stamp, QStringLiteral(""));
    EXPECT_EQ(built.at(2).count, -3);
    EXPECT_EQ(built.at(2).label, QStringLiteral("Caf\u00e9 \u2615"));
    EXPECT_EQ(built.at(2).stamp, QStringLiteral("<>"));
    EXPECT_EQ(built.at(2).stamp_OV, QStringLiteral("<>"));
    EXPECT_EQ(built.at(2).parentID, 0);
}

// A stamp of digits alone read straight from its bytes, as stampFromStored reads it; any other text is
// left to stampFromStored.
int stampsReadFromBytes = 0;
// Returns a null string for a text it does not read, and the conversion of the text then takes
// over: "20x9" stops at the x and still loads as "<20x9>". The length is passed in, so no
// terminating NUL is needed.
QString stampFromStoredUtf8(const char* stored, qsizetype bytes)
{
    // With zero bytes the loop is skipped, and the result would be "<>", the same as
    // stampFromStored gives for an empty text.
    for (qsizetype at = 0; at < bytes; ++at)
        if (stored[at] < '0' || stored[at] > '9')
            return QString();
    ++stampsReadFromBytes;
    return QLatin1Char('<') + QString::fromLatin1(stored, bytes) + QLatin1Char('>');
}

const SampleDescription& readFromBytes()
{
    // Only Label and Stamp are columns here, so the other members keep their defaults after a
    // load. No slots are registered either, so nothing is kept in the owner.
    static const SampleDescription d = SampleDescription("tblSample", "SampleID", &Sample::sampleID)
                                           .ownedBy(&Sample::owner)
                                           .source(record::databaseClassesFolder, "Sample")
                                           .column("Label", &Sample::label, &Sample::label_OV)
                                           .column("Stamp", &Sample::stamp, &Sample::stamp_OV)
                                           .convert(stampFromStored, stampToStored, stampFromStoredUtf8);
    return d;
}

// A conversion with a reading of its own from the stored bytes loads every text as the conversion
// of the text alone does, by key and from a row: the texts it reads, those it leaves (other forms,
// UTF-8, an empty text), and NULL (not converted).
TEST(RecordProtocolLoad, AConversionFromTheBytesLoadsAsTheConversionOfTheText)
{
    Samples samples;
    // The stamp of row 10 is written as the number 7, but a varchar column has text affinity, so
    // SQLite stores it as the text "7" and the byte reading accepts it.
    testdb::exec(samples.db(), QStringLiteral("INSERT INTO tblSample VALUES (7, 0, 0, 'a', '20x9', 0);"
                                              "INSERT INTO tblSample VALUES (8, 0, 0, 'b', '', 0);"
                                              "INSERT INTO tblSample VALUES (9, 0, 0, 'c', '2\u00e9', 0);"
                                              "INSERT INTO tblSample VALUES (10, 0, 0, 'd', 7, 0);"));
    const QMap<qint64, QString> expected{{5, QStringLiteral("<2019>")},    {6, QStringLiteral("")},
                                         {7, QStringLiteral("<20x9>")},    {8, QStringLiteral("<>")},
                                         {9, QStringLiteral("<2\u00e9>")}, {10, QStringLiteral("<7>")}};
    // The counter is shared by the whole program and must start at zero. The 4 expected at the end
    // also means that an empty stamp never reaches stampFromStoredUtf8, which would have counted
    // row 8 twice.
    stampsReadFromBytes = 0;
    const QByteArray sql = readFromBytes().rowsText() + " ORDER BY SampleID";
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(samples.db(), sql.constData(), -1, &rows, nullptr), SQLITE_OK);
    int built = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        Sample fromRow;
        fromRow.owner = samples.owner.get();
        record::loadRow(fromRow, readFromBytes(), record::Row{rows});
        // This runs a second statement on the same connection while rows is still in the middle of
        // its result, which SQLite allows.
        const Sample byKey = samples.loaded(fromRow.sampleID, readFromBytes());
        SCOPED_TRACE(fromRow.sampleID);
        EXPECT_EQ(fromRow.stamp, expected.value(fromRow.sampleID));
        EXPECT_EQ(fromRow.stamp_OV, fromRow.stamp);
        EXPECT_EQ(byKey.stamp, fromRow.stamp);
        EXPECT_EQ(byKey.stamp_OV, fromRow.stamp);
        ++built;
    }
    sqlite3_finalize(rows);
    // Guards against a loop that ends early: the checks inside it say nothing about rows that were
    // never reached.
    EXPECT_EQ(built, expected.size());
    // "2019" and the number 7, each from a row and by its key.
    EXPECT_EQ(stampsReadFromBytes, 4);
}

// A text read from its UTF-8 bytes is the text QString::fromUtf8 makes of them, short or long,
// ASCII or not, well formed or not.
TEST(RecordProtocolLoad, ATextIsReadAsItsUtf8)
{
    // The lengths 64 and 65 stand next to each other, and one text has its two-byte character in
    // bytes 64 and 65. The 11 bytes of the NUL text take in both the inner NUL and the one that
    // ends the literal, so the length must decide where the text stops. Two texts are malformed:
    // one has bytes that never occur in UTF-8, one ends inside a character.
    const QByteArray texts[] = {"a",
                                "Day 0012",
                                QByteArray(64, 'x'),
                                QByteArray(65, 'x'),
                                QByteArray("nul\0inside", 11),
                                "Caf\xc3\xa9",
                                QByteArray(63, 'x') + "\xc3\xa9",
                                "\xff\xfe bad",
                                "cut \xe2\x98",
                                "\x7f\x01"};
    for (const QByteArray& text : texts) {
        const QString read = record::detail::textOfUtf8(text.constData(), text.size());
        EXPECT_EQ(read, QString::fromUtf8(text)) << text.toHex().constData();
        EXPECT_FALSE(read.isNull());
    }
}

TEST(RecordProtocolSave, BindsEachKindNoneAsNullAndEmptyAsText)
{
    Samples samples;
    Sample five = samples.loaded(5);
    // Four columns change and ParentID does not, yet the row read back must hold all five, as the
    // UPDATE writes every column. The value 2.5 is exact as a float and as a double, so it
    // compares equal after the round trip.
    record::assign(five, five.count, 70);
    record::assign(five, five.ratio, 2.5f);
    record::assign(five, five.label, record::Text());
    record::assign(five, five.stamp, QStringLiteral("<2020>"));
    record::save(five, plain());
    EXPECT_FALSE(five.isDirty());
    EXPECT_EQ(samples.row(5), (QVariantList{70, 2.5, QVariant(), QStringLiteral("2020"), 3}));

    // The column's type is asked for, as it tells an empty text from NULL without relying on how
    // the two compare once read: SQLite answers "text" for the one and "null" for the other.
    record::assign(five, five.label, QStringLiteral(""));
    record::save(five, plain());
    EXPECT_EQ(
        testdb::scalar(samples.db(), QStringLiteral("SELECT typeof(Label) FROM tblSample WHERE SampleID=5")),
        QStringLiteral("text"));
}

TEST(RecordProtocolChangeRows, NamesOrderOwnersAndColumnsWithoutCopies)
{
    struct Case {
        const char* name;
        const SampleDescription* description;
        bool ownerLogs;
        QList<QVariantList> rows;
    };
    // The expected rows are in the order they were written. In the second case Ratio and Stamp
    // change too but are not in the class's order, so they leave no row, and Label appears under
    // its other name.
    const Case cases[] = {
        {"every column with a copy, in column order",
         &plain(),
         true,
         {{QStringLiteral("U"), 5, QStringLiteral("Count")},
          {QStringLiteral("U"), 5, QStringLiteral("Ratio")},
          {QStringLiteral("U"), 5, QStringLiteral("Label")},
          {QStringLiteral("U"), 5, QStringLiteral("Stamp")},
          {QStringLiteral("U"), 5, QStringLiteral("ParentID")}}},
        {"the class's own names and order",
         &joined(),
         true,
         {{QStringLiteral("U"), 5, QStringLiteral("ParentID")},
          {QStringLiteral("U"), 5, QStringLiteral("LabelText")},
          {QStringLiteral("U"), 5, QStringLiteral("Count")}}},
        {"one row without a column", &withoutCopies(), true, {{QStringLiteral("U"), 5, QStringLiteral("")}}},
        {"an owner without a store", &plain(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Samples samples;
        // Works on the same connection but has no store to log through. Declared after samples, it
        // is destroyed first and releases its statements before the connection goes.
        SampleOwner silent(samples.db(), nullptr);
        Sample five = samples.loaded(5, *c.description, c.ownerLogs ? samples.owner.get() : &silent);
        // Every stored column is changed, so a row missing from the log comes from the description
        // or the owner and not from an unchanged value.
        record::assign(five, five.count, 70);
        record::assign(five, five.ratio, 2.5f);
        record::assign(five, five.label, QStringLiteral("changed"));
        record::assign(five, five.stamp, QStringLiteral("<2020>"));
        record::assign(five, five.parentID, 4);
        record::save(five, *c.description);
        EXPECT_EQ(samples.changeRows(), c.rows);
        // The table must be updated in every case, including the one that logs nothing: logging
        // and saving do not depend on each other.
        EXPECT_EQ(samples.row(5),
                  (QVariantList{70, 2.5, QStringLiteral("changed"), QStringLiteral("2020"), 4}));
        silent.finalize();
    }
}

TEST(RecordProtocolStatements, LiveWithTheOwner)
{
    Samples samples;
    Sample five = samples.loaded(5);
    record::assign(five, five.count, 1);
    record::save(five, plain());
    EXPECT_TRUE(samples.owner->holdsAny());
    // The save statement went to the record's own owner, although that owner logs through this
    // store; the store's slot for its own save stays empty.
    EXPECT_EQ(samples.store->statement(ProductionStatement::production_save_statement), nullptr);

    // A class without slots prepares each statement for its one use and leaves nothing behind.
    samples.owner->finalize();
    samples.store->finalizeAllProductionStatements();
    Sample six = samples.loaded(6, unregistered());
    record::assign(six, six.count, 2);
    record::save(six, unregistered());
    Sample fresh;
    fresh.owner = samples.owner.get();
    record::insert(fresh, unregistered());
    record::remove(fresh, unregistered());
    EXPECT_FALSE(samples.owner->holdsAny());
    // The store and its pick lists may hold statements of their own on this connection, and these
    // have to go before the connection can be asked for leftovers.
    samples.store->finalizeAllProductionStatements();
    if (PickLists* pickLists = samples.store->pickLists()) {
        pickLists->removeAllObjects();
        pickLists->finalizeAllPickListClasses();
    }
    // Given a null statement, this SQLite call returns the first one still prepared on the
    // connection, so null means that none is left, whoever prepared it.
    EXPECT_EQ(sqlite3_next_stmt(samples.db(), nullptr), nullptr);
}

TEST(RecordProtocolFailures, TextsOfTheOwnerAndTheSourcePath)
{
    Samples samples;
    // The message of RAISE becomes the connection's error message, which is the 'no' quoted in the
    // expected texts. The triggers act only on inserts and deletes, so loading the record still
    // works.
    testdb::exec(samples.db(), QStringLiteral("CREATE TRIGGER refuseInsert BEFORE INSERT ON tblSample "
                                              "BEGIN SELECT RAISE(ABORT, 'no'); END;"
                                              "CREATE TRIGGER refuseDelete BEFORE DELETE ON tblSample "
                                              "BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    struct Case {
        const char* name;
        const SampleDescription* description;
        bool insert;
        const char* text;
        const char* source;
    };
    const Case cases[] = {
        {"record insert", &plain(), true,
         "Error: failed to insert into the production.database with message 'no'.",
         "Shared_Classes/Database_Classes/Sample"},
        {"record delete", &plain(), false,
         "Error: failed to delete from production.database with message 'no'.",
         "Shared_Classes/Database_Classes/Sample"},
        {"pick-list insert", &pickListStyle(), true,
         "Error: failed to insert into the pickLists.database with message 'no'.",
         "Shared_Classes/Picklist_Classes/Sample"},
        {"pick-list delete", &pickListStyle(), false,
         "Error: failed to delete from pickLists.database with message 'no'.",
         "Shared_Classes/Picklist_Classes/Sample"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sample five = samples.loaded(5, *c.description);
        const DatabaseError error = failure([&] {
            if (c.insert)
                record::insert(five, *c.description);
            else
                record::remove(five, *c.description);
        });
        EXPECT_EQ(error.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(error.sourcePath(), QString::fromLatin1(c.source));
        // A failed insert must not give the record a new key; it still names the row it was loaded
        // from.
        EXPECT_EQ(five.sampleID, 5);
        // The descriptions share their slot numbers, so a statement cached for one case would be
        // picked up by the next. Emptying the slots makes each case prepare its own.
        samples.owner->finalize();
    }

    // Its owner is null, so there is no database to ask. The load must report this as a
    // DatabaseError with the message 'no database'.
    Sample orphan;
    orphan.sampleID = 5;
    EXPECT_EQ(failure([&orphan] { record::load(orphan, plain()); }).text(),
              QStringLiteral("Error: failed to prepare statement with message 'no database'."));
}

TEST(RecordProtocolKeyedInsert, WhichResultsFail)
{
    struct Case {
        const char* name;
        const SampleDescription* description;
        qint64 key;
        qint64 count; // -1 makes a trigger raise a plain SQL error
        bool readOnly;
        bool fails;
    };
    // A new key and a duplicate are told from a real error by the result code: a duplicate key is
    // a constraint error, which plain() accepts and strictKeyed() does not. The count of -1 sets
    // off the trigger that calls fail_now, whose general error fails under plain().
    const Case cases[] = {
        {"a new key", &plain(), 50, 1, false, false},
        {"a key already there passes quietly", &plain(), 5, 1, false, false},
        {"a plain SQL error fails", &plain(), 51, -1, false, true},
        {"a read-only file passes quietly", &plain(), 52, 1, true, false},
        {"strict: a key already there fails", &strictKeyed(), 5, 1, false, true},
        {"strict: a read-only file passes quietly", &strictKeyed(), 52, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Samples samples(c.readOnly ? testdb::Kind::ReadOnly : testdb::Kind::UnitFile);
        // A trigger cannot be created in a file opened read-only, and the read-only cases do not
        // need it, as their counts are not -1.
        if (!c.readOnly)
            testdb::exec(samples.db(), QStringLiteral("CREATE TRIGGER plainError BEFORE INSERT ON tblSample "
                                                      "WHEN NEW.Count = -1 BEGIN SELECT fail_now(); END"));
        // Taken before the insert; it is empty for keys 50, 51 and 52 and holds the stored row for
        // key 5.
        const QVariantList before = samples.row(c.key);
        Sample sample;
        sample.sampleID = c.key;
        sample.count = c.count;
        sample.owner = samples.owner.get();
        bool threw = false;
        try {
            record::insertWithKey(sample, *c.description);
        } catch (const DatabaseError& error) {
            threw = true;
            // Only the start is compared, because the rest of the text quotes SQLite's message,
            // which differs between a duplicate key and the failing trigger.
            EXPECT_TRUE(error.text().startsWith(
                QStringLiteral("Error: failed to insert into the production.database")))
                << error.text().toStdString();
        }
        EXPECT_EQ(threw, c.fails);
        EXPECT_EQ(sample.sampleID, c.key);
        EXPECT_FALSE(sample.isDirty());
        // Wherever nothing may be written, the row must be as it was: for key 5 the stored count
        // stays 7 although the sample carries 1. Only the new key 50 takes the other branch and
        // must show its count.
        if (c.fails || c.readOnly || !before.isEmpty()) {
            EXPECT_EQ(samples.row(c.key), before);
        } else {
            EXPECT_EQ(samples.row(c.key).value(0), QVariant(c.count));
        }
        // An insert with a given key leaves no change row, even when it succeeds and the owner has
        // a store to log through.
        EXPECT_TRUE(samples.changeRows().isEmpty());
    }
}

TEST(RecordProtocolXml, DefaultAndChosenElements)
{
    Samples samples;
    Sample five = samples.loaded(5);
    five.label = QStringLiteral("a&b<c>");
    // By default every column gives an element, named in capitals, after the key. The stamp is the
    // held text with its brackets, escaped, and not the bare stored one; the real number is
    // written with six decimals.
    EXPECT_EQ(
        record::xml(five, plain()),
        QStringLiteral(
            "<SAMPLEID>5</SAMPLEID><COUNT>7</COUNT><RATIO>1.250000</RATIO><LABEL>a&amp;b&lt;c&gt;</LABEL>"
            "<STAMP>&lt;2019&gt;</STAMP><PARENTID>3</PARENTID>"));
    five.label.reset();
    // Once elements are chosen, only those are written, in the order they were added, so Count,
    // Stamp and ParentID drop out. A none label still gives its element, but empty. TWICE is
    // worked out from the whole record: 2 times 7 is 14.
    EXPECT_EQ(record::xml(five, joined()),
              QStringLiteral("<ID>5</ID><LABEL></LABEL><R>1.250000</R><TWICE>14</TWICE>"));
}
