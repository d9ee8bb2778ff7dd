#pragma once

#include <QColor>
#include <QPointer>
#include <QPushButton>

#include <array>

class QColorDialog;

// A button that shows a colour. Clicked, it opens a colour dialog of its own (with an alpha
// channel, no OK or Cancel) that changes the well's colour while it is open; it works beside a
// modal window, being that window's child. A colour set by the program sends nothing; one the
// user picks sends colorChanged.
class ColorWell : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorWell(QWidget* parent = nullptr);
    ~ColorWell() override;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    // Opens the colour dialog on the well's colour (the click's action); closes it again.
    void activate();
    void deactivate();
    // The open colour dialog, or null.
    QColorDialog* colorDialog() const;

    // A colour's red, green, blue and alpha on the scale 0 to 255, worked out in double precision
    // from the colour's own 16 bits a component (its float accessors would blur them).
    static std::array<double, 4> scaledComponents(const QColor& color);
    // The same as whole numbers, the fraction cut off: half of full red is 127. A colour made of
    // whole numbers gives each of them back exactly.
    static std::array<qint64, 4> components(const QColor& color);

signals:
    void colorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::black;
    QPointer<QColorDialog> m_dialog;
};
