#pragma once

#include "platform/core/LocalizedStrings.h"
#include "store/RecordProtocol.h"

#include <QComboBox>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringListModel>

#include <memory>

// Small helpers of the editors' combo boxes and fields.
namespace editors
{

inline QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// The stored "MM/dd/yyyy" as the user's short date; empty when it is no date.
inline QString shortDateText(const QString& stored)
{
    const QDate date = QDate::fromString(stored, QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

// A message text with the one value it names; a text without a place for it stands as it is.
inline QString messageWith(const char* key, const QString& value)
{
    const QString message = LocalizedStrings::text(key);
    return message.contains(QLatin1String("%1")) ? message.arg(value) : message;
}

template <class Item> QStringList descriptions(const QList<std::shared_ptr<Item>>& items)
{
    QStringList texts;
    for (const auto& item : items)
        texts.append(text(item->description()));
    return texts;
}

// The position of the item in its list, -1 for none.
template <class Item>
int positionOf(const QList<std::shared_ptr<Item>>& items, const std::shared_ptr<Item>& item)
{
    return item ? static_cast<int>(items.indexOf(item)) : -1;
}

// The combo box lists the items (through a string list model of its own).
inline void setItems(QComboBox* comboBox, const QStringList& items)
{
    auto* model = qobject_cast<QStringListModel*>(comboBox->model());
    if (!model) {
        model = new QStringListModel(comboBox);
        comboBox->setModel(model);
    }
    model->setStringList(items);
}

// Lists the items again with the box still showing what it showed: the same item while it is
// listed, and in an editable box the same text; a box that showed nothing stays empty.
inline void refillItems(QComboBox* comboBox, const QStringList& items)
{
    const int index = comboBox->currentIndex();
    const QString item = index >= 0 ? comboBox->itemText(index) : QString();
    const QString shown = comboBox->currentText();
    setItems(comboBox, items);
    comboBox->setCurrentIndex(index >= 0 ? static_cast<int>(items.indexOf(item)) : -1);
    if (comboBox->isEditable())
        comboBox->setEditText(shown);
}

// The first item whose text equals the typed text, letter case included; -1 for none.
inline int exactIndex(const QComboBox* comboBox, const QString& typed)
{
    for (int i = 0; i < comboBox->count(); ++i)
        if (comboBox->itemText(i) == typed)
            return i;
    return -1;
}

// The first item whose text equals the typed text, letter case aside; -1 for none.
inline int caseInsensitiveIndex(const QComboBox* comboBox, const QString& typed)
{
    for (int i = 0; i < comboBox->count(); ++i)
        if (comboBox->itemText(i).compare(typed, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The whole number a text begins with (blanks first and a sign allowed); 0 when there is none.
inline qint64 leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    const qsizetype digits = end;
    while (end < trimmed.size() && trimmed[end] >= QLatin1Char('0') && trimmed[end] <= QLatin1Char('9') &&
           end - digits < 18)
        ++end;
    if (end == digits)
        return 0;
    return trimmed.left(end).toLongLong();
}

// A description that follows a new shot look: an empty one becomes the look, the camera mode's
// own becomes "<mode> - <look>", any other stays.
inline QString describedWithLook(const QString& description, const QString& mode, const QString& look)
{
    if (description.isEmpty())
        return look;
    if (description == mode)
        return QStringLiteral("%1 - %2").arg(description, look);
    return description;
}

} // namespace editors
