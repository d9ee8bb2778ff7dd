/*
 * Changes the tables of an open SQLite database by walking an ordered list of steps, taking the
 * success of a lead step as the sign that the data work behind it is still due. Two static lists
 * hold the steps, and one loop in run() serves them both. The loop hands a step to execute(),
 * which reduces the result to an Outcome, and it remembers only the outcome of the latest lead.
 * gated() looks one step ahead, which tells the loop when to open a Savepoint and when to release
 * it. Later steps build on earlier ones, so their order is part of the logic.
 */
#include "store/SchemaUpgrades.h"

#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "store/Savepoint.h"

#include <sqlite3.h>

#include <optional>

namespace
{

// Only Succeeded opens the gate for the steps behind a lead; the other three values all keep it
// shut. Skipped is the starting value before a list has reached its first lead. NotPrepared is the
// usual answer for a change that is already there, because SQLite finds a duplicate column or an
// existing table while it compiles the statement.
enum class Outcome { Skipped, NotPrepared, Failed, Succeeded };

// Prepares, steps and finalizes one statement; only the outcome is kept, never the message.
Outcome execute(sqlite3* database, const char* sql)
{
    // Stays null when the preparation fails, so the finalize call on the error path has a defined
    // argument.
    sqlite3_stmt* statement = nullptr;
    // SQLite compiles only the first statement of a string, and the null passed for the tail drops
    // the rest, so a step must hold exactly one statement. A text without any statement in it
    // prepares with SQLITE_OK but leaves the pointer null, hence the second test.
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK || statement == nullptr) {
        // Finalizing a null statement is a harmless no-op in SQLite, so both reasons for coming
        // here can share this line.
        sqlite3_finalize(statement);
        return Outcome::NotPrepared;
    }
    // Starting from SQLITE_ROW lets the loop take its first step without a separate call before
    // it.
    int result = SQLITE_ROW;
    // Rows are thrown away; stepping on until something other than a row comes back makes sure the
    // statement has run to its end.
    while (result == SQLITE_ROW)
        result = sqlite3_step(statement);
    // The statement must be gone before the next step runs: one left open could keep a table
    // locked against a later DROP TABLE. The step result is already in hand, so the return value
    // of finalize is not needed.
    sqlite3_finalize(statement);
    // Anything but SQLITE_DONE counts as Failed, a busy or full database included, so such a lead
    // also keeps its gated steps from running.
    return result == SQLITE_DONE ? Outcome::Succeeded : Outcome::Failed;
}

// Gives both kinds of step the same Outcome, so the loop in run() need not know which kind it has.
// An operation can only answer Succeeded or Failed; NotPrepared comes from SQL alone.
Outcome execute(sqlite3* database, const SchemaUpgradeStep& step)
{
    // The operation is tested first because a step that has one carries a null sql, which must not
    // reach the statement overload below.
    if (step.operation)
        return step.operation(database) ? Outcome::Succeeded : Outcome::Failed;
    return execute(database, step.sql);
}

// Tells whether the step at index hangs on a lead before it. It judges by the rule alone, not by
// whether that lead succeeded.
bool gated(const QList<SchemaUpgradeStep>& list, qsizetype index)
{
    // Callers pass the index of the following step, which equals the list size when they stand on
    // the last one; the bounds test has to come first, since at() must not be called there.
    return index < list.size() && list.at(index).rule == SchemaUpgradeRule::AfterLeadSucceeded;
}

} // namespace

