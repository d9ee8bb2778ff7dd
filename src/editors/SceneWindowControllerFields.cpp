// The scene window's edits of the scene's own values: the end-of-edit rules of its fields and
// notes, the choices of its boxes, omitting or including the scene and crediting it.
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "editors/SceneScriptPartsPanel.h"
#include "editors/SceneWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "queries/DayListEdits.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"
#include "store/TypedNumbers.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditorTexts.h"
#include "ui_SceneWindowController.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <optional>

using editors::messageWith;
using editors::shortDateText;
using editors::text;

namespace
{

// Today as dates are stored, "MM/dd/yyyy".
QString storedToday()
{
    return Utilities::dateStringForTransportingFromDate(QDateTime::currentDateTime());
}

// Run with a single button, so there is no answer to read and the caller simply goes on once the
// message is gone.
void notice(const char* titleKey, const QString& message)
{
    AlertWindowController::run(LocalizedStrings::text(titleKey), message, LocalizedStrings::text("OK"));
}

// The eighths of a typed pages text: "1 3/8" is 11, "3/8" 3, "5" 5, "" 0; none for more than two
// pieces, a piece that is no whole number or more eighths than a scene can hold.
std::optional<qint64> eighthsOfPagesText(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return 0;
    // A single space is the separator, so "1  3/8" with two spaces splits into three pieces, the
    // middle one empty, and is refused like any other text of three pieces.
    const QStringList pieces = typed.trimmed().split(QLatin1Char(' '));
    const auto beforeSlash = [](const QString& piece) {
        // Only the part before the first slash is read, and a piece without a slash is read whole.
        // That is why "3/8" gives 3 and a lone "5" means five eighths, not five pages.
        return typednumbers::eighths(piece.section(QLatin1Char('/'), 0, 0));
    };
    std::optional<qint64> eighths;
    // With two pieces the first counts whole pages of eight eighths: "1 3/8" gives 1 * 8 + 3 = 11.
    // If either piece is unreadable the result stays unset and the whole text is refused.
    if (pieces.size() == 2) {
        const std::optional<qint64> pages = typednumbers::eighths(pieces.at(0));
        const std::optional<qint64> rest = beforeSlash(pieces.at(1));
        if (pages && rest)
            eighths = *pages * 8 + *rest;
    } else if (pieces.size() == 1) {
        eighths = beforeSlash(pieces.at(0));
    }
    // The limit is tested on the finished sum, because the pages are multiplied by eight after
    // they were read and can pass it even when both pieces were acceptable alone.
    if (!eighths || *eighths > typednumbers::MostEighths)
        return std::nullopt;
    return eighths;
}

} // namespace

// Finds the setter that belongs to the view, saves through it, then compares the scene with what
// was typed. The comparison is how a write that did not happen is noticed, since saveScene returns
// nothing.
void SceneWindowController::noteDidEndEditing(QPlainTextEdit* view)
{
    if (!m_scene)
        return;
    const QString typed = view->toPlainText();
    using Setter = void (Scene::*)(const record::Text&);
    // Pairs each note view with its setter, so one save serves all nine. A new note needs an entry
    // here, one in the stored list below and one in noteViews().
    const QList<QPair<QPlainTextEdit*, Setter>> fields = {{m_ui->tfSlug, &Scene::setSlug},
                                                          {m_ui->tfExtras, &Scene::setExtrasNotes},
                                                          {m_ui->tfSet, &Scene::setSetNotes},
                                                          {m_ui->tfEffects, &Scene::setEffectNotes},
                                                          {m_ui->tfTransition, &Scene::setTransitionNotes},
                                                          {m_ui->tfTracking, &Scene::setTrackingNotes},
                                                          {m_ui->tfEditorNotes, &Scene::setEditorNotes},
                                                          {m_ui->tfOweNotes, &Scene::setOweNotes},
                                                          {m_ui->tfQuestions, &Scene::setQuestions}};
    for (const auto& [field, setter] : fields)
        if (field == view) {
            // The setter is copied into the lambda under its own name because a C++17 lambda
            // cannot capture a structured binding directly.
            saveScene([&typed, setter = setter](Scene& scene) { (scene.*setter)(typed); });
            break;
        }
    // A note that could not be written shows the stored one again.
    const QList<record::Text> stored = {
        m_scene->slug(),        m_scene->extrasNotes(),     m_scene->setNotes(),
        m_scene->effectNotes(), m_scene->transitionNotes(), m_scene->trackingNotes(),
        m_scene->editorNotes(), m_scene->oweNotes(),        m_scene->questions()};
    // The position in noteViews() picks the stored text, so the list above must keep exactly the
    // order of noteViews(); a swapped pair would put one note's text into another's view.
    const qsizetype at = noteViews().indexOf(view);
    // The view is reset only when the texts differ. setPlainText drops the undo history and moves
    // the cursor, which a successful save should not cost the user.
    if (at >= 0 && text(stored.at(at)) != typed)
        view->setPlainText(text(stored.at(at)));
}

