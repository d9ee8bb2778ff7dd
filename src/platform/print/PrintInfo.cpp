#include "platform/print/PrintInfo.h"

#include "store/Production.h"

PrintInfo PrintInfo::forProduction(const Production& production, double top, double bottom, double left,
                                   double right)
{
    PrintInfo info;
    if (production.paperSize().value_or(QString()) == QLatin1String("LETTER")) {
        info.width = 612;
        info.height = 792;
    } else {
        info.width = 595.44;
        info.height = 841.68;
    }
    info.top = top;
    info.bottom = bottom;
    info.left = left;
    info.right = right;
    return info;
}
