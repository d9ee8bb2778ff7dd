// Scene: its columns as loaded and written, the credit columns, the story date, copy, xml and the
// orderings that need nothing but the two scenes.
#include "Shared_Classes/Database_Classes/Scene.h"

#include "store/RecordSort.h"
#include "store/Utilities.h"
#include "support/RecordStore.h"

#include <QXmlStreamReader>

using record::Ordering;
using recordtest::Store;

namespace
{

// A scene row with a distinct value in every column.
void addFullScene(Store& file, qint64 key)
{
    // Several values are picked to expose what loading does to them. The running times have
    // fractions, the date is in its stored year-first form, the version flag 0 is the opposite of
    // a new scene's 1, and the credited day 7 and credited eighths 8 are nonzero so that a test
    // can see they are not taken over from the row.
    file.add(QStringLiteral("tblScene"),
             {
                 {QStringLiteral("SceneID"), key},
                 {QStringLiteral("SceneNumber"), QStringLiteral("12A")},
                 {QStringLiteral("CurrentVersionFlag"), 0},
                 {QStringLiteral("ScriptPageNumber"), QStringLiteral("7")},
                 {QStringLiteral("IncludedFlag"), 1},
                 {QStringLiteral("ScriptRevisionID"), 3},
                 {QStringLiteral("HasHeading"), 1},
                 {QStringLiteral("IntExtID"), 2},
                 {QStringLiteral("SceneLocationID"), 9},
                 {QStringLiteral("Extension"), QStringLiteral("DAY")},
                 {QStringLiteral("Slug"), QStringLiteral("slug")},
                 {QStringLiteral("SetNotes"), QStringLiteral("set")},
                 {QStringLiteral("ScriptDay"), QStringLiteral("D2")},
                 {QStringLiteral("ScriptDayOfWeek"), 4},
                 {QStringLiteral("ScriptDate"), QStringLiteral("2024-03-14 00:00:00")},
                 {QStringLiteral("ScriptTime"), QStringLiteral("dusk")},
                 {QStringLiteral("ScriptedEighths"), 13},
                 {QStringLiteral("EstimatedRunningTime"), 90.9},
                 {QStringLiteral("ActualRunningTime"), 45.5},
                 {QStringLiteral("EffectNotes"), QStringLiteral("fx")},
                 {QStringLiteral("TransitionNotes"), QStringLiteral("cut")},
                 {QStringLiteral("TrackingNotes"), QStringLiteral("track")},
                 {QStringLiteral("EditorNotes"), QStringLiteral("editor")},
                 {QStringLiteral("Questions"), QStringLiteral("why")},
                 {QStringLiteral("ExtrasNotes"), QStringLiteral("extras")},
                 {QStringLiteral("OweNotes"), QStringLiteral("owe")},
                 {QStringLiteral("ShootDayStartedID"), 6},
                 {QStringLiteral("ShootDayCreditedID"), 7},
                 {QStringLiteral("EighthsCredited"), 8},
                 {QStringLiteral("OweInserts"), 1},
                 {QStringLiteral("Act"), QStringLiteral("ONE")},
                 {QStringLiteral("SortOrder"), 40},
             });
}

// Takes the expected date text from Utilities rather than from a literal, so the XML check does
// not tie itself to one date format. The argument is in the month-first form a scene holds, such
// as 03/14/2024.
QString shortDate(const char* heldDate)
{
    return Utilities::localizedShortDateStringForDays(1, QString::fromLatin1(heldDate));
}

// Builds a scene in memory with only the two values the number orderings look at. Leaving out the
// revision gives 0 on both sides of a comparison, so the revision cannot decide it.
Scene numbered(const char* number, qint64 revision = 0)
{
    Scene scene;
    scene.setSceneNumber(QString::fromLatin1(number));
    scene.setScriptRevisionID(revision);
    return scene;
}

// Turns an ordering into a word for failure messages. Whatever is neither Ascending nor Same comes
// out as descending.
const char* name(Ordering ordering)
{
    return ordering == Ordering::Ascending ? "ascending" : ordering == Ordering::Same ? "same" : "descending";
}

} // namespace

