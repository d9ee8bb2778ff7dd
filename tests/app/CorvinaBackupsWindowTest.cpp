/*
 * Works the window that lists, deletes and downloads backups, with real mouse clicks on its table
 * and buttons. inBackupsWindow() opens it from the menu and runs a test's body inside the modal
 * dialog responder, between a wait for the list and a wait for the last request. The peer answers
 * E4au7Dvo for the list, xj83Btw8 for a deletion and xu2b5JrU for a download, while the parts
 * themselves come from blob storage through the fault proxy. Download tests compare hashes of the
 * target file, which has to be either wholly replaced or left as it was.
 */
#include "CloudBackupTestSupport.h"
#include "app/CorvinaBackupsWindowController.h"
#include "app/Document.h"
#include "app/ProductionWriteLock.h"
#include "store/Utilities.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/Screenshot.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

namespace
{

// Selects the row as a user would. The rectangle is in viewport coordinates, so the click goes to
// the viewport and not to the view; the window must be shown and the row within the visible part.
void clickRow(QTableView* view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// The column's texts from top to bottom, as the view displays them.
QStringList column(const QTableView* view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

// The form in which a file name travels to and from the service; the window has to turn it back
// into a readable title.
QString scrambled(const char* text)
{
    return Utilities::stringWithEncryption(QString::fromUtf8(text));
}

// The passing files and journals a download may leave beside its target.
QStringList leftoversIn(const QString& folder)
{
    QStringList found;
    // Hidden files are included because a leftover may start with a dot.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (name.contains(QLatin1String(".partial-")))
            found << name;
    return found;
}

} // namespace

class CorvinaBackupsWindowTest : public CloudBackupTest
{
protected:
    void SetUp() override
    {
        CloudBackupTest::SetUp();
        // The date column is written in the default locale's short form, so a fixed locale keeps
        // expected texts such as 3/5/24 the same on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        CloudBackupTest::TearDown();
    }

    // Opens the window through the Account menu and runs body on it once its list has come.
    void inBackupsWindow(const std::function<void(CorvinaBackupsWindowController& window)>& body)
    {
        // Shows that the body was reached. Without it, a window that never opened would skip all
        // of the body's checks and the test would pass.
        bool ran = false;
        // Stands in for the dialog's own loop and returns its result. It holds body and ran by
        // reference, so the dialog has to be over before this method returns.
        ModalDialog::setResponder([&](QDialog& dialog) {
            auto* window = qobject_cast<CorvinaBackupsWindowController*>(&dialog);
            EXPECT_NE(window, nullptr);
            // Another kind of dialog is turned away, and ran stays false, so the failure shows up
            // after the menu call too.
            if (!window)
                return int(QDialog::Rejected);
            // The responder has to show the window itself; clicks and isVisible() checks need it
            // on screen.
            window->show();
            // The list is fetched in the background, so rows and buttons mean nothing until the
            // window is idle.
            EXPECT_TRUE(waitFor([&] { return !window->isBusy(); }));
            ran = true;
            body(*window);
            // A request begun by the last step of the body has to finish while the window still
            // exists.
            EXPECT_TRUE(waitFor([&] { return !window->isBusy(); }));
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(choose("menuCorvinaBackups"));
        settle();
        EXPECT_TRUE(ran);
    }

    // Backs the production up through the File menu; the alert's message.
    QString backUp(Document* document)
    {
        const qsizetype before = alerts().size();
        // The alert count is taken before this call, so the message returned belongs to this
        // backup and not to an earlier one.
        EXPECT_TRUE(choose("menuCorvinaBackup"));
        (void)document;
        return nextAlert(before).message;
    }

    // Downloads the row into the target through the window; the alerts that followed.
    QList<AlertRequest> downloadRow(CorvinaBackupsWindowController& window, int row, const QString& target)
    {
        clickRow(window.tvBackups(), row);
        // The path must be queued before the button is pressed, since the panel asks for it during
        // the click; an empty queue would count as Cancel.
        answerPanels({target});
        const qsizetype before = alerts().size();
        // A target that is refused at once can end the download within the click, so the busy
        // state below is checked only while isDownloading() still holds.
        QTest::mouseClick(window.cmdDownload(), Qt::LeftButton);
        // While it runs, nothing else can start and the window cannot be closed by Done.
        if (window.isDownloading()) {
            EXPECT_FALSE(window.cmdDownload()->isEnabled());
            EXPECT_FALSE(window.cmdDelete()->isEnabled());
            EXPECT_FALSE(window.cmdDone()->isEnabled());
            EXPECT_TRUE(window.actDownloading()->isVisible());
            EXPECT_TRUE(window.lblDownloading()->isVisible());
        }
        EXPECT_TRUE(waitFor([&] { return !window.isDownloading(); }, 180000));
        settle();
        // Alerts from before the click are cut off, so callers can expect a size of 1 whatever
        // came earlier.
        return alerts().mid(before);
    }
};

TEST_F(CorvinaBackupsWindowTest, ListsTheServicesBackups)
{
    // After the status, fields come in threes: id, scrambled name, date. Here 7 and 9 are
    // complete, while 11 has a name but no date, so eight fields give two rows and the last two
    // are dropped.
    const QString list =
        QStringLiteral("Success|7|%1|03/05/2024 14:07:09 PM|9|%2|12/31/2023 08:00:00 AM|11|%3")
            .arg(scrambled("Pilot.corvina"), scrambled("Second Unit.v2.corvina"), scrambled("x"));
    // titles and dates are the two columns expected; an empty alert means that none may appear. A
    // reply too short for a whole entry is an empty list and no error.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QStringList titles;
        QStringList dates;
        QString alert;
    } cases[] = {
        {"status alone",
         [&] { peer.reply(QStringLiteral("E4au7Dvo"), QStringLiteral("Success|")); },
         {},
         {},
         {}},
        {"two fields",
         [&] { peer.reply(QStringLiteral("E4au7Dvo"), QStringLiteral("Success|7|x")); },
         {},
         {},
         {}},
        {"two backups and a partial one",
         [&] { peer.reply(QStringLiteral("E4au7Dvo"), list); },
         {QStringLiteral("Pilot"), QStringLiteral("Second Unit.v2")},
         {QStringLiteral("3/5/24  14:07:09 PM"), QStringLiteral("12/31/23  08:00:00 AM")},
         {}},
        {"unreadable date",
         [&] {
             // The text "soon" is no date. The backup is still listed, with a single space in the
             // date column, so it can be selected like any other.
             peer.reply(QStringLiteral("E4au7Dvo"),
                        QStringLiteral("Success|7|%1|soon").arg(scrambled("A.corvina")));
         },
         {QStringLiteral("A")},
         {QStringLiteral(" ")},
         {}},
        {"refused",
         [&] { peer.reply(QStringLiteral("E4au7Dvo"), QStringLiteral("Failure")); },
         {},
         {},
         QStringLiteral("Unable to retrieve backup file list.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The alerts are counted per case, so those of the case before have to go.
        forgetRequests();
        c.arrange();
        inBackupsWindow([&](CorvinaBackupsWindowController& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Corvina Backups"));
            EXPECT_EQ(window.tvBackups()->model()->headerData(0, Qt::Horizontal).toString(),
                      QStringLiteral("Title"));
            EXPECT_EQ(window.tvBackups()->model()->headerData(1, Qt::Horizontal).toString(),
                      QStringLiteral("BackupDate"));
            // Just the last extension is removed: "Second Unit.v2.corvina" becomes "Second
            // Unit.v2".
            EXPECT_EQ(column(window.tvBackups(), 0), c.titles);
            // The day is rewritten in the locale's short form and the time is kept as it was sent:
            // "03/05/2024 14:07:09 PM" becomes "3/5/24  14:07:09 PM", with two spaces between.
            EXPECT_EQ(column(window.tvBackups(), 1), c.dates);
            // Nothing is selected when the window opens, and both buttons need a row to work on.
            EXPECT_FALSE(window.cmdDelete()->isEnabled());
            EXPECT_FALSE(window.cmdDownload()->isEnabled());
            if (!c.titles.isEmpty()) {
                clickRow(window.tvBackups(), 0);
                EXPECT_TRUE(window.cmdDelete()->isEnabled());
                EXPECT_TRUE(window.cmdDownload()->isEnabled());
                // Clearing the selection must disable the buttons again, not merely leave them as
                // the last click set them.
                window.tvBackups()->clearSelection();
                EXPECT_FALSE(window.cmdDelete()->isEnabled());
                EXPECT_FALSE(window.cmdDownload()->isEnabled());
            }
        });
        const QList<QStringList> sent = sentItems(QStringLiteral("E4au7Dvo"));
        ASSERT_FALSE(sent.isEmpty());
        // Without item 0, the request holds the customer and an empty second item.
        EXPECT_EQ(sent.last().mid(1), (QStringList{QString::fromLatin1(Customer), QString()}));
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(alerts().isEmpty());
        } else {
            ASSERT_EQ(alerts().size(), 1);
            EXPECT_EQ(alerts().first().title, QStringLiteral("Corvina Backups"));
            EXPECT_EQ(alerts().first().message, c.alert);
        }
        peer.clearRequests();
    }
}

TEST_F(CorvinaBackupsWindowTest, AListThatCannotBeFetchedIsNoEmptyList)
{
    const QString list = QStringLiteral("E4au7Dvo");
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
    } cases[] = {
        {"service down", [&] { peer.close(); }, "the service could not be reached"},
        {"HTTP 500",
         [&] {
             peer.play(list, {SoapPeer::Play::Http500, QString(), 0});
         },
         "the service answered with an error (HTTP 500)"},
        {"broken XML",
         [&] {
             peer.play(list, {SoapPeer::Play::BrokenXml, QString(), 0});
         },
         "the service's answer could not be read"},
        {"no status", [&] { peer.reply(list, QStringLiteral("Hello")); },
         "the service's answer could not be read"},
        {"no answer in time",
         [&] {
             // Shortened for this case alone, so that the answer that never comes is given up
             // soon; the end of the loop puts the usual limits back.
             ServiceClient::setTimeouts(ServiceTimeout::Backup, {800, 800});
             peer.play(list, {SoapPeer::Play::Never, QString(), 0});
         },
         "the service did not answer in time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case closed the peer and left its port at zero, so it has to listen again
        // before the next case.
        if (!peer.port()) {
            ASSERT_TRUE(listenAsTheServices(peer));
        }
        AlertWindowController::clearRequests();
        c.arrange();
        inBackupsWindow([&](CorvinaBackupsWindowController& window) {
            // No rows alone would look like an account without backups; the status label has to
            // say that the fetch failed, and why.
            EXPECT_EQ(window.tvBackups()->model()->rowCount(), 0);
            EXPECT_TRUE(window.lblListStatus()->isVisible());
            EXPECT_TRUE(window.lblListStatus()->text().startsWith(
                QStringLiteral("The list of backups could not be fetched: %1").arg(QLatin1String(c.reason))))
                << window.lblListStatus()->text().toStdString();
            if (QLatin1String(c.name) == QLatin1String("service down")) {
                // One failing case is enough for the picture, and the fixed size keeps it
                // comparable.
                window.resize(600, 360);
                settle();
                screenshot::save(window, QStringLiteral("CorvinaBackupsWindowController-service-down"));
            }
        });
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts().first().title, QStringLiteral("Corvina Backups"));
        // The blank line shows that a reason follows. When the service itself refuses the list,
        // the same sentence stands alone, as the test above expects.
        EXPECT_TRUE(
            alerts().first().message.startsWith(QStringLiteral("Unable to retrieve backup file list.\n\n")))
            << alerts().first().message.toStdString();
        ServiceClient::resetTimeouts();
    }

    // A list that fails after one that came keeps none of the earlier rows.
    for (const char* name : {"One.corvina", "Two.corvina"})
        peer.addBackup({0, QString::fromLatin1(Customer), QStringLiteral("k"), QStringLiteral("c"),
                        scrambled(name), QString(), QStringLiteral("01/02/2024 10:00:00"), 1});
    AlertWindowController::clearRequests();
    inBackupsWindow([&](CorvinaBackupsWindowController& window) {
        ASSERT_EQ(window.tvBackups()->model()->rowCount(), 2);
        EXPECT_FALSE(window.lblListStatus()->isVisible());
        // Set after the first list has arrived. The deletion can therefore succeed while the fetch
        // that follows it fails.
        peer.play(list, {SoapPeer::Play::Http500, QString(), 0});
        clickRow(window.tvBackups(), 0);
        // The first answer is Yes to the question about deleting, the second dismisses the alert
        // about the list.
        answerAlerts({1, 1});
        QTest::mouseClick(window.cmdDelete(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return !window.isBusy(); }));
        // One deletion would leave one of the two rows; none may remain, because what they show is
        // no longer confirmed by the service. The records behind the table have to be emptied with
        // it.
        EXPECT_EQ(window.tvBackups()->model()->rowCount(), 0);
        EXPECT_EQ(window.corvinaBackupFiles().size(), 0);
        EXPECT_TRUE(window.lblListStatus()->isVisible());
        EXPECT_FALSE(window.cmdDelete()->isEnabled());
        EXPECT_FALSE(window.cmdDownload()->isEnabled());
    });
}

TEST_F(CorvinaBackupsWindowTest, DeletesAfterTheQuestion)
{
    // The id is kept to show later that the deletion names the right backup.
    const qint64 first =
        peer.addBackup({0, QString::fromLatin1(Customer), QStringLiteral("k"), QStringLiteral("c"),
                        scrambled("One.corvina"), QString(), QStringLiteral("01/02/2024 10:00:00"), 1});
    peer.addBackup({0, QString::fromLatin1(Customer), QStringLiteral("k"), QStringLiteral("d"),
                    scrambled("Two.corvina"), QString(), QStringLiteral("01/03/2024 10:00:00"), 1});
    inBackupsWindow([&](CorvinaBackupsWindowController& window) {
        ASSERT_EQ(column(window.tvBackups(), 0), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));

        // No: nothing is sent.
        clickRow(window.tvBackups(), 0);
        // Button 2 is No. It is also the default button, so pressing Return by accident deletes
        // nothing.
        answerAlerts({2});
        QTest::mouseClick(window.cmdDelete(), Qt::LeftButton);
        ASSERT_EQ(alerts().size(), 1);
        const AlertRequest& question = alerts().first();
        EXPECT_EQ(question.title, QStringLiteral("Corvina Backups"));
        EXPECT_EQ(question.message, QStringLiteral("Are you sure you want to delete this backup?"));
        EXPECT_EQ(question.button1Caption, QStringLiteral("Yes"));
        EXPECT_EQ(question.button2Caption, QStringLiteral("No"));
        EXPECT_EQ(question.defaultButton, 2);
        // Gives a request sent by mistake the chance to go out; without this the check below could
        // pass too early.
        settle();
        EXPECT_TRUE(peer.requestsOf(QStringLiteral("xj83Btw8")).isEmpty());

        // Yes: the row's backup goes and the list comes again without it.
        answerAlerts({1});
        // The row is not clicked again, so this also shows that answering No keeps the selection.
        QTest::mouseClick(window.cmdDelete(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return !window.isBusy(); }));
        const QList<QStringList> deleted = sentItems(QStringLiteral("xj83Btw8"));
        ASSERT_EQ(deleted.size(), 1);
        // The backup is identified by its id from the service and not by its place in the table.
        EXPECT_EQ(deleted.first().mid(1),
                  (QStringList{QString::fromLatin1(Customer), QString::number(first)}));
        EXPECT_EQ(column(window.tvBackups(), 0), QStringList{QStringLiteral("Two")});

        // Refused: its alert.
        peer.reply(QStringLiteral("xj83Btw8"), QStringLiteral("Failure"));
        // The refreshed list has no selection to rely on, so the remaining row is chosen anew.
        clickRow(window.tvBackups(), 0);
        answerAlerts({1});
        // The question about deleting lands at index before, so the refusal is the one after it,
        // at before + 1.
        const qsizetype before = alerts().size();
        QTest::mouseClick(window.cmdDelete(), Qt::LeftButton);
        const AlertRequest refusal = nextAlert(before + 1);
        EXPECT_EQ(refusal.message, QStringLiteral("Unable to delete this backup."));
    });
}

