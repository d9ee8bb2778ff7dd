// What the lined-script, attachment and scratch-pad records share: their statement texts in the
// store's registry, the protocol paths (a key without a row, a read-only file), the change rows of
// a unit file, and the log line before a failed insert preparation.
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/ActionNoteTake.h"
#include "Shared_Classes/Database_Classes/Attachment.h"
#include "Shared_Classes/Database_Classes/AttachmentArrow.h"
#include "Shared_Classes/Database_Classes/AttachmentLine.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/DialogChangeTake.h"
#include "Shared_Classes/Database_Classes/EntityAttachment.h"
#include "Shared_Classes/Database_Classes/SceneArrow.h"
#include "Shared_Classes/Database_Classes/SceneArrowTake.h"
#include "Shared_Classes/Database_Classes/SceneLine.h"
#include "Shared_Classes/Database_Classes/ScratchPad.h"
#include "Shared_Classes/Database_Classes/SmartListItem.h"
#include "support/RecordStore.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using recordtest::changeRow;
using recordtest::Store;

namespace
{

// Inserts a blank record, loads it back, saves it and deletes it: every protocol slot of the class
// gets filled.
template <class R> void exercise(Production* production, qint64 (R::*key)() const)
{
    // Both the insert and the later load go through the production, because the statement registry
    // that the tests inspect belongs to it. The key getter comes in as a member pointer since each
    // class names its own.
    R fresh;
    fresh.insertIntoDatabase(production);
    // The key has to be read after the insert, which is what assigns it; the second object then
    // takes the loading path for the row just written.
    R loaded((fresh.*key)(), production);
    // A record straight from its row carries no edits, so it is marked dirty by hand to give
    // save() a reason to write and prepare its UPDATE text.
    loaded.setIsDirty(true);
    loaded.save();
    // Deleting comes last because the load and the save before it need the row; it also leaves the
    // table without the blank record.
    loaded.deleteFromDatabase();
}

// Counts the statements that SQLite still holds prepared on this connection, whoever prepared
// them. A finalized statement drops out of the count, while one kept for reuse stays in it, so two
// calls around some code show whether that code left a statement behind.
int liveStatements(sqlite3* db)
{
    int count = 0;
    // Passing nullptr asks SQLite for the first statement of the connection, passing a statement
    // asks for the one after it, and a null answer ends the walk.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        ++count;
    return count;
}

} // namespace

