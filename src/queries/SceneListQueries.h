#pragma once

// What the scene lists of the production window show beside the scene records: whether shots cover
// a scene, the text of its first script part and the day that last fully credited it. Each is one
// statement for a whole list, however long, read when the list fills or is refreshed; nothing is
// read per row or per cell. A statement that cannot be prepared raises the prepare failure.

#include <QHash>
#include <QSet>
#include <QString>

class Production;

namespace queries
{

// The scenes among these that at least one shot covers.
QSet<qint64> scenesWithShots(const Production& production, const QSet<qint64>& among);

// The text of the first script part (by page order, then key) of each of these scenes that has
// parts.
QHash<qint64, QString> firstPartTexts(const Production& production, const QSet<qint64>& scenes);

// The shoot day of the last full credit (the last in the order the credits were made) of each of
// these scenes that has one.
QHash<qint64, qint64> lastFullyCreditedDays(const Production& production, const QSet<qint64>& scenes);

} // namespace queries
