// What every script record shares: its four statements in the store's registry, a key without a
// row, read-only files, which files log changes, and the change rows a unit file gets for each
// kind of edit.
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/HairNote.h"
#include "Shared_Classes/Database_Classes/MakeupNote.h"
#include "Shared_Classes/Database_Classes/PropNote.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/WardrobeNote.h"
#include "support/RecordStore.h"

#include <array>

using recordtest::changeRow;
using recordtest::Store;

namespace
{

using Slot = ProductionStatement;

// One expected registry entry. The texts are compared character for character with what the store
// holds, so column order, spacing and the blanks at the joins of split literals are part of the
// expectation. A changed column list in a record class has to be repeated here.
struct StatementText {
    Slot slot;
    const char* text;
};

// What the shared tests need to know of each class: its table, its statements as they must read
// once prepared, how to change one column, and a summary of its values.
template <class R> struct Record;

// The summary of a record with an xml: its xml.
template <class R> QString xmlState(const R& record)
{
    // The string serves only to compare two records of one class. A value the xml leaves out or
    // reformats would go unnoticed, which is why some specialisations below append held values to
    // it.
    return record.xml();
}

// Legacy notes have no xml.
template <class Note> QString noteState(const Note& note)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(note.noteID())
        .arg(note.sceneID())
        .arg(note.characterID())
        .arg(note.source().value_or(QStringLiteral("<none>")),
             note.sourceName().value_or(QStringLiteral("<none>")),
             note.itemsNotes().value_or(QStringLiteral("<none>")),
             note.generalNotes().value_or(QStringLiteral("<none>")));
}

void seedRow(Store& file, const QString& table, const QString& keyColumn)
{
    // Only the key is given, so the other columns hold whatever the table supplies for them. The
    // tests load key 5 by number and place MaxID around it, so changing it here means changing
    // them as well.
    file.add(table, {{keyColumn, 5}});
}

// The pattern for the specialisations that follow: the shared tests reach a class only through
// these names, so a class added to the type list needs each of them, either directly or from a
// base.
template <> struct Record<Scene> {
    static constexpr const char* table = "tblScene";
    static constexpr const char* keyColumn = "SceneID";
    // The order is load, update, insert, delete, and it matters: the test of a key without a row
    // takes statements[1] as the update. For a scene, the update binds 31 columns and then the key
    // as parameter 32, while the insert leaves the key out so that the database assigns it.
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::scene_init_statement,
         "SELECT "
         "SceneNumber,CurrentVersionFlag,ScriptPageNumber,IncludedFlag,ScriptRevisionID,HasHeading,IntExtID,"
         "SceneLocationID,Extension,Slug,SetNotes,ScriptDay,ScriptDayOfWeek,ScriptDate,ScriptTime,"
         "ScriptedEighths,"
         "EstimatedRunningTime,ActualRunningTime,EffectNotes,TransitionNotes,TrackingNotes,EditorNotes,"
         "Questions,"
         "ExtrasNotes,OweNotes,ShootDayStartedID,ShootDayCreditedID,EighthsCredited,OweInserts,Act,SortOrder "
         "FROM "
         "tblScene WHERE SceneID=?"},
        {Slot::scene_save_statement,
         "UPDATE tblScene SET SceneNumber=?,CurrentVersionFlag=?,ScriptPageNumber=?,IncludedFlag=?,"
         "ScriptRevisionID=?,HasHeading=?,IntExtID=?,SceneLocationID=?,Extension=?,Slug=?,SetNotes=?,"
         "ScriptDay=?,"
         "ScriptDayOfWeek=?,ScriptDate=?,ScriptTime=?,ScriptedEighths=?,EstimatedRunningTime=?,"
         "ActualRunningTime=?,"
         "EffectNotes=?,TransitionNotes=?,TrackingNotes=?,EditorNotes=?,Questions=?,ExtrasNotes=?,OweNotes=?,"
         "ShootDayStartedID=?,ShootDayCreditedID=?,EighthsCredited=?,OweInserts=?,Act=?,SortOrder=? WHERE "
         "SceneID=?"},
        {Slot::scene_insert_statement,
         "INSERT INTO tblScene "
         "(SceneNumber,CurrentVersionFlag,ScriptPageNumber,IncludedFlag,ScriptRevisionID,"
         "HasHeading,IntExtID,SceneLocationID,Extension,Slug,SetNotes,ScriptDay,ScriptDayOfWeek,ScriptDate,"
         "ScriptTime,ScriptedEighths,EstimatedRunningTime,ActualRunningTime,EffectNotes,TransitionNotes,"
         "TrackingNotes,EditorNotes,Questions,ExtrasNotes,OweNotes,ShootDayStartedID,ShootDayCreditedID,"
         "EighthsCredited,OweInserts,Act,SortOrder) VALUES "
         "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"},
        {Slot::scene_delete_statement, "DELETE FROM tblScene WHERE SceneID=?"},
    }};
    static void seed(Store& file)
    {
        // The tests pick the kind of file before calling this, so seeding has to work for a main
        // unit and for a unit file alike.
        seedRow(file, QString::fromLatin1(table), QString::fromLatin1(keyColumn));
    }
    static qint64 key(const Scene& r) { return r.sceneID(); }
    static void setKey(Scene& r, qint64 key) { r.setSceneID(key); }
    // The change has to make the record dirty, because save() on a clean record does not even
    // prepare the update. The slug does so; the two shoot day keys and the credited eighths of a
    // scene do not when set alone, as the change row cases below show.
    static void change(Scene& r) { r.setSlug(QStringLiteral("changed")); }
    static QString state(const Scene& r) { return xmlState(r); }
};