// Entry point for every line field, including the line edits inside the location and act boxes. It
// settles the guards once and hands over to one rule per field, so the rules themselves can count
// on a scene that is shown and a production that may be changed.
void SceneWindowController::controlTextDidEndEditing(QLineEdit* field)
{
    if (!m_scene || m_skipIt || m_ending)
        return;
    // Nothing is written to a production that may not be changed, and nothing is asked: what was
    // typed gives way to the stored values at once.
    if (readOnly()) {
        // Qt sets the modified flag when the user types and clears it on setText, so merely
        // passing through a field does not reload the scene.
        if (field->isModified())
            showSceneAgain();
        return;
    }
    // Stays raised until the chosen rule returns. A rule that opens an alert takes the focus from
    // the field, which ends its edit a second time; that nested call returns at the guard above.
    m_ending = true;
    const QString typed = field->text();
    if (field == m_ui->tfSceneNumber) {
        sceneNumberDidEndEditing();
    } else if (field == m_ui->tfScriptPageNumber) {
        scriptPageNumberDidEndEditing();
    } else if (field == m_ui->tfScriptDay) {
        scriptDayDidEndEditing();
    } else if (field == m_ui->tfScriptDate) {
        scriptDateDidEndEditing();
    } else if (field == m_ui->tfScriptedEighths || field == m_ui->tfScriptedPages) {
        scriptedLengthDidEndEditing(field);
    } else if (field == m_ui->cmbLocationDescription->lineEdit()) {
        locationDidEndEditing();
    } else if (field == m_ui->cmbAct->lineEdit()) {
        actDidEndEditing();
    } else if (field == m_ui->tfScriptTime) {
        saveScene([&typed](Scene& scene) { scene.setScriptTime(typed); });
    } else if (field == m_ui->tfExtension) {
        // The save comes first: neither the heading part nor the list row is handed the new
        // extension by the calls that follow.
        saveScene([&typed](Scene& scene) { scene.setExtension(typed.toUpper()); });
        m_scriptPartsPanel->createSceneHeadingScriptPart();
        refreshSceneInScenesListForColumn(QStringLiteral("extension"));
    } else if (field == m_ui->tfEstimatedMinutes || field == m_ui->tfEstimatedSeconds) {
        runningTimeDidEndEditing(m_ui->tfEstimatedMinutes, m_ui->tfEstimatedSeconds, true);
    } else if (field == m_ui->tfActualMinutes || field == m_ui->tfActualSeconds) {
        runningTimeDidEndEditing(m_ui->tfActualMinutes, m_ui->tfActualSeconds, false);
    }
    m_ending = false;
}

// Handles a minutes and seconds pair as one value, whichever of the two was edited; `estimated`
// tells which of the scene's two times receives the total.
void SceneWindowController::runningTimeDidEndEditing(QLineEdit* minutes, QLineEdit* seconds, bool estimated)
{
    // Text that is no number becomes 0, because toLongLong returns 0 when it cannot convert. An
    // emptied field therefore shows "0" rather than staying blank.
    for (QLineEdit* field : {minutes, seconds})
        field->setText(QString::number(field->text().toLongLong()));
    // Seconds past a whole minute move into the minutes; exactly 60 stays as typed.
    const qint64 typedSeconds = seconds->text().toLongLong();
    // Example: 2 minutes and 75 seconds become 3 and 15, a total of 195 seconds. With 2 and 60
    // nothing moves, and the total is still 180.
    if (typedSeconds > 60) {
        minutes->setText(QString::number(minutes->text().toLongLong() +
                                         Toolkit::stringWithMin(typedSeconds).toLongLong()));
        seconds->setText(Toolkit::stringWithSec(typedSeconds));
    }
    const auto total = float(minutes->text().toLongLong() * 60 + seconds->text().toLongLong());
    populateVariance();
    saveScene([total, estimated](Scene& scene) {
        if (estimated)
            scene.setEstimatedRunningTime(total);
        else
            scene.setActualRunningTime(total);
    });
    refreshSceneInScenesListForColumn(QStringLiteral("estimatedMinSec"));
    if (m_documentDelegate)
        m_documentDelegate->fillStatistics();
}

