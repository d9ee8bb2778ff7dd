/*
 * Passes a list of file paths from a later start to the program already running, over a local
 * socket whose name both sides compute alike. The later start calls handOver, which connects,
 * writes one message and waits for the answering byte. The first start calls listen, after which
 * takeConnection reads each connection until its message is whole, answers it and emits
 * filesHandedOver. Try handOver before listen: listen removes whatever socket still holds the name
 * when its first attempt fails.
 */
#include "app/ProgramHandoff.h"

#include "platform/core/Log.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace
{

// A hand-off is a list of paths; the running program answers one byte once it has read it.
constexpr char Taken = 1;
// A hand-off larger than this is no start of ours.
constexpr qint64 LargestHandOff = 1 << 20;

} // namespace

ProgramHandoff::ProgramHandoff(QObject* parent) : QObject(parent) {}

ProgramHandoff::~ProgramHandoff() = default;

QString ProgramHandoff::serverName()
{
    const QByteArray configuration =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toUtf8();
    // The path's hash gives a short name of fixed length in plain characters: for user 1000 it is
    // "corvina-1000-" and the first 16 hex digits.
    const QByteArray digest = QCryptographicHash::hash(configuration, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("corvina-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest.left(16)));
}

// The timeout applies to each wait separately, so connecting, writing and reading together may
// take longer than the one value.
bool ProgramHandoff::handOver(const QStringList& files, int timeoutMilliseconds)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    QByteArray message;
    QDataStream list(&message, QIODevice::WriteOnly);
    list << files;
    QByteArray framed;
    QDataStream frame(&framed, QIODevice::WriteOnly);
    // Streaming the byte array puts its length in front, which lets the receiver tell a whole
    // message from a partial one.
    frame << message;
    socket.write(framed);
    if (!socket.waitForBytesWritten(timeoutMilliseconds))
        return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeoutMilliseconds))
            return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == Taken;
}

bool ProgramHandoff::listen()
{
    // A repeated call creates no second server and reports the state of the first.
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    // Only this user may hand files over.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ProgramHandoff::takeConnection);
    const QString name = serverName();
    if (!m_server->listen(name)) {
        // No program answered on the name (the caller asked first): the socket is a leftover.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            qCWarning(lcCorvina).noquote() << "no hand-off socket:" << m_server->errorString();
            return false;
        }
    }
    return true;
}

bool ProgramHandoff::isListening() const
{
    return m_server && m_server->isListening();
}

void ProgramHandoff::takeConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > LargestHandOff) {
                socket->abort();
                return;
            }
            // The message is read whole or not yet.
            QDataStream stream(socket);
            // A read that runs out of bytes is rolled back, so they stay in the socket and the
            // next readyRead starts again from the beginning.
            stream.startTransaction();
            QByteArray message;
            stream >> message;
            if (!stream.commitTransaction())
                return;
            QStringList files;
            QDataStream list(message);
            list >> files;
            // The answer goes out before the signal, so the sender's wait does not include the
            // time spent opening the files.
            socket->putChar(Taken);
            socket->flush();
            emit filesHandedOver(files);
        });
    }
}
