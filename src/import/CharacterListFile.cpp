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
    const QString text = QLatin1String("<CHARACTERLIST>") +
                         listfile::element(QStringLiteral("IDENTITY"), QString::fromLatin1(Identity)) +
                         listfile::element(QStringLiteral("VERSION"), version) + listText(rows) +
                         QLatin1String("</CHARACTERLIST>");
    return text.toUtf8();
}

Reading read(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const listfile::Records found = listfile::records(
        text, QString::fromLatin1(Identity), QStringLiteral("CHARACTERS"), QStringLiteral("CHARACTER"));
    Reading reading;
    reading.identified = found.identified;
    reading.damagedRecord = found.damagedRecord;
    for (const QString& record : found.records) {
        CharacterListRow row;
        row.characterNumber = listfile::integer(record, QStringLiteral("CHARACTERNUMBER"));
        row.characterName = listfile::value(record, QStringLiteral("CHARACTERNAME"));
        row.actorName = listfile::value(record, QStringLiteral("ACTORNAME"));
        row.shortName = listfile::value(record, QStringLiteral("SHORTNAME"));
        reading.rows.append(row);
    }
    return reading;
}

} // namespace CharacterListFile
