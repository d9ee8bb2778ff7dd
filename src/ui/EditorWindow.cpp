/*
 * Builds a top-level window around a form and words the titles of a document's windows.
 */
#include "ui/EditorWindow.h"

#include "ui/ApplicationDelegate.h"
#include "ui/DocumentDelegate.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>

namespace editors
{

QMainWindow* makeFormWindow(const QString& windowNibName, QWidget* form)
{
    auto* window = new QMainWindow;
    form->setParent(window);
    window->setCentralWidget(form);
    window->setObjectName(windowNibName);
    // With no application delegate an empty menu bar stands in.
    window->setMenuBar(ApplicationDelegate::shared() ? ApplicationDelegate::shared()->makeMenuBar(window)
                                                     : new QMenuBar(window));
    window->resize(form->size());
    return window;
}

QString documentWindowTitle(const DocumentDelegate* document, const QString& text, bool markReadOnly)
{
    // Without a document the name is empty: the text "Scenes" gives " - Scenes".
    const QString file = document ? QFileInfo(document->thisFileName()).fileName() : QString();
    // Both values go in with one arg call, so a file name holding "%2" stays as it is.
    QString title = QStringLiteral("%1 - %2").arg(file, text);
    if (markReadOnly && document && document->isReadOnly())
        title += QLatin1String(DocumentDelegate::ReadOnlyMarker);
    return title;
}

} // namespace editors
