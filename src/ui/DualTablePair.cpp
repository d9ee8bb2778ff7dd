/*
 * Turns two table views into the halves of one table: join gives both the same model and
 * selection, splits the columns between them and links their scrolling.
 */
#include "ui/DualTablePair.h"

#include "ui/DualTableViewScrollView.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace dualtable
{

void join(DualTableViewScrollView* fixed, DualTableViewScrollView* wide, QAbstractItemModel* model,
          QItemSelectionModel* selection, const QStringList& columns, const QStringList& fixedColumns)
{
    for (DualTableViewScrollView* table : {fixed, wide}) {
        table->setModel(model);
        // Must follow setModel, which gives the view a new selection model of its own and would
        // undo the sharing.
        table->setSelectionModel(selection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        table->setWordWrap(true);
        table->verticalHeader()->hide();
        // A column of fixedColumns gives true != false in the wide table and is hidden there; in
        // the fixed table true != true shows it.
        for (int column = 0; column < columns.size(); ++column)
            table->setColumnHidden(column, fixedColumns.contains(columns.at(column)) != (table == fixed));
    }
    fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed->setSynchronizedScrollView(wide);
    wide->setSynchronizedScrollView(fixed);
}

} // namespace dualtable