// Built once, on the first call, and shared afterwards. A gated step must stay behind its own
// lead: an Always step put between them would become the new lead. Groups also depend on earlier
// ones, as the FullyCreditedThisDay update reads the ShootDayID filled just before. The CREATE
// TABLE of tblSceneCharacterNote has no "if not exists" because it leads a group: with that clause
// it would succeed on every open and the move of the old notes would run again. Some tblSceneLine
// columns appear in both its CREATE and later ALTER statements; the latter serve tables that exist
// without them.
const QList<SchemaUpgradeStep>& SchemaUpgrades::steps()
{
    using enum SchemaUpgradeRule;
    // clang-format off
    static const QList<SchemaUpgradeStep> list = {
        // Columns added to existing tables; existing rows take the default.
        {Always, "ALTER TABLE tblEighthsChanged ADD ScriptRevisionID integer not null default 0"},
        {Always, "ALTER TABLE tblUnit add RemoteFileOutstandingFlag integer not null default 0"},
        {Always, "ALTER TABLE tblProduction add ProductionGUID varchar(100) not null default ''"},
        {Always, "ALTER TABLE tblProduction add ProjectLockedForSync integer not null default 0"},
        {Always, "ALTER TABLE tblProduction add drEditorReport integer not null default 0"},
        {Always, "ALTER TABLE tblProduction add drEditorLogXML integer not null default 0"},
        {Always, "ALTER TABLE tblProduction ADD drSIMZuraduvi integer not null default 0"},
        {Always, "ALTER TABLE tblProduction add SlateNumberingMethod integer not null default 0"},
        {Always, "ALTER TABLE tblParticipant add EmailEditorReport integer not null default 0"},
        {Always, "ALTER TABLE tblParticipant add EmailEditorLogXML integer not null default 0"},
        {Always, "ALTER TABLE tblParticipant add EmailFacingPages integer not null default 0"},
        {Always, "ALTER TABLE tblParticipant add EmailLinedScript integer not null default 0"},
        {Always, "ALTER TABLE tblParticipant ADD EmailCameraRolls integer not null default 0"},
        {Always, "ALTER TABLE tblParticipant ADD EmailSIMZuraDuvi integer not null default 0"},

        // Credits name their shoot day in ShootDayID, taken from the old ShootDayCreditedID, and mark
        // the credit that completed its scene on that day.
        {Always, "ALTER TABLE tblSceneCredited ADD ShootDayID integer not null default 0"},
        {AfterLeadSucceeded, "UPDATE tblSceneCredited SET ShootDayID = ShootDayCreditedID"},
        {Always, "ALTER TABLE tblSceneCredited add FullyCreditedThisDay integer not null default 0"},
        {AfterLeadSucceeded, "UPDATE tblSceneCredited SET FullyCreditedThisDay = 1 WHERE EXISTS (SELECT * from tblScene WHERE tblScene.SceneID = tblSceneCredited.SceneID AND tblScene.ShootDayCreditedID = tblSceneCredited.ShootDayID AND tblScene.ShootDayCreditedID > 0)"},

        // Further columns.
        {Always, "ALTER TABLE tblProduction add drFacingPages integer not null default 0"},
        {Always, "ALTER TABLE tblProduction add drLinedScript integer not null default 0"},
        {Always, "ALTER TABLE tblProduction add AverageLinesPerPage integer not null default 0"},
        {Always, "ALTER TABLE tblCameraSetting add VFXFlag integer not null default 0"},
        {Always, "ALTER TABLE tblActionNote ADD IncludeOnLinedScriptFlag integer not null default 1"},
        {Always, "ALTER TABLE tblDialogChange ADD IncludeOnLinedScriptFlag integer not null default 1"},
        {Always, "ALTER TABLE tblShootDay ADD EditorNotes varchar(1000) not null default ''"},
        {Always, "ALTER TABLE tblShootDay ADD OvertimeToday varchar(20) not null default ''"},
        {Always, "ALTER TABLE tblShootDay ADD OvertimeWeek varchar(20) not null default ''"},

        // Shoot days get a title; existing days are named "Day <n>".
        {Always, "ALTER TABLE tblShootDay add Title varchar(100) not null default ''"},
        {AfterLeadSucceeded, "UPDATE tblShootDay SET Title = 'Day ' || cast(cast(Day as int) as text)"},

        // Characters on set.
        {Always, "CREATE TABLE if not exists tblCharacterOnSet (CharacterOnSetID integer primary key autoincrement,ShootDayID integer not null default 0,CharacterID integer not null default 0)"},
        {Always, "CREATE INDEX if not exists idxCharacterOnSet on tblCharacterOnSet (CharacterOnSetID)"},

        // Further columns.
        {Always, "ALTER TABLE tblClip ADD TailSlate integer not null default 0"},
        {Always, "ALTER TABLE tblScriptPart ADD DialogueNumber varchar(10) not null default ''"},
        {Always, "ALTER TABLE tblActionNote ADD ScriptPartVersion integer not null default 0"},
        {Always, "ALTER TABLE tblScriptRevision ADD Watermark varchar(100) not null default ''"},

        // Department notes live in one table. When it is new, the four legacy department tables are
        // moved into it (departments 1 wardrobe, 2 hair, 3 makeup, 4 props); each legacy table is
        // emptied only once all its rows were copied, and one that cannot be copied keeps its rows.
        {Always, "CREATE TABLE tblSceneCharacterNote (SceneCharacterNoteID integer primary key autoincrement,SceneID integer not null default 0,CharacterID integer not null default 0,DepartmentID integer not null default 0,Source varchar(20) not null default '',SourceName varchar(50) not null default '',ItemsNotes varchar(1000) not null default '',GeneralNotes varchar(1000) not null default '')"},
        {AfterLeadSucceeded, "CREATE INDEX idxSceneCharacterNoteScene on tblSceneCharacterNote (SceneID)"},
        {AfterLeadSucceeded, "CREATE INDEX idxSceneCharacterNoteCharacter on tblSceneCharacterNote (CharacterID)"},
        {AfterLeadSucceeded, nullptr, &SceneCharacterNote::moveLegacyDepartmentNotes},

        // The set-up table is gone; cameras that pointed into it point nowhere.
        {Always, "DROP TABLE tblSetup"},
        {AfterLeadSucceeded, "UPDATE tblCamera SET SetupID = 0"},

        // Script elements get their blank lines before the text.
        {Always, "ALTER TABLE tblScriptElement ADD LinesBeforeText integer not null default 0"},
        {AfterLeadSucceeded, "UPDATE tblScriptElement SET LinesBeforeText = 2 WHERE ElementType = 'Scene Heading'"},
        {AfterLeadSucceeded, "UPDATE tblScriptElement SET LinesBeforeText = 1 WHERE ElementType IN ('Action','Character','Transition')"},

        // Attachments, their links to records and their drawings.
        {Always, "CREATE TABLE IF NOT EXISTS tblAttachment (AttachmentID integer primary key autoincrement,Title varchar(100) not null default '',Description varchar(1000) not null default '',ObjectType integer not null default 0,Object blob,Thumbnail blob,UseAsScriptFlag integer not null default 0,FileName varchar(100) not null default '',SortOrder integer not null default 0)"},
        {Always, "CREATE INDEX if not exists idxAttachmentID on tblAttachment (AttachmentID)"},
        {Always, "CREATE TABLE IF NOT EXISTS tblEntityAttachment (EntityAttachmentID integer primary key autoincrement,AttachmentID integer not null default 0,EntityID integer not null default 0,EntityType integer not null default 0,SortOrder integer not null default 0)"},
        {Always, "CREATE INDEX if not exists idxEntityAttachmentID on tblEntityAttachment (EntityID,EntityType)"},
        {Always, "CREATE TABLE IF NOT EXISTS tblAttachmentArrow (AttachmentArrowID integer primary key autoincrement,AttachmentID integer not null default 0,End1HorizontalPercentage real not null default 0,End1VerticalPercentage real not null default 0,End2HorizontalPercentage real not null default 0,End2VerticalPercentage real not null default 0,Color varchar(15) not null default '',DrawnRatio real not null default 0)"},
        {Always, "CREATE INDEX if not exists idxAttachmentArrowAttachmentID on tblAttachmentArrow (AttachmentID)"},
        {Always, "CREATE TABLE IF NOT EXISTS tblAttachmentLine (AttachmentLineID integer primary key autoincrement,AttachmentID integer not null default 0,Percentages varchar(1000) not null default '',Color varchar(15) not null default '',DrawnRatio real not null default 0)"},
        {Always, "CREATE INDEX if not exists idxAttachmentLineAttachmentID on tblAttachmentLine (AttachmentID)"},

        // Drawings on the lined-script pages and their links to takes.
        {Always, "CREATE TABLE IF NOT EXISTS tblSceneArrow (SceneArrowID integer primary key autoincrement,SceneID integer not null default 0,End1HorizontalPercentage real not null default 0,End1VerticalPercentage real not null default 0,End2HorizontalPercentage real not null default 0,End2VerticalPercentage real not null default 0,Color varchar(15) not null default '',DrawnRatio real not null default 0,IncludeOnLinedScriptFlag integer not null default 0,ScriptRevisionID integer not null default 0,ShotID integer not null default 0)"},
        {Always, "CREATE INDEX if not exists idxSceneArrowSceneID on tblSceneArrow (SceneID)"},
        {Always, "ALTER TABLE tblSceneArrow ADD DrawnInSection integer not null default 0"},
        {Always, "ALTER TABLE tblSceneArrow ADD CameraSectionCamera integer not null default 0"},
        {Always, "ALTER TABLE tblSceneArrow ADD NOTE varchar(1000) not null default ''"},
        {Always, "CREATE TABLE IF NOT EXISTS tblSceneLine (SceneLineID integer primary key autoincrement,SceneID integer not null default 0,Percentages varchar(1000) not null default '',Color varchar(15) not null default '',DrawnRatio real not null default 0,IncludeOnLinedScriptFlag integer not null default 0,ScriptRevisionID integer not null default 0,ShotID integer not null default 0)"},
        {Always, "CREATE INDEX if not exists idxSceneObjectLineSceneID on tblSceneLine (SceneID)"},
        {Always, "ALTER TABLE tblSceneLine ADD IncludeOnLinedScriptFlag integer not null default 0"},
        {Always, "ALTER TABLE tblSceneLine ADD ScriptRevisionID integer not null default 0"},
        {Always, "ALTER TABLE tblSceneLine ADD ShotID integer not null default 0"},
        {Always, "ALTER TABLE tblSceneLine ADD DrawnInSection integer not null default 0"},
        {Always, "ALTER TABLE tblSceneLine ADD CameraSectionCamera integer not null default 0"},
        {Always, "CREATE TABLE IF NOT EXISTS tblSceneArrowTake (SceneArrowTakeID integer primary key autoincrement,SceneArrowID integer not null default 0,TakeID integer not null default 0)"},
        {Always, "CREATE INDEX if not exists idxSceneArrowTakeSceneArrowID on tblSceneArrowTake (SceneArrowID)"},
        {Always, "CREATE TABLE IF NOT EXISTS tblSceneLineTake (SceneLineTakeID integer primary key autoincrement,SceneLineID integer not null default 0,TakeID integer not null default 0)"},
        {Always, "CREATE INDEX if not exists idxSceneLineTakeSceneLineID on tblSceneLineTake (SceneLineID)"},
        // The child keys the shooting records are looked up by (shots of a day, takes of a shot,
        // settings and clips of a take, cameras of a shot ...).
        {Always, "CREATE INDEX IF NOT EXISTS idxShotShootDayID on tblShot (ShootDayID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxTakeShotID on tblTake (ShotID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxTakeCameraSettingTakeID on tblTakeCameraSetting (TakeID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxTakeCameraSettingCameraSettingID on tblTakeCameraSetting (CameraSettingID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxClipTakeCameraSettingID on tblClip (TakeCameraSettingID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxClipCameraRollID on tblClip (CameraRollID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxCameraShotID on tblCamera (ShotID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxCameraSettingCameraID on tblCameraSetting (CameraID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxCameraLineCameraID on tblCameraLine (CameraID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxCameraLinePartCameraLineID on tblCameraLinePart (CameraLineID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxShotSceneShotID on tblShotScene (ShotID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxShotSceneSceneID on tblShotScene (SceneID)"},
        {Always, "CREATE INDEX IF NOT EXISTS idxSlateShotID on tblSlate (ShotID)"},
    };
    // clang-format on
    return list;
}

