#pragma once

#include <QString>

class Production;

// The form in which a smart list compares its items: without the spaces around it, in capitals.
QString smartListComparable(const QString& piece);

// The character's smart list of the department learns the items of the typed notes (pieces between
// commas) that it lacks, each once, described as typed without the spaces around them.
void learnSmartListItems(Production* production, qint64 characterID, qint64 departmentID,
                         const QString& typed);
