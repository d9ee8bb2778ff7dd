// The names of a day's paperwork files: the cleaned parts, every row of the package's, the lunch
// mail's, the per-participant mail's and its watermark variant's tables, the first free revision
// and the mail commands' day folder.
#include "exports/DailyReportNames.h"

#include "platform/core/LocalizedStrings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace daily_names;

namespace
{

// Decodes the literal as UTF-8 explicitly, so both sides of a comparison are QStrings and a
// non-ASCII sample would keep its characters.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Looks the key up in the localized table, so the expected names below follow whatever wording the
// program holds. A reworded report title changes both sides together and the rows still pass; what
// they pin down is the order of the parts, the revision and the extension.
QString K(const char* key)
{
    return LocalizedStrings::text(key);
}

} // namespace

TEST(DailyReportNamesTest, PartsAreCleanedAndTheDayPartNamesTheUnitOutsideTheMasterUnit)
{
    // The colon turns into a dash while the question mark is dropped, so "Big: Film?" becomes
    // "Big- Film". With the last argument true the day part is the bare title, without the unit.
    const Parts master = partsOf(s("Big: Film?"), s("Day 1"), s("Main Unit"), true);
    EXPECT_EQ(master.movie, s("Big- Film"));
    EXPECT_EQ(master.day, s("Day 1"));
    // With false, the same title gets the unit appended after " - ", which keeps two units' papers
    // for one day from sharing a name.
    const Parts splinter = partsOf(s("Big: Film?"), s("Day 1"), s("Splinter"), false);
    EXPECT_EQ(splinter.day, s("Day 1 - Splinter"));
    // A title that climbs out or nests becomes one plain name; nothing left reads "Untitled".
    EXPECT_EQ(partsOf(s("Film"), s("A/B"), s("U/2"), false).day, s("AB - U2"));
    EXPECT_EQ(partsOf(s("Film"), s("../x"), s("Main Unit"), true).title, s("x"));
    EXPECT_EQ(partsOf(s("///"), s("Day 1"), s("Main Unit"), true).movie, s("Untitled"));
    // An unknown key reads as itself.
    EXPECT_EQ(k("NOSUCHREPORTKEY"), s("NOSUCHREPORTKEY"));
}

