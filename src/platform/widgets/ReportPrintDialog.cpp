/*
 * Settles the printer's output and page range, from a responder's choice or a window-modal print
 * dialog, then hands view and printer to ReportPrinting::print, whose result is the answer.
 * Cancelling either way returns before anything is printed.
 */
#include "platform/widgets/ReportPrintDialog.h"

#include "platform/print/PrintableView.h"
#include "platform/print/ReportPrinting.h"

#include <QPrintDialog>
#include <QPrinter>

namespace
{

ReportPrintDialog::Responder& responder()
{
    static ReportPrintDialog::Responder installed;
    return installed;
}

} // namespace

void ReportPrintDialog::setResponder(Responder newResponder)
{
    responder() = std::move(newResponder);
}

bool ReportPrintDialog::printWithDialog(PrintableView& view, QPrinter& printer, QWidget* parent)
{
    const int pages = int(view.knowsPageRange());
    if (responder()) {
        const std::optional<ReportPrintChoice> choice = responder()(view);
        if (!choice)
            return false;
        // An empty path leaves the output as the caller set it up.
        if (!choice->pdfPath.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(choice->pdfPath);
        }
        if (choice->pageRange) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(choice->pageRange->first, choice->pageRange->second);
        } else {
            // Set outright, as the caller's printer may still hold a range from before.
            printer.setPrintRange(QPrinter::AllPages);
        }
        return ReportPrinting::print(view, printer);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(Qt::WindowModal);
    // The upper bound is at least 1: 12 pages give 1 to 12, and 0 gives 1 to 1, not a reversed
    // range.
    dialog.setMinMax(1, std::max(1, pages));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return ReportPrinting::print(view, printer);
}
