/*
 * Gives export tests their outside checks and their scene rows. Written files go to python3 or
 * xmllint as child processes with 30 seconds to finish, and what comes back is turned into rows or
 * a verdict. CSV text takes the same route by way of a temporary file. Scene rows are inserted
 * through the fixture and then adjusted column by column with direct SQL updates.
 */
#include "ExportsTestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace exportstest
{

QList<QStringList> readCsv(const QString& path)
{
    // The system's own interpreter (Debian's python3 package) before any other on the path.
    const QString interpreter =
        QFile::exists(key("/usr/bin/python3")) ? key("/usr/bin/python3") : key("python3");
    QProcess python;
    // strict=True turns malformed quoting into a Python error and so a non-zero exit, where the
    // lenient default would guess at the fields. JSON carries the rows back because it keeps
    // commas, quotes and line breaks inside fields intact.
    python.start(interpreter, {key("-c"),
                               key("import csv, json, sys\n"
                                   "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                   "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                               path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "csv reader: " << python.readAllStandardError().toStdString();
        // The failure above is non-fatal, so the caller gets an empty list and continues.
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

QList<QStringList> readCsvText(const QString& text)
{
    // Owns the directory and removes it on return, by which time the rows are already in memory.
    QTemporaryDir dir;
    const QString path = dir.filePath(key("read.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return {};
    }
    file.write(text.toUtf8());
    // Python opens the file by its path, so the buffered text has to be flushed by closing it
    // first.
    file.close();
    return readCsv(path);
}

// The message may be null. When given, it is written on success too, with whatever xmllint put on
// its error output, so the return value is the verdict and not an empty message.
bool xmlIsWellFormed(const QString& path, QString* message)
{
    QProcess lint;
    lint.start(key("xmllint"), {key("--noout"), path});
    // False covers both a timeout and a program that could not be started.
    if (!lint.waitForFinished(30000)) {
        if (message)
            *message = key("xmllint did not finish");
        return false;
    }
    if (message)
        *message = QString::fromUtf8(lint.readAllStandardError());
    // Both tests are needed, since the exit code is not meaningful after a crash.
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

void setColumn(sqlite3* db, const QString& table, const QString& column, const QVariant& value,
               const QString& keyColumn, qint64 keyValue)
{
    sqlite3_stmt* statement = nullptr;
    // Names are spliced in because SQL parameters can stand for values only; they must come from
    // the test itself.
    const QByteArray sql = key("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, keyColumn).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr), SQLITE_OK) << sql.constData();
    if (value.typeId() == QMetaType::Double)
        sqlite3_bind_double(statement, 1, value.toDouble());
    else if (value.typeId() == QMetaType::QString)
        sqlite3_bind_text(statement, 1, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    else if (value.typeId() == QMetaType::QByteArray)
        sqlite3_bind_blob(statement, 1, value.toByteArray().constData(), int(value.toByteArray().size()),
                          SQLITE_TRANSIENT);
    else
        sqlite3_bind_int64(statement, 1, value.toLongLong());
    sqlite3_bind_int64(statement, 2, keyValue);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sql.constData();
    sqlite3_finalize(statement);
}

qint64 addScene(fixture::ShootingFixture& f, const QString& number, qint64 sortOrder,
                const QList<std::pair<QString, QVariant>>& columns)
{
    const qint64 sceneID = f.add(key("tblScene"), {{key("SceneNumber"), number},
                                                   {key("CurrentVersionFlag"), 1},
                                                   {key("IncludedFlag"), 1},
                                                   {key("SortOrder"), sortOrder}});
    // Applied after the insert, so an entry for SortOrder or a flag overrides the value given
    // there.
    for (const auto& [column, value] : columns)
        setColumn(f.db(), key("tblScene"), column, value, key("SceneID"), sceneID);
    return sceneID;
}

} // namespace exportstest
