#pragma once

#include "script/ScriptViewLayout.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

#include <functional>

// Paints the fields of a laid-out script: each text field's lines 15 points apart at the breaks
// the layout found, page rules in light grey, page marks small and grey. Only the fields that meet the
// exposed rectangle are painted, so a long script scrolls as fast as a short one.
class ScriptFieldsView : public QWidget
{
    Q_OBJECT

public:
    explicit ScriptFieldsView(QWidget* parent = nullptr);

    // Takes the fields and becomes 612 points wide and as high as the layout.
    void setFields(const ScriptViewLayout::Result& layout);
    const ScriptViewLayout::Result& layoutResult() const { return m_layout; }
    // How many fields the last paint drew.
    qsizetype fieldsPainted() const { return m_fieldsPainted; }
    // How many text lines the last paint drew.
    qsizetype linesPainted() const { return m_linesPainted; }

    // Fields of the kinds the rule accepts answer clicks: a click's release tells fieldClicked,
    // the second press of a double click fieldDoubleClicked, further clicks in a row nothing
    // (clicks count as one run while each press follows the last within the platform's
    // double-click interval). Without a rule no field answers.
    void setClickable(std::function<bool(ScriptViewLayout::Kind)> rule);
    // The fields of the tag that the highlight rule accepts (without one, the clickable ones) are
    // painted on the colour; -1 marks none.
    void setHighlightedTag(qint64 tag, const QColor& color);
    void setHighlightable(std::function<bool(ScriptViewLayout::Kind)> rule);
    qint64 highlightedTag() const { return m_highlightedTag; }
    // Text fields (not page labels or rules) are painted on the colour; none by default.
    void setFieldBackground(const QColor& color);
    // The tag of the clickable field at the point; -1 for none.
    qint64 tagAt(const QPointF& point) const;

signals:
    void fieldClicked(qint64 tag);
    void fieldDoubleClicked(qint64 tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ScriptViewLayout::Result m_layout;
    // The tallest field, so a paint starts its search far enough up.
    double m_tallest = 0.0;
    qsizetype m_fieldsPainted = 0;
    qsizetype m_linesPainted = 0;
    std::function<bool(ScriptViewLayout::Kind)> m_clickable;
    std::function<bool(ScriptViewLayout::Kind)> m_highlightable;
    qint64 m_highlightedTag = -1;
    QColor m_highlight;
    QColor m_fieldBackground;
    int m_clickCount = 0;
    quint64 m_lastPress = 0;
    bool m_pressed = false;
    qint64 m_pressedTag = -1;
    QFont m_font;
    // Page marks: the system face, 8 points, light grey.
    QFont m_markFont;
};
