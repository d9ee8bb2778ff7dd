#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class CharacterInScene;
class Production;
class SceneCharacterNote;
class SceneCredited;

// One version of one scene of the script (a row of tblScene). A script revision that changes a
// scene adds a new row with the same number; the newest version carries currentVersionFlag 1.
//
// The story date is held as "MM/dd/yyyy" ("" for none) and stored as "yyyy-MM-dd HH:mm:ss", the
// empty date as "0001-01-01 00:00:00".
//
// Three columns are bookkeeping of the credit window rather than edits of the scene:
// ShootDayStartedID, ShootDayCreditedID and EighthsCredited. Their setters store without marking
// the scene dirty, every save writes them, and a unit file never logs them.
class Scene : public BaseDatabaseObject
{
public:
    Scene() = default;
    // The stored row with that key; a key without a row gives the defaults with that key. A found
    // row's credited shoot day, eighths and running time are worked out from the scene's credits
    // (below); actualRunningTime_OV keeps the stored running time, so a unit file logs the
    // difference with the next save.
    Scene(qint64 primaryKey, Production* production);
    // Gives the scene's characters back to its store, while the store is open.
    ~Scene();
    Scene(const Scene&) = default;
    Scene& operator=(const Scene&) = default;

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 value) { record::assign(*this, m_sceneID, value); }
    const record::Text& sceneNumber() const { return m_sceneNumber; }
    void setSceneNumber(const record::Text& value) { record::assign(*this, m_sceneNumber, value); }
    qint64 currentVersionFlag() const { return m_currentVersionFlag; }
    void setCurrentVersionFlag(qint64 value) { record::assign(*this, m_currentVersionFlag, value); }
    const record::Text& scriptPageNumber() const { return m_scriptPageNumber; }
    void setScriptPageNumber(const record::Text& value) { record::assign(*this, m_scriptPageNumber, value); }
    qint64 includedFlag() const { return m_includedFlag; }
    void setIncludedFlag(qint64 value) { record::assign(*this, m_includedFlag, value); }
    qint64 scriptRevisionID() const { return m_scriptRevisionID; }
    void setScriptRevisionID(qint64 value) { record::assign(*this, m_scriptRevisionID, value); }
    qint64 hasHeading() const { return m_hasHeading; }
    void setHasHeading(qint64 value) { record::assign(*this, m_hasHeading, value); }
    qint64 intExtID() const { return m_intExtID; }
    void setIntExtID(qint64 value) { record::assign(*this, m_intExtID, value); }
    qint64 sceneLocationID() const { return m_sceneLocationID; }
    void setSceneLocationID(qint64 value) { record::assign(*this, m_sceneLocationID, value); }
    const record::Text& extension() const { return m_extension; }
    void setExtension(const record::Text& value) { record::assign(*this, m_extension, value); }
    const record::Text& slug() const { return m_slug; }
    void setSlug(const record::Text& value) { record::assign(*this, m_slug, value); }
    const record::Text& setNotes() const { return m_setNotes; }
    void setSetNotes(const record::Text& value) { record::assign(*this, m_setNotes, value); }
    const record::Text& scriptDay() const { return m_scriptDay; }
    void setScriptDay(const record::Text& value) { record::assign(*this, m_scriptDay, value); }
    // 1 Sunday to 7 Saturday; any other value is none.
    qint64 scriptDayOfWeek() const { return m_scriptDayOfWeek; }
    void setScriptDayOfWeek(qint64 value) { record::assign(*this, m_scriptDayOfWeek, value); }
    // "MM/dd/yyyy", or "" for none.
    const record::Text& scriptDate() const { return m_scriptDate; }
    void setScriptDate(const record::Text& value) { record::assign(*this, m_scriptDate, value); }
    const record::Text& scriptTime() const { return m_scriptTime; }
    void setScriptTime(const record::Text& value) { record::assign(*this, m_scriptTime, value); }
    qint64 scriptedEighths() const { return m_scriptedEighths; }
    void setScriptedEighths(qint64 value) { record::assign(*this, m_scriptedEighths, value); }
    // Seconds.
    float estimatedRunningTime() const { return m_estimatedRunningTime; }
    void setEstimatedRunningTime(float value) { record::assign(*this, m_estimatedRunningTime, value); }
    float actualRunningTime() const { return m_actualRunningTime; }
    void setActualRunningTime(float value) { record::assign(*this, m_actualRunningTime, value); }
    const record::Text& effectNotes() const { return m_effectNotes; }
    void setEffectNotes(const record::Text& value) { record::assign(*this, m_effectNotes, value); }
    const record::Text& transitionNotes() const { return m_transitionNotes; }
    void setTransitionNotes(const record::Text& value) { record::assign(*this, m_transitionNotes, value); }
    const record::Text& trackingNotes() const { return m_trackingNotes; }
    void setTrackingNotes(const record::Text& value) { record::assign(*this, m_trackingNotes, value); }
    const record::Text& editorNotes() const { return m_editorNotes; }
    void setEditorNotes(const record::Text& value) { record::assign(*this, m_editorNotes, value); }
    const record::Text& questions() const { return m_questions; }
    void setQuestions(const record::Text& value) { record::assign(*this, m_questions, value); }
    const record::Text& extrasNotes() const { return m_extrasNotes; }
    void setExtrasNotes(const record::Text& value) { record::assign(*this, m_extrasNotes, value); }
    const record::Text& oweNotes() const { return m_oweNotes; }
    void setOweNotes(const record::Text& value) { record::assign(*this, m_oweNotes, value); }
    // The three credit columns: stored plainly, never marking the scene dirty.
    qint64 shootDayStartedID() const { return m_shootDayStartedID; }
    void setShootDayStartedID(qint64 value) { m_shootDayStartedID = value; }
    qint64 shootDayCreditedID() const { return m_shootDayCreditedID; }
    void setShootDayCreditedID(qint64 value) { m_shootDayCreditedID = value; }
    qint64 eighthsCredited() const { return m_eighthsCredited; }
    void setEighthsCredited(qint64 value) { m_eighthsCredited = value; }
    qint64 oweInserts() const { return m_oweInserts; }
    void setOweInserts(qint64 value) { record::assign(*this, m_oweInserts, value); }
    const record::Text& act() const { return m_act; }
    void setAct(const record::Text& value) { record::assign(*this, m_act, value); }
    qint64 sortOrder() const { return m_sortOrder; }
    void setSortOrder(qint64 value) { record::assign(*this, m_sortOrder, value); }

    // Sets every column of this scene but the key, and sceneHeight, on other through other's
    // setters: other becomes dirty wherever a value differs (the credit columns excepted).
    void copy(Scene& other) const;

    // ---- from the scene's credits, borrowed from the store anew on every call ----
    // The sum of the credits' eighths; 0 without credits.
    qint64 totalEighthsCredited() const;
    // The sum of the credits' seconds, added as floats in the store's order; 0 without credits.
    float totalSecondsCredited() const;
    // The shoot day of the last credit, in the store's order, that completed the scene; 0 for none.
    qint64 creditedOnShootDayID() const;
    // The shoot day of the scene's first clip in face-sheet order; 0 without clips.
    qint64 startedOnShootDayID() const;
    // startedOnShootDayID of each of the scenes by scene key, from one read of their clips.
    static QHash<qint64, qint64> startedOnShootDayIDs(Production& production,
                                                      const QList<std::shared_ptr<Scene>>& scenes);

    // The heading: the int/ext title (followed by ". ", or by " " when its first full stop ends
    // it), the location's title and " - " with the extension, each only where the scene has one. A
    // scene without a heading (hasHeading 0) answers the text of its first script part in the
    // store's order, or "". An int/ext or location key the store does not know is set to 0 and
    // the scene saved, unless the production may not be changed (permanentListsWritable()).
    QString sceneHeading();

    // Fetches the scene's characters in scene into charactersInScene, once.
    void populate();
    // Deletes the link of a character to this scene, and, when it was the character's only link
    // to the scene, the character's notes of the scene (fetched when sceneCharacterNotes is empty).
    // The deleted records leave the store's cache; the link also leaves charactersInScene.
    void deleteCharacterInScene(const std::shared_ptr<CharacterInScene>& link);

    // The 31 elements SCENEID to HASHEADING in the export's order; no CURRENTVERSIONFLAG. The story
    // date is written as the locale's short date, the running times in whole seconds.
    QString xml() const;

    // ---- orderings that need nothing but the two scenes ----
    // Each answers Same when all its keys are equal.

    // Scene numbers split into a leading run of letters, a middle and a trailing run of letters:
    // A12, 12, 12A, 12B, 13; letter case does not count; an empty number comes last.
    record::Ordering compareSceneNumber(const Scene& other) const;
    record::Ordering sortBySceneID(const Scene& other) const;
    record::Ordering sortBySortOrder(const Scene& other) const;
    // Sort order, then the newer revision first.
    record::Ordering sortBySortOrderRevision(const Scene& other) const;
    record::Ordering sortBySceneNumber(const Scene& other) const { return compareSceneNumber(other); }
    // Numbers equal without regard to case: the newer revision first; otherwise compareSceneNumber.
    record::Ordering sortBySceneNumberAndRevisionDesc(const Scene& other) const;
    // All versions of all scenes: equal numbers by revision, older first; plain integers by
    // value; otherwise a mix of value and text rules. Not a strict order for every mix of numbers
    // (2 < 10 < 10A < 2), so it must be sorted with record::stableSort, which stays safe with it.
    record::Ordering sortBySceneNumberRevision(const Scene& other) const;
    // The held "MM/dd/yyyy" texts character by character (the month decides first), then
    // compareSceneNumber.
    record::Ordering sortByScriptDate(const Scene& other) const;
    // The number in the story day, then the story day's text, then the sort order.
    record::Ordering sortByScriptDay(const Scene& other) const;

    // ---- orderings that look up int/ext values and locations in the store ----
    // A scene's location title is the title of its location in the store's list ("" when the store
    // does not know it); titles compare without regard to case.
    // Location title, then sort order.
    record::Ordering sortByLocation(const Scene& other) const;
    // Extension, then sortByLocation.
    record::Ordering sortByExtensionSortOrder(const Scene& other) const;
    // Location title, then sortByScriptDay.
    record::Ordering sortByLocationScriptDay(const Scene& other) const;
    // The number in the story day, the story day's text, then sortByLocation.
    record::Ordering sortByScriptDayLocation(const Scene& other) const;
    // Two scenes without int/ext: their imported locationTitle texts, then sort order. One with an
    // int/ext comes before one without. Otherwise the int/ext titles (an unknown key counts as ""),
    // the location titles, then sort order.
    record::Ordering sortByIntExtLocation(const Scene& other) const;
    // The number in the story day, the story day's text, then sortByIntExtLocation.
    record::Ordering sortByScriptDayIntExtLocation(const Scene& other) const;

    Production* production() const { return m_production; }
    void setProduction(Production* production);

    // ---- values that are no columns: never stored, never marking the scene dirty ----
    QList<std::shared_ptr<CharacterInScene>>& charactersInScene() { return m_charactersInScene; }
    const QList<std::shared_ptr<CharacterInScene>>& charactersInScene() const { return m_charactersInScene; }
    void setCharactersInScene(const QList<std::shared_ptr<CharacterInScene>>& list)
    {
        m_charactersInScene = list;
    }
    QList<std::shared_ptr<SceneCredited>>& sceneCredits() { return m_sceneCredits; }
    const QList<std::shared_ptr<SceneCredited>>& sceneCredits() const { return m_sceneCredits; }
    void setSceneCredits(const QList<std::shared_ptr<SceneCredited>>& list) { m_sceneCredits = list; }
    QList<std::shared_ptr<SceneCharacterNote>>& sceneCharacterNotes() { return m_sceneCharacterNotes; }
    const QList<std::shared_ptr<SceneCharacterNote>>& sceneCharacterNotes() const
    {
        return m_sceneCharacterNotes;
    }
    void setSceneCharacterNotes(const QList<std::shared_ptr<SceneCharacterNote>>& list)
    {
        m_sceneCharacterNotes = list;
    }
    // Gives the characters in scene back to the store, empties charactersInScene and marks the
    // scene not populated. Touches no database.
    void depopulate();
    // True while charactersInScene holds the scene's characters.
    bool populated() const { return m_populated; }
    void setPopulated(bool populated) { m_populated = populated; }
    // The location and int/ext texts parsed from an imported heading.
    const record::Text& locationTitle() const { return m_locationTitle; }
    void setLocationTitle(const record::Text& value) { m_locationTitle = value; }
    const record::Text& intExtDescription() const { return m_intExtDescription; }
    void setIntExtDescription(const record::Text& value) { m_intExtDescription = value; }
    const record::Text& revisionDescription() const { return m_revisionDescription; }
    void setRevisionDescription(const record::Text& value) { m_revisionDescription = value; }
    // What the breakdown export shows after "OMITTED AS OF " for an omitted scene.
    const record::Text& revisionWithDate() const { return m_revisionWithDate; }
    void setRevisionWithDate(const record::Text& value) { m_revisionWithDate = value; }
    // A layout height the reports and the shot window keep on the scene.
    float sceneHeight() const { return m_sceneHeight; }
    void setSceneHeight(float value) { m_sceneHeight = value; }
    // Check mark of the scene window's lists.
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    const record::Text& sceneNumber_OV() const { return m_sceneNumber_OV; }
    void setSceneNumber_OV(const record::Text& value) { m_sceneNumber_OV = value; }
    qint64 currentVersionFlag_OV() const { return m_currentVersionFlag_OV; }
    void setCurrentVersionFlag_OV(qint64 value) { m_currentVersionFlag_OV = value; }
    const record::Text& scriptPageNumber_OV() const { return m_scriptPageNumber_OV; }
    void setScriptPageNumber_OV(const record::Text& value) { m_scriptPageNumber_OV = value; }
    qint64 includedFlag_OV() const { return m_includedFlag_OV; }
    void setIncludedFlag_OV(qint64 value) { m_includedFlag_OV = value; }
    qint64 scriptRevisionID_OV() const { return m_scriptRevisionID_OV; }
    void setScriptRevisionID_OV(qint64 value) { m_scriptRevisionID_OV = value; }
    qint64 hasHeading_OV() const { return m_hasHeading_OV; }
    void setHasHeading_OV(qint64 value) { m_hasHeading_OV = value; }
    qint64 intExtID_OV() const { return m_intExtID_OV; }
    void setIntExtID_OV(qint64 value) { m_intExtID_OV = value; }
    qint64 sceneLocationID_OV() const { return m_sceneLocationID_OV; }
    void setSceneLocationID_OV(qint64 value) { m_sceneLocationID_OV = value; }
    const record::Text& extension_OV() const { return m_extension_OV; }
    void setExtension_OV(const record::Text& value) { m_extension_OV = value; }
    const record::Text& slug_OV() const { return m_slug_OV; }
    void setSlug_OV(const record::Text& value) { m_slug_OV = value; }
    const record::Text& setNotes_OV() const { return m_setNotes_OV; }
    void setSetNotes_OV(const record::Text& value) { m_setNotes_OV = value; }
    const record::Text& scriptDay_OV() const { return m_scriptDay_OV; }
    void setScriptDay_OV(const record::Text& value) { m_scriptDay_OV = value; }
    qint64 scriptDayOfWeek_OV() const { return m_scriptDayOfWeek_OV; }
    void setScriptDayOfWeek_OV(qint64 value) { m_scriptDayOfWeek_OV = value; }
    const record::Text& scriptDate_OV() const { return m_scriptDate_OV; }
    void setScriptDate_OV(const record::Text& value) { m_scriptDate_OV = value; }
    const record::Text& scriptTime_OV() const { return m_scriptTime_OV; }
    void setScriptTime_OV(const record::Text& value) { m_scriptTime_OV = value; }
    qint64 scriptedEighths_OV() const { return m_scriptedEighths_OV; }
    void setScriptedEighths_OV(qint64 value) { m_scriptedEighths_OV = value; }
    float estimatedRunningTime_OV() const { return m_estimatedRunningTime_OV; }
    void setEstimatedRunningTime_OV(float value) { m_estimatedRunningTime_OV = value; }
    float actualRunningTime_OV() const { return m_actualRunningTime_OV; }
    void setActualRunningTime_OV(float value) { m_actualRunningTime_OV = value; }
    const record::Text& effectNotes_OV() const { return m_effectNotes_OV; }
    void setEffectNotes_OV(const record::Text& value) { m_effectNotes_OV = value; }
    const record::Text& transitionNotes_OV() const { return m_transitionNotes_OV; }
    void setTransitionNotes_OV(const record::Text& value) { m_transitionNotes_OV = value; }
    const record::Text& trackingNotes_OV() const { return m_trackingNotes_OV; }
    void setTrackingNotes_OV(const record::Text& value) { m_trackingNotes_OV = value; }
    const record::Text& editorNotes_OV() const { return m_editorNotes_OV; }
    void setEditorNotes_OV(const record::Text& value) { m_editorNotes_OV = value; }
    const record::Text& questions_OV() const { return m_questions_OV; }
    void setQuestions_OV(const record::Text& value) { m_questions_OV = value; }
    const record::Text& extrasNotes_OV() const { return m_extrasNotes_OV; }
    void setExtrasNotes_OV(const record::Text& value) { m_extrasNotes_OV = value; }
    const record::Text& oweNotes_OV() const { return m_oweNotes_OV; }
    void setOweNotes_OV(const record::Text& value) { m_oweNotes_OV = value; }
    qint64 shootDayStartedID_OV() const { return m_shootDayStartedID_OV; }
    void setShootDayStartedID_OV(qint64 value) { m_shootDayStartedID_OV = value; }
    qint64 shootDayCreditedID_OV() const { return m_shootDayCreditedID_OV; }
    void setShootDayCreditedID_OV(qint64 value) { m_shootDayCreditedID_OV = value; }
    qint64 eighthsCredited_OV() const { return m_eighthsCredited_OV; }
    void setEighthsCredited_OV(qint64 value) { m_eighthsCredited_OV = value; }
    qint64 oweInserts_OV() const { return m_oweInserts_OV; }
    void setOweInserts_OV(qint64 value) { m_oweInserts_OV = value; }
    const record::Text& act_OV() const { return m_act_OV; }
    void setAct_OV(const record::Text& value) { m_act_OV = value; }
    qint64 sortOrder_OV() const { return m_sortOrder_OV; }
    void setSortOrder_OV(qint64 value) { m_sortOrder_OV = value; }

