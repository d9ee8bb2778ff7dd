#pragma once

#include "reports/progress/PlacedText.h"

#include <QString>

class ShootDay;

namespace progress
{

struct ProgressFigures;
struct ProgressFiguresStyle2;

// The summary boxes at the top of the first page of the style-1 reports, as placed texts and the
// 1-point lines of one path; (left, top) is the box's top left corner. timesDay is the day whose
// times the time column shows (none: the labels alone).
//
// The daily box: the day's, the previous days' and the figures to date in eleven columns, the
// script's totals, the day's lists of added, cut and retaken scenes and the rolls, the time column
// and the projected running times.
PlacedGroup dailySummaryBox(const ProgressFigures& figures, const ShootDay* timesDay, double left,
                            double top);
// The lunch box: the day's row of figures and its five lists, the time column, nothing else.
PlacedGroup lunchSummaryBox(const ProgressFigures& figures, const ShootDay* timesDay, double left,
                            double top);

// Where the time column of a summary box stands: its first time under the TIME heading, the
// label of the sound wrap, the times' x and width (their right edge at 80) and the WRAP heading's
// height.
struct TimeColumnLayout {
    double firstLine = 11;
    const char* soundWrapKey = "SOUND";
    double valueX = 35;
    double valueWidth = 45;
    double wrapHeadingHeight = 11;
};

// The time column at the box's left: TIME, the group headings LUNCH, DINNER and WRAP and the twelve
// labelled times of the day, 11 points apart (the labels alone without a day).
void addTimeColumn(PlacedBox& box, const ShootDay* day, const TimeColumnLayout& layout);

// The daily box's camera-roll text: from 8 points down to 5, the first size at which it is at most
// 20 points high at a width of 300; standing 4 points higher once it needs 13 or more. A text too
// long even at 5 points is cut at 20 points.
PlacedText fittedCameraRolls(const QString& text, double left, double top);

// The ratio of actual minutes per credited page, "%f", and the projected running time of the whole
// script at that rate, in seconds; "0" and the estimate of what is not credited when nothing is.
struct Projection {
    QString ratio;
    qint64 seconds = 0;
    bool projected = false;
};
Projection projectRunningTime(const ProgressFigures& figures);

// The summary section of the style-2 report's first page, from (left, top): the day box of
// locations, scene lists, rolls and times; the totals box of scenes, pages, minutes and setups; the
// running-time box. timesDay is the day whose times the day box shows (none: the labels alone); with
// includeOtherUnits the times stand wider, from x 35.
PlacedGroup style2SummarySection(const ProgressFiguresStyle2& figures, const ShootDay* timesDay,
                                 bool includeOtherUnits, double left, double top);

// A running-time row's difference ART - ERT: in the "+" column when positive, as ERT - ART in the
// "-" column when negative; nothing in either when the times are equal.
struct SignedTime {
    QString plus;
    QString minus;
};
SignedTime signedTime(qint64 art, qint64 ert);

} // namespace progress
