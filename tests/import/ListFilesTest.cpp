/*
 * Checks the writing and reading of two tagged list formats, one for characters and one for
 * participants. Rows go through fileBytes, whose output must equal a golden file byte for byte,
 * and read turns bytes back into a Reading with the rows and whether the identity was recognised.
 * For character lists the Reading also gives the record at which damage stopped it. Broken or
 * unusual character files are put together from raw text by characterFile and characterRecord, so
 * a case can hold what the writer would not produce.
 */
#include "import/CharacterListFile.h"
#include "import/ParticipantListFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{

// The path is joined by the preprocessor, so CORVINA_TEST_SOURCE_DIR must be defined as a string
// literal. A file that does not open is reported by name and then reads as empty, so the
// comparison in the test fails as well.
QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(CORVINA_TEST_SOURCE_DIR "/import/listfiles/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Puts the records in just as they are given, without escaping or checking, so a case can pass
// damaged ones. The identity can be replaced to test a file that is not recognised.
QByteArray characterFile(const QByteArray& records, const QByteArray& identity = "CORVINACHARACTERLIST")
{
    return "<CHARACTERLIST><IDENTITY>" + identity + "</IDENTITY><VERSION>1</VERSION><CHARACTERS>\n" +
           records + "</CHARACTERS>\n</CHARACTERLIST>";
}

// The values are not escaped: "R&D" goes in with its bare ampersand, which one of the reading
// rules needs.
QByteArray characterRecord(const QByteArray& number, const QByteArray& name)
{
    return "<CHARACTER><CHARACTERNUMBER>" + number + "</CHARACTERNUMBER><CHARACTERNAME>" + name +
           "</CHARACTERNAME><ACTORNAME></ACTORNAME><SHORTNAME></SHORTNAME></CHARACTER>\n";
}

// Every text field and a few scattered switches are set, so that a value written under a
// neighbour's tag shows up in the comparison.
ParticipantListRow zoe()
{
    ParticipantListRow row;
    row.name = QStringLiteral("Zoe");
    row.title = QStringLiteral("Editor");
    row.officePhone = QStringLiteral("555 1");
    row.mobilePhone = QStringLiteral("555 2");
    row.email = QStringLiteral("zoe@example.org");
    row.participantTypeID = 7;
    row.switches[0] = 1;  // first shot
    row.switches[2] = 1;  // editor's log
    row.switches[9] = 1;  // timecode log
    row.switches[17] = 1; // SIM file
    return row;
}

} // namespace

TEST(CharacterListFile, WritesTheGoldenBytesAndReadsThemBack)
{
    const QList<CharacterListRow> rows = {{1, "A", "", ""}, {2, "B", "", ""}, {3, "C", "", ""}};
    const QByteArray bytes = CharacterListFile::fileBytes(rows, QStringLiteral("1.0"));
    EXPECT_EQ(bytes, golden("three-characters.corvinaxml"));
    // No byte order mark and no newline at the end. Stated apart from the golden comparison, so
    // the two rules still hold if the golden file is replaced.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.endsWith('\n'));
    const CharacterListFile::Reading reading = CharacterListFile::read(bytes);
    EXPECT_TRUE(reading.identified);
    // 0 means that no record was damaged; records are counted from 1.
    EXPECT_EQ(reading.damagedRecord, 0);
    EXPECT_EQ(reading.rows, rows);
}

TEST(CharacterListFile, EscapedValuesRoundTrip)
{
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number holds, so a
    // narrower type anywhere on the way would turn it into 0.
    const QList<CharacterListRow> rows = {{4294967296, "A&B<C", "X>Y", "\"Q\"\nR"}, {-3, "É", "", ""}};
    const QByteArray bytes = CharacterListFile::fileBytes(rows, QStringLiteral("2"));
    EXPECT_TRUE(bytes.contains("<CHARACTERNAME>A&amp;B&lt;C</CHARACTERNAME>"));
    EXPECT_TRUE(bytes.contains("<CHARACTERNUMBER>4294967296</CHARACTERNUMBER>"));
    EXPECT_EQ(CharacterListFile::read(bytes).rows, rows);
}

