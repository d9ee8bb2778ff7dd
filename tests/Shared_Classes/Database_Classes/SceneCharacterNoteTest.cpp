// SceneCharacterNote: its row in statement order, copy, xml, the log line of a failed save, and
// the move of the legacy department tables into it.
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"

#include "ScriptRecordsFixture.h"

#include <QStringList>

using scripttest::ScriptFile;

namespace
{

// Exercises SceneCharacterNote as a single record (load, XML, copy, failed save) and then the move
// of rows from four legacy department tables into tblSceneCharacterNote. The move tests fill the
// legacy tables through addLegacyNote(), run the move, and read both sides back with count() and
// movedNotes(). This list is shared by the tests that look at the log: keepMessage() appends to it
// while it is installed as Qt's message handler. Such a test clears the list first, installs the
// handler, runs one operation and puts the previous handler back before checking.
QStringList messages;

// Keeps only the text and drops the type and context. Nothing is passed on to the previous
// handler, so captured messages are not printed meanwhile.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messages.append(message);
}

// Source, SourceName and GeneralNotes are fixed, and the tests expect the same three values back
// after the move. No department is given: the move has to derive it from the table the row sits
// in.
void addLegacyNote(ScriptFile& file, const char* tableName, qint64 scene, qint64 character, const char* items)
{
    file.insert(QString::fromLatin1(tableName),
                {{QStringLiteral("SceneID"), scene},
                 {QStringLiteral("CharacterID"), character},
                 {QStringLiteral("Source"), QStringLiteral("Corvina")},
                 {QStringLiteral("SourceName"), QStringLiteral("old")},
                 {QStringLiteral("ItemsNotes"), QString::fromLatin1(items)},
                 {QStringLiteral("GeneralNotes"), QStringLiteral("general")}});
}

// A table name cannot be bound as an SQL parameter, so it is placed into the statement text.
// Callers pass fixed names.
qint64 count(ScriptFile& file, const char* tableName)
{
    return file.value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tableName))).toLongLong();
}

// The key sets the order but is not among the columns, so the expected rows depend on the order of
// the notes and not on the key values they were given.
QList<QVariantList> movedNotes(ScriptFile& file)
{
    return file.rows(
        QStringLiteral("SELECT SceneID,CharacterID,DepartmentID,Source,SourceName,ItemsNotes,GeneralNotes "
                       "FROM tblSceneCharacterNote ORDER BY SceneCharacterNoteID"));
}

} // namespace

TEST(SceneCharacterNoteRecord, ARowLoadsWithItsDepartment)
{
    ScriptFile file;
    // The four numbers 5, 3, 8 and 2 all differ, so two columns read in the wrong order would show
    // in the XML below.
    file.insert(QStringLiteral("tblSceneCharacterNote"),
                {{QStringLiteral("SceneCharacterNoteID"), 5},
                 {QStringLiteral("SceneID"), 3},
                 {QStringLiteral("CharacterID"), 8},
                 {QStringLiteral("DepartmentID"), 2},
                 {QStringLiteral("Source"), QStringLiteral("Corvina")},
                 {QStringLiteral("SourceName"), QStringLiteral("me")},
                 {QStringLiteral("ItemsNotes"), QStringLiteral("wig")},
                 {QStringLiteral("GeneralNotes"), QStringLiteral("wet")}});
    const SceneCharacterNote note(5, file.store());
    EXPECT_EQ(note.departmentID(), 2);
    EXPECT_EQ(note.departmentID_OV(), 2);
    EXPECT_EQ(
        note.xml(),
        QStringLiteral("<SCENECHARACTERNOTEID>5</SCENECHARACTERNOTEID><SCENEID>3</SCENEID>"
                       "<CHARACTERID>8</CHARACTERID><DEPARTMENTID>2</DEPARTMENTID><SOURCE>Corvina</SOURCE>"
                       "<SOURCENAME>me</SOURCENAME><ITEMSNOTES>wig</ITEMSNOTES>"
                       "<GENERALNOTES>wet</GENERALNOTES>"));
}

