#pragma once

// A recording stand-in for xdg-email, first on PATH for the life of the object: every call writes
// its arguments, NUL-separated, into a file of its own (call0, call1, ...), prints the error line
// given on its error output and exits with the code set; told to, it first waits until release()
// is called. Records are read once the program's hand-offs have ended.

#include "ui/SendMailScript.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTest>

#include <algorithm>

class FakeMailer
{
public:
    explicit FakeMailer(const QString& home, int exitCode = 0, const QString& errorLine = QString(),
                        bool waitForRelease = false)
        : m_bin(home + QStringLiteral("/fake-mailer/bin")),
          m_records(home + QStringLiteral("/fake-mailer/calls")), m_savedPath(qgetenv("PATH"))
    {
        QDir().mkpath(m_bin);
        QDir().mkpath(m_records);
        m_release = home + QStringLiteral("/fake-mailer/release");
        setExitCode(exitCode, errorLine, waitForRelease);
        qputenv("PATH", QFile::encodeName(m_bin) + ':' + m_savedPath);
    }
    ~FakeMailer()
    {
        // A stand-in still running ends before its folders go.
        release();
        waitForHandOffs();
        qputenv("PATH", m_savedPath);
    }
    FakeMailer(const FakeMailer&) = delete;
    FakeMailer& operator=(const FakeMailer&) = delete;

    void setExitCode(int exitCode, const QString& errorLine = QString(), bool waitForRelease = false)
    {
        QString script = QStringLiteral("#!/bin/sh\n");
        if (waitForRelease)
            script += QStringLiteral("while [ ! -e '%1' ]; do sleep 0.02; done\n").arg(m_release);
        // Calls made at once take their numbers one after the other, under a lock.
        script += QStringLiteral("exec 9>'%1/.lock'\nflock 9\nn=$(ls '%1' | wc -l)\n"
                                 "printf '%s\\0' \"$@\" > '%1/.part' && mv '%1/.part' \"%1/call$n\"\n"
                                 "flock -u 9\n")
                      .arg(m_records);
        if (!errorLine.isEmpty()) {
            const QString errorFile = m_bin + QStringLiteral("/../error-output");
            QFile output(errorFile);
            if (output.open(QIODevice::WriteOnly))
                output.write(errorLine.toUtf8() + "\nmore detail\n");
            script += QStringLiteral("cat '%1' >&2\n").arg(errorFile);
        }
        script += QStringLiteral("exit %1\n").arg(exitCode);
        QFile file(m_bin + QStringLiteral("/xdg-email"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(script.toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Lets a stand-in told to wait go on.
    void release()
    {
        QFile file(m_release);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }

    // Whether any call has been recorded, without waiting.
    bool hasCalls() const { return !callFiles().isEmpty(); }

    // Forgets the calls recorded so far.
    void clear()
    {
        waitForHandOffs();
        for (const QString& name : callFiles())
            QFile::remove(m_records + QLatin1Char('/') + name);
    }

    static void waitForHandOffs()
    {
        (void)QTest::qWaitFor([] { return SendMailScript::handOffsRunning() == 0; }, 10000);
    }

    // Every call recorded so far, each as its arguments, once at least expected calls came (or a
    // moment passed) and the hand-offs ended.
    QList<QStringList> calls(int expected)
    {
        (void)QTest::qWaitFor([&] { return callFiles().size() >= expected; }, expected > 0 ? 10000 : 300);
        waitForHandOffs();
        QList<QStringList> recorded;
        for (const QString& name : callFiles()) {
            QFile file(m_records + QLatin1Char('/') + name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QList<QByteArray> parts = file.readAll().split('\0');
            parts.removeLast();
            QStringList arguments;
            for (const QByteArray& part : parts)
                arguments << QString::fromUtf8(part);
            recorded << arguments;
        }
        return recorded;
    }

private:
    QStringList callFiles() const
    {
        QStringList files = QDir(m_records).entryList({QStringLiteral("call*")}, QDir::Files);
        // call10 after call9.
        std::sort(files.begin(), files.end(),
                  [](const QString& a, const QString& b) { return a.mid(4).toInt() < b.mid(4).toInt(); });
        return files;
    }

    QString m_bin;
    QString m_records;
    QString m_release;
    QByteArray m_savedPath;
};
