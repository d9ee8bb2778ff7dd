#pragma once
// What the export tests share: a real CSV reader (Python's csv module) over a written file, and a
// scene row with the columns a breakdown reads.

#include "support/ShootingFixture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>
#include <utility>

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

namespace exportstest
{

inline QString key(const char* text)
{
    return QString::fromUtf8(text);
}

// The rows Python's csv reader gives for the file; a failure of the reader fails the test.
QList<QStringList> readCsv(const QString& path);
// The same for a text, written to a file of its own first.
QList<QStringList> readCsvText(const QString& text);
// Whether xmllint takes the file as well-formed XML (its complaint in message otherwise).
bool xmlIsWellFormed(const QString& path, QString* message = nullptr);

// Sets one column of the row with that key, the value bound as its kind (text, real, blob, integer).
void setColumn(sqlite3* db, const QString& table, const QString& column, const QVariant& value,
               const QString& keyColumn, qint64 keyValue);

// A current, included scene with its sort order, and any other columns given.
qint64 addScene(fixture::ShootingFixture& f, const QString& number, qint64 sortOrder,
                const QList<std::pair<QString, QVariant>>& columns = {});

} // namespace exportstest
