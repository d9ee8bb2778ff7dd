#pragma once

#include <QList>
#include <QString>

#include <functional>

class QDialog;

// What a modal dialog was asked to show: the dialog's object name (its class's layout name)
// and its window title at the moment it was run.
struct ModalDialogRequest {
    QString objectName;
    QString title;
};

// The program's modal dialogs. `run` shows the dialog modally and answers its result code
// (QDialog::Accepted, QDialog::Rejected or a code of the dialog's own). A test installs a
// responder, which drives the real dialog through its operations in place of the user and
// answers the code the dialog ends with; the dialog then finishes with that code exactly as if
// the user had closed it (its accepted / rejected / finished signals are emitted). Every
// request is kept for the test to read.
class ModalDialog
{
public:
    using Responder = std::function<int(QDialog& dialog)>;

    static int run(QDialog* dialog);

    // A responder answers every dialog from now on; an empty one brings the real runs back.
    static void setResponder(Responder responder);
    static const QList<ModalDialogRequest>& requests();
    static void clearRequests();
};
