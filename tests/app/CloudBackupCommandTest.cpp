/*
 * Runs the backup command from the menu to its closing alert, with the SOAP peer as the service
 * and a fault proxy in front of the blob storage. backUp() starts a run, watches the folder for
 * snapshot files while it goes on, and returns what it saw as a Run. The tests hold that against
 * the requests the peer kept, X9xKVM3O for the upload grant and aPg4CJ2D for the record of a sent
 * backup, and against the blobs in storage. Cases spoil one stage of this path at a time and
 * expect the matching alert, an unchanged production and no snapshot left behind.
 */
#include "CloudBackupTestSupport.h"
#include "app/Document.h"
#include "platform/core/ProductionWriteLock.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TestDatabases.h"

#include <QLabel>
#include <QRegularExpression>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool passesIntegrityCheck(const QString& path)
{
    sqlite3* db = nullptr;
    bool sound = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            sound = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
        sqlite3_finalize(statement);
    }
    // Runs after a failed open as well, since SQLite usually hands out a handle even then; closing
    // a null one does nothing.
    sqlite3_close_v2(db);
    return sound;
}

// A production padded to at least that many bytes.
std::function<void(sqlite3*)> paddedTo(qint64 bytes)
{
    // The size is captured by value because the returned function runs after paddedTo() has ended.
    // The schema and the other pages come on top of the blob, so the file is larger than the
    // number given.
    return [bytes](sqlite3* db) {
        const QByteArray sql = "CREATE TABLE Padding(Bytes BLOB); INSERT INTO Padding VALUES(zeroblob(" +
                               QByteArray::number(bytes) + "));";
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    };
}

} // namespace

class CloudBackupCommandTest : public CloudBackupTest
{
protected:
    // What one run showed from outside. snapshotSound stays true when no snapshot was seen, so it
    // says something only together with a non-empty snapshots list.
    struct Run {
        AlertRequest alert;
        QStringList snapshots;     // the snapshot names seen in the folder while it ran
        bool snapshotSound = true; // every one seen passed the integrity check
        bool progressShown = false;
        bool progressOffAtAlert = false;
    };

    // Chooses the backup command on the document and follows the run to its alert.
    Run backUp(Document* document, const QString& folder)
    {
        Run run;
        // Replaces the fixture's responder, so queued alert answers are not used from here on. The
        // progress widgets are read inside it because they must already be hidden at the moment
        // the alert comes up, not just some time later.
        AlertWindowController::setResponder([&run, document](const AlertRequest&) {
            run.progressOffAtAlert =
                !document->actProgress()->isVisible() && !document->lblBackingUp()->isVisible();
            return 1;
        });
        // The count before the run is also the index of the run's own alert: with two alerts kept
        // already, the new one is at(2).
        const qsizetype before = alerts().size();
        EXPECT_TRUE(choose("menuCorvinaBackup"));
        // Read directly after the command returns, before the wait begins, so the progress must
        // have been switched on by the command itself.
        run.progressShown = document->actProgress()->isVisible() && document->lblBackingUp()->isVisible();
        waitFor(
            [&] {
                // A snapshot exists just for part of the run, so the folder is looked at on every
                // poll. A name is checked once, when first seen, and one unsound file keeps the
                // flag false for the rest of the run.
                for (const QString& name : snapshotsIn(folder))
                    if (!run.snapshots.contains(name)) {
                        run.snapshots << name;
                        run.snapshotSound =
                            run.snapshotSound && passesIntegrityCheck(folder + QLatin1Char('/') + name);
                    }
                return alerts().size() > before;
            },
            120000);
        // After a timeout the alert stays empty, so the caller's comparisons fail instead of at()
        // reading past the end.
        if (alerts().size() > before)
            run.alert = alerts().at(before);
        return run;
    }
};

