// EighthsChanged: its row, the change date on the way in and out, its ordering and its xml.
#include "Shared_Classes/Database_Classes/EighthsChanged.h"

#include "store/RecordSort.h"
#include "store/Utilities.h"
#include "support/RecordStore.h"

using record::Ordering;
using recordtest::Store;

namespace
{

// Fills in just the key and the scene number, the two values the sort test below compares; no
// production is involved, so the other fields keep their defaults.
EighthsChanged entry(qint64 key, const char* sceneNumber)
{
    EighthsChanged e;
    e.setEighthsChangedID(key);
    e.setSceneNumber(QString::fromLatin1(sceneNumber));
    return e;
}

} // namespace

TEST(EighthsChangedRecord, ARowLoadsWithItsDateInTheHeldForm)
{
    Store file;
    file.add(QStringLiteral("tblEighthsChanged"),
             {{QStringLiteral("EighthsChangedID"), 5},
              {QStringLiteral("ShootDayID"), 2},
              {QStringLiteral("SceneNumber"), QStringLiteral("12A")},
              {QStringLiteral("ChangeType"), 3},
              {QStringLiteral("Method"), QStringLiteral("M")},
              {QStringLiteral("Eighths"), 6},
              {QStringLiteral("ChangeDate"), QStringLiteral("2024-03-14 00:00:00")},
              {QStringLiteral("ScriptRevisionID"), 4}});
    // The row stores "2024-03-14 00:00:00" and the loaded record holds "03/14/2024". Loading must
    // not count as an edit, hence the check that the record is clean.
    const EighthsChanged loaded(5, file.production());
    EXPECT_FALSE(loaded.isDirty());
    EXPECT_EQ(loaded.changeDate(), QStringLiteral("03/14/2024"));
    EXPECT_EQ(loaded.changeDate_OV(), QStringLiteral("03/14/2024"));
    // The expected date is built with the same Utilities call instead of a literal, so this pins
    // the element order and the arguments of the conversion, not the text that the conversion
    // returns.
    EXPECT_EQ(loaded.xml(),
              QStringLiteral("<EIGHTHSCHANGEDID>5</EIGHTHSCHANGEDID><SHOOTDAYID>2</SHOOTDAYID>"
                             "<SCENENUMBER>12A</SCENENUMBER><CHANGETYPE>3</CHANGETYPE><METHOD>M</METHOD>"
                             "<EIGHTHS>6</EIGHTHS><CHANGEDATE>") +
                  Utilities::localizedShortDateStringForDays(1, QStringLiteral("03/14/2024")) +
                  QStringLiteral("</CHANGEDATE><SCRIPTREVISIONID>4</SCRIPTREVISIONID>"));
}

TEST(EighthsChangedRecord, AnEntryWithoutADateStoresTheEmptyDateAndReadsBackEmpty)
{
    Store file;
    EighthsChanged fresh;
    EXPECT_FALSE(fresh.changeDate().has_value());
    EXPECT_FALSE(fresh.changeDate_OV().has_value());
    EXPECT_TRUE(fresh.xml().endsWith(
        QStringLiteral("<CHANGEDATE></CHANGEDATE><SCRIPTREVISIONID>0</SCRIPTREVISIONID>")));
    fresh.setSceneNumber(QStringLiteral("7"));
    fresh.insertIntoDatabase(file.production());
    EXPECT_EQ(file.value(QStringLiteral("SELECT ChangeDate FROM tblEighthsChanged WHERE EighthsChangedID=?"),
                         {fresh.eighthsChangedID()}),
              QStringLiteral("0001-01-01 00:00:00"));
    // The fresh record's date has no value at all, but the stored placeholder 0001-01-01 comes
    // back as an optional that does hold a string. Code that tells the two apart by has_value()
    // sees a difference after a reload.
    const EighthsChanged loaded(fresh.eighthsChangedID(), file.production());
    EXPECT_EQ(loaded.changeDate(), QStringLiteral(""));
}

TEST(EighthsChangedRecord, SortBySceneNumberIgnoresCaseThenOrdersByKey)
{
    // Scene numbers compare as text, so "10" sorts before "9" even though its key 9 is the larger.
    // "1a" and "1A" tie, and keys 1 and 2 decide. With both parts equal the answer is Descending,
    // so there is no separate result for a tie.
    const struct {
        EighthsChanged a;
        EighthsChanged b;
        Ordering expected;
    } cases[] = {
        {entry(1, "1a"), entry(2, "1A"), Ordering::Ascending},
        {entry(2, "1A"), entry(1, "1a"), Ordering::Descending},
        {entry(9, "10"), entry(1, "9"), Ordering::Ascending},
        {entry(3, "7"), entry(3, "7"), Ordering::Descending},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a.sortBySceneNumber(c.b), c.expected)
            << c.a.sceneNumber()->toStdString() << "/" << c.a.eighthsChangedID() << " vs "
            << c.b.sceneNumber()->toStdString() << "/" << c.b.eighthsChangedID();
}
