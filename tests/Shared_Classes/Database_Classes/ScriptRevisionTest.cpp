// ScriptRevision: the values of a new revision, its dates on the way in and out, and its xml.
#include "Shared_Classes/Database_Classes/ScriptRevision.h"

#include "platform/core/LocalizedStrings.h"
#include "store/Utilities.h"
#include "support/RecordStore.h"

#include <QDate>

using record::Ordering;
using recordtest::Store;

namespace
{

// The pattern goes to QDate, where MM is the month and mm would be minutes. The tests ask for
// MM/dd/yyyy to get the form a record holds and for yyyy-MM-dd to get the form the table stores.
QString today(const char* pattern)
{
    return QDate::currentDate().toString(QString::fromLatin1(pattern));
}

// Writes the row without going through ScriptRevision, with both dates as raw column text, so that
// a test can store text that is no date. BLUE and COPY 7 differ from the values of a new revision,
// so a load that left those in place would show.
void addRevision(Store& file, qint64 key, const char* revisionDate, const char* importDate)
{
    file.add(QStringLiteral("tblScriptRevision"),
             {{QStringLiteral("ScriptRevisionID"), key},
              {QStringLiteral("Description"), QStringLiteral("BLUE")},
              {QStringLiteral("RevisionDate"), QString::fromLatin1(revisionDate)},
              {QStringLiteral("ImportDate"), QString::fromLatin1(importDate)},
              {QStringLiteral("Watermark"), QStringLiteral("COPY 7")}});
}

} // namespace

TEST(ScriptRevisionRecord, ANewRevisionIsTheLatestOfTodayAndDirty)
{
    const ScriptRevision revision;
    EXPECT_TRUE(revision.isDirty());
    EXPECT_EQ(revision.scriptRevisionID(), 0);
    EXPECT_EQ(revision.description(), LocalizedStrings::text("LATESTREVISION"));
    EXPECT_EQ(revision.description_OV(), LocalizedStrings::text("LATESTREVISION"));
    EXPECT_EQ(revision.revisionDate(), today("MM/dd/yyyy"));
    EXPECT_EQ(revision.revisionDate_OV(), today("MM/dd/yyyy"));
    // The import date is an optional, and here it holds an empty string. That is not the same as
    // holding no value, which is what a stored text that is no date gives.
    EXPECT_EQ(revision.importDate(), QStringLiteral(""));
    EXPECT_EQ(revision.watermark(), QStringLiteral(""));
}

TEST(ScriptRevisionRecord, AnInsertedRevisionStoresTodayAndTheEmptyImportDate)
{
    Store file;
    ScriptRevision revision;
    revision.insertIntoDatabase(file.production());
    // The insert gives the record its key. The assert stops the test here because the query below
    // finds the row by that key.
    ASSERT_GT(revision.scriptRevisionID(), 0);
    EXPECT_EQ(file.rows(QStringLiteral(
                            "SELECT Description,RevisionDate,ImportDate,Watermark FROM tblScriptRevision "
                            "WHERE ScriptRevisionID=?"),
                        {revision.scriptRevisionID()}),
              (QList<QVariantList>{{LocalizedStrings::text("LATESTREVISION"),
                                    QString(today("yyyy-MM-dd") + QStringLiteral(" 00:00:00")),
                                    QStringLiteral("0001-01-01 00:00:00"), QStringLiteral("")}}));
}

TEST(ScriptRevisionRecord, StoredDatesLoadInTheirHeldForm)
{
    Store file;
    addRevision(file, 5, "2024-03-14 00:00:00", "0001-01-01 00:00:00");
    const ScriptRevision revision(5, file.production());
    EXPECT_FALSE(revision.isDirty());
    EXPECT_EQ(revision.description(), QStringLiteral("BLUE"));
    EXPECT_EQ(revision.revisionDate(), QStringLiteral("03/14/2024"));
    EXPECT_EQ(revision.revisionDate_OV(), QStringLiteral("03/14/2024"));
    EXPECT_EQ(revision.importDate(), QStringLiteral("")); // an open revision
    EXPECT_EQ(revision.importDate_OV(), QStringLiteral(""));
    EXPECT_EQ(revision.watermark(), QStringLiteral("COPY 7"));
    // The revision date is written in the locale's short form, so the expected text is built with
    // the same helper instead of a fixed string.
    EXPECT_EQ(revision.xml(),
              QStringLiteral("<SCRIPTREVISIONID>5</SCRIPTREVISIONID><DESCRIPTION>BLUE</DESCRIPTION>"
                             "<REVISIONDATE>") +
                  Utilities::localizedShortDateStringForDays(1, QStringLiteral("03/14/2024")) +
                  QStringLiteral("</REVISIONDATE><IMPORTDATE></IMPORTDATE><WATERMARK>COPY 7</WATERMARK>"));
}

TEST(ScriptRevisionRecord, AStoredDateThatIsNoDateLoadsAsNoneAndIsStoredAsTheEmptyDate)
{
    Store file;
    addRevision(file, 5, "2024-03-14 00:00:00", "last tuesday");
    ScriptRevision revision(5, file.production());
    EXPECT_FALSE(revision.importDate().has_value());
    EXPECT_FALSE(revision.importDate_OV().has_value());
    EXPECT_TRUE(revision.xml().contains(QStringLiteral("<IMPORTDATE></IMPORTDATE>")));
    // Going from COPY 7 to empty gives the save a change to write. Neither date is set, so the row
    // shows what a save makes of dates just as they were loaded.
    revision.setWatermark(QStringLiteral(""));
    revision.save();
    EXPECT_EQ(file.rows(QStringLiteral(
                  "SELECT RevisionDate,ImportDate FROM tblScriptRevision WHERE ScriptRevisionID=5")),
              (QList<QVariantList>{
                  {QStringLiteral("2024-03-14 00:00:00"), QStringLiteral("0001-01-01 00:00:00")}}));
}

TEST(ScriptRevisionRecord, SortByKey)
{
    ScriptRevision a;
    ScriptRevision b;
    a.setScriptRevisionID(3);
    b.setScriptRevisionID(3);
    // The answer is seen from the object the method is called on: 3 against 4 is Ascending, and 4
    // against 3 is Descending. The keys are set in memory, so no store is needed.
    EXPECT_EQ(a.sortByScriptRevisionID(b), Ordering::Same);
    b.setScriptRevisionID(4);
    EXPECT_EQ(a.sortByScriptRevisionID(b), Ordering::Ascending);
    EXPECT_EQ(b.sortByScriptRevisionID(a), Ordering::Descending);
}
