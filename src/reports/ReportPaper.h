#pragma once

#include "platform/print/PrintInfo.h"

class Production;

// The paper a production's reports are laid out on: Letter (612 x 792) when the production's paper
// is "LETTER", else A4 (595.44 x 841.68), with these margins in points.
PrintInfo printInfoForProduction(const Production& production, double top, double bottom, double left,
                                 double right);

// Sets the shared print settings (sharedPrintInfo) to the production's paper and these margins, and
// answers them.
PrintInfo& sharedPrintInfoFor(const Production& production, double top, double bottom, double left,
                              double right);
