/*
 * Turns a DatabaseError thrown by a command into a log line, an alert and a false result.
 */
#include "ui/CommandGuard.h"

#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "store/DatabaseError.h"
#include "ui/AlertWindowController.h"

bool runGuarded(const std::function<void()>& command)
{
    // An exception of another type passes through to the caller.
    try {
        command();
        return true;
    } catch (const DatabaseError& error) {
        qCWarning(lcCorvina).noquote() << error.text() << error.sourcePath() << error.operation();
        AlertWindowController::run(QStringLiteral("Database Error"), error.text(),
                                   LocalizedStrings::text("OK"));
        return false;
    }
}
