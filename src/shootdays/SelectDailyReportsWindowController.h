#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class Production;
class QCheckBox;
class QLabel;
class QPushButton;

namespace Ui
{
class SelectDailyReportsWindowController;
}

// The modal choice of the day's report set: one box per item, ticked from the production's flags,
// and where the set goes. The folder button (tag 1) and the e-mail button (tag 2) store the boxes in
// the flags and end the run with their tag; Cancel and the close button end it with 0 and leave the
// flags as they were. After 1 or 2 the dialog stays on screen, modal, and the package uses its
// labels to show which item it is making until it closes the dialog. The e-mail button is offered
// only when some participant has an address. On a file opened read-only the choice is kept for the
// run only.
class SelectDailyReportsWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "SelectDailyReportsWindowController";
    // The number of items, in the order the flags are read and written.
    static constexpr int ItemCount = 19;

    SelectDailyReportsWindowController(Production* production, bool readOnly, QWidget* parent = nullptr);
    ~SelectDailyReportsWindowController() override;

    // Runs the dialog modally: 0 cancelled, 1 to a folder, 2 by e-mail.
    int runModal();

    // The boxes and labels in flag order.
    QList<QCheckBox*> checkBoxes() const;
    QList<QLabel*> labels() const;
    QCheckBox* checkBox(const char* objectName) const;
    QLabel* label(const char* objectName) const;
    QLabel* lblTitle() const;
    QPushButton* cmdCancel() const;
    QPushButton* cmdProceed() const;
    QPushButton* cmdToParticipants() const;

    // The production's flags in flag order (0 off, 1 on).
    static QList<qint64> flagsOf(const Production& production);

    void proceed(int tag);
    void cancel();

private:
    std::unique_ptr<Ui::SelectDailyReportsWindowController> m_ui;
    Production* m_production = nullptr;
    bool m_readOnly = false;
};
