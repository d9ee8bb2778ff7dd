#pragma once

#include "sync/services/ProductionFolder.h"

#include <QDialog>

#include <memory>

class BlobTransfer;
class CloudBackupDownload;
class ProductionWriteLock;
class QAbstractTableModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class ServiceClient;
struct ServiceReply;

namespace Ui
{
class CorvinaBackupsWindowController;
}

// The account's cloud backups: the list the company service keeps, deleting one, and downloading
// one into a file of the user's choice. Runs modally; every call is asynchronous, so the window
// stays usable, and while a download runs its three buttons are off.
class CorvinaBackupsWindowController : public QDialog
{
    Q_OBJECT

public:
    CorvinaBackupsWindowController(ServiceClient& services, QWidget* parent = nullptr);
    ~CorvinaBackupsWindowController() override;

    QTableView* tvBackups() const;
    QPushButton* cmdDownload() const;
    QPushButton* cmdDelete() const;
    QPushButton* cmdDone() const;
    QLabel* lblDownloading() const;
    QProgressBar* actDownloading() const;
    // What the list is: being fetched, empty, or not fetched and why; hidden while it shows rows.
    QLabel* lblListStatus() const;
    const QList<ProductionFolder>& corvinaBackupFiles() const { return m_corvinaBackupFiles; }

    // Empties the list and asks the service for it again.
    void loadCorvinaBackupFiles();
    void deleteBackup();
    void download();
    bool isDownloading() const { return m_download != nullptr; }
    // Calls under way (the list, a deletion or a download).
    bool isBusy() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void windowDidLoad();
    void tableViewSelectionDidChange();
    int selectedRow() const;
    void setDownloading(bool on);
    void resetList(const QList<ProductionFolder>& folders);
    void showListStatus(const QString& text);
    // The list's answer, read: the backups, or the alert and the status of a list not fetched.
    void listAnswered(const ServiceReply& reply);

    std::unique_ptr<Ui::CorvinaBackupsWindowController> m_ui;
    ServiceClient& m_services;
    std::unique_ptr<BlobTransfer> m_transfer;
    QAbstractTableModel* m_model = nullptr;
    QList<ProductionFolder> m_corvinaBackupFiles;
    CloudBackupDownload* m_download = nullptr;
    std::unique_ptr<ProductionWriteLock> m_targetLock;
    int m_calls = 0;
    // Each list request has a number; only the newest one's answer is shown.
    int m_listRequest = 0;
};
