/*
 * Fills a temporary production file with plain SQL, then opens it as the application would, with a
 * document and its window. The constructor does it all in a fixed order: rows in one transaction,
 * the caller's extra rows, commit, close, and only then the document. Rows refer to scenes by
 * number rather than by keys read back, so the current scenes have to be the first rows in their
 * table. showCurrentList() can then be called on the open document.
 */
#pragma once
// A production for the scene benchmarks, of a given size: current scenes with two parts each,
// previous versions, wish-list scenes, shots over the scenes, credits and shoot days. With a full
// scene, the middle current scene has twelve parts (a heading, action, dialogue and a dual pair)
// and eight characters. Made once into a temporary file and opened by one document with its window.
#include "app/Document.h"
#include "support/TestDatabases.h"
#include "ui/DualTableViewScrollView.h"

#include <QString>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace bench
{

// currentScenes and shootDays are also used as divisors: the first must be above 0 when there are
// shots or credits, the second when there are credits.
struct SceneProductionSize {
    int currentScenes = 2000;
    int previousScenes = 300;
    int wishScenes = 50;
    int shots = 1500;
    int credits = 3000;
    int shootDays = 40;
};

class SceneProduction
{
public:
    // more writes further rows into the file before it is opened.
    explicit SceneProduction(const SceneProductionSize& size, bool withFullScene = false,
                             const std::function<void(sqlite3*)>& more = {})
        : m_size(size)
    {
        sqlite3* db = m_file.db();
        const auto exec = [db](const QString& sql) { testdb::exec(db, sql); };
        exec(QStringLiteral("BEGIN"));
        exec(QStringLiteral("INSERT INTO tblScriptRevision (Description) VALUES ('White'), ('Blue')"));
        for (int day = 1; day <= size.shootDays; ++day)
            exec(QStringLiteral("INSERT INTO tblShootDay (Day, Title, ShootDate) VALUES (%1, 'Day %1', "
                                "'2026-01-01 00:00:00')")
                     .arg(day));
        // Scene i is expected to get key i, which the parts, shots and credits rely on. The
        // figures vary with the number: scene 100 gets 5 eighths, a running time of 40 and no
        // heading flag. Revision 2 is 'Blue', the second row inserted above.
        for (int i = 1; i <= size.currentScenes; ++i) {
            exec(QStringLiteral("INSERT INTO tblScene (SceneNumber, CurrentVersionFlag, ScriptRevisionID, "
                                "ScriptedEighths, EstimatedRunningTime, HasHeading, SortOrder, IncludedFlag) "
                                "VALUES ('%1', 1, 2, %2, %3, %4, %1, 1)")
                     .arg(i)
                     .arg(1 + i % 16)
                     .arg(30 + i % 90)
                     .arg(i % 2));
            // The full scene gets its parts from addFullScene(); the two below would repeat its
            // PageOrder 1 and 2.
            if (withFullScene && i == fullSceneNumber())
                continue;
            // Pages advance every three scenes: 1 and 2 are on page 1, then 3, 4 and 5 on page 2.
            exec(QStringLiteral("INSERT INTO tblScriptPart (SceneID, PageNumber, PageOrder, PartType, "
                                "ScriptText) VALUES (%1, '%2', 1, 1, 'INT. ROOM %1 - DAY'), "
                                "(%1, '%2', 2, 2, 'Action of scene %1.')")
                     .arg(i)
                     .arg(1 + i / 3));
        }
        if (withFullScene)
            addFullScene(db);
        // Earlier versions reuse the numbers of current scenes: by default 5, 10 and so on up to
        // 1500, all within the 2000 current ones.
        for (int i = 1; i <= size.previousScenes; ++i)
            exec(QStringLiteral("INSERT INTO tblScene (SceneNumber, CurrentVersionFlag, ScriptRevisionID) "
                                "VALUES ('%1', 0, 1)")
                     .arg(i * 5));
        for (int i = 1; i <= size.wishScenes; ++i)
            exec(QStringLiteral("INSERT INTO tblScene (SceneNumber, CurrentVersionFlag) VALUES ('', 0)"));
        // Steps through the scenes by 7, so neighbouring shots lie apart: shot 1 covers scene 8,
        // shot 2 scene 15. As 7 and 2000 share no factor, the default 1500 shots fall on 1500
        // different scenes.
        for (int i = 1; i <= size.shots; ++i) {
            exec(QStringLiteral("INSERT INTO tblShot (ShotID) VALUES (%1)").arg(i));
            exec(QStringLiteral("INSERT INTO tblShotScene (ShotID, SceneID) VALUES (%1, %2)")
                     .arg(i)
                     .arg(1 + (i * 7) % size.currentScenes));
        }
        // With the default sizes the first 2000 credits reach each current scene once and the
        // other 1000 go round again.
        for (int i = 1; i <= size.credits; ++i)
            exec(QStringLiteral("INSERT INTO tblSceneCredited (SceneID, ShootDayID, EighthsCredited, "
                                "FullyCreditedThisDay) VALUES (%1, %2, 1, %3)")
                     .arg(1 + (i * 3) % size.currentScenes)
                     .arg(1 + i % size.shootDays)
                     .arg(i % 2));
        // Runs inside the open transaction, so it must not begin or commit one, and must not keep
        // the handle, which is closed below.
        if (more)
            more(db);
        exec(QStringLiteral("COMMIT"));
        m_file.close();

        m_document = std::make_unique<Document>();
        if (!m_document->readFromURL(m_file.path(), QString::fromLatin1(Document::ProductionType)))
            throw std::runtime_error("the production did not open");
        m_document->makeWindowControllers();
        m_document->window()->resize(1200, 800);
    }

    Document& document() { return *m_document; }
    const SceneProductionSize& size() const { return m_size; }
    // The number (and key) of the full scene: the middle of the current scenes.
    int fullSceneNumber() const { return (m_size.currentScenes + 1) / 2; }

    // Fills the list and paints both current tables once.
    void showCurrentList()
    {
        // grab() renders a widget at once instead of waiting for a paint event, so the painting is
        // done when this returns; the pictures are dropped.
        m_document->displaySceneList(1);
        (void)m_document->lstScenesCurrent()->grab();
        (void)m_document->lstScenesCurrentScenes()->grab();
    }

private:
    void addFullScene(sqlite3* db)
    {
        const int scene = fullSceneNumber();
        // The texts are placed between SQL quotes as they are, so they must not contain a single
        // quote. Parts 1 to 6 are on page 40, 7 to 12 on page 41.
        const auto part = [db, scene](int order, int type, const char* character, const QString& text) {
            testdb::exec(
                db, QStringLiteral("INSERT INTO tblScriptPart (SceneID, PageNumber, PageOrder, PartType, "
                                   "Character, ScriptText) VALUES (%1, '%2', %3, %4, '%5', '%6')")
                        .arg(scene)
                        .arg(order < 7 ? 40 : 41)
                        .arg(order)
                        .arg(type)
                        .arg(QLatin1String(character), text));
        };
        part(1, 1, "", QStringLiteral("INT. KITCHEN - NIGHT"));
        const QString action = QStringLiteral("Rain beats on the window while the kettle starts to sing and "
                                              "somebody knocks twice at the back door.");
        const QString speech = QStringLiteral("I told you not to come back here, not tonight, not ever.");
        // The first four speak in turn and the next two form the dual pair; the last two have no
        // lines and are only listed as characters of the scene.
        const char* speakers[] = {"ANNA", "BEN", "CARLA", "DAN", "EVA", "FINN", "GRETA", "HUGO"};
        int order = 2;
        for (int i = 0; i < 4; ++i) {
            part(order++, 2, "", action);
            part(order++, 3, speakers[i], speech);
        }
        part(order++, 5, speakers[4], speech);
        part(order++, 5, speakers[5], speech);
        part(order++, 2, "", action);
        for (int i = 0; i < 8; ++i) {
            const qint64 character =
                testdb::insertRow(db, QStringLiteral("tblCharacter"),
                                  {{QStringLiteral("CharacterNumber"), i + 1},
                                   {QStringLiteral("CharacterName"), QString::fromLatin1(speakers[i])}});
            testdb::insertRow(db, QStringLiteral("tblCharacterInScene"),
                              {{QStringLiteral("SceneID"), scene},
                               {QStringLiteral("CharacterID"), character},
                               {QStringLiteral("CharacterInSceneTypeID"), 1}});
        }
    }

    SceneProductionSize m_size;
    testdb::TempProduction m_file;
    // Declared after m_file so that it is destroyed first, while the temporary file still exists.
    std::unique_ptr<Document> m_document;
};

} // namespace bench
