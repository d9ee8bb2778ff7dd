/*
 * Builds and takes apart the tagged list files. Writing wraps escaped values in tags and puts
 * identity, version and list text into one file element. Reading first checks the identity, then
 * cuts the list element into the raw texts of its records; the values inside a record are looked
 * up and unescaped later, when a row is made from it. The walk ends at the first departure from
 * the format and reports its record number, keeping the records before it.
 */
#include "import/ListFileText.h"

#include "store/Utilities.h"
#include "store/XmlText.h"

namespace listfile
{

namespace
{

QString opening(const QString& tag)
{
    return QLatin1Char('<') + tag + QLatin1Char('>');
}

QString closing(const QString& tag)
{
    return QLatin1String("</") + tag + QLatin1Char('>');
}

// An empty stretch counts as blank, so records may follow each other directly.
bool blank(QStringView text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            return false;
    return true;
}

} // namespace

QString element(const QString& tag, const QString& value)
{
    return opening(tag) + XmlText::escape(value) + closing(tag);
}

QString element(const QString& tag, qint64 value)
{
    return opening(tag) + QString::number(value) + closing(tag);
}

// One pass from left to right, with replaced text not looked at again: "&amp;lt;" gives "&lt;" and
// not "<". That is what makes it undo the writer's escaping.
QString unescaped(const QString& text)
{
    static const QList<QPair<QLatin1String, QChar>> entities = {{QLatin1String("&amp;"), QLatin1Char('&')},
                                                                {QLatin1String("&lt;"), QLatin1Char('<')},
                                                                {QLatin1String("&gt;"), QLatin1Char('>')},
                                                                {QLatin1String("&quot;"), QLatin1Char('"')},
                                                                {QLatin1String("&apos;"), QLatin1Char('\'')}};
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            bool replaced = false;
            for (const auto& [entity, character] : entities)
                if (QStringView(text).mid(i).startsWith(entity)) {
                    result += character;
                    // The loop adds one more, so after the five characters of "&amp;" at 0 the
                    // index is 4 here and the next character read is at 5.
                    i += entity.size() - 1;
                    replaced = true;
                    break;
                }
            if (replaced)
                continue;
        }
        result += text.at(i);
    }
    return result;
}

// A value reads as the program would write it: without the characters XML does not allow, which
// no written list holds, so a name read from a list can be written to one again.
QString value(const QString& text, const QString& tag, qsizetype index)
{
    return XmlText::allowedOnly(unescaped(Utilities::getValueForTag(text, tag, index)));
}

qint64 integer(const QString& text, const QString& tag)
{
    return Utilities::integerValue(value(text, tag));
}

Records records(const QString& text, const QString& identity, const QString& listTag,
                const QString& recordTag)
{
    Records found;
    // The first IDENTITY value in the text decides. With another identity the result is empty and
    // damagedRecord stays 0, so a caller must test identified before trusting that 0.
    found.identified = Utilities::getValueForTag(text, QStringLiteral("IDENTITY")) == identity;
    if (!found.identified)
        return found;
    const QString listOpen = opening(listTag);
    const qsizetype listStart = text.indexOf(listOpen, 0, Qt::CaseInsensitive);
    // The right identity without a list element reads as an identified file with no records and no
    // damage.
    if (listStart < 0)
        return found;
    const qsizetype bodyStart = listStart + listOpen.size();
    qsizetype bodyEnd = text.indexOf(closing(listTag), bodyStart, Qt::CaseInsensitive);
    // A list without its end was cut off: what follows its last whole record is damaged.
    const bool cutOff = bodyEnd < 0;
    if (cutOff)
        bodyEnd = text.size();
    // A view into the text, so the positions below count from the start of the list's body and not
    // of the file.
    const QStringView body = QStringView(text).mid(bodyStart, bodyEnd - bodyStart);
    // The closing bracket is part of what is searched for, which keeps <CHARACTER> from matching
    // <CHARACTERNUMBER>. Written values cannot hold such a tag, since their "<" is escaped.
    const QString recordOpen = opening(recordTag);
    const QString recordClose = closing(recordTag);
    qsizetype at = 0;
    while (true) {
        const qsizetype start = body.indexOf(recordOpen, at, Qt::CaseInsensitive);
        const qsizetype stop =
            start < 0 ? -1 : body.indexOf(recordClose, start + recordOpen.size(), Qt::CaseInsensitive);
        // With no further record this is the end of the body, so the rest of the list is checked
        // for stray text before the loop is left.
        const qsizetype next = start < 0 ? body.size() : start;
        // Between records stand only line breaks and blanks; a stray closing tag or text there,
        // or a record without its end, is outside the format.
        if (!blank(body.mid(at, next - at)) || (start >= 0 && stop < 0)) {
            // Counts from 1: after two whole records the damaged one is 3. The two already found
            // stay in the result.
            found.damagedRecord = static_cast<int>(found.records.size()) + 1;
            return found;
        }
        if (start < 0)
            break;
        // The closing tag is searched for from the end of the opening one, so this length cannot
        // be negative.
        const qsizetype valueStart = start + recordOpen.size();
        const QStringView record = body.mid(valueStart, stop - valueStart);
        // A record holding the opening of another lost its own end.
        if (record.contains(recordOpen, Qt::CaseInsensitive)) {
            found.damagedRecord = static_cast<int>(found.records.size()) + 1;
            return found;
        }
        found.records.append(record.toString());
        at = stop + recordClose.size();
    }
    // Reached when what follows the last whole record is blank: two records and no end of the list
    // report record 3.
    if (cutOff)
        found.damagedRecord = static_cast<int>(found.records.size()) + 1;
    return found;
}

QByteArray fileBytes(const QString& fileTag, const QString& identity, const QString& version,
                     const QString& listText)
{
    // The list text is inserted as it stands because it is already markup; escaping it here would
    // turn its tags into plain text. Identity and version go through element() and are escaped
    // there.
    const QString text = QLatin1Char('<') + fileTag + QLatin1Char('>') +
                         element(QStringLiteral("IDENTITY"), identity) +
                         element(QStringLiteral("VERSION"), version) + listText + QLatin1String("</") +
                         fileTag + QLatin1Char('>');
    return text.toUtf8();
}

} // namespace listfile