template <> struct Record<SceneCredited> {
    static constexpr const char* table = "tblSceneCredited";
    static constexpr const char* keyColumn = "SceneCreditedID";
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::sceneCredited_init_statement,
         "SELECT SceneID,ShootDayCreditedID,EighthsCredited,SecondsCredited,ShootDayID,FullyCreditedThisDay "
         "FROM "
         "tblSceneCredited WHERE SceneCreditedID=?"},
        {Slot::sceneCredited_save_statement,
         "UPDATE tblSceneCredited SET SceneID=?,ShootDayCreditedID=?,EighthsCredited=?,SecondsCredited=?,"
         "ShootDayID=?,FullyCreditedThisDay=? WHERE SceneCreditedID=?"},
        {Slot::sceneCredited_insert_statement,
         "INSERT INTO tblSceneCredited "
         "(SceneID,ShootDayCreditedID,EighthsCredited,SecondsCredited,ShootDayID,"
         "FullyCreditedThisDay) VALUES (?,?,?,?,?,?)"},
        {Slot::sceneCredited_delete_statement, "DELETE FROM tblSceneCredited WHERE SceneCreditedID=?"},
    }};
    static void seed(Store& file)
    {
        seedRow(file, QString::fromLatin1(table), QString::fromLatin1(keyColumn));
    }
    static qint64 key(const SceneCredited& r) { return r.sceneCreditedID(); }
    static void setKey(SceneCredited& r, qint64 key) { r.setSceneCreditedID(key); }
    // The value must differ from what the seeded row loads. On this class the credited eighths
    // count as a change, unlike the column of the same name in tblScene.
    static void change(SceneCredited& r) { r.setEighthsCredited(3); }
    static QString state(const SceneCredited& r) { return xmlState(r); }
};

template <> struct Record<SceneLocation> {
    static constexpr const char* table = "tblSceneLocation";
    static constexpr const char* keyColumn = "SceneLocationID";
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::sceneLocation_init_statement,
         "SELECT Title,Description,Comments FROM tblSceneLocation WHERE SceneLocationID=?"},
        {Slot::sceneLocation_save_statement,
         "UPDATE tblSceneLocation SET Title=?,Description=?,Comments=? WHERE SceneLocationID=?"},
        {Slot::sceneLocation_insert_statement,
         "INSERT INTO tblSceneLocation (Title,Description,Comments) VALUES (?,?,?)"},
        {Slot::sceneLocation_delete_statement, "DELETE FROM tblSceneLocation WHERE SceneLocationID=?"},
    }};
    static void seed(Store& file)
    {
        seedRow(file, QString::fromLatin1(table), QString::fromLatin1(keyColumn));
    }
    static qint64 key(const SceneLocation& r) { return r.sceneLocationID(); }
    static void setKey(SceneLocation& r, qint64 key) { r.setSceneLocationID(key); }
    // The title is one of the three columns that the update writes, so this one setter is enough
    // to bring the save statement into its slot.
    static void change(SceneLocation& r) { r.setTitle(QStringLiteral("Attic")); }
    static QString state(const SceneLocation& r) { return xmlState(r); }
};

template <> struct Record<ScriptPart> {
    static constexpr const char* table = "tblScriptPart";
    static constexpr const char* keyColumn = "ScriptPartID";
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::scriptPart_init_statement,
         "SELECT SceneID,PageNumber,PageOrder,PartType,Character,ScriptText,Height,LeftIndent,RightIndent,"
         "DialogueNumber FROM tblScriptPart WHERE ScriptPartID=?"},
        {Slot::scriptPart_save_statement,
         "UPDATE tblScriptPart SET "
         "SceneID=?,PageNumber=?,PageOrder=?,PartType=?,Character=?,ScriptText=?,Height=?,"
         "LeftIndent=?,RightIndent=?,DialogueNumber=? WHERE ScriptPartID=?"},
        {Slot::scriptPart_insert_statement,
         "INSERT INTO tblScriptPart "
         "(SceneID,PageNumber,PageOrder,PartType,Character,ScriptText,Height,LeftIndent,"
         "RightIndent,DialogueNumber) VALUES (?,?,?,?,?,?,?,?,?,?)"},
        {Slot::scriptPart_delete_statement, "DELETE FROM tblScriptPart WHERE ScriptPartID=?"},
    }};
    static void seed(Store& file)
    {
        seedRow(file, QString::fromLatin1(table), QString::fromLatin1(keyColumn));
    }
    static qint64 key(const ScriptPart& r) { return r.scriptPartID(); }
    static void setKey(ScriptPart& r, qint64 key) { r.setScriptPartID(key); }
    static void change(ScriptPart& r) { r.setScriptText(QStringLiteral("changed")); }
    static QString state(const ScriptPart& r)
    {
        // Height and the two indents are added beside the xml, so a load that disturbs one of them
        // shows up in the comparison whether or not the xml carries it.
        return xmlState(r) +
               QStringLiteral("|%1|%2|%3").arg(r.height()).arg(r.leftIndent()).arg(r.rightIndent());
    }
};

