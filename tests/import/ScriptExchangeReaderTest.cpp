// The script-exchange reader: a scrambled file of tagged records becomes a finished import result.
#include "import/ScriptExchangeReader.h"

#include "import/PDFParsedScript.h"
#include "store/Utilities.h"
#include "support/LogCapture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Builds script-exchange files in memory, reads them through ScriptExchangeReader and checks both
// the filled PDFParsedScript and the callbacks its delegate got. A file is made from the inside
// out: fields are tagged, joined and scrambled into a record, records are placed in a tagged
// group, and the whole text is scrambled again. readExchange() hooks up the recorder, runs the
// reader and hands back operation and recorder together for the checks. The tests cover a full
// file, tag case, element layouts, a table of damaged files, and a sweep that flips single bits.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace
{

// Serves both layers: record() scrambles the fields of one record with it, and the tests scramble
// the finished file with it, so a field inside a record ends up scrambled twice.
QString scrambled(const QString& text)
{
    return Utilities::stringWithEncryption(text);
}

// The value goes in as it is, with no escaping. That lets groups nest tagged text, but a value
// holding a tag would become markup itself.
QString tagged(const QString& tag, const QString& value)
{
    return QLatin1Char('<') + tag + QLatin1Char('>') + value + QLatin1String("</") + tag + QLatin1Char('>');
}

// A record of a group: its fields in plain tags, scrambled once more inside the record's own tag.
QString record(const QString& tag, const QStringList& fields)
{
    // Scrambling comes before tagging, so the record's own tags can be read once the file is
    // unscrambled, while its fields need a second pass. The fields are joined with nothing between
    // them and need not be tagged: an ENDOFACTPAGE record holds just the bare page number.
    return tagged(tag, scrambled(fields.join(QString())));
}

// Further fields come in through more, already tagged. Left empty, it adds nothing, and the record
// then has only its id and number, which is how the tests get a scene with missing fields.
QString sceneRecord(const QString& id, const QString& number, const QString& more = QString())
{
    return record(QStringLiteral("SCRIPTIMPORTSCENE"), {tagged(QStringLiteral("SCENEID"), id),
                                                        tagged(QStringLiteral("SCENENUMBER"), number), more});
}

// Only the ids and the text vary; the fixed values are the ones AWellFormedFileFillsTheResult
// checks on the first part, so a change here has to be made there too. The scene id may name a
// scene the file doesn't contain.
QString partRecord(const QString& id, const QString& sceneID, const QString& text)
{
    return record(QStringLiteral("SCRIPTIMPORTSCRIPTPART"),
                  {tagged(QStringLiteral("SCRIPTPARTID"), id), tagged(QStringLiteral("SCENEID"), sceneID),
                   tagged(QStringLiteral("PAGENUMBER"), QStringLiteral("3")),
                   tagged(QStringLiteral("PAGEORDER"), QStringLiteral("4")),
                   tagged(QStringLiteral("PARTTYPE"), QStringLiteral("3")),
                   tagged(QStringLiteral("SCRIPTTEXT"), text),
                   tagged(QStringLiteral("CHARACTER"), QStringLiteral("ANNA")),
                   tagged(QStringLiteral("LINES"), QStringLiteral("2")),
                   tagged(QStringLiteral("DIALOGUENUMBER"), QStringLiteral("D12"))});
}

// The numbers are taken as text so that a test can also pass something that is no number.
QString elementRecord(const QString& type, const QString& left, const QString& right)
{
    return record(QStringLiteral("PDFELEMENT"),
                  {tagged(QStringLiteral("ELEMENTTYPE"), type), tagged(QStringLiteral("LEFTINDENT"), left),
                   tagged(QStringLiteral("MAXRIGHTPOSITION"), right)});
}

// Keeps the callbacks of the PDF import and of the exchange import in one list, in order.
// Comparing the whole list therefore also shows that no further callback came. There is no lock,
// unlike in ImportRecorder, as the tests look at the list only after read() has returned.
class ExchangeRecorder : public PDFParsedScriptDelegate
{
public:
    QStringList events;

    void pdfParsedScript(PDFParsedScript*, qint64, qint64) override { events << QStringLiteral("page"); }
    void pdfParsedScriptDidFinish(PDFParsedScript*, qint64 code) override
    {
        // The code is part of the event, so a failure can be told from the plain "finished" of a
        // successful read, and one failure from another.
        events << QStringLiteral("pdf finish:") + QString::number(code);
    }
    void corvinaEncryptedWillReadFile(PDFParsedScript*) override { events << QStringLiteral("read"); }
    void corvinaEncrypted(PDFParsedScript*, const QString& sceneNumber) override
    {
        events << QStringLiteral("scene:") + sceneNumber;
    }
    void corvinaEncryptedWillParseScriptParagraphs(PDFParsedScript*) override
    {
        events << QStringLiteral("paragraphs");
    }
    void corvinaEncryptedFinished(PDFParsedScript*) override { events << QStringLiteral("finished"); }
};

// Holds the recorder beside the operation, so the events stay readable for as long as the result
// does, however the operation keeps its delegate.
struct ExchangeRead {
    std::unique_ptr<PDFParsedScript> operation;
    std::shared_ptr<ExchangeRecorder> recorder;
};

ExchangeRead readExchange(const QString& fileContents)
{
    ExchangeRead run{std::make_unique<PDFParsedScript>(fileContents), std::make_shared<ExchangeRecorder>()};
    // Has to come before read(): the first event the tests expect is "read", and a delegate set
    // later would miss it.
    run.operation->setDelegate(run.recorder);
    ScriptExchangeReader::read(*run.operation);
    return run;
}

// Writes each layout as "type:left/right/space before", in the order of elements(), so a single
// comparison covers values, order and count.
QStringList layoutsOf(const PDFParsedScript& operation)
{
    QStringList lines;
    // arg() prints a double with six significant digits, so an edge of 511.2 comes out as "511.2"
    // even if it is stored in single precision.
    for (const auto& element : operation.elements())
        lines << QStringLiteral("%1:%2/%3/%4")
                     .arg(element->elementType)
                     .arg(double(element->leftIndent))
                     .arg(double(element->maxRightPosition))
                     .arg(element->spaceBefore);
    return lines;
}

// The layouts expected when a file sets none, and also after a damaged file. Type 2 comes first,
// which the check with at(0) on a repeated type relies on.
const QStringList defaultLayouts{"2:288/288/0", "3:288/288/0", "4:396/511.2/0", "13:324/324/0",
                                 "14:324/324/0"};

} // namespace

