/*
 * Runs a PDF import on arbitrary bytes and aborts when its callbacks break their rules. The bytes
 * go to a temporary file, the import runs on that path, and a delegate counts the finishes and
 * checks the page numbers.
 */
#include "FuzzEntries.h"
#include "import/PDFParsedScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <memory>

namespace
{

// Counts instead of setting a flag, so that a second finish shows as well as a missing one.
class FinishCounter : public PDFParsedScriptDelegate
{
public:
    void pdfParsedScript(PDFParsedScript*, qint64 page, qint64 pages) override
    {
        // Pages count from 1, so a report with a total of 0 aborts whatever its page.
        if (page < 1 || page > pages)
            std::abort();
    }
    void pdfParsedScriptDidFinish(PDFParsedScript*, qint64) override { ++finishes; }

    int finishes = 0;
};

QString inputPath()
{
    // The process id keeps fuzzers running side by side off each other's file; within a process
    // the file is reused for each input.
    static const QString path =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("corvina-fuzz-%1.pdf").arg(QCoreApplication::applicationPid()));
    return path;
}

} // namespace

namespace fuzz
{

int pdfImport(const uint8_t* data, size_t size)
{
    QFile file(inputPath());
    // Failing to write the input says nothing about the import, so it is not reported as a crash.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    PDFParsedScript operation(inputPath(), 1, QString());
    auto counter = std::make_shared<FinishCounter>();
    operation.setDelegate(counter);
    operation.run(); // what the import worker runs
    // Read as soon as run returns, so the finish has to arrive during that call.
    if (counter->finishes != 1)
        std::abort();
    return 0;
}

} // namespace fuzz