// Slots are filled as a side effect of using the records, so the test first runs each class
// through its calls and only then compares texts. A slot whose operation isn't run here has no
// text to compare, so a new statement needs both a call that prepares it and an entry in the
// table.
TEST(LinedScriptRecordStatements, EverySlotHoldsItsTextOncePrepared)
{
    Store store;
    Production* p = store.production();
    exercise(p, &CameraLine::cameraLineID);
    exercise(p, &CameraLinePart::cameraLinePartID);
    exercise(p, &ActionNote::actionNoteID);
    exercise(p, &ActionNoteTake::actionNoteTakeID);
    exercise(p, &DialogChange::dialogChangeID);
    exercise(p, &DialogChangeTake::dialogChangeTakeID);
    exercise(p, &Attachment::attachmentID);
    exercise(p, &EntityAttachment::entityAttachmentID);
    exercise(p, &SceneLine::sceneLineID);
    exercise(p, &SceneArrow::sceneArrowID);
    exercise(p, &SceneArrowTake::sceneArrowTakeID);
    exercise(p, &AttachmentLine::attachmentLineID);
    exercise(p, &AttachmentArrow::attachmentArrowID);
    exercise(p, &ScratchPad::scratchPadID);
    exercise(p, &SmartListItem::smartListItemID);
    // The general round trip lets the database choose keys, so the inserts with a key given by the
    // caller need their own calls. Three of the classes have such a slot in the table. Key 77 is
    // free, since exercise() has removed the rows it made.
    CameraLinePart part;
    part.setCameraLinePartID(77);
    part.insertWithIDIntoDatabase(p);
    ActionNote note;
    note.setActionNoteID(77);
    note.insertIntoDatabaseWithID(p);
    DialogChange change;
    change.setDialogChangeID(77);
    change.insertIntoDatabaseWithID(p);
    // The statement that lists the takes of a dialogue change isn't part of the shared round trip;
    // this call prepares it. The change has no takes, which doesn't matter, as only the text is
    // checked.
    change.loadDialogChangeTakes();

    using S = ProductionStatement;
    // Texts are compared character by character, so column order and spacing count; adjacent
    // literals join without a separator. In the camera line part's SELECT, TakeID carries its
    // table name because both joined tables have that column, and the LEFT JOIN still yields a
    // part that has no matching take. TakeNumber is read there but appears in no write statement.
    // An insert with a given key lists the key first and needs one more placeholder: for the
    // camera line part 13 instead of 12.
    const std::pair<ProductionStatement, const char*> expected[] = {
        {S::cameraLine_init_statement, "SELECT CameraID,TakeID FROM tblCameraLine WHERE CameraLineID=?"},
        {S::cameraLine_save_statement, "UPDATE tblCameraLine SET CameraID=?,TakeID=? WHERE CameraLineID=?"},
        {S::cameraLine_insert_statement, "INSERT INTO tblCameraLine (CameraID,TakeID) VALUES (?,?)"},
        {S::cameraLine_delete_statement, "DELETE FROM tblCameraLine WHERE CameraLineID=?"},
        {S::cameraLine_parts_statement,
         "SELECT CameraLinePartID FROM tblCameraLinePart WHERE CameraLineID=?"},
        {S::cameraLinePart_init_statement,
         "SELECT CameraLineID,SceneID,ScriptPartIDStart,ScriptPartPercentage,LineType,ExtendedFromSceneID,"
         "ExtendsIntoSceneID,tblCameraLinePart.TakeID,LinkScriptPartID,LinkAtX,LinkAtY,TakeNumber,yStart "
         "FROM "
         "tblCameraLinePart LEFT JOIN tblTake on tblCameraLinePart.TakeID = tblTake.TakeID WHERE "
         "CameraLinePartID=?"},
        {S::cameraLinePart_save_statement,
         "UPDATE tblCameraLinePart SET CameraLineID=?,SceneID=?,ScriptPartIDStart=?,ScriptPartPercentage=?,"
         "LineType=?,ExtendedFromSceneID=?,ExtendsIntoSceneID=?,TakeID=?,LinkScriptPartID=?,LinkAtX=?,"
         "LinkAtY=?,"
         "yStart=? WHERE CameraLinePartID=?"},
        {S::cameraLinePart_insert_statement,
         "INSERT INTO tblCameraLinePart "
         "(CameraLineID,SceneID,ScriptPartIDStart,ScriptPartPercentage,LineType,"
         "ExtendedFromSceneID,ExtendsIntoSceneID,TakeID,LinkScriptPartID,LinkAtX,LinkAtY,yStart) VALUES "
         "(?,?,?,?,?,?,?,?,?,?,?,?)"},
        {S::cameraLinePart_insertWithID_statement,
         "INSERT INTO tblCameraLinePart (CameraLinePartID,CameraLineID,SceneID,ScriptPartIDStart,"
         "ScriptPartPercentage,LineType,ExtendedFromSceneID,ExtendsIntoSceneID,TakeID,LinkScriptPartID,"
         "LinkAtX,"
         "LinkAtY,yStart) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"},
        {S::cameraLinePart_delete_statement, "DELETE FROM tblCameraLinePart WHERE CameraLinePartID=?"},
        {S::actionNote_init_statement,
         "SELECT ScriptPartID,LinkWord,LinkWordPosition,LinkWordRangeLocation,LinkWordRangeLength,Note,"
         "FirstShotFlag,ChangeType,IncludeOnLinedScriptFlag,ScriptPartVersion FROM tblActionNote WHERE "
         "ActionNoteID=?"},
        {S::actionNote_save_statement,
         "UPDATE tblActionNote SET ScriptPartID=?,LinkWord=?,LinkWordPosition=?,LinkWordRangeLocation=?,"
         "LinkWordRangeLength=?,Note=?,FirstShotFlag=?,ChangeType=?,IncludeOnLinedScriptFlag=?,"
         "ScriptPartVersion=? WHERE ActionNoteID=?"},
        {S::actionNote_insert_statement,
         "INSERT INTO tblActionNote (ScriptPartID,LinkWord,LinkWordPosition,LinkWordRangeLocation,"
         "LinkWordRangeLength,Note,FirstShotFlag,ChangeType,IncludeOnLinedScriptFlag,ScriptPartVersion) "
         "VALUES "
         "(?,?,?,?,?,?,?,?,?,?)"},
        {S::actionNote_insertWithID_statement,
         "INSERT INTO tblActionNote "
         "(ActionNoteID,ScriptPartID,LinkWord,LinkWordPosition,LinkWordRangeLocation,"
         "LinkWordRangeLength,Note,FirstShotFlag,ChangeType,IncludeOnLinedScriptFlag,ScriptPartVersion) "
         "VALUES "
         "(?,?,?,?,?,?,?,?,?,?,?)"},
        {S::actionNote_delete_statement, "DELETE FROM tblActionNote WHERE ActionNoteID=?"},
        {S::actionNote_actionNoteTakes_statement, ""},
        {S::actionNoteTake_init_statement,
         "SELECT ActionNoteID,TakeID FROM tblActionNoteTake WHERE ActionNoteTakeID=?"},
        {S::actionNoteTake_save_statement,
         "UPDATE tblActionNoteTake SET ActionNoteID=?,TakeID=? WHERE ActionNoteTakeID=?"},
        {S::actionNoteTake_insert_statement,
         "INSERT INTO tblActionNoteTake (ActionNoteID,TakeID) VALUES (?,?)"},
        {S::actionNoteTake_delete_statement, "DELETE FROM tblActionNoteTake WHERE ActionNoteTakeID=?"},
        {S::dialogChange_init_statement,
         "SELECT "
         "ScriptPartID,ChangeType,CharacterName,Dialog,LinkWord,LinkWordPosition,LinkWordRangeLocation,"
         "LinkWordRangeLength,ScriptPartVersion,IncludeOnLinedScriptFlag FROM tblDialogChange WHERE "
         "DialogChangeID=?"},
        {S::dialogChange_save_statement,
         "UPDATE tblDialogChange SET ScriptPartID=?,ChangeType=?,CharacterName=?,Dialog=?,LinkWord=?,"
         "LinkWordPosition=?,LinkWordRangeLocation=?,LinkWordRangeLength=?,ScriptPartVersion=?,"
         "IncludeOnLinedScriptFlag=? WHERE DialogChangeID=?"},
        {S::dialogChange_insert_statement,
         "INSERT INTO tblDialogChange "
         "(ScriptPartID,ChangeType,CharacterName,Dialog,LinkWord,LinkWordPosition,"
         "LinkWordRangeLocation,LinkWordRangeLength,ScriptPartVersion,IncludeOnLinedScriptFlag) VALUES "
         "(?,?,?,?,?,?,?,?,?,?)"},
        {S::dialogChange_insertWithID_statement,
         "INSERT INTO tblDialogChange (DialogChangeID,ScriptPartID,ChangeType,CharacterName,Dialog,LinkWord,"
         "LinkWordPosition,LinkWordRangeLocation,LinkWordRangeLength,ScriptPartVersion,"
         "IncludeOnLinedScriptFlag) "
         "VALUES (?,?,?,?,?,?,?,?,?,?,?)"},
        {S::dialogChange_delete_statement, "DELETE FROM tblDialogChange WHERE DialogChangeID=?"},
        {S::dialogChange_dialogChangeTakes_statement,
         "SELECT DialogChangeTakeID FROM tblDialogChangeTake WHERE DialogChangeID=?"},
        {S::dialogChangeTake_init_statement,
         "SELECT DialogChangeID,TakeID FROM tblDialogChangeTake WHERE DialogChangeTakeID=?"},
        {S::dialogChangeTake_save_statement,
         "UPDATE tblDialogChangeTake SET DialogChangeID=?,TakeID=? WHERE DialogChangeTakeID=?"},
        {S::dialogChangeTake_insert_statement,
         "INSERT INTO tblDialogChangeTake (DialogChangeID,TakeID) VALUES (?,?)"},
        {S::dialogChangeTake_delete_statement, "DELETE FROM tblDialogChangeTake WHERE DialogChangeTakeID=?"},
        {S::attachment_init_statement,
         "SELECT Title,Description,ObjectType,UseAsScriptFlag,FileName,SortOrder FROM tblAttachment WHERE "
         "AttachmentID=?"},
        {S::attachment_save_statement,
         "UPDATE tblAttachment SET "
         "Title=?,Description=?,ObjectType=?,UseAsScriptFlag=?,FileName=?,SortOrder=? "
         "WHERE AttachmentID=?"},
        {S::attachment_insert_statement,
         "INSERT INTO tblAttachment (Title,Description,ObjectType,UseAsScriptFlag,FileName,SortOrder) VALUES "
         "(?,?,?,?,?,?)"},
        {S::attachment_delete_statement, "DELETE FROM tblAttachment WHERE AttachmentID=?"},
        {S::entityAttachment_init_statement, "SELECT AttachmentID,EntityID,EntityType,SortOrder FROM "
                                             "tblEntityAttachment WHERE EntityAttachmentID=?"},
        {S::entityAttachment_save_statement,
         "UPDATE tblEntityAttachment SET AttachmentID=?,EntityID=?,EntityType=?,SortOrder=? WHERE "
         "EntityAttachmentID=?"},
        {S::entityAttachment_insert_statement,
         "INSERT INTO tblEntityAttachment (AttachmentID,EntityID,EntityType,SortOrder) VALUES (?,?,?,?)"},
        {S::entityAttachment_delete_statement, "DELETE FROM tblEntityAttachment WHERE EntityAttachmentID=?"},
        {S::sceneLine_init_statement,
         "SELECT SceneID,Percentages,Color,DrawnRatio,IncludeOnLinedScriptFlag,ScriptRevisionID,ShotID,"
         "DrawnInSection,CameraSectionCamera FROM tblSceneLine WHERE SceneLineID=?"},
        {S::sceneLine_save_statement,
         "UPDATE tblSceneLine SET SceneID=?,Percentages=?,Color=?,DrawnRatio=?,IncludeOnLinedScriptFlag=?,"
         "ScriptRevisionID=?,ShotID=?,DrawnInSection=?,CameraSectionCamera=? WHERE SceneLineID=?"},
        {S::sceneLine_insert_statement,
         "INSERT INTO tblSceneLine (SceneID,Percentages,Color,DrawnRatio,IncludeOnLinedScriptFlag,"
         "ScriptRevisionID,ShotID,DrawnInSection,CameraSectionCamera) VALUES (?,?,?,?,?,?,?,?,?)"},
        {S::sceneLine_delete_statement, "DELETE FROM tblSceneLine WHERE SceneLineID=?"},
        {S::sceneArrow_init_statement,
         "SELECT SceneID,End1HorizontalPercentage,End1VerticalPercentage,End2HorizontalPercentage,"
         "End2VerticalPercentage,Color,DrawnRatio,IncludeOnLinedScriptFlag,ScriptRevisionID,ShotID,"
         "DrawnInSection,"
         "CameraSectionCamera,Note FROM tblSceneArrow WHERE SceneArrowID=?"},
        {S::sceneArrow_save_statement,
         "UPDATE tblSceneArrow SET SceneID=?,End1HorizontalPercentage=?,End1VerticalPercentage=?,"
         "End2HorizontalPercentage=?,End2VerticalPercentage=?,Color=?,DrawnRatio=?,IncludeOnLinedScriptFlag=?"
         ","
         "ScriptRevisionID=?,ShotID=?,DrawnInSection=?,CameraSectionCamera=?,Note=? WHERE SceneArrowID=?"},
        {S::sceneArrow_insert_statement,
         "INSERT INTO tblSceneArrow (SceneID,End1HorizontalPercentage,End1VerticalPercentage,"
         "End2HorizontalPercentage,End2VerticalPercentage,Color,DrawnRatio,IncludeOnLinedScriptFlag,"
         "ScriptRevisionID,ShotID,DrawnInSection,CameraSectionCamera,Note) VALUES "
         "(?,?,?,?,?,?,?,?,?,?,?,?,?)"},
        {S::sceneArrow_delete_statement, "DELETE FROM tblSceneArrow WHERE SceneArrowID=?"},
        {S::sceneArrowTake_init_statement,
         "SELECT SceneArrowID,TakeID FROM tblSceneArrowTake WHERE SceneArrowTakeID=?"},
        {S::sceneArrowTake_save_statement,
         "UPDATE tblSceneArrowTake SET SceneArrowID=?,TakeID=? WHERE SceneArrowTakeID=?"},
        {S::sceneArrowTake_insert_statement,
         "INSERT INTO tblSceneArrowTake (SceneArrowID,TakeID) VALUES (?,?)"},
        {S::sceneArrowTake_delete_statement, "DELETE FROM tblSceneArrowTake WHERE SceneArrowTakeID=?"},
        {S::attachmentLine_init_statement,
         "SELECT AttachmentID,Percentages,Color,DrawnRatio FROM tblAttachmentLine WHERE AttachmentLineID=?"},
        {S::attachmentLine_save_statement,
         "UPDATE tblAttachmentLine SET AttachmentID=?,Percentages=?,Color=?,DrawnRatio=? WHERE "
         "AttachmentLineID=?"},
        {S::attachmentLine_insert_statement,
         "INSERT INTO tblAttachmentLine (AttachmentID,Percentages,Color,DrawnRatio) VALUES (?,?,?,?)"},
        {S::attachmentLine_delete_statement, "DELETE FROM tblAttachmentLine WHERE AttachmentLineID=?"},
        {S::attachmentArrow_init_statement,
         "SELECT AttachmentID,End1HorizontalPercentage,End1VerticalPercentage,End2HorizontalPercentage,"
         "End2VerticalPercentage,Color,DrawnRatio FROM tblAttachmentArrow WHERE AttachmentArrowID=?"},
        {S::attachmentArrow_save_statement,
         "UPDATE tblAttachmentArrow SET AttachmentID=?,End1HorizontalPercentage=?,End1VerticalPercentage=?,"
         "End2HorizontalPercentage=?,End2VerticalPercentage=?,Color=?,DrawnRatio=? WHERE "
         "AttachmentArrowID=?"},
        {S::attachmentArrow_insert_statement,
         "INSERT INTO tblAttachmentArrow (AttachmentID,End1HorizontalPercentage,End1VerticalPercentage,"
         "End2HorizontalPercentage,End2VerticalPercentage,Color,DrawnRatio) VALUES (?,?,?,?,?,?,?)"},
        {S::attachmentArrow_delete_statement, "DELETE FROM tblAttachmentArrow WHERE AttachmentArrowID=?"},
        {S::scratchPad_init_statement, "SELECT Topic,Notes FROM tblScratchPad WHERE ScratchPadID=?"},
        {S::scratchPad_save_statement, "UPDATE tblScratchPad SET Topic=?,Notes=? WHERE ScratchPadID=?"},
        {S::scratchPad_insert_statement, "INSERT INTO tblScratchPad (Topic,Notes) VALUES (?,?)"},
        {S::scratchPad_delete_statement, "DELETE FROM tblScratchPad WHERE ScratchPadID=?"},
        {S::smartListItem_init_statement,
         "SELECT ItemType,CharacterID,Description FROM tblSmartListItem WHERE SmartListItemID=?"},
        {S::smartListItem_save_statement,
         "UPDATE tblSmartListItem SET ItemType=?,CharacterID=?,Description=? WHERE SmartListItemID=?"},
        {S::smartListItem_insert_statement,
         "INSERT INTO tblSmartListItem (ItemType,CharacterID,Description) VALUES (?,?,?)"},
        {S::smartListItem_delete_statement, "DELETE FROM tblSmartListItem WHERE SmartListItemID=?"},
    };
    // A mismatch is reported from the same source line for every slot, so the statement name is
    // streamed to tell them apart.
    for (const auto& [slot, text] : expected)
        EXPECT_EQ(recordtest::slotText(p, slot), QString::fromLatin1(text))
            << Production::statementName(slot).toStdString();
}

