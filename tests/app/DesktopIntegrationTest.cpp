// The desktop's view of the program: the launcher and the production file type, installed the
// way a package installs them.
#include <QCoreApplication>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Runs a program to its end; answers its exit code, its output into output.
int run(const QString& program, const QStringList& arguments, QString* output = nullptr,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    // The process lives only as long as this call: each path below either sees it finish or gives
    // up on it, so a caller never has a program still running behind its back.
    QProcess process;
    process.setProcessEnvironment(environment);
    // Standard error goes into the same channel as standard output, so the one read below returns
    // both and a failing program's complaint reaches the assertion text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that cannot be started and one that runs past 120 seconds both end here with -1,
    // and output keeps what it held before.
    if (!process.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // A crash gives -1 too, so an exit code is passed on only when the program ended by itself.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Set for the child process only; its presence is what sends the test body into its second half.
const char* const prefixVariable = "CORVINA_TEST_INSTALL_PREFIX";

} // namespace

TEST(DesktopIntegration, TheInstalledLauncherValidatesAndProductionFilesAreKnownByType)
{
    // The second half runs in a child process whose data folders are those of the install, since
    // the MIME database is read once per process.
    const QString installed = qEnvironmentVariable(prefixVariable);
    if (!installed.isEmpty()) {
        // MatchExtension goes by the name alone, so no file called x.corvina has to exist.
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(QStringLiteral("x.corvina"), QMimeDatabase::MatchExtension);
        EXPECT_EQ(type.name(), QStringLiteral("application/x-corvina"));
        EXPECT_TRUE(type.inherits(QStringLiteral("application/vnd.sqlite3")));
        // Without this return the child would install again and start a child of its own, and so
        // on.
        return;
    }

    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QString output;
    // Fatal on failure, because each check below looks inside the tree that this install makes
    // under the temporary prefix.
    ASSERT_EQ(run(QStringLiteral(CORVINA_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(CORVINA_BINARY_DIR),
                   QStringLiteral("--prefix"), prefix.path()},
                  &output),
              0)
        << output.toStdString();
    const QString share = prefix.path() + QStringLiteral("/share");
    const QString launcher = share + QStringLiteral("/applications/corvina.desktop");
    ASSERT_TRUE(QFile::exists(launcher));
    EXPECT_TRUE(QFile::exists(prefix.path() + QStringLiteral("/bin/corvina")));
    EXPECT_TRUE(QFile::exists(share + QStringLiteral("/corvina/Corvina.db")));
    EXPECT_TRUE(QFile::exists(share + QStringLiteral("/icons/hicolor/128x128/apps/corvina.png")));
    EXPECT_TRUE(
        QFile::exists(share + QStringLiteral("/icons/hicolor/128x128/mimetypes/application-x-corvina.png")));

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils is not installed";
    EXPECT_EQ(run(validator, {launcher}, &output), 0) << output.toStdString();
    // Exit code 0 is not enough: a remark that the validator prints while still succeeding fails
    // the test as well.
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
    QFile launcherFile(launcher);
    ASSERT_TRUE(launcherFile.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(launcherFile.readAll());
    // The line breaks on both sides pin the whole line, so a longer command or an added argument
    // would not match.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=corvina %F\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-corvina;\n")));

    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    ASSERT_FALSE(updater.isEmpty()) << "shared-mime-info is not installed";
    // This builds the type cache in the install's own mime folder, so it has to come before the
    // child that looks the type up.
    ASSERT_EQ(run(updater, {share + QStringLiteral("/mime")}, &output), 0) << output.toStdString();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(prefixVariable), prefix.path());
    // The install's folder comes first, and the system's folders stay in the list so that the
    // types they define can still be found next to the new one.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       share + QStringLiteral(":/usr/local/share:/usr/share"));
    // The filter repeats this test's own suite and name, so renaming the test means changing the
    // string too. The temporary prefix outlives the child because run waits for it.
    EXPECT_EQ(run(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=DesktopIntegration."
                                  "TheInstalledLauncherValidatesAndProductionFilesAreKnownByType")},
                  &output, environment),
              0)
        << output.toStdString();
}
