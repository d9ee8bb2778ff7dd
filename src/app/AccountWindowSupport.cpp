/*
 * Gives the account windows their shared steps: translating a form's texts, running a service call
 * as if it were blocking, and reporting a call that brought no answer. The wait has two stages in
 * one local event loop, first silent and then with a cancellable window, and the reply callback
 * ends either.
 */
#include "app/AccountWindowSupport.h"

#include "app/ServiceWaitWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "ui/AlertWindowController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace accountwindows
{

// The current text is the key, so this belongs right after setupUi, before any label receives live
// data.
void localizeTexts(QWidget* root)
{
    for (QLabel* label : root->findChildren<QLabel*>())
        label->setText(LocalizedStrings::text(label->text()));
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        button->setText(LocalizedStrings::text(button->text()));
}

std::optional<ServiceReply> sendAndWait(ServiceClient& client, const std::optional<SoapRequest>& request,
                                        const QList<QWidget*>& busy)
{
    if (!request)
        return std::nullopt;
    // Guarded pointers, because event loops run below and a window may be destroyed before it is
    // enabled again.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : busy)
        if (window)
            windows << window;
    const auto setBusy = [&windows](bool on) {
        for (const QPointer<QWidget>& window : windows)
            if (window)
                window->setEnabled(!on);
    };

    QEventLoop loop;
    ServiceReply answer;
    bool ended = false;
    setBusy(true);
    // The callback writes to locals of this function by reference, so the function must not return
    // while the call can still reply.
    ServiceCall call = client.send(*request, ServiceTimeout::Account, [&](const ServiceReply& reply) {
        answer = reply;
        ended = true;
        loop.quit();
    });
    // A moment without the user's input: most answers come within it.
    if (!ended) {
        // Skipped when the reply came during send: quit does nothing to a loop not yet running, so
        // entering it would waste the whole 400 ms.
        QTimer::singleShot(WaitShownAfterMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Then the wait shows, and its Cancel is the one control the user can reach.
    if (!ended) {
        // The first busy window carries the wait; if it has been destroyed meanwhile, over is null
        // and the general title is used.
        QWidget* over = windows.isEmpty() ? QApplication::activeWindow() : windows.constFirst().data();
        const QString title = over ? over->window()->windowTitle() : QString();
        ServiceWaitWindowController wait(
            title.isEmpty() ? LocalizedStrings::text(QStringLiteral("Corvina Account")) : title,
            LocalizedStrings::text(QStringLiteral("Waiting for the account service…")), over);
        // Cancelling does not leave the loop by itself; the loop ends when the callback delivers
        // the reply.
        wait.setCancel([&call] { call.cancel(); });
        wait.showOverWindow();
        loop.exec();
        wait.hide();
    }
    setBusy(false);
    return answer;
}

void tellNoAnswer(const QString& title, const ServiceReply& reply)
{
    if (reply.cancelled)
        return;
    AlertWindowController::run(
        title,
        LocalizedStrings::text(
            QStringLiteral("The account service did not answer: %1.\n\nPlease try again later."))
            .arg(reply.failure()),
        LocalizedStrings::text(QStringLiteral("OK")));
}

} // namespace accountwindows