// Restores the text first, so that ending the edit again without typing meets the stored value and
// not the refused one.
void SceneWindowController::refuseEdit(QLineEdit* field, const QString& stored)
{
    field->setText(stored);
    // The focus is set from a zero timer because the field is still losing it while this runs. The
    // guarded pointer covers a field destroyed before the timer fires, and `this` as context drops
    // the call if the controller is gone.
    QPointer<QLineEdit> again(field);
    QTimer::singleShot(0, this, [again] {
        if (again)
            again->setFocus();
    });
}

// Callers pass a positive count and let the type give the direction: 1 for a scene added or
// included, 2 for one omitted, 3 for a longer and 4 for a shorter length. Call it inside
// runCommand together with the scene's own save, so that the log entry and the scene are kept or
// rolled back as one.
void SceneWindowController::insertEighthsChange(qint64 changeType, qint64 eighths,
                                                const std::shared_ptr<ShootDay>& day)
{
    EighthsChanged change;
    // The number is taken from the scene as it stands now, so a scene that is being numbered must
    // have its new number set before this is called.
    change.setSceneNumber(m_scene->sceneNumber());
    change.setChangeType(changeType);
    change.setEighths(eighths);
    change.setMethod(QStringLiteral("M"));
    change.setShootDayID(day ? day->shootDayID() : 0);
    change.setChangeDate(day ? day->shootDate() : record::Text(storedToday()));
    change.setScriptRevisionID(m_scene->scriptRevisionID());
    change.insertIntoDatabase(m_production);
}

// Three outcomes: an unchanged number is just saved, a change to a numbered or current scene
// renumbers it along with its history, and a first number turns a wish-list scene into a current
// one. The questions and refusals come before any write.
void SceneWindowController::sceneNumberDidEndEditing()
{
    QLineEdit* field = m_ui->tfSceneNumber;
    const QString typed = field->text().trimmed().toUpper();
    field->setText(typed);
    const QString old = text(m_scene->sceneNumber());
    // The comparison follows trimming and upper-casing, so typing " 12a " over a stored "12A"
    // counts as no change and asks nothing.
    if (typed == old) {
        saveScene([](Scene&) {});
        return;
    }
    // NO is the first button here, so an answer of 1 means the change was declined, the reverse of
    // the YES-first questions elsewhere in these rules. A scene without a number yet is not asked.
    if (!old.isEmpty() && AlertWindowController::run(
                              LocalizedStrings::text("MESSAGE98TITLE"), LocalizedStrings::text("MESSAGE98A"),
                              LocalizedStrings::text("NO"), LocalizedStrings::text("YES")) == 1) {
        refuseEdit(field, old);
        return;
    }
    // A number a current scene bears already is refused, also for a wish-list scene's first one.
    if (!typed.isEmpty() && m_production->sceneNumberInUse(typed)) {
        notice("MESSAGE98TITLE", messageWith("MESSAGE98", typed));
        refuseEdit(field, old);
        return;
    }
    // What is left for the code below this branch is exactly one case: no old number, a typed one,
    // and a scene whose current version flag is 0.
    if (!old.isEmpty() || typed.isEmpty() || m_scene->currentVersionFlag() != 0) {
        const bool renumbered = runCommand("scene_renumber", [&](auto& touched) {
            // The eighths history of the old number follows the scene to its new one.
            if (!old.isEmpty()) {
                Borrowing<EighthsChanged> history(m_production, &ProductionCache::releaseEighthsChangeds);
                // The records are fetched and named in `touched` before the update runs, so that a
                // refused update can already have them read again.
                m_production->retainEighthsChangeds(history.records(), old);
                for (const auto& change : history.records())
                    touched.push_back([change, production = m_production] {
                        // The lambda holds its own shared pointer to the record, which keeps it
                        // alive after the borrowed list has gone out of scope.
                        DayListEdits::reread(change, change->eighthsChangedID(), production);
                    });
                m_production->updateEighthsChangesForSceneNumber(old, typed);
            }
            m_scene->setSceneNumber(typed);
            m_scene->save();
        });
        // After a refusal the scene has its stored values back, so the field is filled from the
        // scene and not from what was typed.
        if (!renumbered) {
            field->setText(text(m_scene->sceneNumber()));
            return;
        }
        refreshSceneInScenesListForColumn(QStringLiteral("sceneNumber"));
        if (m_documentDelegate)
            m_documentDelegate->fillStatistics();
        window()->setWindowTitle(windowTitleForDocumentDisplayName());
        return;
    }
    // A wish-list scene given its first number becomes the last current scene, one eighth long.
    const bool numbered = runCommand("wish_scene_numbered", [&](auto&) {
        Scene& s = *m_scene;
        s.setCurrentVersionFlag(1);
        s.setSortOrder(m_production->newSceneSortOrder());
        s.setScriptedEighths(1);
        // Number and length must be in place before insertEighthsChange below, which copies the
        // scene's number into the log. The logged single eighth matches the length set here, so
        // log and scene agree from the start.
        s.setSceneNumber(typed);
        s.save();
        const auto& days = m_production->shootDays();
        // The addition is logged on the last shoot day in the list; with no shoot days it gets day
        // 0 and today's date.
        insertEighthsChange(1, 1, days.isEmpty() ? nullptr : days.last());
    });
    if (!numbered) {
        field->setText(text(m_scene->sceneNumber()));
        return;
    }
    notice("MESSAGE1009TITLE", messageWith("MESSAGE1009", typed));
    if (m_documentDelegate) {
        // The scene leaves the wish list on show.
        if (m_documentDelegate->currentScenesList() == 3)
            m_documentDelegate->rereadSceneList();
        else
            m_documentDelegate->refreshScenes();
        m_documentDelegate->fillStatistics();
    }
    // The scene has changed from wish-list to current, which affects more than its number, so the
    // whole window is filled again.
    showSceneAgain();
}