TEST(ScriptExchangeReader, AWellFormedFileFillsTheResult)
{
    // The values are picked to catch shortcuts: scene 7 stands before scene 3, so sorting by id
    // would show; element types 1 and 15, which have no default layout, surround type 3, which has
    // one; one part names scene 99, which isn't in the file.
    const QString plain =
        tagged(QStringLiteral("WATERMARK"), QStringLiteral("DRAFT COPY")) +
        tagged(QStringLiteral("PAGECOUNT"), QStringLiteral("97")) +
        tagged(QStringLiteral("ELEMENTS"),
               elementRecord(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("20")) +
                   elementRecord(QStringLiteral("3"), QStringLiteral("200.5"), QStringLiteral("250")) +
                   elementRecord(QStringLiteral("15"), QStringLiteral("10"), QStringLiteral("20"))) +
        tagged(QStringLiteral("SCRIPTIMPORTSCENES"),
               sceneRecord(QStringLiteral("7"), QStringLiteral("12A"),
                           tagged(QStringLiteral("SORTORDER"), QStringLiteral("1")) +
                               tagged(QStringLiteral("ACT"), QStringLiteral("ACT ONE")) +
                               tagged(QStringLiteral("SCRIPTPAGENUMBER"), QStringLiteral("3")) +
                               tagged(QStringLiteral("INCLUDEDFLAG"), QStringLiteral("0")) +
                               tagged(QStringLiteral("SLUG"), QStringLiteral("OMITTED")) +
                               tagged(QStringLiteral("HASHEADING"), QStringLiteral("1"))) +
                   sceneRecord(QStringLiteral("3"), QStringLiteral("13"))) +
        tagged(QStringLiteral("SCRIPTIMPORTSCRIPTPARTS"),
               partRecord(QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("  Tom &amp; Jerry\n ")) +
                   partRecord(QStringLiteral("10"), QStringLiteral("99"), QStringLiteral("B")) +
                   partRecord(QStringLiteral("11"), QStringLiteral("3"), QStringLiteral("C")) +
                   partRecord(QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("D")) +
                   partRecord(QStringLiteral("13"), QStringLiteral("3"), QStringLiteral("E"))) +
        tagged(QStringLiteral("ENDOFACTPAGES"),
               record(QStringLiteral("ENDOFACTPAGE"), {QStringLiteral("23")}) +
                   record(QStringLiteral("ENDOFACTPAGE"), {QStringLiteral("23")}));
    const ExchangeRead run = readExchange(scrambled(plain));
    const PDFParsedScript& result = *run.operation;

    // Scenes are announced by number, not id, and in file order. "paragraphs" comes once although
    // there are five parts, and a successful read gives no "pdf finish" event.
    EXPECT_EQ(run.recorder->events, (QStringList{"read", "scene:12A", "scene:13", "paragraphs", "finished"}));
    EXPECT_EQ(result.waterMark(), QStringLiteral("DRAFT COPY"));
    // The count is the one the file states; the few pages named in its records have no bearing on
    // it.
    EXPECT_EQ(result.pageCount(), 97);
    // Types without a default layout change nothing; the dialogue edges are set as given.
    EXPECT_EQ(layoutsOf(result),
              (QStringList{"2:288/288/0", "3:200.5/250/0", "4:396/511.2/0", "13:324/324/0", "14:324/324/0"}));

    // ASSERT rather than EXPECT, because the lines below index into the list and must not run if
    // it is shorter.
    ASSERT_EQ(result.scenes().size(), 2);
    const ScriptImportScene& first = *result.scenes().at(0);
    EXPECT_EQ(first.sceneID, 7);
    EXPECT_EQ(first.sceneNumber, QStringLiteral("12A"));
    EXPECT_EQ(first.sortOrder, 1);
    EXPECT_EQ(first.act, QStringLiteral("ACT ONE"));
    EXPECT_EQ(first.scriptPageNumber, QStringLiteral("3"));
    EXPECT_EQ(first.includedFlag, 0);
    EXPECT_EQ(first.slug, QStringLiteral("OMITTED"));
    EXPECT_EQ(first.hasHeading, 1);
    const ScriptImportScene& second = *result.scenes().at(1);
    EXPECT_EQ(second.sceneID, 3);
    EXPECT_EQ(second.sortOrder, 0); // missing fields read as 0 and ""
    EXPECT_TRUE(second.act.isEmpty());

    ASSERT_EQ(result.scriptParts().size(), 5);
    const ScriptImportScriptPart& part = *result.scriptParts().at(0);
    EXPECT_EQ(part.scriptPartID, 9);
    EXPECT_EQ(part.sceneID, 7);
    EXPECT_EQ(part.pageNumber, QStringLiteral("3"));
    EXPECT_EQ(part.pageOrder, 4);
    EXPECT_EQ(part.partType, 3);
    EXPECT_EQ(part.scriptText, QStringLiteral("  Tom &amp; Jerry\n ")); // untrimmed, not decoded
    EXPECT_EQ(part.character, QStringLiteral("ANNA"));
    EXPECT_EQ(part.lines, 2);
    EXPECT_EQ(part.dialogueNumber, QStringLiteral("D12"));
    // A part's scene is taken as the file gives it, even one no scene has.
    EXPECT_EQ(result.scriptParts().at(1)->sceneID, 99);

    // The same page given twice stays twice: entries are neither merged nor turned into numbers.
    EXPECT_EQ(result.endOfActPages(), (QStringList{"23", "23"}));
}

