/*
 * Fills in a report's page measures from a paper and four margins; a paper other than Letter gets
 * the A4 size.
 */
#include "platform/print/PrintInfo.h"

PrintInfo PrintInfo::forPaper(Paper paper, double top, double bottom, double left, double right)
{
    PrintInfo info;
    if (paper == Paper::Letter) {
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
