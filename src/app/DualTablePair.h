#pragma once

#include <QStringList>

#include <functional>

class DualTableViewScrollView;
class QAbstractItemModel;
class QItemSelectionModel;
class QTableView;

// A fixed table and a wide one beside it showing one model row for row: the fixed one shows the
// fixed columns, the wide one the others; one selection serves both and each follows the other's
// vertical scrolling.
namespace dualtable
{

void join(DualTableViewScrollView* fixed, DualTableViewScrollView* wide, QAbstractItemModel* model,
          QItemSelectionModel* selection, const QStringList& columns, const QStringList& fixedColumns);

// Sets each row of both tables as high as the tallest wrapped text of the wrapping columns (each
// measured at its present width in the table that shows it), never lower than the wide table's
// standard row height.
void applyRowHeights(QTableView* fixed, QTableView* wide, const QStringList& wrapping,
                     const std::function<QString(int, const QString&)>& cellText, int rows,
                     const QStringList& columns);

} // namespace dualtable
