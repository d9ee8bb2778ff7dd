#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class PrintableView;
class QPrinter;
class QWidget;

// What the print dialog was answered with: the PDF file to print into (empty for the printer as
// it is set up) and the pages chosen (from, to, from 1), or nothing for every page.
struct ReportPrintChoice {
    QString pdfPath;
    std::optional<std::pair<int, int>> pageRange;
};

// Runs the print dialog for a report on its parent window, then prints what it was answered with.
// A test installs a responder, which answers in place of the user: a choice, or nothing for
// Cancel.
class ReportPrintDialog
{
public:
    using Responder = std::function<std::optional<ReportPrintChoice>(const PrintableView& view)>;

    // False when the dialog was cancelled or nothing could be printed.
    static bool printWithDialog(PrintableView& view, QPrinter& printer, QWidget* parent);

    // A responder answers every dialog from now on; an empty one brings the real dialog back.
    static void setResponder(Responder responder);
};
