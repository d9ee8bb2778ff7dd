#pragma once

#include <QtGlobal>

// A colour of four components, each meant to lie between 0 and 255: the colour settings and the
// line colours of camera types are handed out as these. A new colour is 0, 0, 0, 0.
class CorvinaColor
{
public:
    CorvinaColor() = default;
    CorvinaColor(qint64 red, qint64 green, qint64 blue, qint64 alpha)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha)
    {
    }

    qint64 red() const { return m_red; }
    void setRed(qint64 red) { m_red = red; }
    qint64 green() const { return m_green; }
    void setGreen(qint64 green) { m_green = green; }
    qint64 blue() const { return m_blue; }
    void setBlue(qint64 blue) { m_blue = blue; }
    qint64 alpha() const { return m_alpha; }
    void setAlpha(qint64 alpha) { m_alpha = alpha; }

    // True when all four components are 0.
    bool isInvisible() const;

    bool operator==(const CorvinaColor& other) const = default;

private:
    qint64 m_red = 0;
    qint64 m_green = 0;
    qint64 m_blue = 0;
    qint64 m_alpha = 0;
};
