#pragma once

class QWidget;

// Windows that ride on another window: a child window is a transient of its parent, so the window
// manager keeps it above the parent; it is raised whenever the parent becomes active, and moved by
// the same distance whenever the parent moves. Where the window system does not let the program
// place windows (Wayland) it is only kept above.
//
// A window has at most one parent; adding it to another moves it there. Either window going away
// ends the link. Neither window owns the other.
namespace ChildWindows
{

// Makes child a child window of parent; a parent on screen brings the child on screen above it.
void addChildWindow(QWidget* child, QWidget* parent);
// The child stands on its own again; nothing for a window that is no child.
void removeChildWindow(QWidget* child);
// The child's parent window, or null.
QWidget* parentWindow(const QWidget* child);

} // namespace ChildWindows
