#pragma once

// What the export tests share: the day's rows as the shoot-days window's commands take them, a
// scene row with the columns a breakdown reads, the written files read back, xmllint and Python's
// csv reader as the outside readers.

#include "queries/CompleteClip.h"
#include "support/PostProductionFixture.h"
#include "support/ShootingFixture.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <ostream>
#include <utility>

class Production;
struct sqlite3;

// Texts in failure messages as they read.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

namespace exporttest
{

inline QString key(const char* text)
{
    return QString::fromUtf8(text);
}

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

// How a file's fields are parted: commas with quotes where a field needs them, or tabs and no
// quoting at all (the clip bin).
enum class CsvDialect { Commas, Tabs };
// The rows Python's csv reader gives for the file, each as its fields; a failure of the reader
// fails the test.
QList<QStringList> readCsv(const QString& path, CsvDialect dialect = CsvDialect::Commas);
// The same for a text, written to a file of its own first.
QList<QStringList> readCsvText(const QString& text);
// The number of fields of each row the reader reads from a tab-parted file.
QList<int> csvFieldCounts(const QString& path);

// Sets one column of the row with that key, the value bound as its kind (text, real, blob, integer).
void setColumn(sqlite3* db, const QString& table, const QString& column, const QVariant& value,
               const QString& keyColumn, qint64 keyValue);

// A current, included scene with its sort order, and any other columns given.
qint64 addScene(fixture::ShootingFixture& f, const QString& number, qint64 sortOrder,
                const QList<std::pair<QString, QVariant>>& columns = {});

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
