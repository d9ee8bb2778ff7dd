#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One program per user: the first start listens on a local socket named for the user (and the
// user's configuration folder, so that separate configurations are separate users); a later start
// hands its file arguments to it and ends. The running program opens them, and one already open
// comes to the front.
class ProgramHandoff : public QObject
{
    Q_OBJECT

public:
    explicit ProgramHandoff(QObject* parent = nullptr);
    ~ProgramHandoff() override;

    // The socket's name for this user and configuration.
    static QString serverName();
    // Gives the files (possibly none) to the program already running; true once it has taken
    // them, false when none is running or it did not answer in time.
    static bool handOver(const QStringList& files, int timeoutMilliseconds = 3000);

    // Starts listening for later starts. A socket left by a program that is gone is taken over.
    bool listen();
    bool isListening() const;

signals:
    // A later start handed these files over (an empty list: it was started without files).
    void filesHandedOver(const QStringList& files);

private:
    void takeConnection();

    QLocalServer* m_server = nullptr;
};