void SceneWindowController::scriptPageNumberDidEndEditing()
{
    const QString typed = m_ui->tfScriptPageNumber->text();
    // Compared before the command, since afterwards the stored page equals the typed one. An
    // unchanged page still runs the command, which fills parts that have no page yet; only the
    // message is left out.
    const bool changed = text(m_scene->scriptPageNumber()) != typed;
    const bool saved = runCommand("scene_page_number", [&](auto& touched) {
        // Parts without a page, and the first part whatever its page, take the scene's page.
        const QList<std::shared_ptr<ScriptPart>>& parts = m_scriptPartsPanel->scriptParts();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const auto& part = parts.at(i);
            // Example: with parts on pages "12", "" and "14", typing "13" gives "13", "13" and
            // "14". Later parts that have a page of their own keep it.
            if (i != 0 && !text(part->pageNumber()).isEmpty())
                continue;
            // Each part is named before it is altered, so a failure in its own save or in a later
            // one still brings its stored page back.
            touched.push_back([part, production = m_production] {
                DayListEdits::reread(part, part->scriptPartID(), production);
            });
            part->setPageNumber(typed);
            part->save();
        }
        m_scene->setScriptPageNumber(typed);
        m_scene->save();
    });
    if (!saved) {
        m_ui->tfScriptPageNumber->setText(text(m_scene->scriptPageNumber()));
        return;
    }
    if (changed)
        notice("MESSAGE1009TITLE", messageWith("MESSAGE1009", m_ui->tfSceneNumber->text()));
}

// Moving a scene to another script day makes it adopt that day's date and weekday, so scenes of
// one day stay together. Nothing is asked, and the other scenes of the day are not written.
void SceneWindowController::scriptDayDidEndEditing()
{
    const QString day = m_ui->tfScriptDay->text().toUpper();
    m_ui->tfScriptDay->setText(day);
    // The scene takes the date and weekday of the first current scene of that day in script order.
    QString date;
    qint64 weekday = m_scene->scriptDayOfWeek();
    bool found = false;
    {
        // The inner block ends the borrowing before the scene is saved; only the date and the
        // weekday are carried out of it.
        Borrowing<Scene> current(m_production, &ProductionCache::releaseScenes);
        m_production->retainScenesCurrent(current.records());
        record::stableSort(current.records(), &Scene::sortBySortOrder);
        for (const auto& other : current.records()) {
            // The shown scene still stores its old day at this point, so it is compared under the
            // typed one. If it comes first in script order among the scenes of that day, it keeps
            // its own date and weekday.
            const QString otherDay = other->sceneID() == m_scene->sceneID() ? day : text(other->scriptDay());
            if (otherDay != day)
                continue;
            found = true;
            const QString stored = text(other->scriptDate());
            // A stored text that is no valid date is taken over as an empty one, so a malformed
            // value does not spread to another scene. The weekday is taken over either way.
            date = QDate::fromString(stored, QStringLiteral("MM/dd/yyyy")).isValid() ? stored : QString();
            weekday = other->scriptDayOfWeek();
            break;
        }
    }
    saveScene([&](Scene& scene) {
        scene.setScriptDay(day);
        // Without a match, as for a wish-list scene given a day that no current scene has, only
        // the day changes and the scene keeps its date and weekday.
        if (found) {
            scene.setScriptDate(date);
            scene.setScriptDayOfWeek(weekday);
        }
    });
    // Both boxes are filled from the scene after the save, not from the values found above, so
    // they show what it really holds. A weekday outside the box's entries shows as no choice.
    m_ui->tfScriptDate->setText(shortDateText(text(m_scene->scriptDate())));
    const qint64 shown = m_scene->scriptDayOfWeek();
    m_ui->cmbScriptDayOfWeek->setCurrentIndex(
        shown >= 0 && shown < m_ui->cmbScriptDayOfWeek->count() ? int(shown) : -1);
    refreshSceneInScenesListForColumn(QStringLiteral("scriptDay"));
}

