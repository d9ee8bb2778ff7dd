/*
 * Shows a message with up to three buttons and returns the number of the one pressed. The static
 * helpers build an alert and pass it to runModal, which records the request and then either asks
 * an installed responder or shows the dialog. The responder and the record are shared by the whole
 * process, so a responder stays in force until it is replaced.
 */
#include "app/AlertWindowController.h"

#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "ui_AlertWindowController.h"

#include <QRect>

namespace
{

// A function-local static exists from its first use, so it can be reached whatever the order in
// which other statics are set up.
AlertWindowController::Responder& responder()
{
    static AlertWindowController::Responder installed;
    return installed;
}

QList<AlertRequest>& recorded()
{
    static QList<AlertRequest> list;
    return list;
}

} // namespace

// Builds the dialog completely, including the request that runModal records, so nothing is left to
// set before it runs. Buttons two and three are hidden when their captions are empty; button one
// stays visible.
AlertWindowController::AlertWindowController(const QString& windowNibName, const QString& title,
                                             const QString& message, const QString& button1Caption,
                                             const QString& button2Caption, const QString& button3Caption,
                                             int defaultButton, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::AlertWindowController>())
{
    Q_UNUSED(windowNibName);
    m_ui->setupUi(this);

    // The frame is the window's outer position and its size.
    const QRect frame = UserDefaults::value(QString::fromLatin1(FrameKey)).toRect();
    // With no stored frame the value converts to a null rectangle, which is not valid, and the
    // form's own size and place are kept.
    if (frame.isValid()) {
        resize(frame.size());
        move(frame.topLeft());
    }

    // An empty title becomes the translated QUESTION followed by a question mark, and the request
    // records that title, not the empty one.
    m_request = {title.isEmpty() ? LocalizedStrings::text("QUESTION") + QStringLiteral("?") : title,
                 message,
                 button1Caption,
                 button2Caption,
                 button3Caption,
                 defaultButton};
    setWindowTitle(m_request.title);
    m_ui->lblMessage->setText(message);

    m_ui->cmdButton1->setText(button1Caption);
    m_ui->cmdButton2->setText(button2Caption);
    m_ui->cmdButton2->setVisible(!button2Caption.isEmpty());
    m_ui->cmdButton3->setText(button3Caption);
    m_ui->cmdButton3->setVisible(!button3Caption.isEmpty());

    // The array counts from 0 and defaultButton from 1: a value of 2 picks buttons[1], and 0
    // leaves the alert without a default.
    QPushButton* const buttons[] = {m_ui->cmdButton1, m_ui->cmdButton2, m_ui->cmdButton3};
    for (QPushButton* button : buttons) {
        // In a dialog an auto-default button becomes the default when it gets the focus, so Enter
        // could otherwise press a button the caller did not choose.
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, &AlertWindowController::alertPanelButtonClicked);
    }
    // A default button whose caption is empty would be hidden: then there is none.
    if (defaultButton >= 1 && defaultButton <= 3 && !buttons[defaultButton - 1]->text().isEmpty())
        buttons[defaultButton - 1]->setDefault(true);
}

// Writes back the pair that the constructor restores with move and resize, so the next alert opens
// where this one was left.
AlertWindowController::~AlertWindowController()
{
    UserDefaults::setValue(QString::fromLatin1(FrameKey), QRect(pos(), size()));
}

QLabel* AlertWindowController::lblMessage() const
{
    return m_ui->lblMessage;
}

QPushButton* AlertWindowController::cmdButton1() const
{
    return m_ui->cmdButton1;
}

QPushButton* AlertWindowController::cmdButton2() const
{
    return m_ui->cmdButton2;
}

QPushButton* AlertWindowController::cmdButton3() const
{
    return m_ui->cmdButton3;
}

// Returns null when no button was made the default.
QPushButton* AlertWindowController::defaultPushButton() const
{
    for (QPushButton* button : {m_ui->cmdButton1, m_ui->cmdButton2, m_ui->cmdButton3})
        if (button->isDefault())
            return button;
    return nullptr;
}

// The request is recorded before it is answered, so it is in the list whichever way the answer
// comes. With a responder installed the dialog is never shown and the responder's number is
// returned as it stands.
int AlertWindowController::runModal()
{
    recorded().append(m_request);
    if (responder())
        return responder()(m_request);
    return exec();
}

void AlertWindowController::alertPanelButtonClicked()
{
    // sender() is null when this is called directly and not through a button's signal.
    const auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    // The tag property becomes the result of exec, so the form's tags must match the button
    // numbers that callers compare with.
    done(button->property("tag").toInt());
}

bool AlertWindowController::isNotice() const
{
    return m_request.button2Caption.isEmpty() && m_request.button3Caption.isEmpty();
}

// A notice ends with 1, the same result as its first button; for a question the call does nothing
// and the dialog stays open.
void AlertWindowController::reject()
{
    // Escape and the window's close button: a notice is acknowledged; a question waits for its
    // answer (the dialog's close handling keeps a dialog open that is still visible).
    if (isNotice())
        done(1);
}

int AlertWindowController::run(const QString& title, const QString& message, const QString& button1Caption,
                               const QString& button2Caption, const QString& button3Caption,
                               int defaultButton)
{
    AlertWindowController alert(QStringLiteral("AlertWindowController"), title, message, button1Caption,
                                button2Caption, button3Caption, defaultButton);
    const int answer = alert.runModal();
    alert.close();
    return answer;
}

void AlertWindowController::notice(const QString& title, const QString& message)
{
    run(title, message, LocalizedStrings::text("OK"));
}

bool AlertWindowController::question(const QString& title, const QString& message)
{
    // NO is button 1 and YES is button 2, so an answer of 2 gives true and any other gives false.
    return run(title, message, LocalizedStrings::text("NO"), LocalizedStrings::text("YES")) == 2;
}

// Installing an empty responder brings the real dialogs back.
void AlertWindowController::setResponder(Responder installed)
{
    responder() = std::move(installed);
}

// A reference to the live list, not a copy: it grows with further alerts and is emptied by
// clearRequests.
const QList<AlertRequest>& AlertWindowController::requests()
{
    return recorded();
}

void AlertWindowController::clearRequests()
{
    recorded().clear();
}
