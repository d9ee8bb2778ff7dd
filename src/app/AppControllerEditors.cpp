// The application's editors of the master preferences database and the submenus of the list items.
#include "app/AppController.h"
#include "app/ColorCodingWindowController.h"
#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/PickListWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace
{

// The name of each list, as its menu item and its editor show it.
const char* listLabelKey(qint64 listType)
{
    // A master list has an odd number and the production's list of the same kind the next even
    // one, as 7 and 8 for the cameras; 17 has no master. A number without a case, such as 3, gives
    // an empty key.
    switch (listType) {
    case 1:
        return "MASTERPARTICIPANTTYPES";
    case 2:
        return "PARTICIPANTTYPES";
    case 5:
        return "MASTERCLIPSELECTTYPES";
    case 6:
        return "CLIPSELECTTYPES";
    case 7:
        return "MASTERCAMERATYPES";
    case 8:
        return "CAMERATYPES";
    case 9:
        return "MASTERCAMERAMODETYPES";
    case 10:
        return "CAMERAMODETYPES";
    case 11:
        return "MASTERSHOTLOOKTYPES";
    case 12:
        return "SHOTLOOKTYPES";
    case 13:
        return "MASTERFILMSTOCKTYPES";
    case 14:
        return "FILMSTOCKTYPES";
    case 15:
        return "MASTERSHUTTERANGLETYPES";
    case 16:
        return "SHUTTERANGLETYPES";
    case 17:
        return "INTEXTTYPES";
    default:
        return "";
    }
}

// Runs a master editor that has its lists; one without has told the user why already.
template <class Editor> void runEditor(Editor& editor)
{
    if (editor.isLoaded())
        ModalDialog::run(&editor);
}

} // namespace

// Fills a submenu with one item per list type and hangs it on the opener. The caller must keep the
// returned menu alive, because QAction::setMenu does not take ownership.
std::unique_ptr<QMenu> AppController::makeListsMenu(QAction* opener, const QList<qint64>& listTypes)
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(opener->objectName() + QStringLiteral("Menu"));
    for (const qint64 listType : listTypes) {
        QAction* item = menu->addAction(LocalizedStrings::text(listLabelKey(listType)) + QStringLiteral("…"));
        // Type 7 under "manageLists" becomes "manageLists7", a name the action table does not
        // hold. So the item is dispatched through its opener's entry and goes along as the sender
        // that carries the list type.
        item->setObjectName(opener->objectName() + QString::number(listType));
        item->setData(listType);
        connect(item, &QAction::triggered, this, [this, opener, item] { perform(opener, item); });
    }
    opener->setMenu(menu.get());
    return menu;
}

QWidget* AppController::editorParent() const
{
    // The editor opens over the current document's front window; without a document window it
    // falls back to the application window.
    if (Document* document = currentDocument(); document && document->window())
        return document->frontWindow();
    return m_applicationWindow.get();
}

void AppController::manageLists(QAction* sender)
{
    if (!sender)
        return;
    // The list type comes from the data that makeListsMenu stored in the chosen submenu item.
    PickListWindowController editor(this, sender->data().toLongLong(), editorParent());
    runEditor(editor);
}

void AppController::manageColorCodes()
{
    ColorCodingWindowController editor(this, editorParent());
    runEditor(editor);
}

void AppController::manageDefaults()
{
    DefaultsWindowController editor(this, editorParent());
    runEditor(editor);
}
