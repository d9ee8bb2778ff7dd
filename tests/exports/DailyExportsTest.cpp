// The day's files for post-production, read back as data: the two post houses' editor's logs,
// the metadata XML and the clip bin, each on the post-production fixture day, its adversarial
// copy and an empty day; xmllint, QXmlStreamReader and Python's csv module read them as the
// outside readers do.
#include "exports/DailyExports.h"

#include "ExportTestSupport.h"
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "store/Borrowing.h"
#include "store/CacheDiagnostics.h"
#include "store/Production.h"
#include "support/FileSizeLimit.h"
#include "support/StatementTrace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace exporttest;

namespace
{

using Writer = export_text::WriteOutcome (*)(Production&, const daily_exports::Rows&, const QString&,
                                             const QDateTime&);

// Ties a writer to the root element and file name of its output, so tests can loop over Writers or
// pick an entry by index. The fixture class builds a day in a production of its own, collects the
// day's clips with DayRows, hands them to the writer with a fixed moment and reads the bytes back.
// Some tests change the tables by SQL first and then drop the loaded production, so that the
// writer meets the changed rows.
struct WriterCase {
    const char* name;
    Writer writer;
    const char* root;
    const char* file;
};

// Tests pick entries by number, so the order is fixed. The base name of the file counts too: the
// first two writers use a folder of that name beside the file, sim for sim.xml and tech for
// tech.xml, while the third makes none.
const WriterCase Writers[] = {
    {"SIM ZuraDuvi", &daily_exports::simZuraduviEditorLogXM, "CorvinaSIMZuraduvi", "sim.xml"},
    {"Technicolor", &daily_exports::technicolorEditorLogXML, "CorvinaTechnicolor", "tech.xml"},
    {"metadata", &daily_exports::editorLoginXML, "CorvinaMetaData", "meta.xml"},
};

// XML 1.0 has no way to hold the character 0x0B, so an expected text has to lose it before it is
// compared with what was read back.
QString withoutVerticalTab(QString text)
{
    return text.remove(QChar(0x0B));
}

// Root is not held back by permission bits, so for user id 0 the folder is made immutable with
// chattr; otherwise the owner loses the write bit but keeps execute, without which the files
// inside can't be reached. The answer is false when the change could not be made, a chattr that
// can't be started included. A caller has to undo it, or the temporary folder can't be removed.
bool setUnwritable(const QString& path, bool unwritable)
{
    if (::geteuid() != 0) {
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        return QFile::setPermissions(path, unwritable ? owner : owner | QFileDevice::WriteOwner);
    }
    return QProcess::execute(key("chattr"), {unwritable ? key("+i") : key("-i"), path}) == 0;
}

} // namespace

// GoogleTest makes a new object for each test, so the production, the day's keys and the output
// folder are not shared. A test calls build() before it uses m_day or the short form of write().
class DailyExportsTest : public ::testing::Test
{
protected:
    // Keeps the keys of what was built, which the tests use to aim their SQL. With adversarial
    // set, the stored texts are the awkward forms that m_day.text() gives.
    void build(bool adversarial = false) { m_day = postfixture::build(m_fixture, adversarial); }
    Production& store() { return m_fixture.store(); }
    QString path(const char* name) const { return m_dir.filePath(key(name)); }

    // Writes the day with the writer and answers the file's bytes.
    QByteArray write(const WriterCase& c, qint64 shootDayID)
    {
        // Has to live through the writer's call, which works on the rows it holds; they are let go
        // when this function returns.
        DayRows rows(store(), shootDayID);
        // The fixed moment is what the tests expect in the created element, 2026-03-16T09:30:05.
        const auto outcome = c.writer(store(), rows.rows(), path(c.file), exportMoment());
        // EXPECT and not ASSERT, because a function that returns a value can't be left by a fatal
        // failure.
        EXPECT_TRUE(outcome.succeeded) << outcome.path.toStdString() << ": " << outcome.reason.toStdString();
        return readAll(path(c.file));
    }
    QByteArray write(const WriterCase& c) { return write(c, m_day.day3); }

    ScriptFixture m_fixture;
    postfixture::Day m_day;
    QTemporaryDir m_dir;
};

