/*
 * Runs an Azurite blob emulator and a Node helper as child processes for tests, and puts a
 * fault-injecting HTTP proxy in front of the emulator. start() must learn the emulator's port from
 * its output before the helper can be launched with the account address. After that, grant, list,
 * read, write and copy are each one JSON line to the helper and one line back, through call(). The
 * proxy is driven by socket signals: accept() makes a Connection, readClient() parses its head and
 * picks a fault, and forward() passes bytes upstream. A Connection's closed flag tells later
 * handlers that its fate is settled.
 */
#include "support/BlobStorage.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

BlobStorage::~BlobStorage()
{
    stop();
}

QString BlobStorage::modulesFolder()
{
    return QStringLiteral(CORVINA_PEERS_DIR) + QStringLiteral("/node_modules");
}

QString BlobStorage::emulatorPath()
{
    return modulesFolder() + QStringLiteral("/.bin/azurite-blob");
}

QString BlobStorage::peerScript()
{
    return QStringLiteral(CORVINA_PEERS_SOURCE_DIR) + QStringLiteral("/storage-peer.js");
}

bool BlobStorage::start(const QStringList& extraArguments, bool https)
{
    // A second start() begins from nothing: old children are killed and the old folder removed
    // before a new one is made.
    stop();
    // Set before anything asks for address(), which takes its scheme from this flag.
    m_https = https;
    m_location = std::make_unique<QTemporaryDir>();
    if (!QFile::exists(emulatorPath())) {
        m_failure = QStringLiteral("no emulator at ") + emulatorPath();
        return false;
    }
    // Port 0 lets the system pick a free port, so several emulators can run side by side; the real
    // number is read back from the startup line below.
    QStringList arguments{QStringLiteral("--blobHost"),
                          QStringLiteral("127.0.0.1"),
                          QStringLiteral("--blobPort"),
                          QStringLiteral("0"),
                          QStringLiteral("--location"),
                          m_location->path(),
                          QStringLiteral("--skipApiVersionCheck"),
                          QStringLiteral("--disableTelemetry"),
                          QStringLiteral("--silent")};
    arguments << extraArguments;
    if (!m_emulator.start(emulatorPath(), arguments)) {
        m_failure = QStringLiteral("the emulator did not start");
        return false;
    }
    QList<QByteArray> seen;
    // "Azurite Blob service successfully listens on http://127.0.0.1:PORT" (older releases: "is
    // successfully listening at").
    QByteArray line;
    for (;;) {
        // The 60 seconds apply to each line, not to the whole startup. A null line means a timeout
        // or the end of the output; it ends the loop and then fails the port match below.
        line = m_emulator.readLine(60000);
        if (line.isNull() || (line.startsWith("Azurite Blob service") && line.contains("successfully")))
            break;
        seen << line;
    }
    static const QRegularExpression portPattern(QStringLiteral(":(\\d+)\\s*$"));
    const QRegularExpressionMatch match = portPattern.match(QString::fromUtf8(line));
    if (!match.hasMatch()) {
        // The lines read before the break are the only account of why the emulator gave up, so
        // they go into the failure text.
        m_failure = QStringLiteral("the emulator said: ") + QString::fromUtf8(seen.join('\n'));
        stop();
        return false;
    }
    m_port = quint16(match.captured(1).toUInt());

    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // The peer gets the account address as an argument, so it can only start once m_port is known.
    // When it fails, stop() also takes down the emulator that is already running.
    if (node.isEmpty() || !m_peer.start(node, {peerScript(), modulesFolder(), address()})) {
        m_failure = QStringLiteral("the storage peer did not start");
        stop();
        return false;
    }
    return true;
}

void BlobStorage::stop()
{
    // The peer goes first, as it is a client of the emulator. The folder is reset last: kill()
    // returns only after the child has been reaped, so the emulator is no longer writing there
    // when the folder is deleted.
    if (m_peer.isRunning())
        m_peer.kill();
    if (m_emulator.isRunning())
        m_emulator.kill();
    m_port = 0;
    m_location.reset();
}

QString BlobStorage::address() const
{
    return addressThrough(m_port);
}

QString BlobStorage::addressThrough(quint16 port) const
{
    return QStringLiteral("%1://127.0.0.1:%2/devstoreaccount1")
        .arg(m_https ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port);
}

