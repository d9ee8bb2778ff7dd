/*
 * Moves byte ranges of files to and from blob storage over HTTP, and builds the part lists and
 * addresses those calls need. An upload reads its range through a FileSlice that the network reply
 * owns; a download is drained into a file as bytes arrive. Both end in outcomeOf, which turns the
 * finished reply into the Outcome handed to the caller's callback. If the local file can't be
 * opened, that callback runs before put or get returns; otherwise it runs when the reply finishes.
 */
#include "sync/services/BlobTransfer.h"

#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "sync/services/ServiceAddress.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>

namespace
{

// One value shared by all BlobTransfer objects. request() reads it for each new call, so a change
// does not touch transfers already running.
int& timeoutSetting()
{
    static int milliseconds = 600000;
    return milliseconds;
}

// A read-only view of a byte range of a file: its size is the range's, reading starts at the
// range's first byte and ends at its last.
class FileSlice : public QIODevice
{
public:
    FileSlice(const QString& path, qint64 offset, qint64 length, QObject* parent)
        : QIODevice(parent), m_file(path), m_offset(offset), m_length(length)
    {
    }

    bool open(OpenMode mode) override
    {
        // Checking the size here refuses a range that runs past the end of the file before any
        // request is sent.
        if (mode != QIODevice::ReadOnly || !m_file.open(QIODevice::ReadOnly) ||
            m_file.size() < m_offset + m_length)
            return false;
        return QIODevice::open(mode);
    }
    void close() override
    {
        m_file.close();
        QIODevice::close();
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_length; }
    bool seek(qint64 position) override
    {
        // A position equal to the length is allowed: it is the end of the slice, where readData
        // returns 0.
        if (position < 0 || position > m_length)
            return false;
        return QIODevice::seek(position);
    }
    QString fileError() const { return m_file.errorString(); }

protected:
    qint64 readData(char* data, qint64 maximum) override
    {
        // Positions count from the start of the slice. With offset 1000 and length 10, a read of
        // 64 bytes at position 4 seeks the file to 1004 and takes at most 6 bytes, so the
        // following part's bytes never leak into this one.
        const qint64 left = m_length - pos();
        if (left <= 0)
            return 0;
        if (!m_file.seek(m_offset + pos()))
            return -1;
        return m_file.read(data, qMin(maximum, left));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    qint64 m_offset;
    qint64 m_length;
};

// The trim drops the trailing space left when the server sends no reason phrase: status 404 alone
// gives "HTTP 404".
QString httpFailure(int status, const QByteArray& reason)
{
    return QStringLiteral("HTTP %1 %2").arg(status).arg(QString::fromLatin1(reason)).trimmed();
}

// The outcome of a finished reply that was to answer expected.
BlobTransfer::Outcome outcomeOf(QNetworkReply* reply, int expected)
{
    BlobTransfer::Outcome outcome;
    outcome.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    // An unexpected status is looked at before the transport error, because Qt also reports 4xx
    // and 5xx answers as errors and its text for them is less exact. The last branch catches a
    // reply that has no error but no HTTP status either.
    if (outcome.status != 0 && outcome.status != expected)
        outcome.failure = httpFailure(outcome.status, reason);
    else if (reply->error() != QNetworkReply::NoError)
        outcome.failure = BlobTransfer::withoutAddresses(reply->errorString());
    else if (outcome.status != expected)
        outcome.failure = httpFailure(outcome.status, reason);
    outcome.succeeded = outcome.failure.isEmpty();
    return outcome;
}

void logFailure(const char* method, const QUrl& blob, const BlobTransfer::Outcome& outcome)
{
    // The blob's name only: the address carries the shared-access query.
    qCWarning(lcCorvina).noquote() << "blob" << method << blob.fileName() << "failed:" << outcome.failure;
}

} // namespace

QList<BlobTransfer::Part> BlobTransfer::partPlan(const QString& base, qint64 size)
{
    // An empty file also lands here and gives one part of length 0. A file of exactly PartSize
    // keeps the plain name, without a number.
    if (size <= PartSize)
        return {{base, 0, size}};
    QList<Part> parts;
    // For 120000000 bytes this gives base1 at 0 and base2 at 52428800, both full, then base3 at
    // 104857600 with the remaining 15142400.
    for (qint64 offset = 0, number = 1; offset < size; offset += PartSize, ++number)
        parts.append({base + QString::number(number), offset, qMin(PartSize, size - offset)});
    return parts;
}

QString BlobTransfer::grantQuery(const QString& grant)
{
    // Without a "?" the query is empty, and splitting it gives one empty parameter, so the result
    // is empty too. For "x?a=1&amp;b=2&amp;c=3" the result is "a=1&b=2&c=3"; a fifth parameter
    // would be dropped.
    const qsizetype mark = grant.indexOf(QLatin1Char('?'));
    const QString query = mark < 0 ? QString() : grant.mid(mark + 1);
    const QStringList parameters = query.split(QStringLiteral("&amp;"));
    if (parameters.size() == 1)
        return parameters.first();
    return parameters.mid(0, 4).join(QLatin1Char('&'));
}

QUrl BlobTransfer::blobAddress(const QString& storage, const QString& container, const QString& name,
                               const QString& query)
{
    // Trailing slashes are cut so that the join doesn't produce an empty path segment. The
    // container, name and query go in as they are, and strict parsing yields an invalid URL
    // instead of repairing bad characters.
    QString base = storage;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QLatin1Char('/') + container + QLatin1Char('/') + name + QLatin1Char('?') + query,
                QUrl::StrictMode);
}

