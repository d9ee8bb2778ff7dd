#pragma once

#include <QColor>

// The status colours every window paints with: a cell, row or box green when complete, yellow when
// partly so, orange or red where something is missing or wrong, cyan for the day or scene on show.
struct StatusColors {
    static QColor greenColor() { return QColor(131, 246, 0); }
    static QColor yellowColor() { return QColor(255, 255, 105); }
    static QColor orangeColor() { return QColor(255, 161, 62); }
    static QColor redColor() { return QColor(255, 34, 67); }
    static QColor cyanColor() { return QColor(190, 255, 255); }
};
