#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CompleteClip;
class EditJournal;
class Production;
class QComboBox;
class QLineEdit;

// What the two clip editors share: one logged clip (a CompleteClip row with its records) and the
// caller's list of rows, the clip's own fields (shoot day, status, select, comments, sound roll,
// timecodes, running time, start and end) and the way every control writes.
//
// Each control writes its record when its edit ends: a text field on editingFinished, a combo box
// when an item is picked (activated) or a typed text is matched to one. A typed text matching no
// item writes nothing and the combo shows the stored value again. While the window fills its
// controls no handler runs, so opening and closing an editor writes nothing. There is no Cancel:
// closing the window (Done, Escape or the close button) first commits the field being typed in.
//
// The writes of one edit, with what the edit carries to other rows, are one savepoint; a failure
// shows "Database Error" and puts the records back as they were. A file that may not be written
// takes no write; the fields keep what was typed.
class ClipEditDialog : public QDialog
{
    Q_OBJECT

public:
    ~ClipEditDialog() override;

    Production* production() const { return m_production; }
    const std::shared_ptr<CompleteClip>& completeClip() const { return m_completeClip; }
    const QList<std::shared_ptr<CompleteClip>>& allClips() const { return m_allClips; }

    // A control by its object name (the layout's names: tfLens, cmbStatus, ...).
    template <class T> T* control(const char* name) const { return findChild<T*>(QString::fromLatin1(name)); }

    // The item of a combo box that a typed text names (the matching rule of each combo), -1 for
    // none.
    virtual int indexOfItemWithStringValue(QComboBox* comboBox, const QString& text) const;
    // The item was picked: its value is written.
    virtual void comboBoxSelectionDidChange(QComboBox* comboBox, int index);
    // The field's edit ended: its text is read and written.
    virtual void controlTextDidEndEditing(QLineEdit* field);

public slots:
    // Commits the field being typed in, then ends the modal run.
    void done(int result) override;

protected:
    ClipEditDialog(Production* production, std::shared_ptr<CompleteClip> completeClip,
                   QList<std::shared_ptr<CompleteClip>> allClips, QWidget* parent);

    // Connects the controls of the loaded form: every editable combo, every "tf" field and Done.
    void connectControls();
    // Fills the shared controls from the row; byCamera counts runs per take and camera (the clip
    // editor) rather than per take (the wild-track editor).
    void fillClipControls(bool byCamera);
    bool readOnly() const;
    // Runs the writes of one edit in one savepoint; false after a failure or on a read-only file.
    bool write(const std::function<void()>& writes);
    EditJournal& journal() { return *m_journal; }
    // The rows of allClips after the edited row, in the caller's order.
    QList<std::shared_ptr<CompleteClip>> rowsAfterEditedRow() const;
    static void setItems(QComboBox* comboBox, const QStringList& items);

    bool m_skipIt = false;

private:
    void comboTextEdited(QComboBox* comboBox);
    void soundRollEdited(QLineEdit* field);
    void runningTimeEdited(QLineEdit* field);
    void dateTimeEdited(QLineEdit* field);
    QString storedDateTimeShown(bool start) const;

    Production* m_production = nullptr;
    std::shared_ptr<CompleteClip> m_completeClip;
    QList<std::shared_ptr<CompleteClip>> m_allClips;
    QPointer<QLineEdit> m_editing;
    EditJournal* m_journal = nullptr;
};
