/*
 * Wraps the account form in a dialog and brings the form's end codes, the Escape key and the
 * window's close button together in one override of done, where the secrets are cleared.
 */
#include "app/VuvoraviVozadiUserAccountWindowController.h"

#include "app/VuvoraviVozadiUserAccountViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "ui_VuvoraviVozadiUserAccountWindowController.h"

#include <QCloseEvent>
#include <QTimer>

VuvoraviVozadiUserAccountWindowController::VuvoraviVozadiUserAccountWindowController(ServiceClient& client,
                                                                                     QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::VuvoraviVozadiUserAccountWindowController>())
{
    m_ui->setupUi(this);
    setWindowTitle(LocalizedStrings::text(windowTitle()));
    m_view = new VuvoraviVozadiUserAccountViewController(client, this);
    m_ui->layContent->addWidget(m_view);
    // Although the base class's done is named, the call is virtual and reaches the override below,
    // so codes sent by the form clear the secrets too.
    connect(m_view, &VuvoraviVozadiUserAccountViewController::endModal, this, &QDialog::done);
}

VuvoraviVozadiUserAccountWindowController::~VuvoraviVozadiUserAccountWindowController() = default;

void VuvoraviVozadiUserAccountWindowController::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero timer lets the show event finish first; with the view as context, the call is
    // dropped if the view is destroyed before.
    QTimer::singleShot(0, m_view, [view = m_view] { view->viewDidAppear(); });
}

void VuvoraviVozadiUserAccountWindowController::done(int code)
{
    m_view->forgetSecrets();
    QDialog::done(code);
}

void VuvoraviVozadiUserAccountWindowController::reject()
{
    if (m_view->windowShouldClose())
        done(VuvoraviVozadiUserAccountViewController::StopResponse);
}

void VuvoraviVozadiUserAccountWindowController::closeEvent(QCloseEvent* event)
{
    reject();
    event->accept();
}
