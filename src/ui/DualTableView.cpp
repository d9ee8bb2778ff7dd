#include "ui/DualTableView.h"

#include <QFocusEvent>

DualTableView::DualTableView(QWidget* parent) : QTableView(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void DualTableView::focusInEvent(QFocusEvent* event)
{
    // Focus given by code goes back where it came from.
    QTableView::focusInEvent(event);
    clearFocus();
}