// The first three entries form one group, a lead with two updates, and the others stand alone. The
// same columns are also added by steps(), so when that list runs later on the same file these
// leads fail there, and the LinesBeforeText updates are not applied a second time over values
// changed since.
const QList<SchemaUpgradeStep>& SchemaUpgrades::newFileSteps()
{
    using enum SchemaUpgradeRule;
    // clang-format off
    static const QList<SchemaUpgradeStep> list = {
        {Always, "ALTER TABLE tblScriptElement ADD LinesBeforeText integer not null default 0"},
        {AfterLeadSucceeded, "UPDATE tblScriptElement SET LinesBeforeText = 2 WHERE ElementType = 'Scene Heading'"},
        {AfterLeadSucceeded, "UPDATE tblScriptElement SET LinesBeforeText = 1 WHERE ElementType IN ('Action','Character','Transition')"},
        {Always, "ALTER TABLE tblProduction ADD drSIMZuraduvi integer not null default 0"},
        {Always, "ALTER TABLE tblProduction ADD AverageLinesPerPage integer not null default 0"},
    };
    // clang-format on
    return list;
}

// May be called again on the same file: a column added by the first run makes its ALTER fail in
// the second, which also holds back the updates gated behind it.
void SchemaUpgrades::run(sqlite3* database)
{
    run(database, steps());
}

