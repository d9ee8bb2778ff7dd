#pragma once

#include <QString>

#include <stdexcept>

struct sqlite3;

// The one error a failed database operation raises. Its text is exactly the fixed message the user
// sees in the alert, with the database's own message filled in; the source path and the operation
// travel with it for the log. The action that caused it ends; nothing else is lost.
class DatabaseError : public std::runtime_error
{
public:
    // The fixed texts; '%s' stands for the database's message.
    static constexpr const char* PrepareFailed = "Error: failed to prepare statement with message '%s'.";
    static constexpr const char* SaveFailed = "Error: failed to save with message '%s'.";
    static constexpr const char* InsertFailed =
        "Error: failed to insert into the production.database with message '%s'.";
    static constexpr const char* DeleteFailed =
        "Error: failed to delete from production.database with message '%s'.";
    static constexpr const char* CloseFailed = "Error: failed to close database with message '%s'.";
    static constexpr const char* PickListsInsertFailed =
        "Error: failed to insert into the pickLists.database with message '%s'.";
    static constexpr const char* PickListsDeleteFailed =
        "Error: failed to delete from pickLists.database with message '%s'.";

    explicit DatabaseError(const QString& text, const QString& sourcePath = QString(),
                           const QString& operation = QString());

    // The fixed text with the connection's current message (sqlite3_errmsg) in place of '%s'.
    static DatabaseError fromConnection(const char* fixedText, sqlite3* database, const QString& sourcePath,
                                        const QString& operation);
    static QString formatted(const char* fixedText, const QString& message);

    const QString& text() const { return m_text; }
    const QString& sourcePath() const { return m_sourcePath; }
    const QString& operation() const { return m_operation; }

private:
    QString m_text;
    QString m_sourcePath;
    QString m_operation;
};
