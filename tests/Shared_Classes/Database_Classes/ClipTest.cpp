// Clip: its defaults, the wall-clock times held in display form, the recorded time, and its XML.
#include "Shared_Classes/Database_Classes/Clip.h"

#include "support/RecordStore.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>

using recordtest::Store;

namespace
{

// Reads the columns straight from the table, past the Clip class, to show the stored form and not
// the display form. When no row has the key, value(0) gives an empty list, so the comparison fails
// instead of reading out of range.
QVariantList storedTimes(Store& store, qint64 key)
{
    return testdb::rows(
               store.db(),
               QStringLiteral("SELECT StartDateTime,EndDateTime,ClipStatus FROM tblClip WHERE ClipID=?"),
               {key})
        .value(0);
}

} // namespace

// An unset time has two forms: the empty text in the object and year 1, "0001-01-01 00:00:00", in
// the table. A new clip must be written with the second.
TEST(ClipDefaults, ANewClipIsActiveAndStoresTheEmptyTimes)
{
    Store store;
    Clip clip;
    EXPECT_EQ(clip.clipStatus(), QStringLiteral("Active"));
    EXPECT_EQ(clip.clipStatus_OV(), QStringLiteral("Active"));
    // The select type's text has no value on a new clip, unlike the times, which are empty texts.
    EXPECT_FALSE(clip.selectTypeDescription().has_value());
    EXPECT_EQ(clip.startDateTime(), QStringLiteral(""));
    EXPECT_EQ(clip.timeCodeIn_OV(), QStringLiteral(""));

    clip.insertIntoDatabase(store.production());
    // The insert gives the clip its key. Without one the lookup below would find no row, so the
    // test stops here.
    ASSERT_GT(clip.clipID(), 0);
    EXPECT_EQ(storedTimes(store, clip.clipID()),
              (QVariantList{QStringLiteral("0001-01-01 00:00:00"), QStringLiteral("0001-01-01 00:00:00"),
                            QStringLiteral("Active")}));
}

// Loading turns "2019-03-04 08:15:00" into "03/04/2019 08:15:00" and saving turns it back. Both
// directions have to agree, or each load and save would alter the times.
TEST(ClipTimes, StoredTimesLoadInDisplayFormAndGoBackUnchanged)
{
    Store store;
    const qint64 key = store.add(QStringLiteral("tblClip"),
                                 {{QStringLiteral("StartDateTime"), QStringLiteral("2019-03-04 08:15:00")},
                                  {QStringLiteral("EndDateTime"), QStringLiteral("0001-01-01 00:00:00")}});
    {
        Clip clip(key, store.production());
        EXPECT_EQ(clip.startDateTime(), QStringLiteral("03/04/2019 08:15:00"));
        EXPECT_EQ(clip.startDateTime_OV(), QStringLiteral("03/04/2019 08:15:00"));
        EXPECT_EQ(clip.endDateTime(), QStringLiteral(""));
        EXPECT_FALSE(clip.isDirty());
        // An unrelated column is changed so that save() has something to write. The times
        // themselves are never set, so any difference in them would come from the conversion.
        clip.setComments(QStringLiteral("soft focus"));
        clip.save();
    }
    // Only the two times are compared; the third column is the status, which this row was not
    // given.
    EXPECT_EQ(storedTimes(store, key).mid(0, 2),
              (QVariantList{QStringLiteral("2019-03-04 08:15:00"), QStringLiteral("0001-01-01 00:00:00")}));

    // A NULL (as older files may hold) loads as the empty text.
    store.exec(QStringLiteral("CREATE TABLE tblClipNulls AS SELECT * FROM tblClip"));
    // A table made with AS SELECT takes over column names but no constraints such as NOT NULL.
    // Rebuilding tblClip this way lets its time columns hold NULL.
    store.exec(QStringLiteral("DROP TABLE tblClip"));
    // WHERE 0 matches no row, so only the columns are carried over and the new table starts empty.
    store.exec(QStringLiteral("CREATE TABLE tblClip AS SELECT * FROM tblClipNulls WHERE 0"));
    store.exec(
        QStringLiteral("INSERT INTO tblClip (ClipID, StartDateTime, EndDateTime) VALUES (3, NULL, NULL)"));
    Clip nulls(3, store.production());
    EXPECT_EQ(nulls.startDateTime(), QStringLiteral(""));
    EXPECT_EQ(nulls.endDateTime(), QStringLiteral(""));
    // Turning NULL into an empty text happens within the load and does not count as a change, so
    // merely opening such a clip gives no reason to save it.
    EXPECT_FALSE(nulls.isDirty());
}

