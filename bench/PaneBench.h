#pragma once

// What the lined script pane's benchmarks share: one paint of the pane's whole view, tile by tile
// at the scroll area's 1000 x 800, into an image. The view fills its own background, as it does on
// the screen's backing store, so the tile is not cleared first.
#include <QImage>
#include <QRegion>
#include <QWidget>

namespace bench
{

inline void paintWholePane(QWidget* view)
{
    QImage tile(1000, 800, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::white);
    const QSize size = view->size();
    for (int y = 0; y < size.height(); y += tile.height()) {
        for (int x = 0; x < size.width(); x += tile.width()) {
            view->render(&tile, QPoint(), QRegion(x, y, tile.width(), tile.height()));
        }
    }
}

} // namespace bench
