#pragma once

// A recording stand-in for xdg-email, first on PATH for the life of the object: every call writes
// its arguments, NUL-separated, into a file of its own (call0, call1, ...) and exits with the code
// set. Records are read once the program's hand-offs have ended.

#include "app/SendMailScript.h"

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
    explicit FakeMailer(const QString& home, int exitCode = 0)
        : m_bin(home + QStringLiteral("/fake-mailer/bin")),
          m_records(home + QStringLiteral("/fake-mailer/calls")), m_savedPath(qgetenv("PATH"))
    {
        QDir().mkpath(m_bin);
        QDir().mkpath(m_records);
        setExitCode(exitCode);
        qputenv("PATH", QFile::encodeName(m_bin) + ':' + m_savedPath);
    }
    ~FakeMailer()
    {
        // A stand-in still running ends before its folders go.
        waitForHandOffs();
        qputenv("PATH", m_savedPath);
    }
    FakeMailer(const FakeMailer&) = delete;
    FakeMailer& operator=(const FakeMailer&) = delete;

    void setExitCode(int exitCode)
    {
        // Calls made at once take their numbers one after the other, under a lock.
        const QString script =
            QStringLiteral("#!/bin/sh\nexec 9>'%1/.lock'\nflock 9\nn=$(ls '%1' | wc -l)\n"
                           "printf '%s\\0' \"$@\" > '%1/.part' && mv '%1/.part' \"%1/call$n\"\n"
                           "flock -u 9\nexit %2\n")
                .arg(m_records)
                .arg(exitCode);
        QFile file(m_bin + QStringLiteral("/xdg-email"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(script.toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
    QByteArray m_savedPath;
};
