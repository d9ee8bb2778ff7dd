/*
 * Plays the server end of a SOAP 1.2 service on a loopback port, plain or over TLS. accept() gives
 * each connection a buffer, readFrom() collects bytes until one HTTP request is complete, parse()
 * takes it apart, and answer() checks its code and replies. The reply comes from the queue filled
 * by reply() and play() or, when that is empty and a storage is set, from the backup books in
 * m_backups. Requests are recorded before they are answered, malformed ones included. All of it is
 * driven by signals, so the thread needs a running event loop.
 */
#include "support/SoapPeer.h"

#include "store/Utilities.h"
#include "support/BlobStorage.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamReader>

namespace
{

// Used both to write envelopes and to check incoming ones, so a request in the SOAP 1.1 namespace
// does not parse and is answered with a fault.
const QString soap12Space = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");

QByteArray faultEnvelope(const QString& reason)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\"><soap:Body>"
               "<soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason>"
               "<soap:Text xml:lang=\"en\">%2</soap:Text></soap:Reason></soap:Fault></soap:Body>"
               "</soap:Envelope>")
        .arg(soap12Space, reason.toHtmlEscaped())
        .toUtf8();
}

} // namespace

// Answers the first match. An absent header and one with an empty value both give empty bytes;
// hasHeader() tells them apart.
QByteArray SoapPeer::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

