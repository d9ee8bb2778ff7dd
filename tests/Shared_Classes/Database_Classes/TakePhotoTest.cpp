// TakePhoto: the image kept in the blob column, apart from the ordinary columns, and the XML.
#include "Shared_Classes/Database_Classes/TakePhoto.h"

#include "support/RecordStore.h"

#include <gtest/gtest.h>

using recordtest::Store;

namespace
{

// Asks SQLite for the storage class of the column. getPhoto() turns a NULL into an empty buffer,
// so only this query can show that NULL was really stored.
QVariant photoType(Store& store, qint64 key)
{
    return store.value(QStringLiteral("SELECT typeof(Photo) FROM tblTakePhoto WHERE TakePhotoID=?"), {key});
}

} // namespace

TEST(TakePhotoImage, SavedAndReadApartFromTheColumns)
{
    Store store;
    TakePhoto photo;
    photo.setTakeID(3);
    photo.setFileName(QStringLiteral("shot.jpg"));
    // The insert gives the object its row key, which the image calls below depend on.
    photo.insertIntoDatabase(store.production());
    ASSERT_GT(photo.takePhotoID(), 0);
    // The flag is cleared here so that the later isDirty() check speaks for savePhoto() alone.
    photo.setIsDirty(false);

    const std::optional<QByteArray> none = photo.getPhoto();
    ASSERT_TRUE(none.has_value()) << "a row without a photo answers an empty buffer";
    EXPECT_TRUE(none->isEmpty());

    {
        // The length is given because the fourth byte is zero: four bytes plus "jpeg" make 8,
        // while a constructor without a length would stop after three.
        QByteArray bytes("\xff\xd8\xff\x00jpeg", 8);
        photo.savePhoto(bytes);
        bytes.fill('x'); // the stored image does not depend on the caller's buffer
    }
    EXPECT_EQ(photo.getPhoto(), QByteArray("\xff\xd8\xff\x00jpeg", 8));
    EXPECT_FALSE(photo.isDirty());

    // Saving and loading the columns leaves the image alone.
    photo.setFileName(QStringLiteral("other.jpg"));
    // Here save() writes the new file name. The image is then read through a second object, so it
    // comes from the row and not from anything the first object holds.
    photo.save();
    const TakePhoto loaded(photo.takePhotoID(), store.production());
    EXPECT_EQ(loaded.fileName(), QStringLiteral("other.jpg"));
    EXPECT_EQ(loaded.getPhoto(), QByteArray("\xff\xd8\xff\x00jpeg", 8));

    // Passing nullopt clears the image by storing NULL, after which getPhoto() answers an empty
    // buffer because the row still exists.
    photo.savePhoto(std::nullopt);
    EXPECT_EQ(photoType(store, photo.takePhotoID()), QStringLiteral("null"));
    EXPECT_EQ(photo.getPhoto(), QByteArray());

    // Without a row the answer is an unset optional, which lets callers tell a missing row from a
    // row without an image.
    const TakePhoto missing(photo.takePhotoID() + 100, store.production());
    EXPECT_FALSE(missing.getPhoto().has_value());
}

TEST(TakePhotoImage, AReadOnlyFileKeepsItsImageAndLogsNothing)
{
    Store store(testdb::Kind::UnitFile);
    store.add(QStringLiteral("tblTakePhoto"),
              {{QStringLiteral("TakePhotoID"), 5}, {QStringLiteral("Photo"), QByteArray("old")}});
    store.setMaxID(QStringLiteral("tblTakePhoto"), 10);
    TakePhoto photo(5, store.readOnly());
    // On a read-only production savePhoto() returns without raising, so the caller gets no sign
    // that the new bytes were dropped.
    photo.savePhoto(QByteArray("new"));
    EXPECT_EQ(photo.getPhoto(), QByteArray("old"));
    EXPECT_TRUE(store.changeRows().isEmpty());
}

TEST(TakePhotoImage, AFailedWriteRaisesAndLogsNothing)
{
    Store store(testdb::Kind::UnitFile);
    store.add(QStringLiteral("tblTakePhoto"),
              {{QStringLiteral("TakePhotoID"), 5}, {QStringLiteral("Photo"), QByteArray("old")}});
    store.setMaxID(QStringLiteral("tblTakePhoto"), 10);
    store.exec(QStringLiteral("CREATE TRIGGER refusePhoto BEFORE UPDATE ON tblTakePhoto BEGIN "
                              "SELECT RAISE(ABORT, 'photo refused'); END"));
    TakePhoto photo(5, store.production());
    // The refused update raises instead of being logged and retried as in Shot's save(). No change
    // row may be left behind, since it would report an image that was not written.
    const DatabaseError error = recordtest::failure([&photo] { photo.savePhoto(QByteArray("new")); });
    EXPECT_EQ(error.text(), QStringLiteral("Error: failed to save with message 'photo refused'."));
    EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Database_Classes/TakePhoto"));
    EXPECT_EQ(photo.getPhoto(), QByteArray("old"));
    EXPECT_TRUE(store.changeRows().isEmpty());
}

TEST(TakePhotoXml, TheLastPathComponentAndNeverTheImage)
{
    Store store;
    TakePhoto photo;
    photo.setTakePhotoID(0);
    photo.setTakeID(3);
    // Only the part after the last slash reaches the XML, here "c.jpg".
    photo.setFileName(QStringLiteral("a/b/c.jpg"));
    photo.setExportedForViewer(1);
    photo.insertIntoDatabase(store.production());
    // The image is stored before xml() is called, so its absence from the text is a real result
    // and not due to an empty column.
    photo.savePhoto(QByteArray("JPEGBYTES"));
    // The key was 0 until the insert assigned one, so the expected text takes it from the object.
    EXPECT_EQ(photo.xml(),
              QStringLiteral("<TAKEPHOTOID>%1</TAKEPHOTOID><TAKEID>3</TAKEID><FILENAME>c.jpg</FILENAME>"
                             "<EXPORTEDFORVIEWER>1</EXPORTEDFORVIEWER>")
                  .arg(photo.takePhotoID()));

    // A name without a slash is kept whole, and its ampersand is escaped.
    photo.setFileName(QStringLiteral("plain & simple.jpg"));
    EXPECT_TRUE(photo.xml().contains(QStringLiteral("<FILENAME>plain &amp; simple.jpg</FILENAME>")));
}