TEST(ScriptExchangeReader, TagsAreFoundInAnyCase)
{
    // Opening and closing tags differ in case even within a pair, both in the outer text and
    // inside the scrambled record. The file also leaves out the element, part and end-of-act
    // groups, which must not count as damage.
    const QString plain = QStringLiteral("<watermark>Blue</Watermark><pageCount> 12 pages</PAGECOUNT>") +
                          QStringLiteral("<scriptImportScenes>") + QStringLiteral("<scriptimportscene>") +
                          scrambled(QStringLiteral("<sceneNumber>4</scenenumber>")) +
                          QStringLiteral("</SCRIPTIMPORTSCENE></ScriptImportScenes>");
    const ExchangeRead run = readExchange(scrambled(plain));
    EXPECT_EQ(run.operation->waterMark(), QStringLiteral("Blue"));
    // Taken from " 12 pages": the leading blank and the word after the number are ignored.
    EXPECT_EQ(run.operation->pageCount(), 12);
    ASSERT_EQ(run.operation->scenes().size(), 1);
    EXPECT_EQ(run.operation->scenes().at(0)->sceneNumber, QStringLiteral("4"));
}

TEST(ScriptExchangeReader, ElementLayoutsKeepTheirDefaultsUnlessAListedTypeHasOne)
{
    // A group with no records in it is valid, unlike a record with nothing in it, which the
    // damaged cases below include.
    EXPECT_EQ(layoutsOf(*readExchange(scrambled(tagged(QStringLiteral("ELEMENTS"), QString()))).operation),
              defaultLayouts);

    // The first record of a type sets its layout, a later one for the same type again.
    const QString twice =
        tagged(QStringLiteral("ELEMENTS"),
               elementRecord(QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("500")) +
                   elementRecord(QStringLiteral("2"), QStringLiteral("90"), QStringLiteral("nonsense")));
    // The second record replaces both edges: 100/500 becomes 90/0. The unreadable right edge turns
    // into 0 instead of leaving the 500 from the first record.
    EXPECT_EQ(layoutsOf(*readExchange(scrambled(twice)).operation).at(0), QStringLiteral("2:90/0/0"));
}

