#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// A row taller than a whole page goes on on the next page: the texts of its wrapping cells are cut
// where the page's room ends and the rest is printed in a row of its own at the top of the next
// page, and so on until all of it is printed.
namespace row_flow
{

// The text of one wrapping cell of such a row.
struct Cell {
    QString text;
    float width = 0;
    QFont font;
};

// The height the cells' texts need (the tallest), wrapped at their widths.
float heightOf(const QList<Cell>& cells);

// The part of each cell's text that fits in height points, in the cells' order (a text that fits
// is taken whole); each cell keeps what goes on, less the blanks and line feeds it starts with.
QStringList takeWhatFits(QList<Cell>& cells, float height);

// Whether any cell has text left.
bool anyLeft(const QList<Cell>& cells);

} // namespace row_flow