// Nothing carries over between this run and one over the full list, because the lead outcome and
// the open group are locals of the shared loop.
void SchemaUpgrades::runNewFile(sqlite3* database)
{
    run(database, newFileSteps());
}

// Walks the list once. For a lead followed by two gated steps, the savepoint opens before the
// lead, stays open after it and after the first gated step because another gated step follows, and
// is released after the second. If the lead fails, both gated steps are passed over, yet the
// savepoint is still released at the same place.
void SchemaUpgrades::run(sqlite3* database, const QList<SchemaUpgradeStep>& list)
{
    // A null connection ends the run before any step, so neither SQLite nor an operation is ever
    // called with it.
    if (database == nullptr)
        return;
    // With Skipped as the start, a gated step at the head of a list, which has no lead, is not
    // run.
    Outcome lead = Outcome::Skipped;
    // A lead with gated steps opens its group's savepoint (a file that cannot open it runs the group
    // without); the group ends at its last step and keeps whatever of it succeeded.
    std::optional<Savepoint> group;
    // Counts by index instead of iterating over the elements, since the loop has to look at the
    // step after the current one.
    for (qsizetype index = 0; index < list.size(); ++index) {
        const SchemaUpgradeStep& step = list.at(index);
        if (step.rule == SchemaUpgradeRule::Always) {
            // The savepoint has to open before the lead runs. If the lead were kept on its own and
            // the program stopped before the update, the next open would find the column there,
            // the lead would fail and the update would never run. A lead without gated steps gets
            // no savepoint, as a single statement already takes effect wholly or not at all. No
            // earlier group can still be open here: it was closed at the step before this one.
            if (gated(list, index + 1))
                group.emplace(database, "schema_upgrade_group",
                              Savepoint::Failure{DatabaseError::SaveFailed,
                                                 QStringLiteral("store/SchemaUpgrades"),
                                                 QStringLiteral("run")},
                              Savepoint::Start::Nested, Savepoint::OnFailure::Continue);
            // Only an Always step sets the lead outcome, so it holds for all gated steps up to the
            // next lead.
            lead = execute(database, step);
        } else if (lead == Outcome::Succeeded) {
            // The outcome is dropped on purpose: a gated step that fails neither stops the next
            // one nor changes the lead, so two updates in a group are tried independently.
            execute(database, step);
        }
        // Checked after every step, also one that was passed over, so a group whose lead failed is
        // closed too. On the lead itself the test is false, since a group opens only when a gated
        // step follows.
        if (group && !gated(list, index + 1)) {
            group->commit();
            // Emptying the optional matters as much as the commit: a guard left in it would be
            // committed once more after the next lead that stands alone.
            group.reset();
        }
    }
}
