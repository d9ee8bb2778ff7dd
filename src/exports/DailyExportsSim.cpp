/*
 * Writes one XML document about a list of clip rows in three sections: scenes, shoot days and
 * clips. A first pass over the rows collects the distinct days and scenes, then simScene and
 * simDay write theirs, and a last loop writes the clips. The scene and clip sections share the
 * character lists built by simCharactersOf, kept in a table by scene key. The current scenes are
 * borrowed before the first scene look-up and given back after the last. The document stays in
 * memory until it is complete and is then written to the path.
 */
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Picklist_Classes/Unit.h"
#include "exports/DailyExportRows.h"
#include "exports/DailyExports.h"
#include "queries/ReadBatch.h"
#include "queries/TakeRunText.h"
#include "store/Borrowing.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

using namespace daily_exports::rows;
using export_text::elementValue;

namespace
{

export_text::XmlLines simLines()
{
    // Pairs the element names with their nesting level, grouped by the section that uses them. A
    // scene occurs at two depths, as a block of the scene section and as a bare number inside
    // related_scenes, so it has two keys: "scene" at 1 and "scene@related" at 4. The clip section
    // must use the second one.
    return export_text::XmlLines({
        {"UUID", 1},
        {"created", 1},
        {"source_type", 2},
        {"production_name", 2},
        {"script", 0},
        {"shoot_days", 1},
        {"shots", 1},
        // a scene of the scene section
        {"scene", 1},
        {"scene_number", 2},
        {"scene_heading", 2},
        {"scene_act", 2},
        {"scene_script_revision", 2},
        {"scene_script_page_number", 2},
        {"scene_scripted_eighths", 2},
        {"scene_estimated_running_time", 2},
        {"scene_actual_running_time", 2},
        {"scene_script_script_day", 2},
        {"scene_script_script_date", 2},
        {"scene_script_script_time", 2},
        {"scene_script_day_of_week", 2},
        {"scene_shoot_day_started", 2},
        {"scene_shoot_day_credited", 2},
        {"scene_slug", 2},
        {"scene_corvina_extras_notes", 2},
        {"scene_corvina_set_notes", 2},
        {"scene_corvina_effects_notes", 2},
        {"scene_corvina_transition_notes", 2},
        {"scene_corvina_tracking_notes", 2},
        {"scene_corvina_questions", 2},
        {"scene_corvina_owe_inserts", 2},
        {"scene_corvina_owe_notes", 2},
        {"characters_in_scene", 2},
        {"character_in_scene", 3},
        {"character_in_scene_number", 4},
        {"character_in_scene_name", 4},
        {"character_in_scene_wardrobe_items", 4},
        {"character_in_scene_wardrobe_notes", 4},
        {"character_in_scene_hair_items", 4},
        {"character_in_scene_hair_notes", 4},
        {"character_in_scene_makeup_items", 4},
        {"character_in_scene_makeup_notes", 4},
        {"character_in_scene_props_items", 4},
        {"character_in_scene_props_notes", 4},
        // a day of the day section
        {"shoot_day", 2},
        {"day_number", 3},
        {"production_unit", 3},
        {"shoot_date", 3},
        {"production_crewcall", 3},
        {"production_secondcall", 3},
        {"production_firstshot", 3},
        {"production_lunch", 3},
        {"production_lunch_duration", 3},
        {"production_back_from_lunch", 3},
        {"production_afterlunch_firstshot", 3},
        {"production_dinner", 3},
        {"production_dinner_duration", 3},
        {"production_back_from_dinner", 3},
        {"production_afterdinner_firstshot", 3},
        {"production_camera_wrap", 3},
        {"production_sound_wrap", 3},
        {"production_script_wrap", 3},
        {"production_production_notes", 3},
        {"production_weather_notes", 3},
        {"todays_production_overtime", 3},
        {"this_weeks_production_overtime", 3},
        // a clip of the clip section
        {"shot_properties", 2},
        {"script_scene", 2},
        {"related_scenes", 3},
        {"scene@related", 4},
        {"characters_in_scenes", 3},
        {"character", 4},
        {"character_number", 5},
        {"character_name", 5},
        {"script_take", 3},
        {"script_camera", 3},
        {"script_shootDay", 3},
        {"script_shootDate", 3},
        {"script_unit", 2},
        {"script_shutterAngle", 3},
        {"script_lens", 3},
        {"script_tstop", 3},
        {"script_lens_height", 3},
        {"script_distance", 3},
        {"script_filter", 3},
        {"script_frame_rate", 3},
        {"script_sound_roll", 3},
        {"script_camera_roll", 3},
        {"script_editor_description", 3},
        {"script_shot_description", 3},
        {"script_circle_status", 3},
        {"script_complete_shot", 3},
        {"script_vfx_shot", 3},
        {"script_tail_slate", 3},
        {"script_select_type", 3},
        {"script_comment", 3},
        {"script_technical_comment", 3},
        {"script_clip_number", 3},
        {"script_recorded_time", 3},
        {"script_start_date_time", 3},
        {"script_end_date_time", 3},
        {"script_time_code_in", 3},
        {"script_time_code_out", 3},
        {"script_setup", 3},
    });
}

QString simWeekday(qint64 day)
{
    // Days count from 1 for Sunday, so 4 reads names[3], "Wednesday". The range test keeps the
    // index inside the array; a day outside 1 to 7 gives an empty text, which simScene takes as a
    // sign to leave the element out.
    static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    return day >= 1 && day <= 7 ? QString::fromLatin1(names[day - 1]) : QString();
}

QString simRunningTime(float seconds)
{
    // The conversion drops the fraction and doesn't round: 95.9 seconds are formatted as 95.
    return Toolkit::stringWithMinSec(qint64(seconds));
}

QString simDayTitle(const Production& production, qint64 shootDayID)
{
    // A key of zero or less stands for no day and is not looked up. A key whose day can't be found
    // gives an empty text as well.
    const auto day = shootDayID > 0 ? production.shootDayForID(shootDayID) : nullptr;
    return day ? heldText(day->title()) : QString();
}

// A copy of what the document needs of a character, so the lists can outlive the borrowed records
// they were read from. The number and name are written out; the key finds the department notes and
// tells characters apart when the scenes of a clip are merged.
struct SimCharacter {
    qint64 characterID = 0;
    qint64 number = 0;
    QString name;
};

// The characters of a scene in character-number order, each retained by its key for the look-up
// (one that cannot be found is left out).
QList<SimCharacter> simCharactersOf(Production& production, qint64 sceneID)
{
    QList<SimCharacter> found;
    Borrowing<CharacterInScene> links(&production, &ProductionCache::releaseCharacterInScenes);
    production.retainCharacterInScenes(links.records(), sceneID);
    // The sort works on a copy of the list, so the borrowed list keeps the order it was filled in.
    // The copy shares the records themselves, which stay borrowed through links until the function
    // returns.
    QList<std::shared_ptr<CharacterInScene>> sorted = links.records();
    record::stableSort(sorted, &CharacterInScene::sortByCharacterNumber);
    for (const auto& link : sorted) {
        // Each pass has its own borrowing, so the list holds this link's character alone and
        // first() can't return one from an earlier pass. The values are copied into found before
        // the borrowing goes out of scope.
        Borrowing<Character> character(&production, &ProductionCache::releaseCharacters);
        production.retainCharacter(character.records(), link->characterID());
        if (const auto first = character.first())
            found.append({first->characterID(), first->characterNumber(), heldText(first->characterName())});
    }
    return found;
}

void simDepartmentNotes(export_text::XmlLines& out, Production& production, qint64 sceneID,
                        qint64 characterID)
{
    // Both arrays are indexed by department number less one, in the order wardrobe, hair, makeup,
    // props: department 3 writes to the makeup elements. The two arrays must keep the same order.
    static const char* const items[] = {"character_in_scene_wardrobe_items", "character_in_scene_hair_items",
                                        "character_in_scene_makeup_items", "character_in_scene_props_items"};
    static const char* const notes[] = {"character_in_scene_wardrobe_notes", "character_in_scene_hair_notes",
                                        "character_in_scene_makeup_notes", "character_in_scene_props_notes"};
    Borrowing<SceneCharacterNote> held(&production, &ProductionCache::releaseSceneCharacterNotes);
    production.retainSceneCharacterNotes(held.records(), sceneID, characterID);
    for (const auto& note : held.records()) {
        const qint64 department = note->departmentID();
        // A department outside 1 to 4 has no element name here, and using it as an index would
        // read past the arrays.
        if (department < 1 || department > 4)
            continue;
        // Items and general notes are tested separately, so a note with one of them filled writes
        // one element. Elements follow the order of the notes as retrieved, not the department
        // order.
        if (const QString text = heldText(note->itemsNotes()); !text.isEmpty())
            out.escaped(items[department - 1], text);
        if (const QString text = heldText(note->generalNotes()); !text.isEmpty())
            out.escaped(notes[department - 1], text);
    }
}

// Writes one scene block. The caller works out the starting day and the characters beforehand,
// because both come from look-ups shared across scenes; startedOn is zero when no starting day is
// known. The remaining values come from the scene or are looked up by its keys.
void simScene(export_text::XmlLines& out, Production& production, Scene& scene, qint64 startedOn,
              const QList<SimCharacter>& characters)
{
    out.open("scene");
    out.escaped("scene_number", heldText(scene.sceneNumber()));
    out.escaped("scene_heading", scene.sceneHeading());
    out.escaped("scene_act", heldText(scene.act()));
    // A scene whose revision can't be found gets no revision element, unlike the plain texts
    // around it, which are passed on even when empty.
    if (const auto revision = production.scriptRevisionForID(scene.scriptRevisionID()))
        out.escaped("scene_script_revision", heldText(revision->description()));
    out.escaped("scene_script_page_number", heldText(scene.scriptPageNumber()));
    out.escaped("scene_scripted_eighths", Toolkit::stringWithPages(scene.scriptedEighths()));
    out.escaped("scene_estimated_running_time", simRunningTime(scene.estimatedRunningTime()));
    out.escaped("scene_actual_running_time", simRunningTime(scene.actualRunningTime()));
    out.escaped("scene_script_script_day", heldText(scene.scriptDay()));
    out.escaped("scene_script_script_date", heldText(scene.scriptDate()));
    out.escaped("scene_script_script_time", heldText(scene.scriptTime()));
    if (const QString weekday = simWeekday(scene.scriptDayOfWeek()); !weekday.isEmpty())
        out.element("scene_script_day_of_week", weekday);
    if (startedOn > 0)
        out.escaped("scene_shoot_day_started", simDayTitle(production, startedOn));
    if (const qint64 creditedOn = scene.creditedOnShootDayID(); creditedOn > 0) {
        out.escaped("scene_shoot_day_credited", simDayTitle(production, creditedOn));
        out.escaped("scene_shoot_day_credited", Toolkit::stringWithPages(scene.eighthsCredited()));
    }
    out.escaped("scene_slug", heldText(scene.slug()));
    out.escaped("scene_corvina_extras_notes", heldText(scene.extrasNotes()));
    out.escaped("scene_corvina_set_notes", heldText(scene.setNotes()));
    out.escaped("scene_corvina_effects_notes", heldText(scene.effectNotes()));
    out.escaped("scene_corvina_transition_notes", heldText(scene.transitionNotes()));
    out.escaped("scene_corvina_tracking_notes", heldText(scene.trackingNotes()));
    out.escaped("scene_corvina_questions", heldText(scene.questions()));
    out.flag("scene_corvina_owe_inserts", scene.oweInserts());
    out.escaped("scene_corvina_owe_notes", heldText(scene.oweNotes()));
    out.open("characters_in_scene");
    for (const SimCharacter& character : characters) {
        out.open("character_in_scene");
        out.element("character_in_scene_number", QString::number(character.number));
        out.escaped("character_in_scene_name", character.name);
        // Department notes belong to a character in one particular scene, so both keys are needed;
        // the same character can have other notes in the next scene.
        simDepartmentNotes(out, production, scene.sceneID(), character.characterID);
        out.close("character_in_scene");
    }
    out.close("characters_in_scene");
    out.close("scene");
}

void simDay(export_text::XmlLines& out, Production& production, const ShootDay& day)
{
    // The unit stays null when there are no pick lists or the key is unknown, and production_unit
    // is then passed an empty text.
    const auto unit = production.pickLists() ? production.pickLists()->unitForUnitID(day.unitID()) : nullptr;
    out.open("shoot_day");
    out.escaped("day_number", heldText(day.title()));
    out.escaped("production_unit", unit ? heldText(unit->description()) : QString());
    out.escaped("shoot_date", heldText(day.shootDate()));
    out.escaped("production_crewcall", heldText(day.crewCallTime()));
    out.escaped("production_secondcall", heldText(day.secondCallTime()));
    out.escaped("production_firstshot", heldText(day.firstShotTime()));
    out.escaped("production_lunch", heldText(day.lunchOutTime()));
    out.element("production_lunch_duration", QString::number(day.lunchDuration()));
    out.escaped("production_back_from_lunch", heldText(day.lunchInTime()));
    out.escaped("production_afterlunch_firstshot", heldText(day.aLFirstShotTime()));
    out.escaped("production_dinner", heldText(day.dinnerOutTime()));
    out.element("production_dinner_duration", QString::number(day.dinnerDuration()));
    out.escaped("production_back_from_dinner", heldText(day.dinnerInTime()));
    out.escaped("production_afterdinner_firstshot", heldText(day.aDFirstShotTime()));
    out.escaped("production_camera_wrap", heldText(day.cameraWrapTime()));
    out.escaped("production_sound_wrap", heldText(day.soundWrapTime()));
    out.escaped("production_script_wrap", heldText(day.scriptWrapTime()));
    out.escaped("production_production_notes", heldText(day.productionNotes()));
    out.escaped("production_weather_notes", heldText(day.weatherNotes()));
    out.escaped("todays_production_overtime", heldText(day.overtimeToday()));
    out.escaped("this_weeks_production_overtime", heldText(day.overtimeWeek()));
    out.close("shoot_day");
}

} // namespace

