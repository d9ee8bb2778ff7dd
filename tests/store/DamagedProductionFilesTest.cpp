// Damaged and foreign files opened as productions, each in a child process: each ends within 10 s
// of the child's time and under 512 MiB, opens nothing (or only to read, for the files that allow
// no more), and leaves the file and its folder byte for byte as they were.
#include "platform/core/LocalizedStrings.h"
#include "support/ChildProcess.h"
#include "support/TestDatabases.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Every file of the folder with the SHA-256 of its bytes.
QMap<QString, QByteArray> folderHashes(const QString& folder)
{
    QMap<QString, QByteArray> hashes;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            hashes[name] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return hashes;
}

QByteArray templateBytes()
{
    return testdb::fileBytes(testdb::resourcePath(s("Corvina.db")));
}

// The template with SQL run on it.
QByteArray productionWith(const char* sql)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("p.corvina"));
    QFile::copy(testdb::resourcePath(s("Corvina.db")), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3* db = testdb::open(path);
    testdb::exec(db, s(sql));
    testdb::close(db);
    return testdb::fileBytes(path);
}

QByteArray foreignDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("f.db"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    testdb::exec(db, s("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) "
                       "VALUES ('a'), ('b')"));
    testdb::close(db);
    return testdb::fileBytes(path);
}

QByteArray withByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}

struct DamagedFile {
    const char* name;
    std::function<QByteArray()> bytes;
    // Opened only to read (a file that allows no more); otherwise the open's refusal naming the file.
    bool readOnly = false;
    // The refusal's text: a file that is a production but cut or damaged is named as damaged.
    const char* refusal = "FILENOTAPRODUCTION";
};

} // namespace

TEST(DamagedProductionFiles, EachOpensNothingOrOnlyToReadAndStaysAsItWas)
{
    const DamagedFile cases[] = {
        {"zero-length", [] { return QByteArray(); }},
        {"cut in half",
         [] {
             const QByteArray bytes = templateBytes();
             return bytes.left(bytes.size() / 2);
         },
         false, "FILEDAMAGED"},
        {"cut to its header", [] { return templateBytes().left(100); }, false, "FILEDAMAGED"},
        {"a flipped bit in the header string", [] { return withByte(templateBytes(), 3, 'X'); }},
        {"a damaged first page", [] { return withByte(templateBytes(), 100, char(0x7f)); }, false,
         "FILEDAMAGED"},
        {"a database of another program", [] { return foreignDatabase(); }},
        {"a production table of another program",
         [] { return productionWith("DROP TABLE tblProduction; CREATE TABLE tblProduction(x)"); }},
        {"text", [] { return QByteArray("INT. HOUSE - DAY\nRain.\n"); }},
        {"a PDF", [] { return QByteArray("%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n"); }},
        {"random bytes", [] { return QByteArray(1 << 20, char(0xa5)); }},
        {"a header that allows reading only", [] { return withByte(templateBytes(), 18, 3); }, true},
        {"a file of a newer version",
         [] { return productionWith("UPDATE tblProduction SET CorvinaVersion = '99.0.0'"); }, true},
    };
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(s("Damaged.corvina"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes());
        }
        const QMap<QString, QByteArray> before = folderHashes(dir.path());
        ChildProcess::Ending ending;
        const QByteArray reply = ChildProcess::runHelper({s("open"), path}, ending);
        const QString refusal = LocalizedStrings::text(c.refusal).arg(QDir::toNativeSeparators(path));
        if (c.readOnly)
            EXPECT_EQ(reply, QByteArray("opened ro"));
        else
            EXPECT_EQ(reply, "failed " + refusal.simplified().toUtf8());
        EXPECT_EQ(ending.exitCode, 0);
        EXPECT_LE(ending.cpuMs, 10000 * ChildBoundScale);
        EXPECT_LE(ending.maxRssKiB, 512 * 1024 * ChildBoundScale);
        EXPECT_EQ(folderHashes(dir.path()), before);
    }
}
