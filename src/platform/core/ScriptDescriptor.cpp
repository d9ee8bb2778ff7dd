/*
 * Builds and reads a value whose kind decides which of its three stores counts; the other two keep
 * their defaults, so comparing all of them is sound. Readers asked for the wrong kind answer with
 * zero, an empty text or no items; only item() throws instead.
 */
#include "platform/core/ScriptDescriptor.h"

ScriptDescriptor::ScriptDescriptor() = default;

ScriptDescriptor ScriptDescriptor::integer(qint32 value)
{
    ScriptDescriptor descriptor;
    descriptor.m_kind = Kind::Integer;
    descriptor.m_integer = value;
    return descriptor;
}

ScriptDescriptor ScriptDescriptor::text(const QString& value)
{
    ScriptDescriptor descriptor;
    descriptor.m_kind = Kind::Text;
    descriptor.m_text = value;
    return descriptor;
}

ScriptDescriptor ScriptDescriptor::list(const QList<ScriptDescriptor>& items)
{
    // The kind needs no setting: a new descriptor is already a list.
    ScriptDescriptor descriptor;
    descriptor.m_items.assign(items.cbegin(), items.cend());
    return descriptor;
}

ScriptDescriptor::Kind ScriptDescriptor::kind() const
{
    return m_kind;
}

qint32 ScriptDescriptor::integerValue() const
{
    return m_kind == Kind::Integer ? m_integer : 0;
}

QString ScriptDescriptor::textValue() const
{
    switch (m_kind) {
    case Kind::Text:
        return m_text;
    case Kind::Integer:
        return QString::number(m_integer);
    case Kind::List:
        break;
    }
    return QString();
}

int ScriptDescriptor::count() const
{
    return int(m_items.size());
}

const ScriptDescriptor& ScriptDescriptor::item(int position) const
{
    // Position 1 is index 0. Position 0 wraps to a huge index, so at() throws std::out_of_range,
    // as it does past count() and for an integer or a text.
    return m_items.at(std::size_t(position - 1));
}

void ScriptDescriptor::append(const ScriptDescriptor& item)
{
    if (m_kind == Kind::List)
        m_items.push_back(item);
}

QList<ScriptDescriptor> ScriptDescriptor::items() const
{
    return QList<ScriptDescriptor>(m_items.cbegin(), m_items.cend());
}

QStringList ScriptDescriptor::texts() const
{
    QStringList result;
    if (m_kind != Kind::List) {
        result << textValue();
        return result;
    }
    // A nested list is not flattened: it gives one empty text, so results and items keep the same
    // positions.
    for (const ScriptDescriptor& element : m_items)
        result << element.textValue();
    return result;
}

bool ScriptDescriptor::operator==(const ScriptDescriptor& other) const
{
    return m_kind == other.m_kind && m_integer == other.m_integer && m_text == other.m_text &&
           m_items == other.m_items;
}

SubroutineEvent::SubroutineEvent(const QString& handlerName, const ScriptDescriptor& parameterList)
    : subroutineName(handlerName.toLower()), parameters(parameterList)
{
}
