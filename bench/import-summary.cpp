// import-summary FILE [password]
//
// Imports a script file the way the program's import driver does (one worker thread, waiting for
// the finish) and prints one line of JSON: the result code, the page, scene and script-part counts,
// each scene's number and heading, and the time from reading the file to the finish.
//
// Exit status: 0 for a complete import (code 101), 1 for any other code, 2 for wrong usage or a
// file that cannot be read.
#include "import/PDFParsedScript.h"
#include "import/ScriptFileImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>

#include <cstdio>
#include <memory>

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

QString summary(const PDFParsedScript& result, qint64 code, qint64 elapsedMs)
{
    QString scenes;
    for (const auto& scene : result.scenes()) {
        QString heading;
        for (const auto& part : result.scriptParts()) {
            if (part->sceneID == scene->sceneID && part->partType == 1) {
                heading = part->scriptText;
                break;
            }
        }
        if (!scenes.isEmpty())
            scenes += QLatin1Char(',');
        scenes += QStringLiteral("{\"number\":%1,\"heading\":%2}")
                      .arg(jsonString(scene->sceneNumber), jsonString(heading));
    }
    return QStringLiteral(
               "{\"code\":%1,\"pageCount\":%2,\"sceneCount\":%3,\"scriptPartCount\":%4,\"scenes\":[%5],"
               "\"elapsedMs\":%6}")
        .arg(code)
        .arg(result.pageCount())
        .arg(result.scenes().size())
        .arg(result.scriptParts().size())
        .arg(scenes)
        .arg(elapsedMs);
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
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3)
        return fail("usage: import-summary FILE [password]");

    const QString path = arguments.at(1);
    const QString password = arguments.size() == 3 ? arguments.at(2) : QString();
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
        const QByteArray line = summary(*imported.script, imported.code, imported.elapsedMs).toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fputc('\n', stdout);
        return imported.code == PDFParsedScript::Success ? 0 : 1;
    }
    if (extension != QLatin1String("pdf"))
        return fail("the file type is not one the importers read");

    QElapsedTimer timer;
    timer.start();
    PDFParsedScript operation(path, 1, password);
    auto waiter = std::make_shared<FinishWaiter>(timer);
    operation.setDelegate(waiter);
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    pool.start(&operation);
    pool.waitForDone();

    if (!waiter->finished())
        return fail("the import ended without a result");
    const QByteArray line = summary(operation, waiter->code(), waiter->elapsed()).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    return waiter->code() == PDFParsedScript::Success ? 0 : 1;
}
