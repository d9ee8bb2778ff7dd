#pragma once

#include "ui/PickListComboDelegate.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class CompleteClip;
class Production;
class QButtonGroup;
class QLabel;
class QPushButton;
class QTableView;

namespace Ui
{
class ClipNotesWindowController;
}

// The dialog that follows CUT: one row per clip of the run, in which each clip's tail slate, status,
// select type, comments, technical comments and take-complete mark are set, or all clips at once get
// one status, the take-complete mark or the take notes as their comments. Every change is saved at
// once. Done, or closing the window, commits the cell being edited first.
class ClipNotesWindowController : public QDialog, public ComboItemSource
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ClipNotesWindowController";
    // The width of the camera and tail-slate columns (0 for a wild track's clips).
    static constexpr int NarrowColumnWidth = 64;

    ClipNotesWindowController(Production* production, const QList<std::shared_ptr<CompleteClip>>& clips,
                              const QString& takeNotes, QWidget* parent = nullptr);
    ~ClipNotesWindowController() override;

    const QList<std::shared_ptr<CompleteClip>>& clips() const { return m_clips; }
    QTableView* lstCameras() const;
    // Four exclusive checkable segments: "Active", "Circle", "Hold", "Ignore" (ids 0 to 3).
    QButtonGroup* segStatus() const { return m_segStatus; }
    QPushButton* cmdCopyTakeNotes() const;
    QPushButton* cmdAllComplete() const;
    QPushButton* cmdDone() const;
    QLabel* lblInstruction() const;

    // The actions.
    void allStatusChanged();
    void allTakesComplete();
    void copyTakeNotes();
    // Writes a cell's edit into its row's clip.
    void setObjectValue(int row, const QString& columnId, const QVariant& value);
    // The row's height: the taller of its two comment cells at their columns' widths, never less
    // than the standard row height.
    int heightOfRow(int row) const;

    QStringList comboItems(int tag) const override;
    int indexOfItem(int tag, const QString& text) const override;

public slots:
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Model;
    bool readOnly() const;
    void saveClips(const std::function<void(CompleteClip&)>& change);
    void measureRows();
    void endEditing();

    std::unique_ptr<Ui::ClipNotesWindowController> m_ui;
    Production* m_production = nullptr;
    QList<std::shared_ptr<CompleteClip>> m_clips;
    QString m_takeNotes;
    Model* m_model = nullptr;
    QButtonGroup* m_segStatus = nullptr;
    bool m_closing = false;
};
