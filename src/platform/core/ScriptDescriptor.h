#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <vector>

// A value handed to a handler of a compiled script, or given back by one: a signed 32-bit
// integer, a text, or a list of such values (lists nest). A list grows by appending; positions
// count from 1, as the scripting bridge counts them.
class ScriptDescriptor
{
public:
    enum class Kind { Integer, Text, List };

    // An empty list.
    ScriptDescriptor();
    static ScriptDescriptor integer(qint32 value);
    static ScriptDescriptor text(const QString& value);
    static ScriptDescriptor list(const QList<ScriptDescriptor>& items = {});

    Kind kind() const;
    bool isList() const { return kind() == Kind::List; }

    qint32 integerValue() const;
    // The text of a text, the digits of an integer; an empty text for a list.
    QString textValue() const;

    // A list's items; none for an integer or a text.
    int count() const;
    const ScriptDescriptor& item(int position) const;
    // Appends at the next position (count() + 1). Nothing for an integer or a text.
    void append(const ScriptDescriptor& item);
    QList<ScriptDescriptor> items() const;

    // A list's items as texts; an integer or a text stands for a list of itself.
    QStringList texts() const;

    bool operator==(const ScriptDescriptor& other) const;

private:
    Kind m_kind = Kind::List;
    qint32 m_integer = 0;
    QString m_text;
    std::vector<ScriptDescriptor> m_items;
};

Q_DECLARE_METATYPE(ScriptDescriptor)

// A call of one handler of a compiled script: the subroutine event of the scripting bridge. The
// handler's name travels in lower case; the parameters are one list.
struct SubroutineEvent {
    SubroutineEvent(const QString& handlerName, const ScriptDescriptor& parameterList);
    QString subroutineName;
    ScriptDescriptor parameters;
};
