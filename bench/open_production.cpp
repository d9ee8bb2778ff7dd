// Opening a production file as the program opens it (ProductionFile::open: the connection, the
// checks, the schema upgrades, the store with its pick lists and permanent lists) on productions of
// 20, 200 and 800 shoot days (6,000 to 240,000 clips), against a baseline measured in the same run:
// a connection of its own, opened as the store's is (no mutex of its own), that reads every column of
// every row of every table the open reads with plain statements in one transaction, each value as
// it is stored (an integer as an integer, a text as its UTF-8 bytes), as a record reads it. Targets: each
// open at most 3x its baseline; and, in instructions, what the open adds from 20 to 800 days at most
// twice what the baseline adds: the open loads the shoot days and camera rolls whole, so it grows with
// the shooting by their rows, and no more than by reading them (no query per day, no pass over the
// days per day). The whole open's 800 ÷ 20 days is printed beside it. The times are the medians of
// five rounds of each, taking turns, on CPU time; the program answers 1 when a target is missed.
//
// Beside it, on the 800-day production, the seven permanent lists read two ways in one read
// transaction: the store's way (one statement per list, each record built from its row) and, kept
// here only as the measure to beat, the way it replaced (the keys of the list, then one statement
// per record by its key). Target: the one statement per list at most 0.8x the statement per row.
#include "BenchInstructions.h"
#include "BenchTargets.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScratchPad.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "queries/ReadBatch.h"
#include "store/Production.h"
#include "store/ProductionFile.h"
#include "support/LargeProduction.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace
{

using large_production::LargeProduction;

const int sizes[] = {20, 200, 800};

LargeProduction& productionOf(int days)
{
    static LargeProduction small({20, 10, 10, 3});
    static LargeProduction middle({200, 10, 10, 3});
    static LargeProduction large({800, 10, 10, 3});
    return days == 20 ? small : days == 200 ? middle : large;
}

int collectRead(void* tables, int action, const char* table, const char*, const char*, const char*)
{
    if (action == SQLITE_READ && table)
        static_cast<std::set<std::string>*>(tables)->insert(table);
    return SQLITE_OK;
}

// The tables the store reads while it is built on a connection, as the connection's authorizer
// sees them.
std::set<std::string> tablesTheOpenReads(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the production");
    std::set<std::string> tables;
    sqlite3_set_authorizer(db, collectRead, &tables);
    {
        Production store(db);
        ProductionFile::emptyStore(store);
    }
    sqlite3_set_authorizer(db, nullptr, nullptr);
    sqlite3_close(db);
    tables.erase("sqlite_master");
    tables.erase("sqlite_schema");
    return tables;
}

// Reads every column of every row of the tables in one transaction, on a connection of its own.
// Answers a sum of what was read (the numbers, the first byte and length of each text, the length
// of each blob), so none of it can be left out.
qint64 readTables(const QString& path, const std::set<std::string>& tables)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the production");
    qint64 sum = 0;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& table : tables) {
        // The names come from the file's own schema, quoted as identifiers.
        const std::string sql = "SELECT * FROM \"" + table + "\"";
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot read " + table);
        const int columns = sqlite3_column_count(select);
        while (sqlite3_step(select) == SQLITE_ROW)
            for (int column = 0; column < columns; ++column) {
                switch (sqlite3_column_type(select, column)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(select, column);
                    break;
                case SQLITE_FLOAT:
                    sum += qint64(sqlite3_column_double(select, column));
                    break;
                case SQLITE_TEXT: {
                    const unsigned char* text = sqlite3_column_text(select, column);
                    sum += (text ? text[0] : 0) + sqlite3_column_bytes(select, column);
                    break;
                }
                case SQLITE_BLOB:
                    sqlite3_column_blob(select, column);
                    sum += sqlite3_column_bytes(select, column);
                    break;
                default:
                    break;
                }
            }
        sqlite3_finalize(select);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return sum;
}

void BM_Open(benchmark::State& state)
{
    const QString path = productionOf(int(state.range(0))).path();
    qint64 shootDays = 0;
    for (auto _ : state) {
        ProductionFile::Opening opening = ProductionFile::open(path);
        if (!opening.file) {
            state.SkipWithError("the production did not open");
            return;
        }
        shootDays = opening.file->production()->shootDays().size();
        state.PauseTiming();
        opening.file->close();
        opening.file.reset();
        state.ResumeTiming();
    }
    state.counters["shootDays"] = double(shootDays);
}