// A backup sent by the File menu comes back through the window, over an existing file.
TEST_F(CorvinaBackupsWindowTest, DownloadsRoundTrip)
{
    // The second row pads with 106496000 - 2097152 = 104398848 zero bytes, enough for the backup
    // to be sent in three parts.
    const struct {
        const char* name;
        qint64 padding;
        int parts;
    } cases[] = {
        {"one part", 0, 1},
        {"three parts", 106496000, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives Round1.corvina and Round3.corvina, so the name proposed by the file panel shows
        // which backup was chosen.
        const QString name = QStringLiteral("Round%1.corvina").arg(c.parts);
        const QString path =
            c.padding ? makeProduction(
                            name,
                            [&](sqlite3* db) {
                                const QByteArray sql =
                                    "CREATE TABLE Padding(Bytes BLOB); INSERT INTO Padding VALUES(zeroblob(" +
                                    QByteArray::number(c.padding - 2 * 1024 * 1024) + "));";
                                sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
                            })
                      : makeProduction(name);
        Document* document = open(path);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(backUp(document).startsWith(QStringLiteral("Backup sent successfully.\n\nProduction: ")));
        // Taken from the last record, that of the backup just made: item 2 is the container, 3 the
        // blob name and 9 the number of parts.
        const QStringList recorded = sentItems(QStringLiteral("aPg4CJ2D")).last();
        ASSERT_EQ(recorded.value(9), QString::number(c.parts));
        const QString container = recorded.value(2);
        const QString blobName = recorded.value(3);
        // The snapshot as it went up, joined from storage.
        const QString uploaded = home() + QStringLiteral("/uploaded");
        QFile::remove(uploaded);
        {
            QFile joined(uploaded);
            ASSERT_TRUE(joined.open(QIODevice::WriteOnly));
            // The parts are joined in the order of the listing, so it has to run 1, 2, 3 for the
            // hash further down to match.
            const QList<BlobStorage::Blob> blobs = storage->list(container);
            ASSERT_EQ(blobs.size(), c.parts);
            for (const BlobStorage::Blob& blob : blobs) {
                const QString part = home() + QStringLiteral("/part");
                ASSERT_TRUE(storage->read(container, blob.name, part));
                QFile in(part);
                ASSERT_TRUE(in.open(QIODevice::ReadOnly));
                // Copied in steps of 1 MiB, so that a large part is not held in memory as a whole.
                while (!in.atEnd())
                    joined.write(in.read(1 << 20));
                in.close();
                QFile::remove(part);
            }
        }
        const QString target = documentsFolder() + QStringLiteral("/Fetched.corvina");
        {
            // The target exists already, with other content, so the download has to replace a file
            // and not just create one.
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old bytes");
        }
        // Clears away the backup's own traffic, so that its PUTs, alert and service calls are not
        // counted as the download's.
        proxy->clear();
        forgetRequests();
        peer.clearRequests();
        inBackupsWindow([&](CorvinaBackupsWindowController& window) {
            // The last row is the backup made in this case; in the second round the first round's
            // backup is still listed ahead of it.
            const int row = int(window.corvinaBackupFiles().size()) - 1;
            ASSERT_GE(row, 0);
            const qsizetype asked = peer.requestsOf(QStringLiteral("xu2b5JrU")).size();
            const QList<AlertRequest> shown = downloadRow(window, row, target);
            // One call to the service covers the whole download, with three parts as with one.
            EXPECT_EQ(peer.requestsOf(QStringLiteral("xu2b5JrU")).size(), asked + 1);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.first().message, QStringLiteral("Backup file downloaded successfully."));
            EXPECT_TRUE(window.cmdDone()->isEnabled());
            EXPECT_TRUE(window.cmdDownload()->isEnabled());
        });
        ASSERT_EQ(panels().size(), 1);
        EXPECT_EQ(panels().first().title, QStringLiteral("Select File Location"));
        EXPECT_EQ(panels().first().proposedName, name);
        EXPECT_EQ(panels().first().folder, documentsFolder());
        // Compared with the bytes that were uploaded and not with the production, since a snapshot
        // need not be byte for byte the file it was taken from.
        EXPECT_EQ(sha256(target), sha256(uploaded));
        EXPECT_TRUE(leftoversIn(documentsFolder()).isEmpty());

        const QStringList asked = sentItems(QStringLiteral("xu2b5JrU")).value(0);
        const QString fileName = asked.value(4);
        QStringList expected;
        // A single part is fetched under the bare file name. With three parts and a name f the
        // proxy must see f1, f2 and f3, in that order and once each.
        if (c.parts == 1)
            expected << QStringLiteral("GET /devstoreaccount1/%1/%2").arg(asked.value(3), fileName);
        else
            for (int part = 1; part <= c.parts; ++part)
                expected << QStringLiteral("GET /devstoreaccount1/%1/%2%3")
                                .arg(asked.value(3), fileName)
                                .arg(part);
        EXPECT_EQ(proxy->requests(), expected);
        // The service is also told how many parts were fetched, in item 4 of this call.
        EXPECT_EQ(sentItems(QStringLiteral("m9Q83eZz")).value(0).value(4), QString::number(c.parts));
        Q_UNUSED(blobName);
        document->close();
        settle();
        QFile::remove(uploaded);
    }
}