bool SoapPeer::Request::hasHeader(const QByteArray& name) const
{
    for (const auto& entry : headers)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Decrypts on each call and leaves items as received. The order is kept, so index 0 is the
// operation code when the request carries one.
QStringList SoapPeer::Request::plainItems() const
{
    QStringList plain;
    for (const QString& item : items)
        plain << Utilities::stringWithDecryption(item);
    return plain;
}

SoapPeer::SoapPeer() = default;

SoapPeer::~SoapPeer()
{
    close();
}

bool SoapPeer::listen()
{
    m_server = std::make_unique<QTcpServer>();
    m_tls = false;
    // For the TLS server this signal comes after the handshake, so accept() handles both kinds of
    // socket alike and reads decrypted bytes. Port 0 below lets the system choose a free port,
    // which port() then reports.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &SoapPeer::accept);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

bool SoapPeer::listenTls(const QSslCertificate& certificate, const QSslKey& key)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // No certificate is asked of the client.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    m_server = std::move(server);
    m_tls = true;
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &SoapPeer::accept);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

void SoapPeer::close()
{
    if (!m_server)
        return;
    m_server->close();
    // abort() can emit disconnected at once, and that handler removes the socket from m_buffers.
    // keys() returns a copy, so the loop is not disturbed. The server goes last because it is the
    // parent of its sockets.
    for (QTcpSocket* socket : m_buffers.keys())
        socket->abort();
    m_buffers.clear();
    m_server.reset();
}

quint16 SoapPeer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

// A client that verifies the certificate compares it with the host name given here, so the
// certificate passed to listenTls() has to cover localhost.
QString SoapPeer::address() const
{
    return m_tls ? QStringLiteral("https://localhost:%1").arg(port())
                 : QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void SoapPeer::setCode(const QString& operation, const QString& code)
{
    m_codes.insert(operation, code);
}

void SoapPeer::reply(const QString& operation, const QString& plainResult)
{
    play(operation, {Play::Result, plainResult, 0});
}

// Replies to one operation are used up in the order queued, one per request that passes the checks
// in answer(). Refused requests take none.
void SoapPeer::play(const QString& operation, Reply reply)
{
    m_replies[operation].append(std::move(reply));
}

// Overwrites any id the caller set. Numbers are not reused after a backup is deleted.
qint64 SoapPeer::addBackup(Backup backup)
{
    backup.id = m_nextBackupID++;
    m_backups << backup;
    return backup.id;
}

QString SoapPeer::listedDate(const QString& date)
{
    // The hour is read from characters 11 and 12 and stays in 24-hour form: a time of 15:20:00 is
    // listed as "15:20:00 PM". An hour that is not a number counts as 0 and gives AM.
    const int hour = date.mid(11, 2).toInt();
    return date + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

// Answers a request from the backup books, or nullopt for an operation they do not cover. Item 0
// is the code, so arguments start at 1; a missing item reads as an empty string. m_storage must be
// set, which answer() checks before calling.
std::optional<QString> SoapPeer::backupAnswer(const Request& request)
{
    const QStringList items = request.plainItems();
    const auto item = [&items](int index) { return items.value(index); };
    const QString failure = QStringLiteral("Failure");
    const QString operation = request.operation;
    if (operation == QLatin1String("X9xKVM3O")) { // prepareToSendBackup: customer, container
        const QString grant = m_storage->grant(item(2));
        return grant.isEmpty() ? failure : grant;
    }
    if (operation == QLatin1String("aPg4CJ2D")) { // backupSent
        Backup backup;
        backup.customer = item(1);
        backup.container = item(2);
        backup.fileName = item(3);
        backup.title = item(6);
        backup.originalFileName = item(7);
        backup.date = item(8);
        // Text that is not a number gives 0 parts, which the download below treats as a single
        // blob.
        backup.parts = item(9).toInt();
        addBackup(backup);
        return QStringLiteral("Success");
    }
    if (operation == QLatin1String("E4au7Dvo")) { // retrieveBackupsList: customer, production
        QStringList fields{QStringLiteral("Success")};
        for (const Backup& backup : m_backups)
            if (backup.customer == item(1))
                fields << QString::number(backup.id) << backup.originalFileName << listedDate(backup.date);
        // Each backup adds three fields after "Success", so two backups make seven fields joined
        // by bars. One field means no backup matched, and the answer keeps its trailing bar.
        return fields.size() == 1 ? QStringLiteral("Success|") : fields.join(QLatin1Char('|'));
    }
    // Both customer and ID must match, so one customer cannot reach another's backup. IDs are
    // compared as text: "01" does not find backup 1.
    const auto find = [this](const QString& customer, const QString& id) -> qsizetype {
        for (qsizetype i = 0; i < m_backups.size(); ++i)
            if (m_backups.at(i).customer == customer && QString::number(m_backups.at(i).id) == id)
                return i;
        return -1;
    };
    if (operation == QLatin1String("xj83Btw8")) { // deleteBackup: customer, ID
        const qsizetype at = find(item(1), item(2));
        if (at < 0)
            return failure;
        // Only the entry in the books goes; the blobs in the storage are not touched.
        m_backups.removeAt(at);
        return QStringLiteral("Success");
    }
    if (operation == QLatin1String("xu2b5JrU")) { // downloadBackup: customer, ID, container, name
        const qsizetype at = find(item(1), item(2));
        if (at < 0)
            return failure;
        const Backup& backup = m_backups.at(at);
        QStringList blobs;
        QStringList names;
        // A backup of one part is stored under its bare file name, while one of three parts is
        // stored as the name followed by 1, 2 and 3. blobs and names are filled in step, so equal
        // positions are source and target of one copy.
        if (backup.parts < 2) {
            blobs << backup.fileName;
            names << item(4);
        } else {
            for (int part = 1; part <= backup.parts; ++part) {
                blobs << backup.fileName + QString::number(part);
                names << item(4) + QString::number(part);
            }
        }
        if (!m_storage->copy(backup.container, blobs, item(3), names))
            return failure;
        // The grant is for the container copied into, not the one the backup was stored in.
        const QString grant = m_storage->grant(item(3));
        if (grant.isEmpty())
            return failure;
        // Joined, not formatted: the grant's escapes ("%2F") would read as place markers.
        return QStringLiteral("Success|") + grant + QLatin1Char('|') + QString::number(backup.parts);
    }
    if (operation == QLatin1String("m9Q83eZz")) // backupDownloaded
        return QStringLiteral("Success");
    return std::nullopt;
}

// Answers copies in order of arrival, including requests that were refused for their code.
QList<SoapPeer::Request> SoapPeer::requestsOf(const QString& operation) const
{
    QList<Request> found;
    for (const Request& request : m_requests)
        if (request.operation == operation)
            found << request;
    return found;
}

// The multi-argument arg() fills all places in one pass, so a "%2" inside the text is left alone.
// Operation "Ping" gives a PingResponse element holding PingResult.
QByteArray SoapPeer::resultEnvelope(const QString& operation, const QString& nameSpace, const QString& text)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body><%2Response xmlns=\"%3\">"
               "<%2Result>%4</%2Result></%2Response></soap:Body></soap:Envelope>")
        .arg(soap12Space, operation, nameSpace.toHtmlEscaped(), text.toHtmlEscaped())
        .toUtf8();
}

void SoapPeer::accept()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected raise no further signal, so they are
        // read here.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

// Runs once per arriving chunk and returns until the request is whole, keeping what came so far in
// the socket's buffer.
void SoapPeer::readFrom(QTcpSocket* socket)
{
    if (!m_buffers.contains(socket))
        return;
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray head = buffer.left(end);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    // The 4 is the blank line after the head: a head of 200 bytes with a content length of 500
    // waits for 704 bytes. Without a content length the body counts as empty.
    if (buffer.size() < end + 4 + length)
        return;
    const QByteArray body = buffer.mid(end + 4, length);
    // Cleared before answer(), which may disconnect the socket and so remove this buffer from the
    // map; the reference must not be used after that call.
    buffer.clear();
    Request request = parse(head, body);
    m_requests << request;
    answer(socket, request);
}

// Reads strictly and sets parsed only at the very end. An early return hands back what was read up
// to there, so a refused request may still show its operation and headers.
SoapPeer::Request SoapPeer::parse(const QByteArray& head, const QByteArray& body)
{
    Request request;
    QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.takeFirst().trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }

    // Envelope > Body > operation > array > string*, nothing else.
    QXmlStreamReader reader(body);
    // Moves to the next start or end tag, passing over whitespace and comments. Answers false on
    // other text, on a read error and at the end of the document.
    const auto nextElement = [&reader]() {
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() || reader.isEndElement())
                return true;
            if (reader.isCharacters() && !reader.isWhitespace())
                return false;
        }
        return false;
    };
    if (!nextElement() || reader.name() != QLatin1String("Envelope") || reader.namespaceUri() != soap12Space)
        return request;
    // Body must be the first child of the envelope, so a request with a SOAP Header is refused.
    if (!nextElement() || reader.name() != QLatin1String("Body") || reader.namespaceUri() != soap12Space)
        return request;
    if (!nextElement() || !reader.isStartElement())
        return request;
    request.operation = reader.name().toString();
    request.nameSpace = reader.namespaceUri().toString();
    if (!nextElement() || !reader.isStartElement() || reader.namespaceUri() != request.nameSpace)
        return request;
    request.array = reader.name().toString();
    // The end tag of the array is read by this loop's own condition, which leaves three end tags
    // to check after it.
    while (nextElement() && reader.isStartElement()) {
        if (reader.name() != QLatin1String("string") || reader.namespaceUri() != request.nameSpace)
            return request;
        // A child element inside a string raises a reader error, caught on the next line.
        request.items << reader.readElementText();
        if (reader.hasError())
            return request;
    }
    // The array, operation, body and envelope end, and the document with them.
    for (int i = 0; i < 3; ++i)
        if (!nextElement() || !reader.isEndElement())
            return request;
    // Reads to the end so that an error after the envelope also counts.
    while (!reader.atEnd())
        reader.readNext();
    request.parsed = !reader.hasError();
    return request;
}

