#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class AppController;
class Document;
class PickListRows;
class PickListTableModel;
class PickLists;
class QColorDialog;
class QLabel;
class QPushButton;
class QTableView;

namespace Ui
{
class PickListWindowController;
}

// The modal editor of one pick list: participant types, clip select types, camera types with their
// camera-line colours, camera modes, shot looks with their zones, film stocks, shutter angles, or a
// production's int/ext words. The master form (made with the application) edits the master
// preferences database, opened for the editor alone and let go when it goes; the production form
// (made with a document) edits the production's own lists. The list type (the menu item's tag)
// decides the list, its columns, its label and the delete rules: odd numbers 1-15 are the master's
// lists, even numbers 2-16 and 17 (int/ext) a production's; any other number, or a number of the
// other form, shows no rows and its commands change nothing.
//
// Every change is written at once; a delete with its renumbering, and a move, are one transaction
// each, and a failure leaves the list as it was. There is no cancel: Done, Escape and the window's
// close button all close it, first committing the cell being typed into. A production that may not
// be changed is shown as stored with its controls off, and nothing is written.
class PickListWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "PickListWindowController";

    // The master form: the master preferences database is opened through the application (a file
    // that cannot be opened has been told of, and the editor then has no lists: isLoaded() false).
    PickListWindowController(AppController* appDelegate, qint64 listType, QWidget* parent = nullptr);
    // The production form, on the document's production.
    PickListWindowController(Document* documentDelegate, qint64 listType, QWidget* parent = nullptr);
    ~PickListWindowController() override;

    // Whether there are lists to edit; the opener runs no editor without.
    bool isLoaded() const;
    qint64 listType() const { return m_listType; }
    PickLists* pickLists() const;
    // Whether the edited database may be written.
    bool isWritable() const { return m_writable; }

    // The columns and the label of the list type, then the rows.
    void prepTableView();
    // The buttons' actions.
    void add();
    void deleteItem();
    void moveRow(const QObject* sender);
    // The swatch's action: the colour panel shows the selected camera type's colour.
    void selectColor();
    // The colour panel's: the selected camera type takes the colour (a colour it has already
    // changes nothing).
    void changeColor(const QColor& color);
    // Begins editing the first row's description with its text selected.
    void editFirstRow();
    // Delete follows the selection, and so do the move buttons within the list.
    void tableViewSelectionDidChange();

    QLabel* lblList() const;
    QLabel* lblInstruction() const;
    QTableView* lstItems() const;
    QPushButton* cmdAdd() const;
    QPushButton* cmdDelete() const;
    QPushButton* cmdMoveUp() const;
    QPushButton* cmdMoveDown() const;
    QPushButton* cmdDone() const;
    PickListTableModel* model() const { return m_model; }
    // The colour panel while it is open, or null.
    QColorDialog* colorPanel() const;

    // The close: the cell being edited is committed, the colour panel closes, and only then does
    // the modal run end. Every way of closing comes here, once.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    PickListWindowController(qint64 listType, QWidget* parent);
    void windowDidLoad(const char* titleKey, const char* instructionKey, bool readOnlyTitle);
    void windowWillClose();
    int selectedRow() const;
    void selectRow(int row);
    void beginEditing(int row);
    // The refusal of a delete of the item with that key, shown; false when it may be deleted.
    bool refusesDelete(qint64 key) const;
    bool confirmsDelete() const;
    // Runs the change in one transaction of the edited database; on a failure the list goes back
    // to what it was, the row stays selected, and the error goes on.
    void changeAtOnce(const char* savepointName, const QString& operation, int row,
                      const std::function<void()>& change);
    bool isMaster() const { return m_master; }
    bool hasColor() const { return m_listType == 7 || m_listType == 8; }

    std::unique_ptr<Ui::PickListWindowController> m_ui;
    QPointer<AppController> m_appDelegate;
    QPointer<Document> m_documentDelegate;
    qint64 m_listType = 0;
    // The master's own lists; a production form borrows the production's.
    std::unique_ptr<PickLists> m_ownPickLists;
    PickLists* m_pickLists = nullptr;
    std::unique_ptr<PickListRows> m_rows;
    PickListTableModel* m_model = nullptr;
    QPointer<QColorDialog> m_colorPanel;
    bool m_master = false;
    bool m_colorChangePending = false;
    bool m_writable = false;
    bool m_closed = false;
};
