/*
 * Keeps a table at the vertical position of its twin by listening to the twin's scroll bars. The
 * connections are kept in m_links, so that a link can be ended or replaced.
 */
#include "ui/DualTableViewScrollView.h"

#include <QScrollBar>

DualTableViewScrollView::DualTableViewScrollView(QWidget* parent) : QTableView(parent)
{
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

DualTableViewScrollView::~DualTableViewScrollView()
{
    stopSynching();
}

void DualTableViewScrollView::setSynchronizedScrollView(DualTableViewScrollView* twin)
{
    // An earlier link goes first, or the old twin would go on moving this table; null or the table
    // itself then leaves it unlinked.
    stopSynching();
    if (!twin || twin == this)
        return;
    m_twin = twin;
    for (QScrollBar* bar : {twin->verticalScrollBar(), twin->horizontalScrollBar()})
        m_links << connect(bar, &QScrollBar::valueChanged, this,
                           &DualTableViewScrollView::synchronizedViewContentBoundsDidChange);
}

void DualTableViewScrollView::stopSynching()
{
    for (const QMetaObject::Connection& link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_twin = nullptr;
}

QPoint DualTableViewScrollView::contentOrigin() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void DualTableViewScrollView::synchronizedViewContentBoundsDidChange()
{
    const QPoint twinOrigin = m_twin ? m_twin->contentOrigin() : QPoint();
    const QPoint ownOrigin = contentOrigin();
    if (twinOrigin == ownOrigin)
        return;
    // Just the horizontal positions differ, so there is nothing to follow and no signal to send.
    if (verticalScrollBar()->value() == twinOrigin.y())
        return;
    verticalScrollBar()->setValue(twinOrigin.y());
    emit followedTwin();
}
