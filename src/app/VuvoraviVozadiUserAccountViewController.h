#pragma once

#include "sync/services/MasterCountry.h"
#include "sync/services/ServiceRequests.h"

#include <QList>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ServiceClient;

namespace Ui
{
class VuvoraviVozadiUserAccountViewController;
}

// The account form: creates an online account (mode 1), or logs in to one (mode 3), fills itself
// with the account's details and sends changes to them (mode 4). It keeps nothing between
// openings: the details live only in its fields, and the password fields are emptied when it ends.
// Texts are looked up with the English text as the key.
class VuvoraviVozadiUserAccountViewController : public QWidget
{
    Q_OBJECT

public:
    enum Mode { Create = 1, LogInToEdit = 3, Update = 4 };
    static constexpr int Cancelled = 0;
    static constexpr int AccountCreated = 100;
    // The window's plain end: after an update, and when the window is closed.
    static constexpr int StopResponse = -1000;

    explicit VuvoraviVozadiUserAccountViewController(ServiceClient& client, QWidget* parent = nullptr);
    ~VuvoraviVozadiUserAccountViewController() override;

    int mode() const { return m_mode; }
    void setMode(int mode);
    const QList<MasterCountry>& countries() const { return m_countries; }
    QString editingVuvoraviVozadiUserUUID() const { return m_editingUserUUID; }

    QLineEdit* field(const char* name) const;
    QComboBox* cmbCountry() const;
    QRadioButton* radPaper() const;
    QRadioButton* radEmail() const;
    QRadioButton* radSchedulingApp() const;
    QLabel* lblShield() const;
    QPushButton* cmdSave() const;
    QPushButton* cmdCancel() const;

    void viewDidAppear();
    // The chosen way of communication: 1 paper, 2 e-mail, 3 scheduling application, 0 none.
    int communicationsMethod() const;
    void setCommunicationsMethod(int method);
    // The index of the first country of that name exactly, or -1.
    int indexOfCountryNamed(const QString& name) const;

    void update();
    void cancel();
    bool windowShouldClose() const { return true; }
    void forgetSecrets();

signals:
    void endModal(int code);

private:
    bool validate(bool credentialsOnly);
    bool fails(bool failed, const char* title, const char* message, QLineEdit* focus);
    SoapValues values() const;
    QString selectedCountryUUID() const;
    void create();
    void logInToEdit();
    void sendUpdate();

    std::unique_ptr<Ui::VuvoraviVozadiUserAccountViewController> m_ui;
    ServiceClient& m_client;
    QButtonGroup* m_method = nullptr;
    QList<MasterCountry> m_countries;
    QString m_editingUserUUID;
    int m_mode = 0;
};
