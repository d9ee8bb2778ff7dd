#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/resource.h>
#include <sys/types.h>

// The bounds a test sets on a child's time and memory are those of the plain build; under the
// sanitizers, which make a program several times slower and larger, they scale by this.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int ChildBoundScale = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int ChildBoundScale = 4;
#else
inline constexpr int ChildBoundScale = 1;
#endif
#else
inline constexpr int ChildBoundScale = 1;
#endif

// A helper program run by a test as a child process, driven by lines on its stdin and answering
// by lines on its stdout. The test can kill it at any moment and learns, once it has gone, how it
// ended and what it used (the child's own resource use, not the test's).
class ChildProcess
{
public:
    struct Ending {
        bool exited = false; // exited by itself, with exitCode
        int exitCode = -1;
        int signal = 0;       // the signal that ended it, else 0
        qint64 cpuMs = 0;     // user and system time
        qint64 wallMs = 0;    // from the start to the end
        qint64 maxRssKiB = 0; // the largest resident set
    };

    // The test child built beside the tests.
    static QString helperPath();
    // Runs the test child for one command (fields joined by tabs) and answers its reply, a null
    // array when none came within timeoutMs (it is killed then); ending tells how it ended.
    static QByteArray runHelper(const QStringList& command, Ending& ending, int timeoutMs = 30000);

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts program with arguments; false when it cannot be started.
    bool start(const QString& program, const QStringList& arguments = {});
    bool isRunning() const { return m_pid > 0; }

    // Sends one line (a line break is added).
    void send(const QByteArray& line);
    // The next line of its output without its line break; a null array when the output ends or
    // nothing comes within timeoutMs.
    QByteArray readLine(int timeoutMs = 60000);
    // Reads lines until one starts with prefix and answers it; every line read on the way is added
    // to seen. A null array when the output ends first.
    QByteArray readUntil(const QByteArray& prefix, QList<QByteArray>* seen = nullptr, int timeoutMs = 60000);

    // SIGKILL now, then waits for it.
    Ending kill();
    // Waits for it to end by itself (its stdin is closed first).
    Ending wait();

private:
    Ending reap();

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    QByteArray m_buffer;
    qint64 m_startedMs = 0;
};