namespace
{

// A damaged file fills nothing and ends with the failure, never with an empty script reported as
// read.
void expectDamaged(const ExchangeRead& run)
{
    // No scene event may appear, even where the file's first scene record is intact, so damage has
    // to be found before anything is announced.
    EXPECT_EQ(
        run.recorder->events,
        (QStringList{"read", QStringLiteral("pdf finish:%1").arg(PDFParsedScript::DamagedExchangeFile)}));
    EXPECT_TRUE(run.operation->scenes().isEmpty());
    EXPECT_TRUE(run.operation->scriptParts().isEmpty());
    EXPECT_TRUE(run.operation->endOfActPages().isEmpty());
    // The layouts go back to, or stay at, their defaults; the list isn't emptied like the others.
    EXPECT_EQ(layoutsOf(*run.operation), defaultLayouts);
    // A null and an empty QString compare equal, so either one passes.
    EXPECT_EQ(run.operation->waterMark(), QString());
    EXPECT_EQ(run.operation->pageCount(), 0);
}

} // namespace

TEST(ScriptExchangeReader, ADamagedFileFillsNothingAndEndsWithTheFailure)
{
    const QString good = tagged(QStringLiteral("WATERMARK"), QStringLiteral("W")) +
                         tagged(QStringLiteral("SCRIPTIMPORTSCENES"),
                                sceneRecord(QStringLiteral("1"), QStringLiteral("1")) +
                                    sceneRecord(QStringLiteral("2"), QStringLiteral("2")));
    const QString wholeFile = scrambled(good);
    // Puts the damaged piece between two intact scenes. A reader that stopped at the damage would
    // keep scene 1, and one that skipped it would keep 1 and 3; both would fail the check for no
    // scenes.
    const auto scenesAround = [](const QString& middle) {
        return scrambled(tagged(QStringLiteral("SCRIPTIMPORTSCENES"),
                                sceneRecord(QStringLiteral("1"), QStringLiteral("1")) + middle +
                                    sceneRecord(QStringLiteral("3"), QStringLiteral("3"))));
    };
    // Each case breaks one thing and leaves intact content around it where it can. In the unclosed
    // field, for instance, a well-formed PAGECOUNT of 3 follows, yet the page count must still be
    // 0.
    const struct {
        const char* name;
        QString contents;
    } cases[] = {
        {"zero length", QString()},
        {"no tags", scrambled(QStringLiteral("just some words"))},
        {"not scrambled at all", good},
        {"truncated", wholeFile.left(wholeFile.size() / 2)},
        {"cut inside the last character", wholeFile.chopped(1)},
        {"only its first character", wholeFile.left(1)},
        {"an empty record", scenesAround(QStringLiteral("<SCRIPTIMPORTSCENE></SCRIPTIMPORTSCENE>"))},
        {"a record outside the scrambler's alphabet",
         scenesAround(QStringLiteral("<SCRIPTIMPORTSCENE>!! not scrambled !!</SCRIPTIMPORTSCENE>"))},
        {"an unclosed record", scrambled(tagged(QStringLiteral("SCRIPTIMPORTSCENES"),
                                                sceneRecord(QStringLiteral("1"), QStringLiteral("1")) +
                                                    QStringLiteral("<SCRIPTIMPORTSCENE>") +
                                                    scrambled(QStringLiteral("<SCENEID>2</SCENEID>"))))},
        {"an unclosed group", scrambled(QStringLiteral("<SCRIPTIMPORTSCENES>") +
                                        sceneRecord(QStringLiteral("1"), QStringLiteral("1")))},
        {"a closing tag before the record",
         scrambled(tagged(QStringLiteral("SCRIPTIMPORTSCENES"),
                          QStringLiteral("</SCRIPTIMPORTSCENE>") +
                              sceneRecord(QStringLiteral("1"), QStringLiteral("1"))))},
        {"a group given twice", scrambled(tagged(QStringLiteral("SCRIPTIMPORTSCENES"),
                                                 sceneRecord(QStringLiteral("1"), QStringLiteral("1"))) +
                                          tagged(QStringLiteral("SCRIPTIMPORTSCENES"),
                                                 sceneRecord(QStringLiteral("2"), QStringLiteral("2"))))},
        {"an unclosed field", scrambled(QStringLiteral("<WATERMARK>W") +
                                        tagged(QStringLiteral("PAGECOUNT"), QStringLiteral("3")))},
        {"a damaged end-of-act page", scrambled(tagged(QStringLiteral("ENDOFACTPAGES"),
                                                       QStringLiteral("<ENDOFACTPAGE>!!</ENDOFACTPAGE>")))},
    };
    for (const auto& c : cases) {
        // The checks sit in a shared helper, so without the name a failure would not tell which
        // case it belongs to.
        SCOPED_TRACE(c.name);
        expectDamaged(readExchange(c.contents));
    }
}