template <> struct Record<ScriptElementdb> {
    static constexpr const char* table = "tblScriptElement";
    static constexpr const char* keyColumn = "ScriptElementID";
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::scriptElementdb_init_statement,
         "SELECT ElementType,LeftIndent,RightIndent,Alignment,LinesBeforeText FROM tblScriptElement WHERE "
         "ScriptElementID=?"},
        {Slot::scriptElementdb_save_statement,
         "UPDATE tblScriptElement SET ElementType=?,LeftIndent=?,RightIndent=?,Alignment=?,LinesBeforeText=? "
         "WHERE "
         "ScriptElementID=?"},
        {Slot::scriptElementdb_insert_statement,
         "INSERT INTO tblScriptElement (ElementType,LeftIndent,RightIndent,Alignment,LinesBeforeText) VALUES "
         "(?,?,?,?,?)"},
        {Slot::scriptElementdb_delete_statement, "DELETE FROM tblScriptElement WHERE ScriptElementID=?"},
    }};
    static void seed(Store& file)
    {
        seedRow(file, QString::fromLatin1(table), QString::fromLatin1(keyColumn));
    }
    static qint64 key(const ScriptElementdb& r) { return r.scriptElementID(); }
    static void setKey(ScriptElementdb& r, qint64 key) { r.setScriptElementID(key); }
    // This has to be a value the seeded row does not already hold: the change row cases show that
    // setting a column of this class to its current value leaves the record clean, and then save()
    // would prepare nothing.
    static void change(ScriptElementdb& r) { r.setAlignment(QStringLiteral("Center")); }
    static QString state(const ScriptElementdb& r) { return xmlState(r); }
};

template <> struct Record<ScriptRevision> {
    static constexpr const char* table = "tblScriptRevision";
    static constexpr const char* keyColumn = "ScriptRevisionID";
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::scriptRevision_init_statement, "SELECT Description,RevisionDate,ImportDate,Watermark FROM "
                                              "tblScriptRevision WHERE ScriptRevisionID=?"},
        {Slot::scriptRevision_save_statement,
         "UPDATE tblScriptRevision SET Description=?,RevisionDate=?,ImportDate=?,Watermark=? WHERE "
         "ScriptRevisionID=?"},
        {Slot::scriptRevision_insert_statement,
         "INSERT INTO tblScriptRevision (Description,RevisionDate,ImportDate,Watermark) VALUES (?,?,?,?)"},
        {Slot::scriptRevision_delete_statement, "DELETE FROM tblScriptRevision WHERE ScriptRevisionID=?"},
    }};
    static void seed(Store& file)
    {
        seedRow(file, QString::fromLatin1(table), QString::fromLatin1(keyColumn));
    }
    static qint64 key(const ScriptRevision& r) { return r.scriptRevisionID(); }
    static void setKey(ScriptRevision& r, qint64 key) { r.setScriptRevisionID(key); }
    static void change(ScriptRevision& r) { r.setWatermark(QStringLiteral("DRAFT")); }
    // The held dates too: the xml writes them in the locale's form.
    static QString state(const ScriptRevision& r)
    {
        return xmlState(r) + QLatin1Char('|') + r.revisionDate().value_or(QStringLiteral("<none>")) +
               QLatin1Char('|') + r.importDate().value_or(QStringLiteral("<none>"));
    }
};

template <> struct Record<SceneCharacterNote> {
    static constexpr const char* table = "tblSceneCharacterNote";
    static constexpr const char* keyColumn = "SceneCharacterNoteID";
    // Like the legacy notes below, but with DepartmentID as a seventh column; one table can
    // therefore hold the notes of several departments, where the legacy classes have a table for
    // each.
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::sceneCharacterNote_init_statement,
         "SELECT SceneID,CharacterID,Source,SourceName,ItemsNotes,GeneralNotes,DepartmentID FROM "
         "tblSceneCharacterNote WHERE SceneCharacterNoteID=?"},
        {Slot::sceneCharacterNote_save_statement,
         "UPDATE tblSceneCharacterNote SET SceneID=?,CharacterID=?,Source=?,SourceName=?,ItemsNotes=?,"
         "GeneralNotes=?,DepartmentID=? WHERE SceneCharacterNoteID=?"},
        {Slot::sceneCharacterNote_insert_statement,
         "INSERT INTO tblSceneCharacterNote (SceneID,CharacterID,Source,SourceName,ItemsNotes,GeneralNotes,"
         "DepartmentID) VALUES (?,?,?,?,?,?,?)"},
        {Slot::sceneCharacterNote_delete_statement,
         "DELETE FROM tblSceneCharacterNote WHERE SceneCharacterNoteID=?"},
    }};
    static void seed(Store& file)
    {
        seedRow(file, QString::fromLatin1(table), QString::fromLatin1(keyColumn));
    }
    static qint64 key(const SceneCharacterNote& r) { return r.sceneCharacterNoteID(); }
    static void setKey(SceneCharacterNote& r, qint64 key) { r.setSceneCharacterNoteID(key); }
    static void change(SceneCharacterNote& r) { r.setItemsNotes(QStringLiteral("hat")); }
    static QString state(const SceneCharacterNote& r) { return xmlState(r); }
};

// The four legacy department notes differ only in their table.
template <class Note> struct LegacyRecord {
    static void seed(Store& file)
    {
        // The names come from the specialisation that derives from this base. That works because
        // the body of a template's member function is compiled only when it is used, and by then
        // Record<Note> is complete. Using these names in a declaration of the base itself would
        // fail.
        seedRow(file, QString::fromLatin1(Record<Note>::table), QString::fromLatin1(Record<Note>::keyColumn));
    }
    static qint64 key(const Note& r) { return r.noteID(); }
    static void setKey(Note& r, qint64 key) { r.setNoteID(key); }
    // The items text is a column of all four legacy tables, so one setter serves for each class.
    static void change(Note& r) { r.setItemsNotes(QStringLiteral("hat")); }
    static QString state(const Note& r) { return noteState(r); }
};

