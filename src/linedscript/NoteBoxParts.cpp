#include "linedscript/NoteBoxParts.h"

#include <QPalette>
#include <QStyleOptionToolButton>

namespace
{

// One palette for each set of colours the buttons have shown; a palette of new colours is used as
// it is once the list is full.
QPalette sharedPalette(const QPalette& palette)
{
    static QList<QPalette> seen;
    for (const QPalette& each : std::as_const(seen)) {
        if (each == palette) {
            QPalette shared = each;
            shared.setCurrentColorGroup(palette.currentColorGroup());
            return shared;
        }
    }
    if (seen.size() < 16)
        seen.append(palette);
    return palette;
}

} // namespace

void NoteBoxButton::initStyleOption(QStyleOptionToolButton* option) const
{
    QToolButton::initStyleOption(option);
    option->palette = sharedPalette(option->palette);
}

void NoteBoxFill::paintEvent(QPaintEvent* event)
{
    if (text().isEmpty() && frameShape() == QFrame::NoFrame && pixmap().isNull())
        return;
    QLabel::paintEvent(event);
}
