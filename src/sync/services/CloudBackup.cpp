/*
 * Sends a production snapshot to blob storage and fetches one back, each as a chain of callbacks
 * that keeps its state in members between steps. An upload runs start, grant, sendPart once per
 * part, then record; a download runs start, fetch once per blob, then joined. The storage address,
 * container name and grant query must be set before the first transfer, since every blob address
 * is built from them. A run closes through end, which passes the outcome to the caller; if the
 * object is destroyed first, the pending callbacks do nothing.
 */
#include "sync/services/CloudBackup.h"

#include "platform/core/Log.h"
#include "store/FileReplacement.h"
#include "store/Utilities.h"
#include "sync/services/ServiceRequests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <sqlite3.h>

namespace
{

QString newName()
{
    return Utilities::stringWithUUID().toLower();
}

// The match is case-sensitive and finds the word anywhere in the text. An empty text does not
// match, so grant and readAnswer also look for the '?' of a grant.
bool isFailure(const QString& result)
{
    return result.contains(QLatin1String("Failure"));
}

} // namespace

// ---- upload ----

CloudBackupUpload::CloudBackupUpload(ServiceClient& services, BlobTransfer& transfer, QObject* parent)
    : QObject(parent), m_services(services), m_transfer(transfer)
{
}

void CloudBackupUpload::start(const Source& source, Done done)
{
    m_source = source;
    m_done = std::move(done);
    m_container = newName();
    m_storage = BlobTransfer::storageAddress();
    // Checked before the service is asked, so no container is requested when there is no storage
    // to send to.
    if (m_storage.isEmpty()) {
        end(QStringLiteral("Unable to send the backup."));
        return;
    }
    const auto request =
        CorvinaRequests::prepareToSendBackup({{QStringLiteral("corvinaCustomerID"), m_source.customer},
                                              {QStringLiteral("vozscheduleSOAPContainerName"), m_container}});
    if (!request) {
        end(QStringLiteral("Failed sending the backup because prepareToSendBackup returned nothing."));
        return;
    }
    // The reply can arrive after this object has been deleted. The QPointer then reads as null and
    // the reply is dropped; capturing a plain this would leave a dangling pointer.
    QPointer<CloudBackupUpload> self(this);
    m_services.send(*request, ServiceTimeout::Backup, [self](const ServiceReply& reply) {
        if (self)
            self->grant(reply);
    });
}

void CloudBackupUpload::grant(const ServiceReply& reply)
{
    if (reply.transportError) {
        end(QStringLiteral("Failed sending the backup because prepareToSendBackup returned error.: ") +
            reply.description);
        return;
    }
    // No answer at all (a server error, a broken reply) is no grant either.
    if (isFailure(reply.result) || !reply.result.contains(QLatin1Char('?'))) {
        end(QStringLiteral("Unable to send the backup."));
        return;
    }
    m_query = BlobTransfer::grantQuery(reply.result);
    // The plan is made once, from the snapshot's name and size, and kept for the whole run.
    // sendPart takes its names and ranges from it and record reports its length, so the snapshot
    // must not change until end.
    m_parts =
        BlobTransfer::partPlan(QFileInfo(m_source.snapshot).fileName(), QFileInfo(m_source.snapshot).size());
    sendPart(0);
}

// Sends one part and calls itself for the next from the completion, so a single part is under way
// at a time. With three parts the indexes run 0, 1, 2, and the call with 3 goes on to record. An
// empty plan goes there at once.
void CloudBackupUpload::sendPart(int index)
{
    if (index >= m_parts.size()) {
        record();
        return;
    }
    const BlobTransfer::Part& part = m_parts.at(index);
    QPointer<CloudBackupUpload> self(this);
    m_transfer.put(BlobTransfer::blobAddress(m_storage, m_container, part.name, m_query), m_source.snapshot,
                   part.offset, part.length, [self, index](const BlobTransfer::Outcome& outcome) {
                       if (!self)
                           return;
                       if (!outcome.succeeded) {
                           self->end(QStringLiteral("Failed sending the backup file because of error: ") +
                                     outcome.failure);
                           return;
                       }
                       self->sendPart(index + 1);
                   });
}

