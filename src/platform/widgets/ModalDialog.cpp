#include "platform/widgets/ModalDialog.h"

#include "platform/widgets/ScreenFit.h"

#include <QDialog>

namespace
{

ModalDialog::Responder& responder()
{
    static ModalDialog::Responder installed;
    return installed;
}

QList<ModalDialogRequest>& recorded()
{
    static QList<ModalDialogRequest> list;
    return list;
}

} // namespace

int ModalDialog::run(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    recorded().append({dialog->objectName(), dialog->windowTitle()});
    ScreenFit::keepFitted(dialog);
    if (!responder())
        return dialog->exec();

    // The responder's own answer stands even when it already closed the dialog through one of
    // its buttons; done() with the same code is then harmless.
    const int code = responder()(*dialog);
    dialog->done(code);
    return code;
}

void ModalDialog::setResponder(Responder installed)
{
    responder() = std::move(installed);
}

const QList<ModalDialogRequest>& ModalDialog::requests()
{
    return recorded();
}

void ModalDialog::clearRequests()
{
    recorded().clear();
}
