/*
 * Lists an account's cloud backups in a table and deletes or downloads the selected one. Requests
 * go out through ServiceClient and their answers come back in callbacks, each of which first
 * checks that the window still exists. The table model and m_corvinaBackupFiles are replaced
 * together, so a selected row number is also the index of its backup. m_calls counts list and
 * deletion requests under way, while m_download marks a running download, which blocks closing,
 * deleting and a second download until its ending callback clears it and gives up the lock on the
 * target file.
 */
#include "app/CorvinaBackupsWindowController.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/ProductionWriteLock.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "store/Utilities.h"
#include "sync/services/BlobTransfer.h"
#include "sync/services/CloudBackup.h"
#include "sync/services/ServiceClient.h"
#include "sync/services/ServiceRequests.h"
#include "ui/AlertWindowController.h"
#include "ui_CorvinaBackupsWindowController.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QStandardPaths>

namespace
{

// Read from the user defaults on each call, so a request carries the ID stored at that moment.
QString customerID()
{
    return UserDefaults::string(QStringLiteral("ccvuvoraviVozadiUserUUID"));
}

// The message is looked up here, so callers with a fixed text pass it bare.
void tell(const QString& message)
{
    AlertWindowController::run(LocalizedStrings::text(CloudBackupTexts::BackupsTitle),
                               LocalizedStrings::text(message), LocalizedStrings::text("OK"));
}

// The backups, two columns: "Title" and "BackupDate".
class BackupListModel : public QAbstractTableModel
{
public:
    explicit BackupListModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The texts are made once and kept in the order of the folders, because the window uses a
    // table row as an index into its own folder list. The reset also drops the old selection.
    void setFolders(const QList<ProductionFolder>& folders)
    {
        beginResetModel();
        m_rows.clear();
        for (const ProductionFolder& folder : folders)
            m_rows.append({folder.title(), folder.backupDateText()});
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent is a cell, and cells have no children: the table is flat.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
            return {};
        return index.column() == 0 ? m_rows.at(index.row()).first : m_rows.at(index.row()).second;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == 0 ? QStringLiteral("Title") : QStringLiteral("BackupDate");
    }

private:
    QList<QPair<QString, QString>> m_rows;
};

// Whether the path is the file of an open production.
bool isOpenProduction(const QString& path)
{
    const AppController* application = AppController::shared();
    if (!application)
        return false;
    const QString wanted = QFileInfo(path).absoluteFilePath();
    // The absolute paths are compared first, which also works for a file that does not exist yet.
    // The canonical paths then catch the same file reached by another way, such as a symbolic
    // link. They are compared only if the path exists: canonicalFilePath() is empty for a missing
    // file, so two missing files would otherwise count as the same one.
    for (const Document* document : application->documents())
        if (!document->thisFileName().isEmpty() &&
            (QFileInfo(document->thisFileName()).absoluteFilePath() == wanted ||
             (QFileInfo::exists(path) && QFileInfo(document->thisFileName()).canonicalFilePath() ==
                                             QFileInfo(path).canonicalFilePath())))
            return true;
    return false;
}

} // namespace

