/*
 * Keeps one colour in step between the button's swatch, the program and a colour dialog. A click
 * runs activate, which builds the dialog the first time and reuses it afterwards; a pick there is
 * stored, repainted and signalled. A colour set by the program goes the other way, into the
 * dialog, with the dialog's signals blocked. Two static helpers turn a colour into numbers.
 */
#include "platform/widgets/ColorWell.h"

#include <QColorDialog>
#include <QPainter>
#include <QRgba64>
#include <QSignalBlocker>

#include <cmath>

ColorWell::ColorWell(QWidget* parent) : QPushButton(parent)
{
    setMinimumSize(44, 24);
    connect(this, &QPushButton::clicked, this, &ColorWell::activate);
}

ColorWell::~ColorWell() = default;

void ColorWell::setColor(const QColor& color)
{
    m_color = color;
    if (m_dialog) {
        // Unblocked, the dialog would emit currentColorChanged here and the lambda in activate
        // would pass the program's colour on as a pick.
        const QSignalBlocker quiet(m_dialog.data());
        m_dialog->setCurrentColor(color);
    }
    update();
}

void ColorWell::activate()
{
    if (!m_dialog) {
        m_dialog = new QColorDialog(m_color, this);
        m_dialog->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons |
                             QColorDialog::DontUseNativeDialog);
        m_dialog->setObjectName(objectName() + QStringLiteral("Panel"));
        m_dialog->setWindowTitle(toolTip().isEmpty() ? tr("Colour") : toolTip());
        connect(m_dialog, &QColorDialog::currentColorChanged, this, [this](const QColor& picked) {
            m_color = picked;
            update();
            emit colorChanged(picked);
        });
    }
    {
        const QSignalBlocker quiet(m_dialog.data());
        m_dialog->setCurrentColor(m_color);
    }
    m_dialog->show();
    m_dialog->raise();
}

void ColorWell::deactivate()
{
    if (m_dialog)
        m_dialog->close();
}

QColorDialog* ColorWell::colorDialog() const
{
    return m_dialog && m_dialog->isVisible() ? m_dialog.data() : nullptr;
}

std::array<double, 4> ColorWell::scaledComponents(const QColor& color)
{
    const QRgba64 exact = color.rgba64();
    // Multiplying first keeps whole values exact: an 8-bit 200 is held as 200 * 257 = 51400, and
    // 51400 * 255 / 65535 is 200 again, so the cut in components takes nothing off it.
    const auto scaled = [](quint16 value) { return double(value) * 255.0 / 65535.0; };
    return {scaled(exact.red()), scaled(exact.green()), scaled(exact.blue()), scaled(exact.alpha())};
}

std::array<qint64, 4> ColorWell::components(const QColor& color)
{
    const std::array<double, 4> scaled = scaledComponents(color);
    return {qint64(std::trunc(scaled[0])), qint64(std::trunc(scaled[1])), qint64(std::trunc(scaled[2])),
            qint64(std::trunc(scaled[3]))};
}

void ColorWell::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    const QRect swatch = rect().adjusted(6, 5, -6, -5);
    // A light and dark check under the colour shows how see-through it is.
    const int square = 6;
    painter.setClipRect(swatch);
    // At the minimum size of 44 by 24 the swatch is 32 by 14: the last column and row have 2
    // pixels left, and the clip trims their squares.
    for (int y = swatch.top(); y <= swatch.bottom(); y += square)
        for (int x = swatch.left(); x <= swatch.right(); x += square)
            painter.fillRect(x, y, square, square,
                             ((x - swatch.left()) / square + (y - swatch.top()) / square) % 2 ? Qt::lightGray
                                                                                              : Qt::white);
    painter.fillRect(swatch, m_color);
    painter.setClipping(false);
    painter.setPen(isEnabled() ? palette().color(QPalette::Dark) : palette().color(QPalette::Mid));
    // A one pixel pen reaches one pixel past the given width and height, hence the smaller
    // rectangle.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
