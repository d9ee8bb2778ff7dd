/*
 * Turns participant rows into the bytes of a list file and turns such bytes back into rows. Going
 * out, fileBytes wraps the markup from listText with Identity and the caller's version; coming in,
 * read hands the same Identity and the group and record tags to the shared listfile helper, with
 * participantRow as the parser of one record. Writer and parser each spell out the plain field
 * tags, so a tag changed on one side must change on the other. The switch tags come from one table
 * that both sides index.
 */
#include "import/ParticipantListFile.h"

#include "import/ListFileText.h"

namespace ParticipantListFile
{

const std::array<const char*, ParticipantListRow::SwitchCount>& switchTags()
{
    // Position is the link to a row: tags[i] names switches[i], so switches[2] is written and read
    // as EMAILEDITORLOG. Inserting or reordering a tag moves every later switch to another meaning
    // for code that indexes the array. SwitchCount must grow with the list: a surplus tag does not
    // compile, but a missing one compiles and leaves a null pointer at the end.
    static const std::array<const char*, ParticipantListRow::SwitchCount> tags = {"EMAIL1STSHOT",
                                                                                  "EMAIL1STSHOTAFTERLUNCH",
                                                                                  "EMAILEDITORLOG",
                                                                                  "EMAILEDITORLOGRED",
                                                                                  "EMAILPROGRESSREPORT",
                                                                                  "EMAILCOVERAGESHEET",
                                                                                  "EMAILFACINGANDLINEDSCRIPT",
                                                                                  "EMAILCORVINAFILE",
                                                                                  "EMAILCLIPBINFILE",
                                                                                  "EMAILTIMECODELOG",
                                                                                  "EMAILTIMECODELOGPHOTOS",
                                                                                  "EMAILCAMERAWRAP",
                                                                                  "EMAILLUNCHREPORT",
                                                                                  "EMAILEDITORREPORT",
                                                                                  "EMAILEDITORLOGXML",
                                                                                  "EMAILFACINGPAGES",
                                                                                  "EMAILLINEDSCRIPT",
                                                                                  "EMAILSIMZURADUVI"};
    return tags;
}

// An empty list still gives the opening and closing PARTICIPANTS tags, with no record between
// them.
QString listText(const QList<ParticipantListRow>& rows)
{
    QString text = QStringLiteral("<PARTICIPANTS>\n");
    for (const ParticipantListRow& row : rows) {
        text += QLatin1String("<PARTICIPANT>") + listfile::element(QStringLiteral("NAME"), row.name) +
                listfile::element(QStringLiteral("TITLE"), row.title) +
                listfile::element(QStringLiteral("OFFICEPHONE"), row.officePhone) +
                listfile::element(QStringLiteral("MOBILEPHONE"), row.mobilePhone) +
                listfile::element(QStringLiteral("EMAIL"), row.email) +
                listfile::element(QStringLiteral("PARTICIPANTTYPEID"), row.participantTypeID);
        for (int i = 0; i < ParticipantListRow::SwitchCount; ++i)
            text += listfile::element(QString::fromLatin1(switchTags()[i]), row.switches[i]);
        text += QLatin1String("</PARTICIPANT>\n");
    }
    return text + QLatin1String("</PARTICIPANTS>\n");
}

QByteArray fileBytes(const QList<ParticipantListRow>& rows, const QString& version)
{
    return listfile::fileBytes(QStringLiteral("PARTICIPANTLIST"), QString::fromLatin1(Identity), version,
                               listText(rows));
}

namespace
{

// Every lookup gets the whole record and its own tag, so the order of these assignments is free;
// only the pairing of tag and member must match listText.
ParticipantListRow participantRow(const QString& record)
{
    ParticipantListRow row;
    row.name = listfile::value(record, QStringLiteral("NAME"));
    row.title = listfile::value(record, QStringLiteral("TITLE"));
    row.officePhone = listfile::value(record, QStringLiteral("OFFICEPHONE"));
    row.mobilePhone = listfile::value(record, QStringLiteral("MOBILEPHONE"));
    row.email = listfile::value(record, QStringLiteral("EMAIL"));
    row.participantTypeID = listfile::integer(record, QStringLiteral("PARTICIPANTTYPEID"));
    for (int i = 0; i < ParticipantListRow::SwitchCount; ++i)
        row.switches[i] = listfile::integer(record, QString::fromLatin1(switchTags()[i]));
    return row;
}

} // namespace

// The version given to fileBytes is not asked for here, so a caller cannot learn it from the
// Reading.
Reading read(const QByteArray& bytes)
{
    return listfile::reading<Reading>(bytes, QString::fromLatin1(Identity), QStringLiteral("PARTICIPANTS"),
                                      QStringLiteral("PARTICIPANT"), participantRow);
}

} // namespace ParticipantListFile