TEST(ClipSetters, RecordedTimeChangesOnADifferentValueOrANaN)
{
    Clip clip;
    clip.setRecordedTime(0.0f);
    EXPECT_FALSE(clip.isDirty());
    clip.setRecordedTime(12.5f);
    EXPECT_TRUE(clip.isDirty());

    Clip held;
    held.setRecordedTime(NAN);
    EXPECT_TRUE(held.isDirty());
    // The mark is cleared while NaN stays held, so the second call sets the very value already
    // there. It still counts as a change, because NaN compares unequal to itself.
    held.setIsDirty(false);
    held.setRecordedTime(NAN);
    EXPECT_TRUE(held.isDirty()) << "a NaN never equals the held value";

    Clip display;
    display.setSelectTypeDescription(QStringLiteral("Print"));
    EXPECT_FALSE(display.isDirty());
}

TEST(ClipXml, ElementsInOrderWithDisplayTimesAndWholeSeconds)
{
    // Kept alive for the whole test: the date in the xml is compared with one formatted by the
    // default QLocale, so both must be made under the same locale.
    const recordtest::PinnedLocale locale;
    Clip clip;
    clip.setClipID(7);
    clip.setTimeCodeIn(QStringLiteral("01:00:00:00"));
    clip.setStartDateTime(QStringLiteral("03/04/2019 08:15:00"));
    // 12.9 goes out as 12: the fraction is cut off, where rounding would give 13.
    clip.setRecordedTime(12.9f);
    clip.setComments(QStringLiteral("Smith & <Sons>"));
    const QString xml = clip.xml();

    EXPECT_EQ(recordtest::elementNames(xml),
              (QStringList{"CLIPID", "TAKECAMERASETTINGID", "TIMECODEIN", "TIMECODEOUT", "STARTDATETIME",
                           "ENDDATETIME", "CAMERAROLLID", "SOUNDROLL", "RECORDEDTIME", "COMMENTS",
                           "SELECTTYPEID", "SELECTCOMMENTS", "CLIPNUMBER", "CLIPSTATUS", "TAKECOMPLETE",
                           "TECHNICALCOMMENTS", "TAILSLATE"}));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<CLIPID>7</CLIPID><TAKECAMERASETTINGID>0</TAKECAMERASETTINGID>"
                                              "<TIMECODEIN>01:00:00:00</TIMECODEIN>")));
    // Only the date part follows the locale; the time of day stays "08:15:00". The expected text
    // is computed, so no short format is written into the test.
    const QString shortDate = QLocale().toString(QDate(2019, 3, 4), QLocale::ShortFormat);
    EXPECT_TRUE(xml.contains(QStringLiteral("<STARTDATETIME>") + shortDate +
                             QStringLiteral(" 08:15:00</STARTDATETIME>")))
        << xml.toStdString();
    // An unset time keeps its element, with nothing inside. The year 1 used in the table does not
    // appear in the xml.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ENDDATETIME></ENDDATETIME>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<RECORDEDTIME>12</RECORDEDTIME>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<COMMENTS>Smith &amp; &lt;Sons&gt;</COMMENTS>")));
    EXPECT_TRUE(
        xml.endsWith(QStringLiteral("<CLIPSTATUS>Active</CLIPSTATUS><TAKECOMPLETE>0</TAKECOMPLETE>"
                                    "<TECHNICALCOMMENTS></TECHNICALCOMMENTS><TAILSLATE>0</TAILSLATE>")));
}

// Keys 4 and 4 answer Descending both ways, and 4 against 5 answers Ascending. Sound rolls compare
// as text without case, so "s12" and "S12" tie.
TEST(ClipSort, KeysNeverAnswerSameAndSoundRollsIgnoreCase)
{
    Clip a;
    a.setClipID(4);
    Clip b;
    b.setClipID(4);
    EXPECT_EQ(a.sortByClipID(b), record::Ordering::Descending);
    EXPECT_EQ(b.sortByClipID(a), record::Ordering::Descending);
    b.setClipID(5);
    EXPECT_EQ(a.sortByClipID(b), record::Ordering::Ascending);

    a.setSoundRoll(QStringLiteral("s12"));
    b.setSoundRoll(QStringLiteral("S12"));
    EXPECT_EQ(a.sortBySoundRoll(b), record::Ordering::Same);
}
