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

// Sends an account-service call and waits for its end, the windows given turned off meanwhile;
// none when there is no request.
std::optional<ServiceReply> sendAndWait(ServiceClient& client, const std::optional<SoapRequest>& request,
                                        const QList<QWidget*>& busy);

} // namespace accountwindows
