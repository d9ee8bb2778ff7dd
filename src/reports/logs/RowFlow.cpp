/*
 * Cuts the texts of a row too tall for its page: takeWhatFits hands out one page's parts and
 * leaves the rest in the same cells, to be called again while anyLeft holds.
 */
#include "reports/logs/RowFlow.h"

#include "platform/print/TextMetrics.h"

#include <algorithm>

namespace row_flow
{

float heightOf(const QList<Cell>& cells)
{
    float height = 0;
    for (const Cell& cell : cells)
        if (!cell.text.isEmpty())
            height = std::max(height, TextMetrics::heightForWidth(cell.text, cell.width, cell.font));
    return height;
}

QStringList takeWhatFits(QList<Cell>& cells, float height)
{
    QStringList parts;
    for (Cell& cell : cells) {
        // An empty cell still adds an empty part, so parts and cells keep the same indexes.
        if (cell.text.isEmpty() || TextMetrics::heightForWidth(cell.text, cell.width, cell.font) <= height) {
            parts << cell.text;
            cell.text.clear();
            continue;
        }
        // At least one character is taken even where no line fits, so repeated calls always come
        // to an end.
        const qsizetype length =
            std::max<qsizetype>(1, TextMetrics::splitText(cell.text, height, cell.width, cell.font).length);
        parts << cell.text.left(length);
        qsizetype start = length;
        while (start < cell.text.size() && (cell.text.at(start) == u' ' || cell.text.at(start) == u'\n'))
            ++start;
        cell.text = cell.text.mid(start);
    }
    return parts;
}

bool anyLeft(const QList<Cell>& cells)
{
    return std::any_of(cells.begin(), cells.end(), [](const Cell& cell) { return !cell.text.isEmpty(); });
}

} // namespace row_flow
