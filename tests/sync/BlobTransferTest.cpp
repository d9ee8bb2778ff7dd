/*
 * Runs BlobTransfer against a local blob storage and checks what it sends, what it reads back and
 * how it words its failures. The plan test works on the static helpers alone and needs no storage.
 * The fixture's tests share one storage but get a new proxy and container each; their addresses
 * carry the proxy's port, so the proxy can record headers and spoil chosen requests. The TLS test
 * starts a storage of its own and talks to it directly. Transfers report through callbacks, which
 * runPut and runGet turn into plain return values by running events until the callback has come.
 */
#include "sync/services/BlobTransfer.h"

#include "support/BlobStorage.h"
#include "support/EventWait.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace
{

// Gives 36 characters of lower-case hex digits and hyphens. Container names may hold neither
// braces nor capitals, so both conversions matter, and a fresh name keeps one test's blobs out of
// another's listing.
QString newName()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// Events must keep running while a test waits, as the callbacks arrive through them. The default
// limit is two minutes; callers treat a false result as a test failure.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 120000)
{
    return runEventsUntil(condition, timeoutMs);
}

// Reads through the device, so the file isn't loaded whole. A file that can't be opened gives an
// empty array, while a readable one, even of length 0, gives 64 hex characters.
QByteArray sha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// A sparse file of that size with marks around every part boundary, so a part out of place or
// off by a byte shows.
void makeMarkedFile(const QString& path, qint64 size)
{
    QFile file(path);
    // ASSERT macros return from the function they stand in, so this helper has to stay void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sets the final length first; the stretches left unwritten read as zeros.
    ASSERT_TRUE(file.resize(size));
    // Marks the start and the last five bytes of each part with the offset's leading digits. With
    // size P + 1 the marks fall at 0, P - 5 and P, while 2P - 5 lies past the end and is skipped.
    for (qint64 at = 0; at < size; at += BlobTransfer::PartSize) {
        for (qint64 mark : {at, at + BlobTransfer::PartSize - 5}) {
            if (mark >= size)
                continue;
            file.seek(mark);
            // Cut to the bytes that are left, so a mark never makes the file longer: at offset P
            // of a P + 1 file only one digit is written.
            const QByteArray text = QByteArray::number(mark).left(int(qMin<qint64>(5, size - mark)));
            file.write(text);
        }
    }
    // The last byte gets its own mark, written last so that it wins over a digit already there, as
    // at offset P of a P + 1 file.
    file.seek(size - 1);
    file.write("Z");
}

// Sends length bytes of the file from offset and waits for the end. If the wait times out, the
// expectation marks the test failed and the outcome returned is still the default one.
BlobTransfer::Outcome runPut(BlobTransfer& transfer, const QUrl& blob, const QString& path, qint64 offset,
                             qint64 length)
{
    BlobTransfer::Outcome outcome;
    bool ended = false;
    transfer.put(blob, path, offset, length, [&](const BlobTransfer::Outcome& o) {
        outcome = o;
        ended = true;
    });
    EXPECT_TRUE(waitFor([&] { return ended; }));
    return outcome;
}

// Fetches one blob into path and waits as runPut does. There is no offset: a further get to the
// same path adds to the file's end, which the round trip uses to join parts.
BlobTransfer::Outcome runGet(BlobTransfer& transfer, const QUrl& blob, const QString& path)
{
    BlobTransfer::Outcome outcome;
    bool ended = false;
    transfer.get(blob, path, [&](const BlobTransfer::Outcome& o) {
        outcome = o;
        ended = true;
    });
    EXPECT_TRUE(waitFor([&] { return ended; }));
    return outcome;
}

} // namespace