TEST(ExportHelpersTest, EscapesNamesTheDayAndNamesPhotos)
{
    // This helper changes the ampersand and the angle brackets and leaves both kinds of quotes
    // alone.
    EXPECT_EQ(export_text::replaceXMLReserved(key("A&B <C>")), key("A&amp;B &lt;C&gt;"));
    // A text that already looks like an escape is escaped again; otherwise it would read back as a
    // bare ampersand.
    EXPECT_EQ(export_text::replaceXMLReserved(key("&amp;")), key("&amp;amp;"));
    EXPECT_EQ(export_text::replaceXMLReserved(key("\"x\" 'y'")), key("\"x\" 'y'"));

    struct Case {
        QString in;
        QString element;
        QString attribute;
    };
    // An XML reader turns a raw carriage return into a line feed, and in an attribute turns tabs
    // and line feeds into spaces, so these are written as numbered references where they would be
    // lost. Characters that XML 1.0 forbids are dropped, half of a surrogate pair among them,
    // while a whole pair such as U+1F3AC stays.
    const Case cases[] = {
        {key("A&B <C> \"D\""), key("A&amp;B &lt;C&gt; \"D\""), key("A&amp;B &lt;C&gt; &quot;D&quot;")},
        {key("a\tb\nc\rd"), key("a\tb\nc&#13;d"), key("a&#9;b&#10;c&#13;d")},
        {key("x") + QChar(0x0B) + QChar(0x01) + QChar(0xFFFE) + QChar(0xD800) + key("y"), key("xy"),
         key("xy")},
        {QString::fromUtf8("caf\u00e9 \U0001F3AC"), QString::fromUtf8("caf\u00e9 \U0001F3AC"),
         QString::fromUtf8("caf\u00e9 \U0001F3AC")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(export_text::elementValue(c.in), c.element);
        EXPECT_EQ(export_text::attributeValue(c.in), c.attribute);
    }

    // The input is month first, so 03/15/2026 becomes 2026-03-15.
    EXPECT_EQ(export_text::stamp(key("03/15/2026 14:05:09")), key("2026-03-15T14:05:09"));
    EXPECT_EQ(export_text::stamp(QString()), QString());
    // 15 is no month. The answer is empty; day and month are not swapped to make the text fit.
    EXPECT_EQ(export_text::stamp(key("15/03/2026 14:05:09")), QString());
    EXPECT_EQ(export_text::isoDate(key("03/15/2026")), key("2026-03-15"));
    EXPECT_EQ(export_text::isoDate(key("")), QString());

    // Slate, hyphen, take, a space and the photo's number filled up to three digits: 14B, 2 and 1
    // give "14B-2 001.jpg".
    EXPECT_EQ(daily_exports::technicolorPhotoName(key("14B"), 2, 1), key("14B-2 001.jpg"));
    EXPECT_EQ(daily_exports::technicolorPhotoName(key("14/B"), 2, 12), key("14-B-2 012.jpg"));
    // The colon and bracket side by side give one hyphen, and the closing bracket adds no second
    // one before the take: "4:<x>" with take 1 starts "4-x-1".
    EXPECT_EQ(daily_exports::technicolorPhotoName(key("4:<x>"), 1, 1), key("4-x-1 001.jpg"));
}

TEST_F(DailyExportsTest, ReportShootDayNamesTheUnitOfADayOutsideTheMasterUnit)
{
    build();
    const qint64 masterDay1 = m_fixture.addShootDay(1, m_day.mainUnit, key("Day 1"));
    // Has the same title as the day before it, so the unit's name is what tells the two apart.
    const qint64 splinterDay1 = m_fixture.addShootDay(2, m_day.splinter, key("Day 1"));
    // The slash is taken out and not replaced, so "3/4" comes out as "34".
    const qint64 slashed = m_fixture.addShootDay(4, m_day.mainUnit, key("3/4"));
    const struct {
        qint64 day;
        const char* expected;
    } cases[] = {{masterDay1, "Day 1"}, {splinterDay1, "Day 1 - Splinter"}, {slashed, "34"}};
    for (const auto& c : cases) {
        const auto day = store().shootDayForID(c.day);
        // Stops here on an unknown key, since the next line dereferences the day.
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(daily_exports::reportShootDay(store(), *day), key(c.expected));
    }
}

TEST_F(DailyExportsTest, AnEmptyDayGivesTheFramesOfEachDocument)
{
    build();
    // A day without shots; the scenes of the fixture stay in the production.
    const qint64 empty = m_fixture.addShootDay(7, m_day.mainUnit, key("Day 7"));
    const QString prolog = key("<?xml version = \"1.0\" encoding=\"UTF-8\"?>");
    const QString uuid = key("GUID-61");
    // These are the opening lines of each document. The second list ends at ScriptElements because
    // the scenes that follow do not depend on the day.
    const struct {
        const WriterCase* writer;
        QStringList lines;
    } cases[] = {
        {&Writers[0],
         {prolog, key("<CorvinaSIMZuraduvi Version=\"1\">"), key("\t<UUID>") + uuid + key("</UUID>"),
          key("\t<created>2026-03-16T09:30:05</created>"), key("\t\t<source_type>Corvina</source_type>"),
          key("\t\t<production_name>Film</production_name>"), key("<script>"), key("</script>"),
          key("\t<shoot_days>"), key("\t</shoot_days>"), key("\t<shots>"), key("\t</shots>"),
          key("</CorvinaSIMZuraduvi>")}},
        {&Writers[1],
         {prolog, key("<CorvinaTechnicolor Version=\"1\">"), key("\t<UUID>") + uuid + key("</UUID>"),
          key("\t<Created>2026-03-16T09:30:05</Created>"), key("\t\t<SourceType>Corvina</SourceType>"),
          key("\t\t<ProductionName>Film</ProductionName>"), key("<ScriptElements>")}},
        {&Writers[2],
         {prolog, key("<CorvinaMetaData Version=\"1\">"), key("\t<UUID>") + uuid + key("</UUID>"),
          key("\t<Created>2026-03-16T09:30:05</Created>"), key("</CorvinaMetaData>")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer->name);
        const QByteArray bytes = write(*c.writer, empty);
        const QStringList lines = linesOf(bytes);
        EXPECT_EQ(lines.mid(0, c.lines.size()), c.lines);
        // The comparison above covers the beginning, so the end is checked by itself. It also
        // fixes that no line break follows the closing tag.
        EXPECT_TRUE(bytes.endsWith(QByteArray("</").append(c.writer->root).append('>')))
            << bytes.right(40).toStdString();
        EXPECT_EQ(xmllintComplaint(path(c.writer->file)), QString());
    }
    // The Technicolor script section still holds every current scene; its clip section is empty.
    const QStringList tech = linesOf(readAll(path(Writers[1].file)));
    // With the root's end last and the script's end right before it, there is no room for a clip
    // between them.
    EXPECT_EQ(tech.constLast(), key("</CorvinaTechnicolor>"));
    EXPECT_EQ(tech.at(tech.size() - 2), key("</Script>"));
}

TEST_F(DailyExportsTest, TheSimLogLaysEachElementOnItsTabs)
{
    build();
    const QStringList lines = linesOf(write(Writers[0]));
    // The third text is a line to start looking after. It is needed for <scene>, which stands at
    // one tab as a block and at four tabs inside related_scenes.
    const struct {
        const char* begins;
        int tabs;
        const char* after;
    } cases[] = {
        {"<UUID>", 1, ""},
        {"<created>", 1, ""},
        {"<source_type>", 2, ""},
        {"<production_name>", 2, ""},
        {"<scene>", 1, ""},
        {"<scene_number>", 2, ""},
        {"<character_in_scene>", 3, ""},
        {"<character_in_scene_number>", 4, ""},
        {"<character_in_scene_wardrobe_items>", 4, ""},
        {"<shoot_day>", 2, ""},
        {"<day_number>", 3, ""},
        {"<shot_properties>", 2, ""},
        {"<script_scene>", 2, ""},
        {"<related_scenes>", 3, ""},
        {"<scene>", 4, "<related_scenes>"},
        {"<character>", 4, ""},
        {"<character_number>", 5, ""},
        {"<script_unit>", 2, ""},
        {"<script_setup>", 3, ""},
        {"</shot_properties>", 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tabsOfLine(lines, key(c.begins), key(c.after)), c.tabs) << c.begins << " after " << c.after;
}

TEST_F(DailyExportsTest, TheSimLogWritesTheDaysScenesAndDays)
{
    build();
    const QByteArray bytes = write(Writers[0]);
    const QString text = QString::fromUtf8(bytes);
    const QStringList lines = linesOf(bytes);
    const QList<Element> elements = parse(bytes);

    // Scenes 12 and 14 of the day's shots, in sort order; scene 99 is not the day's.
    EXPECT_EQ(textsOf(elements, key("scene_number")), (QStringList{key("12"), key("14")}));
    // Credited: the day's title, then its eighths; once per credited scene.
    const qsizetype credited =
        lines.indexOf(key("\t\t<scene_shoot_day_credited>Day 3</scene_shoot_day_credited>"));
    ASSERT_GE(credited, 0) << text.toStdString();
    // The same element name is used a second time, now for the eighths: 12 are one page of 8 and 4
    // over, written "1 4/8" and not shortened to a half.
    EXPECT_EQ(lines.at(credited + 1), key("\t\t<scene_shoot_day_credited>1 4/8</scene_shoot_day_credited>"));
    // Title and eighths make two elements for one credited scene, so the count of 2 also says that
    // the other scene has no credit.
    EXPECT_EQ(textsOf(elements, key("scene_shoot_day_credited")).size(), 2);
    EXPECT_EQ(textsOf(elements, key("scene_shoot_day_started")),
              QStringList{key("Day 3")} + QStringList{key("Day 3")});
    // Scene 12: weekday 3, owes inserts, its revision, 13 eighths, 75 s; scene 14
    // (weekday 9, owes none) writes no weekday and "N".
    EXPECT_EQ(textsOf(elements, key("scene_script_day_of_week")), QStringList{key("Tuesday")});
    EXPECT_EQ(textsOf(elements, key("scene_corvina_owe_inserts")), (QStringList{key("Y"), key("N")}));
    EXPECT_EQ(textsOf(elements, key("scene_script_revision")), QStringList{key("Blue")});
    // 13 eighths are 8 and 5, so "1 5/8"; 4 eighths are less than a page and get no leading 0.
    EXPECT_EQ(textsOf(elements, key("scene_scripted_eighths")), (QStringList{key("1 5/8"), key("4/8")}));
    // 75 seconds give 1:15, and 30 give 0:30 with the zero minutes written out.
    EXPECT_EQ(textsOf(elements, key("scene_estimated_running_time")),
              (QStringList{key("1:15"), key("0:30")}));
    // The actual time is the credits' seconds.
    EXPECT_EQ(textsOf(elements, key("scene_actual_running_time")).value(0), key("1:00"));
    // Characters by number in each scene; ANNA's wardrobe lines and makeup notes, nothing of the
    // department outside the four.
    EXPECT_EQ(textsOf(elements, key("character_in_scene_name")),
              (QStringList{key("ANNA"), key("BEN"), key("BEN")}));
    EXPECT_EQ(textsOf(elements, key("character_in_scene_wardrobe_items")), QStringList{key("red coat")});
    EXPECT_EQ(textsOf(elements, key("character_in_scene_wardrobe_notes")), QStringList{key("torn sleeve")});
    EXPECT_EQ(textsOf(elements, key("character_in_scene_makeup_notes")), QStringList{key("scar left")});
    EXPECT_TRUE(textsOf(elements, key("character_in_scene_makeup_items")).isEmpty());
    // Looks through the whole text, because the note could turn up under another element than
    // those checked above.
    EXPECT_FALSE(text.contains(key("never written")));

    // One day block, the date as held; durations and times.
    EXPECT_EQ(textsOf(elements, key("day_number")), QStringList{key("Day 3")});
    EXPECT_EQ(textsOf(elements, key("production_unit")), QStringList{key("Main Unit")});
    // The day block keeps the date month first, while a clip's script_shootDate gives the same day
    // as 2026-03-15.
    EXPECT_EQ(textsOf(elements, key("shoot_date")), QStringList{key("03/15/2026")});
    EXPECT_EQ(textsOf(elements, key("production_lunch_duration")), QStringList{key("60")});
    EXPECT_EQ(textsOf(elements, key("production_script_wrap")), QStringList{key("22:15")});
    EXPECT_EQ(textsOf(elements, key("this_weeks_production_overtime")), QStringList{key("1:15")});
}

TEST_F(DailyExportsTest, TheSimClipsCarryTakeTextsSetupsAndTheirValues)
{
    build();
    const QByteArray bytes = write(Writers[0]);
    // Each block becomes a map with one text per element name. Elements that repeat within a
    // block, such as the related scenes, are therefore checked in the raw text further down.
    const QList<QMap<QString, QString>> shots = blocks(parse(bytes), key("shot_properties"));
    struct Row {
        const char* slate;
        const char* take;
        const char* camera;
        const char* setup;
        const char* roll;
        const char* start;
    };
    // Face-sheet order: slate 4 (first at 14:05), 5, 14B; take 2 of 14B ran twice on camera A.
    const Row expected[] = {
        {"4", "1", "A", "1", "A001", "2026-03-15T14:05:09"},
        {"4", "1", "B", "2", "A002", ""},
        {"5", "1", "A", "1", "", "2026-03-15T14:20:00"},
        {"14B", "1", "A", "3", "A001", "2026-03-15T15:00:00"},
        {"14B", "1", "B", "4", "A002", "2026-03-15T15:00:01"},
        {"14B", "2.1", "A", "3", "A001", "2026-03-15T15:10:00"},
        {"14B", "2.2", "A", "3", "A001", "2026-03-15T15:12:00"},
        {"14B", "2", "B", "4", "A002", "2026-03-15T15:10:01"},
        {"14B", "3 PU", "A", "3", "A001", "2026-03-15T15:20:00"},
        {"14B", "3 PU", "B", "4", "A002", "2026-03-15T15:20:01"},
    };
    // Has to stop the test on a difference, since the loop uses one index for both lists.
    ASSERT_EQ(shots.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        const Row& row = expected[i];
        const QMap<QString, QString>& shot = shots.at(i);
        // The element named script_scene holds the slate, not a scene number.
        EXPECT_EQ(shot.value(key("script_scene")), key(row.slate));
        EXPECT_EQ(shot.value(key("script_take")), key(row.take));
        EXPECT_EQ(shot.value(key("script_camera")), key(row.camera));
        EXPECT_EQ(shot.value(key("script_setup")), key(row.setup));
        EXPECT_EQ(shot.value(key("script_camera_roll")), key(row.roll));
        EXPECT_EQ(shot.value(key("script_start_date_time")), key(row.start));
        EXPECT_EQ(shot.value(key("script_shootDate")), key("2026-03-15"));
        EXPECT_EQ(shot.value(key("script_shootDay")), key("Day 3"));
        EXPECT_EQ(shot.value(key("script_unit")), key("Main Unit"));
        // A number with six decimals and a point, the same for the ten clips.
        EXPECT_EQ(shot.value(key("script_recorded_time")), key("12.000000"));
        EXPECT_EQ(shot.value(key("script_end_date_time")), key("2026-03-15T16:00:00"));
        EXPECT_EQ(shot.value(key("script_complete_shot")), key("Y"));
        EXPECT_EQ(shot.value(key("script_tail_slate")), key("N"));
        EXPECT_EQ(shot.value(key("script_vfx_shot")), key("N"));
        EXPECT_EQ(shot.value(key("script_select_type")), key("Good"));
        EXPECT_EQ(shot.value(key("script_shutterAngle")), key("180"));
        EXPECT_EQ(shot.value(key("script_lens")), key("50mm"));
    }
    const QString text = QString::fromUtf8(bytes);
    // value() gives an empty text for a missing element as well as for an empty one. The raw lines
    // show that the elements are written, with nothing in them.
    EXPECT_TRUE(text.contains(key("\t\t\t<script_start_date_time></script_start_date_time>\n")));
    EXPECT_TRUE(text.contains(key("\t\t\t<script_camera_roll></script_camera_roll>\n")));
    // Slate 5's shot is in scenes 12 and 14: both scenes and the three distinct characters.
    EXPECT_TRUE(
        text.contains(key("\t\t\t<related_scenes>\n\t\t\t\t<scene>12</scene>\n\t\t\t\t<scene>14</scene>\n")));
    // The scene section's folder beside the file, empty.
    const QDir folder(path("sim"));
    EXPECT_TRUE(folder.exists());
    // The entries "." and ".." are left out, as they would make an empty folder look filled.
    EXPECT_TRUE(folder.entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(DailyExportsTest, TheSimProductionNameEscapesOnlyWhatXmlNeeds)
{
    build();
    // The title has the three characters that element text needs escaped, and quotes, which may
    // stand there as they are.
    m_fixture.exec(key("UPDATE tblProduction SET MovieTitle = 'A&B <C> \"D\"'"));
    // Lets go of the loaded production, so that the next use reads the new title from the table.
    m_fixture.dropProduction();
    const QString text = QString::fromUtf8(write(Writers[0]));
    EXPECT_TRUE(text.contains(key("\t\t<production_name>A&amp;B &lt;C&gt; \"D\"</production_name>\n")));
    EXPECT_EQ(xmllintComplaint(path(Writers[0].file)), QString());
}

TEST_F(DailyExportsTest, TheTechnicolorLogWritesTheScriptPhotosAndCameraLines)
{
    build();
    // The act is written as an attribute, so its quotes have to come out as &quot;, unlike those
    // in the title of the test before.
    m_fixture.exec(key("UPDATE tblScene SET Act = 'ACT \"ONE\"' WHERE SceneNumber = '12'"));
    // The row brings two fractional indents into the output, so that 1.5 has to appear as
    // 1.500000.
    m_fixture.exec(key("INSERT INTO tblScriptElement (ElementType, LeftIndent, RightIndent, Alignment) "
                       "VALUES ('Dialogue', 1.5, 7.5, 'Left')"));
    m_fixture.dropProduction();
    const QByteArray bytes = write(Writers[1]);
    const QString text = QString::fromUtf8(bytes);
    const QStringList lines = linesOf(bytes);
    const QList<Element> elements = parse(bytes);

    // One text over several lines pins the order of the elements and their tabs together.
    EXPECT_TRUE(text.contains(
        key("\t<ScriptElement>\n\t\t<ElementType>Dialogue</ElementType>\n"
            "\t\t<LeftIndent>1.500000</LeftIndent>\n\t\t<RightIndent>7.500000</RightIndent>\n")))
        << text.left(2000).toStdString();
    EXPECT_TRUE(lines.contains(key("\t<Scene SceneNumber=\"12\" Act=\"ACT &quot;ONE&quot;\">")));
    // Every current scene, 99 included, with its paragraphs in page order.
    QStringList sceneNumbers;
    // The attribute is asked for as well as the name, so that a Scene element without a number is
    // not counted among the script's scenes.
    for (const Element& element : elements)
        if (element.name == key("Scene") && element.attributes.contains(key("SceneNumber")))
            sceneNumbers << element.attributes.value(key("SceneNumber"));
    EXPECT_EQ(sceneNumbers, (QStringList{key("12"), key("14"), key("99")}));
    EXPECT_EQ(textsOf(elements, key("ScriptText")).mid(0, 3),
              (QStringList{key("INT. KITCHEN - DAY"), key("Pass the salt."), key("Ben leaves.")}));
    // Tags that this log must not contain, in both spellings of the characters' section.
    for (const char* absent :
         {"<shoot_days>", "<TailSlate>", "<characters_in_scenes>", "<CharactersInScenes>"})
        EXPECT_FALSE(text.contains(key(absent))) << absent;

    // Photos: the first row of each take of 14B, once; the files in the folder beside the log.
    // The first rows of 4/1, 5/1 and 14B takes 1 to 3.
    EXPECT_EQ(lines.filter(key("<RelatedTakePhotos>")).size(), 5);
    const QStringList photos = textsOf(elements, key("TakePhoto"));
    // Names are relative to the log's own folder and begin with its base name, tech. Slates 4 and
    // 5 have their pair of tags but no photo in it.
    EXPECT_EQ(photos,
              (QStringList{key("tech/14B-1 001.jpg"), key("tech/14B-2 001.jpg"), key("tech/14B-3 001.jpg")}));
    EXPECT_TRUE(lines.contains(key("\t\t\t\t<TakePhoto>tech/14B-2 001.jpg</TakePhoto>")));
    EXPECT_EQ(readAll(path("tech/14B-1 001.jpg")), m_day.photo1);
    EXPECT_EQ(readAll(path("tech/14B-2 001.jpg")), m_day.photo2);
    EXPECT_EQ(readAll(path("tech/14B-3 001.jpg")), m_day.photo3);
    EXPECT_EQ(QDir(path("tech")).entryList(QDir::Files).size(), 3);

    // Camera lines: camera A of 14B take 1 (take key 0) and take 2; none for the other rows.
    const QList<QMap<QString, QString>> shots = blocks(elements, key("ShotProperties"));
    ASSERT_EQ(shots.size(), 10);
    // Indexes follow the ten clips in face-sheet order. Index 3 is 14B take 1 on camera A; 5 and 6
    // are the two runs of take 2 on camera A, which have the same line.
    const bool lined[] = {false, false, false, true, false, true, true, false, false, false};
    for (qsizetype i = 0; i < shots.size(); ++i)
        EXPECT_EQ(shots.at(i).contains(key("CameraLineParts")), lined[i]) << i;
    // The element stands at six tabs when it names a scene and at five when it is empty, so each
    // form is looked up by its full text.
    EXPECT_EQ(tabsOfLine(lines, key("<ExtendedFromScene>12</ExtendedFromScene>")), 6);
    EXPECT_EQ(tabsOfLine(lines, key("<ExtendedFromScene></ExtendedFromScene>")), 5);
    EXPECT_EQ(textsOf(elements, key("ScriptPartPercentage")).value(0), key("0.250000"));
    EXPECT_EQ(shots.at(3).value(key("Take")), key("1"));
    EXPECT_EQ(shots.at(6).value(key("Take")), key("2.2"));
    EXPECT_EQ(shots.at(8).value(key("Take")), key("3 PU"));
    // A null QString equals an empty one, so this holds whether the element is empty or left out.
    EXPECT_EQ(shots.at(2).value(key("CameraRoll")), QString());
    EXPECT_EQ(shots.at(0).value(key("Unit")), key("Main Unit"));
    EXPECT_EQ(shots.at(0).value(key("ShootDate")), key("2026-03-15"));
}

TEST_F(DailyExportsTest, TechnicolorPhotosFollowTheSlateAndTakeOfEachRow)
{
    build();
    // A take without photos still writes its pair; a photo without its blob keeps its line.
    m_fixture.exec(key("DELETE FROM tblTakePhoto WHERE TakeID = %1").arg(m_day.take14B3.takeID));
    // The row stays and just its picture goes, unlike take 3 above, whose rows are deleted.
    m_fixture.exec(key("UPDATE tblTakePhoto SET Photo = NULL WHERE TakeID = %1").arg(m_day.take14B2.takeID));
    // The slate's name is held both in the shot's list and in the slate's own row, so both are
    // changed.
    m_fixture.exec(key("UPDATE tblShot SET Slates = '14/B' WHERE ShotID = %1").arg(m_day.slate14B.shotID));
    m_fixture.exec(key("UPDATE tblSlate SET Slate = '14/B' WHERE ShotID = %1").arg(m_day.slate14B.shotID));
    m_fixture.dropProduction();
    const QByteArray bytes = write(Writers[1]);
    const QStringList lines = linesOf(bytes);
    // The slash becomes a hyphen; left in, it would make 14 a subfolder. Take 2 is still named
    // although it has no picture, and take 3 is missing because it has no row.
    EXPECT_EQ(textsOf(parse(bytes), key("TakePhoto")),
              (QStringList{key("tech/14-B-1 001.jpg"), key("tech/14-B-2 001.jpg")}));
    // Take 1 is the one take with bytes to write, so one file is there for the two names in the
    // log.
    EXPECT_EQ(QDir(path("tech")).entryList(QDir::Files), QStringList{key("14-B-1 001.jpg")});
    const qsizetype take3 = lines.indexOf(key("\t\t<Take>3 PU</Take>"));
    ASSERT_GE(take3, 0);
    // The closing tag directly after the opening one shows that the pair is written with nothing
    // between.
    EXPECT_EQ(lines.at(take3 + 1), key("\t\t\t<RelatedTakePhotos>"));
    EXPECT_EQ(lines.at(take3 + 2), key("\t\t\t</RelatedTakePhotos>"));
}

TEST_F(DailyExportsTest, TheTechnicolorExportLeavesAHeldCameraLineItsParts)
{
    build();
    // Gives its records back through the named release function when the test ends.
    Borrowing<CameraLine> held(&store(), &ProductionCache::releaseCameraLines);
    // Takes the line of 14B's first camera under take key 0, which the export below uses for take
    // 1, so the test and the writer meet in one cached record.
    ASSERT_TRUE(store().retainCameraLine(held.records(), m_day.slate14B.cameraIDs.at(0), 0));
    ASSERT_TRUE(held.first()->loadCameraLineParts());
    // The number of parts before the export, against which the check after it is read.
    ASSERT_EQ(held.first()->cameraLineParts().size(), 2);
    write(Writers[1]);
    // The writer uses the parts of the same line. Dropping them when it is done would empty the
    // record under the holder that loaded them here.
    EXPECT_EQ(held.first()->cameraLineParts().size(), 2);
    // One user is left, this test, so what the writer took has gone back.
    EXPECT_EQ(held.first()->userCount(), 1);
}

TEST_F(DailyExportsTest, TheMetadataLogHasOneBlockPerClip)
{
    build();
    const QByteArray bytes = write(Writers[2]);
    const QString text = QString::fromUtf8(bytes);
    const QList<QMap<QString, QString>> shots = blocks(parse(bytes), key("ShotProperties"));
    ASSERT_EQ(shots.size(), 10);
    for (const auto& shot : shots) {
        EXPECT_EQ(shot.value(key("SourceType")), key("Corvina"));
        EXPECT_EQ(shot.value(key("ProductionName")), key("Film"));
        EXPECT_EQ(shot.value(key("ShootDate")), key("2026-03-15"));
    }
    // This log gives the bare take number: the clip that is "2.2" in the other two logs is "2"
    // here, and "3 PU" is "3".
    EXPECT_EQ(shots.at(6).value(key("Take")), key("2"));
    EXPECT_EQ(shots.at(8).value(key("Take")), key("3"));
    // The clip of slate 5 has no camera roll, while the first clip below has A001.
    EXPECT_EQ(shots.at(2).value(key("OriginalRoll")), QString());
    EXPECT_EQ(shots.at(0).value(key("OriginalRoll")), key("A001"));
    EXPECT_EQ(shots.at(0).value(key("ShotCaption")), key("WIDE on Anna"));
    EXPECT_EQ(shots.at(2).value(key("Setup")), key("1"));
    // Elements of the other two logs that must not find their way into this one.
    for (const char* absent : {"<Unit>", "<VFXShot>", "<TailSlate>", "<script>", "shoot_day"})
        EXPECT_FALSE(text.contains(key(absent))) << absent;
    EXPECT_TRUE(
        text.contains(key("\t\t<RelatedScenes>\n\t\t\t<Scene>12</Scene>\n\t\t\t<Scene>14</Scene>\n")));
}

TEST_F(DailyExportsTest, EveryWriterGivesWellFormedXmlThatReadsBackAsStored)
{
    build(true);
    // Turns a plain text of the fixture into what should be read back: the awkward stored form
    // without the character that XML can't hold.
    const auto hostile = [&](const char* plain) { return withoutVerticalTab(m_day.text(plain)); };
    // The texts here are the plain forms; hostile() converts them at the comparison. Just the
    // first element of each name is compared.
    const struct {
        const WriterCase* writer;
        const char* element;
        const char* stored;
    } cases[] = {
        {&Writers[0], "UUID", "GUID-61"},
        {&Writers[0], "production_name", "Film"},
        {&Writers[0], "scene_number", "12"},
        {&Writers[0], "scene_act", "ACT ONE"},
        {&Writers[0], "scene_slug", "KITCHEN"},
        {&Writers[0], "scene_shoot_day_credited", "Day 3"},
        {&Writers[0], "character_in_scene_name", "ANNA"},
        {&Writers[0], "character_in_scene_wardrobe_items", "red coat"},
        {&Writers[0], "day_number", "Day 3"},
        {&Writers[0], "production_unit", "Main Unit"},
        {&Writers[0], "production_weather_notes", "Overcast"},
        {&Writers[0], "script_scene", "4"},
        {&Writers[0], "script_camera", "A"},
        {&Writers[0], "script_lens", "50mm"},
        {&Writers[0], "script_camera_roll", "A001"},
        {&Writers[0], "script_comment", "nice"},
        {&Writers[0], "script_clip_number", "C001"},
        {&Writers[0], "script_time_code_in", "01:00:00:00"},
        {&Writers[0], "script_select_type", "Good"},
        {&Writers[0], "script_shutterAngle", "180"},
        {&Writers[0], "script_shootDay", "Day 3"},
        {&Writers[1], "ProductionName", "Film"},
        {&Writers[1], "ScriptText", "INT. KITCHEN - DAY"},
        {&Writers[1], "Slate", "4"},
        {&Writers[1], "EditorDescription", "WIDE on Anna"},
        {&Writers[1], "TechnicalComment", "soft focus"},
        {&Writers[2], "Slate", "4"},
        {&Writers[2], "ShootDay", "Day 3"},
        {&Writers[2], "Filter", "ND.6"},
        {&Writers[2], "SoundRoll", "12"},
    };
    // The three files are written first, because the cases below read them from the folder.
    for (const WriterCase& c : Writers) {
        SCOPED_TRACE(c.name);
        write(c);
        EXPECT_EQ(xmllintComplaint(path(c.file)), QString());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.writer->name) + " " + c.element);
        QString error;
        const QStringList texts = textsOf(parse(readAll(path(c.writer->file)), &error), key(c.element));
        // Filled by the reader when the document is broken, so a parse that stops halfway is not
        // taken for a good one.
        EXPECT_EQ(error, QString());
        // constFirst needs a list that is not empty.
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.constFirst(), hostile(c.stored));
    }
    // The Technicolor scene attributes read back as stored, and every photo name is one file.
    QString error;
    const QList<Element> tech = parse(readAll(path(Writers[1].file)), &error);
    bool found = false;
    for (const Element& element : tech)
        if (element.name == key("Scene") && element.attributes.value(key("SceneNumber")) == hostile("12")) {
            EXPECT_EQ(element.attributes.value(key("Act")), hostile("ACT ONE"));
            found = true;
        }
    // Without it the loop would pass with no scene matched and nothing compared.
    EXPECT_TRUE(found);
    // The name is taken after the reader has undone the escapes, so it has to lead to the file
    // exactly as an outside program would see it.
    for (const QString& photo : textsOf(tech, key("TakePhoto")))
        EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(photo))) << photo.toStdString();

    // The clip bin of the same copy: every data row is one line of ten fields to Python's reader.
    DayRows rows(store(), m_day.day3, true);
    ASSERT_TRUE(export_text::writeWholeFile(
        path("bin.txt"), daily_exports::editorLogInFileFormat(store(), rows.rows()).toUtf8()));
    const QList<int> counts = csvFieldCounts(path("bin.txt"));
    // Twelve lines of heading come before the data. A tab or line break let through from a text
    // would change the number of lines or of fields.
    ASSERT_EQ(counts.size(), 12 + rows.rows().size());
    for (qsizetype i = 12; i < counts.size(); ++i)
        EXPECT_EQ(counts.at(i), 10) << i;
}

