/*
 * Runs the dialog that edits one note of a script part: the words it links to, the takes it
 * applies to, its text, and the step that carries the note into the script itself. It works on an
 * action note or a dialogue change, as isAction() tells. open() has to run first, since it finds
 * the widgets, borrows the note's take links and connects the signals. Edits are saved as they are
 * made if the production is writable. The modify button takes two presses, tracked by
 * m_modifyStage, and the second does its database work inside a savepoint. finish() gives the
 * links back and closes the dialog.
 */
#include "linedscript/NoteEditorWindowController.h"

#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/ActionNoteTake.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/DialogChangeTake.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "linedscript/BlankTrim.h"
#include "linedscript/NoteKinds.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "queries/NoteTakeLinks.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>

#include <functional>

namespace
{

QString textOf(const record::Text& text)
{
    return text.value_or(QString());
}

QString localized(const char* key)
{
    // A key without an entry gives an empty string, so callers need no check of their own.
    return LocalizedStrings::contains(QString::fromLatin1(key)) ? LocalizedStrings::text(key) : QString();
}

// The modified record of a new script text: the replaced text kept, the new one as its link over
// the whole text, linked to the takes not already shot against an earlier modified text.
template <class Note>
void writeModifiedRecord(Production& store, qint64 partID, const QList<std::shared_ptr<Take>>& takes,
                         Note& modified, const QString& old, const QString& changed, qint64 location,
                         qint64 version)
{
    using Kind = NoteKind<Note>;
    QList<qint64> shotBefore;
    QList<std::shared_ptr<Note>> notes;
    // The list is read before the new record is inserted, so that record cannot count among the
    // earlier ones. With takes 1, 2 and 3 and an earlier modified record linked to take 1, the new
    // record is linked to 2 and 3.
    Kind::retainNotes(store, notes, partID);
    for (const auto& note : notes) {
        // A change type of -1 marks a modified record, as set on the new one below; other notes of
        // the part have no say in which takes are left out.
        if (note->changeType() != -1)
            continue;
        shotBefore.append(Kind::linkedTakeIDs(store, Kind::key(*note)));
    }
    Kind::releaseNotes(store, notes, false);
    modified.setScriptPartID(partID);
    modified.setChangeType(-1);
    Kind::setText(modified, old);
    modified.setLinkWord(changed);
    modified.setLinkWordRangeLocation(location);
    modified.setLinkWordRangeLength(changed.size());
    modified.setIncludeOnLinedScriptFlag(1);
    // The record is inserted before its links, which are made with its key.
    modified.insertIntoDatabase(&store);
    for (const auto& take : takes) {
        if (shotBefore.contains(take->takeID()))
            continue;
        typename Kind::Link link;
        Kind::link(link, Kind::key(modified));
        link.setTakeID(take->takeID());
        link.insertIntoDatabase(&store);
    }
    // The version is stored by a second write, after the record and its links exist. The caller
    // has already given the same version to the part's notes.
    modified.setScriptPartVersion(version);
    modified.save();
}

} // namespace

