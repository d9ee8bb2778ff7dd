#pragma once

class QAbstractItemView;
class QModelIndex;

// Ends the edit open in the view, if any, by committing the editor's text to the model first.
void commitOpenEditor(QAbstractItemView* view);
// Opens the cell's editor again with its whole text selected.
void editAgainSelected(QAbstractItemView* view, const QModelIndex& index);
