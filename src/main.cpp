#include "platform/core/Log.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int quitPipe[2] = {-1, -1};

void requestQuit(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(quitPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the program the way the Quit command does.
void quitOnSignals(QApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, quitPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(quitPipe[0], &byte, 1);
        app.quit();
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
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/corvina.png")));
    quitOnSignals(app);

    // No production opens by itself; the start window offers the File menu.
    QMainWindow startWindow;
    startWindow.setWindowTitle(QStringLiteral("Corvina"));
    QMenu* fileMenu = startWindow.menuBar()->addMenu(QObject::tr("&File"));
    fileMenu->addAction(QObject::tr("&Quit"), QKeySequence::Quit, &app, &QApplication::quit);
    startWindow.resize(480, 120);
    startWindow.show();

    const int result = app.exec();
    qCInfo(lcCorvina) << "quit";
    return result;
}
