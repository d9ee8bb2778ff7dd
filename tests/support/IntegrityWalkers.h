#pragma once

// Walkers that look for what a cascading delete must not leave behind.
//
// orphanRows: every child row whose non-zero link names no row of its parent, over the ownership
// links of the production file (a shot's takes, slates, shot scenes and cameras; a camera's
// settings, lines and setup links; a scene's rows; a take's settings, lines, links and photos; the
// link tables' notes, changes and drawings; a script part's notes; a revision's eighths changes; a
// character's rows). 0 names nothing.
//
// staleCacheEntries: every record the store's caches hold whose row is gone, and every cached
// camera line (and the store's list of parts) still holding a part whose row is gone.
//
// Each entry reads like "tblTake 7: ShotID 3" or "cached Take 7", so a failing test says what.

#include <QStringList>

struct sqlite3;
class Production;

namespace integrity
{

QStringList orphanRows(sqlite3* database);
QStringList staleCacheEntries(Production& production);

} // namespace integrity
