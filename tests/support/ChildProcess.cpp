/*
 * Starts a child process with its stdin and stdout on pipes, talks to it in lines and collects its
 * exit state and resource use. start() opens the pipes, send() and readLine() use them, and kill()
 * and wait() both end in reap(), the one place that collects the child and closes the descriptors.
 * Bytes read beyond a line stay in m_buffer for the next readLine().
 */
#include "support/ChildProcess.h"

#include <QDateTime>
#include <QFile>
#include <QList>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace
{

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 milliseconds(const timeval& time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_usec / 1000;
}

} // namespace

QString ChildProcess::helperPath()
{
    return QStringLiteral(CORVINA_TEST_CHILD);
}

QByteArray ChildProcess::runHelper(const QStringList& command, Ending& ending, int timeoutMs)
{
    ChildProcess child;
    if (!child.start(helperPath()))
        return QByteArray();
    // The command travels as one line with its words parted by tabs.
    child.send(command.join(QLatin1Char('\t')).toUtf8());
    const QByteArray reply = child.readLine(timeoutMs);
    // No reply in time: the helper may be hung, so it is killed rather than asked to quit, since
    // wait() has no time limit.
    if (reply.isNull()) {
        ending = child.kill();
        return reply;
    }
    child.send("quit");
    ending = child.wait();
    return reply;
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0)
        kill();
}

bool ChildProcess::start(const QString& program, const QStringList& arguments)
{
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the parent's pipe ends out of this child and of others. A child holding
    // the write end of its own stdin would never see end of input. The dup2 copies lose the flag
    // and stay open.
    if (::pipe2(toChild, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);

    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    // The pointers lead into words, so they are taken only after that vector is complete and will
    // not move its elements.
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    m_startedMs = nowMs();
    const int rc = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The child's ends are closed here so that readLine() sees end of file once the child has
    // exited.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_in = toChild[1];
    m_out = fromChild[0];
    if (rc != 0) {
        m_pid = -1;
        ::close(m_in);
        ::close(m_out);
        m_in = m_out = -1;
        return false;
    }
    // A child that has gone must not end the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}

void ChildProcess::send(const QByteArray& line)
{
    const QByteArray bytes = line + '\n';
    qsizetype written = 0;
    // A pipe may take only part of the bytes, so the rest is written in further rounds.
    while (m_in >= 0 && written < bytes.size()) {
        const ssize_t n = ::write(m_in, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += n;
    }
}

QByteArray ChildProcess::readLine(int timeoutMs)
{
    const qint64 deadline = nowMs() + timeoutMs;
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end >= 0) {
            const QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 1);
            return line;
        }
        // Worked out anew each round, so interrupted polls and partial lines do not stretch the
        // total timeout.
        const qint64 left = deadline - nowMs();
        if (m_out < 0 || left <= 0)
            return QByteArray();
        pollfd wanted{m_out, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return QByteArray();
        char chunk[4096];
        const ssize_t n = ::read(m_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return QByteArray();
        m_buffer.append(chunk, n);
    }
}

// The timeout starts afresh with each line, so a child that keeps printing can hold this longer
// than timeoutMs.
QByteArray ChildProcess::readUntil(const QByteArray& prefix, QList<QByteArray>* seen, int timeoutMs)
{
    for (;;) {
        const QByteArray line = readLine(timeoutMs);
        if (line.isNull() || line.startsWith(prefix))
            return line;
        if (seen)
            seen->append(line);
    }
}

ChildProcess::Ending ChildProcess::kill()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
    return reap();
}

ChildProcess::Ending ChildProcess::wait()
{
    // Closing stdin gives the child end of input, the cue to finish for one that reads until then.
    if (m_in >= 0) {
        ::close(m_in);
        m_in = -1;
    }
    return reap();
}

ChildProcess::Ending ChildProcess::reap()
{
    Ending ending;
    if (m_pid <= 0)
        return ending;
    int status = 0;
    rusage usage{};
    pid_t reaped;
    do {
        // wait4() reports the usage of this child, where getrusage() would add up all children
        // reaped so far.
        reaped = ::wait4(m_pid, &status, 0, &usage);
    } while (reaped < 0 && errno == EINTR);
    ending.wallMs = nowMs() - m_startedMs;
    if (reaped == m_pid) {
        ending.exited = WIFEXITED(status);
        ending.exitCode = ending.exited ? WEXITSTATUS(status) : -1;
        ending.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        ending.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
        ending.maxRssKiB = usage.ru_maxrss;
    }
    // Once reaped, the id may be given to another process, so it is forgotten and a later kill()
    // signals nothing.
    m_pid = -1;
    for (int* fd : {&m_in, &m_out}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    return ending;
}
