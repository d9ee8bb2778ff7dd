/*
 * Shows an application-modal window with a waiting text and a Cancel button, centred over the
 * window it was given. showOverWindow places it and records it as the one current() returns.
 * Cancelling does not close it: reject changes what it shows and calls m_cancel if that is set, so
 * the window stays up until other code ends it.
 */
#include "app/ServiceWaitWindowController.h"

#include "platform/core/LocalizedStrings.h"
#include "ui_ServiceWaitWindowController.h"

#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace
{

// The guarded pointer clears itself when the window is destroyed, so current() then returns null.
// Showing another window replaces the one recorded.
QPointer<ServiceWaitWindowController>& shown()
{
    static QPointer<ServiceWaitWindowController> window;
    return window;
}

} // namespace

ServiceWaitWindowController::ServiceWaitWindowController(const QString& title, const QString& waitingFor,
                                                         QWidget* over)
    : QDialog(nullptr), m_ui(std::make_unique<Ui::ServiceWaitWindowController>()),
      m_over(over ? over->window() : nullptr)
{
    m_ui->setupUi(this);
    // Not the waiting window's child: that window is turned off while it waits.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(title);
    m_ui->lblWaiting->setText(waitingFor);
    m_ui->cmdCancel->setText(LocalizedStrings::text(QStringLiteral("Cancel")));
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &ServiceWaitWindowController::reject);
}

ServiceWaitWindowController::~ServiceWaitWindowController() = default;

QLabel* ServiceWaitWindowController::lblWaiting() const
{
    return m_ui->lblWaiting;
}

QProgressBar* ServiceWaitWindowController::actWaiting() const
{
    return m_ui->actWaiting;
}

QPushButton* ServiceWaitWindowController::cmdCancel() const
{
    return m_ui->cmdCancel;
}

ServiceWaitWindowController* ServiceWaitWindowController::current()
{
    return shown().data();
}

void ServiceWaitWindowController::showOverWindow()
{
    // The size must be settled before the centring below, which works from the frame's size.
    adjustSize();
    if (m_over) {
        QRect placed(QPoint(), frameGeometry().size());
        placed.moveCenter(m_over->frameGeometry().center());
        if (const QScreen* screen = m_over->screen()) {
            const QRect available = screen->availableGeometry();
            // std::clamp needs an upper bound no lower than the lower one, which std::max ensures;
            // a window wider than the screen then starts at its left edge. On a screen spanning 0
            // to 1919, a window 400 wide gets a left of at most 1519.
            placed.moveLeft(std::clamp(placed.left(), available.left(),
                                       std::max(available.left(), available.right() - placed.width())));
            placed.moveTop(std::clamp(placed.top(), available.top(),
                                      std::max(available.top(), available.bottom() - placed.height())));
        }
        move(placed.topLeft());
    }
    shown() = this;
    show();
    raise();
    activateWindow();
}

// Escape arrives here as well as the button. QDialog::reject is deliberately not called, since it
// would hide the window at once.
void ServiceWaitWindowController::reject()
{
    m_ui->cmdCancel->setEnabled(false);
    m_ui->lblWaiting->setText(LocalizedStrings::text(QStringLiteral("Cancelling…")));
    if (m_cancel)
        m_cancel();
}