// Reached only after every part has been stored. The container and file name are the ones the blob
// addresses were built from, and the part count is the plan's length.
void CloudBackupUpload::record()
{
    const auto request = CorvinaRequests::backupSent(
        {{QStringLiteral("corvinaCustomerID"), m_source.customer},
         {QStringLiteral("vozscheduleSOAPContainerName"), m_container},
         {QStringLiteral("vozscheduleSOAPFileName"), QFileInfo(m_source.snapshot).fileName()},
         {QStringLiteral("vozscheduleSOAPProduct"), QStringLiteral("CORVINA")},
         {QStringLiteral("vozscheduleSOAPProductionUUID"), m_source.productionGUID},
         {QStringLiteral("corvinaProductionTitle"), Utilities::stringWithEncryption(m_source.movieTitle)},
         {QStringLiteral("corvinaOriginalFileName"),
          Utilities::stringWithEncryption(m_source.originalFileName)},
         {QStringLiteral("BackupDate"),
          Utilities::dateTimeStringForTransportingFromDate(QDateTime::currentDateTime())},
         {QStringLiteral("NumberOfParts"), QString::number(m_parts.size())}});
    if (!request) {
        end(QStringLiteral("Failed finalizing the backup because backupSent returned error empty."));
        return;
    }
    QPointer<CloudBackupUpload> self(this);
    m_services.send(*request, ServiceTimeout::Backup, [self](const ServiceReply& reply) {
        if (!self)
            return;
        if (reply.transportError)
            self->end(QStringLiteral("Failed finalizing the backup because backupSent returned error: ") +
                      reply.description);
        else if (isFailure(reply.result))
            self->end(QStringLiteral("Failed sending the backup:") + reply.result);
        else
            self->end(QStringLiteral("Backup sent successfully."));
    });
}

// Cleans up before telling the caller, on success and failure alike, so the snapshot path must not
// be used once a run has ended.
void CloudBackupUpload::end(const QString& message)
{
    QFile::remove(m_source.snapshot);
    // An empty path must not get through: QDir takes it as the current directory, and
    // removeRecursively would then delete the program's working folder.
    if (!m_source.privateFolder.isEmpty())
        QDir(m_source.privateFolder).removeRecursively();
    // The callback is moved out before it is called, so a second end finds it empty and tells
    // nothing. No member is touched afterwards, so the callback may drop this object.
    if (Done done = std::exchange(m_done, {}))
        done(message);
}

// ---- download ----

CloudBackupDownload::CloudBackupDownload(ServiceClient& services, BlobTransfer& transfer, QObject* parent)
    : QObject(parent), m_services(services), m_transfer(transfer)
{
}

// Splits the answer at '|', taking field 1 as the grant and field 2 as the count: "Success|x?y|3"
// gives "x?y" and 3. The size test must come before the fields are read. Both outputs may be
// written even when the answer is refused, so use them only after true. MostParts also bounds the
// list of blob names that start builds.
bool CloudBackupDownload::readAnswer(const QString& result, int& parts, QString& grant)
{
    const QStringList fields = result.split(QLatin1Char('|'));
    if (result.isEmpty() || isFailure(result) || fields.size() < 3)
        return false;
    bool number = false;
    parts = fields.at(2).trimmed().toInt(&number);
    grant = fields.at(1);
    return number && parts >= 0 && parts <= MostParts && grant.contains(QLatin1Char('?'));
}

bool CloudBackupDownload::isSoundDatabase(const QString& path, QString& reason)
{
    QFile file(path);
    // SQLite treats a zero-length file as a valid empty database, which would pass the quick
    // check, so the header is compared first. The length of 16 is given explicitly because the
    // header's last byte is a zero that belongs to it. A shorter file yields fewer bytes and fails
    // too.
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3\0", 16)) {
        reason = QString::fromLatin1(CloudBackupTexts::NotAProduction);
        return false;
    }
    // Closed before SQLite opens the same file: on POSIX systems, closing another descriptor of a
    // file drops the locks the process holds on it.
    file.close();
    sqlite3* database = nullptr;
    const QByteArray name = QFile::encodeName(path);
    bool sound = false;
    if (sqlite3_open_v2(name.constData(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Stays null when the statement cannot be prepared, and sqlite3_finalize accepts null.
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // A database without problems gives a single row, "ok"; otherwise the rows describe
            // problems, so the first row decides. The text belongs to the statement and must be
            // compared before it is finalized.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            sound = text && QByteArray(text) == "ok";
        }
        sqlite3_finalize(statement);
    }
    // Needed after a failed open as well, since SQLite usually hands out a handle even then.
    // joined renames the file right after this check, so it must not stay open here.
    sqlite3_close_v2(database);
    if (!sound)
        reason = QString::fromLatin1(CloudBackupTexts::NotAProduction);
    return sound;
}

