#pragma once

class QWidget;

// A window that reports the progress of work the program does without its event loop (a print
// run, the daily package): shown, raised, and let on screen before the work starts. The window
// system exposes a window through the event loop; a window repainted before that shows nothing
// until the work ends.
namespace OnScreen
{

// Shows and raises the window, then lets the events that expose it through (no user input), for a
// second at most.
void showBeforeWork(QWidget* window);

} // namespace OnScreen