TEST(DailyReportNamesTest, EveryTableRowIsBuiltFromItsParts)
{
    // Built outside the master unit on purpose: T is "Day 3" and U is "Unit 2", but D is "Day 3 -
    // Unit 2". A row that used the title where the day part belongs would therefore differ
    // visibly.
    const Parts p = partsOf(s("Film"), s("Day 3"), s("Unit 2"), false);
    const QString M = p.movie, T = p.title, U = p.unit, D = p.day;
    const QString R = K("REV");
    const QString all = K("ALLUNITS");
    // Holds both strings already built, so each row is a finished comparison and the loop below
    // needs no knowledge of which function produced it.
    struct Row {
        QString got;
        QString expected;
    };
    // Lunch and progress names use title plus unit (or the all-units text); the others use the day
    // part. Revision 0 adds nothing, and higher ones add the REV text and three padded digits, so
    // 12 reads "012". The mail tables differ from the package in places: the participant timecode
    // log and lined script use other keys, the watermark variant puts the DAY text before the day
    // part, and the first editor report leaves the day out until a revision is needed. An item
    // that a table doesn't carry gives an empty name.
    const Row rows[] = {
        // The package.
        {packageName(Item::Lunch, p), M + ' ' + K("LUNCHREPORT") + ' ' + T + ' ' + U + ".pdf"},
        {packageName(Item::Lunch, p, Scope::AllUnits),
         M + ' ' + K("LUNCHREPORT") + ' ' + T + ' ' + all + ".pdf"},
        {packageName(Item::Progress, p), M + ' ' + K("PROGRESSREPORT") + ' ' + T + ' ' + U + ".pdf"},
        {packageName(Item::Progress, p, Scope::AllUnits),
         M + ' ' + K("PROGRESSREPORT") + ' ' + T + ' ' + all + ".pdf"},
        {packageName(Item::EditorLog, p), M + ' ' + K("EDITORLOG") + ' ' + D + ".pdf"},
        {packageName(Item::EditorLogByRoll, p), M + ' ' + K("EDITORLOGBYCAMERAROLL") + ' ' + D + ".pdf"},
        {packageName(Item::EditorLogRed, p), M + ' ' + K("EDITORLOGRED") + ' ' + D + ".pdf"},
        {packageName(Item::EditorLogRedByRoll, p),
         M + ' ' + K("EDITORLOGREDBYCAMERAROLL") + ' ' + D + ".pdf"},
        {packageName(Item::MetadataXml, p), M + ' ' + K("EDITORLOG") + ' ' + D + ".xml"},
        {packageName(Item::SimXml, p), M + ' ' + K("SIM Zuraduvi") + ' ' + D + ".xml"},
        {packageName(Item::EditorReport, p), M + ' ' + K("REPORTTOEDITOR") + ' ' + D + ".pdf"},
        {packageName(Item::TimecodeLog, p), M + ' ' + K("TIMECODELOG") + ' ' + D + ".pdf"},
        {packageName(Item::TimecodeLogByRoll, p), M + ' ' + K("TIMECODELOGBYCAMERAROLL") + ' ' + D + ".pdf"},
        {packageName(Item::TimecodeLogPhotos, p), M + ' ' + K("TIMECODELOGPHOTOS") + ' ' + D + ".pdf"},
        {packageName(Item::TimecodeLogPhotosByRoll, p),
         M + ' ' + K("TIMECODELOGPHOTOSBYCAMERAROLL") + ' ' + D + ".pdf"},
        {packageName(Item::FacingAndLined, p), M + ' ' + K("FACINGANDLINEDSCRIPTREPORT") + ' ' + D + ".pdf"},
        {packageName(Item::FacingPages, p), M + ' ' + K("FACINGPAGESONLY") + ' ' + D + ".pdf"},
        {packageName(Item::LinedScript, p), M + ' ' + K("LINEDSCRIPTPAGESONLY") + ' ' + D + ".pdf"},
        {packageName(Item::Coverage, p), M + ' ' + K("COVERAGE") + ' ' + D + ".pdf"},
        {packageName(Item::ClipBin, p), M + ' ' + K("CLIPBIN") + ' ' + D + ".txt"},
        // The lunch mail.
        {lunchMailName(p, Scope::OwnUnit, 0), M + ' ' + K("LUNCHREPORT") + ' ' + T + ' ' + U + ".pdf"},
        {lunchMailName(p, Scope::OwnUnit, 2),
         M + ' ' + K("LUNCHREPORT") + ' ' + T + ' ' + U + ' ' + R + " 002.pdf"},
        {lunchMailName(p, Scope::AllUnits, 1),
         M + ' ' + K("LUNCHREPORT") + ' ' + T + ' ' + all + ' ' + R + " 001.pdf"},
        // The per-participant mail.
        {participantMailName(Item::Progress, p, Scope::OwnUnit, 0),
         M + ' ' + K("PROGRESSREPORT") + ' ' + T + ' ' + U + ".pdf"},
        {participantMailName(Item::Progress, p, Scope::AllUnits, 1),
         M + ' ' + K("PROGRESSREPORT") + ' ' + T + ' ' + all + ' ' + R + " 001.pdf"},
        {participantMailName(Item::EditorLog, p, Scope::OwnUnit, 0),
         M + ' ' + K("EDITORLOG") + ' ' + D + ".pdf"},
        {participantMailName(Item::EditorLog, p, Scope::OwnUnit, 1),
         M + ' ' + K("EDITORLOG") + ' ' + D + ' ' + R + " 001.pdf"},
        {participantMailName(Item::EditorLogRed, p, Scope::OwnUnit, 12),
         M + ' ' + K("EDITORLOGRED") + ' ' + D + ' ' + R + " 012.pdf"},
        {participantMailName(Item::MetadataXml, p, Scope::OwnUnit, 1),
         M + ' ' + K("EDITORLOG") + ' ' + D + ' ' + R + " 001.xml"},
        {participantMailName(Item::SimXml, p, Scope::OwnUnit, 0),
         M + ' ' + K("SIM Zuraduvi") + ' ' + D + ".xml"},
        {participantMailName(Item::EditorReport, p, Scope::OwnUnit, 0),
         M + ' ' + K("REPORTTOEDITOR") + ".pdf"},
        {participantMailName(Item::EditorReport, p, Scope::OwnUnit, 1),
         M + ' ' + K("REPORTTOEDITOR") + ' ' + D + ' ' + R + " 001.pdf"},
        {participantMailName(Item::TimecodeLog, p, Scope::OwnUnit, 0),
         M + ' ' + K("DAILYTIMECODELOG") + ' ' + D + ".pdf"},
        {participantMailName(Item::TimecodeLogPhotos, p, Scope::OwnUnit, 0),
         M + ' ' + K("TIMECODELOGPHOTOS") + ' ' + D + ".pdf"},
        {participantMailName(Item::Coverage, p, Scope::OwnUnit, 1),
         M + ' ' + K("COVERAGE") + ' ' + D + ' ' + R + " 001.pdf"},
        {participantMailName(Item::FacingAndLined, p, Scope::OwnUnit, 0),
         M + ' ' + K("FACINGANDLINEDSCRIPTREPORT") + ' ' + D + ".pdf"},
        {participantMailName(Item::FacingPages, p, Scope::OwnUnit, 0),
         M + ' ' + K("FACINGPAGESONLY") + ' ' + D + ".pdf"},
        {participantMailName(Item::LinedScript, p, Scope::OwnUnit, 1),
         M + ' ' + K("LINEDSCRIPT") + ' ' + D + ' ' + R + " 001.pdf"},
        {participantMailName(Item::ClipBin, p, Scope::OwnUnit, 1),
         M + ' ' + K("CLIPBIN") + ' ' + D + ' ' + R + " 001.txt"},
        {participantMailName(Item::EditorLogByRoll, p, Scope::OwnUnit, 0), QString()},
        // The watermark variant.
        {watermarkMailName(Item::Progress, p, Scope::OwnUnit, 0),
         M + ' ' + K("PROGRESSREPORT") + ' ' + T + ' ' + U + ".pdf"},
        {watermarkMailName(Item::EditorLog, p, Scope::OwnUnit, 0),
         M + ' ' + K("EDITORLOG") + ' ' + K("DAY") + ' ' + D + ".pdf"},
        {watermarkMailName(Item::EditorLog, p, Scope::OwnUnit, 1),
         M + ' ' + K("EDITORLOG") + ' ' + K("DAY") + ' ' + D + ' ' + R + " 001.pdf"},
        {watermarkMailName(Item::Coverage, p, Scope::OwnUnit, 0),
         M + ' ' + K("COVERAGE") + ' ' + K("DAY") + ' ' + D + ".pdf"},
        {watermarkMailName(Item::EditorReport, p, Scope::OwnUnit, 0), M + ' ' + K("REPORTTOEDITOR") + ".pdf"},
        {watermarkMailName(Item::EditorReport, p, Scope::OwnUnit, 2),
         M + ' ' + K("REPORTTOEDITOR") + ' ' + K("DAY") + ' ' + D + ' ' + R + " 002.pdf"},
        {watermarkMailName(Item::SimXml, p, Scope::OwnUnit, 0), QString()},
        // The backup copy.
        {backupName(s("/x/Film.corvina"), QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9))),
         s("Film20250303140509.corvina")},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // wrong row.
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected);
    // The texts of the keys are the program's own.
    EXPECT_EQ(packageName(Item::MetadataXml, partsOf(s("Film"), s("Day 1"), s("Main Unit"), true)),
              s("Film Editor Log Day 1.xml"));
}

