// The day's report set at wrap: every item of the package made into one folder, as the shoot-days
// window's Daily Reports… makes them in folder mode. A production of 20 days from the
// large-production builder whose last day has 40 slates of 8 takes on two cameras (320 takes),
// its 40 scenes on 40 script pages with a script part each; the same build with 4 takes a slate
// (160 takes) is the half day. Targets: the whole set under 5 s by its median and no run over 8 s;
// the set at most 1.2 times the sum of its items made one by one through the same writers; the
// 320-take day at most 2.2 times the 160-take day. Prints each item's time and one JSON line per
// measure, and exits 1 on a miss.
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "exports/DailyReportNames.h"
#include "platform/print/ReportFonts.h"
#include "shootdays/DailyReportSet.h"
#include "store/Production.h"
#include "support/LargeProduction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace
{

using daily_names::Item;
using large_production::LargeProduction;

constexpr int Rounds = 3;

void run(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), message ? message : "");
        std::exit(2);
    }
}

// The master unit, and a script page and a script part for every scene of the last day.
void addWhatTheShapeLacks(LargeProduction& large)
{
    sqlite3* db = large.db();
    run(db, QStringLiteral("BEGIN"));
    run(db, QStringLiteral("DELETE FROM tblUnit"));
    run(db, QStringLiteral(
                "INSERT INTO tblUnit (Description,SortOrder,MasterUnitFlag) VALUES ('Main Unit',1,1)"));
    run(db, QStringLiteral("UPDATE tblShootDay SET UnitID = (SELECT UnitID FROM tblUnit)"));
    run(db, QStringLiteral(
                "UPDATE tblProduction SET UnitID = (SELECT UnitID FROM tblUnit), MovieTitle = 'Film'"));
    const qint64 last = large.days().constLast();
    run(db, QStringLiteral(
                "UPDATE tblScene SET ScriptPageNumber = CAST(SceneID % 40 + 1 AS TEXT) WHERE SceneID IN "
                "(SELECT ss.SceneID FROM tblShotScene ss JOIN tblShot s ON s.ShotID = ss.ShotID "
                "WHERE s.ShootDayID = %1)")
                .arg(last));
    run(db, QStringLiteral("INSERT INTO tblScriptPart (SceneID, PageOrder, PartType, ScriptText, PageNumber) "
                           "SELECT SceneID, 1, 2, 'The kettle sings.', ScriptPageNumber FROM tblScene WHERE "
                           "ScriptPageNumber IS NOT NULL AND ScriptPageNumber <> ''"));
    run(db, QStringLiteral("COMMIT"));
}

struct Made {
    double totalMs = 0;
    std::map<QString, double> itemMs;
};

// One package item made into the set's folder.
using Step = std::function<void(DailyReportSet&)>;

std::vector<std::pair<QString, Step>> steps(Production& production)
{
    std::vector<std::pair<QString, Step>> all;
    const auto item = [&all](const char* name, Item which) {
        all.emplace_back(QString::fromLatin1(name), [which, name](DailyReportSet& set) {
            set.make(which, QString::fromLatin1(name), daily_names::packageName(which, set.parts()), 0);
        });
    };
    const int style = progressReportStyle(production);
    all.emplace_back(QStringLiteral("lunch"), [](DailyReportSet& set) {
        set.makeUnitGroup(
            0, QStringLiteral("lunch"),
            [](const daily_names::Parts& p, daily_names::Scope s, int) {
                return daily_names::packageName(Item::Lunch, p, s);
            },
            false);
    });
    all.emplace_back(QStringLiteral("progress"), [style](DailyReportSet& set) {
        set.makeUnitGroup(
            style, QStringLiteral("progress"),
            [](const daily_names::Parts& p, daily_names::Scope s, int) {
                return daily_names::packageName(Item::Progress, p, s);
            },
            false);
    });
    item("editor log", Item::EditorLog);
    item("editor log by roll", Item::EditorLogByRoll);
    item("editor log red", Item::EditorLogRed);
    item("editor log red by roll", Item::EditorLogRedByRoll);
    item("metadata xml", Item::MetadataXml);
    item("sim xml", Item::SimXml);
    item("editor report", Item::EditorReport);
    item("timecode log", Item::TimecodeLog);
    item("timecode log by roll", Item::TimecodeLogByRoll);
    item("timecode log photos", Item::TimecodeLogPhotos);
    item("timecode log photos by roll", Item::TimecodeLogPhotosByRoll);
    item("facing and lined", Item::FacingAndLined);
    item("facing pages", Item::FacingPages);
    item("lined script", Item::LinedScript);
    item("coverage", Item::Coverage);
    item("clip bin", Item::ClipBin);
    return all;
}

// The copy of the production file, as the backup makes it: the database's online copy.
void backup(LargeProduction& large, const QString& folder)
{
    sqlite3* copy = nullptr;
    sqlite3_open(QDir(folder).filePath(QStringLiteral("Backup.corvina")).toUtf8().constData(), &copy);
    sqlite3_backup* job = sqlite3_backup_init(copy, "main", large.db(), "main");
    sqlite3_backup_step(job, -1);
    sqlite3_backup_finish(job);
    sqlite3_close(copy);
}

double elapsed(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The whole set in one folder, and each item alone in a folder of its own.
void measure(LargeProduction& large, std::vector<double>& whole, std::vector<double>& alone,
             std::map<QString, std::vector<double>>& perItem)
{
    Production& production = *large.production();
    const auto day = production.shootDayForID(large.days().constLast());
    const auto all = steps(production);
    for (int round = 0; round < Rounds; ++round) {
        QTemporaryDir folder;
        whole.push_back(elapsed([&] {
            DailyReportSet set(&production, day, nullptr, folder.path());
            for (const auto& [name, step] : all)
                step(set);
            backup(large, folder.path());
        }));
        double sum = 0;
        for (const auto& [name, step] : all) {
            QTemporaryDir own;
            const double ms = elapsed([&] {
                DailyReportSet set(&production, day, nullptr, own.path());
                step(set);
            });
            perItem[name].push_back(ms);
            sum += ms;
        }
        QTemporaryDir own;
        const double ms = elapsed([&] { backup(large, own.path()); });
        perItem[QStringLiteral("backup")].push_back(ms);
        alone.push_back(sum + ms);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ReportFonts::ensureLoaded();

    LargeProduction full({20, 40, 8, 2});
    addWhatTheShapeLacks(full);
    LargeProduction half({20, 40, 4, 2});
    addWhatTheShapeLacks(half);

    std::vector<double> whole, alone, halfWhole, halfAlone;
    std::map<QString, std::vector<double>> perItem, halfItems;
    measure(full, whole, alone, perItem);
    measure(half, halfWhole, halfAlone, halfItems);
    for (const auto& [name, times] : perItem)
        std::printf("item %-28s median %8.1f ms\n", qPrintable(name), bench::median(times));

    bench::Targets targets("daily_package");
    targets.atMost("package of 320 takes median", bench::median(whole), 5000, "ms");
    targets.atMost("package of 320 takes slowest", *std::max_element(whole.cbegin(), whole.cend()), 8000,
                   "ms");
    targets.ratioAtMost("package / its items made alone", bench::median(whole), bench::median(alone), 1.2);
    targets.ratioAtMost("320 takes / 160 takes", bench::median(whole), bench::median(halfWhole), 2.2);
    return targets.exitCode();
}
