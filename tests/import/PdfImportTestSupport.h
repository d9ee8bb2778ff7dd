#pragma once

// Running a PDF import the way the program's import driver does (one worker thread, waiting for the
// finish) and writing down what it reported.

#include "import/PDFParsedScript.h"
#include "support/PdfBuilder.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QThreadPool>

#include <memory>

namespace pdftest
{

// Progress as "page:<i>/<n>" and the finish as "finish:<code>", in order, with their threads.
class ImportRecorder : public PDFParsedScriptDelegate
{
public:
    void pdfParsedScript(PDFParsedScript*, qint64 page, qint64 pages) override
    {
        add(QStringLiteral("page:%1/%2").arg(page).arg(pages));
    }
    void pdfParsedScriptDidFinish(PDFParsedScript*, qint64 code) override
    {
        add(QStringLiteral("finish:%1").arg(code));
    }

    QStringList events() const
    {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }
    QList<QThread*> threads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_threads;
    }

private:
    void add(const QString& event)
    {
        QMutexLocker lock(&m_mutex);
        m_events << event;
        m_threads << QThread::currentThread();
    }

    mutable QMutex m_mutex;
    QStringList m_events;
    QList<QThread*> m_threads;
};

// The page lines the import produced, by page.
struct PageLines {
    qint64 page = 0;
    QList<PDFImportLine> lines;
};

struct ImportRun {
    QStringList events;
    QList<QThread*> threads;
    QList<PageLines> pages;
};

inline ImportRun runImport(PDFParsedScript& operation)
{
    auto recorder = std::make_shared<ImportRecorder>();
    operation.setDelegate(recorder);
    ImportRun run;
    QMutex pagesMutex;
    operation.setPageLinesObserver([&run, &pagesMutex](qint64 page, const QList<PDFImportLine>& lines) {
        QMutexLocker lock(&pagesMutex);
        run.pages.append({page, lines});
    });
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    pool.start(&operation);
    pool.waitForDone();
    operation.setPageLinesObserver({});
    run.events = recorder->events();
    run.threads = recorder->threads();
    return run;
}

// The lines of all parsed pages as "text@x,y" (positions rounded to hundredths).
inline QStringList lineTexts(const ImportRun& run)
{
    QStringList texts;
    for (const PageLines& page : run.pages) {
        for (const PDFImportLine& line : page.lines)
            texts << QStringLiteral("%1@%2,%3")
                         .arg(line.text)
                         .arg(double(line.x), 0, 'f', 2)
                         .arg(double(line.y), 0, 'f', 2);
    }
    return texts;
}

inline QStringList progressThrough(qint64 pages)
{
    QStringList events;
    for (qint64 page = 1; page <= pages; ++page)
        events << QStringLiteral("page:%1/%2").arg(page).arg(pages);
    return events;
}

} // namespace pdftest
