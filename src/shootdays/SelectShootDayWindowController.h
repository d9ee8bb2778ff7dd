#pragma once

#include <QDialog>

#include <memory>

class Production;
class QListWidget;
class QPushButton;

namespace Ui
{
class SelectShootDayWindowController;
}

// The modal picker of one shoot day of any unit: a row "<title> - <unit>" per day in the
// production's sortByShootDay order (the list is sorted in place when the picker opens). Select or
// a double click ends the run with 1 and the day's key in selectedShootDayID(); Cancel and every
// other way of closing end it with 0. Select is enabled exactly while a row is selected.
class SelectShootDayWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "SelectShootDayWindowController";

    explicit SelectShootDayWindowController(Production* production, QWidget* parent = nullptr);
    ~SelectShootDayWindowController() override;

    QListWidget* lstShootDays() const;
    QPushButton* cmdSelect() const;
    QPushButton* cmdCancel() const;
    qint64 selectedShootDayID() const { return m_selectedShootDayID; }

    void selectShootDay();
    void cancel();

private:
    std::unique_ptr<Ui::SelectShootDayWindowController> m_ui;
    Production* m_production = nullptr;
    qint64 m_selectedShootDayID = 0;
};
