#pragma once

#include <QTableView>

// A table that never takes the keyboard focus: clicking it selects rows, but typing goes on to the
// field that had the focus.
class DualTableView : public QTableView
{
    Q_OBJECT

public:
    explicit DualTableView(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
