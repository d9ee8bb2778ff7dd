/*
 * Closing this window also quits the application, unless a document is open or quitting has
 * already begun.
 */
#include "app/ApplicationWindow.h"

#include "app/AppController.h"

#include <QCloseEvent>

void ApplicationWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_application->documents().isEmpty() && !m_application->isQuitting())
        m_application->quit();
}