CorvinaBackupsWindowController::CorvinaBackupsWindowController(ServiceClient& services, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CorvinaBackupsWindowController>()), m_services(services),
      m_transfer(std::make_unique<BlobTransfer>())
{
    m_ui->setupUi(this);
    // The transfer object gets the TLS settings of the service client before any download can use
    // it.
    m_transfer->setSslConfiguration(services.sslConfiguration());
    m_model = new BackupListModel(this);
    // setModel() gives the view a new selection model, so the connection to selectionModel() below
    // has to come after it.
    m_ui->tvBackups->setModel(m_model);
    m_ui->tvBackups->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_ui->tvBackups->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_ui->tvBackups->verticalHeader()->hide();
    connect(m_ui->tvBackups->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CorvinaBackupsWindowController::tableViewSelectionDidChange);
    // A model reset clears the selection without emitting selectionChanged, so the buttons have to
    // follow the reset as well; otherwise they would stay on over an emptied list.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            &CorvinaBackupsWindowController::tableViewSelectionDidChange);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &CorvinaBackupsWindowController::deleteBackup);
    connect(m_ui->cmdDownload, &QPushButton::clicked, this, &CorvinaBackupsWindowController::download);
    connect(m_ui->cmdDone, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because it starts the first list request, which already resets the model and
    // writes to the status label.
    windowDidLoad();
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
CorvinaBackupsWindowController::~CorvinaBackupsWindowController() = default;

QTableView* CorvinaBackupsWindowController::tvBackups() const
{
    return m_ui->tvBackups;
}
QPushButton* CorvinaBackupsWindowController::cmdDownload() const
{
    return m_ui->cmdDownload;
}
QPushButton* CorvinaBackupsWindowController::cmdDelete() const
{
    return m_ui->cmdDelete;
}
QPushButton* CorvinaBackupsWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}
QLabel* CorvinaBackupsWindowController::lblDownloading() const
{
    return m_ui->lblDownloading;
}
QProgressBar* CorvinaBackupsWindowController::actDownloading() const
{
    return m_ui->actDownloading;
}
QLabel* CorvinaBackupsWindowController::lblListStatus() const
{
    return m_ui->lblListStatus;
}

// A download is not counted in m_calls, so both have to be asked.
bool CorvinaBackupsWindowController::isBusy() const
{
    return m_calls > 0 || m_download;
}

void CorvinaBackupsWindowController::windowDidLoad()
{
    setWindowTitle(LocalizedStrings::text(CloudBackupTexts::BackupsTitle));
    loadCorvinaBackupFiles();
}

// The one place where both copies of the list change, which keeps row n of the table and entry n
// of m_corvinaBackupFiles the same backup.
void CorvinaBackupsWindowController::resetList(const QList<ProductionFolder>& folders)
{
    m_corvinaBackupFiles = folders;
    static_cast<BackupListModel*>(m_model)->setFolders(folders);
}

void CorvinaBackupsWindowController::showListStatus(const QString& text)
{
    m_ui->lblListStatus->setText(text);
    m_ui->lblListStatus->setVisible(!text.isEmpty());
}

void CorvinaBackupsWindowController::loadCorvinaBackupFiles()
{
    // Nothing of an earlier list stays while the new one comes, nor after it failed.
    resetList({});
    const auto request =
        CorvinaRequests::retrieveBackupsList({{QStringLiteral("corvinaCustomerID"), customerID()},
                                              {QStringLiteral("vozscheduleSOAPProductionUUID"), QString()}});
    // A request that could not be made ends here with a status text: nothing is sent, and m_calls
    // stays as it was.
    if (!request) {
        showListStatus(LocalizedStrings::text("The list of backups could not be fetched."));
        return;
    }
    showListStatus(LocalizedStrings::text("Fetching the list of backups…"));
    // If list 1 is still awaited when a deletion asks for list 2, m_listRequest is 2 and the
    // answer to number 1 is dropped, even if it arrives last.
    const int number = ++m_listRequest;
    ++m_calls;
    // The window may be destroyed before the answer comes; the guarded pointer is then null and
    // the callback does nothing.
    QPointer<CorvinaBackupsWindowController> self(this);
    m_services.send(*request, ServiceTimeout::Backup, [self, number](const ServiceReply& reply) {
        if (!self)
            return;
        // Lowered for an outdated answer too, since that call has ended as well, and before
        // listAnswered(), which may hold things up with an alert.
        --self->m_calls;
        if (number == self->m_listRequest)
            self->listAnswered(reply);
    });
}

void CorvinaBackupsWindowController::listAnswered(const ServiceReply& reply)
{
    const QString notFetched = LocalizedStrings::text("The list of backups could not be fetched: %1.");
    // Tested first, so that a refusal gets its own wording; an empty result falls through to the
    // next test, which gives the reason from reply.failure().
    if (reply.result.contains(QLatin1String("Failure"))) {
        showListStatus(notFetched.arg(LocalizedStrings::text("the service refused it")));
        tell(QStringLiteral("Unable to retrieve backup file list."));
        return;
    }
    // A list begins with its status; an answer without one, or no answer at all, is no list: a
    // failure never shows as an account without backups.
    if (!reply.answered || !reply.result.startsWith(QLatin1String("Success|"), Qt::CaseInsensitive)) {
        showListStatus(notFetched.arg(reply.failure()));
        AlertWindowController::run(LocalizedStrings::text(CloudBackupTexts::BackupsTitle),
                                   LocalizedStrings::text("Unable to retrieve backup file list.") +
                                       QStringLiteral("\n\n") + notFetched.arg(reply.failure()),
                                   LocalizedStrings::text("OK"));
        return;
    }
    // Rows are shown only from here, so after any failure the table stays as empty as
    // loadCorvinaBackupFiles() left it.
    const QList<ProductionFolder> folders = ProductionFolder::listFromResult(reply.result);
    resetList(folders);
    showListStatus(folders.isEmpty() ? LocalizedStrings::text("This account has no backups.") : QString());
}

int CorvinaBackupsWindowController::selectedRow() const
{
    // selectedRows() reports only rows selected across all columns; with none the result is -1,
    // which callers test before indexing.
    const QModelIndexList rows = m_ui->tvBackups->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CorvinaBackupsWindowController::tableViewSelectionDidChange()
{
    // During a download a new selection leaves both buttons off; setDownloading(false) brings them
    // back.
    const bool selected = selectedRow() >= 0 && !m_download;
    m_ui->cmdDelete->setEnabled(selected);
    m_ui->cmdDownload->setEnabled(selected);
}

void CorvinaBackupsWindowController::deleteBackup()
{
    const int row = selectedRow();
    // The method is public and can be called without the button, so the conditions that enable the
    // button are tested again.
    if (row < 0 || row >= m_corvinaBackupFiles.size() || m_download)
        return;
    // "No" is the default, so Return deletes nothing.
    const int answer =
        AlertWindowController::run(LocalizedStrings::text(CloudBackupTexts::BackupsTitle),
                                   LocalizedStrings::text("Are you sure you want to delete this backup?"),
                                   LocalizedStrings::text("Yes"), LocalizedStrings::text("No"), QString(), 2);
    // Yes is button 1; any other answer leaves the backup alone.
    if (answer != 1)
        return;
    const auto request = CorvinaRequests::deleteBackup(
        {{QStringLiteral("corvinaCustomerID"), customerID()},
         {QStringLiteral("corvinaBackupID"), QString::number(m_corvinaBackupFiles.at(row).backupID)}});
    if (!request)
        return;
    ++m_calls;
    QPointer<CorvinaBackupsWindowController> self(this);
    m_services.send(*request, ServiceTimeout::Backup, [self](const ServiceReply& reply) {
        if (!self)
            return;
        --self->m_calls;
        // A refusal leaves the list as it stands. Every other ending goes on to fetch the list
        // again, so the deleted row disappears through the new list and is not removed by hand.
        if (reply.result.contains(QLatin1String("Failure"))) {
            tell(QStringLiteral("Unable to delete this backup."));
            return;
        }
        // Without an answer the backup may or may not be gone: the list fetched again shows which.
        if (!reply.answered)
            AlertWindowController::run(
                LocalizedStrings::text(CloudBackupTexts::BackupsTitle),
                LocalizedStrings::text("Unable to delete this backup.") + QStringLiteral("\n\n") +
                    LocalizedStrings::text("The service did not answer: %1.").arg(reply.failure()),
                LocalizedStrings::text("OK"));
        self->loadCorvinaBackupFiles();
    });
}

// Done is turned off too, because it calls accept(), which closeEvent() and reject() do not guard.
// When the run ends, Download and Delete follow the selection of that moment, which may differ
// from the one the download started with.
void CorvinaBackupsWindowController::setDownloading(bool on)
{
    m_ui->actDownloading->setVisible(on);
    m_ui->lblDownloading->setVisible(on);
    m_ui->cmdDone->setEnabled(!on);
    if (on) {
        m_ui->cmdDownload->setEnabled(false);
        m_ui->cmdDelete->setEnabled(false);
    } else {
        m_ui->cmdDownload->setEnabled(selectedRow() >= 0);
        m_ui->cmdDelete->setEnabled(selectedRow() >= 0);
    }
}

void CorvinaBackupsWindowController::download()
{
    const int row = selectedRow();
    if (row < 0 || row >= m_corvinaBackupFiles.size() || m_download)
        return;
    // A copy, so a list that arrives while the file panel is open cannot change which backup is
    // downloaded.
    const ProductionFolder folder = m_corvinaBackupFiles.at(row);
    FilePanelRequest panel;
    panel.kind = FilePanelRequest::Kind::Save;
    // Only the last part of the folder name is proposed, with illegal characters stripped:
    // "Shows/Pilot" is cut to "Pilot" first.
    panel.title = LocalizedStrings::text("Select File Location");
    panel.proposedName =
        Utilities::stringByStrippingIllegalFileNameCharacters(QFileInfo(folder.folderName).fileName());
    panel.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString target = FilePanel::run(this, panel);
    if (target.isEmpty())
        return;
    const QString failed = LocalizedStrings::text(CloudBackupTexts::DownloadFailed) + QLatin1Char('\n');
    // Productions open in this application are tested apart from the lock, which gives them a
    // message of their own.
    if (isOpenProduction(target)) {
        tell(failed + LocalizedStrings::text("The file is open in Corvina."));
        return;
    }
    ProductionWriteLock::Taking lock = ProductionWriteLock::take(target);
    // Only HeldElsewhere stops the download; with any other outcome it goes on and keeps whatever
    // lock came with it.
    if (lock.outcome == ProductionWriteLock::Outcome::HeldElsewhere) {
        tell(failed + LocalizedStrings::text("Another program has the file open."));
        return;
    }
    // Kept in a member because the download outlives this method; the ending callback releases it.
    m_targetLock = std::move(lock.lock);

    setDownloading(true);
    // m_download is assigned before start(), because the ending callback works through it.
    m_download = new CloudBackupDownload(m_services, *m_transfer, this);
    QPointer<CorvinaBackupsWindowController> self(this);
    m_download->start(customerID(), folder.backupID, target,
                      [self](const CloudBackupDownload::Ending& ending) {
                          if (!self)
                              return;
                          // The ending may be called from inside the download object, so it is
                          // deleted later, from the event loop, and not on the spot.
                          self->m_download->deleteLater();
                          // Cleared before the buttons come back and before the alert, so that
                          // while the message is shown the window counts as idle and can be
                          // closed.
                          self->m_download = nullptr;
                          self->m_targetLock.reset();
                          self->setDownloading(false);
                          // The alert comes last, when the lock is already released; an ending
                          // without a message closes the run silently.
                          if (!ending.message.isEmpty())
                              tell(ending.message);
                      });
}

void CorvinaBackupsWindowController::closeEvent(QCloseEvent* event)
{
    // A download under way finishes first.
    if (m_download) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CorvinaBackupsWindowController::reject()
{
    // Escape arrives here without a close event, so the download has to be guarded in this place
    // as well.
    if (!m_download)
        QDialog::reject();
}
