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

} // namespace dualtable