// Keys of 0 and empty texts are written out as elements too, so the body has the same shape for a
// new note as for a loaded one.
TEST(SceneCharacterNoteRecord, ANewNoteWritesItsEightElements)
{
    EXPECT_EQ(
        SceneCharacterNote().xml(),
        QStringLiteral(
            "<SCENECHARACTERNOTEID>0</SCENECHARACTERNOTEID><SCENEID>0</SCENEID><CHARACTERID>0</CHARACTERID>"
            "<DEPARTMENTID>0</DEPARTMENTID><SOURCE></SOURCE><SOURCENAME></SOURCENAME>"
            "<ITEMSNOTES></ITEMSNOTES><GENERALNOTES></GENERALNOTES>"));
}

TEST(SceneCharacterNoteRecord, CopySetsEverythingButTheKey)
{
    SceneCharacterNote source;
    source.setSceneCharacterNoteID(5);
    source.setSceneID(3);
    source.setCharacterID(8);
    source.setDepartmentID(4);
    source.setSource(QStringLiteral("Corvina"));
    source.setSourceName(QStringLiteral("me"));
    source.setItemsNotes(QStringLiteral("cup"));
    source.setGeneralNotes(QStringLiteral("full"));
    SceneCharacterNote copy;
    // The argument is the target: values go from source into copy.
    source.copy(copy);
    EXPECT_TRUE(copy.isDirty());
    EXPECT_EQ(copy.sceneCharacterNoteID(), 0);
    // Both bodies are cut at the closing tag of the key, which leaves out the differing keys 5 and
    // 0. Everything after it must match exactly.
    EXPECT_EQ(copy.xml().mid(copy.xml().indexOf(QLatin1String("</SCENECHARACTERNOTEID>"))),
              source.xml().mid(source.xml().indexOf(QLatin1String("</SCENECHARACTERNOTEID>"))));
}

TEST(SceneCharacterNoteRecord, AFailedSaveIsLoggedBeforeItRaises)
{
    ScriptFile file;
    file.insert(QStringLiteral("tblSceneCharacterNote"), {{QStringLiteral("SceneCharacterNoteID"), 5}});
    // The trigger refuses updates only. Its text comes back as SQLite's error message, which is
    // how it reaches both the log line and the raised error.
    file.rows(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblSceneCharacterNote "
                             "BEGIN SELECT RAISE(ABORT, 'notes are frozen'); END"));
    SceneCharacterNote note(5, file.store());
    note.setItemsNotes(QStringLiteral("hat"));
    // The list may still hold lines from an earlier test in the same run.
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    const DatabaseError error = scripttest::failure([&] { note.save(); });
    // Restored before the checks, so that their own output is not captured.
    qInstallMessageHandler(previous);
    EXPECT_EQ(error.text(), QStringLiteral("Error: failed to save with message 'notes are frozen'."));
    EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Database_Classes/SceneCharacterNote"));
    // Counts entries equal to this text: other lines may be logged, but this one must appear
    // exactly once.
    EXPECT_EQ(messages.count(QStringLiteral("ERROR: notes are frozen")), 1)
        << messages.join(u'\n').toStdString();
    // The change is still unsaved after the failure, so the note must keep saying so.
    EXPECT_TRUE(note.isDirty());
}

