#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class ServiceClient;

namespace Ui
{
class VuvoraviVozadiForgotPasswordViewController;
}

// The forgotten password: shows the hint question the user chose, takes the answer (masked, sent
// as typed) and asks the account service to reset the password. It keeps nothing and writes no
// user default. Opened over the log-in window, which stays as it was.
class VuvoraviVozadiForgotPasswordViewController : public QDialog
{
    Q_OBJECT

public:
    explicit VuvoraviVozadiForgotPasswordViewController(ServiceClient& client, QWidget* parent = nullptr);
    ~VuvoraviVozadiForgotPasswordViewController() override;

    QString username() const { return m_username; }
    void setUsername(const QString& username) { m_username = username; }

    QLabel* lblSecretHint() const;
    QLineEdit* tfSecretAnswer() const;
    QPushButton* cmdProceed() const;

    // Fetches the hint; false when the service refused it (the user was told, the view is done).
    bool viewDidLoad();
    void controlTextDidChange();
    void proceed();
    void cancel();

    void done(int code) override;

private:
    std::unique_ptr<Ui::VuvoraviVozadiForgotPasswordViewController> m_ui;
    ServiceClient& m_client;
    QString m_username;
};
