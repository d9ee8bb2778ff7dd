#pragma once

#include "shotlog/TakeTableModel.h"
#include "ui/PickListComboDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QVariant>

#include <array>
#include <memory>

class CellButtonDelegate;
class CompleteClip;
class EditJournal;
class Production;
class QAbstractButton;
class QLabel;
class QSplitter;
class QTabWidget;
class QWidget;
class ScenesInShotModel;
class ShotWindowHost;
namespace typedcells
{
struct Refusal;
}

// The shot window's four take tables, one for each array of complete-clip rows.
enum class TakeTable { ThisSlate, ThisWildTrack, OtherSlates, OtherWildTracks };

// The shot window's five tables: what they show (TakeTableModel, ScenesInShotModel), what a
// selection enables, the limits of the two split views, the five note-button switches the lined
// script pane calls, and the rules an edited take cell follows. It works on the outlets it finds
// by object name under the window it is handed, and reaches the window through its host.
//
// An edit writes the records that own the value at once, with the edits that carry to other rows,
// all in one savepoint: a failure shows "Database Error", puts the records back as they were and
// has the window read its arrays again. On a file that may not be written nothing is written. A
// date that does not read, or a number or yes-or-no the column cannot take (typedcells), is
// refused with a message before anything is written.
class ShotWindowTables : public QObject, public ComboItemSource
{
    Q_OBJECT

public:
    // The limits of the split views' dividers, in points.
    static constexpr int ShotWindowSplitMinimum = 267;
    static constexpr int VideoSplitMinimum = 181;
    static constexpr int VideoSplitMaximum = 480;

    ShotWindowTables(Production* production, ShotWindowHost* host, QWidget* outlets,
                     QObject* parent = nullptr);
    ~ShotWindowTables() override;

    // The columns of a take table, in the layout's order, with their combo-box tags.
    static QList<TakeColumn> defaultColumns(TakeTable table);
    static QString tableName(TakeTable table);

    QTableView* view(TakeTable table) const;
    TakeTableModel* model(TakeTable table) const;
    QTableView* lstScenesInShot() const { return m_lstScenesInShot; }
    ScenesInShotModel* scenesModel() const { return m_scenesModel; }

    // Reads the table's array from the window again and shows it; the takes table of the window's
    // kind selects the current take's first row, and its take buttons follow.
    void reloadTable(TakeTable table);
    void reloadTakeTables();
    // Shows the window's shot scenes again.
    void reloadScenes();

    // ---- combo-box cells: the list by the cell's tag ----
    QStringList comboItems(int tag) const override;
    int indexOfItem(int tag, const QString& text) const override;

    // ---- selection ----
    void tableViewSelectionDidChange(QTableView* table);

    // ---- split views ----
    // Where a divider may go: splitShotWindow at 267 or more, splitVideo from 181 to 480; other
    // split views are not limited.
    static int constrainSplitPosition(const QSplitter* splitter, int proposed);
    void splitViewDidResizeSubviews(QSplitter* splitter);

    // ---- the note buttons the lined script pane switches ----
    void actionNoteEnable(bool enabled);
    void omitActionNoteEnable(bool enabled);
    void insertDialogueNoteEnable(bool enabled);
    void alternateDialogueNoteEnable(bool enabled);
    void omitDialogueNoteEnable(bool enabled);

    // ---- editing ----
    // The edit of one cell of a take table, as the table hands it over.
    void setObjectValue(TakeTable table, const QVariant& value, const QString& columnId, int row);
    // Commits the editor open in any of the tables.
    void commitEditing();

signals:
    // A button cell was clicked: what it opens belongs to the window.
    void cellButtonClicked(const QString& tableName, const QString& columnId, int row);

private:
    struct Edit;
    bool readOnly() const;
    void noteButton(const char* button, const char* label, bool enabled);
    void wireTable(TakeTable table);
    void wireSplitter(QSplitter* splitter);
    void selectTakeRow(QTableView* view, bool withTitle);
    void showCurrentTake(TakeTable table);
    // The rules of the column; false when the date was refused.
    bool applyRule(Edit& edit);
    void applySettingRule(Edit& edit);
    void applyRollRule(Edit& edit);
    // Tells why the typed value was refused; the cell shows the stored value and opens again.
    void refuseCell(TakeTable table, const QString& columnId, int row, const typedcells::Refusal& refusal);

    Production* m_production = nullptr;
    ShotWindowHost* m_host = nullptr;
    QPointer<QWidget> m_outlets;
    std::array<QPointer<QTableView>, 4> m_views;
    std::array<TakeTableModel*, 4> m_models{};
    QPointer<QTableView> m_lstScenesInShot;
    ScenesInShotModel* m_scenesModel = nullptr;
    PickListComboDelegate* m_comboDelegate = nullptr;
    CellButtonDelegate* m_sceneButtonDelegate = nullptr;
};