// Only the table, the key column and the statements are given here; seed, key, setKey, change and
// state are inherited and read the first two back from this struct.
template <> struct Record<WardrobeNote> : LegacyRecord<WardrobeNote> {
    static constexpr const char* table = "tblWardrobeNote";
    static constexpr const char* keyColumn = "WardrobeNoteID";
    // The same six columns in the same order appear in the hair, makeup and prop notes, so a
    // change to the columns of one legacy note most likely belongs in the other three lists too.
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::wardrobeNote_init_statement,
         "SELECT SceneID,CharacterID,Source,SourceName,ItemsNotes,GeneralNotes FROM tblWardrobeNote WHERE "
         "WardrobeNoteID=?"},
        {Slot::wardrobeNote_save_statement,
         "UPDATE tblWardrobeNote SET "
         "SceneID=?,CharacterID=?,Source=?,SourceName=?,ItemsNotes=?,GeneralNotes=? "
         "WHERE WardrobeNoteID=?"},
        {Slot::wardrobeNote_insert_statement,
         "INSERT INTO tblWardrobeNote (SceneID,CharacterID,Source,SourceName,ItemsNotes,GeneralNotes) VALUES "
         "(?,?,?,?,?,?)"},
        {Slot::wardrobeNote_delete_statement, "DELETE FROM tblWardrobeNote WHERE WardrobeNoteID=?"},
    }};
};

template <> struct Record<HairNote> : LegacyRecord<HairNote> {
    static constexpr const char* table = "tblHairNote";
    static constexpr const char* keyColumn = "HairNoteID";
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::hairNote_init_statement,
         "SELECT SceneID,CharacterID,Source,SourceName,ItemsNotes,GeneralNotes FROM tblHairNote WHERE "
         "HairNoteID=?"},
        {Slot::hairNote_save_statement,
         "UPDATE tblHairNote SET SceneID=?,CharacterID=?,Source=?,SourceName=?,ItemsNotes=?,GeneralNotes=? "
         "WHERE "
         "HairNoteID=?"},
        {Slot::hairNote_insert_statement,
         "INSERT INTO tblHairNote (SceneID,CharacterID,Source,SourceName,ItemsNotes,GeneralNotes) VALUES "
         "(?,?,?,?,?,?)"},
        {Slot::hairNote_delete_statement, "DELETE FROM tblHairNote WHERE HairNoteID=?"},
    }};
};

template <> struct Record<MakeupNote> : LegacyRecord<MakeupNote> {
    static constexpr const char* table = "tblMakeupNote";
    static constexpr const char* keyColumn = "MakeupNoteID";
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::makeupNote_init_statement,
         "SELECT SceneID,CharacterID,Source,SourceName,ItemsNotes,GeneralNotes FROM tblMakeupNote WHERE "
         "MakeupNoteID=?"},
        {Slot::makeupNote_save_statement,
         "UPDATE tblMakeupNote SET SceneID=?,CharacterID=?,Source=?,SourceName=?,ItemsNotes=?,GeneralNotes=? "
         "WHERE "
         "MakeupNoteID=?"},
        {Slot::makeupNote_insert_statement,
         "INSERT INTO tblMakeupNote (SceneID,CharacterID,Source,SourceName,ItemsNotes,GeneralNotes) VALUES "
         "(?,?,?,?,?,?)"},
        {Slot::makeupNote_delete_statement, "DELETE FROM tblMakeupNote WHERE MakeupNoteID=?"},
    }};
};

template <> struct Record<PropNote> : LegacyRecord<PropNote> {
    static constexpr const char* table = "tblPropNote";
    static constexpr const char* keyColumn = "PropNoteID";
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::propNote_init_statement,
         "SELECT SceneID,CharacterID,Source,SourceName,ItemsNotes,GeneralNotes FROM tblPropNote WHERE "
         "PropNoteID=?"},
        {Slot::propNote_save_statement,
         "UPDATE tblPropNote SET SceneID=?,CharacterID=?,Source=?,SourceName=?,ItemsNotes=?,GeneralNotes=? "
         "WHERE "
         "PropNoteID=?"},
        {Slot::propNote_insert_statement,
         "INSERT INTO tblPropNote (SceneID,CharacterID,Source,SourceName,ItemsNotes,GeneralNotes) VALUES "
         "(?,?,?,?,?,?)"},
        {Slot::propNote_delete_statement, "DELETE FROM tblPropNote WHERE PropNoteID=?"},
    }};
};

template <> struct Record<Character> {
    static constexpr const char* table = "tblCharacter";
    static constexpr const char* keyColumn = "CharacterID";
    // The statements put ActorName before ShortName, yet the change rows are expected the other
    // way round, so the order of logging cannot be derived from this list.
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::character_init_statement,
         "SELECT CharacterNumber,CharacterName,ActorName,ShortName FROM tblCharacter WHERE CharacterID=?"},
        {Slot::character_save_statement,
         "UPDATE tblCharacter SET CharacterNumber=?,CharacterName=?,ActorName=?,ShortName=? WHERE "
         "CharacterID=?"},
        {Slot::character_insert_statement,
         "INSERT INTO tblCharacter (CharacterNumber,CharacterName,ActorName,ShortName) VALUES (?,?,?,?)"},
        {Slot::character_delete_statement, "DELETE FROM tblCharacter WHERE CharacterID=?"},
    }};
    static void seed(Store& file)
    {
        seedRow(file, QString::fromLatin1(table), QString::fromLatin1(keyColumn));
    }
    static qint64 key(const Character& r) { return r.characterID(); }
    static void setKey(Character& r, qint64 key) { r.setCharacterID(key); }
    static void change(Character& r) { r.setActorName(QStringLiteral("Ann Smith")); }
    static QString state(const Character& r) { return xmlState(r); }
};

