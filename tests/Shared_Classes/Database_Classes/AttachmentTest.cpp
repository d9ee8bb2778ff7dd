// Attachment and EntityAttachment: the blob operations on the object and its preview, writing the
// object to a file, the XML, the comparators and the delete of the attachment's row alone.
#include "Shared_Classes/Database_Classes/Attachment.h"

#include "Shared_Classes/Database_Classes/EntityAttachment.h"
#include "support/RecordStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

// The start of a one-page PDF, bytes that hold a NUL and high bytes as real files do.
const char pdfText[] = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n\0trailer\n";
// The length is given explicitly because the text holds a NUL: built from the pointer alone, the
// array would end after "endobj". The 1 taken off is the terminator that sizeof counts in, which
// leaves 60 bytes.
const QByteArray pdfBytes(pdfText, sizeof(pdfText) - 1);

// A failed ASSERT leaves only this helper, not the calling test, which runs on with the failure
// recorded. The file is closed when the QFile goes out of scope, so the bytes are on disk by the
// time the caller reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Starts a test with one stored attachment and an empty folder. The member order matters: the
// store is built before the constructor body inserts into it, and it is destroyed last, after the
// attachment that was inserted through its production.
struct AttachmentFile {
    AttachmentFile()
    {
        attachment.setTitle(QStringLiteral("Floor plan"));
        attachment.setObjectType(4);
        attachment.setFileName(QStringLiteral("floor plan, act 2.pdf"));
        attachment.insertIntoDatabase(store.production());
    }
    Store store;
    QTemporaryDir folder;
    Attachment attachment;
};

} // namespace

TEST(AttachmentBlobs, AnInsertedAttachmentHasEmptyObjectAndPreview)
{
    AttachmentFile file;
    // Empty bytes mean that the row exists but holds no content. A missing row answers nullopt
    // instead, so callers can tell the two apart.
    EXPECT_EQ(file.attachment.getObject(), std::optional<QByteArray>(QByteArray()));
    EXPECT_EQ(file.attachment.getThumbnail(), std::optional<QByteArray>(QByteArray()));
}

TEST(AttachmentBlobs, ObjectAndPreviewRoundTripWithoutTouchingTheColumns)
{
    AttachmentFile file;
    // Cleared by hand so that the check after the two saves can only fail if a blob save itself
    // marks the record.
    file.attachment.setIsDirty(false);
    EXPECT_TRUE(file.attachment.saveObjectFromData(pdfBytes));
    EXPECT_TRUE(file.attachment.saveThumbnail(QByteArray("\x89PNG", 4)));
    EXPECT_FALSE(file.attachment.isDirty());
    // A second object loaded by key has to fetch the blobs from the database, so nothing
    // remembered by the first object can make the check pass.
    const Attachment reloaded(file.attachment.attachmentID(), file.store.production());
    EXPECT_EQ(reloaded.getObject(), std::optional<QByteArray>(pdfBytes));
    EXPECT_EQ(reloaded.getThumbnail(), std::optional<QByteArray>(QByteArray("\x89PNG", 4)));
    EXPECT_EQ(reloaded.title(), record::Text(QStringLiteral("Floor plan")));

    // Saving nullopt writes SQL NULL, which the raw query confirms. Reading it back gives empty
    // bytes, so getObject does not distinguish a NULL object from an empty one.
    EXPECT_TRUE(file.attachment.saveObjectFromData(std::nullopt));
    EXPECT_EQ(testdb::scalar(file.store.db(), QStringLiteral("SELECT Object IS NULL FROM tblAttachment")),
              QVariant(qint64(1)));
    EXPECT_EQ(file.attachment.getObject(), std::optional<QByteArray>(QByteArray()));
}

