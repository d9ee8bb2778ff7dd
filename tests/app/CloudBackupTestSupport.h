#pragma once

#include "ServiceTestSupport.h"
#include "platform/widgets/ModalDialog.h"
#include "support/BlobStorage.h"
#include "sync/services/BlobTransfer.h"

#include <QAction>
#include <QDir>

// The application with the maker's services played by the SOAP peer, its backups kept in blob
// storage (the emulator, shared by the suite's tests) behind a fault proxy, and an account
// logged in: the service and storage addresses set, the customer the account's user UUID.
class CloudBackupTest : public ServiceTest
{
protected:
    static constexpr const char* Customer = "5f1c0b9e-2d4a-4c4e-9d7b-0a6c1e2f3b4d";

    static void SetUpTestSuite() { startSuiteStorage(storage, failure); }
    static void TearDownTestSuite() { stopSuiteStorage(storage); }

    void SetUp() override
    {
        ServiceTest::SetUp();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        peer.setBlobStorage(storage);
        proxy = std::make_unique<FaultProxy>(storage->port());
        ASSERT_TRUE(proxy->listen());
        UserDefaults::setValue(QString::fromLatin1(BlobTransfer::StorageAddressKey),
                               storage->addressThrough(proxy->port()));
        UserDefaults::setValue(QStringLiteral("ccvuvoraviVozadiUserUUID"), QString::fromLatin1(Customer));
        UserDefaults::setValue(QStringLiteral("ccvuvoraviVozadiUserName"), QStringLiteral("script"));
    }

    void TearDown() override
    {
        ModalDialog::setResponder({});
        proxy.reset();
        ServiceTest::TearDown();
    }

    // Chooses the menu item as the user does; false when it is disabled.
    bool choose(const char* item)
    {
        QAction* action = app().action(QString::fromLatin1(item));
        if (!action || !app().validateMenuItem(action))
            return false;
        action->trigger();
        return true;
    }

    // Waits for the next alert after the count given; its request, or an empty one.
    AlertRequest nextAlert(qsizetype after, int timeoutMs = 120000)
    {
        if (!waitFor([&] { return alerts().size() > after; }, timeoutMs))
            return {};
        return alerts().at(after);
    }

    // The names in the folder that look like a snapshot: 36 characters, no extension.
    static QStringList snapshotsIn(const QString& folder)
    {
        QStringList found;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (name.size() == 36 && !name.contains(QLatin1Char('.')))
                found << name;
        return found;
    }

    static inline BlobStorage* storage = nullptr;
    static inline QString failure;
    std::unique_ptr<FaultProxy> proxy;
};
