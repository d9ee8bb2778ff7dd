#include "app/AppController.h"
#include "app/ProgramHandoff.h"
#include "media/GrabTimecodeWindowController.h"
#include "media/VideoWindowController.h"
#include "platform/core/Log.h"

#include <QApplication>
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
    QApplication::setDesktopFileName(QStringLiteral("corvina"));

    // One program per user: a program already running takes the files and this start ends.
    const QStringList files = AppController::filesFromArguments(QCoreApplication::arguments());
    if (ProgramHandoff::handOver(files)) {
        qCInfo(lcCorvina) << "handed over to the running program";
        return 0;
    }

    // The application window carries the menus while no production is open; closing it, or Quit,
    // ends the program after every production has been closed in order.
    QApplication::setQuitOnLastWindowClosed(false);
    AppController controller;
    AppController::setVideoWindowMaker([] { return new VideoWindowController; });
    AppController::setGrabTimecodeWindowMaker([] { return new GrabTimecodeWindowController; });
    quitOnSignals(app, controller);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &controller, &AppController::closeAllDocuments);
    ProgramHandoff handoff;
    QObject::connect(&handoff, &ProgramHandoff::filesHandedOver, &controller,
                     &AppController::openHandedOverFiles);
    handoff.listen();
    controller.applicationDidFinishLaunching();
    // corvina FILE...: each file opens once the launch is done.
    if (!controller.isQuitting())
        controller.openFiles(files);
    // A quit that came during the launch (its alerts run before the event loop) ends it here.
    if (controller.isQuitting()) {
        controller.closeAllDocuments();
        qCInfo(lcCorvina) << "quit";
        return 0;
    }

    const int result = app.exec();
    qCInfo(lcCorvina) << "quit";
    return result;
}
