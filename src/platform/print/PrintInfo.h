#pragma once

#include <QSizeF>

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

    enum class Paper { Letter, A4 };
    // The paper, Letter (612 x 792) or A4 (595.44 x 841.68), with these margins. A production's
    // reports take the production's paper (printInfoForProduction, reports/ReportPaper.h).
    static PrintInfo forPaper(Paper paper, double top, double bottom, double left, double right);
};
