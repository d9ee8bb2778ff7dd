#pragma once

#include "reports/progress/ProgressStyle1View.h"

// The lunch report: the day's progress so far on the daily report's reduced page, a summary box of
// the day's figures and lists alone (no previous days, no script totals, no projection; no times
// for a report group) under a header without the participants, then the daily report's lists,
// weather and notes.
class ReportPartialProgressStyle1 : public ProgressStyle1View
{
public:
    ReportPartialProgressStyle1(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                                bool includeOtherUnits, qint64 version, const PrintInfo& printInfo)
        : ProgressStyle1View(Kind::Lunch, production, shootDay, includeOtherUnits, version, printInfo)
    {
    }
};