// No single flipped bit anywhere in a file makes it read as an empty script: the file either reads
// as damaged, or reads in full (a changed value inside a field cannot be told from the text).
TEST(ScriptExchangeReader, NoFlippedBitReadsAsAnEmptyScript)
{
    // Kept small on purpose of cost: the loop below reads the whole file seven times for each of
    // its characters. The two scenes and one part are the counts checked there.
    const QString plain =
        tagged(QStringLiteral("WATERMARK"), QStringLiteral("W")) +
        tagged(QStringLiteral("SCRIPTIMPORTSCENES"),
               sceneRecord(QStringLiteral("1"), QStringLiteral("1")) +
                   sceneRecord(QStringLiteral("2"), QStringLiteral("2"))) +
        tagged(QStringLiteral("SCRIPTIMPORTSCRIPTPARTS"),
               partRecord(QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("Hello")));
    const QString wholeFile = scrambled(plain);
    int damaged = 0;
    // Each damaged read logs why; tens of thousands of those lines would cost more than the reads.
    const LogCapture quiet;
    for (qsizetype at = 0; at < wholeFile.size(); ++at) {
        // Only the low seven bits are flipped, so a character below 128 stays below 128: 'A' (65)
        // becomes 64, 67, 69, 73, 81, 97 and 1 in turn.
        for (int bit = 0; bit < 7; ++bit) {
            // A fresh copy each time, so flips never add up and each read differs from the whole
            // file in exactly one bit.
            QString flipped = wholeFile;
            flipped[at] = QChar(char16_t(flipped.at(at).unicode() ^ (1u << bit)));
            const ExchangeRead run = readExchange(flipped);
            SCOPED_TRACE(testing::Message() << "character " << at << " bit " << bit);
            // last() needs a list that isn't empty, so this relies on the reader having reported
            // at least one event.
            if (run.recorder->events.last() == QStringLiteral("finished")) {
                // Only the counts are compared, since the flip may have changed a value within a
                // field. Losing a scene or the part without reporting damage fails here.
                EXPECT_EQ(run.operation->scenes().size(), 2);
                EXPECT_EQ(run.operation->scriptParts().size(), 1);
            } else {
                expectDamaged(run);
                ++damaged;
            }
        }
    }
    // Makes sure the damaged branch ran at least once; otherwise a reader that never noticed a
    // flip could pass on the counts alone.
    EXPECT_GT(damaged, 0);
}
