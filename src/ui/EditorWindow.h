#pragma once

#include <QString>

class DocumentDelegate;
class QMainWindow;
class QWidget;

namespace editors
{

// The top-level window of a document's window made from a form: a main window named after the
// layout with the form in its middle, the application's menu bar and the form's size.
QMainWindow* makeFormWindow(const QString& windowNibName, QWidget* form);

// "<file name> - <text>" for a window of the document, with the read-only marker when asked and
// the file may not be changed.
QString documentWindowTitle(const DocumentDelegate* document, const QString& text, bool markReadOnly);

} // namespace editors
