// import-summary FILE [--start-page N] [--password P] [--parts]
//
// Imports a script file the way the program's import driver does (one worker thread, waiting for
// the finish) and prints one line of JSON: the result code, the page, scene and script-part counts,
// each scene's number and heading, and the time from reading the file to the finish. With --parts
// it also gives every script part (its type, page, cue and text) and the element layouts learned. A PDF is
// read from page N on (1 when not given), as after the revisions window's starting-page sheet, and unlocked
// with the password P; a lone second argument is taken as the password too.
//
// Exit status: 0 for a complete import (code 101), 1 for any other code, 2 for wrong usage or a
// file that cannot be read.
#include "import/PDFParsedScript.h"
#include "import/ScriptFileImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QThreadPool>

#include <cstdio>
#include <memory>
#include <optional>

namespace
{

class FinishWaiter : public PDFParsedScriptDelegate
{
public:
    explicit FinishWaiter(const QElapsedTimer& timer) : m_timer(timer) {}

    void pdfParsedScript(PDFParsedScript*, qint64, qint64) override {}
    void pdfParsedScriptDidFinish(PDFParsedScript*, qint64 resultCode) override
    {
        QMutexLocker lock(&m_mutex);
        m_elapsed = m_timer.elapsed();
        m_code = resultCode;
        m_finished = true;
    }
    qint64 elapsed() const
    {
        QMutexLocker lock(&m_mutex);
        return m_elapsed;
    }
    bool finished() const
    {
        QMutexLocker lock(&m_mutex);
        return m_finished;
    }
    qint64 code() const
    {
        QMutexLocker lock(&m_mutex);
        return m_code;
    }

private:
    const QElapsedTimer& m_timer;
    mutable QMutex m_mutex;
    qint64 m_elapsed = 0;
    bool m_finished = false;
    qint64 m_code = 0;
};

QString jsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString partsOf(const PDFParsedScript& result)
{
    QString parts;
    for (const auto& part : result.scriptParts()) {
        if (!parts.isEmpty())
            parts += QLatin1Char(',');
        parts +=
            QStringLiteral("{\"type\":%1,\"page\":%2,\"character\":%3,\"text\":%4}")
                .arg(part->partType)
                .arg(jsonString(part->pageNumber), jsonString(part->character), jsonString(part->scriptText));
    }
    return parts;
}

QString layoutsOf(const PDFParsedScript& result)
{
    QString layouts;
    for (const auto& element : result.elements()) {
        if (!layouts.isEmpty())
            layouts += QLatin1Char(',');
        layouts += QStringLiteral("{\"type\":%1,\"left\":%2,\"right\":%3}")
                       .arg(element->elementType)
                       .arg(double(element->leftIndent))
                       .arg(double(element->maxRightPosition));
    }
    return layouts;
}

QString summary(const PDFParsedScript& result, qint64 code, qint64 elapsedMs, bool withParts)
{
    // Each scene's heading is its first heading part: one pass over the parts.
    QHash<qint64, QString> headings;
    for (const auto& part : result.scriptParts()) {
        if (part->partType == 1 && !headings.contains(part->sceneID))
            headings.insert(part->sceneID, part->scriptText);
    }
    QString scenes;
    for (const auto& scene : result.scenes()) {
        if (!scenes.isEmpty())
            scenes += QLatin1Char(',');
        scenes += QStringLiteral("{\"number\":%1,\"heading\":%2}")
                      .arg(jsonString(scene->sceneNumber), jsonString(headings.value(scene->sceneID)));
    }
    return QStringLiteral(
               "{\"code\":%1,\"pageCount\":%2,\"sceneCount\":%3,\"scriptPartCount\":%4,\"scenes\":[%5],"
               "%6\"elapsedMs\":%7}")
        .arg(code)
        .arg(result.pageCount())
        .arg(result.scenes().size())
        .arg(result.scriptParts().size())
        // In one pass, so that a "%" in a script's text is never taken for a place to fill.
        .arg(scenes,
             withParts ? QStringLiteral("\"parts\":[") + partsOf(result) + QStringLiteral("],\"layouts\":[") +
                             layoutsOf(result) + QStringLiteral("],")
                       : QString(),
             QString::number(elapsedMs));
}

struct Arguments {
    QString path;
    QString password;
    qint64 startPage = 1;
    bool parts = false;
};

// FILE [--start-page N] [--password P] [--parts], or FILE P; none for anything else.
std::optional<Arguments> parseArguments(QStringList arguments)
{
    const bool parts = arguments.removeAll(QStringLiteral("--parts")) > 0;
    if (arguments.size() < 2)
        return std::nullopt;
    Arguments parsed;
    parsed.path = arguments.at(1);
    parsed.parts = parts;
    if (arguments.size() == 3 && !arguments.at(2).startsWith(QLatin1String("--"))) {
        parsed.password = arguments.at(2);
        return parsed;
    }
    bool startGiven = false;
    bool passwordGiven = false;
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return std::nullopt;
        const QString& option = arguments.at(i);
        const QString& value = arguments.at(i + 1);
        if (option == QLatin1String("--start-page") && !startGiven) {
            bool ok = false;
            parsed.startPage = value.toLongLong(&ok);
            if (!ok || parsed.startPage < 1)
                return std::nullopt;
            startGiven = true;
        } else if (option == QLatin1String("--password") && !passwordGiven) {
            parsed.password = value;
            passwordGiven = true;
        } else {
            return std::nullopt;
        }
    }
    return parsed;
}

int fail(const char* message)
{
    std::fprintf(stderr, "import-summary: %s\n", message);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::optional<Arguments> arguments = parseArguments(QCoreApplication::arguments());
    if (!arguments)
        return fail("usage: import-summary FILE [--start-page N] [--password P] [--parts]");

    const QString& path = arguments->path;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return fail("the file cannot be read");
    file.close();

    const QString extension = QFileInfo(path).suffix().toLower();
    if (ScriptFileImport::readsExtension(extension)) {
        // Final Draft, Screenwriter and exchange files go the way the import driver takes them.
        const ScriptFileImport::Result imported = ScriptFileImport::run(path);
        if (imported.status == ScriptFileImport::Status::NothingToImport)
            return fail("nothing to import");
        if (imported.status != ScriptFileImport::Status::Finished || !imported.script)
            return fail("the import ended without a result");
        const QByteArray line =
            summary(*imported.script, imported.code, imported.elapsedMs, arguments->parts).toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fputc('\n', stdout);
        return imported.code == PDFParsedScript::Success ? 0 : 1;
    }
    if (extension != QLatin1String("pdf"))
        return fail("the file type is not one the importers read");

    QElapsedTimer timer;
    timer.start();
    PDFParsedScript operation(path, arguments->startPage, arguments->password);
    auto waiter = std::make_shared<FinishWaiter>(timer);
    operation.setDelegate(waiter);
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    pool.start(&operation);
    pool.waitForDone();

    if (!waiter->finished())
        return fail("the import ended without a result");
    const QByteArray line = summary(operation, waiter->code(), waiter->elapsed(), arguments->parts).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    return waiter->code() == PDFParsedScript::Success ? 0 : 1;
}