// The load and the writes differ in width: five values are read, two of them from tblCharacter,
// but only the three columns of the link itself are updated or inserted. Changing a character's
// name is therefore not done through this record.
template <> struct Record<CharacterInScene> {
    static constexpr const char* table = "tblCharacterInScene";
    static constexpr const char* keyColumn = "CharacterInSceneID";
    // CharacterID is qualified in the load because both joined tables have a column of that name
    // and the query would otherwise be ambiguous. The update and insert touch a single table and
    // need no prefix.
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::characterInScene_init_statement,
         "SELECT SceneID,tblCharacterInScene.CharacterID,CharacterInSceneTypeID,tblCharacter.CharacterNumber,"
         "tblCharacter.CharacterName FROM tblCharacterInScene INNER JOIN tblCharacter on "
         "tblCharacterInScene.CharacterID = tblCharacter.CharacterID WHERE CharacterInSceneID=?"},
        {Slot::characterInScene_save_statement,
         "UPDATE tblCharacterInScene SET SceneID=?,CharacterID=?,CharacterInSceneTypeID=? WHERE "
         "CharacterInSceneID=?"},
        {Slot::characterInScene_insert_statement,
         "INSERT INTO tblCharacterInScene (SceneID,CharacterID,CharacterInSceneTypeID) VALUES (?,?,?)"},
        {Slot::characterInScene_delete_statement,
         "DELETE FROM tblCharacterInScene WHERE CharacterInSceneID=?"},
    }};
    // The load joins the character, so the link needs one.
    static void seed(Store& file)
    {
        // Key 3 keeps this character clear of row 5, which the Character seed adds to the same
        // table when a unit file is filled for all the classes.
        file.add(QStringLiteral("tblCharacter"), {{QStringLiteral("CharacterID"), 3},
                                                  {QStringLiteral("CharacterName"), QStringLiteral("ANNA")}});
        // The inner join yields a row only if CharacterID matches a character. With the key alone,
        // loading 5 would find nothing and behave like a key without a row, and the save tests
        // would then pass or fail for the wrong reason.
        file.add(QString::fromLatin1(table),
                 {{QString::fromLatin1(keyColumn), 5}, {QStringLiteral("CharacterID"), 3}});
    }
    static qint64 key(const CharacterInScene& r) { return r.characterInSceneID(); }
    static void setKey(CharacterInScene& r, qint64 key) { r.setCharacterInSceneID(key); }
    static void change(CharacterInScene& r) { r.setCharacterInSceneTypeID(2); }
    static QString state(const CharacterInScene& r)
    {
        // Number and name are added because they come from the joined character rather than from
        // the link's own columns.
        return xmlState(r) + QStringLiteral("|%1|%2")
                                 .arg(r.characterNumber())
                                 .arg(r.characterName().value_or(QStringLiteral("<none>")));
    }
};

template <> struct Record<EighthsChanged> {
    static constexpr const char* table = "tblEighthsChanged";
    static constexpr const char* keyColumn = "EighthsChangedID";
    static constexpr std::array<StatementText, 4> statements{{
        {Slot::eighthsChanged_init_statement,
         "SELECT ShootDayID,SceneNumber,ChangeType,Method,Eighths,ChangeDate,ScriptRevisionID FROM "
         "tblEighthsChanged "
         "WHERE EighthsChangedID=?"},
        {Slot::eighthsChanged_save_statement,
         "UPDATE tblEighthsChanged SET "
         "ShootDayID=?,SceneNumber=?,ChangeType=?,Method=?,Eighths=?,ChangeDate=?,"
         "ScriptRevisionID=? WHERE EighthsChangedID=?"},
        {Slot::eighthsChanged_insert_statement,
         "INSERT INTO tblEighthsChanged (ShootDayID,SceneNumber,ChangeType,Method,Eighths,ChangeDate,"
         "ScriptRevisionID) VALUES (?,?,?,?,?,?,?)"},
        {Slot::eighthsChanged_delete_statement, "DELETE FROM tblEighthsChanged WHERE EighthsChangedID=?"},
    }};
    static void seed(Store& file)
    {
        seedRow(file, QString::fromLatin1(table), QString::fromLatin1(keyColumn));
    }
    static qint64 key(const EighthsChanged& r) { return r.eighthsChangedID(); }
    static void setKey(EighthsChanged& r, qint64 key) { r.setEighthsChangedID(key); }
    static void change(EighthsChanged& r) { r.setMethod(QStringLiteral("M")); }
    static QString state(const EighthsChanged& r)
    {
        return xmlState(r) + QLatin1Char('|') + r.changeDate().value_or(QStringLiteral("<none>"));
    }
};

template <class R> QString table()
{
    return QString::fromLatin1(Record<R>::table);
}

template <class R> QList<QVariantList> storedRow(Store& file, qint64 key)
{
    // Table and column names cannot be bound as parameters, so they are put into the text, while
    // the key is bound. The result is empty when the row is gone and otherwise holds one list with
    // all its columns, so the same helper can show both that a row is untouched and that it was
    // deleted.
    return file.rows(QStringLiteral("SELECT * FROM %1 WHERE %2=?")
                         .arg(table<R>(), QString::fromLatin1(Record<R>::keyColumn)),
                     {key});
}