// Object and thumbnail calls may prepare statements while they run, but must leave none open on
// the connection and must not fill the slots of the ordinary load and save.
TEST(LinedScriptRecordStatements, BlobOperationsKeepNoStatement)
{
    Store store;
    Production* p = store.production();
    Attachment attachment;
    attachment.insertIntoDatabase(p);
    // The count is taken after the insert, because an insert keeps its own statement prepared in
    // the registry. Taken earlier, that statement would look like one left behind by the blob
    // calls.
    const int before = liveStatements(store.db());
    attachment.saveObjectFromData(QByteArray("bytes"));
    attachment.saveThumbnail(QByteArray("small"));
    attachment.getObject();
    attachment.getThumbnail();
    EXPECT_EQ(liveStatements(store.db()), before);
    // This record was inserted but neither loaded from its row nor saved with save(), so both
    // slots must still be without text. A blob call that went through either path would show up
    // here.
    EXPECT_EQ(recordtest::slotText(p, ProductionStatement::attachment_init_statement), QString());
    EXPECT_EQ(recordtest::slotText(p, ProductionStatement::attachment_save_statement), QString());
}

// ---- protocol paths, once per class ------------------------------------------------------------

namespace
{

// One record class seen through functions that don't mention its type, so that records of fifteen
// classes can sit in one list and run through the same loops. The production is passed on each
// call, which lets the same case work on a writable store and on a read-only one.
struct ProtocolCase {
    const char* name;
    // Table and key column serve the read-only test, which uses them to seed a row and to compare
    // the table's contents; the functions below reach the table through the record itself.
    const char* table;
    const char* keyColumn;
    // XML of the record loaded with a key that has no row, and of a blank record given that key.
    std::function<std::pair<QString, QString>(Production*, qint64)> missingAndBlank;
    std::function<bool(Production*, qint64)> missingIsDirty;
    // Loads the key, changes one column (answering whether that marked it dirty), saves, inserts a
    // new record (answering its key) and deletes the loaded one.
    std::function<void(Production*, qint64, bool& dirtied, bool& dirtyAfterSave, qint64& newKey)> writes;
};

// Builds a case from the few things that differ between classes: names, key accessors and one
// edit. Callers spell out the record type, because a lambda can't be matched against
// std::function<void(R&)> while R is still being deduced.
template <class R>
ProtocolCase protocolCase(const char* name, const char* table, const char* keyColumn,
                          void (R::*setKey)(qint64), qint64 (R::*key)() const, std::function<void(R&)> change)
{
    ProtocolCase c;
    c.name = name;
    c.table = table;
    c.keyColumn = keyColumn;
    // The member pointer is captured by value, since the function is stored in the case and runs
    // long after this call has returned. The same holds for the captures of writes below.
    c.missingAndBlank = [setKey](Production* p, qint64 k) {
        const R missing(k, p);
        // The blank record gets the same key before the comparison; otherwise the two XML texts
        // would differ in the key element alone, and a load that disturbed other fields couldn't
        // be told from that.
        R blank;
        (blank.*setKey)(k);
        return std::make_pair(missing.xml(), blank.xml());
    };
    // Loads the record again instead of sharing the one above, so nothing but the constructor has
    // touched it when the flag is read.
    c.missingIsDirty = [](Production* p, qint64 k) { return R(k, p).isDirty(); };
    // Runs the whole write protocol in one go and reports through the reference parameters,
    // leaving the judgement to the test, which knows whether the file can be written.
    c.writes = [change, key](Production* p, qint64 k, bool& dirtied, bool& dirtyAfterSave, qint64& newKey) {
        R loaded(k, p);
        change(loaded);
        // Has to be read between the edit and the save, because the save is expected to clear the
        // flag.
        dirtied = loaded.isDirty();
        loaded.save();
        dirtyAfterSave = loaded.isDirty();
        // The insert uses a separate, blank record, so the key it answers isn't mixed up with the
        // key that was loaded.
        R fresh;
        fresh.insertIntoDatabase(p);
        newKey = (fresh.*key)();
        // The delete waits until the save is done, since the save addresses the row by its key.
        loaded.deleteFromDatabase();
    };
    return c;
}

// The list is built on the first call and then shared by reference. Its order is fixed, which the
// read-only test relies on when it matches snapshots to cases by index.
const QList<ProtocolCase>& protocolCases()
{
    // The read-only test seeds rows that hold only a key, and expects each edit here to mark the
    // record dirty. The value chosen for a new class must therefore differ from what such a row
    // loads; a value equal to the loaded one is not a usable edit.
    static const QList<ProtocolCase> cases = {
        protocolCase<CameraLine>("CameraLine", "tblCameraLine", "CameraLineID", &CameraLine::setCameraLineID,
                                 &CameraLine::cameraLineID, [](CameraLine& r) { r.setCameraID(7); }),
        protocolCase<CameraLinePart>("CameraLinePart", "tblCameraLinePart", "CameraLinePartID",
                                     &CameraLinePart::setCameraLinePartID, &CameraLinePart::cameraLinePartID,
                                     [](CameraLinePart& r) { r.setYStart(33.5f); }),
        protocolCase<ActionNote>("ActionNote", "tblActionNote", "ActionNoteID", &ActionNote::setActionNoteID,
                                 &ActionNote::actionNoteID,
                                 [](ActionNote& r) { r.setNote(QStringLiteral("n")); }),
        protocolCase<ActionNoteTake>("ActionNoteTake", "tblActionNoteTake", "ActionNoteTakeID",
                                     &ActionNoteTake::setActionNoteTakeID, &ActionNoteTake::actionNoteTakeID,
                                     [](ActionNoteTake& r) { r.setTakeID(7); }),
        protocolCase<DialogChange>("DialogChange", "tblDialogChange", "DialogChangeID",
                                   &DialogChange::setDialogChangeID, &DialogChange::dialogChangeID,
                                   [](DialogChange& r) { r.setDialog(QStringLiteral("d")); }),
        protocolCase<DialogChangeTake>("DialogChangeTake", "tblDialogChangeTake", "DialogChangeTakeID",
                                       &DialogChangeTake::setDialogChangeTakeID,
                                       &DialogChangeTake::dialogChangeTakeID,
                                       [](DialogChangeTake& r) { r.setTakeID(7); }),
        protocolCase<Attachment>("Attachment", "tblAttachment", "AttachmentID", &Attachment::setAttachmentID,
                                 &Attachment::attachmentID,
                                 [](Attachment& r) { r.setTitle(QStringLiteral("t")); }),
        protocolCase<EntityAttachment>("EntityAttachment", "tblEntityAttachment", "EntityAttachmentID",
                                       &EntityAttachment::setEntityAttachmentID,
                                       &EntityAttachment::entityAttachmentID,
                                       [](EntityAttachment& r) { r.setSortOrder(7); }),
        protocolCase<SceneLine>("SceneLine", "tblSceneLine", "SceneLineID", &SceneLine::setSceneLineID,
                                &SceneLine::sceneLineID, [](SceneLine& r) { r.setDrawnRatio(1.5f); }),
        protocolCase<SceneArrow>("SceneArrow", "tblSceneArrow", "SceneArrowID", &SceneArrow::setSceneArrowID,
                                 &SceneArrow::sceneArrowID,
                                 [](SceneArrow& r) { r.setNote(QStringLiteral("n")); }),
        protocolCase<SceneArrowTake>("SceneArrowTake", "tblSceneArrowTake", "SceneArrowTakeID",
                                     &SceneArrowTake::setSceneArrowTakeID, &SceneArrowTake::sceneArrowTakeID,
                                     [](SceneArrowTake& r) { r.setTakeID(7); }),
        protocolCase<AttachmentLine>("AttachmentLine", "tblAttachmentLine", "AttachmentLineID",
                                     &AttachmentLine::setAttachmentLineID, &AttachmentLine::attachmentLineID,
                                     [](AttachmentLine& r) { r.setAttachmentID(7); }),
        protocolCase<AttachmentArrow>("AttachmentArrow", "tblAttachmentArrow", "AttachmentArrowID",
                                      &AttachmentArrow::setAttachmentArrowID,
                                      &AttachmentArrow::attachmentArrowID,
                                      [](AttachmentArrow& r) { r.setColor(QStringLiteral("1|2|3|4")); }),
        protocolCase<ScratchPad>("ScratchPad", "tblScratchPad", "ScratchPadID", &ScratchPad::setScratchPadID,
                                 &ScratchPad::scratchPadID,
                                 [](ScratchPad& r) { r.setNotes(QStringLiteral("n")); }),
        protocolCase<SmartListItem>("SmartListItem", "tblSmartListItem", "SmartListItemID",
                                    &SmartListItem::setSmartListItemID, &SmartListItem::smartListItemID,
                                    [](SmartListItem& r) { r.setItemType(3); }),
    };
    return cases;
}

} // namespace