TEST(DailyReportNamesTest, ANameTooLongForAFileIsShortenedInItsTitlesOnly)
{
    // Untrimmed, this name would be 200 + 1 + 10 + 1 + 209 + 4 = 425 characters, with "Editor Log"
    // as the report text and " - Unit 2" closing the day part.
    const Parts p = partsOf(QString(200, u'M'), QString(200, u'T'), s("Unit 2"), false);
    const QString name = packageName(Item::EditorLog, p);
    // Measured in UTF-8 bytes, not QString characters, because common file systems limit a name to
    // 255 bytes and a non-ASCII letter takes more than one.
    EXPECT_LE(name.toUtf8().size(), 255);
    // The unit and extension must survive the cut, or two units' long names could become the same
    // file.
    EXPECT_TRUE(name.endsWith(s(" - Unit 2.pdf"))) << name.toStdString();
    EXPECT_TRUE(name.contains(s(" ") + K("EDITORLOG") + s(" "))) << name.toStdString();
}

TEST(DailyReportNamesTest, TheFirstFreeRevisionIsTakenAndAFreedOneIsTakenAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Parts p = partsOf(s("Film"), s("Day 3"), s("Main Unit"), true);
    // Captures p by reference and maps a revision number to a file name; firstFreeName calls it to
    // get its candidates.
    const auto nameFor = [&](int n) { return lunchMailName(p, Scope::OwnUnit, n); };
    // Creates an empty file that stays on disk when QFile closes it at the end of the lambda. A
    // failed ASSERT here leaves only the lambda, not the whole test.
    const auto touch = [&](const QString& name) {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    // Starts at a value no revision has, so the check for 0 proves that the call wrote its result
    // back.
    int revision = -1;
    EXPECT_EQ(firstFreeName(dir.path(), nameFor, revision), nameFor(0));
    EXPECT_EQ(revision, 0);
    touch(nameFor(0));
    touch(nameFor(1));
    EXPECT_EQ(firstFreeName(dir.path(), nameFor, revision), nameFor(2));
    EXPECT_EQ(revision, 2);
    // Revision 2 was only proposed, never created, so now just revision 0 exists. The search must
    // return the gap at 1 instead of counting on from its last answer, 2, which is still in the
    // variable.
    QFile::remove(QDir(dir.path()).filePath(nameFor(1)));
    EXPECT_EQ(firstFreeName(dir.path(), nameFor, revision), nameFor(1));
    EXPECT_EQ(revision, 1);
}

TEST(DailyReportNamesTest, TheDayFolderStaysUnderDailyReports)
{
    struct Case {
        const char* movie;
        const char* title;
        const char* expected;
    };
    // The folder puts "Day " before the title even when the title already starts with it, and
    // names the unit even for the master unit, unlike the day part of a file name. A movie called
    // ".." becomes "Untitled", so the path can't step out of the project folder.
    const Case cases[] = {
        {"Big: Film?", "Day 1", "/p/Big- Film/Daily Reports/Day Day 1 - Main Unit"},
        {"Film", "A/B", "/p/Film/Daily Reports/Day AB - Main Unit"},
        {"Film", "../x", "/p/Film/Daily Reports/Day x - Main Unit"},
        {"..", "Day 1", "/p/Untitled/Daily Reports/Day Day 1 - Main Unit"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reportsFolder(s("/p"), partsOf(s(c.movie), s(c.title), s("Main Unit"), true)),
                  s(c.expected));
}

TEST(DailyReportNamesTest, ASettingIsOnForYesTrueAndNonZeroDigits)
{
    // "9x" counts as on although it isn't a whole number, and both upper and lower case letters
    // are accepted.
    for (const char* on : {"Y", "yes", "T", "true", "1", "9x"})
        EXPECT_TRUE(settingIsOn(s(on))) << on;
    // An empty setting is off, and " Y" shows that leading blanks aren't trimmed before the test.
    for (const char* off : {"", "N", "no", "0", "F", " Y"})
        EXPECT_FALSE(settingIsOn(s(off))) << off;
}
