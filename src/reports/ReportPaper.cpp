/*
 * Turns a production's paper choice and four margins into print settings, either as a new value or
 * written over the one shared object, so a later call to the shared form changes what an earlier
 * caller still refers to.
 */
#include "reports/ReportPaper.h"

#include "platform/print/SharedPrintSettings.h"
#include "store/Production.h"

PrintInfo printInfoForProduction(const Production& production, double top, double bottom, double left,
                                 double right)
{
    const bool letter = production.paperSize().value_or(QString()) == QLatin1String("LETTER");
    return PrintInfo::forPaper(letter ? PrintInfo::Paper::Letter : PrintInfo::Paper::A4, top, bottom, left,
                               right);
}

PrintInfo& sharedPrintInfoFor(const Production& production, double top, double bottom, double left,
                              double right)
{
    PrintInfo& info = sharedPrintInfo();
    info = printInfoForProduction(production, top, bottom, left, right);
    return info;
}
