#pragma once

#include <QDialog>

#include <memory>

class ServiceClient;
class VuvoraviVozadiUserAccountViewController;

namespace Ui
{
class VuvoraviVozadiUserAccountWindowController;
}

// The window of the account form. It ends with the form's code; closing it ends it with the
// plain stop response in every mode. The secret fields are emptied whenever it ends.
class VuvoraviVozadiUserAccountWindowController : public QDialog
{
    Q_OBJECT

public:
    explicit VuvoraviVozadiUserAccountWindowController(ServiceClient& client, QWidget* parent = nullptr);
    ~VuvoraviVozadiUserAccountWindowController() override;

    VuvoraviVozadiUserAccountViewController* contentViewController() const { return m_view; }

    void done(int code) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::VuvoraviVozadiUserAccountWindowController> m_ui;
    VuvoraviVozadiUserAccountViewController* m_view = nullptr;
};
