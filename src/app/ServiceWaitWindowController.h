#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Ui
{
class ServiceWaitWindowController;
}

// What a window shows while it waits for one of the maker's services: what it waits for, a bar
// that runs, and Cancel, which stops the call. It stands over the waiting window, modal to the
// whole program, and is shown only once the call has taken a moment, so a quick answer shows
// nothing. Escape and the close button cancel as the button does.
class ServiceWaitWindowController : public QDialog
{
    Q_OBJECT

public:
    ServiceWaitWindowController(const QString& title, const QString& waitingFor, QWidget* over = nullptr);
    ~ServiceWaitWindowController() override;

    // Told when the user cancels.
    void setCancel(std::function<void()> cancel) { m_cancel = std::move(cancel); }

    QLabel* lblWaiting() const;
    QProgressBar* actWaiting() const;
    QPushButton* cmdCancel() const;

    // Opens over the window given at construction, centred on it.
    void showOverWindow();

    // The open wait window, if any (what a test presses Cancel in).
    static ServiceWaitWindowController* current();

public slots:
    void reject() override;

private:
    std::unique_ptr<Ui::ServiceWaitWindowController> m_ui;
    QWidget* m_over = nullptr;
    std::function<void()> m_cancel;
};
