#pragma once

#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "linedscript/ShotScriptViewController.h"
#include "ui/CommandGuard.h"

#include <QPointer>
#include <QUndoCommand>

#include <type_traits>

// The undo step of a note the pane deleted or added. A deletion's push deletes the note with its
// take links; undo puts both back under the same key. An addition was made when it is pushed; undo
// removes the note with its links, redo puts both back.
template <class Note> class NoteStep : public QUndoCommand
{
public:
    enum class Kind { Deletion, Addition };

    NoteStep(ShotScriptViewController* pane, const Note& note, const QString& name, Kind kind,
             QList<qint64> takeIDs = {})
        : m_pane(pane), m_note(note), m_takeIDs(std::move(takeIDs)), m_kind(kind)
    {
        m_note.setUserCount(0);
        setText(name);
    }
    void redo() override
    {
        if (m_kind == Kind::Addition && m_first) {
            m_first = false;
            return;
        }
        m_kind == Kind::Deletion ? remove() : restore();
    }
    void undo() override { m_kind == Kind::Deletion ? restore() : remove(); }

private:
    void remove()
    {
        if (!m_pane)
            return;
        runGuarded([this] {
            if constexpr (std::is_same_v<Note, ActionNote>)
                m_takeIDs = m_pane->removeActionNote(m_note);
            else
                m_takeIDs = m_pane->removeDialogueChange(m_note);
        });
    }
    void restore()
    {
        if (!m_pane)
            return;
        runGuarded([this] {
            if constexpr (std::is_same_v<Note, ActionNote>)
                m_pane->restoreActionNote(m_note, m_takeIDs);
            else
                m_pane->restoreDialogueChange(m_note, m_takeIDs);
        });
    }

    QPointer<ShotScriptViewController> m_pane;
    Note m_note;
    QList<qint64> m_takeIDs;
    Kind m_kind;
    bool m_first = true;
};