TEST(BlobTransferPlanTest, PartsAndQueries)
{
    using Part = BlobTransfer::Part;
    const qint64 P = BlobTransfer::PartSize;
    // A file of up to P bytes is one part under the bare name, and an empty file still gets a part
    // of length 0. From P + 1 on the names are numbered from 1 and the last part takes the rest:
    // 3P + 1 gives three full parts and one of a single byte.
    const struct {
        qint64 size;
        QList<Part> parts;
    } plans[] = {
        {0, {{"c", 0, 0}}},
        {1, {{"c", 0, 1}}},
        {P, {{"c", 0, P}}},
        {P + 1, {{"c1", 0, P}, {"c2", P, 1}}},
        {3 * P + 1, {{"c1", 0, P}, {"c2", P, P}, {"c3", 2 * P, P}, {"c4", 3 * P, 1}}},
    };
    for (const auto& plan : plans)
        EXPECT_EQ(BlobTransfer::partPlan(QStringLiteral("c"), plan.size), plan.parts) << plan.size;

    // The query is what follows the first question mark, with &amp; turned into & and no more than
    // four parameters kept, so e=5 is dropped from the five. A later question mark stays in the
    // text, and a grant without one gives an empty query.
    const struct {
        const char* grant;
        const char* query;
    } grants[] = {
        {"x?sv=1&amp;sr=c&amp;si=p&amp;sig=s", "sv=1&sr=c&si=p&sig=s"},
        {"x?tok", "tok"},
        {"x?a=1&amp;b=2&amp;c=3&amp;d=4&amp;e=5", "a=1&b=2&c=3&d=4"},
        {"x?a=1&amp;b=2", "a=1&b=2"},
        {"x?a=1&amp;b=2&amp;c=3", "a=1&b=2&c=3"},
        {"http://h/k?a=1?b&amp;c", "a=1?b&c"},
        {"no mark", ""},
    };
    for (const auto& grant : grants)
        EXPECT_EQ(BlobTransfer::grantQuery(QString::fromLatin1(grant.grant)),
                  QString::fromLatin1(grant.query))
            << grant.grant;

    // The slash ending the address isn't doubled, and %2B stays encoded: decoded to a plus sign,
    // it could be read as a space and the signature would no longer match.
    EXPECT_EQ(BlobTransfer::blobAddress(QStringLiteral("http://127.0.0.1:5/devstoreaccount1/"),
                                        QStringLiteral("k"), QStringLiteral("c1"),
                                        QStringLiteral("sv=1&sig=a%2Bb"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:5/devstoreaccount1/k/c1?sv=1&sig=a%2Bb"));

    // Plain http passes for the loopback hosts only, https for another host too. An address with a
    // query of its own is refused; blobAddress puts the grant's query there.
    const struct {
        const char* address;
        bool acceptable;
    } addresses[] = {
        {"https://store.example.net/account", true},
        {"http://127.0.0.1:10000/devstoreaccount1", true},
        {"http://localhost:10000/a", true},
        {"http://store.example.net/account", false},
        {"", false},
        {"ftp://127.0.0.1/a", false},
        {"https://store.example.net/a?x=1", false},
    };
    for (const auto& address : addresses)
        EXPECT_EQ(BlobTransfer::isAcceptable(QString::fromLatin1(address.address)), address.acceptable)
            << address.address;

    // The address goes together with its query and the space before it, so the rest reads as one
    // sentence.
    EXPECT_EQ(BlobTransfer::withoutAddresses(QStringLiteral(
                  "Error transferring http://127.0.0.1:9/a/k/c?sv=1&sig=secret - server replied: Forbidden")),
              QStringLiteral("Error transferring - server replied: Forbidden"));
}

// The storage is started once for the suite and held in static members; proxy, container and query
// are made anew for each test.
class BlobTransferTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { startSuiteStorage(storage, failure); }
    static void TearDownTestSuite() { stopSuiteStorage(storage); }
    void SetUp() override
    {
        // A failed start leaves its reason here. This has to be checked before storage is used on
        // the next line.
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        proxy = std::make_unique<FaultProxy>(storage->port());
        ASSERT_TRUE(proxy->listen());
        container = newName();
        const QString grant = storage->grant(container);
        ASSERT_FALSE(grant.isEmpty());
        query = BlobTransfer::grantQuery(grant);
    }

    // Builds the address from the container and query of the moment, so a test that changes one
    // must change the other with it.
    QUrl blob(const QString& name) const
    {
        return BlobTransfer::blobAddress(storage->addressThrough(proxy->port()), container, name, query);
    }

    static inline BlobStorage* storage = nullptr;
    static inline QString failure;
    std::unique_ptr<FaultProxy> proxy;
    QString container;
    QString query;
    QTemporaryDir folder;
};

// Each size is sent part by part from slices of the file, read back from storage and joined.
TEST_F(BlobTransferTest, UploadsInPartsAndReadsBack)
{
    const qint64 P = BlobTransfer::PartSize;
    // The two sizes on either side of the split: P goes up as one part, P + 1 as a full part and
    // one of a single byte.
    for (const qint64 size : {P, P + 1}) {
        SCOPED_TRACE(size);
        // A new container keeps the first round's blobs out of the listing below, and it needs a
        // grant of its own. The proxy is cleared so that its headers are this round's alone.
        container = newName();
        query = BlobTransfer::grantQuery(storage->grant(container));
        proxy->clear();
        const QString source = folder.filePath(QStringLiteral("source"));
        makeMarkedFile(source, size);
        const QString base = newName();
        BlobTransfer transfer;
        const QList<BlobTransfer::Part> parts = BlobTransfer::partPlan(base, size);
        for (const BlobTransfer::Part& part : parts) {
            const BlobTransfer::Outcome outcome =
                runPut(transfer, blob(part.name), source, part.offset, part.length);
            ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
            EXPECT_EQ(outcome.status, 201);
        }
        QList<BlobStorage::Blob> listed = storage->list(container);
        ASSERT_EQ(listed.size(), parts.size());
        // Compared by position, which holds for the two parts here at most; in a list sorted by
        // name, part 10 would come before part 2.
        for (int i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(listed.at(i).name, parts.at(i).name);
            EXPECT_EQ(listed.at(i).size, parts.at(i).length);
            EXPECT_EQ(listed.at(i).type, QStringLiteral("BlockBlob"));
        }
        // Every PUT carried the blob type and its own length.
        EXPECT_EQ(proxy->headerValues("x-ms-blob-type"), QList<QByteArray>(parts.size(), "BlockBlob"));
        QList<QByteArray> lengths;
        for (const BlobTransfer::Part& part : parts)
            lengths << QByteArray::number(part.length);
        EXPECT_EQ(proxy->headerValues("Content-Length"), lengths);

        // Read back through the storage library and with our GET, both byte for byte.
        const QString joined = folder.filePath(QStringLiteral("joined"));
        // Since get adds to an existing file, a leftover would end up in front of the first part
        // and change the hash.
        QFile::remove(joined);
        for (const BlobTransfer::Part& part : parts) {
            const BlobTransfer::Outcome outcome = runGet(transfer, blob(part.name), joined);
            ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
        }
        EXPECT_EQ(sha256(joined), sha256(source));
        const QString first = folder.filePath(QStringLiteral("first"));
        ASSERT_TRUE(storage->read(container, parts.first().name, first));
        EXPECT_EQ(QFileInfo(first).size(), parts.first().length);
        QFile::remove(first);
        QFile::remove(joined);
        QFile::remove(source);
    }
}

// Failures name the status or the transport's error, never the shared-access query.
TEST_F(BlobTransferTest, FailuresAreNamedWithoutTheQuery)
{
    const QString source = folder.filePath(QStringLiteral("small"));
    {
        // The inner scope closes the file, so its bytes are written out before a transfer reads
        // them.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(200000, 'x'));
    }
    // Starts before the first transfer, so the lines of the successful upload are checked at the
    // end as well.
    LogCapture log;
    BlobTransfer transfer;
    // The GET cases below need this blob to exist, so that their failures come from the proxy and
    // not from the storage.
    ASSERT_TRUE(runPut(transfer, blob(QStringLiteral("whole")), source, 0, 200000).succeeded);

    // Asks for a grant whose signature the storage refuses; the first case uses it.
    const QString wrong = BlobTransfer::grantQuery(storage->grant(container, true));
    const QUrl refused = BlobTransfer::blobAddress(storage->addressThrough(proxy->port()), container,
                                                   QStringLiteral("x"), wrong);
    const QString target = folder.filePath(QStringLiteral("target"));

    // An empty failure means the wording isn't fixed, only that there must be some. The run is a
    // function so that a fault is set up just before its own request.
    struct Case {
        const char* name;
        std::function<BlobTransfer::Outcome()> run;
        QString failure;
    };
    // A refusal by the storage is named with the storage's own message, one made by the proxy with
    // the plain reason, as in HTTP 403 Forbidden.
    const QList<Case> cases = {
        {"wrong signature", [&] { return runPut(transfer, refused, source, 0, 10); },
         QStringLiteral("HTTP 403 Server failed to authenticate the request. Make sure the value of the "
                        "Authorization header is formed correctly including the signature.")},
        {"PUT answered 403",
         [&] {
             // The number counts the requests still to come: the upload above has already passed
             // through the proxy, and 1 means the next one.
             proxy->spoil(1, FaultProxy::Fault::Status, 403);
             return runPut(transfer, blob(QStringLiteral("p")), source, 0, 10);
         },
         QStringLiteral("HTTP 403 Forbidden")},
        {"GET answered 404",
         [&] {
             proxy->spoil(1, FaultProxy::Fault::Status, 404);
             return runGet(transfer, blob(QStringLiteral("whole")), target);
         },
         QStringLiteral("HTTP 404 Not Found")},
        {"missing blob", [&] { return runGet(transfer, blob(QStringLiteral("none")), target); },
         QStringLiteral("HTTP 404 The specified blob does not exist.")},
        {"GET cut short",
         [&] {
             proxy->spoil(1, FaultProxy::Fault::Cut);
             return runGet(transfer, blob(QStringLiteral("whole")), target);
         },
         QString()},
        {"PUT dropped",
         [&] {
             // The network stack sends an idempotent request again once after a closed connection.
             for (int n = 1; n <= 3; ++n)
                 proxy->spoil(n, FaultProxy::Fault::Drop);
             // Three drops cover the first try and its repeat, with one to spare.
             return runPut(transfer, blob(QStringLiteral("d")), source, 0, 10);
         },
         QString()},
        {"slice past the end",
         [&] { return runPut(transfer, blob(QStringLiteral("e")), source, 199990, 11); }, QString()},
    };
    // The last case asks for 11 bytes from 199990, and 199990 + 11 = 200001 is one more than the
    // file holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        const BlobTransfer::Outcome outcome = c.run();
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_FALSE(outcome.failure.isEmpty());
        if (!c.failure.isEmpty()) {
            EXPECT_EQ(outcome.failure, c.failure);
        }
        // The blob addresses used here carry both texts, so finding neither shows that the address
        // was taken out of the message.
        EXPECT_FALSE(outcome.failure.contains(QStringLiteral("sig="))) << outcome.failure.toStdString();
        EXPECT_FALSE(outcome.failure.contains(QStringLiteral("127.0.0.1"))) << outcome.failure.toStdString();
    }
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("sig="))) << line.toStdString();
}