// The fixture holds nothing: each test creates its own Store, so no file, registry or change log
// is carried from one class or test to the next.
template <class R> class ScriptRecordProtocol : public ::testing::Test
{
};

using ScriptRecords = ::testing::Types<Scene, SceneCredited, SceneLocation, ScriptPart, ScriptElementdb,
                                       ScriptRevision, SceneCharacterNote, WardrobeNote, HairNote, MakeupNote,
                                       PropNote, Character, CharacterInScene, EighthsChanged>;

class RecordNames
{
public:
    // GoogleTest calls this for each type in the list and uses the result in place of the type's
    // index, so a failure reads as tblHairNote instead of 8. The names should stay distinct and
    // free of characters that a test name cannot hold.
    template <class R> static std::string GetName(int) { return Record<R>::table; }
};

} // namespace

// This must stand before the first TYPED_TEST. Each of the five bodies below then runs once for
// each of the 14 classes, which makes 70 tests.
TYPED_TEST_SUITE(ScriptRecordProtocol, ScriptRecords, RecordNames);

// A slot stays empty until its verb runs, so all four verbs have to be used before the texts can
// be compared: the constructor loads, save() updates, and a second record inserts and deletes.
TYPED_TEST(ScriptRecordProtocol, EachVerbKeepsItsStatementInItsSlot)
{
    using R = TypeParam;
    Store file;
    Record<R>::seed(file);
    Production* store = file.production();
    R loaded(5, store);
    // Without a change the record would be clean, save() would do nothing, and the update's slot
    // would still be empty at the comparison.
    Record<R>::change(loaded);
    loaded.save();
    R fresh;
    // The insert has to precede the delete: it gives the new record its key and its store, and
    // deleteFromDatabase() is passed neither. Using a second record leaves row 5 out of the
    // delete.
    fresh.insertIntoDatabase(store);
    fresh.deleteFromDatabase();
    // EXPECT_EQ lets the loop go on after a mismatch, so a single run reports all the wrong slots,
    // each with the name of its statement.
    for (const StatementText& expected : Record<R>::statements)
        EXPECT_EQ(recordtest::slotText(store, expected.slot), QString::fromLatin1(expected.text))
            << Production::statementName(expected.slot).toStdString();
}

TYPED_TEST(ScriptRecordProtocol, AKeyWithoutARowKeepsTheNewRecordsValuesAndIsClean)
{
    using R = TypeParam;
    Store file;
    Production* store = file.production();
    // Nothing is seeded here, so the load finds no row for 99. The record still keeps the key it
    // was asked for and its other values stay those of a new record.
    R missing(99, store);
    EXPECT_EQ(Record<R>::key(missing), 99);
    EXPECT_FALSE(missing.isDirty());
    R blank;
    // The second record gets the same key, so the key cannot account for a difference between the
    // summaries; what is left to compare is whether the failed load altered any value.
    Record<R>::setKey(blank, 99);
    EXPECT_EQ(Record<R>::state(missing), Record<R>::state(blank));
    missing.save();
    // Index 1 is the update. Its slot being empty shows that save() returned before preparing
    // anything, which is stronger than seeing no row changed: an update for key 99 would match no
    // row anyway.
    EXPECT_EQ(recordtest::slotText(store, Record<R>::statements[1].slot), QString());
}

// Seeding and setting MaxID both write to the file, so they have to come before readOnly().
TYPED_TEST(ScriptRecordProtocol, AReadOnlyFileKeepsItsRowsAndLogsNothing)
{
    using R = TypeParam;
    Store file(testdb::Kind::UnitFile);
    Record<R>::seed(file);
    // Row 5 is within MaxID 10, so in a writable unit file these edits would be logged. The empty
    // log at the end is therefore due to the file being read-only and not to the row counting as
    // new.
    file.file().setMaxID(table<R>(), 10);
    file.readOnly();
    Production* store = file.production();
    // The row and the count are read once the store has been obtained, so the later comparisons
    // measure only what the record's own calls do.
    const QList<QVariantList> before = storedRow<R>(file, 5);
    const QVariant count = file.value(QStringLiteral("SELECT count(*) FROM %1").arg(table<R>()));

    R loaded(5, store);
    Record<R>::change(loaded);
    loaded.save();
    // The record ends up clean although nothing was written, so isDirty() being false does not
    // prove that the values reached the file.
    EXPECT_FALSE(loaded.isDirty());
    EXPECT_EQ(storedRow<R>(file, 5), before);

    R fresh;
    Record<R>::change(fresh);
    fresh.insertIntoDatabase(store);
    // A refused insert leaves the key at 0, which is how a caller can tell that no row was made.
    EXPECT_EQ(Record<R>::key(fresh), 0);

    loaded.deleteFromDatabase();
    EXPECT_EQ(storedRow<R>(file, 5), before);
    // The count covers what the look at row 5 cannot: a row added under another key by the insert
    // above.
    EXPECT_EQ(file.value(QStringLiteral("SELECT count(*) FROM %1").arg(table<R>())), count);
    EXPECT_TRUE(file.changeRows().isEmpty());
}

