#pragma once

#include <QMainWindow>

class AppController;
class QCloseEvent;

// The window that carries the menus while no production is open; closing it quits.
class ApplicationWindow : public QMainWindow
{
public:
    explicit ApplicationWindow(AppController* application) : m_application(application) {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppController* m_application;
};
