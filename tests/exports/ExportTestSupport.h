#pragma once

// What the export tests share: the day's rows as the shoot-days window's commands take them, the
// written files read back, xmllint and Python's csv reader as the outside readers.

#include "queries/CompleteClip.h"
#include "support/PostProductionFixture.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class Production;

namespace exporttest
{

QString key(const char* text);

// The moment the tests stamp their exports with.
QDateTime exportMoment();

// The complete clips of a day, held while the object lives: in face-sheet order with their setup
// numbers, or (startOrder) in start order without setups, as the clip-bin command takes them.
class DayRows
{
public:
    DayRows(Production& production, qint64 shootDayID, bool startOrder = false);
    ~DayRows();
    DayRows(const DayRows&) = delete;
    DayRows& operator=(const DayRows&) = delete;
    const QList<std::shared_ptr<CompleteClip>>& rows() const { return m_rows; }

private:
    Production& m_production;
    QList<std::shared_ptr<CompleteClip>> m_rows;
};

QByteArray readAll(const QString& path);
// The file's lines split at line feeds (a last line without one included).
QStringList linesOf(const QByteArray& bytes);
// "" when xmllint reads the file as well-formed XML, else what it said.
QString xmllintComplaint(const QString& path);
// The number of fields of each row Python's csv module reads from the file with a tab delimiter
// and no quoting; empty when Python could not read it.
QList<int> csvFieldCounts(const QString& path);

// One element of a parsed document: its name, the names of the open elements above it ("a/b"),
// its text and attributes.
struct Element {
    QString name;
    QString path;
    QString text;
    QMap<QString, QString> attributes;
};
// Every element of the document in document order, read by QXmlStreamReader; an error text
// replaces the list when it is not well-formed.
QList<Element> parse(const QByteArray& bytes, QString* error = nullptr);
// The texts of the elements with the name, in document order.
QStringList textsOf(const QList<Element>& elements, const QString& name);
// The elements inside each block with the name (ShotProperties): for each block its child
// elements' name -> text (the first of each name).
QList<QMap<QString, QString>> blocks(const QList<Element>& elements, const QString& blockName);

// The number of leading tabs of the first line that begins (after its tabs) with the text, found
// after the first line that begins with after when given; -1 when there is none.
int tabsOfLine(const QStringList& lines, const QString& begins, const QString& after = QString());

} // namespace exporttest
