// Every XML the program writes, over a production whose texts hold what XML reserves and what it
// forbids: each document is well-formed to xmllint and gives its texts back, less the forbidden
// characters.
#include "ExportTestSupport.h"
#include "exports/CompanionViewerExport.h"
#include "exports/DailyExports.h"
#include "import/CharacterListFile.h"
#include "import/ParticipantListFile.h"
#include "store/Production.h"
#include "store/XmlText.h"
#include "sync/services/ServiceRequests.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace exporttest;

namespace
{

// Controls XML 1.0 forbids (a bell, an escape, a vertical tab), the two non-characters, a lone
// surrogate of each kind, between what it reserves.
const QString Forbidden = QStringLiteral("\a\x1B\x0B") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) +
                          QStringLiteral("|") + QChar(0xDC00);

class XmlWritersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_day = postfixture::build(m_fixture, true);
        // The companion viewer carries the clips' technical comments; the daily exports too.
        testdb::rows(m_fixture.db(), key("UPDATE tblClip SET TechnicalComments = ?"),
                     QVariantList{QVariant(key("soft") + Forbidden + key(" focus"))});
    }
    Production& store() { return m_fixture.store(); }
    QString path(const char* name) const { return m_dir.filePath(key(name)); }
    QString written(const char* name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    ScriptFixture m_fixture;
    postfixture::Day m_day;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(XmlWritersTest, EveryDocumentIsWellFormedWhateverItsTexts)
{
    const QString hostile = key("Ana ") + postfixture::Hostile + Forbidden + key(" Ray");
    // What a reader gets back of the hostile text: the forbidden characters gone, and the carriage
    // return, which these writers leave bare, read as a line end.
    const QString readBack = key("Ana &<>\"'\t\n\n| Ray");
    // A text that went through the file: written to it as UTF-8, a lone surrogate became "?".
    const QChar kept(u'?');
    const QString storedComment = key("soft") + kept + key("|") + kept + key(" focus");
    const QString storedTitle = key("Ana &<>\"'\t\n\n") + kept + key("|") + kept + key(" Ray");
    const auto daily = [this](auto writer, const char* name) {
        return [this, writer, name] {
            DayRows rows(store(), m_day.day3);
            const auto outcome = writer(store(), rows.rows(), path(name), exportMoment());
            EXPECT_TRUE(outcome.succeeded) << outcome.reason.toStdString();
            return path(name);
        };
    };
    const struct {
        const char* name;
        std::function<QString()> write;
        const char* element; // one whose text is the hostile one, as read back
        QString expected;
    } cases[] = {
        {"metadata", daily(&daily_exports::editorLoginXML, "meta.xml"), "TechnicalComment", storedComment},
        {"SIM ZuraDuvi", daily(&daily_exports::simZuraduviEditorLogXM, "sim.xml"), "script_technical_comment",
         storedComment},
        {"Technicolor", daily(&daily_exports::technicolorEditorLogXML, "tech.xml"), "TechnicalComment",
         storedComment},
        {"companion viewer",
         [this] {
             CompanionViewerExport exporter(store(), m_fixture.file().folder() + key("/Pilot.corvina"));
             const CompanionViewerOutcome outcome =
                 exporter.run(m_dir.path(), CompanionViewerExport::Photos::All, exportMoment());
             EXPECT_TRUE(outcome.succeeded) << outcome.reason.toStdString();
             return outcome.dataFile;
         },
         "TECHNICALCOMMENTS", storedComment},
        {"character list",
         [&] {
             return written("characters.corvinaxml",
                            CharacterListFile::fileBytes({{7, hostile, hostile, hostile}}, key("1.0")));
         },
         "CHARACTERNAME", readBack},
        {"participant list",
         [&] {
             ParticipantListRow row;
             row.name = row.title = row.email = hostile;
             return written("participants.corvinaxml", ParticipantListFile::fileBytes({row}, key("1.0")));
         },
         "NAME", readBack},
        {"service request",
         [&] {
             return written(
                 "request.xml",
                 soapEnvelope(key("X572"), key("http://example.org/"), key("asValue"), {hostile}).toUtf8());
         },
         "string", readBack},
        {"production settings",
         [&] {
             testdb::rows(m_fixture.db(), key("UPDATE tblProduction SET MovieTitle = ?"),
                          QVariantList{QVariant(hostile)});
             m_fixture.dropProduction();
             return written("settings.xml",
                            (key("<SETTINGS>") + store().xml() + key("</SETTINGS>")).toUtf8());
         },
         "MOVIETITLE", storedTitle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.write();
        EXPECT_EQ(xmllintComplaint(file), QString());
        QString error;
        const QStringList texts = textsOf(parse(readAll(file), &error), key(c.element));
        EXPECT_EQ(error, QString());
        EXPECT_EQ(texts.value(0), c.expected);
    }
}

TEST(XmlTextTest, DropsWhatXmlForbidsAndEscapesWhatItReserves)
{
    const QString film = QString::fromUtf8("caf\u00e9 \U0001F3AC");
    EXPECT_EQ(XmlText::escape(key("A&B <C> \"D\"") + Forbidden + film + key("\t\n\r")),
              key("A&amp;B &lt;C&gt; \"D\"|") + film + key("\t\n\r"));
}
