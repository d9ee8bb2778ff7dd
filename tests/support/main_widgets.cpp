// Test entry point: the Qt application object exists for the whole run, so resources, fonts and
// the executable's folder can be found the way the program finds them.
#include <QApplication>

#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvina"));
    QApplication::setOrganizationName(QStringLiteral("CorvinaTests"));
    return RUN_ALL_TESTS();
}
