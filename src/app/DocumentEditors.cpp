// The document's editors of the production's pick lists, colours and defaults.
#include "app/ColorCodingWindowController.h"
#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/PickListWindowController.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/WindowController.h"

#include <QAction>
#include <QApplication>

// ---- the window an editor opens over ----

QWidget* Document::frontWindow() const
{
    // An active window is returned only if it belongs to one of this document's open controllers.
    // A closed controller, another document's window or no active window at all gives the
    // production window instead.
    QWidget* active = QApplication::activeWindow();
    if (active && active != window())
        for (const WindowController* controller : m_windowControllers)
            if (controller && !controller->isClosed() && controller->window() == active)
                return active;
    return window();
}

void Document::manageProductionLists(QAction* sender)
{
    if (!sender || !m_production)
        return;
    // The action's data supplies the number handed to the editor, so a call without a sender has
    // nothing to edit and returned above. The editor is a local object, gone once the modal run
    // ends.
    PickListWindowController editor(this, sender->data().toLongLong(), frontWindow());
    ModalDialog::run(&editor);
}

void Document::manageProductionColorCodes()
{
    if (!m_production)
        return;
    ColorCodingWindowController editor(this, frontWindow());
    ModalDialog::run(&editor);
}

void Document::manageProductionDefaults()
{
    if (!m_production)
        return;
    DefaultsWindowController editor(this, frontWindow());
    ModalDialog::run(&editor);
}
