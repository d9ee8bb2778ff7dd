/*
 * Polls the window's exposed state, running waiting events for up to 20 ms a turn and giving up
 * after 1000 ms.
 */
#include "platform/widgets/OnScreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

void OnScreen::showBeforeWork(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    QElapsedTimer waited;
    waited.start();
    while (window->windowHandle() && !window->windowHandle()->isExposed() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}