void SoapPeer::write(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body)
{
    const QByteArray reason = status == 200 ? "OK" : "Internal Server Error";
    QByteArray response =
        "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type +
        "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(response + body);
    // Bytes still waiting to be written are sent before the connection closes.
    socket->disconnectFromHost();
}

void SoapPeer::answer(QTcpSocket* socket, const Request& request)
{
    const QByteArray soapType = "application/soap+xml; charset=utf-8";
    if (!request.parsed) {
        write(socket, 500, soapType, faultEnvelope(QStringLiteral("The request could not be read.")));
        return;
    }
    const QString code = m_codes.value(request.operation);
    // An array named "arr" needs no code. Otherwise the first item must decrypt to the code given
    // to setCode(); the isEmpty() test keeps an operation without a code from matching an empty
    // first item.
    const bool coded = request.array == QLatin1String("arr") ||
                       (!code.isEmpty() && !request.items.isEmpty() &&
                        Utilities::stringWithDecryption(request.items.first()) == code);
    if (!coded) {
        write(socket, 500, soapType, faultEnvelope(QStringLiteral("Unknown operation code.")));
        return;
    }
    QList<Reply>& queue = m_replies[request.operation];
    const bool scripted = !queue.isEmpty();
    Reply reply = scripted ? queue.takeFirst() : Reply{Play::Result, QString(), 0};
    // A scripted reply bypasses the books, so a scripted backupSent or deleteBackup leaves them
    // unchanged. With neither script nor books the result text is empty.
    if (m_storage && !scripted)
        if (const std::optional<QString> books = backupAnswer(request))
            reply.text = *books;
    const QByteArray result =
        resultEnvelope(request.operation, request.nameSpace, Utilities::stringWithEncryption(reply.text));
    QPointer<QTcpSocket> guarded(socket);
    switch (reply.play) {
    case Play::Result:
        write(socket, 200, soapType, result);
        break;
    case Play::Raw:
        // Sent as the whole body, without envelope or encryption.
        write(socket, 200, soapType, reply.text.toUtf8());
        break;
    case Play::Http500:
        write(socket, 500, "text/html", "<html><body>Server Error</body></html>");
        break;
    case Play::BrokenXml:
        // The 20 characters cut are "</soap:Envelope>" (16) and the last 4 of "</soap:Body>".
        // write() counts the altered body, so the HTTP message stays whole and only the XML is
        // broken.
        write(socket, 200, soapType, result.left(result.size() - 20) + "<unclosed>");
        break;
    case Play::Early:
        write(socket, 200, "text/plain", "Service Unavailable: maintenance in progress");
        break;
    // Nothing is written and the socket stays open until the client leaves or close() aborts it.
    case Play::Never:
        break;
    case Play::Late:
        // The client may hang up during the delay and the socket be deleted; guarded is then null
        // and nothing is sent.
        QTimer::singleShot(reply.delayMs, this, [guarded, soapType, result] {
            if (guarded)
                write(guarded, 200, soapType, result);
        });
        break;
    case Play::Trickle: {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + soapType + "\r\nContent-Length: " +
                      QByteArray::number(result.size()) + "\r\nConnection: close\r\n\r\n");
        // One byte goes out every 100 ms, so a 500-byte result takes about 50 seconds. The timer
        // is a child of the socket and dies with it; the position is shared because it has to
        // outlive this call.
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, result] {
            if (*sent >= result.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(result.mid((*sent)++, 1));
        });
        timer->start(100);
        break;
    }
    }
}
