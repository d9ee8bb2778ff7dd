#pragma once

#include <QLabel>
#include <QToolButton>

// The small buttons of the note boxes. The style keeps the panel it draws for a button under the
// button's palette; every box resolves a palette of its own, all with the same colours, so a
// button draws with one shared palette of its colours and the panel is drawn once for all boxes.
class NoteBoxButton : public QToolButton
{
    Q_OBJECT

public:
    using QToolButton::QToolButton;

protected:
    void initStyleOption(QStyleOptionToolButton* option) const override;
};

// An edge line or the background of a note box: a label that shows nothing but its filled
// background, so while it has no text it paints nothing over the fill.
class NoteBoxFill : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