TEST(SceneRecord, ANewSceneIsCurrentWithEveryOtherValueEmpty)
{
    const Scene scene;
    // The version flag has no element in xml(), so it needs these two getters; the exact text
    // below covers the remaining columns.
    EXPECT_EQ(scene.currentVersionFlag(), 1);
    EXPECT_EQ(scene.currentVersionFlag_OV(), 1);
    EXPECT_FALSE(scene.isDirty());
    // The whole text is compared, so the order of the elements is fixed as well as their values.
    // SORTORDER, ACT and HASHEADING come last, and an empty text is still written as an opening
    // and a closing tag.
    EXPECT_EQ(scene.xml(),
              QStringLiteral(
                  "<SCENEID>0</SCENEID><SCENENUMBER></SCENENUMBER><SCRIPTPAGENUMBER></SCRIPTPAGENUMBER>"
                  "<INCLUDEDFLAG>0</INCLUDEDFLAG><SCRIPTREVISIONID>0</SCRIPTREVISIONID>"
                  "<INTEXTID>0</INTEXTID><SCENELOCATIONID>0</SCENELOCATIONID><EXTENSION></EXTENSION>"
                  "<SLUG></SLUG><SETNOTES></SETNOTES><SCRIPTDAY></SCRIPTDAY>"
                  "<SCRIPTDAYOFWEEK>0</SCRIPTDAYOFWEEK><SCRIPTDATE></SCRIPTDATE><SCRIPTTIME></SCRIPTTIME>"
                  "<SCRIPTEDEIGHTHS>0</SCRIPTEDEIGHTHS><ESTIMATEDRUNNINGTIME>0</ESTIMATEDRUNNINGTIME>"
                  "<ACTUALRUNNINGTIME>0</ACTUALRUNNINGTIME><EFFECTNOTES></EFFECTNOTES>"
                  "<TRANSITIONNOTES></TRANSITIONNOTES><TRACKINGNOTES></TRACKINGNOTES>"
                  "<EDITORNOTES></EDITORNOTES><QUESTIONS></QUESTIONS><EXTRASNOTES></EXTRASNOTES>"
                  "<OWENOTES></OWENOTES><SHOOTDAYSTARTEDID>0</SHOOTDAYSTARTEDID>"
                  "<SHOOTDAYCREDITEDID>0</SHOOTDAYCREDITEDID><EIGHTHSCREDITED>0</EIGHTHSCREDITED>"
                  "<OWEINSERTS>0</OWEINSERTS><SORTORDER>0</SORTORDER><ACT></ACT>"
                  "<HASHEADING>0</HASHEADING>"));
}

TEST(SceneRecord, ARowLoadsIntoItsColumnsExceptTheCreditedValues)
{
    Store file;
    addFullScene(file, 5);
    const Scene scene(5, file.production());
    EXPECT_FALSE(scene.isDirty());
    EXPECT_EQ(scene.currentVersionFlag(), 0);
    // The row stores 2024-03-14 00:00:00, while the scene holds the date month first and without a
    // time. The as-loaded copy has the same converted form, so comparing the two finds no change
    // after a load.
    EXPECT_EQ(scene.scriptDate(), QStringLiteral("03/14/2024"));
    EXPECT_EQ(scene.scriptDate_OV(), QStringLiteral("03/14/2024"));
    // Worked out from the credits, not read from the row: no credits, so 0; the as-loaded running
    // time keeps what the row stored.
    EXPECT_FLOAT_EQ(scene.actualRunningTime(), 0.0f);
    EXPECT_FLOAT_EQ(scene.actualRunningTime_OV(), 45.5f);
    // The row says 7 and 8 here, yet both load as 0 for the same reason as the running time.
    EXPECT_EQ(scene.shootDayCreditedID(), 0);
    EXPECT_EQ(scene.eighthsCredited(), 0);
    // The estimated time 90.9 appears as 90, and the actual time as 0 rather than 45. The date is
    // spliced in from shortDate because its text is not a fixed literal.
    EXPECT_EQ(scene.xml(),
              QStringLiteral(
                  "<SCENEID>5</SCENEID><SCENENUMBER>12A</SCENENUMBER><SCRIPTPAGENUMBER>7</SCRIPTPAGENUMBER>"
                  "<INCLUDEDFLAG>1</INCLUDEDFLAG><SCRIPTREVISIONID>3</SCRIPTREVISIONID>"
                  "<INTEXTID>2</INTEXTID><SCENELOCATIONID>9</SCENELOCATIONID><EXTENSION>DAY</EXTENSION>"
                  "<SLUG>slug</SLUG><SETNOTES>set</SETNOTES><SCRIPTDAY>D2</SCRIPTDAY>"
                  "<SCRIPTDAYOFWEEK>4</SCRIPTDAYOFWEEK><SCRIPTDATE>") +
                  shortDate("03/14/2024") +
                  QStringLiteral(
                      "</SCRIPTDATE><SCRIPTTIME>dusk</SCRIPTTIME>"
                      "<SCRIPTEDEIGHTHS>13</SCRIPTEDEIGHTHS><ESTIMATEDRUNNINGTIME>90</ESTIMATEDRUNNINGTIME>"
                      "<ACTUALRUNNINGTIME>0</ACTUALRUNNINGTIME><EFFECTNOTES>fx</EFFECTNOTES>"
                      "<TRANSITIONNOTES>cut</TRANSITIONNOTES><TRACKINGNOTES>track</TRACKINGNOTES>"
                      "<EDITORNOTES>editor</EDITORNOTES><QUESTIONS>why</QUESTIONS>"
                      "<EXTRASNOTES>extras</EXTRASNOTES><OWENOTES>owe</OWENOTES>"
                      "<SHOOTDAYSTARTEDID>6</SHOOTDAYSTARTEDID><SHOOTDAYCREDITEDID>0</SHOOTDAYCREDITEDID>"
                      "<EIGHTHSCREDITED>0</EIGHTHSCREDITED><OWEINSERTS>1</OWEINSERTS>"
                      "<SORTORDER>40</SORTORDER><ACT>ONE</ACT><HASHEADING>1</HASHEADING>"));
}

