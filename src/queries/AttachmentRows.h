#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class Production;

// What a list of attachments shows of each: its type, title and description, and the thumbnail's
// bytes (none for a drawing, which shows an icon). One statement for all the keys, so the list
// reads each row once and never its object.
struct AttachmentRow {
    qint64 objectType = 0;
    QString title;
    QString description;
    QByteArray thumbnail;
};

namespace AttachmentRows
{

// The rows of the keys that are there, by key.
QHash<qint64, AttachmentRow> forKeys(const Production& production, const QList<qint64>& attachmentIDs);

} // namespace AttachmentRows
