// The XML reader under both importers: single-byte encodings converted with our own tables, and
// the events it reports.
#include "XMLParsedScriptTestSupport.h"
#include "import/XMLEventParser.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace
{

// Flattens each callback of the reader into one line of text, so a whole parse can be compared as
// a list. The overloads share one name and differ only in parameters: the attribute hash marks a
// start, a lone string is text, three strings are an end.
class EventWriter : public XMLEventParserDelegate
{
public:
    QStringList events;

    void parser(XMLEventParser&, const QString& elementName, const QString& namespaceURI,
                const QString& qualifiedName, const QHash<QString, QString>& attributes) override
    {
        // A QHash has no fixed iteration order, so the pairs are sorted before joining; otherwise
        // the same document could give different lines.
        QStringList pairs;
        for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        pairs.sort();
        // A question mark ends the line when a namespace URI is given or the qualified name
        // differs from the element name. No expected line has one, so prefixed names must come
        // through as written.
        events << QStringLiteral("start ") + elementName + QLatin1Char(' ') + pairs.join(QLatin1Char(',')) +
                      (namespaceURI.isEmpty() && qualifiedName == elementName ? QString()
                                                                              : QStringLiteral(" ?"));
    }
    void parser(XMLEventParser&, const QString& characters) override
    {
        events << QStringLiteral("text [") + characters + QLatin1Char(']');
    }
    void parser(XMLEventParser&, const QString& elementName, const QString&, const QString&) override
    {
        events << QStringLiteral("end ") + elementName;
    }
};

// The heading holds its accented letter as the UTF-8 bytes C3 89 whatever the declaration says, so
// a caller that declares a single-byte encoding has to replace them.
QByteArray finalDraftCue(const QByteArray& declaration, const QByteArray& cue)
{
    return declaration +
           "\n<FinalDraft DocumentType=\"Script\" Version=\"4\"><Content>"
           "<Paragraph Number=\"1\" Type=\"Scene Heading\"><Text>INT. CAF\xC3\x89</Text></Paragraph>"
           "<Paragraph Type=\"Character\"><Text>" +
           cue +
           "</Text></Paragraph><Paragraph Type=\"Dialogue\"><Text>Hi.</Text></Paragraph></Content>"
           "<LockedPages><LockedPage PageNumber=\"1\" Position=\"0\"/></LockedPages></FinalDraft>";
}

} // namespace

TEST(XMLParsedScriptEncoding, SingleByteDocumentsAreConvertedWithOurTables)
{
    // The declared encoding is rewritten along with the text, since the bytes are UTF-8
    // afterwards. In windows-1252, 92 becomes U+2019 (E2 80 99) and the unassigned 81 becomes
    // U+FFFD (EF BF BD). The last three rows come back unchanged.
    const struct {
        const char* name;
        QByteArray input;
        QByteArray prepared;
    } cases[] = {
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x92\x81\xE9\x80</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE2\x80\x99\xEF\xBF\xBD\xC3\xA9\xE2\x82\xAC</a>"},
        {"cp1252 in single quotes", "<?xml version='1.0' encoding='CP1252' standalone='yes'?><a>\x93</a>",
         "<?xml version='1.0' encoding=\"UTF-8\" standalone='yes'?><a>\xE2\x80\x9C</a>"},
        {"macintosh", "<?xml version=\"1.0\" encoding=\"macintosh\"?><a>\xD5\x8E\xDB\xF0</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE2\x80\x99\xC3\xA9\xE2\x82\xAC\xEF\xA3\xBF</a>"},
        {"MacRoman", "<?xml version=\"1.0\" encoding = \"MacRoman\"?><a>\x80</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\x84</a>"},
        {"x-mac-roman", "<?xml version=\"1.0\" encoding=\"X-Mac-Roman\"?><a>\xA5</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE2\x80\xA2</a>"},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>"},
        {"a byte-order mark wins", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>"},
        {"no declaration", "<a>\x92</a>", "<a>\x92</a>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XMLEventParser::preparedInput(c.input).toStdString(), c.prepared.toStdString());
    }
}

TEST(XMLParsedScriptEncoding, TheSameScriptReadsAlikeInEveryEncoding)
{
    const FinalDraftImport utf8 =
        importFinalDraft(finalDraftCue("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "JOHN\xE2\x80\x99S"));
    // The replacement runs on the finished document: the accented letter becomes the single byte
    // C9 here and 83 in Mac Roman. Left in place, C3 89 would be read as two characters.
    const FinalDraftImport windows =
        importFinalDraft(finalDraftCue("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "JOHN\x92S")
                             .replace("CAF\xC3\x89", "CAF\xC9"));
    const FinalDraftImport mac =
        importFinalDraft(finalDraftCue("<?xml version=\"1.0\" encoding=\"macintosh\"?>", "JOHN\xD5S")
                             .replace("CAF\xC3\x89", "CAF\x83"));

    const QStringList expected{QStringLiteral("1|1|1||INT. CAF\u00C9"), "3|1|2|JOHN'S|Hi."};
    EXPECT_EQ(utf8.parts(), expected);
    EXPECT_EQ(windows.parts(), expected);
    EXPECT_EQ(mac.parts(), expected);
}

TEST(XMLParsedScriptEncoding, TheReaderReportsStartsTextAndEnds)
{
    // The prefix p is never declared, yet the parse has to succeed. The CDATA section gives no
    // event but ends the text before it, so the blank and the words after it arrive separately;
    // the entity does not split its text.
    XMLEventParser reader("<?xml version=\"1.0\"?>\n<fd:Doc xmlns:fd=\"urn:x\" Type=\"A\" n=\"1\">"
                          " <![CDATA[skipped]]>tom &amp; jerry<p:b/>\n</fd:Doc>");
    EventWriter writer;
    reader.setDelegate(&writer);
    ASSERT_TRUE(reader.parse());
    EXPECT_EQ(writer.events,
              (QStringList{"start fd:Doc Type=A,n=1,xmlns:fd=urn:x", "text [ ]", "text [tom & jerry]",
                           "start p:b ", "end p:b", "text [\n]", "end fd:Doc"}));
}

TEST(XMLParsedScriptEncoding, AFailedParseSaysWhy)
{
    XMLEventParser reader("<a><b></a>");
    EventWriter writer;
    reader.setDelegate(&writer);
    EXPECT_FALSE(reader.parse());
    EXPECT_FALSE(reader.errorString().isEmpty());
    // Events from before the error have already been delivered, so a delegate may hold part of a
    // document when parse returns false.
    EXPECT_EQ(writer.events.first(), QStringLiteral("start a "));
}