// A load that finds no row must leave the object as if it had just been constructed and given the
// key, and must not mark it dirty. Nothing is raised for the missing row.
TEST(LinedScriptRecordProtocol, AKeyWithoutARowKeepsTheDefaultsAndIsClean)
{
    Store store;
    for (const ProtocolCase& c : protocolCases()) {
        // The store has had no rows added, so 4242 is missing in each of the tables. The
        // comparison goes through xml(), and so covers the fields that are written there.
        const auto [missing, blank] = c.missingAndBlank(store.production(), 4242);
        EXPECT_EQ(missing, blank) << c.name;
        EXPECT_FALSE(c.missingIsDirty(store.production(), 4242)) << c.name;
    }
}

// On a read-only file the records keep behaving normally towards their caller, with edits marking
// them dirty and saves clearing that again, while neither the tables nor the change rows move.
TEST(LinedScriptRecordProtocol, ReadOnlyFileChangesAndLogsNothing)
{
    Store store(testdb::Kind::UnitFile);
    for (const ProtocolCase& c : protocolCases()) {
        // Key 1 lies below the MaxID of 10, the range in which the change log tests below expect a
        // unit file to record updates and deletes. An empty log at the end therefore comes from
        // the file being read-only and not from the key.
        store.add(QString::fromLatin1(c.table), {{QString::fromLatin1(c.keyColumn), 1}});
        store.setMaxID(QString::fromLatin1(c.table), 10);
    }
    // One snapshot per table, taken through the store after all the seeding and kept in the order
    // of protocolCases().
    QList<QList<QVariantList>> before;
    for (const ProtocolCase& c : protocolCases())
        before.append(store.all(QString::fromLatin1(c.table)));

    Production* p = store.readOnly();
    // The change rows are a matter of unit files, so the final check would say little if this
    // production were taken for the main unit.
    ASSERT_FALSE(p->isMainUnit());
    // Counts by index instead of iterating, because the index also picks the matching snapshot in
    // before.
    for (qsizetype i = 0; i < protocolCases().size(); ++i) {
        const ProtocolCase& c = protocolCases().at(i);
        // Each starting value is the opposite of what is expected below, or at least different
        // from it: false against true, true against false, -1 against 0. A case that forgot to set
        // one of them fails instead of passing by accident.
        bool dirtied = false;
        bool dirtyAfterSave = true;
        qint64 newKey = -1;
        c.writes(p, 1, dirtied, dirtyAfterSave, newKey);
        EXPECT_TRUE(dirtied) << c.name;
        // The save clears the flag although nothing reached the file, so a clean record is no
        // proof that its data was stored.
        EXPECT_FALSE(dirtyAfterSave) << c.name;
        // An insert that can't write leaves the new record with key 0; callers can tell from this
        // that no row was made.
        EXPECT_EQ(newKey, 0) << c.name;
        EXPECT_EQ(store.all(QString::fromLatin1(c.table)), before.at(i)) << c.name;
    }
    // Checked once after the loop, as the log is shared by the tables and must have stayed empty
    // through all the cases.
    EXPECT_TRUE(store.changeRows().isEmpty());
}

