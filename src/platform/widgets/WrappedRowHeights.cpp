#include "platform/widgets/WrappedRowHeights.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QList>
#include <QPair>
#include <QTableView>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace WrappedRowHeights
{

namespace
{

// The height of the text wrapped at the width as a table cell draws it: at word boundaries, and
// anywhere inside a word longer than the line (a pasted link), each line of the text apart.
int wrappedHeight(const QFont& font, const QString& text, int width)
{
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal height = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
    }
    return int(std::ceil(height));
}

} // namespace

void apply(QTableView* fixed, QTableView* wide, const QStringList& wrapping,
           const std::function<QString(int, const QString&)>& cellText, int rows, const QStringList& columns)
{
    const QFont font = wide->font();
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
                known = measured.insert(key, wrappedHeight(font, value, width) + 6);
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
