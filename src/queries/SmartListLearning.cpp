/*
 * Adds to a character's smart list what typed notes mention and the list lacks.
 * learnSmartListItems loads the known items, reduces their descriptions with smartListComparable,
 * and tests each typed piece in that same form before storing it.
 */
#include "queries/SmartListLearning.h"

#include "Shared_Classes/Database_Classes/SmartListItem.h"
#include "store/Borrowing.h"
#include "store/Production.h"

#include <QStringList>

QString smartListComparable(const QString& piece)
{
    return piece.trimmed().toUpper();
}

void learnSmartListItems(Production* production, qint64 characterID, qint64 departmentID,
                         const QString& typed)
{
    Borrowing<SmartListItem> known(production, &ProductionCache::releaseSmartListItems);
    production->retainSmartListItems(known.records(), characterID, departmentID);
    QStringList seen;
    for (const auto& item : known.records())
        seen.append(smartListComparable(item->description().value_or(QString())));
    for (const QString& piece : typed.split(QLatin1Char(','))) {
        const QString key = smartListComparable(piece);
        if (seen.contains(key))
            continue;
        SmartListItem item;
        item.setCharacterID(characterID);
        item.setItemType(departmentID);
        item.setDescription(piece.trimmed());
        item.insertIntoDatabase(production);
        // The new key counts as known at once, so "Hat, hat" stores a single item, described as
        // "Hat".
        seen.append(key);
    }
}
