// The document's editors of the production's pick lists, colours and defaults.
#include "app/ColorCodingWindowController.h"
#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/PickListWindowController.h"
#include "platform/widgets/ModalDialog.h"

#include <QAction>

void Document::manageProductionLists(QAction* sender)
{
    if (!sender || !m_production)
        return;
    PickListWindowController editor(this, sender->data().toLongLong(), window());
    ModalDialog::run(&editor);
}

void Document::manageProductionColorCodes()
{
    if (!m_production)
        return;
    ColorCodingWindowController editor(this, window());
    ModalDialog::run(&editor);
}

void Document::manageProductionDefaults()
{
    if (!m_production)
        return;
    DefaultsWindowController editor(this, window());
    ModalDialog::run(&editor);
}