void SceneWindowController::scriptDateDidEndEditing()
{
    const QString typed = m_ui->tfScriptDate->text().trimmed();
    // Clearing the date concerns this scene alone: its weekday stays, and the other scenes of the
    // same script day keep their dates.
    if (typed.isEmpty()) {
        saveScene([](Scene& scene) { scene.setScriptDate(QString()); });
        return;
    }
    const QDateTime date = Utilities::dateFromShortDateText(typed);
    if (!date.isValid()) {
        // The message shows the form a date takes here.
        notice("MESSAGE99TITLE", messageWith("MESSAGE81", Utilities::shortDateExample()));
        m_ui->tfScriptDate->setText(shortDateText(text(m_scene->scriptDate())));
        return;
    }
    // Typed and shown dates follow the user's locale, while the stored form is fixed.
    // scriptDayDidEndEditing parses that same form, so the two patterns must stay equal.
    const QString stored = date.toString(QStringLiteral("MM/dd/yyyy"));
    const qint64 weekday = Toolkit::weekDayForDate(date);
    m_ui->tfScriptDate->setText(QLocale().toString(date.date(), QLocale::ShortFormat));
    // Every current scene of the same script day shares the date.
    runCommand("scene_script_date", [&](auto& touched) {
        Borrowing<Scene> current(m_production, &ProductionCache::releaseScenes);
        m_production->retainScenesCurrent(current.records());
        const record::Text day = m_scene->scriptDay();
        for (const auto& other : current.records()) {
            // The shown scene is left out here and written through m_scene after the loop. A
            // wish-list scene is not among the current ones and would otherwise not be written at
            // all.
            if (other->sceneID() == m_scene->sceneID() || text(other->scriptDay()) != text(day))
                continue;
            touched.push_back([other, production = m_production] {
                DayListEdits::reread(other, other->sceneID(), production);
            });
            other->setScriptDate(stored);
            other->setScriptDayOfWeek(weekday);
            other->save();
        }
        m_scene->setScriptDate(stored);
        m_scene->setScriptDayOfWeek(weekday);
        m_scene->save();
    });
    // Repeats the display from the scene itself, so after a refused command the field and the
    // weekday box return to the stored values.
    m_ui->tfScriptDate->setText(shortDateText(text(m_scene->scriptDate())));
    const qint64 shown = m_scene->scriptDayOfWeek();
    m_ui->cmbScriptDayOfWeek->setCurrentIndex(
        shown >= 0 && shown < m_ui->cmbScriptDayOfWeek->count() ? int(shown) : -1);
}

