#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The flat tag format of the character and participant list files: values between upper-case
// tags, no declaration, no attributes. The writer escapes "&", "<" and ">"; the reader finds tags
// in any letter case and turns the predefined entities back, leaving a bare "&" as it stands.
namespace listfile
{

// The value written between <tag> and </tag>.
QString element(const QString& tag, const QString& value);
QString element(const QString& tag, qint64 value);

// The value of the first <tag> at or after index, entities turned back; "" when absent.
QString value(const QString& text, const QString& tag, qsizetype index = 0);
// The leading integer of that value (64-bit; "12abc" 12, "" 0).
qint64 integer(const QString& text, const QString& tag);
// The five predefined entities turned back into their characters; anything else as it stands.
QString unescaped(const QString& text);

// What a reader found: whether the identity is the file's own, the records' texts in file order,
// and the number (from 1) of the first record outside the format, 0 when there is none. The walk
// stops at that record.
struct Records {
    bool identified = false;
    QStringList records;
    int damagedRecord = 0;
};

// Checks the identity (exact, letter case included) and walks the records of the list element:
// each <record> ... </record> in turn, only blanks and line breaks between them.
Records records(const QString& text, const QString& identity, const QString& listTag,
                const QString& recordTag);

// A whole list file in UTF-8: the file element holding the identity, the version and the list's
// text.
QByteArray fileBytes(const QString& fileTag, const QString& identity, const QString& version,
                     const QString& listText);

// The reading of a list file's bytes: found as by records(), each record's text made a row by
// rowOf.
template <class Reading, class RowOf>
Reading reading(const QByteArray& bytes, const QString& identity, const QString& listTag,
                const QString& recordTag, RowOf rowOf)
{
    const Records found = records(QString::fromUtf8(bytes), identity, listTag, recordTag);
    Reading reading;
    reading.identified = found.identified;
    reading.damagedRecord = found.damagedRecord;
    for (const QString& record : found.records)
        reading.rows.append(rowOf(record));
    return reading;
}

} // namespace listfile
