#pragma once

#include "store/Borrowing.h"

#include <QDialog>
#include <QList>

#include <memory>

class Production;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class SceneCharacterNote;
class SmartListItem;

namespace Ui
{
class SmartListWindowController;
}

// The modal picker of a scene character note's items: the note's comma-separated items text, to
// type into, and beside it the character's remembered items of the note's department that the text
// does not mention yet (an item counts as mentioned when the upper-cased text holds its upper-cased
// description anywhere, so "Coat" is mentioned by "Overcoat"; an empty description never is). A
// double click appends an item; every piece of a typed text that is not remembered yet (compared
// trimmed, without regard to letter case) is remembered as a new item. The note is saved on every
// change; there is no cancel, and closing keeps what was being typed.
//
// The remembered items are borrowed from the store for as long as the picker is open and given
// back when it closes; an item remembered meanwhile joins the store's cache with the picker as its
// holder. A production that may not be changed is shown as stored, nothing can be typed or chosen,
// and nothing is written.
class SmartListWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "SmartListWindowController";

    SmartListWindowController(Production* production, std::shared_ptr<SceneCharacterNote> sceneCharacterNote,
                              QWidget* parent = nullptr);
    ~SmartListWindowController() override;

    // The window's title: "<number> - <name> - " of the note's character, or the localized
    // "GENERAL" and a blank for a note without one (or whose character is not found), then the
    // department's items ("Wardrobe Items") for departments 1 to 4.
    static QString titleFor(Production* production, const SceneCharacterNote& note);

    // items: the remembered items the text does not mention, sorted by description.
    void refreshItems();
    // The double click: the selected item joins the text.
    void addSelectedItem();
    // Forgets the selected item (no question); the text stays as it is.
    void deleteSmartListItem();
    // The end of typing in the items field.
    void controlTextDidEndEditing();

    const QList<std::shared_ptr<SmartListItem>>& items() const { return m_items; }
    const QList<std::shared_ptr<SmartListItem>>& allItems() const;
    QLineEdit* tfCurrentlySelected() const;
    QListView* lstUnused() const;
    QPushButton* cmdDelete() const;
    QPushButton* cmdDone() const;
    QStringListModel* model() const { return m_model; }
    bool isWritable() const { return m_writable; }

    // Every way of closing comes here once: the typing is taken as ended, the items go back to the
    // store, then the run ends.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int selectedRow() const;
    void updateDeleteButton();
    void windowWillClose();

    std::unique_ptr<Ui::SmartListWindowController> m_ui;
    Production* m_production = nullptr;
    std::shared_ptr<SceneCharacterNote> m_note;
    Borrowing<SmartListItem> m_allItems;
    QList<std::shared_ptr<SmartListItem>> m_items;
    QStringListModel* m_model = nullptr;
    bool m_writable = false;
    bool m_closed = false;
};
