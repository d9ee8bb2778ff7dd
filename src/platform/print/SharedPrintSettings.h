#pragma once

#include "platform/print/PrintInfo.h"

class QPrinter;

// The print settings every report printed through the print dialog shares: one paper-and-margins
// set and one printer for the whole program, so the printer, orientation and copies chosen for one
// report are offered again for the next. A command sets only the paper and the margins of its
// report (sharedPrintInfoFor, reports/ReportPaper.h); everything else stays as the last dialog
// left it.
PrintInfo& sharedPrintInfo();
QPrinter& sharedPrinter();
