#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <initializer_list>
#include <utility>

struct sqlite3;

// Throw-away databases for tests: a production file made from the program's template, the same as
// a unit file or opened read-only, and master preferences databases, each in its own temporary
// folder that goes when the object does.
namespace testdb
{

enum class Kind {
    MainUnit, // the template as a new production has it
    UnitFile, // own unit 2 (not the master), MaxTableID filled from the current keys, empty DataChange
    ReadOnly, // the template, opened read-only
};

class TempProduction
{
public:
    explicit TempProduction(Kind kind = Kind::MainUnit,
                            const QString& fileName = QStringLiteral("Test.corvina"));
    ~TempProduction();
    TempProduction(const TempProduction&) = delete;
    TempProduction& operator=(const TempProduction&) = delete;

    sqlite3* db() const { return m_db; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    Kind kind() const { return m_kind; }

    // Closes the connection (failing the test when statements are still open) and opens it again.
    void reopen(bool readOnly = false);
    void close();
    // Unit files: sets the MaxID of one table.
    void setMaxID(const QString& table, qint64 maxID);

private:
    QTemporaryDir m_dir;
    QString m_path;
    Kind m_kind;
    sqlite3* m_db = nullptr;
};

// A fresh master preferences database copied from the template (not opened), at
// <tmp>/<fileName>. With emptySchema the file has the schema and no rows at all.
class TempPreferences
{
public:
    explicit TempPreferences(const QString& fileName = QStringLiteral("CorvinaPreferences.db"));
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

sqlite3* open(const QString& path, bool readOnly = false);
void close(sqlite3* db);

// Runs one or more statements; a failure fails the current test.
void exec(sqlite3* db, const QString& sql);
// Inserts one row with bound values and answers its key. Table and column names are the test's own.
qint64 insertRow(sqlite3* db, const QString& table,
                 std::initializer_list<std::pair<QString, QVariant>> values);
// The first column of the first row (an invalid QVariant when there is none).
QVariant scalar(sqlite3* db, const QString& sql, const QVariantList& binds = {});
// Every row, each as a list of its columns.
QList<QVariantList> rows(sqlite3* db, const QString& sql, const QVariantList& binds = {});
// The declared type of every column of a table, as (column, type) pairs in table order.
QList<std::pair<QString, QString>> tableColumns(sqlite3* db, const QString& table);

QByteArray fileBytes(const QString& path);
QString resourcePath(const QString& name);

} // namespace testdb
