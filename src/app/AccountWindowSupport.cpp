#include "app/AccountWindowSupport.h"

#include "platform/core/LocalizedStrings.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

namespace accountwindows
{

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
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : busy)
        if (window)
            windows << window;
    return client.sendAndWait(*request, ServiceTimeout::Account, [&windows](bool on) {
        for (const QPointer<QWidget>& window : windows)
            if (window)
                window->setEnabled(!on);
    });
}

} // namespace accountwindows
