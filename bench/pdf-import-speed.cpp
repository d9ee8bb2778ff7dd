// pdf-import-speed [pages=120] [runs=7]
//
// Times the PDF import of a generated screenplay against pdftotext's layout mode, each run as a
// whole process on the same file: one warm-up of each, then the runs, interleaved. Prints one line
// of JSON with the medians and their ratio, and exits 1 when the import takes more than twice as
// long as pdftotext, or when it does not finish with 101 and the scenes that were written.
#include "support/ScreenplayPdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr double Target = 2.0;

// A small fixed generator, so that every run writes the same script.
class Words
{
public:
    int next(int bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((m_state >> 33) % quint64(bound));
    }
    QString sentence(int words)
    {
        static const char* const vocabulary[] = {
            "rain",  "window", "door",  "slowly", "looks",  "away",  "back",   "light", "street", "table",
            "stops", "turns",  "quiet", "cold",   "coffee", "phone", "rings",  "night", "empty",  "waits",
            "keys",  "car",    "glass", "smiles", "never",  "again", "always", "here",  "there",  "maybe"};
        QString text;
        for (int i = 0; i < words; ++i) {
            QString word = QString::fromLatin1(vocabulary[next(int(std::size(vocabulary)))]);
            if (i == 0)
                word[0] = word[0].toUpper();
            text += (i ? QStringLiteral(" ") : QString()) + word;
        }
        return text + QLatin1Char('.');
    }

private:
    quint64 m_state = 20240917ULL;
};

void addScene(testpdf::ScreenplayPdf& script, Words& words, int scene)
{
    static const char* const places[] = {"INT. HOUSE - DAY", "EXT. STREET - NIGHT", "INT. DINER - MORNING",
                                         "EXT. HARBOUR - DUSK", "INT. CAR - NIGHT"};
    static const char* const cues[] = {"JOHN", "MARY", "DETECTIVE SHAW", "OLD MAN", "NURSE"};
    const QString number = QString::number(scene);
    if (scene % 23 == 0) {
        script.omitted(number);
        return;
    }
    script.heading(number, QString::fromLatin1(places[scene % int(std::size(places))]));
    for (int beat = 0; beat < 7; ++beat) {
        script.action(words.sentence(8 + words.next(20)));
        const QString cue = QString::fromLatin1(cues[words.next(int(std::size(cues)))]);
        QStringList speech{words.sentence(4 + words.next(14))};
        if (words.next(3) == 0)
            speech << QStringLiteral("(beat)") << words.sentence(3 + words.next(6));
        script.dialogue(cue, speech);
    }
    if (scene % 7 == 0)
        script.dualDialogue(QStringLiteral("JOHN"), {words.sentence(4)}, QStringLiteral("MARY"),
                            {words.sentence(3)});
    if (scene % 4 == 0)
        script.transition(QStringLiteral("CUT TO:"));
}

// About 100 scenes on exactly the given number of pages: whole scenes while they fit, acts every
// 20 scenes, then action until the last page is full.
testpdf::ScreenplayPdf generate(int pages, const testpdf::ScreenplayPdf::Options& options)
{
    static const char* const acts[] = {"ACT ONE", "ACT TWO", "ACT THREE", "ACT FOUR", "ACT FIVE", "ACT SIX"};
    Words words;
    testpdf::ScreenplayPdf script;
    for (int scene = 1;; ++scene) {
        testpdf::ScreenplayPdf longer = script;
        if (scene > 1 && scene % 20 == 1) {
            longer.endOfAct(QStringLiteral("END OF ") + QString::fromLatin1(acts[(scene / 20 - 1) % 6]));
            longer.pageBreak();
            longer.actTitle(QString::fromLatin1(acts[(scene / 20) % 6]));
        }
        addScene(longer, words, scene);
        if (longer.pageCount(options) > pages)
            break;
        script = longer;
    }
    for (;;) {
        testpdf::ScreenplayPdf longer = script;
        longer.action(words.sentence(10));
        if (longer.pageCount(options) > pages)
            break;
        script = longer;
    }
    return script;
}

struct Run {
    double ms = 0.0;
    int exitCode = -1;
    QByteArray out;
};

Run runProcess(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(300000))
        return run;
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

int argument(const QStringList& arguments, int index, const char* name, int fallback)
{
    if (index >= arguments.size())
        return fallback;
    QString text = arguments.at(index);
    const QString prefix = QString::fromLatin1(name) + QLatin1Char('=');
    if (text.startsWith(prefix))
        text = text.mid(prefix.size());
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : -1;
}

int fail(const char* message)
{
    std::fprintf(stderr, "pdf-import-speed: %s\n", message);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int pages = argument(arguments, 1, "pages", 120);
    const int runs = argument(arguments, 2, "runs", 7);
    if (pages < 1 || runs < 1 || arguments.size() > 3)
        return fail("usage: pdf-import-speed [pages=120] [runs=7]");

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return fail("pdftotext is not installed (poppler-utils)");
    const QString importSummary =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("import-summary"));
    if (!QFileInfo(importSummary).isExecutable())
        return fail("import-summary is not built beside this program");

    testpdf::ScreenplayPdf::Options options;
    options.numberFont = true;
    options.compressed = true;
    const testpdf::ScreenplayPdf script = generate(pages, options);
    QTemporaryDir dir;
    const QString file = script.writeTo(dir.path(), QStringLiteral("Screenplay.pdf"), options);

    const QStringList pdftotextArguments{QStringLiteral("-layout"), file, QStringLiteral("/dev/null")};
    const Run warmText = runProcess(pdftotext, pdftotextArguments);
    const Run warmImport = runProcess(importSummary, {file});
    if (warmText.exitCode != 0)
        return fail("pdftotext failed on the generated script");

    const QJsonObject summary = QJsonDocument::fromJson(warmImport.out).object();
    const bool imported = warmImport.exitCode == 0 && summary.value(QStringLiteral("code")).toInt() == 101 &&
                          summary.value(QStringLiteral("sceneCount")).toInt() == script.sceneCount();
    if (!imported)
        std::fprintf(stderr,
                     "pdf-import-speed: import-summary reported %s (expected code 101 and %d scenes)\n",
                     warmImport.out.trimmed().left(200).constData(), script.sceneCount());

    std::vector<double> textTimes;
    std::vector<double> importTimes;
    for (int run = 0; run < runs; ++run) {
        textTimes.push_back(runProcess(pdftotext, pdftotextArguments).ms);
        importTimes.push_back(runProcess(importSummary, {file}).ms);
    }
    const double textMs = median(textTimes);
    const double importMs = median(importTimes);
    const double ratio = textMs > 0.0 ? importMs / textMs : 0.0;

    const QByteArray line = QStringLiteral("{\"pages\":%1,\"scenes\":%2,\"pdftotextMs\":%3,\"importMs\":%4,"
                                           "\"ratio\":%5,\"target\":%6}")
                                .arg(script.pageCount(options))
                                .arg(script.sceneCount())
                                .arg(textMs, 0, 'f', 1)
                                .arg(importMs, 0, 'f', 1)
                                .arg(ratio, 0, 'f', 3)
                                .arg(Target, 0, 'f', 1)
                                .toUtf8();
    std::printf("%s\n", line.constData());
    return imported && ratio <= Target ? 0 : 1;
}
