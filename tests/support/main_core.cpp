// Test entry point: the Qt application object exists for the whole run, so resources, fonts and
// the executable's folder can be found the way the program finds them.
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const auto home = testsupport::privateHome();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvina"));
    QCoreApplication::setOrganizationName(QStringLiteral("CorvinaTests"));
    return RUN_ALL_TESTS();
}