TEST_F(DailyExportsTest, DatesAndNumbersDoNotFollowTheLocale)
{
    build();
    const QLocale saved;
    // This locale has digits of its own, so a date or number formatted through the default locale
    // would differ from the texts below.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString text = QString::fromUtf8(write(Writers[0]));
    // write() reports a failure without leaving the test, so this line is reached and later tests
    // get their locale back.
    QLocale::setDefault(saved);
    EXPECT_TRUE(text.contains(key("\t<created>2026-03-16T09:30:05</created>\n")));
    EXPECT_TRUE(text.contains(key("<script_start_date_time>2026-03-15T14:05:09</script_start_date_time>")));
    EXPECT_TRUE(text.contains(key("<script_recorded_time>12.000000</script_recorded_time>")));
    EXPECT_TRUE(text.contains(key("<script_shootDate>2026-03-15</script_shootDate>")));
}

TEST_F(DailyExportsTest, TheClipBinIsOneLineOfTenFieldsPerClip)
{
    build();
    // Twelve lines, two of them blank. The last one ends with a line break, so that the first clip
    // begins a line of its own.
    const QString heading =
        key("Heading\nFIELD_DELIM\tTABS\nAUDIO_FORMAT\tFILLIN\nTAPE\tFILLIN\nFPS\tFILLIN\n"
            "VIDEO_FORMAT\tFILLIN\nFILM_FORMAT\tFILLIN\n\nColumn\n"
            "Name\tStart\tEnd\tScene\tTake\tDescription\tComments\tCameraRoll\n\nData\n");
    {
        // The inner block lets these rows go before the day gets more clips.
        const qint64 empty = m_fixture.addShootDay(7, m_day.mainUnit, key("Day 7"));
        DayRows rows(store(), empty, true);
        // A day without clips gives the heading and nothing after it.
        EXPECT_EQ(daily_exports::editorLogInFileFormat(store(), rows.rows()), heading);
    }
    // Slate 23A take 2 in scenes 23 and 24 on roll A004, a pick-up take 3, a wild track without a
    // roll, and a comment holding a tab and line breaks.
    fixture::ClipValues values;
    // The same values serve the three takes. Changed in between are the start, ten minutes later
    // each time, and at the end the roll; the sound roll 12 stays.
    values.start = key("03/15/2026 18:00:00");
    values.cameraRollID = m_fixture.addCameraRoll(m_day.cameraA, key("A004"));
    values.soundRoll = key("12");
    const qint64 scene23 = m_fixture.addScene(key("23"), 5);
    const qint64 scene24 = m_fixture.addScene(key("24"), 6);
    fixture::SettingValues setting;
    setting.lens = key("35mm");
    const auto shot = m_fixture.addShotWithCameras(m_day.day3, key("23A"), {m_day.cameraA},
                                                   {scene23, scene24}, key("Regular"), 9, setting);
    const auto take2 = m_fixture.addTakeWithClips(shot, 2, {values});
    values.start = key("03/15/2026 18:10:00");
    const auto take3 = m_fixture.addTakeWithClips(shot, 3, {values});
    // The take is added first and made a pick-up afterwards, which is what turns 3 into "3 PU".
    m_fixture.exec(
        key("UPDATE tblTake SET TakeTypeID = %1 WHERE TakeID = %2").arg(m_day.pickUpType).arg(take3.takeID));
    // The escapes are resolved by the C++ compiler, so the column gets a real tab and a real line
    // break. Each comes out as one space, "a b c", since raw they would split the field or the
    // row.
    m_fixture.exec(key("UPDATE tblClip SET TimeCodeIn = '02:00:00:00', TimeCodeOut = '02:00:30:00', "
                       "SelectComments = 'a\tb\nc' WHERE ClipID = %1")
                       .arg(take2.clipIDs.at(0)));
    m_fixture.exec(key("UPDATE tblCameraSetting SET EditorDescription = 'OTS' WHERE CameraSettingID = %1")
                       .arg(shot.cameraSettingIDs.at(0)));
    values.start = key("03/15/2026 18:20:00");
    // Key 0 leaves the clip without a roll, which the bin shows as a question mark.
    values.cameraRollID = 0;
    const auto wild = m_fixture.addShotWithCameras(m_day.day3, key("WT1"), {m_day.cameraA}, {scene23},
                                                   key("Wild Track"), 10);
    m_fixture.addTakeWithClips(wild, 1, {values});

    DayRows rows(store(), m_day.day3, true);
    const QString text = daily_exports::editorLogInFileFormat(store(), rows.rows());
    ASSERT_TRUE(text.startsWith(heading));
    // No break follows the last clip, so the split below gives one entry per clip and no empty one
    // at the end.
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    const QStringList data = text.mid(heading.size()).split(QLatin1Char('\n'));
    // The fixture's ten clips and the three added here.
    ASSERT_EQ(data.size(), 13);
    // In start order: the fixture's ten clips (slate 4's camera B without a start comes last), then
    // 23A-2, 23A-3 PU and the wild track... the row without a start sorts after every timed row.
    EXPECT_TRUE(data.contains(key("23A-2\t02:00:00:00\t02:00:30:00\t23,24\t2\tOTS\ta b c\tA004\t12\t35mm")))
        << text.toStdString();
    // The tab after the name is part of the match, so "23A-3" would not find "23A-3 PU". The first
    // match counts, and with no match the list is empty, so value() gives an empty text and the
    // check fails.
    const auto rowOf = [&](const char* name) {
        for (const QString& row : data)
            if (row.startsWith(key(name) + QLatin1Char('\t')))
                return row.split(QLatin1Char('\t'));
        return QStringList();
    };
    // Field 4 is the take, 3 the scenes and 7 the camera roll, counted from zero.
    EXPECT_EQ(rowOf("23A-3 PU").value(4), key("3 PU"));
    EXPECT_EQ(rowOf("WT1-1").value(7), key("?"));
    EXPECT_EQ(rowOf("4-1").value(3), key("12"));
    // The shot lies in two scenes, which share one field with a comma between them.
    EXPECT_EQ(rowOf("5-1").value(3), key("12,14"));
    for (const QString& row : data)
        EXPECT_EQ(row.split(QLatin1Char('\t')).size(), 10) << row.toStdString();

    const QString file = path("bin.txt");
    ASSERT_TRUE(export_text::writeWholeFile(file, text.toUtf8()));
    const QList<int> counts = csvFieldCounts(file);
    ASSERT_EQ(counts.size(), 12 + 13);
    // Fields per line of the heading: six settings of name and value, a blank line as 0, and the
    // line of eight column names.
    EXPECT_EQ(counts.mid(0, 12), (QList<int>{1, 2, 2, 2, 2, 2, 2, 0, 1, 8, 0, 1}));
    for (qsizetype i = 12; i < counts.size(); ++i)
        EXPECT_EQ(counts.at(i), 10) << i;
}

