/*
 * Builds the error and logs it on construction, so creating one writes a warning even if it is
 * never thrown. fromConnection fetches SQLite's message, and formatted merges it into the fixed
 * text.
 */
#include "store/DatabaseError.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

DatabaseError::DatabaseError(const QString& text, const QString& sourcePath, const QString& operation)
    : std::runtime_error(text.toStdString()), m_text(text), m_sourcePath(sourcePath), m_operation(operation)
{
    qCWarning(lcCorvina).noquote() << (sourcePath.isEmpty() ? QStringLiteral("<Unknown File>") : sourcePath)
                                   << operation << text;
}

QString DatabaseError::formatted(const char* fixedText, const QString& message)
{
    QString text = QString::fromUtf8(fixedText);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    // Replaces only the first "%s", two characters long; text without one returns unchanged.
    if (at >= 0)
        text.replace(at, 2, message);
    return text;
}

DatabaseError DatabaseError::fromConnection(const char* fixedText, sqlite3* database,
                                            const QString& sourcePath, const QString& operation)
{
    // Read this before another call on the connection replaces the message.
    const QString message =
        database ? QString::fromUtf8(sqlite3_errmsg(database)) : QStringLiteral("no database");
    return DatabaseError(formatted(fixedText, message), sourcePath, operation);
}
