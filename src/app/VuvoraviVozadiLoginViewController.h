#pragma once

#include <QWidget>

#include <memory>

class QLineEdit;
class QPushButton;
class QLabel;
class ServiceClient;

namespace Ui
{
class VuvoraviVozadiLoginViewController;
}

// The log-in form of the online account: user name and password, checked with the account service.
// A successful log-in stores the account's user UUID (lower case), the device ID the service gave
// this computer and the user name, and tells the application who is logged in; with verifyOnly it
// only checks and stores nothing. The form ends its window with 0 (Cancel), 1 (logged in) or 100
// (the user asked for a new account). Texts are looked up with the English text as the key.
class VuvoraviVozadiLoginViewController : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Cancelled = 0;
    static constexpr int LoggedIn = 1;
    static constexpr int NewAccount = 100;

    explicit VuvoraviVozadiLoginViewController(ServiceClient& client, QWidget* parent = nullptr);
    ~VuvoraviVozadiLoginViewController() override;

    QLineEdit* tfLogin() const;
    QLineEdit* tfPassword() const;
    QPushButton* cmdLogin() const;
    QPushButton* cmdCreateNewAccount() const;
    QLabel* lblCreateNewAccount() const;
    QPushButton* cmdForgotPassword() const;
    QLabel* lblForgotPassword() const;

    bool verifyOnly() const { return m_verifyOnly; }
    // Set: the new-account button and its label go and the user name can no longer be changed.
    void setVerifyOnly(bool verifyOnly);

    void viewDidAppear();
    void controlTextDidChange();
    void help();
    void login();
    void cancel();
    void createNewAccount();
    // The forgotten-password view, for the typed user name; refused while the name is empty.
    void forgotPassword();
    bool shouldPerformForgotPassword();
    // Empties the password field (the window closes).
    void forgetPassword();

signals:
    void endModal(int code);

private:
    std::unique_ptr<Ui::VuvoraviVozadiLoginViewController> m_ui;
    ServiceClient& m_client;
    bool m_verifyOnly = false;
};
