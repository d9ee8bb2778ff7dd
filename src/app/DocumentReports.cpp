// The production's roll reports, printed from the Production menu through the print dialog.
#include "app/CommandGuard.h"
#include "app/Document.h"
#include "platform/print/PrintInfo.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "reports/logs/ReportCameraRolls.h"
#include "reports/logs/ReportSoundRolls.h"
#include "reports/logs/ReportWildTracks.h"
#include "store/Production.h"

#include <QPrinter>

#include <memory>

namespace
{

// Makes the report on the production's paper and runs the print dialog for it; an error while
// the report is made or printed is shown as an alert, and nothing is printed.
template <typename View> void printProductionReport(Production* production, QWidget* parent)
{
    if (!production)
        return;
    std::unique_ptr<View> view;
    runGuarded([&] {
        view = std::make_unique<View>(production, PrintInfo::forProduction(*production, 20, 30, 35, 35));
    });
    if (!view)
        return;
    QPrinter printer;
    runGuarded([&] { ReportPrintDialog::printWithDialog(*view, printer, parent); });
}

} // namespace

void Document::menuRSoundRolls()
{
    printProductionReport<ReportSoundRolls>(m_production.get(), window());
}

void Document::menuRWildTracks()
{
    printProductionReport<ReportWildTracks>(m_production.get(), window());
}

void Document::menuRCameraRolls()
{
    printProductionReport<ReportCameraRolls>(m_production.get(), window());
}