TEST(CharacterListFile, ReadingRules)
{
    struct Case {
        const char* what;
        QByteArray file;
        bool identified;
        QList<CharacterListRow> rows;
    };
    // Tags are matched in any case but the identity is not, and without it even a sound record
    // gives no row. A number is read as far as its digits go: "12abc" gives 12 and an empty one
    // gives 0. The literal "A\x01" "B\x07" is split because \x01B would be read as one escape.
    const QList<Case> cases = {
        {"lower-case tags",
         "<characterlist><identity>CORVINACHARACTERLIST</identity><characters>\n<character><characternumber>2"
         "</characternumber><charactername>bob</charactername></character>\n</characters></characterlist>",
         true,
         {{2, "bob", "", ""}}},
        {"lower-case identity", characterFile(characterRecord("1", "A"), "corvinacharacterlist"), false, {}},
        {"empty file", "", false, {}},
        {"not UTF-8 text", "\xff\xfe\x00<", false, {}},
        {"number with letters", characterFile(characterRecord("12abc", "A")), true, {{12, "A", "", ""}}},
        {"empty number", characterFile(characterRecord("", "A")), true, {{0, "A", "", ""}}},
        {"beyond 32 bits",
         characterFile(characterRecord("4294967296", "A")),
         true,
         {{4294967296, "A", "", ""}}},
        {"a bare ampersand", characterFile(characterRecord("1", "R&D")), true, {{1, "R&D", "", ""}}},
        {"characters XML does not allow",
         characterFile(characterRecord("1", "A\x01"
                                            "B\x07")),
         true,
         {{1, "AB", "", ""}}},
        {"file order and case kept",
         characterFile(characterRecord("5", "zed") + characterRecord("5", "Amy")),
         true,
         {{5, "zed", "", ""}, {5, "Amy", "", ""}}},
        {"identity without records", characterFile(""), true, {}},
    };
    for (const Case& c : cases) {
        const CharacterListFile::Reading reading = CharacterListFile::read(c.file);
        EXPECT_EQ(reading.identified, c.identified) << c.what;
        EXPECT_EQ(reading.rows, c.rows) << c.what;
        EXPECT_EQ(reading.damagedRecord, 0) << c.what;
    }
}

// The damaged record is given by its place in the file, counted from 1, and reading does not pick
// up again after it. In each case the rows read are therefore the damaged record's place less one.
TEST(CharacterListFile, DamagedFilesStopAtTheirRecord)
{
    const QByteArray whole =
        CharacterListFile::fileBytes({{1, "A", "", ""}, {2, "B", "", ""}, {3, "C", "", ""}}, "1");
    struct Case {
        const char* what;
        QByteArray file;
        int damagedRecord;
        int rowsRead;
    };
    const QByteArray second = characterRecord("2", "B");
    // A missing end of the list counts as damage to the record that would come next, hence 4 with
    // three rows read. In the last case 14 bytes go: the newline, the 12 of </CHARACTER> and the
    // ">" of </SHORTNAME>. That record's number is 2, yet it is reported as 1, since it stands
    // first.
    const QList<Case> cases = {
        {"record without its closing tag",
         characterFile(characterRecord("1", "A") + QByteArray(second).replace("</CHARACTER>", "") +
                       characterRecord("3", "C")),
         2, 1},
        {"closing tag before its opening tag",
         characterFile(characterRecord("1", "A") + "</CHARACTER>" + second), 2, 1},
        {"text between records", characterFile(characterRecord("1", "A") + "junk" + second), 2, 1},
        {"cut off inside the second record", whole.left(whole.indexOf("<CHARACTERNAME>B")), 2, 1},
        {"cut off after the third record", whole.left(whole.indexOf("</CHARACTERS>")), 4, 3},
        {"last record without its end", characterFile(second.left(second.size() - 14)), 1, 0},
    };
    for (const Case& c : cases) {
        const CharacterListFile::Reading reading = CharacterListFile::read(c.file);
        // Damage further on does not take back the identity, which was read before the records.
        EXPECT_TRUE(reading.identified) << c.what;
        EXPECT_EQ(reading.damagedRecord, c.damagedRecord) << c.what;
        EXPECT_EQ(reading.rows.size(), c.rowsRead) << c.what;
    }
}

TEST(ParticipantListFile, WritesTheGoldenBytesAndReadsThemBack)
{
    const QByteArray bytes = ParticipantListFile::fileBytes({zoe()}, QStringLiteral("1.0"));
    EXPECT_EQ(bytes, golden("one-participant.corvinaxml"));
    const ParticipantListFile::Reading reading = ParticipantListFile::read(bytes);
    // Stops the test here, since first() on an empty list is not allowed.
    ASSERT_TRUE(reading.identified);
    ASSERT_EQ(reading.rows.size(), 1);
    EXPECT_EQ(reading.rows.first(), zoe());
    EXPECT_FALSE(bytes.contains("CAMERAROLLS"));
}

// A search for the start "<EMAIL" would stop at <EMAIL1STSHOT> and give its 1 as the address.
TEST(ParticipantListFile, TagsThatBeginAlikeAreKeptApart)
{
    // <EMAIL> after <EMAIL1STSHOT> in the record: the address is still found.
    const QByteArray file = "<PARTICIPANTLIST><IDENTITY>CORVINAPARTICIPANTLIST</IDENTITY><PARTICIPANTS>\n"
                            "<PARTICIPANT><EMAIL1STSHOT>1</EMAIL1STSHOT><NAME>Al</NAME><EMAIL>al@x</EMAIL>"
                            "</PARTICIPANT>\n</PARTICIPANTS>\n</PARTICIPANTLIST>";
    const ParticipantListFile::Reading reading = ParticipantListFile::read(file);
    ASSERT_EQ(reading.rows.size(), 1);
    EXPECT_EQ(reading.rows[0].email, "al@x");
    EXPECT_EQ(reading.rows[0].switches[0], 1);
    // Each reader must refuse the other's list, although the two formats are built alike.
    EXPECT_FALSE(ParticipantListFile::read(CharacterListFile::fileBytes({{1, "A", "", ""}}, "1")).identified);
    EXPECT_FALSE(CharacterListFile::read(file).identified);
}
