#pragma once

#include <QString>

// One column of a production table as the merge sees it: its name, the kind of value it holds and
// whether it is the table's key (the table description's key position, 0 for other columns).
class TableColumn
{
public:
    TableColumn() = default;
    TableColumn(const QString& columnName, const QString& declaredType, qint64 primaryKey)
        : m_columnName(columnName), m_dataType(dataTypeFor(declaredType)), m_primaryKey(primaryKey)
    {
    }

    const QString& columnName() const { return m_columnName; }
    void setColumnName(const QString& columnName) { m_columnName = columnName; }

    const QString& dataType() const { return m_dataType; }
    void setDataType(const QString& dataType) { m_dataType = dataType; }

    qint64 primaryKey() const { return m_primaryKey; }
    void setPrimaryKey(qint64 primaryKey) { m_primaryKey = primaryKey; }

    // "STRING" for a declared type holding VARCHAR or CHAR (in any case), else the declared type
    // upper-cased: "INTEGER", "REAL", "DATETIME", "BLOB", ...
    static QString dataTypeFor(const QString& declaredType)
    {
        const QString upper = declaredType.toUpper();
        if (upper.contains(QLatin1String("CHAR")))
            return QStringLiteral("STRING");
        return upper;
    }

private:
    QString m_columnName;
    QString m_dataType;
    qint64 m_primaryKey = 0;
};
