// Participant: its XML body in its own order, and its order by name.
#include "Shared_Classes/Database_Classes/Participant.h"

#include "support/RecordStore.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

// Checks the XML body a Participant writes, its comparison by name, and what is logged and raised
// when its statements cannot be prepared. The XML and sort tests work on records in memory and
// need no store. The failure test takes a production from a store, removes a column from the
// participant table under it, then tries a load and an insert, each of which must log two lines
// before the error arrives.
TEST(ParticipantXml, TwentySixElementsInTheExportOrder)
{
    const Participant fresh;
    const QString xml = fresh.xml();
    const QStringList names = recordtest::elementNames(xml);
    // Seven leading elements and nineteen switches make the 26. The whole lists are compared, so a
    // missing, extra or moved element fails.
    EXPECT_EQ(names, (QStringList{"PARTICIPANTID",
                                  "NAME",
                                  "TITLE",
                                  "OFFICEPHONE",
                                  "MOBILEPHONE",
                                  "EMAIL",
                                  "PARTICIPANTTYPEID",
                                  "EMAIL1STSHOT",
                                  "EMAILEDITORLOG",
                                  "EMAILPROGRESSREPORT",
                                  "EMAILCOVERAGESHEET",
                                  "EMAILFACINGANDLINEDSCRIPT",
                                  "EMAILSCRIPTFILE",
                                  "EMAILCLIPBINFILE",
                                  "EMAILTIMECODELOG",
                                  "EMAILCAMERAWRAP",
                                  "EMAILLUNCHREPORT",
                                  "EMAILFACINGPAGES",
                                  "EMAILLINEDSCRIPT",
                                  "EMAILTIMECODELOGPHOTOS",
                                  "EMAILEDITORLOGRED",
                                  "EMAIL1STSHOTAFTERLUNCH",
                                  "EMAILEDITORREPORT",
                                  "EMAILEDITORLOGXML",
                                  "EMAILCAMERAROLLS",
                                  "EMAILSIMZURADUVI"}));
    // A fresh record still writes its five empty texts as elements instead of leaving them out.
    EXPECT_TRUE(
        xml.startsWith(QStringLiteral("<PARTICIPANTID>0</PARTICIPANTID><NAME></NAME><TITLE></TITLE>"
                                      "<OFFICEPHONE></OFFICEPHONE><MOBILEPHONE></MOBILEPHONE><EMAIL></EMAIL>"
                                      "<PARTICIPANTTYPEID>0</PARTICIPANTTYPEID>")));
    // One switch is checked by name. The count after it takes in the 19 switches plus
    // PARTICIPANTID and PARTICIPANTTYPEID, which gives 21.
    EXPECT_TRUE(xml.contains(QStringLiteral("<EMAILSCRIPTFILE>0</EMAILSCRIPTFILE>")));
    // Every switch element holds 0.
    EXPECT_EQ(xml.count(QStringLiteral(">0</")), 21);

    // Each switch lands in its own element.
    Participant switches;
    // The setter and the element can differ in name: this one fills EMAILSCRIPTFILE. The values 1,
    // 2 and 3 differ so that a switch written into another's element shows up.
    switches.setEmailCorvinaFile(1);
    switches.setEmailTimeCodeLogPhotos(2);
    switches.setEmailSIMZuraduvi(3);
    EXPECT_TRUE(switches.xml().contains(QStringLiteral("<EMAILSCRIPTFILE>1</EMAILSCRIPTFILE>")));
    EXPECT_TRUE(
        switches.xml().contains(QStringLiteral("<EMAILTIMECODELOGPHOTOS>2</EMAILTIMECODELOGPHOTOS>")));
    EXPECT_TRUE(switches.xml().endsWith(QStringLiteral("<EMAILSIMZURADUVI>3</EMAILSIMZURADUVI>")));
}

TEST(ParticipantXml, TextsAreEscapedAndReadBackUnchanged)
{
    Participant participant;
    participant.setParticipantName(QStringLiteral("Smith & <Sons>"));
    const QString xml = participant.xml();
    EXPECT_TRUE(xml.contains(QStringLiteral("<NAME>Smith &amp; &lt;Sons&gt;</NAME>")));

    // The body is a run of sibling elements with no root, which is not well-formed XML by itself,
    // so one is put around it for the reader.
    QXmlStreamReader reader(QStringLiteral("<PARTICIPANT>") + xml + QStringLiteral("</PARTICIPANT>"));
    QString name;
    // The loop goes on to the end after NAME is found, so hasError() below answers for the whole
    // body.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("NAME"))
            name = reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(name, QStringLiteral("Smith & <Sons>"));
}

// Mixed case is what makes these pairs telling: by character code 'B' (66) comes before 'a' (97),
// so a case-sensitive comparison would put "Baker" first. Here it has to come after "adams", and
// the reversed pair has to give the reversed answer.
TEST(ParticipantSort, NamesIgnoreCase)
{
    auto named = [](const char* name) {
        Participant p;
        p.setParticipantName(QString::fromLatin1(name));
        return p;
    };
    EXPECT_EQ(named("adams").sortByName(named("Adams")), record::Ordering::Same);
    EXPECT_EQ(named("Baker").sortByName(named("adams")), record::Ordering::Descending);
    EXPECT_EQ(named("adams").sortByName(named("Baker")), record::Ordering::Ascending);
}

TEST(ParticipantFailures, StatementsThatCannotBePreparedAreLoggedThenRaised)
{
    recordtest::Store store;
    Production* production = store.production();
    // Statements that name this column can no longer be prepared, which makes both the load and
    // the insert below fail.
    store.exec(QStringLiteral("ALTER TABLE tblParticipant DROP COLUMN EmailCameraRolls"));
    {
        const recordtest::LogLines log;
        // The failure comes from preparing the statement, before a row is looked for, so it does
        // not matter whether a participant 1 exists.
        const DatabaseError error = recordtest::failure([production] { Participant(1, production); });
        EXPECT_TRUE(
            error.text().startsWith(QStringLiteral("Error: failed to prepare statement with message '")));
        EXPECT_EQ(error.sourcePath(), QStringLiteral("Shared_Classes/Database_Classes/Participant"));
        // The record's own line, then the error's.
        ASSERT_EQ(log.lines().size(), 2);
        EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("Error: ")));
        EXPECT_TRUE(log.lines().first().contains(QStringLiteral("EmailCameraRolls")));
        EXPECT_TRUE(log.lines().last().contains(error.text()));
    }
    {
        // A new capture in its own block, so the two lines counted below come from the insert
        // alone.
        const recordtest::LogLines log;
        Participant fresh;
        const DatabaseError error =
            recordtest::failure([&fresh, production] { fresh.insertIntoDatabase(production); });
        // This one asserts because first() and last() need a list that is not empty.
        ASSERT_EQ(log.lines().size(), 2);
        EXPECT_TRUE(log.lines().last().contains(error.text()));
        EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("error adding participant: ")));
        // A failed insert must not leave a key behind on the record.
        EXPECT_EQ(fresh.participantID(), 0);
    }
}