// Over https the storage's certificate is checked: one the client does not trust fails the first
// PUT as a transport error; with the test's CA added to the client's TLS settings it goes through.
TEST(BlobTransferTlsTest, CertificatesAreChecked)
{
    QTemporaryDir keys;
    // Runs openssl inside the temporary folder, so the bare file names below resolve there. A
    // missing program, a run of over a minute and a non-zero exit code all give false.
    const auto run = [&keys](const QStringList& arguments) {
        QProcess openssl;
        openssl.setWorkingDirectory(keys.path());
        openssl.start(QStringLiteral("openssl"), arguments);
        return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
    };
    QFile extension(keys.filePath(QStringLiteral("san.ext")));
    ASSERT_TRUE(extension.open(QIODevice::WriteOnly));
    // The client connects to an IP number, so the certificate has to name it as an IP entry. The
    // file is closed before openssl reads it through -extfile.
    extension.write("subjectAltName=IP:127.0.0.1\n");
    extension.close();
    // The three steps build on each other: the CA, then the server's key and request, then the
    // CA's signature on that request. With -nodes the keys have no passphrase, so nothing waits
    // for input.
    ASSERT_TRUE(run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.crt",
                     "-days", "2", "-subj", "/CN=Corvina Test CA"}));
    ASSERT_TRUE(run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
                     "-subj", "/CN=127.0.0.1"}));
    ASSERT_TRUE(run({"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                     "-CAcreateserial", "-out", "server.crt", "-days", "2", "-extfile", "san.ext"}));

    // The storage peer trusts the test's CA; the program's client decides for itself.
    const QByteArray savedExtra = qgetenv("NODE_EXTRA_CA_CERTS");
    // Node reads this variable when its process starts, so it is set before the storage starts and
    // can be put back right after.
    qputenv("NODE_EXTRA_CA_CERTS", keys.filePath(QStringLiteral("ca.crt")).toLocal8Bit());
    BlobStorage storage;
    const bool started = storage.start({QStringLiteral("--cert"), keys.filePath(QStringLiteral("server.crt")),
                                        QStringLiteral("--key"), keys.filePath(QStringLiteral("server.key"))},
                                       true);
    // A null value means the variable wasn't set, so it is removed again rather than left empty.
    // This comes before the assertion on started, which could leave the test early.
    if (savedExtra.isNull())
        qunsetenv("NODE_EXTRA_CA_CERTS");
    else
        qputenv("NODE_EXTRA_CA_CERTS", savedExtra);
    ASSERT_TRUE(started) << storage.failure().toStdString();
    ASSERT_TRUE(storage.address().startsWith(QStringLiteral("https://127.0.0.1:")));
    const QString container = newName();
    const QString query = BlobTransfer::grantQuery(storage.grant(container));
    ASSERT_FALSE(query.isEmpty());
    const QString source = keys.filePath(QStringLiteral("source"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'b'));
    file.close();
    const QUrl blob = BlobTransfer::blobAddress(storage.address(), container, QStringLiteral("c"), query);

    BlobTransfer untrusting;
    // The handshake fails before an HTTP answer exists, so the status stays 0, and the empty
    // listing shows that nothing was stored.
    const BlobTransfer::Outcome refused = runPut(untrusting, blob, source, 0, 4096);
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.failure.isEmpty());
    EXPECT_FALSE(refused.failure.contains(QStringLiteral("sig=")));
    EXPECT_TRUE(storage.list(container).isEmpty());

    BlobTransfer trusting;
    // Works on a copy of the default settings, so the added CA counts for this one transfer and
    // must be set before its put.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(keys.filePath(QStringLiteral("ca.crt"))));
    trusting.setSslConfiguration(configuration);
    const BlobTransfer::Outcome sent = runPut(trusting, blob, source, 0, 4096);
    EXPECT_TRUE(sent.succeeded) << sent.failure.toStdString();
    EXPECT_EQ(sent.status, 201);
    // One blob in all: the refused PUT left none behind.
    ASSERT_EQ(storage.list(container).size(), 1);
}
