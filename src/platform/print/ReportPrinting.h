#pragma once

#include "platform/print/PrintInfo.h"

#include <QSaveFile>
#include <QString>

#include <memory>

class PrintableView;
class QPainter;
class QPdfWriter;
class QPrinter;

// What writing a report's file came to: success, or the reason it failed.
struct ReportFileResult {
    bool ok = false;
    QString reason;
};

// One PDF file open for a run of reports: each appended view adds its pages, and the file appears
// under its name only when the run is committed, written beside it first and then moved into
// place, so an existing file keeps its bytes until then and a failed run leaves no file.
class ReportPdfFile
{
public:
    ReportPdfFile(const QString& path, const PrintInfo& printInfo);
    ~ReportPdfFile();
    ReportPdfFile(const ReportPdfFile&) = delete;
    ReportPdfFile& operator=(const ReportPdfFile&) = delete;

    // Adds the view's pages firstPage to lastPage (from 1; lastPage 0 for the last page), each on
    // a page of the view's size.
    void append(PrintableView& view, qint64 firstPage = 1, qint64 lastPage = 0);
    // The pages appended so far.
    qint64 pageCount() const { return m_pages; }
    // The file the run is written to once committed.
    const QString& path() const { return m_path; }
    // Why the file cannot be written (it could not be opened or started); empty while it can.
    const QString& failure() const { return m_failure; }
    // Finishes the file (a file without pages gets one blank page) and moves it into place.
    ReportFileResult commit();

private:
    bool startPage(const QSizeF& size);

    QString m_path;
    PrintInfo m_printInfo;
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QString m_failure;
    qint64 m_pages = 0;
    bool m_committed = false;
};

class ReportPrinting
{
public:
    // Draws page n (from 1) of the view with its top left corner at the painter's origin, clipped
    // to the page.
    static void drawPage(PrintableView& view, qint64 pageNumber, QPainter& painter);
    // The whole view as one PDF file.
    static ReportFileResult writePdf(PrintableView& view, const QString& path);
    // Prints the view's pages on the printer, keeping to the printer's page range when it has one;
    // false when nothing could be printed.
    static bool print(PrintableView& view, QPrinter& printer);
};