// Every row of a list's table as records: from one statement of whole rows (the rows text and the
// list's order), or the replaced way, the list's statement of keys and a load by key per record.
// Answers the number of records.
template <class T> qint64 readList(Production& store, const char* keys, const char* order, bool byKey)
{
    const QByteArray sql = byKey ? QByteArray(keys) : T::rowsText() + order;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(store.database(), sql.constData(), int(sql.size()), &select, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot read " + sql.toStdString());
    QList<std::shared_ptr<T>> list;
    while (sqlite3_step(select) == SQLITE_ROW)
        list.append(byKey ? std::make_shared<T>(sqlite3_column_int64(select, 0), &store)
                          : std::make_shared<T>(record::Row{select}, &store));
    sqlite3_finalize(select);
    return list.size();
}

qint64 readPermanentLists(Production& store, bool byKey)
{
    const ReadBatch batch(store.database());
    return readList<CameraRoll>(store, "SELECT CameraRollID FROM tblCameraRoll ", " ", byKey) +
           readList<ShootDay>(store, "SELECT ShootDayID FROM tblShootDay ", " ", byKey) +
           readList<ScriptRevision>(store, "SELECT ScriptRevisionID FROM tblScriptRevision ", " ", byKey) +
           readList<ScriptElementdb>(store, "SELECT ScriptElementID FROM tblScriptElement ", " ", byKey) +
           readList<IntExt>(store, "SELECT IntExtID FROM tblIntExt ORDER BY Title", " ORDER BY Title",
                            byKey) +
           readList<SceneLocation>(store, "SELECT SceneLocationID FROM tblSceneLocation ORDER BY title",
                                   " ORDER BY title", byKey) +
           readList<ScratchPad>(store, "SELECT ScratchPadID FROM tblScratchPad ORDER BY Topic",
                                " ORDER BY Topic", byKey);
}

void BM_PermanentLists(benchmark::State& state)
{
    Production& store = *productionOf(800).production();
    const bool byKey = state.range(0) != 0;
    qint64 records = 0;
    for (auto _ : state)
        records = readPermanentLists(store, byKey);
    state.counters["records"] = double(records);
}

void BM_ReadTables(benchmark::State& state)
{
    const QString path = productionOf(int(state.range(0))).path();
    const std::set<std::string> tables = tablesTheOpenReads(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(readTables(path, tables));
    state.counters["tables"] = double(tables.size());
}

} // namespace

// The counting run: the open of 20 and of 800 days, the file closed again uncounted, and the
// baseline's read of the same tables.
void countOpens()
{
    for (const int days : {20, 800}) {
        const QString path = productionOf(days).path();
        const std::set<std::string> tables = tablesTheOpenReads(path);
        bench::count("read tables " + std::to_string(days) + " days", {},
                     [&] { benchmark::DoNotOptimize(readTables(path, tables)); });
        ProductionFile::Opening opening;
        const auto close = [&] {
            if (opening.file) {
                opening.file->close();
                opening.file.reset();
            }
        };
        bench::count("open " + std::to_string(days) + " days", close,
                     [&] { opening = ProductionFile::open(path); });
        close();
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The counting run under callgrind, beside this run's timed work.
    std::optional<bench::InstructionCounting> counting;
    if (!bench::counting())
        counting.emplace(argv[0], "open_production");
    if (bench::counting()) {
        countOpens();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const int days : sizes)
        productionOf(days);
    for (int round = 0; round < 5; ++round) {
        for (const int days : sizes) {
            benchmark::RegisterBenchmark("BM_Open", BM_Open)
                ->ArgName("days")
                ->Arg(days)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
            benchmark::RegisterBenchmark("BM_ReadTables", BM_ReadTables)
                ->ArgName("days")
                ->Arg(days)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
        }
    }
    for (int round = 0; round < 5; ++round)
        for (const int byKey : {0, 1})
            benchmark::RegisterBenchmark("BM_PermanentLists", BM_PermanentLists)
                ->ArgName("byKey")
                ->Arg(byKey)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bench::InstructionCounts counts = counting->wait();

    bench::Targets targets("open_production");
    for (const int days : sizes) {
        const std::string size = "days:" + std::to_string(days);
        targets.ratioAtMost("open / read tables, " + std::to_string(days) + " days",
                            reporter.median("BM_Open/" + size), reporter.median("BM_ReadTables/" + size),
                            3.0);
    }
    const double openGrowth = counts.of("open 800 days") - counts.of("open 20 days");
    const double readGrowth = counts.of("read tables 800 days") - counts.of("read tables 20 days");
    targets.ratioAtMost("open's growth 20 to 800 days / read tables' growth", openGrowth, readGrowth, 2.0);
    std::printf("{\"bench\":\"open_production\",\"open 800 days / open 20 days\":%.3f}\n",
                counts.of("open 20 days") > 0 ? counts.of("open 800 days") / counts.of("open 20 days") : 0.0);
    targets.ratioAtMost("permanent lists: one statement / a statement per row, 800 days",
                        reporter.median("BM_PermanentLists/byKey:0"),
                        reporter.median("BM_PermanentLists/byKey:1"), 0.8);
    for (const int days : sizes)
        std::printf("open of %d days: %.2f ms (median)\n", days,
                    reporter.medianMs("BM_Open/days:" + std::to_string(days)));
    return targets.exitCode();
}