// A save writes what the scene holds, not just the value that was edited. Only the slug changes
// here, yet the credited day goes from 7 to 0 and the credited eighths from 8 to 0, while the
// started day keeps its 6. The date returns from 03/14/2024 to the stored form 2024-03-14
// 00:00:00.
TEST(SceneRecord, TheNextSaveWritesTheCreditedValuesAndTheDateBack)
{
    Store file;
    addFullScene(file, 5);
    Scene scene(5, file.production());
    scene.setSlug(QStringLiteral("new slug"));
    scene.save();
    EXPECT_EQ(
        file.rows(
            QStringLiteral("SELECT ShootDayStartedID,ShootDayCreditedID,EighthsCredited,ScriptDate,Slug "
                           "FROM tblScene WHERE SceneID=5")),
        (QList<QVariantList>{{6, 0, 0, QStringLiteral("2024-03-14 00:00:00"), QStringLiteral("new slug")}}));
}

// Year 1 in the ScriptDate column stands for no date: it becomes an empty string on loading and is
// written back as the same year 1 value. The second half checks a real date on its way in through
// the setter.
TEST(SceneRecord, TheEmptyStoryDateLoadsEmptyAndIsStoredBackAsTheEmptyDate)
{
    Store file;
    file.add(QStringLiteral("tblScene"),
             {{QStringLiteral("SceneID"), 5},
              {QStringLiteral("ScriptDate"), QStringLiteral("0001-01-01 00:00:00")}});
    Scene scene(5, file.production());
    EXPECT_EQ(scene.scriptDate(), QStringLiteral(""));
    EXPECT_TRUE(scene.xml().contains(QStringLiteral("<SCRIPTDATE></SCRIPTDATE>")));
    // The edit is to a different column, so the date goes through the load and the save without
    // its setter being called.
    scene.setAct(QStringLiteral("TWO"));
    scene.save();
    EXPECT_EQ(file.value(QStringLiteral("SELECT ScriptDate FROM tblScene WHERE SceneID=5")),
              QStringLiteral("0001-01-01 00:00:00"));

    Scene fresh;
    // Month comes first in the setter's text, so 01/05/2025 is the fifth of January and has to be
    // stored as 2025-01-05.
    fresh.setScriptDate(QStringLiteral("01/05/2025"));
    fresh.insertIntoDatabase(file.production());
    // The lookup uses sceneID() after the insert, because the scene starts with key 0 and takes
    // its real key from insertIntoDatabase.
    EXPECT_EQ(
        file.value(QStringLiteral("SELECT ScriptDate FROM tblScene WHERE SceneID=?"), {fresh.sceneID()}),
        QStringLiteral("2025-01-05 00:00:00"));
}