QJsonObject BlobStorage::call(const QJsonObject& request)
{
    if (!m_peer.isRunning())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no storage peer")}};
    // Compact JSON holds no raw line breaks, since those inside strings are escaped, so one
    // request is exactly one line for the peer.
    m_peer.send(QJsonDocument(request).toJson(QJsonDocument::Compact));
    const QByteArray line = m_peer.readLine(120000);
    // A null line after the 120 second timeout, or text that is not JSON, parses to a document
    // that is no object. Callers therefore get "ok" false in every failure and need no separate
    // check.
    const QJsonDocument answer = QJsonDocument::fromJson(line);
    if (!answer.isObject())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no answer")}};
    return answer.object();
}

QString BlobStorage::grant(const QString& container, bool wrongSignature)
{
    const QJsonObject answer = call({{QStringLiteral("op"), QStringLiteral("grant")},
                                     {QStringLiteral("container"), container},
                                     {QStringLiteral("wrongSignature"), wrongSignature}});
    if (!answer.value(QStringLiteral("ok")).toBool())
        return QString();
    QStringList parameters;
    for (const QJsonValue& parameter : answer.value(QStringLiteral("parameters")).toArray())
        parameters << parameter.toString();
    // The separator is the XML-escaped ampersand, so parameters a=1 and b=2 give
    // "url?a=1&amp;b=2". The text has to be unescaped before it works as a URL.
    return answer.value(QStringLiteral("url")).toString() + QLatin1Char('?') +
           parameters.join(QStringLiteral("&amp;"));
}

QList<BlobStorage::Blob> BlobStorage::list(const QString& container)
{
    QList<Blob> blobs;
    const QJsonObject answer =
        call({{QStringLiteral("op"), QStringLiteral("list")}, {QStringLiteral("container"), container}});
    // A failed call has no "blobs" value and so yields an empty list, just as an empty container
    // does. Use call() directly where the difference matters.
    for (const QJsonValue& value : answer.value(QStringLiteral("blobs")).toArray()) {
        const QJsonObject blob = value.toObject();
        blobs.append({blob.value(QStringLiteral("name")).toString(),
                      qint64(blob.value(QStringLiteral("size")).toDouble()),
                      blob.value(QStringLiteral("type")).toString()});
    }
    return blobs;
}