// The edits are those that a unit file would log, made in a Store of the default kind. Update and
// delete are both tried, since each has its own kind of change row.
TYPED_TEST(ScriptRecordProtocol, TheMainUnitLogsNothing)
{
    using R = TypeParam;
    Store file;
    Record<R>::seed(file);
    R loaded(5, file.production());
    Record<R>::change(loaded);
    loaded.save();
    EXPECT_FALSE(loaded.isDirty());
    loaded.deleteFromDatabase();
    // The row really is gone, so the empty log below means that the delete was carried out without
    // being recorded, not that it was skipped.
    EXPECT_TRUE(storedRow<R>(file, 5).isEmpty());
    EXPECT_TRUE(file.changeRows().isEmpty());
}

TYPED_TEST(ScriptRecordProtocol, ARecordInsertedInAUnitFileIsNeverLogged)
{
    using R = TypeParam;
    Store file(testdb::Kind::UnitFile);
    Record<R>::seed(file);
    // Row 5 existed when the unit file was made; the insert takes a later key (6, or later still
    // for the script formats, which the open completes with the standard ones).
    file.file().setMaxID(table<R>(), 5);
    R fresh;
    fresh.insertIntoDatabase(file.production());
    // An assertion that stops the test: with a key of 5 or less the record would count as an
    // existing one, and the empty log expected below would no longer follow.
    ASSERT_GT(Record<R>::key(fresh), 5);
    // The new row goes through an update and a delete as well as the insert, because neither of
    // the later edits may bring it into the log.
    Record<R>::change(fresh);
    fresh.save();
    fresh.deleteFromDatabase();
    EXPECT_TRUE(file.changeRows().isEmpty());
}

// ---- change rows of a unit file ---------------------------------------------------------------

namespace
{

// A unit file in which row 5 of every script table existed when it was made (MaxID 10).
struct UnitFile {
    // The member is created as a unit file first, then the body fills it. A class that gets change
    // row cases has to be in this list, or its row 5 and its MaxID will be absent.
    UnitFile() : file(testdb::Kind::UnitFile)
    {
        seedAll<Scene, SceneCredited, SceneLocation, ScriptPart, ScriptElementdb, ScriptRevision,
                SceneCharacterNote, WardrobeNote, HairNote, MakeupNote, PropNote, Character, CharacterInScene,
                EighthsChanged>();
    }
    // Both folds run from left to right, so all the rows are added before the first MaxID is set.
    // Taking the classes as one pack lets a single transaction span them all. The limit of 10
    // leaves row 5 well inside the logged range.
    template <class... Rs> void seedAll()
    {
        // One transaction: a sync per row would make every case slow.
        testdb::exec(file.db(), QStringLiteral("BEGIN"));
        (Record<Rs>::seed(file), ...);
        (file.file().setMaxID(table<Rs>(), 10), ...);
        // The transaction ends before a case's edit starts, so the records load from committed
        // rows.
        testdb::exec(file.db(), QStringLiteral("COMMIT"));
    }
    Store file;
};

// One edit and the complete log it should leave. The edit receives the Store and not just the
// production, so that it can also query the row it wrote; an empty expected list means that
// nothing may be logged.
struct ChangeCase {
    const char* name;
    std::function<void(Store&)> edit;
    // Each entry gives the kind of edit, the table, the key and the column. The order counts, and
    // an empty column name stands for the row as a whole.
    QList<QVariantList> expected;
};

} // namespace

