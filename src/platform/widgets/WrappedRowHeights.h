#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QTableView;

namespace WrappedRowHeights
{

// Sets each row of a pair of tables as high as the tallest wrapped text of the wrapping columns,
// each at its present width in the table that shows it (the wide one where both do), never lower than the
// wide table's row height; rows already that high are left alone. Columns are named by `columns` (in table
// order); the texts come from `cellText` (row, column name), never from the store. A table shown alone is
// passed twice.
void apply(QTableView* fixed, QTableView* wide, const QStringList& wrapping,
           const std::function<QString(int row, const QString& column)>& cellText, int rows,
           const QStringList& columns);

// The same for a table shown alone whose model already holds the shown texts; the wrapping
// columns are given by number.
void apply(QTableView* table, const QList<int>& wrapping);

} // namespace WrappedRowHeights
