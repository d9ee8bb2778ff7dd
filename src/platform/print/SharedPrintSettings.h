#pragma once

#include "platform/print/PrintInfo.h"

class Production;
class QPrinter;

// The print settings every report printed through the print dialog shares: one paper-and-margins
// set and one printer for the whole program, so the printer, orientation and copies chosen for one
// report are offered again for the next. A command sets only the paper and the margins of its
// report; everything else stays as the last dialog left it.
PrintInfo& sharedPrintInfo();
QPrinter& sharedPrinter();

// Sets the shared paper to the production's and the margins to these, and answers the shared info.
PrintInfo& sharedPrintInfoFor(const Production& production, double top, double bottom, double left,
                              double right);
