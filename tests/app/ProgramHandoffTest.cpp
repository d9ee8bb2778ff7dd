// The program itself, started as a child process (headless, with the test's home folder): one
// program per user, the lock of a file open for changes, and a quit during a start-up alert.
#include "AppTestSupport.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

namespace
{

QString programPath()
{
    return QStringLiteral(CORVINA_BINARY_DIR "/bin/corvina");
}

// A started program whose output (both channels) is gathered as it comes.
class Program
{
public:
    explicit Program(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("corvina.info=true"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(programPath(), arguments);
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Waits until the output holds the text; false when the program ended or time ran out first.
    bool waitFor(const QString& text, int milliseconds = 30000)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!output().contains(text)) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return output().contains(text);
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }
    // Ends the program with SIGTERM; its exit code, or -1 when it did not end in time or crashed.
    int terminate(int milliseconds = 10000)
    {
        m_process.terminate();
        return finish(milliseconds);
    }
    int finish(int milliseconds = 30000)
    {
        if (!m_process.waitForFinished(milliseconds))
            return -1;
        output();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

private:
    QProcess m_process;
    QString m_output;
};

} // namespace

class ProgramHandoffTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (!QFile::exists(programPath()))
            GTEST_SKIP() << "the program is not built";
    }
};

TEST_F(ProgramHandoffTest, ASecondStartHandsItsFileToTheRunningProgram)
{
    const QString path = makeProduction(QStringLiteral("Shared.corvina"));
    Program first({path});
    ASSERT_TRUE(first.waitFor(QStringLiteral("opened: ") + path)) << first.output().toStdString();

    Program second({path});
    EXPECT_EQ(second.finish(), 0) << second.output().toStdString();
    EXPECT_TRUE(second.output().contains(QStringLiteral("handed over"))) << second.output().toStdString();
    EXPECT_FALSE(second.output().contains(QStringLiteral("opened: "))) << second.output().toStdString();

    // The running program has the file once, brought to the front.
    ASSERT_TRUE(first.waitFor(QStringLiteral("to the front: ") + path)) << first.output().toStdString();
    EXPECT_EQ(first.terminate(), 0);
    EXPECT_EQ(first.output().count(QStringLiteral("opened: ")), 1) << first.output().toStdString();
}

TEST_F(ProgramHandoffTest, WithoutAProgramToTakeItALockedFileOpensReadOnly)
{
    // This test holds the file open for changes and answers no hand-off.
    const QString path = makeProduction(QStringLiteral("Held.corvina"));
    Document* document = open(path);
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(document->isReadOnly());
    const QByteArray before = sha256(path);

    Program other({path});
    const QString notice = LocalizedStrings::text("READONLYELSEWHERE").arg(::getpid());
    ASSERT_TRUE(other.waitFor(QStringLiteral("opened: ") + path)) << other.output().toStdString();
    EXPECT_TRUE(other.output().contains(notice)) << other.output().toStdString();
    EXPECT_EQ(other.terminate(), 0);
    EXPECT_EQ(sha256(path), before);
}

TEST_F(ProgramHandoffTest, ASignalDuringAStartUpAlertEndsTheProgramOnceTheAlertCloses)
{
    const QString path = documentsFolder() + QStringLiteral("/Notes.txt");
    QFile notes(path);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a production");
    notes.close();

    Program program({path});
    ASSERT_TRUE(program.waitFor(QStringLiteral("alert: ") + LocalizedStrings::text("OPENFAILEDTITLE")))
        << program.output().toStdString();
    EXPECT_EQ(program.terminate(2000), 0) << program.output().toStdString();
}
