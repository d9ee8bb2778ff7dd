#pragma once

#include <QStringList>

class QAbstractItemView;
class QModelIndex;
class QTableView;

// Ends the edit open in the view, if any, by committing the editor's text to the model first.
void commitOpenEditor(QAbstractItemView* view);
// Opens the cell's editor again with its whole text selected.
void editAgainSelected(QAbstractItemView* view, const QModelIndex& index);
// Keeps the view's edits where they are typed. A value goes into the cell whose editor took it, and
// the keyboard then moves on from that cell, whatever the model or the window does while the value
// is stored (rows read again, sorted anew, another row selected): Tab and Shift+Tab open the next
// and the previous cell, Return keeps the cell current, and a click elsewhere or leaving the table
// stores the edit first. Editors of another view that shares a delegate are left to that view.
// Call once for each editable view; delegates set later are taken in as their editors open.
void keepEditsInPlace(QAbstractItemView* view);
// Widens the column, when it is narrower, to what a combo box needs to show the longest of the
// items whole, so that the cell's choice editor never cuts the text it shows.
void fitColumnToChoices(QTableView* view, int column, const QStringList& items);