// ---- change rows of a unit file ------------------------------------------------------------------

namespace
{

// One scenario for the change log. setUp seeds the tables through the store, not through records,
// so its rows leave nothing in the log; act then uses the records, and expected lists the log rows
// in the order in which they must appear.
struct ChangeCase {
    const char* name;
    std::function<void(Store&)> setUp;
    std::function<void(Production*)> act;
    QList<QVariantList> expected;
};

// Keeps the seed rows below short; it turns a Latin-1 literal into the QString that the store's
// helpers take.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

// The rule the cases share: an update or delete is logged when the record's key is at or below the
// MaxID of its own table, with one row per changed column for an update. Rows above MaxID change
// without a trace in the log.
TEST(LinedScriptRecordChangeLog, UnitFileRowsPerChange)
{
    const ChangeCase cases[] = {
        {"camera line: both columns",
         [](Store& st) {
             st.setMaxID(s("tblCameraLine"), 10);
             st.add(s("tblCameraLine"), {{s("CameraLineID"), 4}, {s("CameraID"), 1}, {s("TakeID"), 2}});
         },
         [](Production* p) {
             // Key 4 is within the MaxID of 10, and both columns really change, 1 to 3 and 2 to 5.
             // One save thus gives two rows, with CameraID ahead of TakeID.
             CameraLine line(4, p);
             line.setCameraID(3);
             line.setTakeID(5);
             line.save();
         },
         {changeRow("U", "tblCameraLine", 4, "CameraID"), changeRow("U", "tblCameraLine", 4, "TakeID")}},
        {"camera line part: yStart only",
         [](Store& st) {
             st.setMaxID(s("tblCameraLinePart"), 10);
             st.add(s("tblCameraLinePart"),
                    {{s("CameraLinePartID"), 4}, {s("LineType"), 1}, {s("yStart"), 10.0}});
         },
         [](Production* p) {
             // The UPDATE statement sets every column of the part except its key, yet the log
             // names only the one whose value changed, yStart from 10 to 20. LineType was seeded
             // but not edited and gets no row.
             CameraLinePart part(4, p);
             part.setYStart(20.0f);
             part.save();
         },
         {changeRow("U", "tblCameraLinePart", 4, "yStart")}},
        {"action note takes: the link's own key",
         [](Store& st) {
             // The limits are crossed on purpose. Link 12 is within 20 while its note 30 is above
             // 5; link 25 is above 20 while its note 3 is within 5. Only the change to link 12 is
             // logged, so the link's own key decides and not the note's.
             st.setMaxID(s("tblActionNoteTake"), 20);
             st.setMaxID(s("tblActionNote"), 5);
             st.add(s("tblActionNoteTake"),
                    {{s("ActionNoteTakeID"), 12}, {s("ActionNoteID"), 30}, {s("TakeID"), 1}});
             st.add(s("tblActionNoteTake"),
                    {{s("ActionNoteTakeID"), 25}, {s("ActionNoteID"), 3}, {s("TakeID"), 1}});
         },
         [](Production* p) {
             ActionNoteTake link12(12, p);
             link12.setTakeID(2);
             link12.save();
             // Deleting works the same way as updating: 25 is above the limit of 20, so the row
             // disappears and the log stays as it was.
             ActionNoteTake link25(25, p);
             link25.deleteFromDatabase();
         },
         {changeRow("U", "tblActionNoteTake", 12, "TakeID")}},
        {"dialogue change take within MaxID",
         [](Store& st) {
             // The same rule for the other kind of take link: 7 is within 10 and is logged, and
             // the parent key 40, though larger than 10, plays no part.
             st.setMaxID(s("tblDialogChangeTake"), 10);
             st.add(s("tblDialogChangeTake"),
                    {{s("DialogChangeTakeID"), 7}, {s("DialogChangeID"), 40}, {s("TakeID"), 1}});
         },
         [](Production* p) {
             DialogChangeTake link(7, p);
             link.setTakeID(2);
             link.save();
         },
         {changeRow("U", "tblDialogChangeTake", 7, "TakeID")}},
        {"attachment: title logged, object and preview not",
         [](Store& st) {
             st.setMaxID(s("tblAttachment"), 10);
             st.add(s("tblAttachment"), {{s("AttachmentID"), 2}, {s("Title"), s("Old")}});
         },
         [](Production* p) {
             Attachment attachment(2, p);
             // Both blob saves write to a row within MaxID, yet add nothing to the log; the title
             // edit after them shows that the same record does log its ordinary columns.
             attachment.saveObjectFromData(QByteArray("object"));
             attachment.saveThumbnail(QByteArray("preview"));
             attachment.setTitle(QStringLiteral("New"));
             attachment.save();
         },
         {changeRow("U", "tblAttachment", 2, "Title")}},
        {"attachment lines: within and above MaxID",
         [](Store& st) {
             st.setMaxID(s("tblAttachmentLine"), 5);
             st.add(s("tblAttachmentLine"), {{s("AttachmentLineID"), 5}, {s("AttachmentID"), 1}});
             st.add(s("tblAttachmentLine"), {{s("AttachmentLineID"), 6}, {s("AttachmentID"), 1}});
         },
         [](Production* p) {
             AttachmentLine line5(5, p);
             line5.setAttachmentID(9);
             line5.save();
             AttachmentLine line6(6, p);
             line6.setAttachmentID(9);
             line6.save();
             // Deleted after its own update was saved, so the log shows the U row before the D row
             // for the same key.
             line5.deleteFromDatabase();
         },
         {changeRow("U", "tblAttachmentLine", 5, "attachmentID"),
          changeRow("D", "tblAttachmentLine", 5, "")}},
        {"scene arrows and arrow takes",
         [](Store& st) {
             // Arrow 10 sits exactly on the limit and arrow 11 just above it. Both receive the
             // same note, so the key is the only reason why one is logged and the other isn't.
             // DrawnInSection is seeded to show that an untouched column stays out of the log.
             st.setMaxID(s("tblSceneArrow"), 10);
             st.setMaxID(s("tblSceneArrowTake"), 10);
             st.add(s("tblSceneArrow"),
                    {{s("SceneArrowID"), 10}, {s("SceneID"), 70}, {s("DrawnInSection"), 2}});
             st.add(s("tblSceneArrow"), {{s("SceneArrowID"), 11}, {s("SceneID"), 70}});
             st.add(s("tblSceneArrowTake"), {{s("SceneArrowTakeID"), 10}, {s("SceneArrowID"), 10}});
         },
         [](Production* p) {
             SceneArrow arrow10(10, p);
             arrow10.setNote(QStringLiteral("watch the door"));
             arrow10.save();
             SceneArrow arrow11(11, p);
             arrow11.setNote(QStringLiteral("watch the door"));
             arrow11.save();
             // The take link is judged by the limit of its own table, here also 10, and its delete
             // is logged under that table's name after the arrow's update.
             SceneArrowTake take10(10, p);
             take10.deleteFromDatabase();
         },
         {changeRow("U", "tblSceneArrow", 10, "Note"), changeRow("D", "tblSceneArrowTake", 10, "")}},
        {"colour only",
         [](Store& st) {
             // Covers two classes that hold a colour next to numeric columns. The ratio and the
             // end percentages are seeded with values other than zero, so a load or save that
             // altered them would add rows beyond the two for Color.
             st.setMaxID(s("tblSceneLine"), 10);
             st.setMaxID(s("tblAttachmentArrow"), 10);
             st.add(s("tblSceneLine"),
                    {{s("SceneLineID"), 3}, {s("Color"), s("0|0|0|255")}, {s("DrawnRatio"), 0.5}});
             st.add(s("tblAttachmentArrow"), {{s("AttachmentArrowID"), 3},
                                              {s("End2HorizontalPercentage"), 10.0},
                                              {s("End2VerticalPercentage"), 20.0}});
         },
         [](Production* p) {
             SceneLine line(3, p);
             line.setColor(QStringLiteral("255|0|0|255"));
             line.save();
             AttachmentArrow arrow(3, p);
             arrow.setColor(QStringLiteral("255|0|0|255"));
             arrow.save();
         },
         {changeRow("U", "tblSceneLine", 3, "Color"), changeRow("U", "tblAttachmentArrow", 3, "Color")}},
        {"scratch pad pages",
         [](Store& st) {
             // Page 3 is on the limit and page 4 above it, so only page 3 leaves rows, one for its
             // notes and one for its deletion.
             st.setMaxID(s("tblScratchPad"), 3);
             st.add(s("tblScratchPad"), {{s("ScratchPadID"), 3}, {s("Topic"), s("Props")}});
             st.add(s("tblScratchPad"), {{s("ScratchPadID"), 4}, {s("Topic"), s("Rain")}});
         },
         [](Production* p) {
             ScratchPad page3(3, p);
             page3.setNotes(QStringLiteral("umbrella"));
             page3.save();
             ScratchPad page4(4, p);
             page4.setNotes(QStringLiteral("hoses"));
             page4.save();
             page3.deleteFromDatabase();
             // The new page gets key 5, one above the highest existing key 4, and so lies beyond
             // the MaxID of 3. Its insert adds no log row; only the two rows of page 3 are
             // expected.
             ScratchPad page;
             page.setTopic(QStringLiteral("Wardrobe"));
             page.insertIntoDatabase(p);
             EXPECT_EQ(page.scratchPadID(), 5);
         },
         {changeRow("U", "tblScratchPad", 3, "Notes"), changeRow("D", "tblScratchPad", 3, "")}},
    };
    for (const ChangeCase& c : cases) {
        // A fresh store for each case keeps the log rows and MaxID values of one scenario out of
        // the next.
        Store store(testdb::Kind::UnitFile);
        c.setUp(store);
        ASSERT_FALSE(store.production()->isMainUnit());
        c.act(store.production());
        // Compares the whole log, so surplus rows, missing rows and a different order all fail the
        // case.
        EXPECT_EQ(store.changeRows(), c.expected) << c.name;
    }
}

// ---- insert statements that do not prepare ------------------------------------------------------

namespace
{

// Qt takes the message handler as a plain function pointer, which can't carry state, so the
// captured messages have to live outside the function.
QStringList capturedLog;

// Keeps the text alone and drops type and context; while this handler is installed, messages
// aren't passed on to the previous one.
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLog.append(message);
}

} // namespace