TEST_F(CloudBackupCommandTest, SendsTheSnapshotAndRecordsIt)
{
    LogCapture log;
    const QString path = makeProduction(QStringLiteral("Pilot.corvina"));
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    // Hashed after opening, so that the comparison at the end covers the backup and not what
    // opening may do to the file.
    const QByteArray before = sha256(path);
    const QString title = document->currentProduction()->movieTitle().value_or(QString());
    const QString guid = document->currentProduction()->productionGUID().value_or(QString());

    const Run run = backUp(document, documentsFolder());
    EXPECT_EQ(run.alert.title, QStringLiteral("Backup"));
    EXPECT_EQ(run.alert.message, QStringLiteral("Backup sent successfully.\n\nProduction: Pilot.corvina"));
    EXPECT_EQ(run.alert.button1Caption, QStringLiteral("OK"));
    EXPECT_TRUE(run.progressShown);
    EXPECT_TRUE(run.progressOffAtAlert);
    // Exactly one name may appear during the run; the check also guards the first() below.
    ASSERT_EQ(run.snapshots.size(), 1);
    const QString snapshot = run.snapshots.first();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f-]{36}$")).match(snapshot).hasMatch())
        << snapshot.toStdString();
    EXPECT_TRUE(run.snapshotSound);
    EXPECT_TRUE(snapshotsIn(documentsFolder()).isEmpty());
    EXPECT_EQ(sha256(path), before);

    const QList<QStringList> sent = sentItems(QStringLiteral("aPg4CJ2D"));
    // Item 0 is left unchecked. Items 1 to 5 are the customer, container, snapshot name, program
    // and production GUID; 6 and 7 the scrambled title and file name; 8 the time and 9 the number
    // of parts.
    ASSERT_EQ(sent.size(), 1);
    const QStringList& items = sent.first();
    ASSERT_EQ(items.size(), 10);
    // The container is whatever the grant request named, so both calls must agree on it. value()
    // yields an empty string when the request is absent, and the comparison below then fails
    // without a crash.
    const QString container = sentItems(QStringLiteral("X9xKVM3O")).value(0).value(2);
    EXPECT_EQ(items.mid(1, 5), (QStringList{QString::fromLatin1(Customer), container, snapshot,
                                            QStringLiteral("CORVINA"), guid}));
    EXPECT_EQ(items.at(6), Utilities::stringWithEncryption(title));
    EXPECT_EQ(items.at(7), Utilities::stringWithEncryption(QStringLiteral("Pilot.corvina")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(items.at(8))
                    .hasMatch());
    EXPECT_EQ(items.at(9), QStringLiteral("1"));

    const QList<BlobStorage::Blob> blobs = storage->list(container);
    ASSERT_EQ(blobs.size(), 1);
    // A backup of one part is stored under the bare snapshot name; with several parts a number is
    // appended.
    EXPECT_EQ(blobs.first().name, snapshot);
    // A storage address carries its access signature in the sig parameter, and that grants access
    // to the container, so it must not reach the log.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("sig="))) << line.toStdString();
}

