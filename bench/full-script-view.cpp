// The whole-script window on a script of 120 pages, 200 scenes and 3,500 parts written as rows
// into a fresh production: building the layout with the window and its first offscreen paint of
// the 700 x 800 viewport must take under 300 ms, and repainting after one scroll step (three
// lines) under 16 ms. The median of the repetitions counts; the program answers 1 when one misses.
#include "BenchProductionFile.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "revisions/FullScriptWindowController.h"
#include "revisions/ScriptFieldsView.h"
#include "store/Production.h"

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace
{

constexpr int Pages = 120;
constexpr int Scenes = 200;
constexpr int Parts = 3500;

// One statement, its values bound one row at a time.
class Insert
{
public:
    Insert(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Insert() { sqlite3_finalize(m_statement); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    Insert& bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Insert& bind(int index, const QByteArray& value)
    {
        sqlite3_bind_text(m_statement, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    qint64 run(sqlite3* db)
    {
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(m_statement);
        return sqlite3_last_insert_rowid(db);
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// The script: a heading and then action, speeches (some dual) and transitions in turn.
void writeScript(sqlite3* db)
{
    bench::run(db, "BEGIN");
    Insert scene(
        db, "INSERT INTO tblScene (SceneNumber, SortOrder, CurrentVersionFlag, IncludedFlag, HasHeading, "
            "ScriptPageNumber, Act) VALUES (?, ?, 1, 1, 1, ?, ?)");
    Insert part(db,
                "INSERT INTO tblScriptPart (SceneID, PageOrder, PageNumber, PartType, Character, ScriptText) "
                "VALUES (?, ?, ?, ?, ?, ?)");
    const QByteArray action =
        "The truck rolls on through the dark, its one headlight swinging across the fences "
        "and the flooded ditches, mile after mile.";
    const QByteArray speech = "I told you twice already. We leave at first light, with or without him.";
    int written = 0;
    for (int s = 0; s < Scenes; ++s) {
        const int partsHere = Parts / Scenes + (s < Parts % Scenes ? 1 : 0);
        const QByteArray page = QByteArray::number(1 + written * Pages / Parts);
        const QByteArray act = "ACT " + QByteArray::number(1 + s * 5 / Scenes);
        const qint64 sceneID =
            scene.bind(1, QByteArray::number(s + 1)).bind(2, s + 1).bind(3, page).bind(4, act).run(db);
        for (int p = 0; p < partsHere; ++p, ++written) {
            const int type = p == 0 ? 1 : (p % 7 == 5 || p % 7 == 6) ? 5 : p % 9 == 8 ? 4 : p % 2 ? 2 : 3;
            const QByteArray text = type == 1   ? "EXT. COUNTRY ROAD - NIGHT"
                                    : type == 4 ? "CUT TO:"
                                    : type == 2 ? action
                                                : speech;
            part.bind(1, sceneID)
                .bind(2, p + 1)
                .bind(3, QByteArray::number(1 + written * Pages / Parts))
                .bind(4, type)
                .bind(5, type == 3 || type == 5 ? QByteArray("MARY") : QByteArray())
                .bind(6, text)
                .run(db);
        }
    }
    bench::run(db, "COMMIT");
}

bench::ProductionFile& production()
{
    static bench::ProductionFile file;
    return file;
}

void render(QWidget* viewport)
{
    static QImage image(700, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    viewport->render(&image);
}

std::unique_ptr<FullScriptWindowController> open()
{
    auto window = std::make_unique<FullScriptWindowController>(QStringLiteral("FullScriptWindowController"),
                                                               nullptr, production().production());
    window->window()->resize(700, 800);
    return window;
}

void BM_LayoutAndFirstPaint(benchmark::State& state)
{
    std::unique_ptr<FullScriptWindowController> window;
    bench::timed(
        state, "layout_and_first_paint", [&] { window.reset(); },
        [&] {
            window = open();
            window->window()->show();
            render(window->scrScript()->viewport());
        });
    window.reset();
}
BENCHMARK(BM_LayoutAndFirstPaint)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state)
{
    const auto window = open();
    window->window()->show();
    QScrollBar* bar = window->scrScript()->verticalScrollBar();
    render(window->scrScript()->viewport());
    int at = bar->maximum() / 3;
    bench::timed(
        state, "scroll_step", [&] { bar->setValue(at); },
        [&] {
            at += 45;
            bar->setValue(at);
            render(window->scrScript()->viewport());
        });
}
BENCHMARK(BM_ScrollStep)->UseManualTime()->Iterations(1)->Repetitions(25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    writeScript(production().db());
    production().start();
    (void)open(); // warm-up: fonts, the first layout of every widget type
    benchmark::Initialize(&argc, argv);
    bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bench::Targets targets("full-script-view");
    targets.atMost("layout_and_first_paint_median", reporter.medianMs("BM_LayoutAndFirstPaint"), 300.0, "ms");
    targets.atMost("scroll_step_median", reporter.medianMs("BM_ScrollStep"), 16.0, "ms");
    return targets.exitCode();
}
