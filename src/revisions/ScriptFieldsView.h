#pragma once

#include "revisions/ScriptViewLayout.h"

#include <QFont>
#include <QList>
#include <QWidget>

// Paints the fields of a laid-out script: each text field's lines 15 points apart at the breaks
// the layout found, page rules in light grey. Only the fields that meet the exposed rectangle
// are painted, so a long script scrolls as fast as a short one.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScriptViewLayout::Result m_layout;
    // The tallest field, so a paint starts its search far enough up.
    double m_tallest = 0.0;
    qsizetype m_fieldsPainted = 0;
    QFont m_font;
};