TEST(SceneRecord, RunningTimesAreWrittenInWholeSecondsTowardZero)
{
    // The negative case tells truncation from rounding down: -90.9 gives -90, where a floor would
    // give -91. Rounding to the nearest second would turn 90.9 into 91.
    const std::pair<float, const char*> cases[] = {{90.9f, "90"}, {-90.9f, "-90"}, {0.4f, "0"}};
    for (const auto& [seconds, written] : cases) {
        Scene scene;
        scene.setEstimatedRunningTime(seconds);
        // A running time given through the setter is written as it stands, unlike that of a loaded
        // scene, which is worked out from the credits.
        scene.setActualRunningTime(seconds);
        const QString xml = scene.xml();
        // Both tags are part of the text searched for, so "0" cannot match inside "90" and "90"
        // cannot match the start of "90.9".
        EXPECT_TRUE(xml.contains(
            QStringLiteral("<ESTIMATEDRUNNINGTIME>%1</ESTIMATEDRUNNINGTIME>").arg(QLatin1String(written))))
            << xml.toStdString();
        EXPECT_TRUE(xml.contains(
            QStringLiteral("<ACTUALRUNNINGTIME>%1</ACTUALRUNNINGTIME>").arg(QLatin1String(written))));
    }
}

TEST(SceneRecord, TextsAreEscapedAndReadBackThroughAnXmlParser)
{
    Scene scene;
    const QString slug = QStringLiteral("Tom & Jerry <fight> > \"here\"");
    scene.setSlug(slug);
    // xml() returns a row of sibling elements without an enclosing one, and a parser accepts only
    // a single root, so the test supplies the SCENE element itself.
    QXmlStreamReader reader(QStringLiteral("<SCENE>") + scene.xml() + QStringLiteral("</SCENE>"));
    QString read;
    int elements = 0;
    while (!reader.atEnd()) {
        // The wrapper is left out of the count, so the total stands for the scene's own elements
        // only.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() != QLatin1String("SCENE")) {
            ++elements;
            // readElementText moves the reader on to the closing SLUG tag and turns the escapes
            // back into characters. The element has been counted before this call.
            if (reader.name() == QLatin1String("SLUG"))
                read = reader.readElementText();
        }
    }
    // A bare & or < in the slug would make the parser report an error. An error also ends the loop
    // above, so it has to be asked for here.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(read, slug);
    // One for each element in the XML of a scene; adding a column to xml() means raising this
    // number too.
    EXPECT_EQ(elements, 31);
}

TEST(SceneCopy, CopiesEveryColumnButTheKeyOntoANewScene)
{
    Store file;
    addFullScene(file, 5);
    Scene source(5, file.production());
    // Loading leaves both credited values at 0, which is also what a new scene holds. Without
    // nonzero values the comparison below could not tell whether they had been copied.
    source.setShootDayCreditedID(7);
    source.setEighthsCredited(8);
    source.setSceneHeight(120.5f);
    source.setSelected(true);

    Scene copy;
    source.copy(copy);
    EXPECT_EQ(copy.sceneID(), 0);
    EXPECT_TRUE(copy.isDirty());
    // Height and selection are not among the XML elements, so they are checked on their own: the
    // height goes along with the copy, the selection stays with the source.
    EXPECT_FLOAT_EQ(copy.sceneHeight(), 120.5f);
    EXPECT_FALSE(copy.selected());
    // A new scene starts with 1 here, so the 0 must have come from the source.
    EXPECT_EQ(copy.currentVersionFlag(), 0);
    // The comparison starts at the closing SCENEID tag, which skips the keys 5 and 0 and takes in
    // everything after them.
    EXPECT_EQ(copy.xml().mid(copy.xml().indexOf(QLatin1String("</SCENEID>"))),
              source.xml().mid(source.xml().indexOf(QLatin1String("</SCENEID>"))));
}

// Copying normally leaves the target dirty, as the copy onto a new scene shows. With the scene as
// its own target the flag has to stay clear, or an unchanged scene would count as edited.
TEST(SceneCopy, CopyingASceneOntoItselfChangesNothing)
{
    Store file;
    addFullScene(file, 5);
    Scene scene(5, file.production());
    const QString before = scene.xml();
    scene.copy(scene);
    EXPECT_FALSE(scene.isDirty());
    EXPECT_EQ(scene.xml(), before);
}

