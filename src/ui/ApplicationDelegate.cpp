/*
 * Keeps an unowned pointer to the application object constructed last, for the static lookups.
 */
#include "ui/ApplicationDelegate.h"

#include "platform/core/UserDefaults.h"

namespace
{

ApplicationDelegate* theApplication = nullptr;

} // namespace

ApplicationDelegate::ApplicationDelegate()
{
    theApplication = this;
}

ApplicationDelegate::~ApplicationDelegate()
{
    // With two objects alive, destroying the older one leaves the newer one registered, so
    // shared() still answers it.
    if (theApplication == this)
        theApplication = nullptr;
}

ApplicationDelegate* ApplicationDelegate::shared()
{
    return theApplication;
}

QString ApplicationDelegate::preferencesDatabasePath()
{
    const QString stored = UserDefaults::string(QStringLiteral("pickListFileLocation"));
    if (!stored.isEmpty())
        return stored;
    return theApplication ? theApplication->locatedPreferencesDatabase() : QString();
}