// Either field may be edited; the text of that one is turned into eighths and both are then
// rewritten from the result. The scene, its possible first estimate and the log entry are written
// in one command.
void SceneWindowController::scriptedLengthDidEndEditing(QLineEdit* field)
{
    // A length that is no whole number of eighths from 0 is refused: nothing is logged or saved.
    // An emptied field is a length of 0.
    std::optional<qint64> typed = 0;
    if (field == m_ui->tfScriptedPages)
        typed = eighthsOfPagesText(m_ui->tfScriptedPages->text());
    else if (!m_ui->tfScriptedEighths->text().trimmed().isEmpty())
        typed = typednumbers::eighths(m_ui->tfScriptedEighths->text());
    if (!typed) {
        const qint64 stored = m_scene->scriptedEighths();
        notice("SCRIPTED",
               field == m_ui->tfScriptedPages
                   ? messageWith("PAGESRANGE", Toolkit::stringWithPages(typednumbers::MostEighths))
                   : messageWith("EIGHTHSRANGE", QString::number(typednumbers::MostEighths)));
        m_ui->tfScriptedEighths->setText(QString::number(stored));
        m_ui->tfScriptedPages->setText(Toolkit::stringWithPages(stored));
        // The field already shows the stored length from the lines above, so this call only serves
        // to bring the focus back.
        refuseEdit(field, field->text());
        return;
    }
    const qint64 length = *typed;
    m_ui->tfScriptedEighths->setText(QString::number(length));
    m_ui->tfScriptedPages->setText(Toolkit::stringWithPages(length));
    // A scene without an estimate is estimated at 7.5 seconds an eighth.
    const bool estimate = m_scene->estimatedRunningTime() == 0;
    // Whole-number division drops the half second: 3 eighths give 180 / 8 = 22 seconds, and 11
    // eighths give 660 / 8 = 82. Only a scene whose estimate is 0 takes this value, so an estimate
    // entered earlier is not overwritten.
    const qint64 estimated = length * 60 / 8;
    if (estimate) {
        m_ui->tfEstimatedMinutes->setText(Toolkit::stringWithMin(estimated));
        m_ui->tfEstimatedSeconds->setText(Toolkit::stringWithSec(estimated));
    }
    populateVariance();
    // The change is logged on the unit's shoot day of today, or else on the unit's last one. If
    // the unit has neither, the day stays null and insertEighthsChange falls back to day 0.
    const qint64 unit = m_production->unitID();
    std::shared_ptr<ShootDay> day = m_production->shootDayForDate(storedToday(), unit);
    if (!day)
        day = m_production->lastShootDayForUnitID(unit);
    // Read before the command overwrites it, because the log needs the difference. From 8 to 11
    // eighths logs type 3 with 3, from 11 back to 8 logs type 4 with 3, and an equal length logs
    // nothing.
    const qint64 old = m_scene->scriptedEighths();
    const bool saved = runCommand("scene_scripted_length", [&](auto&) {
        if (length > old)
            insertEighthsChange(3, length - old, day);
        else if (length < old)
            insertEighthsChange(4, old - length, day);
        if (estimate)
            m_scene->setEstimatedRunningTime(float(estimated));
        m_scene->setScriptedEighths(length);
        m_scene->save();
    });
    if (!saved) {
        // Several fields were already rewritten before the command ran, so the whole scene is
        // shown again instead of just the edited field.
        showSceneAgain();
        return;
    }
    setEighthsCreditedColor();
    refreshSceneInScenesListForColumn(QStringLiteral("scriptedEighths"));
    if (m_documentDelegate)
        m_documentDelegate->fillStatistics();
}

// A location the production does not know is added only after the user agrees; a known one is
// looked up. Whenever the scene's location changes, the heading part is rebuilt after the save.
void SceneWindowController::locationDidEndEditing()
{
    QComboBox* combo = m_ui->cmbLocationDescription;
    const QString typed = combo->currentText();
    if (typed.isEmpty()) {
        // An emptied box does not remove the scene's location: this save sets nothing, and the
        // stored ID remains.
        saveScene([](Scene&) {});
        return;
    }
    const QString upper = typed.toUpper();
    if (!m_production->sceneLocationAlreadyInUse(upper)) {
        const int answer = AlertWindowController::run(
            LocalizedStrings::text("NEWLOCATION"), messageWith("NEWLOCATIONMESSAGE", upper),
            LocalizedStrings::text("YES"), LocalizedStrings::text("NO"));
        if (answer != 1) {
            const auto present = m_production->sceneLocationForID(m_scene->sceneLocationID());
            // The box's positions are those of sceneLocations(), here as in
            // comboBoxSelectionDidChange. Filling the box in another order would select and store
            // the wrong location.
            combo->setCurrentIndex(present ? int(m_production->sceneLocations().indexOf(present)) : -1);
            if (!present)
                combo->setEditText(QString());
            QPointer<QComboBox> again(combo);
            QTimer::singleShot(0, this, [again] {
                if (again)
                    again->setFocus();
            });
            return;
        }
        qint64 locationID = 0;
        // A failed insert or an ID of 0 ends the rule before the scene is touched, so no scene can
        // point to a location that was not created.
        if (!runGuarded([&] { locationID = m_production->addSceneLocation(upper); }) || locationID == 0)
            return;
        fillComboBoxes();
        // Selecting the new entry in code must not count as a choice by the user; the flag makes
        // comboBoxSelectionDidChange return, and the one save below does the writing.
        m_skipIt = true;
        const auto added = m_production->sceneLocationForID(locationID);
        combo->setCurrentIndex(added ? int(m_production->sceneLocations().indexOf(added)) : -1);
        m_skipIt = false;
        saveScene([locationID](Scene& scene) { scene.setSceneLocationID(locationID); });
        m_scriptPartsPanel->createSceneHeadingScriptPart();
        refreshSceneInScenesListForColumn(QStringLiteral("locationTitle"));
        return;
    }
    const auto location = m_production->sceneLocationForLocation(typed);
    if (!location)
        return;
    // Leaving the box with the same location neither writes the scene nor rebuilds its heading.
    if (location->sceneLocationID() == m_scene->sceneLocationID())
        return;
    saveScene([&location](Scene& scene) { scene.setSceneLocationID(location->sceneLocationID()); });
    m_scriptPartsPanel->createSceneHeadingScriptPart();
    if (m_documentDelegate)
        m_documentDelegate->refreshScenes();
}