TEST_F(DailyExportsTest, AFailedWriteNamesThePathAndLeavesTheFileAsItWas)
{
    build();
    enum class Fault { FileWhereTheFolderGoes, UnwritableFolder, DiskFull };
    const struct {
        Fault fault;
        const char* name;
    } cases[] = {{Fault::FileWhereTheFolderGoes, "a file where the folder goes"},
                 {Fault::UnwritableFolder, "an unwritable folder"},
                 {Fault::DiskFull, "a write cut off"}};
    const QByteArray before("the file as it was");
    for (const WriterCase& writer : Writers) {
        for (const auto& c : cases) {
            if (c.fault == Fault::FileWhereTheFolderGoes && writer.writer == &daily_exports::editorLoginXML)
                continue; // it makes no folder
            SCOPED_TRACE(std::string(writer.name) + ": " + c.name);
            // A folder for each case, since a case leaves it with a blocker or changes its
            // permissions.
            QTemporaryDir dir;
            const QString target = dir.filePath(key(writer.file));
            {
                // The block closes the file, so its bytes are on disk before the writer is to
                // replace it.
                QFile file(target);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(before);
            }
            // The folder that the first two writers use: the target's name without its ending.
            const QString folder = dir.filePath(QFileInfo(target).completeBaseName());
            if (c.fault == Fault::FileWhereTheFolderGoes) {
                // A plain file under the folder's name, so the folder can't be made.
                QFile blocker(folder);
                ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            } else {
                // Made beforehand, so that in the other two cases the fault meets the target and
                // not the making of the folder.
                QDir().mkpath(folder);
            }
            // The rows are collected before the fault is set up, so the fault hits the writing and
            // not the reading.
            DayRows rows(store(), m_day.day3);
            export_text::WriteOutcome outcome;
            if (c.fault == Fault::UnwritableFolder) {
                ASSERT_TRUE(setUnwritable(dir.path(), true));
                outcome = writer.writer(store(), rows.rows(), target, exportMoment());
                // Undone straight after the call, since the temporary folder has to be removable
                // at the end of the case.
                setUnwritable(dir.path(), false);
            } else if (c.fault == Fault::DiskFull) {
                // Lives just for this branch, so the checks below run without the limit. The
                // documents are longer than 512 bytes, so the write breaks off partway.
                FileSizeLimit limit(512);
                ASSERT_TRUE(limit.isSet());
                outcome = writer.writer(store(), rows.rows(), target, exportMoment());
            } else {
                outcome = writer.writer(store(), rows.rows(), target, exportMoment());
            }
            EXPECT_FALSE(outcome.succeeded);
            EXPECT_FALSE(outcome.reason.isEmpty());
            // The path has to name what failed: the folder when it could not be made, otherwise
            // the document.
            EXPECT_EQ(outcome.path, c.fault == Fault::FileWhereTheFolderGoes ? folder : target);
            EXPECT_EQ(readAll(target), before);
            // Hidden files are listed too, so a leftover temporary file with a leading dot is
            // found. After the target and the blocker are taken out, nothing may remain.
            QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            left.removeAll(QFileInfo(target).fileName());
            left.removeAll(QFileInfo(folder).fileName());
            EXPECT_EQ(left, QStringList());
            // Nor a part-written photo.
            if (QFileInfo(folder).isDir()) {
                EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(key(".part")),
                          QStringList());
            }
        }
    }
}