TEST_F(CloudBackupCommandTest, EveryEndingHasItsAlertAndLeavesNoSnapshot)
{
    LogCapture log;
    const QString path = makeProduction(QStringLiteral("Pilot.corvina"));
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    // Short limits let the case whose answer never comes end quickly.
    ServiceClient::setTimeouts(ServiceTimeout::Backup, {1500, 1500});
    // Read while the peer is listening, because the first case closes it and then sets this
    // address, where nobody answers any more.
    const QString company = peer.address();

    struct Case {
        const char* name;
        std::function<void()> arrange;
        // The loop below decides by the trailing space alone, so a complete message must not end
        // with one.
        QString message; // a message ending with ": " is a prefix
    };
    const QList<Case> cases = {
        {"grant unreachable",
         [&] {
             peer.close();
             UserDefaults::setValue(QString::fromLatin1(ServiceAddress::ServiceAddressKey), company);
         },
         QStringLiteral("Failed sending the backup because prepareToSendBackup returned error.: ")},
        {"grant refused", [&] { peer.reply(QStringLiteral("X9xKVM3O"), QStringLiteral("Failure")); },
         QStringLiteral("Unable to send the backup.")},
        {"PUT forbidden", [&] { proxy->spoil(1, FaultProxy::Fault::Status, 403); },
         QStringLiteral("Failed sending the backup file because of error: HTTP 403 Forbidden")},
        {"recording unreachable",
         [&] {
             // By now the grant and the upload have succeeded; what stays unanswered is the record
             // of the backup.
             peer.play(QStringLiteral("aPg4CJ2D"), {SoapPeer::Play::Never, QString(), 0});
         },
         QStringLiteral("Failed finalizing the backup because backupSent returned error: ")},
        {"recording refused", [&] { peer.reply(QStringLiteral("aPg4CJ2D"), QStringLiteral("Failure")); },
         QStringLiteral("Failed sending the backup:Failure")},
        {"wrong signature",
         [&] {
             // The grant itself succeeds here, so the run gets as far as the upload and fails at
             // the storage.
             peer.reply(QStringLiteral("X9xKVM3O"), storage->grant(QStringLiteral("wrong-signature"), true));
         },
         // The storage may refuse before it has read the whole body; the run fails either way.
         QStringLiteral("Failed sending the backup file because of error: ")},
        {"success", [] {}, QStringLiteral("Backup sent successfully.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The end of every case closes the peer, which leaves its port at zero, so the next case
        // has to listen again before it can arrange any replies.
        if (!peer.port()) {
            ASSERT_TRUE(listenAsTheServices(peer));
        }
        // Drops the faults of the case before; it has to come ahead of arrange(), which may set
        // new ones.
        proxy->clear();
        c.arrange();
        const Run run = backUp(document, documentsFolder());
        EXPECT_EQ(run.alert.title, QStringLiteral("Backup"));
        EXPECT_EQ(run.alert.button1Caption, QStringLiteral("OK"));
        // Every ending names the production it was of.
        const QString named = QStringLiteral("\n\nProduction: Pilot.corvina");
        if (c.message.endsWith(QLatin1Char(' '))) {
            // The length check proves that a reason stands between the prefix and the production's
            // name. A message made of just those two would be exactly as long as their sum and
            // fail.
            EXPECT_TRUE(run.alert.message.startsWith(c.message) && run.alert.message.endsWith(named) &&
                        run.alert.message.size() > c.message.size() + named.size())
                << run.alert.message.toStdString();
        } else {
            EXPECT_EQ(run.alert.message, c.message + named);
        }
        EXPECT_FALSE(run.alert.message.contains(QStringLiteral("sig=")));
        EXPECT_TRUE(run.progressOffAtAlert);
        EXPECT_TRUE(snapshotsIn(documentsFolder()).isEmpty());
        // A later case's peer starts empty.
        peer.close();
    }
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("sig="))) << line.toStdString();
}

// Three parts, the second refused: no third PUT, and the service is not told of the backup.
TEST_F(CloudBackupCommandTest, AFailedPartStopsTheRun)
{
    // Two full parts and a remainder of at least 4096 bytes make three parts.
    const QString path =
        makeProduction(QStringLiteral("Large.corvina"), paddedTo(2 * BlobTransfer::PartSize + 4096));
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    // The fault hits the second request through the proxy, which is the PUT of part 2.
    proxy->spoil(2, FaultProxy::Fault::Status, 500);
    const Run run = backUp(document, documentsFolder());
    EXPECT_EQ(
        run.alert.message,
        QStringLiteral("Failed sending the backup file because of error: HTTP 500 Internal Server Error\n\n"
                       "Production: Large.corvina"));
    const QStringList requests = proxy->requests();
    // Parts go up in order under names ending in their number, so the list stops at 1 and 2. A
    // third entry would mean that the run went on after the refusal.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests.at(0).endsWith(QLatin1Char('1'))) << requests.at(0).toStdString();
    EXPECT_TRUE(requests.at(1).endsWith(QLatin1Char('2'))) << requests.at(1).toStdString();
    EXPECT_TRUE(sentItems(QStringLiteral("aPg4CJ2D")).isEmpty());
    EXPECT_TRUE(snapshotsIn(documentsFolder()).isEmpty());
}