namespace daily_exports
{

WriteOutcome simZuraduviEditorLogXM(Production& production, const Rows& clips, const QString& path,
                                    const QDateTime& created)
{
    const QFileInfo target(path);
    // The folder comes first, so a failure here returns before anything is read or the document is
    // touched. completeBaseName cuts at the last dot: "Day 5.v2.xml" gives the folder "Day 5.v2"
    // in the same directory.
    if (WriteOutcome made = export_text::makeFolder(target.dir().filePath(target.completeBaseName())); !made)
        return made;

    // The many small reads of the document run as one read of the file.
    const ReadBatch batch(production.database());
    export_text::XmlLines out = simLines();
    out.fixed(QStringLiteral("<?xml version = \"1.0\" encoding=\"UTF-8\"?>"));
    out.fixed(QStringLiteral("<CorvinaSIMZuraduvi Version=\"1\">"));
    out.escaped("UUID", heldText(production.productionGUID()));
    out.escaped("created", created.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    out.element("source_type", QStringLiteral("Corvina"));
    out.escaped("production_name", heldText(production.movieTitle()));

    // The current scenes stay borrowed for the whole document, so the clip section finds the same
    // scenes the scene section wrote.
    Borrowing<Scene> current(&production, &ProductionCache::releaseScenes);
    production.retainScenesCurrent(current.records());

    // Days keep the order in which the rows first mention them, while the scenes are sorted after
    // the loop.
    QList<qint64> dayIDs;
    QList<std::shared_ptr<Scene>> scenes;
    for (const auto& row : clips) {
        if (row->shot() && !dayIDs.contains(row->shot()->shootDayID()))
            dayIDs.append(row->shot()->shootDayID());
        // scenes.contains compares shared pointers, so a scene shared by several rows is dropped
        // as a duplicate if the look-up returns the same object for the same key. That is another
        // reason to keep the current scenes borrowed throughout. A link whose scene can't be found
        // adds nothing.
        for (const auto& link : row->shotScenes())
            if (const auto scene = production.sceneForID(link->sceneID()); scene && !scenes.contains(scene))
                scenes.append(scene);
    }
    record::stableSort(scenes, &Scene::sortBySortOrder);

    QHash<qint64, QList<SimCharacter>> charactersOfScene;
    // Reads a scene's characters on first request and answers later requests from the table, since
    // the clip section asks again for scenes already written. An insert into a QHash can move its
    // values, so the returned reference holds only until the next call; both uses below are done
    // with it by then.
    const auto charactersOf = [&](qint64 sceneID) -> const QList<SimCharacter>& {
        auto found = charactersOfScene.find(sceneID);
        if (found == charactersOfScene.end())
            found = charactersOfScene.insert(sceneID, simCharactersOf(production, sceneID));
        return *found;
    };

    // Worked out for all the scenes in one call. A scene missing from the result gives 0 from
    // value(), and simScene then writes no starting day.
    const QHash<qint64, qint64> startedOn = Scene::startedOnShootDayIDs(production, scenes);
    out.fixed(QStringLiteral("<script>"));
    for (const auto& scene : scenes)
        simScene(out, production, *scene, startedOn.value(scene->sceneID()), charactersOf(scene->sceneID()));
    out.fixed(QStringLiteral("</script>"));

    out.open("shoot_days");
    // A day that can't be found is passed over without an empty block.
    for (const qint64 dayID : dayIDs)
        if (const auto day = production.shootDayForID(dayID))
            simDay(out, production, *day);
    out.close("shoot_days");

    // The take texts are worked out from the whole list, not row by row, and are matched to the
    // rows by position. The list must therefore not be reordered or filtered between here and the
    // loop.
    const QStringList takes = takeNumbersWithRuns(clips);
    out.open("shots");
    for (qsizetype i = 0; i < clips.size(); ++i) {
        const CompleteClip& row = *clips.at(i);
        out.open("shot_properties");
        out.escaped("script_scene", slatesOf(row));
        out.open("related_scenes");
        // Gathered while the related scenes are being written and written after that element is
        // closed, so the links are walked once.
        QList<SimCharacter> characters;
        for (const auto& link : row.shotScenes()) {
            const auto scene = production.sceneForID(link->sceneID());
            if (!scene)
                continue;
            out.escaped("scene@related", heldText(scene->sceneNumber()));
            // Merges the characters of the row's scenes by key and not by number or name. The
            // order is by scene first: if one scene has characters 1 and 3 and the next has 2 and
            // 3, the result is 1, 3, 2, with no sorting afterwards.
            for (const SimCharacter& character : charactersOf(scene->sceneID()))
                if (std::none_of(characters.cbegin(), characters.cend(), [&](const SimCharacter& known) {
                        return known.characterID == character.characterID;
                    }))
                    characters.append(character);
        }
        out.close("related_scenes");
        out.open("characters_in_scenes");
        for (const SimCharacter& character : characters) {
            out.open("character");
            out.element("character_number", QString::number(character.number));
            out.escaped("character_name", character.name);
            out.close("character");
        }
        out.close("characters_in_scenes");
        // value() gives an empty text for a position past the end of the list, where at() would
        // fail an assertion in a debug build.
        out.escaped("script_take", takes.value(i));
        out.escaped("script_camera", cameraOf(row));
        out.escaped("script_shootDay", dayTitleOf(row));
        // The date passes through isoDate here, whereas simDay writes the shoot date as the record
        // holds it.
        out.element("script_shootDate", export_text::isoDate(dayDateOf(row)));
        out.escaped("script_unit", unitTextOf(production, row));
        out.escaped("script_shutterAngle", shutterAngleOf(production, row));
        out.escaped("script_lens", settingText(row, &CameraSetting::lens));
        out.escaped("script_tstop", settingText(row, &CameraSetting::fOrTStop));
        out.escaped("script_lens_height", settingText(row, &CameraSetting::lensHeight));
        out.escaped("script_distance", settingText(row, &CameraSetting::characterDistance));
        out.escaped("script_filter", settingText(row, &CameraSetting::filter));
        out.escaped("script_frame_rate", settingText(row, &CameraSetting::frameRate));
        out.escaped("script_sound_roll", clipText(row, &Clip::soundRoll));
        out.escaped("script_camera_roll", rollNumberOf(production, row));
        out.escaped("script_editor_description", settingText(row, &CameraSetting::editorDescription));
        out.escaped("script_shot_description", settingText(row, &CameraSetting::shotDescription));
        out.escaped("script_circle_status", clipText(row, &Clip::clipStatus));
        // The three flags are guarded one by one because the middle one comes from the camera
        // setting and the others from the clip. Merging the two clip tests would change the
        // element order. A flag whose record is absent is left out, not written as false.
        if (row.clip())
            out.flag("script_complete_shot", row.clip()->takeComplete());
        if (row.cameraSetting())
            out.flag("script_vfx_shot", row.cameraSetting()->vfxFlag());
        if (row.clip())
            out.flag("script_tail_slate", row.clip()->tailSlate());
        out.escaped("script_select_type", selectTypeOf(production, row));
        out.escaped("script_comment", clipText(row, &Clip::selectComments));
        out.escaped("script_technical_comment", clipText(row, &Clip::technicalComments));
        out.escaped("script_clip_number", clipText(row, &Clip::clipNumber));
        out.element("script_recorded_time",
                    export_text::decimals(row.clip() ? row.clip()->recordedTime() : 0.0));
        out.element("script_start_date_time", export_text::stamp(clipText(row, &Clip::startDateTime)));
        out.element("script_end_date_time", export_text::stamp(clipText(row, &Clip::endDateTime)));
        out.escaped("script_time_code_in", clipText(row, &Clip::timeCodeIn));
        out.escaped("script_time_code_out", clipText(row, &Clip::timeCodeOut));
        out.element("script_setup", QString::number(row.setupNumber()));
        out.close("shot_properties");
    }
    out.close("shots");
    out.end(QStringLiteral("CorvinaSIMZuraduvi"));
    // By now the values are copied into the document, so the scenes can go back before the slower
    // work of writing the file.
    current.giveBack();
    return export_text::writeWholeFile(path, out.bytes());
}

} // namespace daily_exports
