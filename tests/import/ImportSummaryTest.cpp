// The import-summary tool, run as a process on generated files.
#include "ScreenplayFixtures.h"
#include "XMLParsedScriptFixtures.h"
#include "support/PdfBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// The starting -1 is none of the statuses 0, 1 and 2 that the tests expect, so a ToolRun that was
// never filled in cannot pass for a finished run.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool to its end and collects its status and both output channels. The program is looked
// up in the directory of the test executable, so the two have to be built side by side. QProcess
// keeps the channels apart, which lets the tests ask for a single line on one while messages go to
// the other.
ToolRun runTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("import-summary")),
                  arguments);
    // False on a timeout and also when the program could not be started. EXPECT is used because an
    // ASSERT cannot return from a function that has a value to give back, so the run goes on and
    // the caller's own checks fail too.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

// Status 0 goes with code 101, and status 1 with an import that failed. Both print their JSON, so
// a caller can read the reason from the code.
TEST(ImportSummaryTool, PrintsOneJsonLineAndExitsByTheCode)
{
    QTemporaryDir dir;
    // The suffix is in capitals on purpose: the run must still exit with 0, so the suffix must not
    // be matched by case.
    const QString pdf = testpdf::PdfBuilder()
                            .addPage("BT /F1 12 Tf 1 0 0 1 108 700 Tm (INT. HOUSE - DAY) Tj ET")
                            .writeTo(dir.path(), QStringLiteral("Script.PDF"));

    const ToolRun ok = runTool({pdf});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.constData();
    // Together with the count below this means exactly one line: one newline, and nothing after
    // it.
    ASSERT_TRUE(ok.out.endsWith('\n'));
    EXPECT_EQ(ok.out.count('\n'), 1);
    const QJsonObject result = QJsonDocument::fromJson(ok.out).object();
    EXPECT_EQ(result.value(QStringLiteral("code")).toInt(), 101);
    // Presence alone is checked, since a value such as elapsedMs changes from run to run.
    for (const char* key : {"pageCount", "sceneCount", "scriptPartCount", "scenes", "elapsedMs"})
        EXPECT_TRUE(result.contains(QLatin1String(key))) << key;
    EXPECT_TRUE(result.value(QStringLiteral("scenes")).isArray());
    // The order of the keys is checked on the raw bytes because a QJsonObject sorts its keys:
    // there elapsedMs would come between code and pageCount, whatever the tool had printed.
    EXPECT_TRUE(ok.out.startsWith("{\"code\":101,\"pageCount\":"));

    const QString text =
        testpdf::writeFile(dir.path(), QStringLiteral("notes.pdf"), testpdf::PdfBuilder::notAPdf());
    // The name ends in .pdf but the bytes are no PDF, so the tool accepts the argument and the
    // import itself fails. That is status 1 with a printed code, not the status 2 and empty output
    // of wrong use.
    const ToolRun notPdf = runTool({text});
    EXPECT_EQ(notPdf.exitCode, 1);
    EXPECT_EQ(QJsonDocument::fromJson(notPdf.out).object().value(QStringLiteral("code")).toInt(), -10001);

    const QString locked = testpdf::PdfBuilder()
                               .addPage("BT /F1 12 Tf 1 0 0 1 108 700 Tm (INT. HOUSE - DAY) Tj ET")
                               .encrypt(testpdf::PdfBuilder::Encryption::R6, "user", "owner")
                               .writeTo(dir.path(), QStringLiteral("locked.pdf"));
    EXPECT_EQ(runTool({locked}).exitCode, 1);
    // A second plain argument is taken as the password; the same file without it gives 1 just
    // above.
    EXPECT_EQ(runTool({locked, QStringLiteral("user")}).exitCode, 0);
}

