/*
 * Reads the service's backup list into records and gives them their sort orders, table texts and a
 * small archive. listFromResult keeps both the date text and the date that dateFromText reads from
 * it, because sorting needs the date and backupDateText needs both.
 */
#include "sync/services/ProductionFolder.h"

#include "store/Utilities.h"

#include <QFileInfo>
#include <QLocale>

QVariantMap ProductionFolder::archive() const
{
    return {{QStringLiteral("folderName"), folderName}, {QStringLiteral("lastViewedOrder"), lastViewedOrder}};
}

// Missing keys give an empty name and order 0; fields outside the archive keep their defaults.
ProductionFolder ProductionFolder::fromArchive(const QVariantMap& archive)
{
    ProductionFolder folder;
    folder.folderName = archive.value(QStringLiteral("folderName")).toString();
    folder.lastViewedOrder = archive.value(QStringLiteral("lastViewedOrder")).toLongLong();
    return folder;
}

record::Ordering ProductionFolder::sortByLastModifiedDate(const ProductionFolder& other) const
{
    // The operands are swapped to put the newest first.
    return record::lastKey(record::compareValues(other.lastModifiedDate, lastModifiedDate));
}

record::Ordering ProductionFolder::sortByLastViewedOrder(const ProductionFolder& other) const
{
    return record::compareLastKey(lastViewedOrder, other.lastViewedOrder);
}

QDateTime ProductionFolder::dateFromText(const QString& text)
{
    // The format is exactly 19 characters long, so the cut drops whatever follows. The C locale
    // keeps the reading independent of the user's settings.
    const QDateTime date = QLocale::c().toDateTime(text.left(19), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    return date.isValid() ? date : QDateTime();
}

QList<ProductionFolder> ProductionFolder::listFromResult(const QString& result)
{
    QList<ProductionFolder> folders;
    const QString rest = result.mid(8);
    if (rest.isEmpty())
        return folders;
    const QStringList fields = rest.split(QLatin1Char('|'));
    if (fields.size() == 2)
        return folders;
    // With seven fields, i takes 0 and 3; at 6 the test 8 < 7 fails and the seventh field is
    // dropped.
    for (qsizetype i = 0; i + 2 < fields.size(); i += 3) {
        ProductionFolder folder;
        folder.backupID = fields.at(i).trimmed().toLongLong();
        folder.folderName = Utilities::stringWithDecryption(fields.at(i + 1));
        folder.lastModifiedDateString = fields.at(i + 2);
        folder.lastModifiedDate = dateFromText(folder.lastModifiedDateString);
        folders << folder;
    }
    return folders;
}

QString ProductionFolder::title() const
{
    // Only the last extension goes: "a.b.c" becomes "a.b".
    return QFileInfo(folderName).completeBaseName();
}

QString ProductionFolder::backupDateText() const
{
    const QString date = lastModifiedDate.isValid()
                             ? QLocale().toString(lastModifiedDate.date(), QLocale::ShortFormat)
                             : QString();
    // The tail keeps its own blank, so two blanks separate it from the date.
    const qsizetype blank = lastModifiedDateString.indexOf(QLatin1Char(' '));
    return date + QLatin1Char(' ') + (blank < 0 ? QString() : lastModifiedDateString.mid(blank));
}
