#include "app/AppController.h"
#include "platform/core/Log.h"

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace
{

int quitPipe[2] = {-1, -1};

void requestQuit(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(quitPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the program the way the Quit command does.
void quitOnSignals(QApplication& app, AppController& controller)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, quitPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&controller] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(quitPipe[0], &byte, 1);
        controller.quit();
    });
    std::signal(SIGINT, requestQuit);
    std::signal(SIGTERM, requestQuit);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvina"));
    QApplication::setOrganizationName(QStringLiteral("Corvina"));
    QApplication::setApplicationVersion(QStringLiteral(CORVINA_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon_128x128.png")));
    QApplication::setDesktopFileName(QStringLiteral("corvina"));

    // The application window carries the menus while no production is open; closing it, or Quit,
    // ends the program after every production has been closed in order.
    QApplication::setQuitOnLastWindowClosed(false);
    AppController controller;
    quitOnSignals(app, controller);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &controller, &AppController::closeAllDocuments);
    controller.applicationDidFinishLaunching();
    // corvina FILE...: each file opens once the launch is done.
    controller.openFiles(AppController::filesFromArguments(QCoreApplication::arguments()));

    const int result = app.exec();
    qCInfo(lcCorvina) << "quit";
    return result;
}
