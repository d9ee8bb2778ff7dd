#include "ExportTestSupport.h"

#include "queries/ReportClipTexts.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

namespace exporttest
{

QString key(const char* text)
{
    return QString::fromUtf8(text);
}

QDateTime exportMoment()
{
    return QDateTime(QDate(2026, 3, 16), QTime(9, 30, 5));
}

DayRows::DayRows(Production& production, qint64 shootDayID, bool startOrder) : m_production(production)
{
    production.retainCompleteClips(m_rows, shootDayID, QString(), false, 0);
    if (startOrder) {
        record::stableSort(m_rows, &CompleteClip::sortByStartDateTime);
        return;
    }
    production.sortClipsForFaceSheet(m_rows);
    clip_texts::numberSetups(m_rows);
}

DayRows::~DayRows()
{
    m_production.releaseCompleteClips(m_rows, false);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList linesOf(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'));
}

QString xmllintComplaint(const QString& path)
{
    QProcess lint;
    lint.start(key("xmllint"), {key("--noout"), path});
    if (!lint.waitForFinished(60000))
        return key("xmllint did not finish");
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return QString();
    return QString::fromUtf8(lint.readAllStandardError()) + key(" (exit ") +
           QString::number(lint.exitCode()) + key(")");
}

QList<int> csvFieldCounts(const QString& path)
{
    QProcess python;
    python.start(key("python3"),
                 {key("-c"),
                  key("import csv, sys\n"
                      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                      "    for row in csv.reader(f, delimiter='\\t', quoting=csv.QUOTE_NONE):\n"
                      "        print(len(row))\n"),
                  path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {};
    QList<int> counts;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            counts << line.toInt();
    return counts;
}

QList<Element> parse(const QByteArray& bytes, QString* error)
{
    QList<Element> elements;
    QList<qsizetype> open;
    QStringList names;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Element element;
            element.name = reader.name().toString();
            element.path = names.join(QLatin1Char('/'));
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.attributes.insert(attribute.name().toString(), attribute.value().toString());
            open << elements.size();
            names << element.name;
            elements << element;
        } else if (reader.isCharacters() && !open.isEmpty()) {
            elements[open.constLast()].text += reader.text().toString();
        } else if (reader.isEndElement()) {
            open.removeLast();
            names.removeLast();
        }
    }
    if (error)
        *error = reader.hasError() ? reader.errorString() : QString();
    // Containers hold only the line breaks and tabs of their layout.
    for (Element& element : elements)
        if (!element.text.isEmpty() && element.text.trimmed().isEmpty() &&
            element.text.contains(QLatin1Char('\n')))
            element.text.clear();
    return elements;
}

QStringList textsOf(const QList<Element>& elements, const QString& name)
{
    QStringList texts;
    for (const Element& element : elements)
        if (element.name == name)
            texts << element.text;
    return texts;
}

QList<QMap<QString, QString>> blocks(const QList<Element>& elements, const QString& blockName)
{
    QList<QMap<QString, QString>> found;
    for (const Element& element : elements) {
        if (element.name == blockName) {
            found.append(QMap<QString, QString>());
            continue;
        }
        if (!found.isEmpty() && element.path.split(QLatin1Char('/')).contains(blockName) &&
            !found.last().contains(element.name))
            found.last().insert(element.name, element.text);
    }
    return found;
}

int tabsOfLine(const QStringList& lines, const QString& begins, const QString& after)
{
    bool searching = after.isEmpty();
    for (const QString& line : lines) {
        qsizetype tabs = 0;
        while (tabs < line.size() && line.at(tabs) == QLatin1Char('\t'))
            ++tabs;
        const QString rest = line.mid(tabs);
        if (!searching) {
            searching = rest.startsWith(after);
            continue;
        }
        if (rest.startsWith(begins))
            return int(tabs);
    }
    return -1;
}

} // namespace exporttest