TEST(AttachmentBlobs, AKeyWithoutARowAnswersNothingAndWritesNoFile)
{
    AttachmentFile file;
    const QString target = file.folder.filePath(QStringLiteral("existing.pdf"));
    // The target already has content, because a failed export must neither empty the file nor
    // replace it.
    writeFile(target, QByteArray("keep me"));
    const Attachment missing(999, file.store.production());
    EXPECT_EQ(missing.getObject(), std::nullopt);
    EXPECT_EQ(missing.getThumbnail(), std::nullopt);
    EXPECT_FALSE(missing.getAttachmentToFile(target));
    EXPECT_EQ(testdb::fileBytes(target), QByteArray("keep me"));
    // The folder listing also catches a partial or temporary file left beside the target.
    EXPECT_EQ(QDir(file.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("existing.pdf")});
}

TEST(AttachmentBlobs, TheObjectIsWrittenToAFileWhole)
{
    AttachmentFile file;
    file.attachment.saveObjectFromData(pdfBytes);
    const QString target = file.folder.filePath(QStringLiteral("out.pdf"));
    // The old content is 500 bytes against the 60 of the object. A write that did not replace the
    // whole file would leave 440 bytes of the old text at the end.
    writeFile(target, QByteArray(500, 'x'));
    EXPECT_TRUE(file.attachment.getAttachmentToFile(target));
    EXPECT_EQ(testdb::fileBytes(target), pdfBytes);
    EXPECT_EQ(QDir(file.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.pdf")});
}

TEST(AttachmentBlobs, FilesThatCannotBeWrittenOrAreTheProductionAnswerFalse)
{
    AttachmentFile file;
    file.attachment.saveObjectFromData(pdfBytes);
    // The production file's bytes are kept first, since exporting an attachment over its own
    // database would destroy it. The refusal must leave them identical.
    const QByteArray production = testdb::fileBytes(file.store.file().path());
    EXPECT_FALSE(file.attachment.getAttachmentToFile(file.store.file().path()));
    EXPECT_EQ(testdb::fileBytes(file.store.file().path()), production);
    // A missing folder is not created for the export; the call just answers false.
    EXPECT_FALSE(
        file.attachment.getAttachmentToFile(file.folder.filePath(QStringLiteral("no folder/out.pdf"))));
    EXPECT_FALSE(file.attachment.getAttachmentToFile(QString()));
}

TEST(AttachmentBlobs, SavingFromAFileStoresItsBytesAndAnUnreadableFileKeepsTheObject)
{
    AttachmentFile file;
    const QString source = file.folder.filePath(QStringLiteral("scan.pdf"));
    writeFile(source, pdfBytes);
    EXPECT_TRUE(file.attachment.saveObjectFromFile(source));
    EXPECT_EQ(file.attachment.getObject(), std::optional<QByteArray>(pdfBytes));

    EXPECT_FALSE(file.attachment.saveObjectFromFile(file.folder.filePath(QStringLiteral("missing.pdf"))));
    // A folder exists but cannot be read as a file, so it takes a different path from the missing
    // file above. Neither failure may touch the object stored before.
    EXPECT_FALSE(file.attachment.saveObjectFromFile(file.folder.path()));
    EXPECT_EQ(file.attachment.getObject(), std::optional<QByteArray>(pdfBytes));
}

TEST(AttachmentBlobs, AFailedWriteRaisesAndAReadOnlyFileAnswersFalse)
{
    AttachmentFile file;
    // The trigger refuses updates of the Thumbnail column only, which makes saveThumbnail fail
    // inside the database. Its message has to come through in the error text.
    testdb::exec(file.store.db(),
                 QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Thumbnail ON tblAttachment "
                                "BEGIN SELECT RAISE(ABORT, 'no previews'); END"));
    const DatabaseError error = recordtest::failure([&] { file.attachment.saveThumbnail(QByteArray("p")); });
    EXPECT_EQ(error.text(), QStringLiteral("Error: failed to save with message 'no previews'."));

    const qint64 key = file.attachment.attachmentID();
    Production* readOnly = file.store.readOnly();
    Attachment stored(key, readOnly);
    // A read-only file is reported by the return value, while a write the database refuses raises
    // a DatabaseError. Code that saves blobs has to deal with both.
    EXPECT_FALSE(stored.saveObjectFromData(pdfBytes));
    EXPECT_EQ(stored.getObject(), std::optional<QByteArray>(QByteArray()));
}

TEST(AttachmentXml, SevenElementsAndTheWholeFileName)
{
    AttachmentFile file;
    file.attachment.setDescription(QStringLiteral("Kitchen & hall"));
    file.attachment.setUseAsScriptFlag(1);
    file.attachment.setSortOrder(3);
    // The ampersand of the description is escaped, while the comma and spaces in the file name
    // pass through unchanged. %1 stands for the key, which the insert assigned.
    EXPECT_EQ(file.attachment.xml(),
              QStringLiteral("<ATTACHMENTID>%1</ATTACHMENTID><TITLE>Floor plan</TITLE>"
                             "<DESCRIPTION>Kitchen &amp; hall</DESCRIPTION><OBJECTTYPE>4</OBJECTTYPE>"
                             "<USEASSCRIPTFLAG>1</USEASSCRIPTFLAG><FILENAME>floor plan, act 2.pdf</FILENAME>"
                             "<SORTORDER>3</SORTORDER>")
                  .arg(file.attachment.attachmentID()));
}

TEST(AttachmentSort, TitlesWithoutCaseAndLinksBySortOrder)
{
    Attachment apple;
    apple.setTitle(QStringLiteral("apple"));
    Attachment banana;
    banana.setTitle(QStringLiteral("Banana"));
    Attachment bananaUpper;
    bananaUpper.setTitle(QStringLiteral("BANANA"));
    // A comparison by character code would put "Banana" first, as capitals come before small
    // letters; ignoring case puts "apple" first.
    EXPECT_EQ(apple.sortByTitle(banana), record::Ordering::Ascending);
    EXPECT_EQ(banana.sortByTitle(apple), record::Ordering::Descending);
    EXPECT_EQ(banana.sortByTitle(bananaUpper), record::Ordering::Same);

    EntityAttachment first;
    first.setSortOrder(2);
    EntityAttachment second;
    second.setSortOrder(2);
    EXPECT_EQ(first.sortEntityAttachmentsBySortOrder(second), record::Ordering::Same);
    second.setSortOrder(5);
    EXPECT_EQ(first.sortEntityAttachmentsBySortOrder(second), record::Ordering::Ascending);
    EXPECT_EQ(second.sortEntityAttachmentsBySortOrder(first), record::Ordering::Descending);
    banana.setSortOrder(1);
    // The apple attachment never had its sort order set, so its default has to sort before 1.
    EXPECT_EQ(apple.sortAttachmentsBySortOrder(banana), record::Ordering::Ascending);
}

TEST(AttachmentDelete, OnlyTheAttachmentsOwnRowGoes)
{
    AttachmentFile file;
    const qint64 key = file.attachment.attachmentID();
    // The link, line and arrow rows all carry the attachment's key, and all three outlive the
    // delete below. Code that wants them gone has to remove them itself.
    EntityAttachment link;
    link.setAttachmentID(key);
    link.setEntityID(12);
    link.setEntityType(1);
    link.insertIntoDatabase(file.store.production());
    file.store.add(QStringLiteral("tblAttachmentLine"), {{QStringLiteral("AttachmentID"), key}});
    file.store.add(QStringLiteral("tblAttachmentArrow"), {{QStringLiteral("AttachmentID"), key}});

    file.attachment.deleteFromDatabase();
    EXPECT_EQ(file.store.count(QStringLiteral("tblAttachment")), 0);
    EXPECT_EQ(file.store.count(QStringLiteral("tblEntityAttachment")), 1);
    EXPECT_EQ(file.store.count(QStringLiteral("tblAttachmentLine")), 1);
    EXPECT_EQ(file.store.count(QStringLiteral("tblAttachmentArrow")), 1);
}

TEST(EntityAttachmentSelected, IsNeverSavedAndMarksNothing)
{
    Store store;
    EntityAttachment link;
    link.insertIntoDatabase(store.production());
    link.setIsDirty(false);
    link.setSelected(true);
    EXPECT_TRUE(link.selected());
    EXPECT_FALSE(link.isDirty());
    // Loading the same row again gives an unselected link, so the selection lives only in the
    // object it was set on.
    EXPECT_FALSE(EntityAttachment(link.entityAttachmentID(), store.production()).selected());
}
