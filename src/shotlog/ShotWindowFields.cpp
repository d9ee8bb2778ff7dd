/*
 * Commits what the user enters in the shot window's outlets to the current shot and take. Each
 * handler first checks that the host, the field and the record are there, then validates the
 * entry, writes it through runEdit with an EditJournal, and afterwards lets the host refresh its
 * views. The slate, take and scene handlers can open alerts, so they share m_committing to ignore
 * an editingFinished that arrives while one of them still runs. Notes, wild-track description and
 * shot type need no validation and go through writeOne.
 */
#include "shotlog/ShotWindowFields.h"

#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Slate.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/ShotWindowHost.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CompleteClip.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/TypedNumbers.h"
#include "ui/AlertWindowController.h"
#include "ui/EditJournal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace
{

// A field without a value reads as an empty string, so a shot whose slate was never set compares
// equal to an empty entry.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// Marks a commit as running for its scope.
class Committing
{
public:
    // The destructor writes false, not the earlier value, so two of these must not nest on one
    // flag. The handlers ensure this by testing m_committing before they create one; the
    // destructor then covers each of their early returns.
    explicit Committing(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Committing() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

ShotWindowFields::ShotWindowFields(Production* production, ShotWindowHost* host, QWidget* outlets,
                                   QObject* parent)
    : QObject(parent), m_production(production), m_host(host), m_outlets(outlets)
{
    // Without outlets the field pointers stay null and nothing is connected. findChild also gives
    // null for a name that is absent or belongs to another widget type, which is why each field is
    // tested before use.
    if (!outlets)
        return;
    m_tfSHSlates = outlets->findChild<QLineEdit*>(QStringLiteral("tfSHSlates"));
    m_tfSHSceneNumber = outlets->findChild<QLineEdit*>(QStringLiteral("tfSHSceneNumber"));
    m_tfWildTrackDescription = outlets->findChild<QLineEdit*>(QStringLiteral("tfWildTrackDescription"));
    m_tfSHTake = outlets->findChild<QLineEdit*>(QStringLiteral("tfSHTake"));
    m_tvSHTakeComments = outlets->findChild<QTextEdit*>(QStringLiteral("tvSHTakeComments"));
    m_cmbShotType = outlets->findChild<QComboBox*>(QStringLiteral("cmbShotType"));
    if (m_tfSHSlates)
        connect(m_tfSHSlates, &QLineEdit::editingFinished, this, &ShotWindowFields::slateDidEndEditing);
    if (m_tfSHSceneNumber)
        connect(m_tfSHSceneNumber, &QLineEdit::editingFinished, this,
                &ShotWindowFields::sceneNumberDidEndEditing);
    if (m_tfWildTrackDescription)
        connect(m_tfWildTrackDescription, &QLineEdit::editingFinished, this,
                &ShotWindowFields::wildTrackDescriptionDidEndEditing);
    if (m_tfSHTake)
        connect(m_tfSHTake, &QLineEdit::editingFinished, this, &ShotWindowFields::takeNumberDidEndEditing);
    // QTextEdit has no editingFinished signal, so the end of editing is taken from its focus-out
    // event in eventFilter.
    if (m_tvSHTakeComments)
        m_tvSHTakeComments->installEventFilter(this);
    if (m_cmbShotType)
        connect(m_cmbShotType, &QComboBox::currentIndexChanged, this, &ShotWindowFields::shotTypeDidChange);
}

bool ShotWindowFields::eventFilter(QObject* watched, QEvent* event)
{
    // The filter watches the take notes only. A text view being destroyed loses its focus in the
    // QWidget part of its destructor, when it is no longer a QTextEdit: nothing is read from it then.
    if (event->type() == QEvent::FocusOut && qobject_cast<QTextEdit*>(watched))
        takeNotesDidEndEditing();
    // The event is passed on, not consumed: the text view still has to handle its own loss of
    // focus.
    return QObject::eventFilter(watched, event);
}

bool ShotWindowFields::readOnly() const
{
    // A missing production counts as read-only. The handlers rely on this: they call through
    // m_production only after readOnly() has returned false, so a new use of it belongs behind the
    // same check.
    return !m_production || !m_production->permanentListsWritable();
}

void ShotWindowFields::refocus(QWidget* field)
{
    if (!field)
        return;
    // editingFinished can be emitted while the focus is already leaving the field, so a focus set
    // at once could be lost to that move. Passing the field as context object drops the call if
    // the field is destroyed first.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

// ---- slate ----

QString ShotWindowFields::proposeFreeSlate()
{
    // Starts from the production's next slate for the shoot day, with 0 standing for no day, and
    // steps on while the proposal is taken. The loop also ends on an empty proposal, on one that
    // no longer changes, or at the step limit, so the result is not guaranteed to be free. It is
    // only shown in the field; committing it runs through the full checks again.
    const auto day = m_host->shootingOnShootDay();
    QString proposal = m_production->nextSlateForShootDay(day ? day->shootDayID() : 0);
    for (int step = 0;
         step < MaxSlateProposalSteps && !proposal.isEmpty() && m_production->slateExists(proposal); ++step) {
        const QString next = m_production->nextSlateForSlate(proposal);
        if (next == proposal)
            break;
        proposal = next;
    }
    return proposal;
}

void ShotWindowFields::slateDidEndEditing()
{
    if (m_committing || !m_host || m_host->skipIt() || !m_tfSHSlates)
        return;
    const auto shot = m_host->currentShot();
    if (!shot)
        return;
    Committing committing(m_committing);
    const QString old = text(shot->slates());
    const QString slate = m_tfSHSlates->text().toUpper();
    m_tfSHSlates->setText(slate);
    const bool sceneFieldEnabled = m_tfSHSceneNumber && m_tfSHSceneNumber->isEnabled();
    // The state of the scene field matters only when both slates are empty: if it is enabled the
    // handler leaves silently, if it is disabled the notice below appears. An unchanged slate with
    // text ends at the case-insensitive comparison anyway.
    if (slate == old && sceneFieldEnabled)
        return;
    const QString title = LocalizedStrings::text("SLATE");
    if (slate.isEmpty()) {
        AlertWindowController::notice(title, LocalizedStrings::text("MESSAGE137"));
        m_tfSHSlates->setText(old);
        return;
    }
    // A difference in case alone is not a rename. With "12a" stored, typing "12a" shows "12A" in
    // the field, but nothing is written and no take is renumbered.
    if (slate.compare(old, Qt::CaseInsensitive) == 0)
        return;
    if (readOnly()) {
        m_tfSHSlates->setText(old);
        return;
    }
    // Only replacing an existing slate needs a confirmation; the first slate of a shot is taken
    // without asking.
    if (!old.isEmpty() && !AlertWindowController::question(title, LocalizedStrings::text("MESSAGE137A"))) {
        m_tfSHSlates->setText(old);
        return;
    }
    const auto day = m_host->shootingOnShootDay();
    // The check that includes the shoot day must come first, because a hit there is refused
    // outright. The wider check below, without the day, only leads to a question.
    if (m_production->slateExists(slate, shot->shotID(), day ? day->shootDayID() : 0)) {
        AlertWindowController::notice(title, LocalizedStrings::text("MESSAGE138"));
        m_tfSHSlates->setText(old);
        refocus(m_tfSHSlates);
        return;
    }
    bool continueNumbering = false;
    if (m_production->slateExists(slate, shot->shotID())) {
        if (!AlertWindowController::question(title, LocalizedStrings::text("SHOTUSEDONPREVDAY"))) {
            // Declining to share the slate leaves the shot unchanged and puts a free proposal in
            // the field for the user to accept or edit.
            m_tfSHSlates->setText(proposeFreeSlate());
            refocus(m_tfSHSlates);
            return;
        }
        continueNumbering = true;
    }
    writeSlate(slate, continueNumbering);
}

void ShotWindowFields::writeSlate(const QString& slate, bool continueNumbering)
{
    const auto shot = m_host->currentShot();
    const auto take = m_host->currentTake();
    const QString old = text(shot->slates());
    EditJournal journal;
    const bool written = runEdit(m_production, journal, [&] {
        // When the slate is shared, only the current take is renumbered, to follow the highest
        // number under that slate: if that is 4, the take becomes 5. The number is looked up
        // before the shot itself is saved under the slate.
        if (continueNumbering) {
            if (take) {
                journal.keep(take);
                take->setTakeNumber(m_production->maxTakeNumberForSlate(slate) + 1);
                take->save();
            }
        } else {
            // A new slate: its takes are numbered again from 1, in row order.
            QList<std::shared_ptr<Take>> takes;
            // Several rows can refer to the same take. Each take is collected once, since a second
            // pass over it would shift its number twice.
            for (const auto& row : m_host->takesThisSlate())
                if (row->take() && !takes.contains(row->take()))
                    takes.append(row->take());
            // Read before the loop, because the loop changes the first take too. All takes move by
            // the same amount, so gaps remain: 3, 4, 6 become 1, 2, 4.
            const qint64 first = takes.isEmpty() ? 1 : takes.first()->takeNumber();
            for (const auto& each : takes) {
                journal.keep(each);
                each->setTakeNumber(each->takeNumber() + 1 - first);
                each->save();
            }
        }
        // Each edit here keeps the record in the journal before the first setter touches it, then
        // changes and saves it. New writes should follow that order.
        journal.keep(shot);
        shot->setSlates(slate);
        shot->save();
        // The slate is stored in the shot and also in its Slate records, so both are rewritten in
        // the same edit to stay in agreement.
        QList<std::shared_ptr<Slate>> slates;
        m_production->retainSlates(slates, shot->shotID());
        for (const auto& each : slates) {
            journal.keep(each);
            each->setSlate(slate);
            each->save();
        }
        m_production->releaseSlates(slates, false);
        if (m_host->isWildTrack()) {
            // The two-argument arg() fills both places in one pass, so a percent sequence inside
            // the slate text is not taken for a placeholder.
            const QString description =
                QStringLiteral("%1: %2").arg(LocalizedStrings::text("WILDTRACK"), slate);
            shot->setDescription(description);
            shot->save();
            if (m_tfWildTrackDescription)
                m_tfWildTrackDescription->setText(description);
        }
    });
    if (!written) {
        m_tfSHSlates->setText(old);
        return;
    }
    if (take && m_tfSHTake)
        m_tfSHTake->setText(QString::number(take->takeNumber()));
    const bool hasScenes = !m_host->scenesInShot().isEmpty();
    // A wild track gets its first camera line once it has both a slate and a scene.
    // sceneNumberDidEndEditing makes the same call for the case where the scene comes last.
    if (m_host->isWildTrack() && m_host->cameraLineViews().isEmpty() && hasScenes)
        m_host->addCameraLineCopyingTakes(false);
    if (m_tfSHSceneNumber)
        m_tfSHSceneNumber->setEnabled(true);
    if (m_cmbShotType && !m_host->isWildTrack())
        m_cmbShotType->setEnabled(true);
    if (hasScenes && m_outlets) {
        auto button = [this](const char* name) {
            return m_outlets->findChild<QAbstractButton*>(QString::fromLatin1(name));
        };
        auto label = [this](const char* name) {
            return m_outlets->findChild<QLabel*>(QString::fromLatin1(name));
        };
        m_host->buttonWithLabel(button("cmdAddCameraToShot"), label("lblAddCameraToShot"), true);
        m_host->buttonWithLabel(button("cmdShowCoverage"), label("lblShowCoverage"), true);
    }
    m_host->showTitle();
    m_host->refreshShootDaysWindow();
}

// ---- take number ----

void ShotWindowFields::takeNumberDidEndEditing()
{
    if (m_committing || !m_host || m_host->skipIt() || !m_tfSHTake)
        return;
    const auto take = m_host->currentTake();
    if (!take)
        return;
    Committing committing(m_committing);
    const QString shown = take->displayTakeNumber();
    QString typed = m_tfSHTake->text().trimmed();
    if (typed == shown)
        return;
    // A pick-up's number is shown with its mark; the mark may be typed with it or left out.
    const QString mark = shown.mid(QString::number(take->takeNumber()).size()).trimmed();
    if (!mark.isEmpty() && typed.endsWith(mark, Qt::CaseInsensitive))
        typed = typed.left(typed.size() - mark.size());
    const std::optional<qint64> number = typednumbers::takeNumber(typed);
    const auto refuse = [&](const QString& message) {
        AlertWindowController::notice(LocalizedStrings::text("TAKE"), message);
        m_tfSHTake->setText(shown);
        refocus(m_tfSHTake);
    };
    if (!number) {
        refuse(LocalizedStrings::text("TAKENUMBERRANGE").arg(typednumbers::MostTakeNumber));
        return;
    }
    // Typing the bare number of a marked take lands here: nothing changes, and the display with
    // its mark is restored.
    if (*number == take->takeNumber() || readOnly()) {
        m_tfSHTake->setText(shown);
        return;
    }
    // Borrowing is given the matching release function, so the exits below have no release call of
    // their own, unlike the scene handler with its giveBack.
    Borrowing<Take> takes(m_production, &ProductionCache::releaseTakes);
    m_production->retainTakes(takes.records(), take->shotID());
    // The loaded list can contain the current take itself, so it is excluded by its ID and not by
    // comparing pointers.
    const bool used = std::any_of(takes.records().cbegin(), takes.records().cend(), [&](const auto& other) {
        return other && other->takeID() != take->takeID() && other->takeNumber() == *number;
    });
    if (used) {
        refuse(LocalizedStrings::text("TAKENUMBERUSED").arg(*number));
        return;
    }
    EditJournal journal;
    if (!runEdit(m_production, journal, [&] {
            journal.keep(take);
            take->setTakeNumber(*number);
            take->save();
        })) {
        m_tfSHTake->setText(shown);
        return;
    }
    // Asked for again after the write, so that the field shows the new number together with any
    // mark, even if the mark was not typed.
    m_tfSHTake->setText(take->displayTakeNumber());
    // The lists, the pane's marks of the take and the title name the take by its new number.
    if (m_host->takeRolling())
        m_host->refreshTakes();
    else
        m_host->fillWindow();
    m_host->showTitle();
    m_host->refreshShootDaysWindow();
    m_host->refreshShotWindows();
}

// ---- scene number ----

void ShotWindowFields::sceneNumberDidEndEditing()
{
    if (m_committing || !m_host || m_host->skipIt() || !m_tfSHSceneNumber)
        return;
    const QString typed = m_tfSHSceneNumber->text();
    const auto shot = m_host->currentShot();
    if (typed.isEmpty() || !shot)
        return;
    Committing committing(m_committing);
    if (readOnly()) {
        m_tfSHSceneNumber->clear();
        return;
    }
    QList<std::shared_ptr<Scene>> scenes;
    m_production->retainScenesCurrent(scenes);
    // The scenes are returned by hand, so each exit from here on must call giveBack until they are
    // handed back for good further down.
    auto giveBack = [&] { m_production->releaseScenes(scenes, false); };
    auto refuse = [&](const char* message) {
        AlertWindowController::notice(LocalizedStrings::text("MESSAGE1017TITLE"),
                                      LocalizedStrings::text(message));
        m_tfSHSceneNumber->clear();
        refocus(m_tfSHSceneNumber);
    };
    std::shared_ptr<Scene> scene;
    for (const auto& each : scenes) {
        if (text(each->sceneNumber()).compare(typed, Qt::CaseInsensitive) == 0) {
            scene = each;
            break;
        }
    }
    const QList<std::shared_ptr<ShotScene>> inShot = m_host->scenesInShot();
    const bool alreadyInShot = scene && std::any_of(inShot.begin(), inShot.end(), [&](const auto& shotScene) {
                                   return shotScene->sceneID() == scene->sceneID();
                               });
    // The order matters: a missing scene has to be caught before its included flag is read.
    // alreadyInShot is false when there is no scene.
    const char* refusal = !scene                       ? "MESSAGE1017"
                          : scene->includedFlag() == 0 ? "MESSAGE1017A"
                          : alreadyInShot              ? "MESSAGE1017B"
                                                       : nullptr;
    if (refusal) {
        refuse(refusal);
        giveBack();
        return;
    }
    const auto columns = m_host->cameraLineViews();
    // Columns without a camera line do not count. One line with parts is enough to require the
    // user's consent before the parts are deleted.
    const bool marked =
        std::any_of(columns.begin(), columns.end(), [](const CameraLineViewController* column) {
            return column->cameraLine() && !column->cameraLine()->cameraLineParts().isEmpty();
        });
    if (marked) {
        if (!AlertWindowController::question(LocalizedStrings::text("MESSAGE82TITLE"),
                                             LocalizedStrings::text("MESSAGE131"))) {
            // Emptied, so that leaving the field does not ask again.
            m_tfSHSceneNumber->clear();
            giveBack();
            return;
        }
        m_host->deleteCameraLineParts();
    }
    QList<std::shared_ptr<ScriptPart>> parts;
    m_production->retainScriptParts(parts, scene->sceneID());
    const bool hasParts = !parts.isEmpty();
    m_production->releaseScriptParts(parts, false);
    if (!hasParts) {
        refuse("MESSAGE1017A");
        giveBack();
        return;
    }
    // The ID and number are copied out first, so nothing after giveBack uses the borrowed scene.
    const qint64 sceneID = scene->sceneID();
    const QString sceneNumber = text(scene->sceneNumber());
    giveBack();
    // The new scene goes behind the highest order in use, not behind the count: orders 1, 2, 4
    // give 5, and a shot without scenes gives 1.
    qint64 highest = 0;
    for (const auto& shotScene : inShot)
        highest = std::max(highest, shotScene->shotOrder());
    auto shotScene = std::make_shared<ShotScene>();
    shotScene->setShotID(shot->shotID());
    shotScene->setSceneID(sceneID);
    shotScene->setSceneNumber(sceneNumber);
    shotScene->setShotOrder(highest + 1);
    EditJournal journal;
    if (!runEdit(m_production, journal, [&] { shotScene->insertIntoDatabase(m_production); }))
        return;
    // The host learns of the scene only after the insert has succeeded; a failed write returns
    // above and leaves its list as it was.
    m_host->appendShotScene(shotScene);
    if (QList<std::shared_ptr<Scene>>* held = m_host->tmpScenes())
        m_production->retainScene(*held, sceneID);
    m_tfSHSceneNumber->clear();
    if (m_host->isWildTrack() && m_host->cameraLineViews().isEmpty())
        m_host->addCameraLineCopyingTakes(false);
    m_host->fillWindow();
    // The emptied field takes the focus back, so several scenes can be entered one after another.
    refocus(m_tfSHSceneNumber);
}

// ---- descriptions, notes, shot type ----

void ShotWindowFields::wildTrackDescriptionDidEndEditing()
{
    if (!m_host || m_host->skipIt() || !m_tfWildTrackDescription)
        return;
    writeOne(m_host->currentShot(),
             [this](Shot& shot) { shot.setDescription(m_tfWildTrackDescription->text()); });
}

void ShotWindowFields::takeNotesDidEndEditing()
{
    if (!m_host || !m_tvSHTakeComments)
        return;
    writeOne(m_host->currentTake(),
             [this](Take& take) { take.setTakeNotes(m_tvSHTakeComments->toPlainText()); });
}

void ShotWindowFields::shotTypeDidChange(int index)
{
    // currentIndexChanged is also emitted when code sets the index, so without the skipIt check
    // filling the window would write to the shot.
    if (!m_host || m_host->skipIt())
        return;
    writeOne(m_host->currentShot(), [index](Shot& shot) {
        // Any other index, such as the -1 Qt reports for no selection, leaves the type as it is,
        // though the record is still saved.
        if (index == 0)
            shot.setShotType(QStringLiteral("Regular"));
        else if (index == 1)
            shot.setShotType(QStringLiteral("Retake"));
    });
}

// The template can live in this source file because it is instantiated only here, for Shot and
// Take. A null record, such as no current take, makes the call do nothing, so callers need not
// test for it. The change runs inside the edit, after the record has been kept.
template <class R, class Change>
void ShotWindowFields::writeOne(const std::shared_ptr<R>& record, Change change)
{
    if (!record || readOnly())
        return;
    EditJournal journal;
    runEdit(m_production, journal, [&] {
        journal.keep(record);
        change(*record);
        record->save();
    });
}
