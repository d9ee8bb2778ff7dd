#pragma once

#include "platform/core/LocalizedStrings.h"
#include "store/RecordProtocol.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QString>

// What the shot window's sources share: the text of a record field, the localized texts, and the
// colours of its roll area's captions.
namespace shotwindow
{

inline QString text(const record::Text& value)
{
    return value.value_or(QString());
}

inline QString local(const char* key)
{
    return LocalizedStrings::text(key);
}

// The colour of an idle ROLL caption.
inline QColor rollGreen()
{
    return QColor(0, 152, 0);
}

inline void setBackground(QLabel* label, const QColor& colour)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

// A caption that reads as a button while the window is red: dark red bold text in a dark red
// frame on white. Without the mark, the plain caption of an idle button.
inline void setCutLook(QLabel* label, bool cut)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, cut ? QColor(150, 0, 20) : QPalette().color(QPalette::WindowText));
    if (cut)
        palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->setFrameShape(cut ? QFrame::Box : QFrame::NoFrame);
    label->setLineWidth(cut ? 2 : 1);
    QFont font = label->font();
    font.setBold(cut);
    label->setFont(font);
    if (cut)
        label->setAutoFillBackground(true);
}

} // namespace shotwindow