void SceneWindowController::actDidEndEditing()
{
    QComboBox* combo = m_ui->cmbAct;
    const QString typed = combo->currentText();
    if (typed == text(m_scene->act()))
        return;
    QString act = typed;
    // An act found as typed is used as it is. Otherwise its upper-case form is looked for and
    // added if absent: "two" selects an existing "TWO" instead of making a second act. Unlike a
    // new location, a new act is not asked about.
    if (!typed.isEmpty() && !m_production->acts().contains(typed)) {
        act = typed.toUpper();
        if (!m_production->acts().contains(act))
            m_production->acts().append(act);
        fillComboBoxes();
    }
    // Both the selection and the text are set under the flag, so the box does not trigger a save
    // of its own before the one below.
    m_skipIt = true;
    combo->setCurrentIndex(act.isEmpty() ? -1 : int(m_production->acts().indexOf(act)));
    combo->setEditText(act);
    m_skipIt = false;
    saveScene([&act](Scene& scene) { scene.setAct(act); });
    // The script tab's heading names the act.
    m_scriptPartsPanel->prepScript();
    m_scriptPartsPanel->setPartButtons();
    if (m_documentDelegate)
        m_documentDelegate->refreshScenes();
}

// Writes a choice made from a box's list; text typed into the location and act boxes goes through
// controlTextDidEndEditing instead. An index of -1, an emptied selection, writes nothing.
void SceneWindowController::comboBoxSelectionDidChange(QComboBox* comboBox, int index)
{
    if (m_skipIt || !m_scene || !m_production || readOnly() || index < 0)
        return;
    const int list = m_documentDelegate ? m_documentDelegate->currentScenesList() : 0;
    // A choice is written only while the document shows list 1 or 3. Without a document delegate
    // the list counts as 0, so nothing is written then either.
    if (list != 1 && list != 3)
        return;
    Production& production = *m_production;
    bool refresh = true;
    if (comboBox == m_ui->cmbRevisionDescription) {
        if (index >= production.scriptRevisions().size())
            return;
        // The position only serves to find the record; what the scene stores is the record's ID,
        // which stays right when the list is later filled in another order.
        const qint64 key = production.scriptRevisions().at(index)->scriptRevisionID();
        saveScene([key](Scene& scene) { scene.setScriptRevisionID(key); });
    } else if (comboBox == m_ui->cmbAct) {
        if (index >= production.acts().size())
            return;
        const QString act = production.acts().at(index);
        saveScene([&act](Scene& scene) { scene.setAct(act); });
        m_scriptPartsPanel->prepScript();
        m_scriptPartsPanel->setPartButtons();
    } else if (comboBox == m_ui->cmbIntExtDescription) {
        if (index >= production.intExts().size())
            return;
        const qint64 key = production.intExts().at(index)->intExtID();
        saveScene([key](Scene& scene) { scene.setIntExtID(key); });
        m_scriptPartsPanel->createSceneHeadingScriptPart();
    } else if (comboBox == m_ui->cmbLocationDescription) {
        if (index >= production.sceneLocations().size())
            return;
        const qint64 key = production.sceneLocations().at(index)->sceneLocationID();
        saveScene([key](Scene& scene) { scene.setSceneLocationID(key); });
        m_scriptPartsPanel->createSceneHeadingScriptPart();
    } else if (comboBox == m_ui->cmbScriptDayOfWeek) {
        // Here the position itself is the stored value, which is why the weekday is shown
        // elsewhere by using it directly as the box's index. Changing the order of the entries
        // would change the meaning of stored scenes.
        saveScene([index](Scene& scene) { scene.setScriptDayOfWeek(index); });
        refresh = false;
    }
    if (refresh && m_documentDelegate)
        m_documentDelegate->refreshScenes();
}

