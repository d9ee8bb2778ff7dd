#pragma once

#include "reports/progress/ProgressStyle1View.h"

// The daily progress report in its first layout: the day's (with includeOtherUnits, the report
// group's) and the earlier days' progress in figures, the day's times and the projected running
// time in the summary box of the first page, then the lists of scenes credited, setups and wild
// tracks, the weather and the production notes over as many pages as they need. version 1 and up
// marks a revised report.
class ReportProgressReportStyle1 : public ProgressStyle1View
{
public:
    ReportProgressReportStyle1(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                               bool includeOtherUnits, qint64 version, const PrintInfo& printInfo)
        : ProgressStyle1View(Kind::Daily, production, shootDay, includeOtherUnits, version, printInfo)
    {
    }
};
