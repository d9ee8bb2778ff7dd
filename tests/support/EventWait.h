#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

// Runs events until the condition holds; false when the time is up first.
inline bool runEventsUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
