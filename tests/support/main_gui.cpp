// Test entry point: the Qt application object exists for the whole run, so resources, fonts and
// the executable's folder can be found the way the program finds them.
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const auto home = testsupport::privateHome();
    // Tests never need a display; listing them at build time must not either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Corvina"));
    QGuiApplication::setOrganizationName(QStringLiteral("CorvinaTests"));
    return RUN_ALL_TESTS();
}
