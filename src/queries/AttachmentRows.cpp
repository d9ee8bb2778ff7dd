/*
 * Packs the wanted keys into one JSON array, lets SQLite's json_each unfold it as the IN set, and
 * copies each row found into a hash by AttachmentID. A key without a row is absent from the
 * result.
 */
#include "queries/AttachmentRows.h"

#include "queries/QuerySupport.h"
#include "store/Production.h"

namespace AttachmentRows
{

QHash<qint64, AttachmentRow> forKeys(const Production& production, const QList<qint64>& attachmentIDs)
{
    QHash<qint64, AttachmentRow> rows;
    if (attachmentIDs.isEmpty() || !production.database())
        return rows;
    // Keys 3 and 7 give "[3,7]", a single bound parameter, so the SQL text stays the same for any
    // number of keys.
    QString list = QStringLiteral("[");
    for (const qint64 key : attachmentIDs) {
        if (list.size() > 1)
            list += u',';
        list += QString::number(key);
    }
    list += u']';
    queries::OneShot select(
        production.database(),
        "SELECT AttachmentID, ObjectType, Title, Description, CASE WHEN ObjectType = 3 "
        "THEN NULL ELSE Thumbnail END FROM tblAttachment WHERE AttachmentID IN (SELECT value "
        "FROM json_each(?))");
    if (!select.prepared())
        select.failPrepare("attachmentRows");
    select.bind({list});
    sqlite3_stmt* statement = select.get();
    while (select.step() == SQLITE_ROW) {
        AttachmentRow row;
        row.objectType = sqlite3_column_int64(statement, 1);
        row.title = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
        row.description = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
        // SQLite returns a null pointer for NULL or a zero-length blob, leaving the thumbnail
        // empty; otherwise the bytes are copied, since the pointer does not outlive the next step.
        if (const void* bytes = sqlite3_column_blob(statement, 4))
            row.thumbnail = QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, 4));
        rows.insert(sqlite3_column_int64(statement, 0), row);
    }
    return rows;
}

} // namespace AttachmentRows