TEST_F(CorvinaBackupsWindowTest, FailedDownloadsKeepTheTarget)
{
    LogCapture log;
    // The padding of 110000000 bytes makes a backup of three parts, so a fault in the second
    // leaves one part already fetched and one never reached.
    const QString path = makeProduction(QStringLiteral("Parts.corvina"), [](sqlite3* db) {
        sqlite3_exec(db, "CREATE TABLE Padding(Bytes BLOB); INSERT INTO Padding VALUES(zeroblob(110000000));",
                     nullptr, nullptr, nullptr);
    });
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(backUp(document).startsWith(QStringLiteral("Backup sent successfully.\n\nProduction: ")));
    ASSERT_EQ(sentItems(QStringLiteral("aPg4CJ2D")).last().value(9), QStringLiteral("3"));
    // Adds a second backup whose blob holds the word "hello". Its transfer succeeds, so what must
    // stop it is the check that the fetched file is a production.
    const qint64 textBackup = [&] {
        EXPECT_TRUE(
            storage->write(QStringLiteral("textcontainer"), QStringLiteral("note"), QStringLiteral("hello")));
        return peer.addBackup({0, QString::fromLatin1(Customer), QStringLiteral("textcontainer"),
                               QStringLiteral("note"), scrambled("Note.corvina"), QString(),
                               QStringLiteral("01/02/2024 10:00:00"), 1});
    }();
    Q_UNUSED(textBackup);

    const QString target = documentsFolder() + QStringLiteral("/Kept.corvina");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old bytes");
    }
    // The hash of the old bytes, which every failure below has to leave in place.
    const QByteArray kept = sha256(target);
    const struct {
        const char* name;
        int row; // 0 the 3-part backup, 1 the text blob
        std::function<void()> arrange;
        // Matched against the end of the alert. An empty reason leaves that check out, as for the
        // connection cut in mid-transfer.
        QString reason;
    } cases[] = {
        {"second part missing", 0, [&] { proxy->spoil(2, FaultProxy::Fault::Status, 404); },
         QStringLiteral("HTTP 404 Not Found")},
        {"second part cut short", 0, [&] { proxy->spoil(2, FaultProxy::Fault::Cut); }, QString()},
        {"a text blob", 1, [] {}, QStringLiteral("The downloaded file is not a production.")},
        {"service refuses", 0, [&] { peer.reply(QStringLiteral("xu2b5JrU"), QStringLiteral("Failure")); },
         QStringLiteral("Failure")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before arrange(): it drops the previous fault and its record of requests, and
        // arrange() may then set a new one.
        proxy->clear();
        forgetRequests();
        c.arrange();
        inBackupsWindow([&](CorvinaBackupsWindowController& window) {
            const QList<AlertRequest> shown = downloadRow(window, c.row, target);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.first().title, QStringLiteral("Corvina Backups"));
            EXPECT_TRUE(shown.first().message.startsWith(QStringLiteral("Unable to download this backup.\n")))
                << shown.first().message.toStdString();
            if (!c.reason.isEmpty()) {
                EXPECT_TRUE(shown.first().message.endsWith(c.reason)) << shown.first().message.toStdString();
            }
            // The address of a download carries the access signature too, and an error text built
            // from it would show that to the user.
            EXPECT_FALSE(shown.first().message.contains(QStringLiteral("sig=")));
            // The window has to be usable again after a failure, with the row still selected, so
            // that the user can try once more or leave.
            EXPECT_TRUE(window.cmdDone()->isEnabled());
            EXPECT_TRUE(window.cmdDownload()->isEnabled());
            EXPECT_TRUE(window.cmdDelete()->isEnabled());
            EXPECT_FALSE(window.actDownloading()->isVisible());
        });
        EXPECT_EQ(sha256(target), kept);
        // The part that did arrive must not stay behind under a passing name.
        EXPECT_TRUE(leftoversIn(documentsFolder()).isEmpty());
    }

    // Refused before any request: the open production's own file, and a file another holds.
    const auto refusedBeforeAnyRequest = [&](const QString& chosen) {
        forgetRequests();
        // Emptied just before the attempt, so that the check for no download request speaks of
        // this attempt alone.
        peer.clearRequests();
        inBackupsWindow([&](CorvinaBackupsWindowController& window) {
            const QList<AlertRequest> shown = downloadRow(window, 0, chosen);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown.first().message.startsWith(QStringLiteral("Unable to download this backup.")));
        });
        EXPECT_TRUE(peer.requestsOf(QStringLiteral("xu2b5JrU")).isEmpty());
    };
    // The production is still open here. Writing a download over it would pull the file from under
    // its document, so its bytes must not change either.
    const QByteArray own = sha256(path);
    refusedBeforeAnyRequest(path);
    EXPECT_EQ(sha256(path), own);
    {
        // The lock is held by the test itself for the length of this block; the window has to
        // treat it like that of any other holder.
        ProductionWriteLock::Taking held = ProductionWriteLock::take(target);
        ASSERT_EQ(held.outcome, ProductionWriteLock::Outcome::Taken);
        refusedBeforeAnyRequest(target);
    }
    EXPECT_EQ(sha256(target), kept);

    // A full disk cuts the download off: the target keeps its bytes.
    {
        forgetRequests();
        inBackupsWindow([&](CorvinaBackupsWindowController& window) {
            // Set inside the body, once the window has its list, so that it bears on the download
            // alone. The limit is 20 << 20 = 20971520 bytes, far below the padding of 110000000.
            FileSizeLimit limit(20 << 20);
            ASSERT_TRUE(limit.isSet());
            const QList<AlertRequest> shown = downloadRow(window, 0, target);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(
                shown.first().message.startsWith(QStringLiteral("Unable to download this backup.\n")));
        });
        EXPECT_EQ(sha256(target), kept);
        EXPECT_TRUE(leftoversIn(documentsFolder()).isEmpty());
    }
    // Looks through the lines of the whole test, so the signature must be absent from the log on
    // each of the failing paths above as well as for the backup.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("sig="))) << line.toStdString();
}

TEST_F(CorvinaBackupsWindowTest, Screenshot)
{
    // Three names are enough to show a list with rows above and below the selected one.
    for (const char* name : {"Pilot.corvina", "Second Unit.corvina", "Pickups Week 3.corvina"})
        peer.addBackup({0, QString::fromLatin1(Customer), QStringLiteral("k"), QStringLiteral("c"),
                        scrambled(name), QString(), QStringLiteral("03/05/2024 14:07:09"), 1});
    inBackupsWindow([&](CorvinaBackupsWindowController& window) {
        ASSERT_EQ(window.tvBackups()->model()->rowCount(), 3);
        // Fixed, so that the size of the saved image can be compared below.
        window.resize(600, 360);
        // With the middle row selected the picture shows the highlight and the enabled buttons.
        clickRow(window.tvBackups(), 1);
        settle();
        const QImage image = screenshot::save(window, QStringLiteral("CorvinaBackupsWindowController"));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(600, 360));
        // An image that was saved but never painted would have hardly any colours; more than three
        // means that there is content in it.
        EXPECT_GT(screenshot::colours(image), 3);
    });
}