TEST(ImportSummaryTool, PrintsTheScenesOfAScreenplayPdf)
{
    QTemporaryDir dir;
    const ToolRun run =
        runTool({screenplayfixtures::sixPages().writeTo(dir.path(), QStringLiteral("Six.pdf"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QJsonObject result = QJsonDocument::fromJson(run.out).object();
    // The expected page count is 5, although the fixture is named for six.
    EXPECT_EQ(result.value(QStringLiteral("pageCount")).toInt(), 5);
    EXPECT_EQ(result.value(QStringLiteral("sceneCount")).toInt(), 5);
    EXPECT_EQ(result.value(QStringLiteral("scriptPartCount")).toInt(), 15);
    QStringList scenes;
    // A missing key, or a number given as a JSON number, reads as an empty string here. The
    // comparison below therefore also requires scene numbers to be JSON strings.
    for (const QJsonValue scene : result.value(QStringLiteral("scenes")).toArray())
        scenes << scene[QStringLiteral("number")].toString() + QLatin1Char(' ') +
                      scene[QStringLiteral("heading")].toString();
    // An omitted scene keeps its place and number, so scene 4 counts among the five.
    EXPECT_EQ(scenes, (QStringList{QStringLiteral("1 INT. HOUSE - DAY"),
                                   QStringLiteral("2 EXT. YARD - NIGHT"), QStringLiteral("3 INT. BARN - DAY"),
                                   QStringLiteral("4 OMITTED"), QStringLiteral("5 EXT. ROAD - DAWN")}));

    // With --parts, every part too (a "%" in a text taken as it stands), and the layouts learned.
    const QString percent = testpdf::PdfBuilder()
                                .addPage("BT /F1 12 Tf 1 0 0 1 72 700 Tm (1) Tj 1 0 0 1 108 700 Tm (INT. "
                                         "HOUSE - DAY) Tj 1 0 0 1 532.8 "
                                         "700 Tm (1) Tj 1 0 0 1 108 676 Tm (Ten %1 off, %7 more.) Tj ET")
                                .writeTo(dir.path(), QStringLiteral("Percent.pdf"));
    const ToolRun withParts = runTool({percent, QStringLiteral("--parts")});
    EXPECT_EQ(withParts.exitCode, 0) << withParts.err.constData();
    const QJsonObject detailed = QJsonDocument::fromJson(withParts.out).object();
    QStringList parts;
    // The two-argument arg() fills %2 and %3 in one pass, so a "%1" inside the part's text is not
    // taken for a marker and reaches the comparison unchanged.
    for (const QJsonValue part : detailed.value(QStringLiteral("parts")).toArray())
        parts << QStringLiteral("%1|%2|%3")
                     .arg(part[QStringLiteral("type")].toInt())
                     .arg(part[QStringLiteral("page")].toString(), part[QStringLiteral("text")].toString());
    // The "1" printed in both margins, at 72 and at 532.8, must not appear in the heading's text
    // or as a part of its own.
    EXPECT_EQ(parts, (QStringList{QStringLiteral("1|1|INT. HOUSE - DAY"),
                                  QStringLiteral("2|1|Ten %1 off, %7 more.")}));
    EXPECT_EQ(detailed.value(QStringLiteral("layouts")).toArray().size(), 5);
    EXPECT_GE(detailed.value(QStringLiteral("elapsedMs")).toInt(), 0);
}

TEST(ImportSummaryTool, ReadsTheOtherScriptFormatsAsTheDriverDoes)
{
    QTemporaryDir dir;
    // Each format is written under its own suffix and must import without any option that names
    // the format.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"Script.fdx", QByteArray(xmlfixtures::finalDraftScript)},
        {"Script.mmx", QByteArray(xmlfixtures::screenwriterScript)},
        {"Script.corvinaes", xmlfixtures::exchangeFile().toUtf8()},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const ToolRun run =
            runTool({testpdf::writeFile(dir.path(), QString::fromUtf8(file.name), file.bytes)});
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        const QJsonObject result = QJsonDocument::fromJson(run.out).object();
        EXPECT_EQ(result.value(QStringLiteral("code")).toInt(), 101);
        EXPECT_GT(result.value(QStringLiteral("sceneCount")).toInt(), 0);
    }
    // An empty exchange file has nothing to import.
    EXPECT_EQ(
        runTool({testpdf::writeFile(dir.path(), QStringLiteral("empty.corvinaes"), QByteArray())}).exitCode,
        2);
}

TEST(ImportSummaryTool, WrongUseIsStatus2)
{
    QTemporaryDir dir;
    const QString other = testpdf::writeFile(dir.path(), QStringLiteral("script.doc"), "text");
    // In turn: no argument, a file that does not exist, a directory, a suffix that is not
    // supported, and more plain arguments than a file and its password.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{dir.filePath(QStringLiteral("missing.pdf"))}, QStringList{dir.path()},
          QStringList{other}, QStringList{other, QStringLiteral("a"), QStringLiteral("b")}}) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        // Standard output stays empty on wrong use, so whoever reads the JSON never gets a message
        // in its place.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

TEST(ImportSummaryTool, StartsAtTheGivenPageAndTakesThePasswordByName)
{
    QTemporaryDir dir;
    const QString six = screenplayfixtures::sixPages().writeTo(dir.path(), QStringLiteral("Six.pdf"));
    // Output that is not JSON gives an empty object and so a count of 0, which keeps a failed run
    // from matching the 5 or the 3 expected below.
    const auto sceneCount = [](const ToolRun& run) {
        return QJsonDocument::fromJson(run.out).object().value(QStringLiteral("sceneCount")).toInt();
    };
    // Starting at page 1 finds the same five scenes as a run without the option.
    EXPECT_EQ(sceneCount(runTool({six, QStringLiteral("--start-page"), QStringLiteral("1")})), 5);
    // From page 4 on, as the revisions window imports after its starting-page sheet: scenes 3 to 5.
    const ToolRun fromFour = runTool({six, QStringLiteral("--start-page"), QStringLiteral("4")});
    EXPECT_EQ(fromFour.exitCode, 0) << fromFour.err.constData();
    EXPECT_EQ(sceneCount(fromFour), 3);

    const QString locked = testpdf::PdfBuilder()
                               .addPage("BT /F1 12 Tf 1 0 0 1 108 700 Tm (INT. HOUSE - DAY) Tj ET")
                               .encrypt(testpdf::PdfBuilder::Encryption::R6, "user", "owner")
                               .writeTo(dir.path(), QStringLiteral("locked.pdf"));
    EXPECT_EQ(runTool({locked, QStringLiteral("--password"), QStringLiteral("user"),
                       QStringLiteral("--start-page"), QStringLiteral("1")})
                  .exitCode,
              0);
    // A wrong password is a failed import, status 1; the arguments themselves were in order.
    EXPECT_EQ(runTool({locked, QStringLiteral("--password"), QStringLiteral("wrong")}).exitCode, 1);

    // Pages count from 1, so 0 is refused just like a value that is no number, a missing value and
    // an option the tool does not know.
    for (const QStringList& wrong : {QStringList{six, QStringLiteral("--start-page"), QStringLiteral("0")},
                                     QStringList{six, QStringLiteral("--start-page"), QStringLiteral("x")},
                                     QStringList{six, QStringLiteral("--start-page")},
                                     QStringList{six, QStringLiteral("--pages"), QStringLiteral("2")}}) {
        const ToolRun run = runTool(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}
