#pragma once

#include "sync/services/ServiceClient.h"

#include <QList>

#include <optional>

class QWidget;

// What the windows of the online account share.
namespace accountwindows
{

// Every label's and button's text of the window looked up with its English text as the key.
void localizeTexts(QWidget* root);

// How long a call runs before the wait window shows; a quicker answer shows nothing.
inline constexpr int WaitShownAfterMs = 400;

// Sends an account-service call and waits for its end, the windows given turned off meanwhile;
// a call that takes longer than a moment shows the wait window, whose Cancel ends it (the reply is
// then cancelled). None when there is no request.
std::optional<ServiceReply> sendAndWait(ServiceClient& client, const std::optional<SoapRequest>& request,
                                        const QList<QWidget*>& busy);

// Tells the user, in an alert with the title, that the account service gave nothing to go on and
// why; nothing for a call the user cancelled.
void tellNoAnswer(const QString& title, const ServiceReply& reply);

} // namespace accountwindows
