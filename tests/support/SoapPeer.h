#pragma once
// A SOAP 1.2 service on 127.0.0.1 for the tests, in the test's own thread: it parses every
// request with a namespace-aware XML reader (envelope, body, operation element in its service's
// namespace, the array and its string items), answers each operation from a script of replies,
// and keeps every request as received. A request it cannot parse, or whose first item is not the
// operation's code, gets a SOAP Fault (HTTP 500). Scrambling is the program's own (Utilities).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class BlobStorage;
class QTcpServer;
class QTcpSocket;

class SoapPeer : public QObject
{
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers; // in the order received
        bool parsed = false;                          // the SOAP envelope read cleanly
        QString operation;                            // the body element's local name
        QString nameSpace;                            // its namespace
        QString array;                                // the array element's name
        QStringList items;                            // as received (scrambled)

        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
        // The items unscrambled; the code is the first.
        QStringList plainItems() const;
    };

    enum class Play {
        Result,    // the result element holding the scrambled text
        Raw,       // the text as the whole body, status 200
        Http500,   // a plain server error
        BrokenXml, // a body that is no well-formed XML
        Early,     // a plain-text answer from the web server in front of the SOAP stack
        Never,     // the connection stays open and nothing comes
        Trickle,   // a result that comes a byte every 100 ms
        Late,      // a result after delayMs
    };

    struct Reply {
        Play play = Play::Result;
        QString text;
        int delayMs = 0;
    };

    SoapPeer();
    ~SoapPeer() override;

    // Listens on 127.0.0.1, a port of its own choosing; with a certificate and key, over TLS.
    bool listen();
    bool listenTls(const QSslCertificate& certificate, const QSslKey& key);
    void close();
    quint16 port() const;
    // "http://127.0.0.1:PORT" or "https://localhost:PORT".
    QString address() const;

    // The code the operation's first item must unscramble to.
    void setCode(const QString& operation, const QString& code);
    // Queues a reply for the operation's next request. An operation without a queued reply gets
    // an empty result element.
    void reply(const QString& operation, const QString& plainResult);
    void play(const QString& operation, Reply reply);

    // Cloud backups as the company service keeps them. With blob storage set, a backup operation
    // without a queued reply is answered from the peer's own books: a grant creates the container
    // with a stored access policy and hands out its service SAS; a recorded backup is listed,
    // deleted, and copied for a download into the asked container under the asked name.
    struct Backup {
        qint64 id = 0;
        QString customer;
        QString container;
        QString fileName;
        QString originalFileName; // scrambled, as the program sends it
        QString title;            // scrambled, as the program sends it
        QString date;             // "MM/dd/yyyy HH:mm:ss"
        int parts = 1;
    };
    void setBlobStorage(BlobStorage* storage) { m_storage = storage; }
    // Records a backup as backupSent does; answers its ID.
    qint64 addBackup(Backup backup);
    const QList<Backup>& backups() const { return m_backups; }
    // The list entry's date: the service adds a marker to its 24-hour time.
    static QString listedDate(const QString& date);

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requestsOf(const QString& operation) const;
    void clearRequests() { m_requests.clear(); }

    // The envelope of a reply with the given result text, as the service writes it.
    static QByteArray resultEnvelope(const QString& operation, const QString& nameSpace, const QString& text);

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request);
    static void write(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body);
    static Request parse(const QByteArray& head, const QByteArray& body);

    // The answer of a backup operation from the books; none for other operations.
    std::optional<QString> backupAnswer(const Request& request);

    BlobStorage* m_storage = nullptr;
    QList<Backup> m_backups;
    qint64 m_nextBackupID = 101;
    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QHash<QString, QString> m_codes;
    QHash<QString, QList<Reply>> m_replies;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
