// import-to-production [FILE]
//
// A script imported into a production as the script revisions window imports it: the parser on a
// queue of one thread, then the write on a thread of its own that owns the store meanwhile (no
// preview, no alerts), into a fresh production's first revision, then again into its second. With
// no FILE the script is the fixed 120-page screenplay of the PDF import benchmark; a FILE (pdf, fdx,
// mmx, corvinaes) is imported the same way.
//
// The baseline inserts the rows the first write made (scenes, parts, characters, characters in
// scenes, notes, credits, eighths changes) into another fresh production with plain prepared
// statements in one transaction, in the same run. Prints one line of JSON and exits 1 on a miss:
// parse and write together 2 s or more, the write above 3 times the baseline, the second write 1 s
// or more, or (without FILE) a scene count other than the generator's.
#include "BenchInstructions.h"
#include "BenchProductionFile.h"
#include "BenchScreenplay.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "import/PDFParsedScript.h"
#include "import/ScriptFileImport.h"
#include "script/ScriptImportWriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{

constexpr qint64 ParseAndWriteTargetMs = 2000;
constexpr double WriteRatioTarget = 3.0;
constexpr qint64 ReimportTargetMs = 1000;
constexpr int Pages = 120;

// The tables the first write fills, in an order that keeps their keys valid.
const char* const WrittenTables[] = {"tblCharacter",
                                     "tblScene",
                                     "tblScriptPart",
                                     "tblCharacterInScene",
                                     "tblSceneCharacterNote",
                                     "tblSceneCredited",
                                     "tblEighthsChanged",
                                     "tblSceneLocation",
                                     "tblIntExt"};

class PdfFinish : public PDFParsedScriptDelegate
{
public:
    void pdfParsedScript(PDFParsedScript*, qint64, qint64) override {}
    void pdfParsedScriptDidFinish(PDFParsedScript*, qint64 code) override
    {
        QMutexLocker lock(&m_mutex);
        m_code = code;
    }
    qint64 code() const
    {
        QMutexLocker lock(&m_mutex);
        return m_code;
    }

private:
    mutable QMutex m_mutex;
    qint64 m_code = 0;
};

std::unique_ptr<PDFParsedScript> parsePdf(const QString& path, qint64& code)
{
    auto operation = std::make_unique<PDFParsedScript>(path, 1, QString());
    auto finish = std::make_shared<PdfFinish>();
    operation->setDelegate(std::static_pointer_cast<PDFParsedScriptDelegate>(finish));
    QThreadPool queue;
    queue.setMaxThreadCount(1);
    queue.start(operation.get());
    queue.waitForDone();
    operation->setDelegate({});
    code = finish->code();
    return operation;
}

// The write on a thread that owns the store meanwhile, as the window runs it; answers its time.
qint64 writeOnOwnThread(Production& production, const PDFParsedScript& parsed, qint64 revisionID)
{
    const auto revision = production.scriptRevisionForID(revisionID);
    bench::CpuClock timer;
    std::unique_ptr<QThread> writer(
        QThread::create([&] { ScriptImportWriter(production).write(parsed, revision, nullptr); }));
    production.setOwnerThread(writer.get());
    writer->start();
    writer->wait();
    production.setOwnerThread(QThread::currentThread());
    return qint64(timer.elapsedMs());
}

void addRevisions(sqlite3* db)
{
    bench::run(db, "INSERT INTO tblScriptRevision (Description) VALUES ('WHITE')");
    bench::run(db, "INSERT INTO tblScriptRevision (Description) VALUES ('BLUE')");
}