bool BlobTransfer::isAcceptable(const QString& storage)
{
    // An address with its own query is refused, since blobAddress appends a path and a second "?"
    // after it.
    const QUrl url(storage, QUrl::StrictMode);
    return !storage.isEmpty() && url.isValid() && url.query().isEmpty() && ServiceAddress::isAcceptable(url);
}

QString BlobTransfer::storageAddress()
{
    const QString address = UserDefaults::string(QString::fromLatin1(StorageAddressKey));
    return isAcceptable(address) ? address : QString();
}

QString BlobTransfer::withoutAddresses(const QString& text)
{
    // Full addresses go first, then any remaining word with a "?" in it, which could be a relative
    // address with its query. The later steps tidy what the removal leaves: "c/b?s=1 - timed out"
    // becomes "- timed out", then "timed out".
    static const QRegularExpression address(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://\\S*"));
    static const QRegularExpression query(QStringLiteral("\\S*\\?\\S*"));
    QString cleaned = text;
    cleaned.replace(address, QString());
    cleaned.replace(query, QString());
    cleaned.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    cleaned = cleaned.trimmed();
    while (cleaned.startsWith(QLatin1Char('-')) || cleaned.startsWith(QLatin1Char(':')))
        cleaned = cleaned.mid(1).trimmed();
    return cleaned;
}

BlobTransfer::BlobTransfer(QObject* parent)
    : QObject(parent), m_manager(std::make_unique<QNetworkAccessManager>()),
      m_ssl(QSslConfiguration::defaultConfiguration())
{
}

BlobTransfer::~BlobTransfer() = default;

void BlobTransfer::setSslConfiguration(const QSslConfiguration& configuration)
{
    // The connection cache is cleared so that later requests don't reuse a connection negotiated
    // under the previous TLS settings.
    m_ssl = configuration;
    m_manager->clearConnectionCache();
}

void BlobTransfer::setTransferTimeout(int milliseconds)
{
    timeoutSetting() = milliseconds;
}

int BlobTransfer::transferTimeout()
{
    return timeoutSetting();
}

QNetworkRequest BlobTransfer::request(const QUrl& blob) const
{
    QNetworkRequest network(blob);
    network.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    network.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are not followed, so a 3xx answer reaches outcomeOf as an unexpected status and
    // fails the call.
    network.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    network.setTransferTimeout(transferTimeout());
    network.setSslConfiguration(m_ssl);
    return network;
}

void BlobTransfer::put(const QUrl& blob, const QString& path, qint64 offset, qint64 length, Done done)
{
    auto* slice = new FileSlice(path, offset, length, this);
    if (!slice->open(QIODevice::ReadOnly)) {
        Outcome outcome;
        outcome.failure = slice->fileError();
        if (outcome.failure.isEmpty())
            outcome.failure = QStringLiteral("The file is shorter than the part.");
        delete slice;
        logFailure("PUT", blob, outcome);
        done(outcome);
        return;
    }
    QNetworkRequest network = request(blob);
    network.setRawHeader("x-ms-blob-type", "BlockBlob");
    network.setHeader(QNetworkRequest::ContentLengthHeader, length);
    network.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    QNetworkReply* reply = m_manager->put(network, slice);
    // The network reads from the slice during the whole upload, so it must live as long as the
    // reply; as its child it is deleted along with it.
    slice->setParent(reply);
    connect(reply, &QNetworkReply::finished, this, [reply, blob, done = std::move(done)] {
        const Outcome outcome = outcomeOf(reply, 201);
        // The reply is still emitting its signal here, so its deletion has to wait for the event
        // loop.
        reply->deleteLater();
        if (!outcome.succeeded)
            logFailure("PUT", blob, outcome);
        done(outcome);
    });
}

void BlobTransfer::get(const QUrl& blob, const QString& path, Done done)
{
    auto file = std::make_shared<QFile>(path);
    // Append keeps what the file already holds, so parts fetched one after another in order
    // rebuild the whole file. Bytes written before a failure stay there too: a caller that retries
    // must first cut the file back to its earlier length.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        Outcome outcome;
        outcome.failure = file->errorString();
        logFailure("GET", blob, outcome);
        done(outcome);
        return;
    }
    QNetworkReply* reply = m_manager->get(request(blob));
    // The reply holds at most this much before the file takes it.
    reply->setReadBufferSize(1 << 20);
    auto received = std::make_shared<qint64>(0);
    auto writeFailure = std::make_shared<QString>();
    const auto drain = [reply, file, received, writeFailure] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The body of an error answer must not end up in the file. It is still read and thrown
        // away, because a full read buffer would otherwise hold up the reply.
        if (status != 200 || !writeFailure->isEmpty()) {
            reply->readAll();
            return;
        }
        const QByteArray bytes = reply->readAll();
        if (bytes.isEmpty())
            return;
        // Flushing brings a write error, such as a full disk, to light here; the final close()
        // isn't checked.
        if (file->write(bytes) != bytes.size() || !file->flush()) {
            *writeFailure = file->errorString();
            // abort() makes the reply emit finished, so the failure text must be stored before
            // this call for the handler below to find it.
            reply->abort();
            return;
        }
        *received += bytes.size();
    };
    connect(reply, &QNetworkReply::readyRead, this, drain);
    connect(reply, &QNetworkReply::finished, this,
            [reply, blob, file, received, writeFailure, drain, done = std::move(done)] {
                // Takes bytes that arrived after the last readyRead, before they are counted
                // against the declared length.
                if (reply->error() == QNetworkReply::NoError)
                    drain();
                Outcome outcome = outcomeOf(reply, 200);
                // A write failure replaces the outcome from the reply, which after abort() would
                // only speak of a cancelled operation.
                if (!writeFailure->isEmpty()) {
                    outcome.succeeded = false;
                    outcome.failure = *writeFailure;
                } else if (outcome.succeeded) {
                    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
                    // A missing Content-Length counts as incomplete, because there is then nothing
                    // to check the received count against.
                    if (!declared.isValid() || declared.toLongLong() != *received) {
                        outcome.succeeded = false;
                        outcome.failure = QStringLiteral("The blob arrived incomplete.");
                    }
                }
                file->close();
                reply->deleteLater();
                if (!outcome.succeeded)
                    logFailure("GET", blob, outcome);
                done(outcome);
            });
}
