#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The character list file: a production's characters, written by one production's characters
// window and read into another's.
struct CharacterListRow {
    qint64 characterNumber = 0;
    QString characterName;
    QString actorName;
    QString shortName;
    bool operator==(const CharacterListRow&) const = default;
};

namespace CharacterListFile
{

inline constexpr const char* Identity = "CORVINACHARACTERLIST";
inline constexpr const char* Extension = "corvinaxml";

// The list part: "<CHARACTERS>", one line per row in the order given, "</CHARACTERS>".
QString listText(const QList<CharacterListRow>& rows);
// The whole file, with the program's version, as UTF-8 bytes without a final line feed.
QByteArray fileBytes(const QList<CharacterListRow>& rows, const QString& version);

struct Reading {
    bool identified = false;
    QList<CharacterListRow> rows;
    // The record (from 1) at which the file leaves the format, 0 when it is whole.
    int damagedRecord = 0;
};
// Reads UTF-8 bytes; names and numbers as the file holds them.
Reading read(const QByteArray& bytes);

} // namespace CharacterListFile