// The same failure shows up twice with different wording: the log gets SQLite's message behind
// "Error: ", and the exception wraps that message in a sentence about the failed preparation. The
// log line has to be written before the exception leaves the insert, or it would be missing here.
TEST(LinedScriptRecordFailures, InsertPrepareFailureIsLoggedBeforeItIsRaised)
{
    const std::pair<const char*, std::function<void(Production*)>> cases[] = {
        {"tblEntityAttachment", [](Production* p) { EntityAttachment().insertIntoDatabase(p); }},
        {"tblSceneLine", [](Production* p) { SceneLine().insertIntoDatabase(p); }},
        {"tblAttachmentLine", [](Production* p) { AttachmentLine().insertIntoDatabase(p); }},
    };
    for (const auto& [table, insertRow] : cases) {
        // A structured binding can't be captured by a lambda in C++17, so the function gets an
        // ordinary reference that the lambda below can capture.
        const auto& insert = insertRow;
        Store store;
        // SQLite resolves table names while preparing, so dropping the table makes the INSERT fail
        // at that step, before any value is bound or a row written. Each case needs its own store
        // because of this.
        testdb::exec(store.db(), QStringLiteral("DROP TABLE ") + QString::fromLatin1(table));
        // The list outlives the loop, and leftovers of an earlier table would otherwise be found
        // by first() below.
        capturedLog.clear();
        // The handler applies to the whole process, so it is swapped in just around the insert and
        // put back before the checks. That also keeps unrelated messages out of the captured list.
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);
        const DatabaseError error = recordtest::failure([&] { insert(store.production()); });
        qInstallMessageHandler(previous);
        // For tblSceneLine the log line reads "Error: no such table: tblSceneLine", and the
        // exception reads "Error: failed to prepare statement with message 'no such table:
        // tblSceneLine'."
        const QString message = QStringLiteral("no such table: ") + QString::fromLatin1(table);
        EXPECT_EQ(error.text(),
                  QStringLiteral("Error: failed to prepare statement with message '%1'.").arg(message))
            << table;
        // Stops here when nothing was logged, because first() must not be called on an empty list.
        ASSERT_FALSE(capturedLog.isEmpty()) << table;
        EXPECT_EQ(capturedLog.first(), QStringLiteral("Error: ") + message) << table;
    }
}

