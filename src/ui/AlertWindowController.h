#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScreen;
class QScrollArea;

namespace Ui
{
class AlertWindowController;
}

// What one alert asks: its title, message, the three captions (empty ones are not shown) and the
// default button.
struct AlertRequest {
    QString title;
    QString message;
    QString button1Caption;
    QString button2Caption;
    QString button3Caption;
    int defaultButton = 1;
};

// The program's one modal alert: a title, a message and up to three buttons; the caller runs it and
// reads the number of the button pressed, 1, 2 or 3. An alert over a window is modal to that window
// and opens centred on it; one without a window opens where the last one was left (the frame is
// kept under "vrkAlertPanelFrame"), when that place is on a screen.
//
// The buttons read in their numbers' order from left to right, except that a No always stands
// before a Yes: every question reads "No | Yes", whichever number each button has.
//
// Only the default button takes Return. Escape and the window's close button press the alert's
// cancel button: the one button of a notice, else the button captioned No (or Quit, or Cancel);
// an alert without one waits for a button, so a caller always gets a button's number.
//
// A test installs a responder, which answers in place of the user; every alert's request is kept
// for the test to read, whether it ran for real or not.
class AlertWindowController : public QDialog
{
    Q_OBJECT

public:
    using Responder = std::function<int(const AlertRequest& request)>;

    static constexpr const char* FrameKey = "vrkAlertPanelFrame";

    AlertWindowController(const QString& windowNibName, const QString& title, const QString& message,
                          const QString& button1Caption, const QString& button2Caption,
                          const QString& button3Caption, int defaultButton, QWidget* parent = nullptr);
    // Keeps the window's frame for the next alert.
    ~AlertWindowController() override;

    // Runs the alert modally (or asks the responder) and answers the button's number.
    int runModal();
    // The window the alert opens over, when it is not the alert's parent.
    void setOverWindow(QWidget* window);
    // Moves the alert to the centre of its window (or its parent's), on that window's screen.
    void placeOverParent();
    // The button Escape and the close button press; 0 for none.
    int cancelButton() const;

    // The whole calling sequence: make, run, close. Answers the button's number.
    static int run(const QString& title, const QString& message, const QString& button1Caption,
                   const QString& button2Caption = QString(), const QString& button3Caption = QString(),
                   int defaultButton = 1);
    // A notice with one localized "OK" button.
    static void notice(const QString& title, const QString& message);
    // A question with the localized "NO" (1, the default) and "YES" (2); true for YES.
    static bool question(const QString& title, const QString& message);

    static void setResponder(Responder responder);
    static const QList<AlertRequest>& requests();
    static void clearRequests();

    const AlertRequest& request() const { return m_request; }
    QLabel* lblMessage() const;
    QScrollArea* scrMessage() const;
    QPushButton* cmdButton1() const;
    QPushButton* cmdButton2() const;
    QPushButton* cmdButton3() const;
    // The button Return presses, or null.
    QPushButton* defaultPushButton() const;

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    // Ends the modal run with the pressed button's tag.
    void alertPanelButtonClicked();
    void reject() override;

private:
    bool isNotice() const;
    // Sizes the message to its text within the screen; a message taller than that scrolls.
    void fitMessage(const QScreen* screen);

    std::unique_ptr<Ui::AlertWindowController> m_ui;
    AlertRequest m_request;
    QPointer<QWidget> m_over;
};