// The takes table: one row per take of the scene, "slateTake" and the check column "appliesToNote".
class NoteTakesModel : public QAbstractTableModel
{
public:
    // The labels are built once, and a row number is an index both into them and into the editor's
    // takes. The model therefore has to be made after the editor's take list is filled, and that
    // list must keep its order while the model lives.
    explicit NoteTakesModel(NoteEditorWindowController* editor, Production* production)
        : QAbstractTableModel(editor), m_editor(editor)
    {
        for (const auto& take : editor->takes()) {
            Borrowing<Shot> shot(production, &ProductionCache::releaseShots);
            production->retainShot(shot.records(), take->shotID());
            const QString slates = shot.first() ? textOf(shot.first()->slates()) : QString();
            // Slates "12A" and take number "3" give "12A: 3"; a take whose shot is not found gets
            // an empty slate, as in ": 3". Both values go into one arg() call, so a percent sign
            // in a slate is not taken for a placeholder.
            m_labels.append(QStringLiteral("%1: %2").arg(slates, take->displayTakeNumber()));
        }
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_labels.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::UserRole)
            return section == 0 ? QStringLiteral("slateTake") : QStringLiteral("appliesToNote");
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section == 0 ? QStringLiteral("Take") : QStringLiteral("Applies");
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (index.column() == 0 && role == Qt::DisplayRole)
            return m_labels.value(index.row());
        // The check state is asked of the editor at each read and not held here, so after a failed
        // change the table shows what the editor last read.
        if (index.column() == 1 && role == Qt::CheckStateRole)
            return m_editor->linkedTakeIDs().contains(m_editor->takes()[index.row()]->takeID())
                       ? Qt::Checked
                       : Qt::Unchecked;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (index.column() == 1)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (index.column() != 1 || role != Qt::CheckStateRole)
            return false;
        // No dataChanged is emitted here because setAppliesToNote() resets the model once it has
        // tried the change.
        m_editor->setAppliesToNote(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    NoteEditorWindowController* m_editor;
    QStringList m_labels;
};

NoteEditorWindowController::NoteEditorWindowController(Production* production,
                                                       std::shared_ptr<ActionNote> actionNote,
                                                       std::shared_ptr<DialogChange> dialogChange,
                                                       QWidget* parent)
    : QDialog(parent), m_production(production), m_actionNote(std::move(actionNote)),
      m_dialogChange(std::move(dialogChange))
{
}

NoteEditorWindowController::~NoteEditorWindowController()
{
    // Covers a dialog destroyed without going through finish(), which still holds its borrowed
    // links; after finish() they have been given back already.
    if (!m_finished) {
        m_production->releaseActionNoteTakes(m_actionNoteTakes, false);
        m_production->releaseDialogChangeTakes(m_dialogNoteTakes, false);
    }
}

qint64 NoteEditorWindowController::noteKey() const
{
    return isAction() ? m_actionNote->actionNoteID() : m_dialogChange->dialogChangeID();
}

qint64 NoteEditorWindowController::noteVersion() const
{
    return isAction() ? m_actionNote->scriptPartVersion() : m_dialogChange->scriptPartVersion();
}

qint64 NoteEditorWindowController::linkLocation() const
{
    return isAction() ? m_actionNote->linkWordRangeLocation() : m_dialogChange->linkWordRangeLocation();
}

qint64 NoteEditorWindowController::linkLength() const
{
    return isAction() ? m_actionNote->linkWordRangeLength() : m_dialogChange->linkWordRangeLength();
}

qsizetype NoteEditorWindowController::cueOffset() const
{
    // Link locations in a speech part are stored as if the character name and 12 more characters
    // stood before the text. For the name "ANNA" the offset is 16, so a stored location of 20 is
    // index 4 in the script text. Subtract the offset when reading a location and add it when
    // storing one.
    if (!m_part || !ScriptPart::isSpeech(m_part->partType()))
        return 0;
    return textOf(m_part->character()).size() + 12;
}

QList<qint64> NoteEditorWindowController::linkedTakeIDs() const
{
    return m_linkedTakeIDs;
}

void NoteEditorWindowController::readLinkedTakeIDs()
{
    // The takes are asked of NoteTakeLinks and not taken from the borrowed link records. If the
    // query throws, the assignment does not happen and the previous list stays.
    m_linkedTakeIDs = isAction() ? NoteTakeLinks::takesOfActionNote(*m_production, noteKey())
                                 : NoteTakeLinks::takesOfDialogChange(*m_production, noteKey());
}

QAbstractTableModel* NoteEditorWindowController::takesModel() const
{
    return m_model;
}

void NoteEditorWindowController::open(const Differences& differences)
{
    m_differences = differences;
    // The script view, the modify button and the include check box are used below without a null
    // check, so the form must contain them. The note field and the takes table may be absent.
    m_script = findChild<QPlainTextEdit*>(differences.scriptView);
    m_modify = findChild<QPushButton*>(differences.modifyButton);
    m_noteField = differences.noteField.isEmpty() ? nullptr : findChild<QLineEdit*>(differences.noteField);
    m_takesTable = findChild<QTableView*>(differences.takesTable);
    m_include = findChild<QCheckBox*>(QStringLiteral("chkIncludeOnLinedScript"));

    if (isAction())
        m_production->retainActionNoteTakesForActionNoteID(m_actionNoteTakes, noteKey());
    else
        m_production->retainDialogChangeTakesForDialogChangeID(m_dialogNoteTakes, noteKey());
    runGuarded([this] { readLinkedTakeIDs(); });
    const qint64 partID = isAction() ? m_actionNote->scriptPartID() : m_dialogChange->scriptPartID();
    Borrowing<ScriptPart> part(m_production, &ProductionCache::releaseScriptParts);
    m_production->retainScriptPart(part.records(), partID);
    // The borrow ends when open() returns, but m_part shares ownership and keeps the record alive
    // for the other methods. Without a part the take list stays empty and modify is disabled or
    // hidden.
    m_part = part.first();
    if (m_part)
        m_takes = m_production->allTakesForScene(m_part->sceneID());

    if (isAction()) {
        if (m_noteField && m_actionNote->changeType() == 1) {
            m_noteField->setText(textOf(m_actionNote->note()));
        } else if (m_noteField && m_actionNote->changeType() == 2) {
            m_noteField->setText(localized("OMITTED"));
            m_noteField->setEnabled(false);
        }
        m_modify->setEnabled(m_part && m_part->partType() == ScriptPart::Action);
    }
    ReportFonts::ensureLoaded();
    QFont courier = ReportFonts::courier(12);
    // A pixel size replaces the point size asked for above, so the text does not grow or shrink
    // with the screen's resolution.
    courier.setPixelSize(12);
    m_script->setFont(courier);

    m_skipIt = true;
    m_shownText = m_part ? textOf(m_part->scriptText()) : QString();
    if (!isAction()) {
        const qint64 version = noteVersion();
        // Modify is offered for a change of version 0. One with another version shows the text
        // kept for that version, because its link range was measured in that text.
        m_modify->setVisible(version == 0 && m_part);
        if (version != 0 && m_part) {
            // The text the note was made against; without its record, the part's current text.
            if (const auto kept = m_production->originalDialogChangeVersion(version, m_part->scriptPartID()))
                m_shownText = textOf(kept->dialog());
        }
    }
    m_script->setPlainText(m_shownText);
    // With an offset of 16, a stored location of 20 and length 5 select the characters from 4 up
    // to 9. A range that does not fit the shown text selects nothing, which keeps setPosition()
    // within the document.
    const qint64 start = linkLocation() - cueOffset();
    const qint64 end = start + linkLength();
    if (start >= 0 && end <= m_shownText.size()) {
        QTextCursor cursor(m_script->document());
        cursor.setPosition(int(start));
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
        m_script->setTextCursor(cursor);
    }
    if (m_noteField && !isAction())
        m_noteField->setText(textOf(m_dialogChange->dialog()));
    m_skipIt = false;

    m_include->setChecked((isAction() ? m_actionNote->includeOnLinedScriptFlag()
                                      : m_dialogChange->includeOnLinedScriptFlag()) != 0);
    // Made after m_takes is filled, since the constructor reads the takes to build its labels.
    auto* model = new NoteTakesModel(this, m_production);
    m_model = model;
    if (m_takesTable) {
        m_takesTable->setModel(model);
        m_takesTable->verticalHeader()->hide();
        m_takesTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    }

    // The signals are connected after the text, selection and check box are set, so filling the
    // form writes nothing back to the note. Both script signals are needed: a caret moving without
    // a selection changes the cursor position but not the selection.
    connect(m_script, &QPlainTextEdit::selectionChanged, this,
            &NoteEditorWindowController::textViewDidChangeSelection);
    connect(m_script, &QPlainTextEdit::cursorPositionChanged, this,
            &NoteEditorWindowController::textViewDidChangeSelection);
    connect(m_modify, &QPushButton::clicked, this, &NoteEditorWindowController::modify);
    connect(m_include, &QCheckBox::toggled, this, &NoteEditorWindowController::includeOnLinedScriptChanged);
    if (auto* button = findChild<QPushButton*>(differences.applyAllButton))
        connect(button, &QPushButton::clicked, this, &NoteEditorWindowController::applyAll);
    if (auto* button = findChild<QPushButton*>(QStringLiteral("cmdDelete")))
        connect(button, &QPushButton::clicked, this, &NoteEditorWindowController::deleteNote);
    if (auto* button = findChild<QPushButton*>(QStringLiteral("cmdDone")))
        connect(button, &QPushButton::clicked, this, &NoteEditorWindowController::doneClicked);
    if (m_noteField)
        connect(m_noteField, &QLineEdit::editingFinished, this,
                &NoteEditorWindowController::noteTextDidEndEditing);
}

bool NoteEditorWindowController::writable() const
{
    return m_production->permanentListsWritable();
}

void NoteEditorWindowController::saveNote()
{
    runGuarded([this] {
        if (isAction())
            m_actionNote->save();
        else
            m_dialogChange->save();
    });
}

void NoteEditorWindowController::setAppliesToNote(int row, bool applies)
{
    if (row < 0 || row >= m_takes.size() || !writable())
        return;
    const qint64 takeID = m_takes[row]->takeID();
    runGuarded([&] {
        // One routine serves both kinds of link; the record type is taken from the list passed in,
        // and the callers supply how to make and release such a record.
        const auto toggle = [&](auto& links, auto makeLink, auto& storeList, auto release) {
            using Link = typename std::decay_t<decltype(links)>::value_type::element_type;
            std::shared_ptr<Link> existing;
            for (const auto& link : links)
                if (link->takeID() == takeID)
                    existing = link;
            // The take may be linked in the database without a record in the borrowed list.
            // Without this check such a take would get a second link.
            if (applies && m_linkedTakeIDs.contains(takeID))
                return;
            if (existing && !applies) {
                existing->deleteFromDatabase();
                // The row is deleted first, then the record leaves the dialog's list, so a failed
                // delete keeps it there. The copy in this list keeps the record alive until it is
                // released.
                QList<std::shared_ptr<Link>> gone{existing};
                links.removeAll(existing);
                release(gone);
            } else if (!existing && applies) {
                auto link = makeLink();
                link->setTakeID(takeID);
                link->insertIntoDatabase(m_production);
                // The link is entered in the production's list with its count raised, as a
                // borrowed one would be, because it is given back together with the others when
                // the dialog ends.
                link->setUserCount(link->userCount() + 1);
                storeList.append(link);
                links.append(link);
            }
        };
        if (isAction())
            toggle(
                m_actionNoteTakes,
                [this] {
                    auto link = std::make_shared<ActionNoteTake>();
                    link->setActionNoteID(noteKey());
                    return link;
                },
                m_production->actionNoteTakes(),
                [this](QList<std::shared_ptr<ActionNoteTake>>& gone) {
                    m_production->releaseActionNoteTakes(gone, true);
                });
        else
            toggle(
                m_dialogNoteTakes,
                [this] {
                    auto link = std::make_shared<DialogChangeTake>();
                    link->setDialogChangeID(noteKey());
                    return link;
                },
                m_production->dialogChangeTakes(),
                [this](QList<std::shared_ptr<DialogChangeTake>>& gone) {
                    m_production->releaseDialogChangeTakes(gone, true);
                });
    });
    // Read again whether or not the change succeeded, so the check marks follow the stored links
    // and not the click.
    runGuarded([this] { readLinkedTakeIDs(); });
    static_cast<NoteTakesModel*>(m_model)->reload();
}

void NoteEditorWindowController::applyAll()
{
    // Each take is a change of its own, with its own guard, reread and table reset. If one fails,
    // the takes linked before it stay linked and the loop goes on to the next.
    for (int row = 0; row < m_takes.size(); ++row)
        if (!linkedTakeIDs().contains(m_takes[row]->takeID()))
            setAppliesToNote(row, true);
}

void NoteEditorWindowController::includeOnLinedScriptChanged()
{
    if (!writable())
        return;
    const qint64 flag = m_include->isChecked() ? 1 : 0;
    if (isAction())
        m_actionNote->setIncludeOnLinedScriptFlag(flag);
    else
        m_dialogChange->setIncludeOnLinedScriptFlag(flag);
    saveNote();
}

void NoteEditorWindowController::noteTextDidEndEditing()
{
    // A disabled field shows the localized word for an omission, which must not be stored as the
    // note's text.
    if (!m_noteField || !m_noteField->isEnabled() || !writable())
        return;
    if (isAction())
        m_actionNote->setNote(m_noteField->text());
    else
        m_dialogChange->setDialog(m_noteField->text());
    saveNote();
}

void NoteEditorWindowController::textViewDidChangeSelection()
{
    // m_skipIt is set while the code itself replaces the script text, so that the cursor jump this
    // causes does not overwrite the stored link.
    if (m_skipIt || !m_part || !writable())
        return;
    const QTextCursor cursor = m_script->textCursor();
    const qint64 start = cursor.selectionStart();
    const qint64 length = cursor.selectionEnd() - start;
    const QString selected = m_script->toPlainText().mid(start, length);
    if (isAction()) {
        // An action note accepts a bare caret: the link then has length 0 and an empty word, and
        // marks a point in the text.
        m_actionNote->setLinkWordRangeLocation(start + cueOffset());
        m_actionNote->setLinkWordRangeLength(length);
        m_actionNote->setLinkWord(selected);
    } else {
        // A caret, or a selection past the shown text, leaves the link where it is.
        if (length == 0 || start >= m_shownText.size())
            return;
        m_dialogChange->setLinkWord(selected);
        // Position 1 stands for the start of the linked words; when an inserted dialogue splits a
        // part, it puts the cut there.
        m_dialogChange->setLinkWordPosition(1);
        // The reverse of what open() does: with an offset of 16, a selection starting at 4 is
        // stored as 20.
        m_dialogChange->setLinkWordRangeLocation(start + cueOffset());
        m_dialogChange->setLinkWordRangeLength(length);
    }
    saveNote();
}

void NoteEditorWindowController::deleteNote()
{
    const int answer = AlertWindowController::run(m_differences.deleteTitle, m_differences.deleteMessage,
                                                  localized("NO"), localized("YES"), QString(), 1);
    // Nothing is deleted here. The dialog ends in either case, and the code 99 tells its opener
    // that the deletion was confirmed.
    finish(answer == 2 ? 99 : 0);
}

// Stage 0 is the first press, which shows the proposed text and turns the button into SAVE; stage
// 1 passes the press on to secondModifyPress(); at stage 2 a press does nothing. The code below
// uses m_part unchecked, which holds because open() disables or hides the button when there is no
// part.
void NoteEditorWindowController::modify()
{
    if (m_modifyStage == 1) {
        secondModifyPress();
        return;
    }
    if (m_modifyStage != 0)
        return;
    const QString title = localized("MESSAGE125TITLE");
    // An inserted dialogue, change type 3, becomes a part of its own, so there is no proposed text
    // to show and the script view is left as it is.
    const bool inserted = !isAction() && m_dialogChange->changeType() == 3;
    if (inserted) {
        AlertWindowController::run(title, m_differences.modifyMessage, localized("OK"));
        m_modify->setText(localized("SAVE"));
        m_modifyStage = 1;
        return;
    }
    // The link is replaced by what was shot: the note's text, or the spoken words.
    const QString current = textOf(m_part->scriptText());
    // No offset is taken off for an action note, since open() enables its button for Action parts
    // alone.
    const qint64 start = isAction() ? linkLocation() : linkLocation() - cueOffset();
    const QString& base = isAction() ? current : m_shownText;
    // The link must lie wholly inside the text it is cut from. Returning here leaves the stage at
    // 0, so the button can be pressed again after the link is set anew.
    if (start < 0 || start + linkLength() > base.size()) {
        AlertWindowController::notice(localized("NOTELINKOUTSIDETEXTTITLE"),
                                      localized("NOTELINKOUTSIDETEXT"));
        return;
    }
    const QString replacement = isAction() ? textOf(m_actionNote->note()) : textOf(m_dialogChange->dialog());
    // Replacing the text moves the cursor, and without the flag textViewDidChangeSelection() would
    // save that as the note's new link.
    m_skipIt = true;
    // In "He sits down." a link at 3 of length 4 and the note "falls" give "He falls down." The
    // copy keeps m_shownText as it was.
    m_script->setPlainText(QString(base).replace(start, linkLength(), replacement));
    m_skipIt = false;
    // Dialogue can be corrected by hand before the second press, which reads the text from the
    // view.
    if (!isAction())
        m_script->setReadOnly(false);
    m_modify->setText(localized("SAVE"));
    AlertWindowController::run(title, m_differences.modifyMessage, localized("OK"));
    m_modifyStage = 1;
}

void NoteEditorWindowController::secondModifyPress()
{
    // The script keeps its text: the editor ends as after a save, and the pane shows the file's text.
    if (!writable()) {
        m_modify->setEnabled(false);
        m_modifyStage = 2;
        finish(1);
        return;
    }
    if (!isAction() && m_dialogChange->changeType() == 3) {
        insertedDialogueBecomesAPart();
        return;
    }
    m_modify->setEnabled(false);
    // Set before the work starts and kept after a failure, so another press does not run the
    // modify again.
    m_modifyStage = 2;
    // The version numbers the part's notes hold in memory, put back when the modify fails.
    Borrowing<ActionNote> actionNotes(m_production, &ProductionCache::releaseActionNotes);
    Borrowing<DialogChange> dialogChanges(m_production, &ProductionCache::releaseDialogChanges);
    QList<qint64> versionsBefore;
    runGuarded([&] {
        if (isAction())
            m_production->retainActionNotes(actionNotes.records(), m_part->scriptPartID());
        else
            m_production->retainDialogChanges(dialogChanges.records(), m_part->scriptPartID());
    });
    for (const auto& note : actionNotes.records())
        versionsBefore.append(note->scriptPartVersion());
    for (const auto& change : dialogChanges.records())
        versionsBefore.append(change->scriptPartVersion());
    // One of the two lists was filled, as isAction() chose, so its indexes match those of
    // versionsBefore; for the other, empty list the loop does nothing. The dirty flag is cleared
    // because the restored versions are the stored ones.
    const auto putVersionsBack = [&](auto& notes) {
        for (qsizetype i = 0; i < notes.size(); ++i) {
            notes[i]->setScriptPartVersion(versionsBefore[i]);
            notes[i]->setIsDirty(false);
        }
    };
    const bool done = runGuarded([this] {
        Savepoint savepoint(m_production->database(), "modifyScriptText");
        QString changed = m_script->toPlainText();
        // Read before the part gets its new text, because the modified record keeps the replaced
        // one.
        const QString old = textOf(m_part->scriptText());
        // A part is not left without text: if everything was erased, the localized word for
        // deleted stands in brackets and in lower case.
        if (changed.isEmpty())
            changed = QStringLiteral("(%1)").arg(localized("DELETED").toLower());
        m_part->setScriptText(changed);
        m_part->save();
        const qint64 partID = m_part->scriptPartID();
        // One above the highest version of the part: if that is 2, this modify becomes 3. The
        // part's notes and the modified record share the number.
        const qint64 version = 1 + (isAction() ? m_production->maxActionNoteVersionForScriptPart(partID)
                                               : m_production->maxVersionForScriptPart(partID));
        if (isAction())
            m_production->setActionNoteVersion(version, partID);
        else
            m_production->setDialogChangeVersion(version, partID);

        if (isAction()) {
            ActionNote modified;
            writeModifiedRecord(*m_production, partID, m_takes, modified, old, changed, 0, version);
        } else {
            DialogChange modified;
            // For dialogue the link over the new text starts after the cue, hence the offset; for
            // an action note it starts at 0.
            writeModifiedRecord(*m_production, partID, m_takes, modified, old, changed, cueOffset(), version);
        }
        savepoint.commit();
    });
    if (!done) {
        // Nothing of the modify stands: the part shows its stored text again.
        m_part->setScriptText(m_part->scriptText_OV());
        putVersionsBack(actionNotes.records());
        putVersionsBack(dialogChanges.records());
        return;
    }
    finish(1);
}

// The link's place in the part P decides where the new part N goes. With P at page order 5, a link
// at the very start puts N at 5 and moves P to 6; one at the very end puts N at 6. A link in
// between splits P: the first half stays at 5, N takes 6 and the second half E takes 7. Parts that
// follow are moved up to make room.
void NoteEditorWindowController::insertedDialogueBecomesAPart()
{
    m_modify->setEnabled(false);
    m_modifyStage = 2;
    const std::shared_ptr<DialogChange> inserted = m_dialogChange;
    // Declared outside the guarded block so that the parts can still be taken out of the cache
    // when the block fails.
    QList<std::shared_ptr<ScriptPart>> added;
    // What the cached records held, to put back when the file keeps its rows.
    struct Kept {
        std::function<void()> restore;
    };
    QList<Kept> kept;
    const auto keepPart = [&](const std::shared_ptr<ScriptPart>& part) {
        // The captures copy the values at the moment of the call, so keepPart() and keepNote()
        // must run before a record is changed.
        kept.append({[part, order = part->pageOrder(), text = part->scriptText()] {
            part->setPageOrder(order);
            part->setScriptText(text);
            // Cleared last, after the setters: the stored row holds these same values once the
            // savepoint is undone, so no save is due.
            part->setIsDirty(false);
        }});
    };
    const auto keepNote = [&](const auto& note) {
        kept.append({[note, id = note->scriptPartID(), at = note->linkWordRangeLocation()] {
            note->setScriptPartID(id);
            note->setLinkWordRangeLocation(at);
            note->setIsDirty(false);
        }});
    };
    const bool done = runGuarded([&] {
        Savepoint savepoint(m_production->database(), "insertedDialogueBecomesAPart");
        const std::shared_ptr<ScriptPart> P = m_part;
        Borrowing<ScriptPart> scene(m_production, &ProductionCache::releaseScriptParts);
        m_production->retainScriptParts(scene.records(), P->sceneID());
        record::stableSort(scene.records(), &ScriptPart::sortByPageOrder);
        // All parts of the scene are kept, since any of them may be moved to another page order
        // below.
        for (const auto& part : scene.records())
            keepPart(part);
        const QString text = textOf(P->scriptText());
        const qint64 s = inserted->linkWordRangeLocation() - cueOffset();
        // An empty part text with the link at 0 counts as before, not after, because this test
        // comes first.
        const bool before = s == 0;
        const bool after = !before && s == text.size();
        const bool split = !before && !after;

        const auto newPart = [&](qint64 pageOrder) {
            auto part = std::make_shared<ScriptPart>();
            part->setSceneID(P->sceneID());
            part->setPageNumber(P->pageNumber());
            part->setPageOrder(pageOrder);
            return part;
        };
        const auto hold = [&](const std::shared_ptr<ScriptPart>& part) {
            // The insert comes first: if it throws, the part has entered none of the lists below.
            part->insertIntoDatabase(m_production);
            part->setUserCount(part->userCount() + 1);
            m_production->scriptParts().append(part);
            scene.records().append(part);
            added.append(part);
        };
        const auto N = newPart(before ? P->pageOrder() : P->pageOrder() + 1);
        N->setPartType(ScriptPart::Dialogue);
        // Without an element for dialogue the part keeps the indents it was made with.
        if (const auto element = m_production->elementForPartType(ScriptPart::Dialogue)) {
            N->setLeftIndent(element->leftIndent());
            N->setRightIndent(element->rightIndent());
        }
        N->setCharacter(inserted->characterName());
        N->setScriptText(inserted->dialog());
        hold(N);

        std::shared_ptr<ScriptPart> E;
        bool twoPlaces = false;
        if (split) {
            // A text of blanks alone has no second half worth keeping: the part is emptied, no E
            // is made, and the parts that follow move up by one place, not two.
            if (trimmedOfBlanks(text).isEmpty()) {
                P->setScriptText(QString());
                P->save();
            } else {
                const qint64 position = inserted->linkWordPosition();
                // The cut in the text. In "Wait here now" with the link on "here", s is 5 and the
                // length 4: positions 1 and 3 cut at 5, into "Wait " and "here now" before
                // trimming, and position 2 cuts at 9, after the word. Any other position gives 0,
                // which sends the whole text to the second half.
                const qint64 a = position == 1 || position == 3 ? s
                                 : position == 2                ? s + inserted->linkWordRangeLength()
                                                                : 0;
                E = newPart(P->pageOrder() + 2);
                E->setPartType(P->partType());
                // The second half has the same character as the first, so the cue offset is the
                // same for both and a note that moves over needs nothing but the cut taken off its
                // location.
                E->setCharacter(P->character());
                E->setLeftIndent(P->leftIndent());
                E->setRightIndent(P->rightIndent());
                E->setScriptText(trimmedOfBlanks(text.mid(a)));
                hold(E);
                twoPlaces = true;
                // The notes at or after the split go with the second half.
                const qint64 cue = cueOffset();
                Borrowing<ActionNote> notes(m_production, &ProductionCache::releaseActionNotes);
                m_production->retainActionNotes(notes.records(), P->scriptPartID());
                for (const auto& note : notes.records()) {
                    // With an offset of 16 and a cut at 5, a note stored at 23 is at index 7 of
                    // the text, so it moves and is stored at 18, which is index 2 of the second
                    // half.
                    if (note->linkWordRangeLocation() - cue >= a) {
                        keepNote(note);
                        note->setScriptPartID(E->scriptPartID());
                        note->setLinkWordRangeLocation(note->linkWordRangeLocation() - a);
                        note->save();
                    }
                }
                Borrowing<DialogChange> changes(m_production, &ProductionCache::releaseDialogChanges);
                m_production->retainDialogChanges(changes.records(), P->scriptPartID());
                for (const auto& change : changes.records()) {
                    // The inserted change stays where it is, since it is deleted further down.
                    if (change == inserted || change->linkWordRangeLocation() - cue < a)
                        continue;
                    keepNote(change);
                    change->setScriptPartID(E->scriptPartID());
                    change->setLinkWordRangeLocation(change->linkWordRangeLocation() - a);
                    change->save();
                }
                P->setScriptText(trimmedOfBlanks(text.left(a)));
                P->save();
            }
        }
        for (const auto& part : scene.records()) {
            // N and E already have their final places. After a split P lies before N and stays;
            // when N took P's place, P is at N's order and moves with the rest. Without a split E
            // is null and matches no part.
            if (part == N || part == E || part->pageOrder() < N->pageOrder())
                continue;
            part->setPageOrder(part->pageOrder() + (twoPlaces ? 2 : 1));
            part->save();
        }

        // The words were left out of the takes that did not have them.
        DialogChange omitted;
        omitted.setScriptPartID(N->scriptPartID());
        omitted.setChangeType(2);
        omitted.setCharacterName(inserted->characterName());
        omitted.setLinkWord(inserted->dialog());
        omitted.setLinkWordPosition(1);
        // The same sum as cueOffset(), worked out here because that method reads the character of
        // the old part and this link lies in the new one.
        omitted.setLinkWordRangeLocation(textOf(inserted->characterName()).size() + 12);
        omitted.setLinkWordRangeLength(textOf(inserted->dialog()).size());
        omitted.setIncludeOnLinedScriptFlag(1);
        omitted.insertIntoDatabase(m_production);
        // Asked while the inserted change still exists, as it is deleted below.
        const QList<qint64> withIt =
            NoteTakeLinks::takesOfDialogChange(*m_production, inserted->dialogChangeID());
        int made = 0;
        for (const auto& take : std::as_const(m_takes)) {
            if (withIt.contains(take->takeID()))
                continue;
            DialogChangeTake link;
            link.setDialogChangeID(omitted.dialogChangeID());
            link.setTakeID(take->takeID());
            link.insertIntoDatabase(m_production);
            ++made;
        }
        // If all takes of the scene have the inserted words, nothing was left out, and the record
        // made for the links is removed again.
        if (made == 0)
            omitted.deleteFromDatabase();
        // The links are given back and the list emptied before their change is deleted, so
        // finish() finds none left to release.
        m_production->releaseDialogChangeTakes(m_dialogNoteTakes, false);
        m_dialogNoteTakes.clear();
        m_production->deleteDialogChange(inserted->dialogChangeID());
        savepoint.commit();
    });
    if (!done) {
        // The cache forgets the parts the rolled-back savepoint took away and holds the rest as stored.
        m_production->releaseScriptParts(added, true);
        for (const Kept& each : std::as_const(kept))
            each.restore();
        return;
    }
    m_production->releaseScriptParts(added, false);
    finish(1);
}

bool NoteEditorWindowController::confirmClose()
{
    // The button's text tells whether a modify is under way: it reads SAVE from the first press
    // on, and still does after a failed second one, so closing then asks as well.
    if (!m_differences.confirmCloseWhileModifying || m_modify->text() != localized("SAVE"))
        return true;
    return AlertWindowController::run(localized("MESSAGE1027TITLE"), localized("MESSAGE1027"),
                                      localized("NO"), localized("YES"), QString(), 1) == 2;
}

// The code tells the opener how the dialog ended: 0 for a plain close, 1 after a modify, 99 for a
// confirmed deletion. A second call does nothing.
void NoteEditorWindowController::finish(int code)
{
    if (m_finished)
        return;
    // Closing by the keyboard can leave the focus in the field, whose edit has then not been
    // reported as finished; it is saved here while the dialog still holds the note.
    if (m_noteField && m_noteField->hasFocus())
        noteTextDidEndEditing();
    // Set before done(), so a close event that arrives while the dialog is closing neither asks
    // again nor releases twice.
    m_finished = true;
    m_production->releaseActionNoteTakes(m_actionNoteTakes, false);
    m_actionNoteTakes.clear();
    m_production->releaseDialogChangeTakes(m_dialogNoteTakes, false);
    m_dialogNoteTakes.clear();
    done(code);
}

void NoteEditorWindowController::doneClicked()
{
    if (confirmClose())
        finish(0);
}

void NoteEditorWindowController::reject()
{
    // Escape arrives here, and so gets the same question and the same release of links as the done
    // button.
    doneClicked();
}

void NoteEditorWindowController::closeEvent(QCloseEvent* event)
{
    // A dialog already finished is not asked about again. If the user decides to stay, the event
    // is ignored and the window remains open with its links still borrowed.
    if (m_finished || confirmClose()) {
        finish(0);
        event->accept();
    } else {
        event->ignore();
    }
}