// A read-only production (another program has it open for changes) is backed up without being
// written; with its folder closed to writing the snapshot goes to a private folder, which goes
// with it. (The superuser writes every folder, so that half needs an ordinary user.)
TEST_F(CloudBackupCommandTest, ReadOnlyProductionIsBackedUpUnchanged)
{
    // A folder apart from Documents, because makeProduction() writes there and this one is going
    // to be closed.
    const QString folder = home() + QStringLiteral("/Closed");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Pilot.corvina");
    ASSERT_TRUE(QFile::copy(makeProduction(QStringLiteral("Source.corvina")), path));
    // Taken before open(), so the document finds the lock held and comes up read-only. The
    // variable has to live until the end of the test to keep it so.
    ProductionWriteLock::Taking elsewhere = ProductionWriteLock::take(path);
    ASSERT_EQ(elsewhere.outcome, ProductionWriteLock::Outcome::Taken);
    const bool closable = ::geteuid() != 0;
    // Mode 0555 still allows listing and reading but no new files, so it can be set only once the
    // production has been copied in. The mode is put back at the end so that the temporary home
    // can be removed.
    if (closable)
        ::chmod(QFile::encodeName(folder).constData(), 0555);
    const QByteArray before = sha256(path);
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->isReadOnly());
    // Folders of this name may already exist in the shared temporary directory, so the list is
    // compared with its earlier state and not with an empty one.
    const QStringList temporaryBefore =
        QDir(QDir::tempPath()).entryList({QStringLiteral("corvina-backup-*")}, QDir::Dirs);
    const Run run = backUp(document, folder);
    EXPECT_EQ(run.alert.message, QStringLiteral("Backup sent successfully.\n\nProduction: Pilot.corvina"));
    if (closable) {
        // No name may show up even briefly while the folder is closed. For the superuser the
        // snapshot can be made beside the production, so nothing is expected there.
        EXPECT_TRUE(run.snapshots.isEmpty());
    }
    EXPECT_TRUE(snapshotsIn(folder).isEmpty());
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({QStringLiteral("corvina-backup-*")}, QDir::Dirs),
              temporaryBefore);
    EXPECT_EQ(sha256(path), before);
    const QString container = sentItems(QStringLiteral("X9xKVM3O")).value(0).value(2);
    ASSERT_EQ(storage->list(container).size(), 1);
    const QString fetched = home() + QStringLiteral("/fetched");
    ASSERT_TRUE(storage->read(container, storage->list(container).first().name, fetched));
    // Compares schema and rows, not bytes, so a snapshot whose pages are arranged differently
    // still passes.
    EXPECT_EQ(dump(fetched), dump(path));
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// A snapshot cut off by a full disk: the alert says why, and nothing is left behind.
TEST_F(CloudBackupCommandTest, FullDiskStopsTheSnapshot)
{
    // The padding is 3 << 20 = 3145728 bytes and the limit below 1 << 20 = 1048576, so a full
    // snapshot cannot be written.
    const QString path = makeProduction(QStringLiteral("Pilot.corvina"), paddedTo(3 << 20));
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    // Listed with the document open, so files that belong to an open production are part of the
    // expected state.
    const QStringList before = QDir(documentsFolder()).entryList(QDir::Files | QDir::Hidden);
    Run run;
    {
        // Set after the production was written and opened, and gone before the checks, so that it
        // bears on the run alone.
        FileSizeLimit limit(1 << 20);
        ASSERT_TRUE(limit.isSet());
        run = backUp(document, documentsFolder());
    }
    EXPECT_EQ(run.alert.title, QStringLiteral("Backup"));
    EXPECT_FALSE(run.alert.message.isEmpty());
    EXPECT_FALSE(run.alert.message.startsWith(QStringLiteral("Backup sent successfully.")));
    // The snapshot comes before the first call to the service, so a run that fails there has not
    // asked for a grant.
    EXPECT_TRUE(peer.requestsOf(QStringLiteral("X9xKVM3O")).isEmpty());
    EXPECT_EQ(QDir(documentsFolder()).entryList(QDir::Files | QDir::Hidden), before);
}

