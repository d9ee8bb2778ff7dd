// The pane's selection handling and its click-and-flick gesture.
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "linedscript/ShotScriptViewController.h"
#include "linedscript/ShotWindowHost.h"
#include "store/PickLists.h"
#include "store/Production.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace
{

// The five note buttons, in the host's order.
struct Buttons {
    // These are filled by position, so their order matters: {true, false, true, false, false}
    // turns on the action note and the inserted dialogue, and {} turns all five off.
    bool action = false, omitAction = false, inserted = false, alternate = false, omitted = false;
};

void switchButtons(ShotWindowHost* host, const Buttons& b)
{
    if (!host)
        return;
    host->actionNoteEnable(b.action);
    host->omitActionNoteEnable(b.omitAction);
    host->insertDialogueNoteEnable(b.inserted);
    host->alternateDialogueNoteEnable(b.alternate);
    host->omitDialogueNoteEnable(b.omitted);
}

// The buttons for a non-empty selection in a part of this type; a type not listed turns all five
// off. Dual dialogue differs from dialogue only in lacking the insert button.
Buttons buttonsForPartType(qint64 type)
{
    switch (type) {
    case ScriptPart::SceneHeading:
        return {true, false, false, false, false};
    case ScriptPart::Action:
        return {true, true, true, false, false};
    case ScriptPart::Dialogue:
        return {true, false, true, true, true};
    case ScriptPart::DualDialogue:
        return {true, false, false, true, true};
    default:
        return {};
    }
}

} // namespace

// Clears the selection in the other parts, keeps a speech selection off its cue, sets the note
// buttons to match and, if the setting allows, arms the flick that mouseMoved reads.
void ShotScriptViewController::textViewDidChangeSelection(ScriptTextView* view)
{
    if (m_skipIt || !view)
        return;
    m_activeScriptTextView = view;
    for (const auto& part : std::as_const(m_shotScriptParts)) {
        if (part->scriptPartID() == view->scriptPartID())
            continue;
        ScriptTextView* other = scriptTextViewForScriptPartID(part->scriptPartID());
        if (!other || other == view)
            continue;
        // A selection set from code may be reported back to this method; the flag makes that
        // nested call return at once, so the other view doesn't become the active one.
        m_skipIt = true;
        other->setSelection({0, 0});
        m_skipIt = false;
    }
    const ScriptTextView::Range selection = view->selection();
    if (view->scriptPartID() == 0 || m_cameraLineViews.isEmpty()) {
        switchButtons(m_shotWindowDelegate, {});
        return;
    }
    // A bare caret gets the action and insert buttons whatever the type of its part.
    if (selection.length == 0) {
        switchButtons(m_shotWindowDelegate, {true, false, true, false, false});
    } else {
        const std::shared_ptr<ScriptPart> part = shotPartForID(view->scriptPartID());
        const qint64 type = part ? part->partType() : 0;
        if (ScriptPart::isSpeech(type)) {
            // The selection stays off the cue line (the text up to the first line break).
            const QString& text = view->text();
            const qsizetype cue = text.indexOf(u'\n');
            ScriptTextView::Range kept = selection;
            if (cue >= 0) {
                // With "ANNA\nHello there" the cue break is at 4 and the speech starts at 5. A
                // selection {0, 4} lies within the cue and becomes the whole speech, {5, 11}. A
                // selection {2, 6} runs past it and becomes {5, 6}: the start moves but the length
                // stays, cut to what the speech holds.
                const qsizetype speech = cue + 1;
                if (selection.location + selection.length <= cue)
                    kept = {speech, text.size() - speech};
                else if (selection.location <= cue)
                    kept = {speech, std::min(selection.length, text.size() - speech)};
            }
            if (kept != selection) {
                m_skipIt = true;
                view->setFocus();
                view->setSelection(kept);
                m_skipIt = false;
            }
        }
        switchButtons(m_shotWindowDelegate, buttonsForPartType(type));
    }
    // Only the exact value "Y" arms the flick, and a caret arms it as well as a selection.
    if (m_production && m_production->pickLists() &&
        m_production->pickLists()->valueForSetting(QStringLiteral("CLICKANDFLICKENABLED")) ==
            QLatin1String("Y"))
        m_readyForAction = true;
}

// Measures the flick from the first move after arming and sends one command by its direction; y
// grows downwards, so a negative dy is upwards.
void ShotScriptViewController::mouseMoved(QPointF at)
{
    if (!m_readyForAction)
        return;
    // The point (0, 0) stands for no start yet, so the first move only records where the flick
    // begins.
    if (m_mouseStartedAt == QPointF(0, 0)) {
        m_mouseStartedAt = at;
        return;
    }
    const float dx = float(at.x() - m_mouseStartedAt.x());
    const float dy = float(at.y() - m_mouseStartedAt.y());
    // The distance must exceed 40: a move of (24, 32) is exactly 40 and still waits. A move of
    // (30, -35) is about 46 long and, as -35 is below -30, sends insertDialogue. A move exactly on
    // a dividing line sends nothing and leaves the flick armed.
    if (std::sqrt(dx * dx + dy * dy) <= 40.0f || !m_shotWindowDelegate)
        return;
    ShotWindowHost* host = m_shotWindowDelegate;
    if (dx < 0 && dy < 0)
        host->actionNote();
    else if (dx < 0 && dy > 0)
        host->omitAction();
    else if (dx > 0 && dy < -dx)
        host->insertDialogue();
    else if (dx > 0 && -dx < dy && dy < dx)
        host->alternateDialogue();
    else if (dx > 0 && dy > dx)
        host->omitDialogue();
    else
        return;
    // One flick sends one command; the next needs a new selection report to arm it.
    m_readyForAction = false;
    m_mouseStartedAt = QPointF(0, 0);
}

void ShotScriptViewController::cancelScriptAction(ScriptTextView*)
{
    m_readyForAction = false;
    m_mouseStartedAt = QPointF(0, 0);
}

bool ShotScriptViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && m_view) {
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            const auto* move = static_cast<QMouseEvent*>(event);
            // Moves may come from different child widgets, so each point is mapped to the pane's
            // view before it is compared with the start. mapTo needs that view to be an ancestor
            // of the widget.
            const QPointF at = widget == m_view.data()
                                   ? move->position()
                                   : QPointF(widget->mapTo(m_view.data(), move->position().toPoint()));
            mouseMoved(at);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ShotScriptViewController::endNoteAddition()
{
    if (m_activeScriptTextView)
        m_activeScriptTextView->setSelection({0, 0});
    // Reset after the selection is cleared, because a selection report would set the active view
    // and the buttons again.
    m_activeScriptTextView = nullptr;
    switchButtons(m_shotWindowDelegate, {});
}
