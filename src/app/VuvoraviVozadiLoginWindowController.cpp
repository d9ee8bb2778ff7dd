/*
 * Wraps the log-in form in a dialog and sends every way of closing it through one done(), so the
 * password is cleared and a form code is always the result.
 */
#include "app/VuvoraviVozadiLoginWindowController.h"

#include "app/VuvoraviVozadiLoginViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "ui_VuvoraviVozadiLoginWindowController.h"

#include <QCloseEvent>
#include <QTimer>

VuvoraviVozadiLoginWindowController::VuvoraviVozadiLoginWindowController(ServiceClient& client,
                                                                         QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::VuvoraviVozadiLoginWindowController>())
{
    m_ui->setupUi(this);
    setWindowTitle(LocalizedStrings::text(windowTitle()));
    m_view = new VuvoraviVozadiLoginViewController(client, this);
    m_ui->layContent->addWidget(m_view);
    // done() is virtual, so connecting to the base class's method still runs the override that
    // clears the password.
    connect(m_view, &VuvoraviVozadiLoginViewController::endModal, this, &QDialog::done);
}

VuvoraviVozadiLoginWindowController::~VuvoraviVozadiLoginWindowController() = default;

void VuvoraviVozadiLoginWindowController::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A zero timer puts the focus change off until the event loop runs again, after the show event
    // is handled. With m_view as its context, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, m_view, [view = m_view] { view->viewDidAppear(); });
}

void VuvoraviVozadiLoginWindowController::done(int code)
{
    m_view->forgetPassword();
    QDialog::done(code);
}

void VuvoraviVozadiLoginWindowController::reject()
{
    done(VuvoraviVozadiLoginViewController::Cancelled);
}

void VuvoraviVozadiLoginWindowController::closeEvent(QCloseEvent* event)
{
    done(VuvoraviVozadiLoginViewController::Cancelled);
    event->accept();
}
