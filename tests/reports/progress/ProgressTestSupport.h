#pragma once

// Small productions for the progress reports' tests: a main unit (the master) and a second unit,
// camera types A and B, and helpers for the days, scenes, shots and takes the reports count.

#include "platform/print/PrintInfo.h"
#include "platform/print/ReportPrinting.h"
#include "reports/progress/ReportPartialProgressStyle1.h"
#include "reports/progress/ReportProgressReportStyle1.h"
#include "reports/progress/ReportProgressReportStyle2.h"
#include "store/Production.h"
#include "support/PopplerTools.h"
#include "support/ScriptFixture.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace progresstest
{

class ProgressTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The master unit prints as the strings table's "Main Unit" whatever its own name.
        mainUnit = f.addUnit(QStringLiteral("First Unit"), 1, true);
        secondUnit = f.addUnit(QStringLiteral("Second Unit"), 2, false);
        typeA = f.addCameraType(QStringLiteral("A"), 1);
        typeB = f.addCameraType(QStringLiteral("B"), 2);
    }

    // Day n of the unit, titled "Day n", shot on 03/(10 + n)/2024.
    qint64 day(qint64 number, qint64 unit = -1)
    {
        const qint64 id =
            f.addShootDay(number, unit < 0 ? mainUnit : unit, QStringLiteral("Day %1").arg(number));
        f.setShootDate(id, QStringLiteral("2024-03-%1").arg(10 + number));
        return id;
    }

    // A shot of the scenes on the day with one take whose clips recorded 10 seconds, one per camera
    // type given.
    fixture::ShotSetup shot(qint64 shootDayID, const QString& slates, const QList<qint64>& sceneIDs = {},
                            const QString& shotType = QStringLiteral("Regular"), QList<qint64> types = {})
    {
        if (types.isEmpty())
            types = {typeA};
        const fixture::ShotSetup setup = f.addShotWithCameras(shootDayID, slates, types, sceneIDs, shotType);
        take(setup, 1);
        return setup;
    }

    // Take n of the shot, one clip per camera, each of that recorded time, started after every clip
    // written before.
    fixture::TakeSetup take(const fixture::ShotSetup& setup, qint64 number, double recorded = 10)
    {
        QList<fixture::ClipValues> clips;
        for (qsizetype c = 0; c < setup.cameraIDs.size(); ++c) {
            fixture::ClipValues clip;
            // Each clip a second after the one before, so face-sheet order is the order of writing.
            const int second = m_clips++;
            clip.start = QStringLiteral("03/14/2024 %1:%2:%3")
                             .arg(8 + second / 3600, 2, 10, QLatin1Char('0'))
                             .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(second % 60, 2, 10, QLatin1Char('0'));
            clip.recordedTime = recorded;
            clips.append(clip);
        }
        return f.addTakeWithClips(setup, number, clips);
    }

    // Every day, scene, credit, change and shot gone, and the store made anew at its next use; the
    // units, camera types and settings stay.
    void reset()
    {
        f.dropProduction();
        f.exec(
            QStringLiteral("DELETE FROM tblShootDay; DELETE FROM tblScene; DELETE FROM tblSceneCredited; "
                           "DELETE FROM tblEighthsChanged; DELETE FROM tblShot; DELETE FROM tblSlate; "
                           "DELETE FROM tblShotScene; DELETE FROM tblCamera; DELETE FROM tblCameraSetting; "
                           "DELETE FROM tblTake; DELETE FROM tblTakeCameraSetting; DELETE FROM tblClip"));
    }

    std::shared_ptr<ShootDay> shootDay(qint64 id) { return f.production()->shootDayForID(id); }

    std::unique_ptr<ReportProgressReportStyle1> daily(qint64 dayID, bool includeOtherUnits = false,
                                                      qint64 version = 0)
    {
        return std::make_unique<ReportProgressReportStyle1>(f.production(), shootDay(dayID),
                                                            includeOtherUnits, version, letter());
    }
    std::unique_ptr<ReportPartialProgressStyle1> lunch(qint64 dayID, bool includeOtherUnits = false,
                                                       qint64 version = 0)
    {
        return std::make_unique<ReportPartialProgressStyle1>(f.production(), shootDay(dayID),
                                                             includeOtherUnits, version, letter());
    }

    std::unique_ptr<ReportProgressReportStyle2> style2(qint64 dayID, bool includeOtherUnits = false,
                                                       qint64 version = 0)
    {
        return std::make_unique<ReportProgressReportStyle2>(f.production(), shootDay(dayID),
                                                            includeOtherUnits, version, letter());
    }

    // Every progress report of a day, by layout.
    enum class Layout { Daily, Lunch, Style2 };
    static constexpr Layout layouts[] = {Layout::Daily, Layout::Lunch, Layout::Style2};
    static const char* nameOf(Layout layout)
    {
        return layout == Layout::Daily ? "daily" : layout == Layout::Lunch ? "lunch" : "style 2";
    }
    std::unique_ptr<ProgressReportView> report(qint64 dayID, Layout layout, bool includeOtherUnits = false)
    {
        if (layout == Layout::Style2)
            return style2(dayID, includeOtherUnits);
        return report(dayID, layout == Layout::Lunch, includeOtherUnits);
    }

    // The daily report or, with lunch, the lunch report.
    std::unique_ptr<ProgressStyle1View> report(qint64 dayID, bool lunch, bool includeOtherUnits = false)
    {
        if (lunch)
            return this->lunch(dayID, includeOtherUnits);
        return daily(dayID, includeOtherUnits);
    }

    // Letter with the margins the program prints the progress reports with.
    static PrintInfo letter() { return PrintInfo{612, 792, 35, 35, 20, 30}; }

    // The report written as a PDF under the name.
    QString pdf(PrintableView& view, const QString& name)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(ReportPrinting::writePdf(view, path).ok);
        return path;
    }
    QString tempPath(const QString& name) const { return m_dir.filePath(name); }

    ScriptFixture f;
    qint64 mainUnit = 0, secondUnit = 0, typeA = 0, typeB = 0;

private:
    QTemporaryDir m_dir;
    int m_clips = 0;
};

} // namespace progresstest