// Copies the rows of the written tables from one file into another with prepared statements in
// one transaction; answers the time of the inserts.
qint64 baselineInserts(sqlite3* from, sqlite3* to)
{
    struct Table {
        QList<QList<QVariant>> rows;
        int columns = 0;
        QByteArray insert;
    };
    QList<Table> tables;
    for (const char* name : WrittenTables) {
        Table table;
        sqlite3_stmt* select = nullptr;
        const QByteArray sql = QByteArray("SELECT * FROM ") + name;
        sqlite3_prepare_v2(from, sql.constData(), -1, &select, nullptr);
        table.columns = sqlite3_column_count(select);
        while (sqlite3_step(select) == SQLITE_ROW) {
            QList<QVariant> row;
            for (int c = 0; c < table.columns; ++c) {
                switch (sqlite3_column_type(select, c)) {
                case SQLITE_INTEGER:
                    row << QVariant(qint64(sqlite3_column_int64(select, c)));
                    break;
                case SQLITE_FLOAT:
                    row << QVariant(sqlite3_column_double(select, c));
                    break;
                case SQLITE_NULL:
                    row << QVariant();
                    break;
                default:
                    row << QVariant(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, c))));
                }
            }
            table.rows << row;
        }
        sqlite3_finalize(select);
        QByteArray marks;
        for (int c = 0; c < table.columns; ++c)
            marks += c ? ",?" : "?";
        table.insert = QByteArray("INSERT OR REPLACE INTO ") + name + " VALUES (" + marks + ")";
        tables << table;
    }

    bench::CpuClock timer;
    bench::run(to, "BEGIN IMMEDIATE");
    for (const Table& table : std::as_const(tables)) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(to, table.insert.constData(), -1, &insert, nullptr);
        for (const auto& row : table.rows) {
            for (int c = 0; c < table.columns; ++c) {
                const QVariant& value = row.at(c);
                if (value.isNull())
                    sqlite3_bind_null(insert, c + 1);
                else if (value.typeId() == QMetaType::LongLong)
                    sqlite3_bind_int64(insert, c + 1, value.toLongLong());
                else if (value.typeId() == QMetaType::Double)
                    sqlite3_bind_double(insert, c + 1, value.toDouble());
                else {
                    const QByteArray text = value.toString().toUtf8();
                    sqlite3_bind_text(insert, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                }
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    bench::run(to, "COMMIT");
    return qint64(timer.elapsedMs());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    int expectedScenes = -1;
    qint64 pages = 0;
    if (path.isEmpty()) {
        const testpdf::ScreenplayPdf::Options options;
        const testpdf::ScreenplayPdf script = bench::generateScreenplay(Pages, options);
        expectedScenes = script.sceneCount();
        pages = script.pageCount(options);
        path = script.writeTo(dir.path(), QStringLiteral("Bench.pdf"), options);
    }

    bench::CpuClock timer;
    std::unique_ptr<PDFParsedScript> parsed;
    qint64 code = 0;
    if (QFileInfo(path).suffix().toLower() == u"pdf") {
        parsed = parsePdf(path, code);
    } else {
        ScriptFileImport::Result result = ScriptFileImport::run(path);
        code = result.code;
        parsed = std::move(result.script);
    }
    const qint64 parseMs = qint64(timer.elapsedMs());
    if (!parsed || code != PDFParsedScript::Success) {
        std::fprintf(stderr, "the import of %s ended with %lld\n", qPrintable(path),
                     static_cast<long long>(code));
        return 1;
    }
    if (pages == 0)
        pages = parsed->pageCount();

    bench::ProductionFile production;
    addRevisions(production.db());
    production.start();
    const qint64 firstRevision = production.production()->scriptRevisions().constFirst()->scriptRevisionID();
    const qint64 secondRevision = production.production()->scriptRevisions().constLast()->scriptRevisionID();
    const qint64 writeMs = writeOnOwnThread(*production.production(), *parsed, firstRevision);

    bench::ProductionFile baseline;
    const qint64 baselineMs = std::max<qint64>(1, baselineInserts(production.db(), baseline.db()));
    const qint64 reimportWriteMs = writeOnOwnThread(*production.production(), *parsed, secondRevision);

    const double ratio = double(writeMs) / double(baselineMs);
    const QJsonObject line{{QStringLiteral("pages"), pages},
                           {QStringLiteral("scenes"), qint64(parsed->scenes().size())},
                           {QStringLiteral("parts"), qint64(parsed->scriptParts().size())},
                           {QStringLiteral("parseMs"), parseMs},
                           {QStringLiteral("writeMs"), writeMs},
                           {QStringLiteral("reimportWriteMs"), reimportWriteMs},
                           {QStringLiteral("baselineMs"), baselineMs},
                           {QStringLiteral("ratio"), ratio}};
    std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());

    bool missed = false;
    if (parseMs + writeMs >= ParseAndWriteTargetMs) {
        std::fprintf(stderr, "parse and write took %lld ms\n", static_cast<long long>(parseMs + writeMs));
        missed = true;
    }
    if (ratio > WriteRatioTarget) {
        std::fprintf(stderr, "the write took %.2f times the baseline\n", ratio);
        missed = true;
    }
    if (reimportWriteMs >= ReimportTargetMs) {
        std::fprintf(stderr, "the second write took %lld ms\n", static_cast<long long>(reimportWriteMs));
        missed = true;
    }
    if (expectedScenes >= 0 && parsed->scenes().size() != expectedScenes) {
        std::fprintf(stderr, "%lld scenes read, %d written\n",
                     static_cast<long long>(parsed->scenes().size()), expectedScenes);
        missed = true;
    }
    return missed ? 1 : 0;
}
