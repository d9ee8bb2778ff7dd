#pragma once

#include "platform/core/LocalizedStrings.h"
#include "store/RecordProtocol.h"

#include <QColor>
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

} // namespace shotwindow