// ---- XML texts read back unchanged ---------------------------------------------------------------

TEST(LinedScriptRecordXml, EveryTextReadsBackUnchangedThroughAnXmlParser)
{
    // Contains the five characters that XML has predefined entities for: ampersand, both angle
    // brackets, and the double and single quote. An element written without escaping either breaks
    // the parse or comes back altered.
    const QString text = QStringLiteral("Tom & Jerry <run> \"now\" > 'later'");
    // Each entry pairs the text elements of a record with a function that fills them and returns
    // the XML. The names must be in the order in which xml() writes them, because the final check
    // compares lists; for the dialogue change that means LINKWORD before DIALOG, unlike the column
    // order in its table statements.
    const std::pair<QStringList, std::function<QString()>> cases[] = {
        {{QStringLiteral("LINKWORD"), QStringLiteral("NOTE")},
         [&] {
             ActionNote r;
             r.setLinkWord(text);
             r.setNote(text);
             return r.xml();
         }},
        {{QStringLiteral("CHARACTERNAME"), QStringLiteral("LINKWORD"), QStringLiteral("DIALOG")},
         [&] {
             DialogChange r;
             r.setCharacterName(text);
             r.setLinkWord(text);
             r.setDialog(text);
             return r.xml();
         }},
        {{QStringLiteral("TITLE"), QStringLiteral("DESCRIPTION"), QStringLiteral("FILENAME")},
         [&] {
             Attachment r;
             r.setTitle(text);
             r.setDescription(text);
             r.setFileName(text);
             return r.xml();
         }},
        {{QStringLiteral("PERCENTAGES"), QStringLiteral("COLOR")},
         [&] {
             // Percentages and colours normally hold structured values, but the setters take any
             // string, so these fields need the same escaping as free text.
             SceneLine r;
             r.setPercentages(text);
             r.setColor(text);
             return r.xml();
         }},
        {{QStringLiteral("COLOR"), QStringLiteral("NOTE")},
         [&] {
             SceneArrow r;
             r.setColor(text);
             r.setNote(text);
             return r.xml();
         }},
        {{QStringLiteral("PERCENTAGES"), QStringLiteral("COLOR")},
         [&] {
             AttachmentLine r;
             r.setPercentages(text);
             r.setColor(text);
             return r.xml();
         }},
        {{QStringLiteral("COLOR")},
         [&] {
             AttachmentArrow r;
             r.setColor(text);
             return r.xml();
         }},
        {{QStringLiteral("TOPIC"), QStringLiteral("NOTES")},
         [&] {
             ScratchPad r;
             r.setTopic(text);
             r.setNotes(text);
             return r.xml();
         }},
        {{QStringLiteral("DESCRIPTION")},
         [&] {
             SmartListItem r;
             r.setDescription(text);
             return r.xml();
         }},
    };
    for (const auto& [textElements, makeXml] : cases) {
        // A record's XML is a run of sibling elements without a parent, and a well-formed document
        // needs a single root, so one is wrapped around it.
        QXmlStreamReader reader(QStringLiteral("<RECORD>") + makeXml() + QStringLiteral("</RECORD>"));
        QStringList seen;
        // The first call steps into RECORD; the calls in the loop then visit its children one at a
        // time and return false at its end tag or on a parse error.
        reader.readNextStartElement();
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            // Read for every element, listed or not, because this moves the reader past the end
            // tag and on to the next sibling. It also raises an error if an element contains child
            // elements, which the check after the loop would report.
            const QString content = reader.readElementText();
            if (textElements.contains(name)) {
                EXPECT_EQ(content, text) << name.toStdString();
                seen.append(name);
            }
        }
        // The loop ends in the same way on a parse error as at the normal end, so the error state
        // has to be asked for separately.
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        // Without this, an element that xml() left out would go unnoticed, since the content check
        // runs only for elements that were met. It also catches one that is written twice or out
        // of order.
        EXPECT_EQ(seen, textElements);
    }
}