// The number inside the text decides first, so 9 comes before 10 and 12B before 13. For equal
// numbers a leading letter goes before the plain number and a trailing letter after it: A12, 12,
// 12A, 12B. Case is ignored, a text without digits such as X goes before 1, and an empty number
// goes after everything it is compared with, even Z99Z.
TEST(SceneOrdering, CompareSceneNumber)
{
    const struct {
        const char* a;
        const char* b;
        Ordering expected;
    } cases[] = {
        {"9", "10", Ordering::Ascending},
        {"A12", "12", Ordering::Ascending},
        {"12", "12A", Ordering::Ascending},
        {"12A", "12B", Ordering::Ascending},
        {"12B", "13", Ordering::Ascending},
        {"12a", "12A", Ordering::Same},
        {"", "12", Ordering::Descending},
        {"Z99Z", "", Ordering::Ascending},
        {"", "", Ordering::Same},
        {"X", "1", Ordering::Ascending},
        {"A12", "B12", Ordering::Ascending},
        {"a12", "A12", Ordering::Same},
        {"13", "12B", Ordering::Descending},
        // Cores beyond 32 bits saturate instead of wrapping.
        {"99999999999", "2147483647", Ordering::Same},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numbered(c.a).compareSceneNumber(numbered(c.b)), c.expected)
            << c.a << " vs " << c.b << ": " << name(numbered(c.a).compareSceneNumber(numbered(c.b)));
    }
}

// This ordering has rules of its own and does not follow compareSceneNumber. An empty number comes
// first here instead of last, and 10 goes before 9A because a plain integer against a number with
// a trailing letter is compared as text, where "1" precedes "9". A5 goes before b2 although 5 is
// greater than 2, since both begin with a letter. The revision decides between equal numbers.
TEST(SceneOrdering, SortBySceneNumberRevision)
{
    const struct {
        const char* a;
        qint64 aRevision;
        const char* b;
        qint64 bRevision;
        Ordering expected;
    } cases[] = {
        {"12", 1, "12", 2, Ordering::Ascending}, // two versions: the older first
        {"12", 2, "12", 1, Ordering::Descending},
        {"2", 0, "10", 0, Ordering::Ascending},  // plain integers by value
        {"10", 0, "9A", 0, Ordering::Ascending}, // compared as texts
        {"A5", 0, "12", 0, Ordering::Ascending}, // 5 against 12
        {"12", 0, "A5", 0, Ordering::Descending},
        {"A5", 0, "b2", 0, Ordering::Ascending},  // both begin with a letter: texts
        {"9A", 0, "10B", 0, Ordering::Ascending}, // both end with a letter: values first
        {"9a", 0, "9B", 0, Ordering::Ascending},
        {"", 0, "5", 0, Ordering::Ascending}, // an empty number compares as text
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbered(c.a, c.aRevision).sortBySceneNumberRevision(numbered(c.b, c.bRevision)),
                  c.expected)
            << c.a << "/" << c.aRevision << " vs " << c.b << "/" << c.bRevision;
}

TEST(SceneOrdering, ANonTransitiveMixSortsToAPermutation)
{
    // 2 < 10 < 10A < 2: the sort must stay in bounds and keep every scene.
    QList<std::shared_ptr<Scene>> scenes;
    // Several numbers occur more than once, but each scene is a separate object. The pointers
    // therefore tell the scenes apart where their numbers cannot.
    for (const char* number : {"10A", "2", "10", "2", "10A", "10", "9A", "A1", "1", "10"})
        scenes.append(std::make_shared<Scene>(numbered(number)));
    const QList<std::shared_ptr<Scene>> before = scenes;
    // The cycle arises because 2 and 10 compare by value while 10A and 2 compare as texts. The
    // standard library's sorts require a consistent ordering and have undefined behaviour without
    // one, so this sort has to cope with comparators that do not supply it.
    record::stableSort(scenes, &Scene::sortBySceneNumberRevision);
    // An equal size together with exactly one occurrence of each pointer proves that nothing was
    // lost or doubled. No particular order is expected, because a cycle leaves none that would
    // satisfy every pair.
    ASSERT_EQ(scenes.size(), before.size());
    for (const auto& scene : before)
        EXPECT_EQ(scenes.count(scene), 1);
}

