#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class ActionNote;
class ActionNoteTake;
class DialogChange;
class DialogChangeTake;
class Production;
class QAbstractTableModel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ScriptPart;
class Take;

// What the four note editors share: the part's text with the note's link selected, the scene's
// takes with the note's links, the include box, delete, and the two presses of modify. Each editor
// gives its form's controls and the table of its differences; the modal run ends with 0 (closed),
// 1 (the script text was modified) or 99 (the user asks to delete the note, which the pane does).
// On a production that may not be changed it shows and answers as ever and changes nothing, in
// memory or in the file.
class NoteEditorWindowController : public QDialog
{
    Q_OBJECT

public:
    struct Differences {
        QString scriptView; // object names of the form's controls
        QString modifyButton;
        QString noteField; // "" for none
        QString takesTable;
        QString applyAllButton;
        QString deleteTitle, deleteMessage;
        QString modifyMessage;
        bool confirmCloseWhileModifying = true;
        int linkKind = 4; // the note kind the link parser is told
    };

    ~NoteEditorWindowController() override;

    const std::shared_ptr<ActionNote>& actionNote() const { return m_actionNote; }
    const std::shared_ptr<DialogChange>& dialogChange() const { return m_dialogChange; }
    int modifyStage() const { return m_modifyStage; }
    QList<qint64> linkedTakeIDs() const;
    const QList<std::shared_ptr<Take>>& takes() const { return m_takes; }
    QAbstractTableModel* takesModel() const;

    QPlainTextEdit* scriptView() const { return m_script; }
    QPushButton* modifyButton() const { return m_modify; }
    QLineEdit* noteField() const { return m_noteField; }
    QCheckBox* includeBox() const { return m_include; }

    // The takes table's check column: checked makes sure the link exists, unchecked that it does not.
    void setAppliesToNote(int row, bool applies);
    void applyAll();
    // The include box's state is stored in the note.
    void includeOnLinedScriptChanged();
    void textViewDidChangeSelection();
    void noteTextDidEndEditing();
    void deleteNote();
    void modify();
    void doneClicked();

    // The text the editor shows at opening: the part's, or that of the note's version.
    const QString& shownText() const { return m_shownText; }
    // The cue offset of the note's part: the character's length + 12 on dialogue, else 0.
    qsizetype cueOffset() const;

    void reject() override;

protected:
    NoteEditorWindowController(Production* production, std::shared_ptr<ActionNote> actionNote,
                               std::shared_ptr<DialogChange> dialogChange, QWidget* parent);
    // Called by the editor once its form is set up.
    using QDialog::open;
    void open(const Differences& differences);
    void closeEvent(QCloseEvent* event) override;

private:
    bool isAction() const { return bool(m_actionNote); }
    bool writable() const;
    bool confirmClose();
    void finish(int code);
    void saveNote();
    void readLinkedTakeIDs();
    void secondModifyPress();
    // The inserted dialogue becomes a dialogue part of its own, placed or splitting the part.
    void insertedDialogueBecomesAPart();
    qint64 noteKey() const;
    qint64 noteVersion() const;
    qint64 linkLocation() const;
    qint64 linkLength() const;

    Production* m_production = nullptr;
    std::shared_ptr<ActionNote> m_actionNote;
    std::shared_ptr<DialogChange> m_dialogChange;
    std::shared_ptr<ScriptPart> m_part;
    QList<std::shared_ptr<Take>> m_takes;
    QList<std::shared_ptr<ActionNoteTake>> m_actionNoteTakes;
    QList<std::shared_ptr<DialogChangeTake>> m_dialogNoteTakes;
    // The takes the note is linked to in the file, read again after each change of the links.
    QList<qint64> m_linkedTakeIDs;
    Differences m_differences;
    bool m_skipIt = false;
    int m_modifyStage = 0;
    bool m_finished = false;
    QString m_shownText;
    QPlainTextEdit* m_script = nullptr;
    QPushButton* m_modify = nullptr;
    QLineEdit* m_noteField = nullptr;
    QTableView* m_takesTable = nullptr;
    QCheckBox* m_include = nullptr;
    QAbstractTableModel* m_model = nullptr;
};