void SceneWindowController::omitIncludeScene()
{
    // A pending edit is written first, so that a length just typed is the one logged below. The
    // scene is tested only after that.
    endEditing();
    if (!m_scene || !m_production || readOnly() || m_scene->currentVersionFlag() != 1)
        return;
    const bool omitting = m_scene->includedFlag() != 0;
    int answer = 0;
    // The question has a different text when shots exist for the scene, so the user knows of them
    // before omitting it.
    if (omitting)
        answer = AlertWindowController::run(
            LocalizedStrings::text("MESSAGE92TITLE"),
            LocalizedStrings::text(m_production->anyShotsForSceneID(m_scene->sceneID(), 0) ? "MESSAGE92A"
                                                                                           : "MESSAGE92"),
            LocalizedStrings::text("YES"), LocalizedStrings::text("NO"));
    else
        answer = AlertWindowController::run(LocalizedStrings::text("MESSAGE91TITLE"),
                                            LocalizedStrings::text("MESSAGE91"),
                                            LocalizedStrings::text("YES"), LocalizedStrings::text("NO"));
    if (answer == 1) {
        std::shared_ptr<ShootDay> day;
        // With no shoot days there is nothing to choose: the user is not asked, and the change is
        // logged on day 0 with today's date.
        if (!m_production->shootDays().isEmpty()) {
            const qint64 chosen =
                m_documentDelegate ? m_documentDelegate->chooseShootDay(m_production, window()) : 0;
            // A cancelled choice changes nothing.
            if (chosen == 0)
                return;
            day = m_production->shootDayForID(chosen);
        }
        // The scene keeps its scripted length while omitted. A scene of 11 eighths logs type 2
        // with 11 when cut and type 1 with 11 when included again, so the two entries balance.
        const bool done = runCommand(omitting ? "scene_omit" : "scene_include", [&](auto&) {
            m_scene->setIncludedFlag(omitting ? 0 : 1);
            m_scene->save();
            insertEighthsChange(omitting ? 2 : 1, m_scene->scriptedEighths(), day);
        });
        if (done) {
            showStatusColours();
            // The button names the next possible action, so it reads as the opposite of what was
            // just done.
            m_ui->cmdOmit->setText(LocalizedStrings::text(omitting ? "INCLUDE" : "OMIT"));
            // An omitted scene's heading reads OMITTED.
            m_scriptPartsPanel->prepScript();
        }
    }
    // Reached after a No and after a refused write as well, so the fields' locks always follow the
    // flag the scene really has; only a cancelled day choice returns earlier.
    lockFieldsForIncludedOmitted();
    if (m_documentDelegate)
        m_documentDelegate->refillCurrentScenes();
}

void SceneWindowController::creditScene()
{
    // Ends the open edit before the crediting window runs, so that window starts from the written
    // scene and showing the scene afresh later does not discard typed text.
    endEditing();
    if (!m_scene || !m_production || readOnly())
        return;
    if (m_documentDelegate)
        m_documentDelegate->runSceneCredits(m_production, m_scene, window());
    showSceneAgain();
    if (m_documentDelegate) {
        m_documentDelegate->refreshScenes();
        m_documentDelegate->refreshShootDaysWindow();
    }
}

void SceneWindowController::refreshSceneInScenesListForColumn(const QString& name)
{
    static const QStringList shownColumns = {
        QStringLiteral("sceneNumber"),    QStringLiteral("intExtDescription"),
        QStringLiteral("locationTitle"),  QStringLiteral("extension"),
        QStringLiteral("scriptDay"),      QStringLiteral("scriptedEighths"),
        QStringLiteral("estimatedMinSec")};
    // The name only decides whether a redraw is worthwhile. The call at the end passes just the
    // scene's ID, so the row is not redrawn column by column.
    if (!m_documentDelegate || !m_scene || !shownColumns.contains(name))
        return;
    const int list = m_documentDelegate->currentScenesList();
    if (list != 1 && list != 2)
        return;
    m_documentDelegate->refreshSceneRow(m_scene->sceneID());
}

// ---- the tabs ----
