/*
 * Writes the rows of a character list as tagged text and reads them back, leaving escaping, file
 * frame and record walk to the listfile helpers. Writer and reader share the tag names and the
 * identity, so a change to one has to be made in both or files already written stop reading.
 */
#include "import/CharacterListFile.h"

#include "import/ListFileText.h"

namespace CharacterListFile
{

QString listText(const QList<CharacterListRow>& rows)
{
    QString text = QStringLiteral("<CHARACTERS>\n");
    for (const CharacterListRow& row : rows)
        text += QLatin1String("<CHARACTER>") +
                listfile::element(QStringLiteral("CHARACTERNUMBER"), row.characterNumber) +
                listfile::element(QStringLiteral("CHARACTERNAME"), row.characterName) +
                listfile::element(QStringLiteral("ACTORNAME"), row.actorName) +
                listfile::element(QStringLiteral("SHORTNAME"), row.shortName) +
                QLatin1String("</CHARACTER>\n");
    return text + QLatin1String("</CHARACTERS>\n");
}

QByteArray fileBytes(const QList<CharacterListRow>& rows, const QString& version)
{
    return listfile::fileBytes(QStringLiteral("CHARACTERLIST"), QString::fromLatin1(Identity), version,
                               listText(rows));
}

namespace
{

// Called for each whole record found; a tag missing from the record leaves "" or 0 in its field
// and does not reject the row.
CharacterListRow characterRow(const QString& record)
{
    CharacterListRow row;
    row.characterNumber = listfile::integer(record, QStringLiteral("CHARACTERNUMBER"));
    row.characterName = listfile::value(record, QStringLiteral("CHARACTERNAME"));
    row.actorName = listfile::value(record, QStringLiteral("ACTORNAME"));
    row.shortName = listfile::value(record, QStringLiteral("SHORTNAME"));
    return row;
}

} // namespace

Reading read(const QByteArray& bytes)
{
    // Rows before a damaged record are still delivered, so damagedRecord has to be looked at as
    // well as the rows.
    return listfile::reading<Reading>(bytes, QString::fromLatin1(Identity), QStringLiteral("CHARACTERS"),
                                      QStringLiteral("CHARACTER"), characterRow);
}

} // namespace CharacterListFile
