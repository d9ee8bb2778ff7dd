/*
 * Makes two table views act as one table with a fixed and a scrolling part. join() gives both the
 * same model and selection and shares the columns out by hiding them. applyRowHeights() uses that
 * hiding to find which table shows a column, so it belongs after join(). It measures the widths
 * and texts of the moment, so its heights hold only until those change.
 */
#include "app/DualTablePair.h"

#include "app/DualTableViewScrollView.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace dualtable
{

void join(DualTableViewScrollView* fixed, DualTableViewScrollView* wide, QAbstractItemModel* model,
          QItemSelectionModel* selection, const QStringList& columns, const QStringList& fixedColumns)
{
    for (DualTableViewScrollView* table : {fixed, wide}) {
        table->setModel(model);
        table->setSelectionModel(selection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        table->setWordWrap(true);
        table->verticalHeader()->hide();
        // Each column ends up hidden in exactly one table. A fixed column gives true != true in
        // the fixed table and shows there, but true != false in the wide one and is hidden.
        for (int column = 0; column < columns.size(); ++column)
            table->setColumnHidden(column, fixedColumns.contains(columns.at(column)) != (table == fixed));
    }
    fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed->setSynchronizedScrollView(wide);
    wide->setSynchronizedScrollView(fixed);
}

void applyRowHeights(QTableView* fixed, QTableView* wide, const QStringList& wrapping,
                     const std::function<QString(int, const QString&)>& cellText, int rows,
                     const QStringList& columns)
{
    const QFontMetrics metrics(wide->font());
    const int base = wide->verticalHeader()->defaultSectionSize();
    QList<QPair<int, int>> widths; // column, wrap width
    for (const QString& id : wrapping) {
        const int column = int(columns.indexOf(id));
        if (column < 0)
            continue;
        // A column hidden in both tables has no width to wrap at and is left out.
        const QTableView* shown = !wide->isColumnHidden(column) ? wide : fixed;
        if (!shown->isColumnHidden(column))
            widths.append({column, std::max(10, shown->columnWidth(column) - 8)});
    }
    // Equal texts at equal widths are laid out once per call.
    QHash<QPair<int, QString>, int> measured;
    for (int row = 0; row < rows; ++row) {
        // With a base of 24, texts measuring 30 and 40 give 36 and 46, so the row becomes 46 high.
        int height = base;
        for (const auto& [column, width] : std::as_const(widths)) {
            const QString value = cellText(row, columns.at(column));
            if (value.isEmpty())
                continue;
            const QPair<int, QString> key{width, value};
            auto known = measured.constFind(key);
            if (known == measured.cend())
                known = measured.insert(
                    key,
                    metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, value).height() + 6);
            height = std::max(height, *known);
        }
        // Both tables need the same height or their rows would no longer line up.
        for (QTableView* table : {wide, fixed})
            if (table->verticalHeader()->sectionSize(row) != height)
                table->verticalHeader()->resizeSection(row, height);
    }
}

} // namespace dualtable
