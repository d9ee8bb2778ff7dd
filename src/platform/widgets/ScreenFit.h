#pragma once

class QWidget;

// Keeps top-level windows where the user can reach them: a window never opens larger than the
// available area of its screen (the desktop's panels left out, the window's frame counted) and
// never with a part of it outside that area. A window that is too large shrinks to the area (its
// minimum size with it); one that stands partly outside moves in by the least distance.
namespace ScreenFit
{

// Fits the window now: before it is shown (its frame estimated from the windows on screen), and
// once more after the window system has placed it.
void fitWindow(QWidget* window);
// Fits the window every time it is shown from now on.
void keepFitted(QWidget* window);

} // namespace ScreenFit
