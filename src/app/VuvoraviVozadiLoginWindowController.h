#pragma once

#include <QDialog>

#include <memory>

class ServiceClient;
class VuvoraviVozadiLoginViewController;

namespace Ui
{
class VuvoraviVozadiLoginWindowController;
}

// The window of the log-in form. It ends with the form's code; closing it ends it with 0, as
// Cancel does. The password field is emptied whenever it ends.
class VuvoraviVozadiLoginWindowController : public QDialog
{
    Q_OBJECT

public:
    explicit VuvoraviVozadiLoginWindowController(ServiceClient& client, QWidget* parent = nullptr);
    ~VuvoraviVozadiLoginWindowController() override;

    VuvoraviVozadiLoginViewController* contentViewController() const { return m_view; }

    void done(int code) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::VuvoraviVozadiLoginWindowController> m_ui;
    VuvoraviVozadiLoginViewController* m_view = nullptr;
};