// Both backup commands need an account and both addresses; a disabled command sends nothing.
TEST_F(CloudBackupCommandTest, CommandsFollowTheAccountAndAddresses)
{
    Document* document = open(makeProduction(QStringLiteral("Pilot.corvina")));
    ASSERT_NE(document, nullptr);
    const QString storageKey = QString::fromLatin1(BlobTransfer::StorageAddressKey);
    const QString serviceKey = QString::fromLatin1(ServiceAddress::ServiceAddressKey);
    const QString userKey = QStringLiteral("ccvuvoraviVozadiUserUUID");
    // The working addresses are read once, before any case replaces them.
    const QString storageAddress = UserDefaults::string(storageKey);
    const QString serviceAddress = UserDefaults::string(serviceKey);
    // Each row names the one setting it changes against a working account; the first row sets the
    // value it already has.
    const struct {
        const char* name;
        QString key;
        QString value;
        bool enabled;
    } cases[] = {
        {"logged in, both addresses", userKey, QString::fromLatin1(Customer), true},
        {"logged out", userKey, QString(), false},
        {"no storage address", storageKey, QString(), false},
        {"no service address", serviceKey, QString(), false},
        {"storage in the clear off loopback", storageKey, QStringLiteral("http://store.example.net/account"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three settings are put back before the case changes its own, otherwise the loss from
        // one row would disable the commands in the next.
        UserDefaults::setValue(userKey, QString::fromLatin1(Customer));
        UserDefaults::setValue(storageKey, storageAddress);
        UserDefaults::setValue(serviceKey, serviceAddress);
        UserDefaults::setValue(c.key, c.value);
        for (const char* item : {"menuCorvinaBackup", "menuCorvinaBackups"}) {
            QAction* action = app().action(QString::fromLatin1(item));
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(app().validateMenuItem(action), c.enabled) << item;
            if (!c.enabled) {
                peer.clearRequests();
                // Calls the command directly although validation has just turned it down, so the
                // command has to refuse by itself and not rely on a greyed menu item.
                app().perform(action, nullptr);
                settle();
                EXPECT_TRUE(peer.requests().isEmpty()) << item;
            }
        }
    }
}

// A document closed while its backup runs: the run finishes from its snapshot and still tells.
TEST_F(CloudBackupCommandTest, ARunOutlivesItsDocument)
{
    Document* document = open(makeProduction(QStringLiteral("Pilot.corvina")));
    ASSERT_NE(document, nullptr);
    const qsizetype before = alerts().size();
    ASSERT_TRUE(choose("menuCorvinaBackup"));
    // Closed right after the start, without waiting, so the run is still under way. settle()
    // carries out the deferred deletion, and document must not be used after it.
    document->close();
    settle();
    const AlertRequest alert = nextAlert(before);
    EXPECT_EQ(alert.title, QStringLiteral("Backup"));
    // Shown over whatever window is in front by then, it says which production it was of.
    EXPECT_EQ(alert.message, QStringLiteral("Backup sent successfully.\n\nProduction: Pilot.corvina"));
    // The record is still sent, and once only, although the document has gone.
    EXPECT_EQ(sentItems(QStringLiteral("aPg4CJ2D")).size(), 1);
    EXPECT_TRUE(snapshotsIn(documentsFolder()).isEmpty());
}
