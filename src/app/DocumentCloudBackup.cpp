// The production document's cloud backup: a snapshot of the open file sent to blob storage.

#include "app/AlertWindowController.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "sync/services/BlobTransfer.h"
#include "sync/services/CloudBackup.h"
#include "sync/services/ServiceAddress.h"
#include "ui_Document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace
{

QString customerID()
{
    return UserDefaults::string(QStringLiteral("ccvuvoraviVozadiUserUUID"));
}

// The backup's ending, naming the production it was of: a run may end after its document has
// closed, over another production's window.
void showBackupAlert(const QString& message, const QString& production)
{
    AlertWindowController::run(LocalizedStrings::text(CloudBackupTexts::BackupTitle),
                               LocalizedStrings::text(message) + QStringLiteral("\n\n") +
                                   LocalizedStrings::text("Production: %1").arg(production),
                               LocalizedStrings::text("OK"));
}

// A folder of its own for a snapshot that cannot go beside the production (mode 0700).
QString privateFolder()
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/corvina-backup-XXXXXX"));
    if (!folder.isValid())
        return QString();
    folder.setAutoRemove(false);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    return folder.path();
}

} // namespace

bool Document::cloudBackupsAvailable()
{
    return !customerID().isEmpty() &&
           ServiceAddress::endpoint(ServiceAddress::Service::Company).has_value() &&
           !BlobTransfer::storageAddress().isEmpty();
}

QWidget* Document::actProgress() const
{
    return m_ui ? m_ui->actProgress : nullptr;
}

QLabel* Document::lblBackingUp() const
{
    return m_ui ? m_ui->lblBackingUp : nullptr;
}

void Document::menuCorvinaBackup()
{
    if (!m_file || m_backingUp || !cloudBackupsAvailable())
        return;
    const auto showProgress = [](Document* document, bool on) {
        if (!document)
            return;
        document->m_backingUp = on;
        if (QWidget* progress = document->actProgress())
            progress->setVisible(on);
        if (QLabel* label = document->lblBackingUp())
            label->setVisible(on);
    };
    showProgress(this, true);

    // The snapshot C: the database's online copy, beside the production or in a private folder
    // when that folder cannot be written (a read-only production is never written itself).
    const QString name = Utilities::stringWithUUID().toLower();
    QString folder = QFileInfo(m_thisFileName).absolutePath();
    QString ownFolder;
    if (!QFileInfo(folder).isWritable()) {
        ownFolder = privateFolder();
        folder = ownFolder;
    }
    const QString snapshot = folder + QLatin1Char('/') + name;
    const QString production = QFileInfo(m_thisFileName).fileName();
    QFile::remove(snapshot);
    const ProductionFileOutcome copied =
        folder.isEmpty() ? ProductionFileOutcome{false, {}, {}, {}} : copyDatabaseTo(snapshot);
    if (!copied.succeeded) {
        QFile::remove(snapshot);
        if (!ownFolder.isEmpty())
            QDir(ownFolder).removeRecursively();
        showProgress(this, false);
        showBackupAlert(copied.alertText.isEmpty() ? QStringLiteral("Unable to send the backup.")
                                                   : copied.alertText,
                        production);
        return;
    }

    CloudBackupUpload::Source source;
    source.snapshot = snapshot;
    source.privateFolder = ownFolder;
    source.customer = customerID();
    source.productionGUID = m_production ? m_production->productionGUID().value_or(QString()) : QString();
    source.movieTitle = m_production ? m_production->movieTitle().value_or(QString()) : QString();
    source.originalFileName = QFileInfo(m_thisFileName).fileName();

    // The run outlives the document: closed meanwhile, it finishes and its alert shows alone.
    ServiceClient& services = AppController::shared()->serviceClient();
    auto* transfer = new BlobTransfer;
    transfer->setSslConfiguration(services.sslConfiguration());
    auto* run = new CloudBackupUpload(services, *transfer, transfer);
    QPointer<Document> self(this);
    run->start(source, [self, transfer, showProgress, production](const QString& message) {
        showProgress(self, false);
        transfer->deleteLater();
        showBackupAlert(message, production);
    });
}
