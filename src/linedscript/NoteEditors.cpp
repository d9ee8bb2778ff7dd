/*
 * Builds the four note editors on top of one shared dialog base. Each constructor passes its
 * record to the base, sets up its generated form, and then calls open with a table of control
 * names, messages and flags. The order matters: the table refers to controls by object name, and
 * those exist only after setupUi. The three dialogue editors share one table builder, while the
 * action note editor fills its own. The inserted dialogue editor goes on to fill a character combo
 * once open has returned.
 */
#include "linedscript/NoteEditors.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "ui_ModifyActionNoteWindowController.h"
#include "ui_ModifyAlternateDialogueWindowController.h"
#include "ui_ModifyInsertedDialogueWindowController.h"
#include "ui_ModifyOmittedDialogueWindowController.h"

#include <algorithm>

namespace
{

// Looks the key up first and gives an empty string for one the strings table lacks, so a missing
// message never depends on what text() does with an unknown key.
QString localized(const char* key)
{
    return LocalizedStrings::contains(QString::fromLatin1(key)) ? LocalizedStrings::text(key) : QString();
}

// The dialogue forms use the same object names for these controls, so only the note field and the
// link kind vary. Renaming such a control in one form means giving that editor its own value here.
NoteEditorWindowController::Differences dialogueDifferences(const QString& noteField, int linkKind)
{
    NoteEditorWindowController::Differences d;
    d.scriptView = QStringLiteral("tvScript");
    d.modifyButton = QStringLiteral("cmdModifyScript");
    d.noteField = noteField;
    d.takesTable = QStringLiteral("lstTakes");
    d.applyAllButton = QStringLiteral("cmdApplyAll");
    d.deleteTitle = localized("MESSAGE124TITLE");
    d.deleteMessage = localized("MESSAGE124");
    d.modifyMessage = localized("MESSAGE125");
    d.confirmCloseWhileModifying = true;
    d.linkKind = linkKind;
    return d;
}

} // namespace

// The null second record marks this as an action editor: the base's isAction() tests only whether
// the action note pointer is set. linkKind is not assigned below and keeps its default of 4.
ModifyActionNoteWindowController::ModifyActionNoteWindowController(Production* production,
                                                                   std::shared_ptr<ActionNote> note,
                                                                   QWidget* parent)
    : NoteEditorWindowController(production, std::move(note), nullptr, parent),
      m_ui(std::make_unique<Ui::ModifyActionNoteWindowController>())
{
    m_ui->setupUi(this);
    Differences d;
    d.scriptView = QStringLiteral("tvActionNoteScript");
    d.modifyButton = QStringLiteral("cmdModify");
    d.noteField = QStringLiteral("tfNote");
    d.takesTable = QStringLiteral("lstActionNoteTakes");
    d.applyAllButton = QStringLiteral("cmdActionNoteApplyAll");
    d.deleteTitle = localized("MESSAGE123TITLE");
    d.deleteMessage = localized("MESSAGE123");
    d.modifyMessage = localized("MESSAGE125A");
    // Turns off a default of true; the dialogue editors keep it on.
    d.confirmCloseWhileModifying = false;
    open(d);
}

ModifyActionNoteWindowController::~ModifyActionNoteWindowController() = default;

ModifyAlternateDialogueWindowController::ModifyAlternateDialogueWindowController(
    Production* production, std::shared_ptr<DialogChange> change, QWidget* parent)
    : NoteEditorWindowController(production, nullptr, std::move(change), parent),
      m_ui(std::make_unique<Ui::ModifyAlternateDialogueWindowController>())
{
    m_ui->setupUi(this);
    open(dialogueDifferences(QStringLiteral("tfNewDialogue"), 4));
}

ModifyAlternateDialogueWindowController::~ModifyAlternateDialogueWindowController() = default;

ModifyOmittedDialogueWindowController::ModifyOmittedDialogueWindowController(
    Production* production, std::shared_ptr<DialogChange> change, QWidget* parent)
    : NoteEditorWindowController(production, nullptr, std::move(change), parent),
      m_ui(std::make_unique<Ui::ModifyOmittedDialogueWindowController>())
{
    m_ui->setupUi(this);
    // The empty name tells the base that this form has no note field, and 5 replaces the default
    // link kind.
    open(dialogueDifferences(QString(), 5));
}

ModifyOmittedDialogueWindowController::~ModifyOmittedDialogueWindowController() = default;

// The change is copied to the base, not moved as in the other editors, because the body still
// reads it for the part and the character name. Moving it would leave a null pointer to
// dereference below.
ModifyInsertedDialogueWindowController::ModifyInsertedDialogueWindowController(
    Production* production, std::shared_ptr<DialogChange> change, QWidget* parent)
    : NoteEditorWindowController(production, nullptr, change, parent),
      m_ui(std::make_unique<Ui::ModifyInsertedDialogueWindowController>())
{
    m_ui->setupUi(this);
    open(dialogueDifferences(QStringLiteral("tfDialogue"), 4));
    // The scene's characters by name; the note's character shown. The combo stores nothing.
    QStringList names;
    // The holder is given its release function before retainScriptPart fills its record list, so
    // the retain and its matching release stay together.
    Borrowing<ScriptPart> part(production, &ProductionCache::releaseScriptParts);
    production->retainScriptPart(part.records(), change->scriptPartID());
    // Without a part the list stays empty, and the combo can then only be given the note's own
    // character name.
    if (part.first()) {
        for (const auto& character : production->charactersInScene(part.first()->sceneID()))
            if (character)
                names.append(character->characterName().value_or(QString()));
    }
    // QString's less-than compares code units, so capitals sort before small letters: "Zoe" comes
    // before "adam". Characters without a name were added as empty strings and sort first;
    // duplicates stay.
    std::sort(names.begin(), names.end());
    m_ui->cmbCharacter->addItems(names);
    const QString name = change->characterName().value_or(QString());
    if (!name.isEmpty()) {
        // The match is exact and case-sensitive. The index into the sorted names serves as the
        // combo row, which holds as long as the form brings no items of its own: with "ANNA",
        // "BOB" and the name "BOB", row 1 is chosen.
        const int at = int(names.indexOf(name));
        if (at >= 0)
            m_ui->cmbCharacter->setCurrentIndex(at);
        else
            m_ui->cmbCharacter->setCurrentText(name);
    }
}

ModifyInsertedDialogueWindowController::~ModifyInsertedDialogueWindowController() = default;
