#pragma once

#include "store/RecordSort.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

// One cloud backup as the company service lists it: its ID, the production file's name at the
// time of the backup, and the service's date text with the date read from it.
class ProductionFolder
{
public:
    qint64 backupID = 0;
    QString folderName;
    QString lastModifiedDateString;
    QDateTime lastModifiedDate; // invalid when the text could not be read
    bool isMainUnit = true;
    bool isLocked = false;
    qint64 lastViewedOrder = 0;
    QString userDepartment;

    // The archive of the record: the keys "folderName" and "lastViewedOrder".
    QVariantMap archive() const;
    static ProductionFolder fromArchive(const QVariantMap& archive);

    // Newest first.
    record::Ordering sortByLastModifiedDate(const ProductionFolder& other) const;
    // Ascending, never equal.
    record::Ordering sortByLastViewedOrder(const ProductionFolder& other) const;

    // The backups of a retrieveBackupsList result: its first 8 characters (status and separator)
    // skipped, then complete triples of ID, scrambled file name and date; a trailing partial
    // triple is ignored, and a remainder of exactly two fields is no backup.
    static QList<ProductionFolder> listFromResult(const QString& result);
    // The service's date, "MM/dd/yyyy HH:mm:ss" in local time; its trailing marker is ignored.
    static QDateTime dateFromText(const QString& text);

    // The table's columns: the name without its extension; the short date, a blank, and the
    // service's text from its first blank on.
    QString title() const;
    QString backupDateText() const;
};