TEST(SceneOrdering, ByScriptDateAndByNumberWithNewestRevisionFirst)
{
    Scene january = numbered("1");
    january.setScriptDate(QStringLiteral("01/05/2025"));
    Scene february = numbered("2");
    february.setScriptDate(QStringLiteral("02/01/2024"));
    // 01/05/2025 goes before 02/01/2024 although its year is later, so this is not a calendar
    // comparison. The result agrees with the order of the month-first texts.
    EXPECT_EQ(january.sortByScriptDate(february), Ordering::Ascending);
    EXPECT_EQ(february.sortByScriptDate(january), Ordering::Descending);

    // 11 goes first whatever its revision. The other three differ only in case and so tie on the
    // number, which leaves the revisions to put them in the order 3, 2, 1.
    QList<Scene> versions = {numbered("12a", 1), numbered("12A", 3), numbered("11", 9), numbered("12A", 2)};
    record::stableSort(versions, &Scene::sortBySceneNumberAndRevisionDesc);
    QList<qint64> revisions;
    for (const Scene& scene : versions)
        revisions.append(scene.scriptRevisionID());
    EXPECT_EQ(revisions, (QList<qint64>{9, 3, 2, 1}));
}

// Each line isolates one step of the comparison. D2 goes before D10 because 2 is less than 10,
// although text order and the sort orders 9 and 1 both say the opposite. N2 and d2 tie on the
// number, and n follows d once case is ignored; by character code N would come first. D2 and d2
// tie on both, so sort order 1 goes before 2.
TEST(SceneOrdering, ByStoryDayNumberThenItsTextThenSortOrder)
{
    auto day = [](const char* text, qint64 sortOrder) {
        Scene scene;
        scene.setScriptDay(QString::fromLatin1(text));
        scene.setSortOrder(sortOrder);
        return scene;
    };
    EXPECT_EQ(day("D2", 9).sortByScriptDay(day("D10", 1)), Ordering::Ascending);
    EXPECT_EQ(day("N2", 1).sortByScriptDay(day("d2", 1)), Ordering::Descending);
    EXPECT_EQ(day("D2", 1).sortByScriptDay(day("d2", 2)), Ordering::Ascending);
}

TEST(SceneOrdering, ScenesEqualInEveryKeyAnswerSame)
{
    auto scene = [] {
        Scene s = numbered("12A", 4);
        s.setSortOrder(7);
        s.setScriptDate(QStringLiteral("03/14/2024"));
        s.setScriptDay(QStringLiteral("D3"));
        return s;
    };
    // Two separate objects with the same values, so Same has to come from comparing the keys and
    // not from recognising one object. Neither has been given a key, so they tie on scene ID as
    // well.
    const Scene a = scene();
    const Scene b = scene();
    using Comparator = Ordering (Scene::*)(const Scene&) const;
    // The comparators share one signature, which lets a table of member pointers cover them. A new
    // ordering on Scene should be added here.
    const std::pair<const char*, Comparator> comparators[] = {
        {"sortBySceneID", &Scene::sortBySceneID},
        {"sortBySortOrder", &Scene::sortBySortOrder},
        {"sortBySortOrderRevision", &Scene::sortBySortOrderRevision},
        {"sortBySceneNumber", &Scene::sortBySceneNumber},
        {"sortBySceneNumberAndRevisionDesc", &Scene::sortBySceneNumberAndRevisionDesc},
        {"sortBySceneNumberRevision", &Scene::sortBySceneNumberRevision},
        {"sortByScriptDate", &Scene::sortByScriptDate},
        {"sortByScriptDay", &Scene::sortByScriptDay},
    };
    for (const auto& [label, comparator] : comparators)
        EXPECT_EQ((a.*comparator)(b), Ordering::Same) << label;
}

// Sort order comes first and the revision only breaks a tie. At 3 against 3 revision 2 goes before
// revision 1; once the newer scene moves to 4, it goes last in spite of its revision.
TEST(SceneOrdering, SortOrderRevisionPutsTheNewerRevisionFirst)
{
    Scene older = numbered("1", 1);
    Scene newer = numbered("1", 2);
    older.setSortOrder(3);
    newer.setSortOrder(3);
    EXPECT_EQ(newer.sortBySortOrderRevision(older), Ordering::Ascending);
    newer.setSortOrder(4);
    EXPECT_EQ(newer.sortBySortOrderRevision(older), Ordering::Descending);
}
