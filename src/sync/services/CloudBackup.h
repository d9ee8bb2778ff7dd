#pragma once

#include "sync/services/BlobTransfer.h"
#include "sync/services/ServiceClient.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// One cloud backup of a production: the company service grants a new container, the snapshot goes
// there part by part, and the service records the backup. One asynchronous chain on the main
// thread; each step starts when the one before has ended, and the first failure ends the run.
// The snapshot is removed at the end whatever happened (with its private folder, when it has one).
class CloudBackupUpload : public QObject
{
    Q_OBJECT

public:
    struct Source {
        QString snapshot;      // the copy to send; its name is the blob name C
        QString privateFolder; // a folder made for the snapshot alone, removed with it, or empty
        QString customer;      // the logged-in account's user UUID
        QString productionGUID;
        QString movieTitle;       // plain; scrambled here
        QString originalFileName; // the production file's name with its extension; scrambled here
    };
    // The alert's message: success or the failure's text.
    using Done = std::function<void(const QString& message)>;

    CloudBackupUpload(ServiceClient& services, BlobTransfer& transfer, QObject* parent = nullptr);

    // Starts the run; done is told once, on the main thread, after the snapshot is gone.
    void start(const Source& source, Done done);

    // The name of the container of this run (K).
    const QString& container() const { return m_container; }

private:
    void grant(const ServiceReply& reply);
    void sendPart(int index);
    void record();
    void end(const QString& message);

    ServiceClient& m_services;
    BlobTransfer& m_transfer;
    Source m_source;
    Done m_done;
    QString m_container;
    QString m_storage;
    QString m_query;
    QList<BlobTransfer::Part> m_parts;
};

// One download of a cloud backup into a file: the company service copies the backup's blobs into a
// new container and grants it; the blobs are fetched in order into a passing file beside the
// target, which replaces the target only once every part arrived whole and the joined file is a
// sound database. Otherwise the target keeps its bytes and the passing file goes.
class CloudBackupDownload : public QObject
{
    Q_OBJECT

public:
    // The most parts a download may have.
    static constexpr int MostParts = 10000;

    struct Ending {
        bool replaced = false; // the target holds the backup now
        QString message;       // the alert to show, or empty for none
    };
    using Done = std::function<void(const Ending& ending)>;

    CloudBackupDownload(ServiceClient& services, BlobTransfer& transfer, QObject* parent = nullptr);

    void start(const QString& customer, qint64 backupID, const QString& target, Done done);

    // The part count and the grant of a downloadBackup answer; false when either is missing or
    // the count is not a number from 0 to MostParts.
    static bool readAnswer(const QString& result, int& parts, QString& grant);
    // Whether the file is an SQLite database that passes its quick check; the reason when not.
    static bool isSoundDatabase(const QString& path, QString& reason);

private:
    void fetch(int index);
    void joined();
    void fail(const QString& reason);
    void end(const Ending& ending);

    ServiceClient& m_services;
    BlobTransfer& m_transfer;
    Done m_done;
    QString m_customer;
    QString m_target;
    QString m_passing;
    QString m_container;
    QString m_fileName;
    QString m_storage;
    QString m_query;
    QStringList m_blobs;
};

// The text of the backups window's alerts and the backup command's, in one place.
namespace CloudBackupTexts
{
inline constexpr const char* BackupTitle = "Backup";
inline constexpr const char* BackupsTitle = "Corvina Backups";
inline constexpr const char* DownloadFailed = "Unable to download this backup.";
inline constexpr const char* Downloaded = "Backup file downloaded successfully.";
inline constexpr const char* NotAProduction = "The downloaded file is not a production.";
} // namespace CloudBackupTexts
