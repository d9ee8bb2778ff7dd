#include "platform/widgets/WrappedRowHeights.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QList>
#include <QPair>
#include <QTableView>

#include <algorithm>

namespace WrappedRowHeights
{

void apply(QTableView* fixed, QTableView* wide, const QStringList& wrapping,
           const std::function<QString(int, const QString&)>& cellText, int rows, const QStringList& columns)
{
    const QFontMetrics metrics(wide->font());
    const int base = wide->verticalHeader()->defaultSectionSize();
    QList<QPair<int, int>> widths; // column, wrap width
    for (const QString& id : wrapping) {
        const int column = int(columns.indexOf(id));
        if (column < 0)
            continue;
        // Measured at its width in the table that shows it.
        const QTableView* shown = !wide->isColumnHidden(column) ? wide : fixed;
        if (!shown->isColumnHidden(column))
            widths.append({column, std::max(10, shown->columnWidth(column) - 8)});
    }
    // Rows that repeat their texts are measured once per text and width.
    QHash<QPair<int, QString>, int> measured;
    for (int row = 0; row < rows; ++row) {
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
        for (QTableView* table : {wide, fixed})
            if (table->verticalHeader()->sectionSize(row) != height)
                table->verticalHeader()->resizeSection(row, height);
    }
}

void apply(QTableView* table, const QList<int>& wrapping)
{
    const QAbstractItemModel* model = table->model();
    if (!model)
        return;
    QStringList columns;
    for (int column = 0; column < model->columnCount(); ++column)
        columns << QString::number(column);
    QStringList names;
    for (const int column : wrapping)
        if (column >= 0)
            names << QString::number(column);
    apply(
        table, table, names,
        [model](int row, const QString& column) {
            return model->index(row, column.toInt()).data().toString();
        },
        model->rowCount(), columns);
}

} // namespace WrappedRowHeights