private:
    static const record::Description<Scene>& recordDescription();

    qint64 m_sceneID = 0;
    record::Text m_sceneNumber{QStringLiteral("")};
    qint64 m_currentVersionFlag = 1;
    record::Text m_scriptPageNumber{QStringLiteral("")};
    qint64 m_includedFlag = 0;
    qint64 m_scriptRevisionID = 0;
    qint64 m_hasHeading = 0;
    qint64 m_intExtID = 0;
    qint64 m_sceneLocationID = 0;
    record::Text m_extension{QStringLiteral("")};
    record::Text m_slug{QStringLiteral("")};
    record::Text m_setNotes{QStringLiteral("")};
    record::Text m_scriptDay{QStringLiteral("")};
    qint64 m_scriptDayOfWeek = 0;
    record::Text m_scriptDate{QStringLiteral("")};
    record::Text m_scriptTime{QStringLiteral("")};
    qint64 m_scriptedEighths = 0;
    float m_estimatedRunningTime = 0.0f;
    float m_actualRunningTime = 0.0f;
    record::Text m_effectNotes{QStringLiteral("")};
    record::Text m_transitionNotes{QStringLiteral("")};
    record::Text m_trackingNotes{QStringLiteral("")};
    record::Text m_editorNotes{QStringLiteral("")};
    record::Text m_questions{QStringLiteral("")};
    record::Text m_extrasNotes{QStringLiteral("")};
    record::Text m_oweNotes{QStringLiteral("")};
    qint64 m_shootDayStartedID = 0;
    qint64 m_shootDayCreditedID = 0;
    qint64 m_eighthsCredited = 0;
    qint64 m_oweInserts = 0;
    record::Text m_act{QStringLiteral("")};
    qint64 m_sortOrder = 0;

    record::Text m_sceneNumber_OV{QStringLiteral("")};
    qint64 m_currentVersionFlag_OV = 1;
    record::Text m_scriptPageNumber_OV{QStringLiteral("")};
    qint64 m_includedFlag_OV = 0;
    qint64 m_scriptRevisionID_OV = 0;
    qint64 m_hasHeading_OV = 0;
    qint64 m_intExtID_OV = 0;
    qint64 m_sceneLocationID_OV = 0;
    record::Text m_extension_OV{QStringLiteral("")};
    record::Text m_slug_OV{QStringLiteral("")};
    record::Text m_setNotes_OV{QStringLiteral("")};
    record::Text m_scriptDay_OV{QStringLiteral("")};
    qint64 m_scriptDayOfWeek_OV = 0;
    record::Text m_scriptDate_OV{QStringLiteral("")};
    record::Text m_scriptTime_OV{QStringLiteral("")};
    qint64 m_scriptedEighths_OV = 0;
    float m_estimatedRunningTime_OV = 0.0f;
    float m_actualRunningTime_OV = 0.0f;
    record::Text m_effectNotes_OV{QStringLiteral("")};
    record::Text m_transitionNotes_OV{QStringLiteral("")};
    record::Text m_trackingNotes_OV{QStringLiteral("")};
    record::Text m_editorNotes_OV{QStringLiteral("")};
    record::Text m_questions_OV{QStringLiteral("")};
    record::Text m_extrasNotes_OV{QStringLiteral("")};
    record::Text m_oweNotes_OV{QStringLiteral("")};
    qint64 m_shootDayStartedID_OV = 0;
    qint64 m_shootDayCreditedID_OV = 0;
    qint64 m_eighthsCredited_OV = 0;
    qint64 m_oweInserts_OV = 0;
    record::Text m_act_OV{QStringLiteral("")};
    qint64 m_sortOrder_OV = 0;

    // The number in the story day, then the story day's text.
    record::Ordering compareScriptDays(const Scene& other) const;
    // The location title and int/ext title as the store knows them ("" when it does not).
    QString storedLocationTitle() const;
    QString storedIntExtTitle() const;

    Production* m_production = nullptr;
    // Expires when m_production closes: the scene then gives nothing back to it.
    std::weak_ptr<const void> m_storeOpen;
    QList<std::shared_ptr<CharacterInScene>> m_charactersInScene;
    QList<std::shared_ptr<SceneCredited>> m_sceneCredits;
    QList<std::shared_ptr<SceneCharacterNote>> m_sceneCharacterNotes;
    bool m_populated = false;
    record::Text m_locationTitle{QStringLiteral("")};
    record::Text m_intExtDescription{QStringLiteral("")};
    record::Text m_revisionDescription{QStringLiteral("")};
    record::Text m_revisionWithDate{QStringLiteral("")};
    float m_sceneHeight = 0.0f;
    bool m_selected = false;
};
