/*
 * Declares the four concrete note editors, which differ from their common base only in
 * construction and in the form they own. A caller creates one with the production and the shared
 * record to edit, and the constructor leaves the dialog fully set up. Control handling, link
 * changes and closing all come from the base.
 */
#pragma once

#include "linedscript/NoteEditorWindowController.h"

#include <memory>

namespace Ui
{
// These share their names with the dialogs below and differ only by namespace. Declaring them here
// keeps the generated form headers out of every file that includes this one.
class ModifyActionNoteWindowController;
class ModifyAlternateDialogueWindowController;
class ModifyOmittedDialogueWindowController;
class ModifyInsertedDialogueWindowController;
} // namespace Ui

// The editor of an action note (or omitted action).
class ModifyActionNoteWindowController : public NoteEditorWindowController
{
    Q_OBJECT
public:
    ModifyActionNoteWindowController(Production* production, std::shared_ptr<ActionNote> note,
                                     QWidget* parent = nullptr);
    // Defined in the source file, where the form class is complete; unique_ptr cannot delete a
    // type that is only declared.
    ~ModifyActionNoteWindowController() override;

private:
    // Holds pointers to the controls, not the controls themselves, which Qt's parent ownership
    // ties to the dialog. It is destroyed before the base part, so base destructor code must not
    // rely on it.
    std::unique_ptr<Ui::ModifyActionNoteWindowController> m_ui;
};

// The editor of alternate dialogue.
class ModifyAlternateDialogueWindowController : public NoteEditorWindowController
{
    Q_OBJECT
public:
    ModifyAlternateDialogueWindowController(Production* production, std::shared_ptr<DialogChange> change,
                                            QWidget* parent = nullptr);
    ~ModifyAlternateDialogueWindowController() override;

private:
    std::unique_ptr<Ui::ModifyAlternateDialogueWindowController> m_ui;
};

// The editor of omitted dialogue.
class ModifyOmittedDialogueWindowController : public NoteEditorWindowController
{
    Q_OBJECT
public:
    ModifyOmittedDialogueWindowController(Production* production, std::shared_ptr<DialogChange> change,
                                          QWidget* parent = nullptr);
    ~ModifyOmittedDialogueWindowController() override;

private:
    std::unique_ptr<Ui::ModifyOmittedDialogueWindowController> m_ui;
};

// The editor of inserted dialogue; its character combo lists the scene's characters.
class ModifyInsertedDialogueWindowController : public NoteEditorWindowController
{
    Q_OBJECT
public:
    // The combo is filled once, during construction, so characters added to the scene later do not
    // appear in an open editor.
    ModifyInsertedDialogueWindowController(Production* production, std::shared_ptr<DialogChange> change,
                                           QWidget* parent = nullptr);
    ~ModifyInsertedDialogueWindowController() override;

private:
    std::unique_ptr<Ui::ModifyInsertedDialogueWindowController> m_ui;
};
