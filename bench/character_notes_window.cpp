// The character notes window of a character with notes in 300 of a production's 400 current scenes
// (20 characters in every scene, four department notes each), opened up to its first paint: the
// median must be at most 300 ms and at most 3 times a same-run baseline that only retains those 300
// scenes' notes of the character from the store. The program answers 1 when one misses.
#include "BenchSceneProduction.h"
#include "BenchStatistics.h"
#include "BenchTargets.h"
#include "BenchTimings.h"
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "editors/CharacterNotesWindowController.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"

#include <QApplication>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using bench::timed;
using bench::timings;

// ScenesOfCharacter must not exceed Scenes, because the baseline asks for notes in scenes 1 to
// ScenesOfCharacter and the fill only writes notes up to Scenes.
constexpr int Scenes = 400;
constexpr int Characters = 20;
constexpr int ScenesOfCharacter = 300;

// Built on the first call and then shared by both benchmarks, so the window and its baseline read
// the same data.
bench::SceneProduction& production()
{
    static std::unique_ptr<bench::SceneProduction> made;
    if (!made) {
        bench::SceneProductionSize size;
        size.currentScenes = Scenes;
        size.previousScenes = 0;
        size.wishScenes = 0;
        size.shots = 10;
        size.credits = 10;
        size.shootDays = 2;
        made = std::make_unique<bench::SceneProduction>(size, false, [](sqlite3* db) {
            for (int c = 1; c <= Characters; ++c)
                testdb::exec(db, QStringLiteral("INSERT INTO tblCharacter (CharacterID, CharacterNumber, "
                                                "CharacterName) VALUES (%1, %1, 'CHARACTER %1')")
                                     .arg(c));
            // Character 1 is in the first 300 scenes, the others in every scene.
            for (int scene = 1; scene <= Scenes; ++scene)
                for (int c = 1; c <= Characters; ++c) {
                    if (c == 1 && scene > ScenesOfCharacter)
                        continue;
                    // One row per department: 300 x 4 = 1,200 notes for character 1 and 19 x 400 x
                    // 4 = 30,400 for the others, 31,600 in all.
                    for (int department = 1; department <= 4; ++department)
                        testdb::exec(
                            db, QStringLiteral("INSERT INTO tblSceneCharacterNote (SceneID, CharacterID, "
                                               "DepartmentID, ItemsNotes, GeneralNotes) VALUES "
                                               "(%1, %2, %3, 'HAT, COAT', 'Worn at the door')")
                                    .arg(scene)
                                    .arg(c)
                                    .arg(department));
                }
        });
    }
    return *made;
}

// Retained once and held for the rest of the run, so fetching the character is not part of the
// timed work. If the store returns no character, value(0) gives a null pointer and the next call
// tries again.
std::shared_ptr<Character> character()
{
    static std::shared_ptr<Character> held;
    if (!held) {
        QList<std::shared_ptr<Character>> list;
        production().document().currentProduction()->retainCharacter(list, 1);
        held = list.value(0);
    }
    return held;
}

void BM_OpenNotesWindow(benchmark::State& state)
{
    // The production and the character are fetched before timed() starts, which keeps building the
    // database out of the first figure.
    Document& document = production().document();
    const auto bob = character();
    timed(
        state, "BM_OpenNotesWindow", [] {},
        [&] {
            // The window is local to the work, so its construction, closing and destruction all
            // count in the figure.
            CharacterNotesWindowController window(
                QString::fromLatin1(CharacterNotesWindowController::WindowNibName), &document,
                document.currentProduction(), bob);
            window.window()->resize(1200, 600);
            (void)window.window()->grab();
            window.close();
        });
}
// Nine iterations leave nine figures in timings(), so the median is the fifth in order.
BENCHMARK(BM_OpenNotesWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

void BM_RetainNotes(benchmark::State& state)
{
    Production* store = production().document().currentProduction();
    timed(
        state, "BM_RetainNotes", [] {},
        [&] {
            QList<std::shared_ptr<SceneCharacterNote>> notes;
            for (int scene = 1; scene <= ScenesOfCharacter; ++scene)
                store->retainSceneCharacterNotes(notes, scene, 1);
            // Giving the notes back is inside the timed work too, so the baseline covers both
            // retain and release.
            store->releaseSceneCharacterNotes(notes, false);
        });
}
BENCHMARK(BM_RetainNotes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

using bench::median;

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AlertWindowController::setResponder([](const AlertRequest&) { return 1; });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double window = median(timings()["BM_OpenNotesWindow"]);
    const double baseline = median(timings()["BM_RetainNotes"]);
    bench::Targets checks("character_notes_window");
    checks.atMost("BM_OpenNotesWindow median", window, 300, "ms");
    // With a window median of 240 ms and a baseline of 100 ms the ratio is 2.4, which meets the
    // target of 3.
    checks.ratioAtMost("notes window / retaining the notes median", window, baseline, 3);
    return checks.exitCode();
}