bool BlobStorage::read(const QString& container, const QString& blob, const QString& file)
{
    // A missing "ok" reads as false, so a lost peer and a refused request look the same to the
    // caller. write() and copy() work alike.
    return call({{QStringLiteral("op"), QStringLiteral("read")},
                 {QStringLiteral("container"), container},
                 {QStringLiteral("blob"), blob},
                 {QStringLiteral("file"), file}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool BlobStorage::write(const QString& container, const QString& blob, const QString& text)
{
    return call({{QStringLiteral("op"), QStringLiteral("write")},
                 {QStringLiteral("container"), container},
                 {QStringLiteral("blob"), blob},
                 {QStringLiteral("text"), text}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool BlobStorage::copy(const QString& from, const QStringList& blobs, const QString& to,
                       const QStringList& names)
{
    return call({{QStringLiteral("op"), QStringLiteral("copy")},
                 {QStringLiteral("from"), from},
                 {QStringLiteral("blobs"), QJsonArray::fromStringList(blobs)},
                 {QStringLiteral("to"), to},
                 {QStringLiteral("names"), QJsonArray::fromStringList(names)}})
        .value(QStringLiteral("ok"))
        .toBool();
}

// ---- the proxy ----

struct FaultProxy::Connection {
    QTcpSocket* client = nullptr;
    // Stays null for the Status and Drop faults, which never reach the emulator.
    QTcpSocket* upstream = nullptr;
    QByteArray pending; // from the client, not yet forwarded
    bool headRead = false;
    qint64 bodyLeft = 0; // request body bytes still to come
    // While this is false, fault and status hold only their defaults and mean nothing.
    bool spoiled = false;
    Fault fault = Fault::Status;
    int status = 0;
    QByteArray answer;       // the upstream's answer, for a cut
    // Counted from the start of the answer, head included; -1 until the end of the answer's head
    // has arrived.
    qint64 answerLimit = -1; // how much of it passes, once known
    qint64 passed = 0;
    // Set before the sockets are shut, because shutting them can run the other handlers, which
    // test it.
    bool closed = false;
};

namespace
{

QByteArray reasonFor(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        // A status not listed still gives a valid status line, as HTTP clients go by the number
        // and not by the phrase.
        return "Error";
    }
}

} // namespace

FaultProxy::FaultProxy(quint16 upstreamPort) : m_upstream(upstreamPort) {}

FaultProxy::~FaultProxy()
{
    for (Connection* connection : m_connections) {
        // Both sockets are aborted before either is deleted: abort() can emit disconnected, and
        // those handlers reach for the other socket and the Connection.
        connection->client->abort();
        if (connection->upstream)
            connection->upstream->abort();
        delete connection->client;
        delete connection->upstream;
        delete connection;
    }
}

bool FaultProxy::listen()
{
    m_server = std::make_unique<QTcpServer>();
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &FaultProxy::accept);
    // Port 0 takes any free port; port() reports it afterwards, and returns 0 before listen() has
    // been called.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 FaultProxy::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

void FaultProxy::spoil(int n, Fault fault, int status)
{
    // Stored under the absolute request number. With 3 requests seen, n = 1 is stored under 4,
    // which is what readClient() counts the next request as. A second fault for the same number
    // replaces the first.
    m_faults.insert(m_seen + n, {fault, status});
}

QStringList FaultProxy::requests() const
{
    QStringList found;
    for (const QByteArray& line : m_lines) {
        const QList<QByteArray> words = line.split(' ');
        // "PUT /a/b?x=1 HTTP/1.1" becomes "PUT /a/b". value() gives an empty word instead of
        // failing when a request line is too short.
        found << QString::fromLatin1(words.value(0) + ' ' + words.value(1).split('?').value(0));
    }
    return found;
}

QList<QByteArray> FaultProxy::headerValues(const QByteArray& name) const
{
    QList<QByteArray> values;
    for (const auto& headers : m_headers) {
        QByteArray value;
        for (const auto& [key, text] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                value = text;
        // One entry for each request, empty where the header is absent, so the indexes match
        // requestLines(). If a request repeats the header, its last value counts.
        values << value;
    }
    return values;
}

void FaultProxy::clear()
{
    m_lines.clear();
    m_headers.clear();
    // Faults not yet used are forgotten too. m_seen keeps running, which does no harm as spoil()
    // counts from its current value.
    m_faults.clear();
}

void FaultProxy::accept()
{
    // One signal may stand for several waiting clients, so the queue is emptied.
    while (m_server && m_server->hasPendingConnections()) {
        auto* connection = new Connection;
        connection->client = m_server->nextPendingConnection();
        // The server is the parent of sockets it hands out. Detaching the socket leaves the
        // Connection as its one owner, which the destructor relies on when it deletes it.
        connection->client->setParent(nullptr);
        m_connections << connection;
        connect(connection->client, &QTcpSocket::readyRead, this,
                [this, connection] { readClient(connection); });
        connect(connection->client, &QTcpSocket::disconnected, this,
                [this, connection] { finish(connection); });
        // Bytes that came in before readyRead was connected would raise no signal of their own, so
        // they are read here.
        if (connection->client->bytesAvailable() > 0)
            readClient(connection);
    }
}

void FaultProxy::readClient(Connection* connection)
{
    if (connection->closed)
        return;
    const QByteArray fresh = connection->client->readAll();
    connection->pending += fresh;
    // Counts only chunks that come after the head. Body bytes that arrive together with the head
    // are subtracted further down, once Content-Length is known.
    if (connection->headRead)
        connection->bodyLeft -= fresh.size();
    if (!connection->headRead) {
        const qsizetype end = connection->pending.indexOf("\r\n\r\n");
        // The head may come in pieces; what has arrived stays in pending until the blank line is
        // there.
        if (end < 0)
            return;
        connection->headRead = true;
        QList<QByteArray> lines = connection->pending.left(end).split('\n');
        QByteArray body = connection->pending.mid(end + 4);
        const QByteArray requestLine = lines.takeFirst().trimmed();
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray head = requestLine + "\r\n";
        for (const QByteArray& raw : lines) {
            const QByteArray line = raw.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray key = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            headers.append({key, value});
            if (key.compare("content-length", Qt::CaseInsensitive) == 0)
                connection->bodyLeft = value.toLongLong();
            // The client's own Connection header is left out and "close" put in its place. The
            // emulator then ends the connection after one answer, which is what ends the client's
            // side, and no second head ever has to be parsed here.
            if (key.compare("connection", Qt::CaseInsensitive) != 0)
                head += line + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        m_lines << requestLine;
        m_headers << headers;
        // Counted and logged before any fault applies, so spoiled requests also show up in
        // requestLines() and requests().
        const int number = ++m_seen;
        if (m_faults.contains(number)) {
            connection->spoiled = true;
            connection->fault = m_faults.value(number).first;
            connection->status = m_faults.value(number).second;
        }
        connection->pending = head + body;
        // With Content-Length 10 and 4 body bytes behind the head, 6 are left; a later chunk of 6
        // brings it to 0.
        connection->bodyLeft -= body.size();
        if (connection->spoiled && connection->fault == Fault::Drop) {
            connection->closed = true;
            connection->client->abort();
            return;
        }
        // A cut request goes to the emulator whole and takes effect there; only its answer is
        // damaged.
        if (!connection->spoiled || connection->fault == Fault::Cut) {
            connection->upstream = new QTcpSocket;
            connect(connection->upstream, &QTcpSocket::connected, this,
                    [this, connection] { forward(connection); });
            connect(connection->upstream, &QTcpSocket::readyRead, this, [connection] {
                const QByteArray bytes = connection->upstream->readAll();
                if (connection->closed)
                    return;
                if (!connection->spoiled) {
                    connection->client->write(bytes);
                    return;
                }
                // A cut: the head and half the body, then the connection goes.
                connection->answer += bytes;
                if (connection->answerLimit < 0) {
                    const qsizetype headEnd = connection->answer.indexOf("\r\n\r\n");
                    if (headEnd < 0)
                        return;
                    static const QRegularExpression length(QStringLiteral("(?i)content-length:\\s*(\\d+)"));
                    const auto match = length.match(QString::fromLatin1(connection->answer.left(headEnd)));
                    // With the head ending at 100 and Content-Length 51, the limit is 100 + 4 + 25
                    // = 129 bytes. Without a Content-Length only the head passes.
                    connection->answerLimit =
                        headEnd + 4 + (match.hasMatch() ? match.captured(1).toLongLong() / 2 : 0);
                }
                if (connection->answer.size() >= connection->answerLimit) {
                    connection->client->write(connection->answer.left(connection->answerLimit));
                    connection->client->flush();
                    connection->closed = true;
                    // disconnectFromHost() still sends what was written, so the client gets the
                    // partial answer, whereas abort() would discard it.
                    connection->client->disconnectFromHost();
                    connection->upstream->abort();
                }
            });
            connect(connection->upstream, &QTcpSocket::disconnected, this, [connection] {
                if (!connection->closed) {
                    connection->closed = true;
                    connection->client->disconnectFromHost();
                }
            });
            connection->upstream->connectToHost(QHostAddress::LocalHost, m_upstream);
            // Nothing is sent yet: the connected handler forwards pending, along with whatever has
            // been added to it by then.
            return;
        }
    }
    if (connection->spoiled && connection->fault == Fault::Status) {
        // The body is read to its end before the answer, as a server does.
        if (connection->bodyLeft <= 0) {
            // Sent once bodyLeft reaches 0; a request without Content-Length starts there and is
            // answered as soon as its head is in.
            const QByteArray answer = "HTTP/1.1 " + QByteArray::number(connection->status) + ' ' +
                                      reasonFor(connection->status) +
                                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            connection->closed = true;
            connection->client->write(answer);
            connection->client->disconnectFromHost();
        }
        connection->pending.clear();
        return;
    }
    forward(connection);
}

void FaultProxy::forward(Connection* connection)
{
    // Until the upstream is connected the bytes stay in pending, and the connected signal calls
    // this again.
    if (!connection->upstream || connection->upstream->state() != QAbstractSocket::ConnectedState)
        return;
    connection->upstream->write(connection->pending);
    connection->pending.clear();
}

void FaultProxy::finish(Connection* connection)
{
    // Runs when the client side is gone, whoever closed it. Nothing is deleted here, as handlers
    // may still hold the Connection.
    if (connection->upstream && connection->upstream->state() != QAbstractSocket::UnconnectedState)
        connection->upstream->disconnectFromHost();
}
