#pragma once
// Blob storage for the tests, on 127.0.0.1 only: the storage emulator of the build tree's peers
// (build/peers, installed by `npm ci` from tests/peers) started as a child with a temporary
// folder of its own, and the storage peer (tests/peers/storage-peer.js) beside it, which grants,
// copies, lists and reads blobs through the storage library with the emulator's account.
//
// FaultProxy stands on loopback in front of the emulator: one request a connection, each request
// line logged, and the n-th request answered with a chosen status, its answer cut short, or dropped.

#include "support/ChildProcess.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QTcpServer;
class QTcpSocket;

class BlobStorage
{
public:
    struct Blob {
        QString name;
        qint64 size = 0;
        QString type;
    };

    BlobStorage() = default;
    ~BlobStorage();
    BlobStorage(const BlobStorage&) = delete;
    BlobStorage& operator=(const BlobStorage&) = delete;

    // Starts the emulator (with more arguments, such as a certificate and key for https) and the
    // storage peer; false with failure() when either does not come up.
    bool start(const QStringList& extraArguments = {}, bool https = false);
    // Stops both, by their ids.
    void stop();
    const QString& failure() const { return m_failure; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT/devstoreaccount1" (https with a certificate).
    QString address() const;
    // The same account's address through another port (a proxy in front).
    QString addressThrough(quint16 port) const;

    // One request to the storage peer; its answer, "ok" false with "error" when it failed.
    QJsonObject call(const QJsonObject& request);
    // The company service's grant text for the container: its address, "?" and the four
    // parameters joined with "&amp;"; with wrongSignature the signature is spoiled. Empty on failure.
    QString grant(const QString& container, bool wrongSignature = false);
    QList<Blob> list(const QString& container);
    bool read(const QString& container, const QString& blob, const QString& file);
    bool write(const QString& container, const QString& blob, const QString& text);
    bool copy(const QString& from, const QStringList& blobs, const QString& to, const QStringList& names);

    // Where the emulator and the peer come from.
    static QString emulatorPath();
    static QString peerScript();
    static QString modulesFolder();

private:
    ChildProcess m_emulator;
    ChildProcess m_peer;
    std::unique_ptr<QTemporaryDir> m_location;
    quint16 m_port = 0;
    bool m_https = false;
    QString m_failure;
};

// The emulator a test suite shares, for its SetUpTestSuite and TearDownTestSuite: a start that
// fails leaves the reason in failure for each test to report.
inline void startSuiteStorage(BlobStorage*& storage, QString& failure)
{
    storage = new BlobStorage;
    if (!storage->start())
        failure = storage->failure();
}
inline void stopSuiteStorage(BlobStorage*& storage)
{
    delete storage;
    storage = nullptr;
}

class FaultProxy : public QObject
{
    Q_OBJECT

public:
    enum class Fault {
        Status, // answer with the status, no body
        Cut,    // pass the answer's head and half its body, then close
        Drop,   // close without an answer
    };

    explicit FaultProxy(quint16 upstreamPort);
    ~FaultProxy() override;

    bool listen();
    quint16 port() const;
    // The n-th request from now on (1 is the next) gets the fault.
    void spoil(int n, Fault fault, int status = 500);
    // Every request line so far ("PUT /devstoreaccount1/k/c1?… HTTP/1.1"), in order.
    const QList<QByteArray>& requestLines() const { return m_lines; }
    // The request lines' method and path without the query ("PUT /devstoreaccount1/k/c1").
    QStringList requests() const;
    // The value of a header of each request, in order.
    QList<QByteArray> headerValues(const QByteArray& name) const;
    void clear();

private:
    struct Connection;
    void accept();
    void readClient(Connection* connection);
    void forward(Connection* connection);
    void finish(Connection* connection);

    std::unique_ptr<QTcpServer> m_server;
    quint16 m_upstream;
    int m_seen = 0;
    QHash<int, QPair<Fault, int>> m_faults;
    QList<QByteArray> m_lines;
    QList<QList<QPair<QByteArray, QByteArray>>> m_headers;
    QList<Connection*> m_connections;
};
