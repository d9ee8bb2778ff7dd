#include "platform/print/SharedPrintSettings.h"

#include <QPrinter>

PrintInfo& sharedPrintInfo()
{
    static PrintInfo info;
    return info;
}

QPrinter& sharedPrinter()
{
    // Made on first use, once the application exists, and kept for the program's life: a printer
    // torn down after the application has gone may still reach for its print system.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}
