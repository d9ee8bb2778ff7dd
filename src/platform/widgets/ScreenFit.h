#pragma once

class QMenuBar;
class QWidget;

// Keeps top-level windows where the user can reach them: a window never opens larger than the
// available area of its screen (the desktop's panels left out, the window's frame counted) and
// never with a part of it outside that area, its title bar included. A window that is too large
// shrinks to the area (its minimum size with it); one that stands partly outside moves in by the
// least distance. A window with a menu bar opens at least as wide as all its menus need, where the
// area has the room, so that none of them hides behind the bar's overflow button.
namespace ScreenFit
{

// Fits the window now: before it is shown (its frame estimated from the windows on screen), and
// once more after the window system has placed it.
void fitWindow(QWidget* window);
// Fits the window every time it is shown from now on.
void keepFitted(QWidget* window);
// The width the menu bar needs to show every one of its menus.
int menusWidth(QMenuBar* bar);
// Places two windows side by side, neither over the other, inside the available area: the first
// on the left and the second beside it, both centred; where the width has no room for both, the
// second goes below the first, and where neither has room it shrinks to the room beside the
// first. Either may be on screen already.
void placeSideBySide(QWidget* first, QWidget* second);

} // namespace ScreenFit
