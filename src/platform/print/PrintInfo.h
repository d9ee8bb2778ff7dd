#pragma once

#include <QSizeF>

class Production;

// The paper and margins a report is laid out on, all in points. A report never chooses them: its
// creator does, and the report reads them for every rectangle it computes.
struct PrintInfo {
    double width = 612;
    double height = 792;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;

    QSizeF paperSize() const { return {width, height}; }

    // Letter (612 x 792) when the production's paper is "LETTER", else A4 (595.44 x 841.68).
    static PrintInfo forProduction(const Production& production, double top, double bottom, double left,
                                   double right);
};
