/*
 * Runs one-off SQLite statements for the store's queries. The count and the integer selections
 * build a OneShot, check that it prepared, bind the values and only then step, so the statement is
 * finalized however they are left, a thrown DatabaseError included. The two selections share one
 * row loop and differ just in the reader they hand it, while the count reads a single row and lets
 * its caller choose what a failed prepare means.
 */
#include "queries/QuerySupport.h"

#include "platform/core/Log.h"
#include "store/DatabaseError.h"
#include "store/Production.h"

namespace queries
{

OneShot::OneShot(sqlite3* database, const char* sql) : m_database(database)
{
    if (!m_database)
        return;
    if (sqlite3_prepare_v2(m_database, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

OneShot::~OneShot()
{
    // Finalizing a null statement does nothing, so one that never prepared needs no check here.
    sqlite3_finalize(m_statement);
}

void OneShot::bind(std::initializer_list<Bound> values)
{
    int parameter = 1;
    for (const Bound& value : values) {
        if (const auto* integer = std::get_if<qint64>(&value)) {
            sqlite3_bind_int64(m_statement, parameter, *integer);
        } else {
            // A null pointer would make SQLite bind NULL instead of an empty text, hence the ""
            // fallback. SQLITE_TRANSIENT is needed because this buffer dies at the end of the
            // branch.
            const QByteArray utf8 = std::get<QString>(value).toUtf8();
            sqlite3_bind_text(m_statement, parameter, utf8.constData() ? utf8.constData() : "",
                              int(utf8.size()), SQLITE_TRANSIENT);
        }
        ++parameter;
    }
}

int OneShot::step()
{
    // Extended codes carry the primary one in their low byte: 517 (SQLITE_BUSY_SNAPSHOT) becomes 5
    // (SQLITE_BUSY). SQLITE_ROW and SQLITE_DONE, 100 and 101, pass unchanged.
    return sqlite3_step(m_statement) & 0xff;
}

void OneShot::failPrepare(const char* operation) const
{
    throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, m_database,
                                        QString::fromLatin1(productionSource),
                                        QString::fromLatin1(operation));
}

bool countAboveZero(sqlite3* database, const char* sql, std::initializer_list<Bound> values,
                    OnPrepareFailure onFailure, const char* operation)
{
    OneShot query(database, sql);
    if (!query.prepared()) {
        if (onFailure == OnPrepareFailure::AnswerNo)
            return false;
        if (onFailure == OnPrepareFailure::LogAndRaise)
            qCDebug(lcCorvina).noquote() << QStringLiteral("ERROR: %1")
                                                .arg(database ? QString::fromUtf8(sqlite3_errmsg(database))
                                                              : QStringLiteral("no database"));
        query.failPrepare(operation);
    }
    query.bind(values);
    // onFailure governs the prepare alone; a step that ends in an error or without a row answers
    // false.
    return query.step() == SQLITE_ROW && sqlite3_column_int64(query.get(), 0) > 0;
}

namespace
{

template <class Row, class Read>
QList<Row> selectRows(sqlite3* database, const char* sql, std::initializer_list<Bound> values,
                      const char* operation, Read read)
{
    OneShot query(database, sql);
    if (!query.prepared())
        query.failPrepare(operation);
    query.bind(values);
    QList<Row> rows;
    int rc = SQLITE_ROW;
    while ((rc = query.step()) == SQLITE_ROW)
        rows.append(read(query.get()));
    // Ending on anything but SQLITE_DONE means the rows may be incomplete, so the partial list is
    // dropped and the caller gets an exception.
    if (rc != SQLITE_DONE)
        query.failPrepare(operation);
    return rows;
}

} // namespace

QList<qint64> selectIntegers(sqlite3* database, const char* sql, std::initializer_list<Bound> values,
                             const char* operation)
{
    return selectRows<qint64>(database, sql, values, operation,
                              [](sqlite3_stmt* row) { return qint64(sqlite3_column_int64(row, 0)); });
}

QList<std::pair<qint64, qint64>> selectIntegerPairs(sqlite3* database, const char* sql,
                                                    std::initializer_list<Bound> values,
                                                    const char* operation)
{
    return selectRows<std::pair<qint64, qint64>>(database, sql, values, operation, [](sqlite3_stmt* row) {
        return std::pair<qint64, qint64>(sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1));
    });
}

bool isReadOnly(sqlite3* database)
{
    // SQLite answers 1 for read-only, 0 for writable and -1 for an unknown database name, so the
    // result is compared with 1 and not taken as a truth value.
    return database && sqlite3_db_readonly(database, "main") == 1;
}

} // namespace queries