TEST_F(DailyExportsTest, APhotoThatCannotBeWrittenFailsTheExportWithItsPath)
{
    build();
    QDir().mkpath(path("tech"));
    // A folder where the first photo would go.
    QDir().mkpath(path("tech/14B-1 001.jpg"));
    DayRows rows(store(), m_day.day3);
    const auto outcome =
        daily_exports::technicolorEditorLogXML(store(), rows.rows(), path("tech.xml"), exportMoment());
    EXPECT_FALSE(outcome.succeeded);
    // The outcome names the photo, not the log, although the caller passed in the log's path.
    EXPECT_EQ(outcome.path, path("tech/14B-1 001.jpg"));
    // The photos after the failed one are still written.
    EXPECT_TRUE(QFileInfo::exists(path("tech/14B-2 001.jpg")));
    EXPECT_EQ(QDir(path("tech")).entryList(QDir::Files | QDir::Hidden).filter(key(".part")), QStringList());
    // The log is complete and well formed even though the export as a whole has failed.
    EXPECT_EQ(xmllintComplaint(path("tech.xml")), QString());
}

TEST_F(DailyExportsTest, TheExportsHoldNothingAfterwardsAndNeverWriteTheProduction)
{
    build();
    m_fixture.dropProduction();
    // Reopened with true here and with false for the second run further down; the production has
    // to be let go first, as it has the file open.
    m_fixture.file().reopen(true);
    // Taken after the reopening and before the first export, so a difference at the end comes from
    // what runs in between.
    const QByteArray hashBefore =
        QCryptographicHash::hash(readAll(m_fixture.file().path()), QCryptographicHash::Sha256);
    // Keeps the first run's bytes in memory, since the second run writes to the same paths.
    QMap<QString, QByteArray> writable;
    // Loads the production now, so that its loading is not in the trace that starts below.
    store();
    {
        StatementTrace writes(m_fixture.db(), StatementTrace::Kept::Writes);
        DayRows rows(store(), m_day.day3);
        // Lists the user counts in the order of the rows, four per clip, so two lists taken at
        // different times can be compared entry by entry.
        const auto counts = [&] {
            QList<qint64> all;
            for (const auto& row : rows.rows())
                all << row->shot()->userCount() << row->take()->userCount() << row->clip()->userCount()
                    << row->camera()->userCount();
            return all;
        };
        const QList<qint64> before = counts();
        // What the exports borrow goes back: no record is left in the cache.
        const ProductionListCounts cached = store().listCounts();
        for (const WriterCase& c : Writers) {
            ASSERT_TRUE(c.writer(store(), rows.rows(), path(c.file), exportMoment()));
            EXPECT_EQ(counts(), before) << c.name;
            EXPECT_TRUE(store().listCounts() == cached) << c.name;
        }
        daily_exports::editorLogInFileFormat(store(), rows.rows());
        EXPECT_EQ(counts(), before);
        EXPECT_TRUE(store().listCounts() == cached);
        // No statement that writes may have reached the database, even one that would have left
        // the file's bytes the same.
        EXPECT_EQ(writes.statements(), QStringList());
    }
    // Read after the inner block, when the rows and the trace are gone.
    EXPECT_EQ(QCryptographicHash::hash(readAll(m_fixture.file().path()), QCryptographicHash::Sha256),
              hashBefore);
    // The same files as from the writable production.
    for (const WriterCase& c : Writers)
        writable.insert(key(c.file), readAll(path(c.file)));
    m_fixture.dropProduction();
    m_fixture.file().reopen(false);
    for (const WriterCase& c : Writers)
        EXPECT_EQ(write(c), writable.value(key(c.file))) << c.name;
}