void CloudBackupDownload::start(const QString& customer, qint64 backupID, const QString& target, Done done)
{
    m_customer = customer;
    m_target = target;
    m_done = std::move(done);
    // Both names are chosen here and sent with the request, so the service copies the blobs to
    // where fetch will look for them.
    m_container = newName();
    m_fileName = newName();
    m_storage = BlobTransfer::storageAddress();
    if (m_storage.isEmpty()) {
        fail(QStringLiteral("Failure"));
        return;
    }
    const auto request =
        CorvinaRequests::downloadBackup({{QStringLiteral("corvinaCustomerID"), customer},
                                         {QStringLiteral("corvinaBackupID"), QString::number(backupID)},
                                         {QStringLiteral("vozscheduleSOAPContainerName"), m_container},
                                         {QStringLiteral("vozscheduleSOAPFileName"), m_fileName}});
    if (!request) {
        fail(QStringLiteral("Failure"));
        return;
    }
    QPointer<CloudBackupDownload> self(this);
    m_services.send(*request, ServiceTimeout::Download, [self](const ServiceReply& reply) {
        if (!self)
            return;
        if (reply.transportError) {
            self->fail(reply.description);
            return;
        }
        int parts = 0;
        QString grant;
        if (!readAnswer(reply.result, parts, grant)) {
            self->fail(QStringLiteral("Failure"));
            return;
        }
        self->m_query = BlobTransfer::grantQuery(grant);
        // A count of 0 or 1 means one blob under the plain name. From 2 on the names carry a
        // number starting at 1, so a count of 3 gives the name followed by 1, 2 and 3.
        if (parts < 2)
            self->m_blobs = {self->m_fileName};
        else
            for (int part = 1; part <= parts; ++part)
                self->m_blobs << self->m_fileName + QString::number(part);
        QString reason;
        // Picked only once the grant has been read, so earlier failures leave no file to remove.
        self->m_passing = FileReplacement::passingFileName(self->m_target, reason);
        if (self->m_passing.isEmpty()) {
            self->fail(reason);
            return;
        }
        self->fetch(0);
    });
}

// Fetches one blob and goes on to the next from the completion. Each get is handed the same
// passing file and no offset, so the blobs must be fetched one after another in list order;
// running them side by side would mix up the joined file.
void CloudBackupDownload::fetch(int index)
{
    if (index >= m_blobs.size()) {
        joined();
        return;
    }
    // A copy, so that the completion can name the blob that failed in its message.
    const QString blob = m_blobs.at(index);
    QPointer<CloudBackupDownload> self(this);
    m_transfer.get(BlobTransfer::blobAddress(m_storage, m_container, blob, m_query), m_passing,
                   [self, index, blob](const BlobTransfer::Outcome& outcome) {
                       if (!self)
                           return;
                       if (!outcome.succeeded) {
                           self->fail(blob + QStringLiteral(": ") + outcome.failure);
                           return;
                       }
                       self->fetch(index + 1);
                   });
}

void CloudBackupDownload::joined()
{
    QString reason;
    // The order matters: the target is replaced only after the check has passed, and an unsound
    // file never reaches renameOver. Whichever step fails supplies the reason.
    if (!isSoundDatabase(m_passing, reason) || !FileReplacement::renameOver(m_passing, m_target, reason)) {
        fail(reason);
        return;
    }
    const auto request = CorvinaRequests::backupDownloaded(
        {{QStringLiteral("corvinaCustomerID"), m_customer},
         {QStringLiteral("vozscheduleSOAPContainerName"), m_container},
         {QStringLiteral("vozscheduleSOAPFileName"), m_fileName},
         {QStringLiteral("NumberOfFiles"), QString::number(m_blobs.size())}});
    // The target has already been replaced, so a report that cannot be built still ends as
    // replaced, just without a message.
    if (!request) {
        end({true, QString()});
        return;
    }
    QPointer<CloudBackupDownload> self(this);
    m_services.send(*request, ServiceTimeout::Backup, [self](const ServiceReply& reply) {
        if (!self)
            return;
        // The file is whole either way; only a recorded download is a success to tell.
        if (reply.transportError || isFailure(reply.result))
            self->end({true, QString()});
        else
            self->end({true, QString::fromLatin1(CloudBackupTexts::Downloaded)});
    });
}

// The one way out for failures. It removes the passing file if one was named, logs the reason, and
// shows it on a second line below the general text.
void CloudBackupDownload::fail(const QString& reason)
{
    if (!m_passing.isEmpty())
        FileReplacement::removePassing(m_passing);
    m_passing.clear();
    qCWarning(lcCorvina).noquote() << "backup download failed:" << reason;
    end({false, QString::fromLatin1(CloudBackupTexts::DownloadFailed) + QLatin1Char('\n') + reason});
}

// Empties m_done before calling it, so the caller is told once at most.
void CloudBackupDownload::end(const Ending& ending)
{
    if (Done done = std::exchange(m_done, {}))
        done(ending);
}
