#pragma once

// Pieces the store's domain queries share: one-off statements with bound values (the counting
// questions, the key selections of the cascades and the plain updates) and the standing scene
// selections they walk.

#include "store/RecordProtocol.h"

#include <QList>
#include <QString>

#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>

namespace queries
{

// The source path that failures of the store's own statements carry.
inline constexpr const char productionSource[] = "Shared_Classes/Database_Classes/Production";

// A value bound to a statement, in the order of its parameters.
using Bound = std::variant<qint64, QString>;

// A statement prepared for one use and finalized when it goes.
class OneShot
{
public:
    OneShot(sqlite3* database, const char* sql);
    ~OneShot();
    OneShot(const OneShot&) = delete;
    OneShot& operator=(const OneShot&) = delete;

    bool prepared() const { return m_statement != nullptr; }
    sqlite3_stmt* get() const { return m_statement; }
    // Binds the values to parameters 1, 2, ...: integers as 64-bit, texts as UTF-8 copied.
    void bind(std::initializer_list<Bound> values);
    // Steps once; the primary result code.
    int step();
    // Raises the prepare failure with the connection's message.
    [[noreturn]] void failPrepare(const char* operation) const;

private:
    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

// How a counting query answers a statement that cannot be prepared.
enum class OnPrepareFailure {
    AnswerNo,
    Raise,      // "Error: failed to prepare statement with message '%s'."
    LogAndRaise // the same, after "ERROR: %s" in the program's log
};

// Runs a SELECT COUNT(...) with the values bound; true when the count read is above 0.
bool countAboveZero(sqlite3* database, const char* sql, std::initializer_list<Bound> values,
                    OnPrepareFailure onFailure = OnPrepareFailure::AnswerNo, const char* operation = "");

// The 64-bit integers in column 0 of every row, in row order. A statement that cannot be prepared,
// or a query that breaks off, raises the prepare failure (the caller's transaction then rolls back).
QList<qint64> selectIntegers(sqlite3* database, const char* sql, std::initializer_list<Bound> values,
                             const char* operation);

// The same for the two 64-bit integers in columns 0 and 1 of every row.
QList<std::pair<qint64, qint64>> selectIntegerPairs(sqlite3* database, const char* sql,
                                                    std::initializer_list<Bound> values,
                                                    const char* operation);

// Whether the connection's main file was opened read-only.
bool isReadOnly(sqlite3* database);

} // namespace queries
