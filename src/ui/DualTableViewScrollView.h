#pragma once

#include <QPointer>
#include <QTableView>

// A table that follows the vertical scrolling of a twin table, so that a narrow fixed table and a
// wide table beside it scroll as one. Qt's table views are their own scroll areas, so the link sits
// on the tables themselves; both scroll by pixels, so the twins move by the same amount.
//
// Link two tables both ways: a.setSynchronizedScrollView(&b) and b.setSynchronizedScrollView(&a).
// The twin is not owned; both belong to one window.
class DualTableViewScrollView : public QTableView
{
    Q_OBJECT

public:
    explicit DualTableViewScrollView(QWidget* parent = nullptr);
    ~DualTableViewScrollView() override;

    // Ends any earlier link and follows the twin from now on.
    void setSynchronizedScrollView(DualTableViewScrollView* twin);
    DualTableViewScrollView* synchronizedScrollView() const { return m_twin; }
    // Stops following the twin.
    void stopSynching();

    // The top-left point of the part of the content on show.
    QPoint contentOrigin() const;

public slots:
    // The twin scrolled: take its vertical position, keep the horizontal one. Equal positions end
    // the echo between two linked tables.
    void synchronizedViewContentBoundsDidChange();

signals:
    // This table scrolled to follow its twin.
    void followedTwin();

private:
    QPointer<DualTableViewScrollView> m_twin;
    QList<QMetaObject::Connection> m_links;
};
