// Cloud backups as a user meets them, with the maker's services played by a SOAP peer and the
// blob storage by the emulator, both on this computer: log in at the first start, back the new
// production up from the File menu, then fetch it again from the backups window of the Account
// menu into a file of the user's choice.
#if __has_include("JourneySupport.h")
#include "JourneySupport.h"
#include "ServiceTestSupport.h"
#include "app/CorvinaBackupsWindowController.h"
#include "app/Document.h"
#include "app/VuvoraviVozadiLoginViewController.h"
#include "app/VuvoraviVozadiLoginWindowController.h"
#include "platform/core/UserDefaults.h"
#include "support/BlobStorage.h"
#include "support/SoapPeer.h"
#include "sync/services/BlobTransfer.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using journey::JourneyTest;

class CloudBackupJourney : public JourneyTest
{
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        ASSERT_TRUE(storage.start()) << storage.failure().toStdString();
        ASSERT_TRUE(listenAsTheServices(peer));
        peer.setBlobStorage(&storage);
        UserDefaults::setValue(QString::fromLatin1(BlobTransfer::StorageAddressKey), storage.address());
    }

    void TearDown() override
    {
        peer.close();
        JourneyTest::TearDown();
        storage.stop();
    }

    BlobStorage storage;
    SoapPeer peer;
};

TEST_F(CloudBackupJourney, BackUpThenDownloadFromTheBackupsWindow)
{
    peer.reply(QStringLiteral("X572"), QStringLiteral("SUCCESS|AB12-CD|dev7|0"));
    peer.reply(QStringLiteral("Fj97mp8G"), QStringLiteral("Success|TRAINED"));
    answerAlert(1, QStringLiteral("Corvina Account"));
    answerDialog(QStringLiteral("VuvoraviVozadiLoginWindowController"), [this](QDialog& dialog) {
        auto* view = dynamic_cast<VuvoraviVozadiLoginWindowController&>(dialog).contentViewController();
        typeInto(view->tfLogin(), QStringLiteral("rexh"), false);
        typeInto(view->tfPassword(), QStringLiteral("s3cret-pw"), false);
        answerAlert(1, QStringLiteral("System Account"));
        click(view->cmdLogin());
        return dialog.result();
    });
    Document* document = newProduction(QStringLiteral("Pilot.corvina"));
    ASSERT_TRUE(document);
    EXPECT_TRUE(waitUntil([this] { return app().serviceClient().pending() == 0; }));
    QWidget* window = document->window();

    // File > Back Up to the Cloud: the progress shows, then the alert.
    answerAlert(1, QStringLiteral("Backup"));
    ASSERT_TRUE(choose(window, QStringLiteral("File > Back Up to the Cloud")));
    EXPECT_TRUE(document->actProgress()->isVisible());
    step(window, QStringLiteral("backing-up"));
    ASSERT_TRUE(waitUntil(
        [this] { return !alerts().isEmpty() && alerts().last().title == QLatin1String("Backup"); }, 60000));
    EXPECT_EQ(alerts().last().message,
              QStringLiteral("Backup sent successfully.\n\nProduction: Pilot.corvina"));
    EXPECT_FALSE(document->actProgress()->isVisible());

    // Account > Corvina Backups…: the backup is listed; download it beside the production.
    const QString target = documentsFolder() + QStringLiteral("/Pilot restored.corvina");
    answerDialog(QStringLiteral("CorvinaBackupsWindowController"), [&](QDialog& dialog) {
        auto& backups = dynamic_cast<CorvinaBackupsWindowController&>(dialog);
        EXPECT_TRUE(waitUntil([&] { return !backups.isBusy(); }));
        EXPECT_EQ(backups.tvBackups()->model()->rowCount(), 1);
        EXPECT_EQ(backups.tvBackups()->model()->index(0, 0).data().toString(), QStringLiteral("Pilot"));
        clickRow(backups.tvBackups(), 0);
        step(&dialog, QStringLiteral("backups"));
        answerPanel(target);
        answerAlert(1, QStringLiteral("Corvina Backups"));
        click(backups.cmdDownload());
        EXPECT_TRUE(waitUntil([&] { return !backups.isBusy(); }, 60000));
        click(backups.cmdDone());
        return dialog.result();
    });
    ASSERT_TRUE(choose(window, QStringLiteral("Account > Corvina Backups…")));
    settle();
    ASSERT_FALSE(alerts().isEmpty());
    EXPECT_EQ(alerts().last().message, QStringLiteral("Backup file downloaded successfully."));
    QFile restored(target);
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.read(16), QByteArray("SQLite format 3\0", 16));
    restored.close();
    // The restored file opens as a production.
    Document* reopened = openProduction(target);
    ASSERT_TRUE(reopened);
    step(reopened->window(), QStringLiteral("restored"));
    expectAllAnswered();
}
#endif
