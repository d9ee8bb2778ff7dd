#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace testsupport
{

// The test programs run side by side and the settings live under the home folder, so each
// program gets a home of its own: one program's timecode type must not reach another's while it
// runs. A program started by a test keeps the home it was started with.
inline std::unique_ptr<QTemporaryDir> privateHome()
{
    if (qEnvironmentVariableIsSet("CORVINA_TEST_HOME"))
        return nullptr;
    auto home = std::make_unique<QTemporaryDir>();
    if (!home->isValid())
        return nullptr;
    qputenv("HOME", QFile::encodeName(home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home->path() + QStringLiteral("/.config")));
    qputenv("CORVINA_TEST_HOME", QFile::encodeName(home->path()));
    return home;
}

} // namespace testsupport
