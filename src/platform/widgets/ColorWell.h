#pragma once

#include <QColor>
#include <QPointer>
#include <QPushButton>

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

    // A component between 0 and 1 as a whole number: times 255, the fraction cut off, so 0.5 is
    // 127. A colour made of whole numbers gives each of them back exactly.
    static qint64 component(double fraction);

signals:
    void colorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::black;
    QPointer<QColorDialog> m_dialog;
};
