#pragma once

// A copy of the production template in a folder of its own, opened for a benchmark: the rows are
// added by the benchmark, then a store is made on it (start()); the store is emptied and the file
// closed as a document closes it.
#include "platform/core/ResourcePaths.h"
#include "store/Production.h"
#include "store/ProductionFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace bench
{

// Runs SQL on the benchmark's file; a failure ends the benchmark.
inline void run(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text + " in: " + sql);
    }
}

// The first column of the first row the SQL answers on the file, as an integer; -1 when it answers
// none.
inline qint64 count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

class ProductionFile
{
public:
    ProductionFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("Bench.corvina"));
        const QString source = ResourcePaths::productionTemplate();
        if (source.isEmpty() || !QFile::copy(source, path))
            throw std::runtime_error("cannot copy the production template");
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the copy");
    }
    ~ProductionFile()
    {
        if (m_production) {
            ::ProductionFile::emptyStore(*m_production);
            m_production.reset();
        }
        sqlite3_close(m_db);
    }
    ProductionFile(const ProductionFile&) = delete;
    ProductionFile& operator=(const ProductionFile&) = delete;

    sqlite3* db() const { return m_db; }
    // Makes the store on the file, once its rows are in.
    void start() { m_production = std::make_unique<Production>(m_db); }
    Production* production() const { return m_production.get(); }

private:
    QTemporaryDir m_dir;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Production> m_production;
};

} // namespace bench
