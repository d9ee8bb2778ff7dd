// The daily logs and roll reports on paper: every text and mark inside its cell and clear of the
// lines, nothing printed over another text, over the footer or off the page, and a row taller than
// a page going on on the next page with all of its text.
#include "RollReportSupport.h"
#include "reports/logs/ReportCameraRolls.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/logs/ReportEditorLogRed.h"
#include "reports/logs/ReportSoundRolls.h"
#include "reports/logs/ReportTimecodeLog.h"
#include "reports/logs/ReportWildTracks.h"
#include "support/print/PageGeometry.h"

#include <functional>
#include <map>

namespace
{

class LogGeometryTest : public logtest::RollReportTest
{
protected:
    // A day of two cameras: takes circled, held and plain with one- and two-digit numbers, a
    // pick-up run, rolls circled at their first clip, a macro lens, descriptions of several lines
    // and a wild track; one clip of a take and one of the wild track carry comments of 5,000
    // characters, taller than a page.
    void fillDay()
    {
        const QString longComment = QStringLiteral("soft focus on the pull ").repeated(220);
        const qint64 rollA = f.addCameraRoll(typeA, QStringLiteral("A001"));
        const qint64 rollB = f.addCameraRoll(typeB, QStringLiteral("12"));
        const qint64 pickUp =
            f.add(QStringLiteral("tblTakeType"), {{QStringLiteral("Description"), QStringLiteral("PU")}});
        f.setSetting(QStringLiteral("PICKUPTAKETYPE"), QString::number(pickUp));
        const char* statuses[] = {"Circle", "Hold", "Active"};
        int minute = 0;
        for (int s = 0; s < 4; ++s) {
            const auto setup =
                shot(QStringLiteral("%1A").arg(12 + s),
                     QStringLiteral("Wide on Anna\nshe turns to the door").repeated(s + 1), {typeA, typeB});
            for (int take = 1; take <= 3; ++take) {
                QList<fixture::ClipValues> clips;
                for (int c = 0; c < 2; ++c) {
                    fixture::ClipValues clip = clipAt(minute++, QStringLiteral("%1").arg(3 + s),
                                                      QString::fromLatin1(statuses[(take + s) % 3]));
                    clip.cameraRollID = c == 0 ? rollA : rollB;
                    clip.recordedTime = 75.9;
                    clips << clip;
                }
                const auto t = f.addTakeWithClips(setup, s == 3 ? 10 + take : take, clips);
                if (s == 1 && take == 2) {
                    f.exec(QStringLiteral("UPDATE tblTake SET TakeTypeID = %1 WHERE TakeID = %2")
                               .arg(pickUp)
                               .arg(t.takeID));
                    addRun(t, setup, 0, clipAt(minute++, QStringLiteral("4"), QStringLiteral("Circle")));
                }
                if (s == 2 && take == 1)
                    setClip(t.clipIDs[0], QStringLiteral("SelectComments"), longComment);
            }
        }
        testdb::rows(f.db(), QStringLiteral("UPDATE tblCameraSetting SET Lens = '100mm macro'"));
        const auto wild =
            shot(QStringLiteral("WT1"), QStringLiteral("room tone"), {typeA}, QStringLiteral("Wild Track"));
        for (int take = 1; take <= 2; ++take) {
            const auto t = f.addTakeWithClips(
                wild, take, {clipAt(50 + take, QStringLiteral("9"), QStringLiteral("Circle"))});
            if (take == 1)
                setClip(t.clipIDs[0], QStringLiteral("SelectComments"), longComment);
        }
        f.dropProduction();
    }

    using Make = std::function<std::unique_ptr<ReportView>(const PrintInfo&)>;
    std::vector<std::pair<const char*, Make>> reports()
    {
        return {
            {"daily editor's log",
             [&](const PrintInfo& i) {
                 return std::make_unique<ReportEditorLog>(production(), shootDay(), 0, 1, i);
             }},
            {"editor's log by scene",
             [&](const PrintInfo& i) { return std::make_unique<ReportEditorLog>(production(), i); }},
            {"editor's log by clip number",
             [&](const PrintInfo& i) {
                 return std::make_unique<ReportEditorLogRed>(production(), shootDay(), 0, 1, i);
             }},
            {"timecode log",
             [&](const PrintInfo& i) {
                 return std::make_unique<ReportTimecodeLog>(production(), shootDay(), 0, 2, i, false);
             }},
            {"coverage",
             [&](const PrintInfo& i) {
                 return std::make_unique<ReportCoverage>(production(), shootDay(), 0, i);
             }},
            {"sound rolls",
             [&](const PrintInfo& i) { return std::make_unique<ReportSoundRolls>(production(), i); }},
            {"wild tracks",
             [&](const PrintInfo& i) { return std::make_unique<ReportWildTracks>(production(), i); }},
            {"camera rolls",
             [&](const PrintInfo& i) { return std::make_unique<ReportCameraRolls>(production(), i); }},
        };
    }

    static std::vector<std::pair<const char*, PrintInfo>> papers()
    {
        PrintInfo letter{612, 792, 35, 35, 20, 30};
        PrintInfo creators = letter;
        creators.left = 45;
        PrintInfo a4 = creators;
        a4.width = 595.44;
        a4.height = 841.68;
        return {{"Letter", letter}, {"Letter, left 45", creators}, {"A4, left 45", a4}};
    }
};

TEST_F(LogGeometryTest, EveryTextAndMarkStaysInsideItsCell)
{
    fillDay();
    for (const auto& [paperName, paper] : papers()) {
        for (const auto& [name, make] : reports()) {
            SCOPED_TRACE(std::string(name) + " on " + paperName);
            const auto report = make(paper);
            pagetest::InkRules rules;
            rules.footer = report->rectForReportPageNumber(0);
            const QStringList faults = pagetest::inkFaults(*report, rules);
            // A copy to look at, when asked for.
            const QString keep = qEnvironmentVariable("CORVINA_KEEP_REPORTS");
            if (!keep.isEmpty())
                ReportPrinting::writePdf(
                    *report, QStringLiteral("%1/%2 on %3.pdf")
                                 .arg(keep, QString::fromUtf8(name), QString::fromUtf8(paperName)));
            EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first:\n"
                                          << faults.mid(0, 10).join(u'\n').toStdString();
        }
    }
}

TEST_F(LogGeometryTest, ACommentLongerThanAPageIsPrintedToItsEnd)
{
    fillDay();
    // How often the two long comments' words are printed: both on the logs and the sound rolls, the
    // wild track's on the wild tracks.
    const std::map<std::string, int> printed = {
        {"daily editor's log", 440}, {"editor's log by scene", 440}, {"editor's log by clip number", 440},
        {"timecode log", 440},       {"sound rolls", 440},           {"wild tracks", 220}};
    for (const auto& [name, make] : reports()) {
        const auto expected = printed.find(name);
        if (expected == printed.end())
            continue; // no comments
        SCOPED_TRACE(name);
        const auto report = make(papers().front().second);
        const QString path = tempPath(QStringLiteral("long.pdf"));
        ASSERT_TRUE(logtest::writeLog(*report, path));
        QString all;
        for (int page = 1; page <= logtest::pageCountOf(path); ++page)
            all += logtest::pageText(path, page);
        EXPECT_EQ(all.count(QStringLiteral("pull")), expected->second);
    }
}

} // namespace