TEST(ScriptRecordChangeRows, EachEditLogsItsColumnsInOrder)
{
    const QList<ChangeCase> cases = {
        {"scene effect notes",
         [](Store& f) {
             // The usual shape of a case: load row 5, set a column, save. Only the column that was
             // set is logged, although the update statement writes all 31.
             Scene scene(5, f.production());
             scene.setEffectNotes(QStringLiteral("smoke"));
             scene.save();
         },
         {changeRow("U", "tblScene", 5, "EffectNotes")}},
        {"scene credited shoot day alone",
         [](Store& f) {
             Scene scene(5, f.production());
             scene.setShootDayCreditedID(7);
             // This setter stores the value but does not mark the scene as changed. The save that
             // follows then writes nothing, the row still reads 0, and the 7 is lost with the
             // record.
             EXPECT_FALSE(scene.isDirty());
             scene.save();
             EXPECT_EQ(f.value(QStringLiteral("SELECT ShootDayCreditedID FROM tblScene WHERE SceneID=5")), 0);
         },
         {}},
        {"scene eighths credited alone",
         [](Store& f) {
             Scene scene(5, f.production());
             // The same rule as for the credited shoot day: 12 is held by the record only, and the
             // row keeps its 0 after save().
             scene.setEighthsCredited(12);
             EXPECT_FALSE(scene.isDirty());
             scene.save();
             EXPECT_EQ(f.value(QStringLiteral("SELECT EighthsCredited FROM tblScene WHERE SceneID=5")), 0);
         },
         {}},
        {"scene started shoot day alone",
         [](Store& f) {
             Scene scene(5, f.production());
             // The third scene column that does not count as a change by itself. A caller who sets
             // just this one cannot rely on save() to store it.
             scene.setShootDayStartedID(4);
             EXPECT_FALSE(scene.isDirty());
             scene.save();
             EXPECT_EQ(f.value(QStringLiteral("SELECT ShootDayStartedID FROM tblScene WHERE SceneID=5")), 0);
         },
         {}},
        {"scene credit columns with another column: written, not logged",
         [](Store& f) {
             Scene scene(5, f.production());
             scene.setShootDayStartedID(4);
             scene.setShootDayCreditedID(7);
             scene.setEighthsCredited(12);
             // Act makes the scene dirty, and the update then writes all the columns from the
             // record, taking the three held values along: 4, 7 and 12 reach the row. The log
             // still names Act alone, so these three columns can change in a unit file without
             // leaving a trace there.
             scene.setAct(QStringLiteral("ACT TWO"));
             scene.save();
             EXPECT_EQ(
                 f.rows(QStringLiteral("SELECT ShootDayStartedID,ShootDayCreditedID,EighthsCredited FROM "
                                       "tblScene WHERE SceneID=5")),
                 (QList<QVariantList>{{4, 7, 12}}));
         },
         {changeRow("U", "tblScene", 5, "Act")}},
        {"credit completes the scene",
         [](Store& f) {
             SceneCredited credit(5, f.production());
             // A column that does count: unlike the credit columns held on the scene, one set on
             // the credit record is both saved and logged.
             credit.setFullyCreditedThisDay(1);
             credit.save();
         },
         {changeRow("U", "tblSceneCredited", 5, "FullyCreditedThisDay")}},
        {"location title and comments",
         [](Store& f) {
             SceneLocation location(5, f.production());
             // Comments is set before the title on purpose. The title is still expected first,
             // which shows that the log follows the class's own order and not the order of the
             // setters.
             location.setComments(QStringLiteral("north wing"));
             location.setTitle(QStringLiteral("KITCHEN"));
             location.save();
         },
         {changeRow("U", "tblSceneLocation", 5, "Title"), changeRow("U", "tblSceneLocation", 5, "Comments")}},
        {"script part text",
         [](Store& f) {
             ScriptPart part(5, f.production());
             part.setScriptText(QStringLiteral("He runs."));
             part.save();
         },
         {changeRow("U", "tblScriptPart", 5, "ScriptText")}},
        {"element left indent",
         [](Store& f) {
             ScriptElementdb element(5, f.production());
             element.setLeftIndent(1.5f);
             element.save();
         },
         {changeRow("U", "tblScriptElement", 5, "LeftIndent")}},
        {"element left indent set to the same value",
         [](Store& f) {
             ScriptElementdb element(5, f.production());
             // Setting the value just read leaves the element clean, so save() neither writes nor
             // logs. Dirtiness here depends on the value differing, not on the setter being
             // called.
             element.setLeftIndent(element.leftIndent());
             EXPECT_FALSE(element.isDirty());
             element.save();
         },
         {}},
        {"revision description",
         [](Store& f) {
             ScriptRevision revision(5, f.production());
             revision.setDescription(QStringLiteral("BLUE"));
             revision.save();
         },
         {changeRow("U", "tblScriptRevision", 5, "Description")}},
        {"revision watermark",
         [](Store& f) {
             ScriptRevision revision(5, f.production());
             revision.setWatermark(QStringLiteral("DRAFT"));
             revision.save();
         },
         {changeRow("U", "tblScriptRevision", 5, "Watermark")}},
        {"character actor and short name",
         [](Store& f) {
             Character character(5, f.production());
             // The actor's name is set first and also comes first in the statements, yet the short
             // name is logged first. The class's order of logging is a separate thing and has to
             // be kept as it is.
             character.setActorName(QStringLiteral("Ann Smith"));
             character.setShortName(QStringLiteral("ANN"));
             character.save();
         },
         {changeRow("U", "tblCharacter", 5, "ShortName"), changeRow("U", "tblCharacter", 5, "ActorName")}},
        {"character in scene type",
         [](Store& f) {
             CharacterInScene link(5, f.production());
             link.setCharacterInSceneTypeID(2);
             link.save();
         },
         {changeRow("U", "tblCharacterInScene", 5, "CharacterInSceneTypeID")}},
        {"eighths change shoot day",
         [](Store& f) {
             EighthsChanged entry(5, f.production());
             entry.setShootDayID(3);
             entry.save();
         },
         {changeRow("U", "tblEighthsChanged", 5, "ShootDayID")}},
        {"department note department",
         [](Store& f) {
             SceneCharacterNote note(5, f.production());
             // The newer note names the changed column in its change row, in contrast to the
             // legacy notes below.
             note.setDepartmentID(2);
             note.save();
         },
         {changeRow("U", "tblSceneCharacterNote", 5, "DepartmentID")}},
        {"legacy note, three columns",
         [](Store& f) {
             HairNote note(5, f.production());
             // A legacy note logs one row for the whole record: three changed columns give a
             // single "U" entry with an empty column name, where the other classes here would give
             // an entry for each logged column.
             note.setItemsNotes(QStringLiteral("wig"));
             note.setGeneralNotes(QStringLiteral("wet"));
             note.setSceneID(2);
             note.save();
         },
         {changeRow("U", "tblHairNote", 5, "")}},
        {"legacy note deleted",
         [](Store& f) {
             HairNote note(5, f.production());
             // A delete needs no change or save beforehand. It is logged once as "D" with no
             // column, and the key is what identifies the lost row.
             note.deleteFromDatabase();
         },
         {changeRow("D", "tblHairNote", 5, "")}},
    };
    for (const ChangeCase& c : cases) {
        // The trace puts the case's name on failures in the comparison below and also on those
        // raised inside the edit itself.
        SCOPED_TRACE(c.name);
        // Each case starts from a new file, so its log begins empty and row 5 is as seeded; the
        // scene cases could not expect 0 if an earlier case had written to the same row.
        UnitFile unit;
        c.edit(unit.file);
        // The whole list is compared, so a surplus entry or a wrong order fails just as an absent
        // entry does.
        EXPECT_EQ(unit.file.changeRows(), c.expected);
    }
}