TEST(LegacyDepartmentNotes, MoveIntoTheOneNotesTableOnce)
{
    ScriptFile file;
    addLegacyNote(file, "tblWardrobeNote", 3, 8, "coat");
    addLegacyNote(file, "tblPropNote", 3, 0, "cup");
    EXPECT_TRUE(SceneCharacterNote::moveLegacyDepartmentNotes(file.db()));
    // The third value is the department: the row from tblWardrobeNote gets 1 and the one from
    // tblPropNote gets 4. The character 0 of the prop note is carried over as it is.
    const QList<QVariantList> expected = {
        {3, 8, 1, QStringLiteral("Corvina"), QStringLiteral("old"), QStringLiteral("coat"),
         QStringLiteral("general")},
        {3, 0, 4, QStringLiteral("Corvina"), QStringLiteral("old"), QStringLiteral("cup"),
         QStringLiteral("general")},
    };
    EXPECT_EQ(movedNotes(file), expected);
    for (const char* table : {"tblWardrobeNote", "tblHairNote", "tblMakeupNote", "tblPropNote"})
        EXPECT_EQ(count(file, table), 0) << table;

    // The legacy tables are empty by now, so a second run succeeds and adds no duplicates.
    EXPECT_TRUE(SceneCharacterNote::moveLegacyDepartmentNotes(file.db()));
    EXPECT_EQ(movedNotes(file), expected);
}

// Each table moves as a whole or not at all. The hair note goes over as department 2, while "cup"
// stays behind with "plate" although only "plate" is refused. The answer is false, but the hair
// note already moved is kept.
TEST(LegacyDepartmentNotes, ATableWhoseCopyFailsKeepsItsRows)
{
    // A copy that fails outright, and one that copies fewer rows than the table holds.
    for (const char* action : {"RAISE(ABORT, 'no props')", "RAISE(IGNORE)"}) {
        SCOPED_TRACE(action);
        // A new file for each pass, so the trigger and the rows of the first do not meet the
        // second.
        ScriptFile file;
        addLegacyNote(file, "tblHairNote", 3, 8, "wig");
        addLegacyNote(file, "tblPropNote", 3, 0, "cup");
        addLegacyNote(file, "tblPropNote", 4, 0, "plate");
        // ABORT makes the insert fail with an error. IGNORE silently skips the row and reports
        // none, so only comparing the counts, 1 copied against 2 held, can reveal the loss.
        file.rows(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblSceneCharacterNote "
                                 "WHEN NEW.ItemsNotes = 'plate' BEGIN SELECT %1; END")
                      .arg(QLatin1String(action)));
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        EXPECT_FALSE(SceneCharacterNote::moveLegacyDepartmentNotes(file.db()));
        qInstallMessageHandler(previous);
        EXPECT_EQ(count(file, "tblPropNote"), 2);
        EXPECT_EQ(count(file, "tblHairNote"), 0);
        EXPECT_EQ(movedNotes(file),
                  (QList<QVariantList>{{3, 8, 2, QStringLiteral("Corvina"), QStringLiteral("old"),
                                        QStringLiteral("wig"), QStringLiteral("general")}}));
        // Only the failed table is logged, and the next check needs that one entry to exist.
        ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
        EXPECT_TRUE(messages.first().contains(QLatin1String("tblPropNote")))
            << messages.first().toStdString();
    }
}

// Having nothing that can be moved counts as success: both files answer true, and the read-only
// one keeps its note in the legacy table.
TEST(LegacyDepartmentNotes, AReadOnlyFileAndAFileWithoutLegacyTablesAreLeftAlone)
{
    ScriptFile readOnly;
    addLegacyNote(readOnly, "tblWardrobeNote", 3, 8, "coat");
    // The note has to be added before this, while the file can still be written.
    readOnly.reopenReadOnly();
    EXPECT_TRUE(SceneCharacterNote::moveLegacyDepartmentNotes(readOnly.db()));
    EXPECT_EQ(count(readOnly, "tblWardrobeNote"), 1);
    EXPECT_TRUE(movedNotes(readOnly).isEmpty());

    ScriptFile current;
    for (const char* table : {"tblWardrobeNote", "tblHairNote", "tblMakeupNote", "tblPropNote"})
        current.rows(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    EXPECT_TRUE(SceneCharacterNote::moveLegacyDepartmentNotes(current.db()));
    EXPECT_TRUE(movedNotes(current).isEmpty());
}
