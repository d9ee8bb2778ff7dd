/*
 * Reads exported files back through outside readers and prepares the data the exports work on.
 * Delimited text goes through a python3 child process and XML through xmllint, and their answers
 * become plain Qt values a test can compare. In-process XML parsing yields one flat list in
 * document order, which the lookups by element and block name then walk. Clip rows are borrowed
 * from a Production for as long as their holder lives, so that Production has to outlive the
 * holder.
 */
#include "ExportTestSupport.h"

#include "queries/ReportClipTexts.h"
#include "store/Production.h"
#include "store/RecordSort.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace exporttest
{

// A fixed local date and time, so that text stamped with it is the same on every run.
QDateTime exportMoment()
{
    return QDateTime(QDate(2026, 3, 16), QTime(9, 30, 5));
}

DayRows::DayRows(Production& production, qint64 shootDayID, bool startOrder) : m_production(production)
{
    // Retained here and released in the destructor. The class can't be copied, so the release
    // happens once for each retain.
    production.retainCompleteClips(m_rows, shootDayID, QString(), false, 0);
    if (startOrder) {
        record::stableSort(m_rows, &CompleteClip::sortByStartDateTime);
        return;
    }
    // The sort comes first, so that numberSetups gets the rows in face-sheet order.
    production.sortClipsForFaceSheet(m_rows);
    clip_texts::numberSetups(m_rows);
}

DayRows::~DayRows()
{
    m_production.releaseCompleteClips(m_rows, false);
}

// A file that can't be opened gives the same empty array as an empty file, so a caller can't tell
// the two apart.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text that ends in a line feed gives an empty last entry: "a\nb\n" becomes "a", "b" and "".
QStringList linesOf(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'));
}

QString xmllintComplaint(const QString& path)
{
    QProcess lint;
    lint.start(key("xmllint"), {key("--noout"), path});
    // The wait is in milliseconds. It also returns false when xmllint could not be started, so a
    // missing program ends here too.
    if (!lint.waitForFinished(60000))
        return key("xmllint did not finish");
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return QString();
    // The exit code is added so that a failure without any error output still gives a non-empty
    // text.
    return QString::fromUtf8(lint.readAllStandardError()) + key(" (exit ") +
           QString::number(lint.exitCode()) + key(")");
}

QList<QStringList> readCsv(const QString& path, CsvDialect dialect)
{
    // The system's own interpreter (Debian's python3 package) before any other on the path.
    const QString interpreter =
        QFile::exists(key("/usr/bin/python3")) ? key("/usr/bin/python3") : key("python3");
    // The doubled backslash leaves \t in the Python source, where Python itself turns it into a
    // tab. For commas the inserted text is empty and the reader keeps its default dialect.
    const QString options =
        dialect == CsvDialect::Tabs ? key("delimiter='\\t', quoting=csv.QUOTE_NONE, ") : QString();
    QProcess python;
    // newline='' hands line breaks inside quoted fields to the csv module unchanged, and
    // strict=True makes malformed input raise an error, which ends Python with a non-zero code.
    // The rows return as JSON, whose default output is pure ASCII, so the encoding of the child's
    // standard output doesn't matter.
    python.start(interpreter, {key("-c"),
                               key("import csv, json, sys\n"
                                   "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                   "    print(json.dumps(list(csv.reader(f, %1strict=True))))\n")
                                   .arg(options),
                               path});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        // ADD_FAILURE marks the test failed but doesn't leave the function, hence the explicit
        // empty return.
        ADD_FAILURE() << "csv reader: " << python.readAllStandardError().toStdString();
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

QList<QStringList> readCsvText(const QString& text)
{
    // The directory is removed when this object goes out of scope, after readCsv has returned its
    // rows.
    QTemporaryDir dir;
    const QString path = dir.filePath(key("read.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return {};
    }
    file.write(text.toUtf8());
    // Closing flushes the buffered text, which has to be on disk before the Python process opens
    // the file.
    file.close();
    return readCsv(path);
}

// In the tab dialect a quote is an ordinary character, so a stray quote in a field can't merge
// fields or rows and distort the counts.
QList<int> csvFieldCounts(const QString& path)
{
    QList<int> counts;
    for (const QStringList& row : readCsv(path, CsvDialect::Tabs))
        counts << int(row.size());
    return counts;
}

void setColumn(sqlite3* db, const QString& table, const QString& column, const QVariant& value,
               const QString& keyColumn, qint64 keyValue)
{
    sqlite3_stmt* statement = nullptr;
    // SQL can't bind identifiers, so the table and column names are put into the text, while the
    // value and the key are bound as parameters 1 and 2.
    const QByteArray sql = key("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, keyColumn).toUtf8();
    // A failed prepare returns from this function only; the caller goes on with the test already
    // marked as failed.
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr), SQLITE_OK) << sql.constData();
    if (value.typeId() == QMetaType::Double)
        sqlite3_bind_double(statement, 1, value.toDouble());
    else if (value.typeId() == QMetaType::QString)
        sqlite3_bind_text(statement, 1, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    else if (value.typeId() == QMetaType::QByteArray)
        sqlite3_bind_blob(statement, 1, value.toByteArray().constData(), int(value.toByteArray().size()),
                          SQLITE_TRANSIENT);
    else
        sqlite3_bind_int64(statement, 1, value.toLongLong());
    sqlite3_bind_int64(statement, 2, keyValue);
    // SQLITE_DONE shows that the update ran, not that a row matched: a key without a row gives the
    // same answer.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sql.constData();
    sqlite3_finalize(statement);
}

qint64 addScene(fixture::ShootingFixture& f, const QString& number, qint64 sortOrder,
                const QList<std::pair<QString, QVariant>>& columns)
{
    const qint64 sceneID = f.add(key("tblScene"), {{key("SceneNumber"), number},
                                                   {key("CurrentVersionFlag"), 1},
                                                   {key("IncludedFlag"), 1},
                                                   {key("SortOrder"), sortOrder}});
    // These updates follow the insert, so a column named here replaces the value set above;
    // {"IncludedFlag", 0} gives a scene that is not included.
    for (const auto& [column, value] : columns)
        setColumn(f.db(), key("tblScene"), column, value, key("SceneID"), sceneID);
    return sceneID;
}

// Keeps two stacks in step, the indexes of the open elements and their names. For <a><b>x</b></a>
// it returns a with an empty path, then b with path "a" and text "x". A syntax error ends the
// loop; the elements read up to there are still returned, so callers should check the error text.
QList<Element> parse(const QByteArray& bytes, QString* error)
{
    QList<Element> elements;
    // Indexes rather than pointers, because appending to elements can move its storage.
    QList<qsizetype> open;
    QStringList names;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Element element;
            element.name = reader.name().toString();
            // Taken before the element's own name is pushed, so the path holds its ancestors only.
            element.path = names.join(QLatin1Char('/'));
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.attributes.insert(attribute.name().toString(), attribute.value().toString());
            open << elements.size();
            names << element.name;
            elements << element;
        } else if (reader.isCharacters() && !open.isEmpty()) {
            // Text goes to the innermost open element and may arrive in several pieces, so it is
            // appended.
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
        // Document order puts a block's contents after its start and before the next block, so the
        // last map is the right one. The path test accepts descendants at any depth, and an
        // element after the block's end fails it.
        if (!found.isEmpty() && element.path.split(QLatin1Char('/')).contains(blockName) &&
            !found.last().contains(element.name))
            found.last().insert(element.name, element.text);
    }
    return found;
}

int tabsOfLine(const QStringList& lines, const QString& begins, const QString& after)
{
    // Without an after text the search is open from the first line.
    bool searching = after.isEmpty();
    for (const QString& line : lines) {
        qsizetype tabs = 0;
        while (tabs < line.size() && line.at(tabs) == QLatin1Char('\t'))
            ++tabs;
        const QString rest = line.mid(tabs);
        if (!searching) {
            // The line that matches after is itself skipped. For the lines "\tA" and "\t\tB", with
            // begins "B" and after "A", the first opens the search and the second gives 2.
            searching = rest.startsWith(after);
            continue;
        }
        if (rest.startsWith(begins))
            return int(tabs);
    }
    return -1;
}

} // namespace exporttest
