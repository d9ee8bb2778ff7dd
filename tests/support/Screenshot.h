#pragma once
// Window screenshots for the tests: a widget's picture saved under the build tree's screenshots
// folder, and a cheap look at whether it shows anything but one flat colour.

#include <QDir>
#include <QImage>
#include <QSet>
#include <QString>
#include <QWidget>

namespace screenshot
{

// Grabs the widget as it is now and saves it as CORVINA_SCREENSHOT_DIR/<name>.png (a name may hold
// sub-folders, which are made). Answers the picture; a save that fails answers a null image.
inline QImage save(QWidget& widget, const QString& name)
{
    const QString path = QStringLiteral(CORVINA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    const QImage image = widget.grab().toImage();
    return image.save(path) ? image : QImage();
}

// How many distinct colours a grid of every step-th pixel holds, counting no further than cap.
inline int colours(const QImage& image, int step = 3, int cap = 16)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < cap; y += step)
        for (int x = 0; x < image.width() && seen.size() < cap; x += step)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

} // namespace screenshot
