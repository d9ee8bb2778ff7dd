// The rules an edited cell of a take table follows: which record takes the value, the copy of a
// camera setting that other takes share, and the edits that carry to other rows.

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/ShotWindowHost.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CompleteClip.h"
#include "queries/TypedCells.h"
#include "shotlog/ShotWindowTables.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/TypedNumbers.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/EditJournal.h"
#include "ui/TableEditing.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTime>
#include <QTimer>

// Applies the edit of one cell in a take table to the records behind it. setObjectValue() checks
// the value, packs table, rows, column and value into this struct and runs applyRule() as one
// journaled edit, so the change and all it carries to other rows succeed or roll back together.
// Camera setting columns go on to applySettingRule() and the camera roll to applyRollRule(). A
// rule keeps a record in the journal before changing it, and leaves updates of columns, windows
// and the production's lists until after the commit.
struct ShotWindowTables::Edit {
    TakeTable table;
    // A plain copy of the table's rows: every rule works on it, in its order.
    QList<std::shared_ptr<CompleteClip>> rows;
    int row = 0;
    QString columnId;
    QVariant value;
    EditJournal journal;

    // Valid only for an index inside the rows, which setObjectValue() checks before it builds the
    // edit.
    CompleteClip& edited() { return *rows[row]; }
    QString text() const { return value.toString(); }
};

namespace
{

// A missing value and an empty one become the same string, so the carry rules treat them alike.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// Rows without a camera all give 0 and thus compare as one type.
qint64 cameraTypeOf(const CompleteClip& row)
{
    return row.camera() ? row.camera()->cameraTypeID() : 0;
}

// A camera-setting column: how to read and write its value as text. Keys travel as their numbers.
struct SettingField {
    // The kind decides what counts as unset when a value is carried to other rows; see
    // isEmptyValue().
    enum class Kind { Text, Key, Flag };
    Kind kind = Kind::Text;
    // Plain function pointers, so the lambdas in the table below cannot capture anything.
    QString (*get)(const CameraSetting&) = nullptr;
    void (*set)(CameraSetting&, const QString&) = nullptr;
};

// Maps a column ID to the camera setting value behind it. Being in this table is also what makes
// applyRule() send a column to applySettingRule(). The camera mode is absent because it is stored
// on the camera, not on the setting.
const QHash<QString, SettingField>& settingFields()
{
    using K = SettingField::Kind;
    static const QHash<QString, SettingField> fields{
        {QStringLiteral("lens"),
         {K::Text, [](const CameraSetting& s) { return text(s.lens()); },
          [](CameraSetting& s, const QString& v) { s.setLens(v); }}},
        {QStringLiteral("filter"),
         {K::Text, [](const CameraSetting& s) { return text(s.filter()); },
          [](CameraSetting& s, const QString& v) { s.setFilter(v); }}},
        {QStringLiteral("fOrTStop"),
         {K::Text, [](const CameraSetting& s) { return text(s.fOrTStop()); },
          [](CameraSetting& s, const QString& v) { s.setFOrTStop(v); }}},
        {QStringLiteral("lensHeight"),
         {K::Text, [](const CameraSetting& s) { return text(s.lensHeight()); },
          [](CameraSetting& s, const QString& v) { s.setLensHeight(v); }}},
        {QStringLiteral("characterDistance"),
         {K::Text, [](const CameraSetting& s) { return text(s.characterDistance()); },
          [](CameraSetting& s, const QString& v) { s.setCharacterDistance(v); }}},
        {QStringLiteral("frameRate"),
         {K::Text, [](const CameraSetting& s) { return text(s.frameRate()); },
          [](CameraSetting& s, const QString& v) { s.setFrameRate(v); }}},
        {QStringLiteral("shotDescription"),
         {K::Text, [](const CameraSetting& s) { return text(s.shotDescription()); },
          [](CameraSetting& s, const QString& v) { s.setShotDescription(v); }}},
        {QStringLiteral("editorDescription"),
         {K::Text, [](const CameraSetting& s) { return text(s.editorDescription()); },
          [](CameraSetting& s, const QString& v) { s.setEditorDescription(v); }}},
        {QStringLiteral("effects"),
         {K::Text, [](const CameraSetting& s) { return text(s.effectsNotes()); },
          [](CameraSetting& s, const QString& v) { s.setEffectsNotes(v); }}},
        {QStringLiteral("shotLookDescription"),
         {K::Key, [](const CameraSetting& s) { return QString::number(s.shotLookID()); },
          [](CameraSetting& s, const QString& v) { s.setShotLookID(v.toLongLong()); }}},
        {QStringLiteral("shutterAngle"),
         {K::Key, [](const CameraSetting& s) { return QString::number(s.shutterAngleID()); },
          [](CameraSetting& s, const QString& v) { s.setShutterAngleID(v.toLongLong()); }}},
        {QStringLiteral("vfx"),
         {K::Flag, [](const CameraSetting& s) { return QString::number(s.vfxFlag()); },
          [](CameraSetting& s, const QString& v) { s.setVfxFlag(v.toLongLong()); }}},
    };
    return fields;
}

// Tells whether a row may take over a carried value because it has none of its own. A key of 0
// means nothing chosen, but a flag of 0 is a real answer and so is never empty.
bool isEmptyValue(SettingField::Kind kind, const QString& value)
{
    switch (kind) {
    case SettingField::Kind::Text:
        return value.isEmpty();
    case SettingField::Kind::Key:
        return value == QLatin1String("0");
    case SettingField::Kind::Flag:
        return false;
    }
    return false;
}

// A typed "<short date> HH:mm:ss" as the stored "MM/dd/yyyy HH:mm:ss"; "" when it does not read.
QString storedDateTime(const QString& typed)
{
    if (!typed.contains(QLatin1Char(' ')) || typed.size() < 8)
        return {};
    // The last eight characters are the time and the rest is the date. With a month-first short
    // date, "3/4/2024 09:05:07" splits into "3/4/2024" and "09:05:07" and is stored as "03/04/2024
    // 09:05:07".
    const QString timePart = typed.right(8).trimmed();
    const QString datePart = typed.left(typed.size() - 8).trimmed();
    if (!QTime::fromString(timePart, QStringLiteral("HH:mm:ss")).isValid())
        return {};
    const QDateTime date = Utilities::dateFromShortDateText(datePart);
    if (!date.isValid())
        return {};
    return date.toString(QString::fromLatin1(Utilities::DatePattern)) + QLatin1Char(' ') + timePart;
}

bool isDateColumn(const QString& id)
{
    return id == QLatin1String("startDateTime") || id == QLatin1String("endDateTime");
}

} // namespace

// Entry point for a finished cell edit. Checks come first and leave the records alone; then the
// rule runs as a journaled edit, and only a committed one refreshes the host's windows and selects
// the row again.
void ShotWindowTables::setObjectValue(TakeTable table, const QVariant& value, const QString& columnId,
                                      int row)
{
    TakeTableModel* rows = model(table);
    if (!rows || row < 0 || row >= rows->clips().size())
        return;
    if (readOnly()) {
        // The refresh makes the cell show its stored value again in place of what was typed.
        rows->refresh();
        return;
    }
    Edit edit{table, rows->clips(), row, columnId, value, {}};
    // An emptied date cell is refused as well, since no text at all does not read as a date. A row
    // without a clip passes this test, and applyRule() then finds nothing to change.
    if (isDateColumn(columnId) && edit.edited().clip() && storedDateTime(edit.text()).isEmpty()) {
        refuseCell(table, columnId, row,
                   {LocalizedStrings::text("MESSAGE141TITLE"), LocalizedStrings::text("MESSAGE141")});
        return;
    }
    if (const std::optional<typedcells::Refusal> refused = typedcells::refusal(columnId, edit.text())) {
        refuseCell(table, columnId, row, *refused);
        return;
    }
    if (!runEdit(m_production, edit.journal, [&] { applyRule(edit); })) {
        // The records are as they were; the window reads its rows again.
        if (m_host)
            m_host->refillTakeTables();
        reloadTakeTables();
        return;
    }
    if (m_host) {
        m_host->refreshShootDaysWindow();
        m_host->refreshShotWindows();
    }
    rows->refresh();
    // The row count is tested again because the refreshes above may have left the table with fewer
    // rows.
    if (QTableView* shown = view(table); shown && row < rows->rowCount())
        shown->selectionModel()->select(rows->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Reports the refusal, puts the stored value back on display and reopens the cell so the user can
// correct it.
void ShotWindowTables::refuseCell(TakeTable table, const QString& columnId, int row,
                                  const typedcells::Refusal& refusal)
{
    AlertWindowController::notice(refusal.title, refusal.message);
    TakeTableModel* rows = model(table);
    rows->refresh();
    // The view may be gone by the time the timer fires. It is therefore held in a QPointer and
    // also serves as the timer's context object.
    QPointer<QTableView> shown = view(table);
    const int column = rows->columnForId(columnId);
    if (!shown || column < 0)
        return;
    // The editor that ended this edit is still closing: the cell opens again on the next turn.
    QTimer::singleShot(0, shown, [shown, rows, row, column] {
        // The table can change before the next turn of the event loop, so the row is checked once
        // more.
        if (shown && row < rows->rowCount())
            editAgainSelected(shown, rows->index(row, column));
    });
}

// Picks the record that owns the column, changes it and saves it. The result is true on every
// path: a row that lacks the record is simply left unchanged and the edit still commits.
bool ShotWindowTables::applyRule(Edit& edit)
{
    CompleteClip& row = edit.edited();
    const QString& id = edit.columnId;
    const std::shared_ptr<Clip> clip = row.clip();
    EditJournal& journal = edit.journal;

    if (settingFields().contains(id) || id == QLatin1String("cameraMode")) {
        applySettingRule(edit);
        return true;
    }
    if (id == QLatin1String("tailSlate")) {
        const qint64 flag = edit.value.toLongLong();
        if (clip) {
            journal.keep(clip);
            clip->setTailSlate(flag);
            clip->save();
        }
        const qint64 takeID = row.take() ? row.take()->takeID() : 0;
        const qint64 cameraID = row.camera() ? row.camera()->cameraID() : 0;
        // The mark belongs to the take and camera together, so every run gets it: with two clips
        // for one camera in take 3, editing either changes both. Rows without a take or camera are
        // skipped and cannot match the 0 used as a fallback above.
        for (int i = 0; i < edit.rows.size(); ++i) {
            const CompleteClip& other = *edit.rows[i];
            if (i == edit.row || !other.clip() || !other.take() || !other.camera() ||
                other.take()->takeID() != takeID || other.camera()->cameraID() != cameraID)
                continue;
            journal.keep(other.clip());
            other.clip()->setTailSlate(flag);
            other.clip()->save();
        }
        return true;
    }
    if (id == QLatin1String("takeType")) {
        if (row.take()) {
            journal.keep(row.take());
            row.take()->setTakeTypeID(m_production->pickLists()->takeTypeIDForDescription(edit.text()));
            row.take()->save();
        }
        return true;
    }
    // These values belong to the shot, so one save covers all rows that show this shot object.
    if (id == QLatin1String("shotType") || id == QLatin1String("slateDescription")) {
        if (row.shot()) {
            journal.keep(row.shot());
            if (id == QLatin1String("shotType"))
                row.shot()->setShotType(edit.text());
            else
                row.shot()->setDescription(edit.text());
            row.shot()->save();
        }
        return true;
    }
    // The clip's columns.
    if (!clip)
        return true;
    // Kept once for all the branches below, before any of them changes the clip.
    journal.keep(clip);
    const QString typed = edit.text();
    if (id == QLatin1String("clipStatus")) {
        const bool wasIgnored = text(clip->clipStatus()) == QLatin1String("Ignore");
        clip->setClipStatus(typed);
        clip->save();
        // Only a move into or out of "Ignore" matters here. Changing an empty status to "Ignore"
        // rebuilds the notes, while a change between two other statuses does not. The host is
        // called after the commit, so a rolled-back status never reaches the notes.
        if (wasIgnored != (typed == QLatin1String("Ignore")) && m_host) {
            journal.afterCommit([host = m_host] {
                host->addActionNotes();
                host->addDialogueChanges();
            });
        }
    } else if (id == QLatin1String("cameraRoll")) {
        applyRollRule(edit);
    } else if (id == QLatin1String("soundRoll") || id == QLatin1String("clipNumber")) {
        const bool sound = id == QLatin1String("soundRoll");
        // Read before the clip changes, because the later rows are compared with the value it
        // replaces.
        const QString old = sound ? text(clip->soundRoll()) : text(clip->clipNumber());
        // The carry goes downwards only and does not stop at a differing row. With sound rolls 1,
        // 1, 2, 1, changing the first to 5 gives 5, 5, 2, 5.
        for (int i = edit.row + 1; i < edit.rows.size(); ++i) {
            const CompleteClip& later = *edit.rows[i];
            if (!later.clip())
                continue;
            // The camera type belongs to the clip number's half of the condition. A sound roll is
            // carried across all cameras, a clip number only within one camera type.
            if (sound ? text(later.clip()->soundRoll()) != old
                      : text(later.clip()->clipNumber()) != old || cameraTypeOf(later) != cameraTypeOf(row))
                continue;
            journal.keep(later.clip());
            if (sound)
                later.clip()->setSoundRoll(typed);
            else
                later.clip()->setClipNumber(typed);
            later.clip()->save();
        }
        if (sound)
            clip->setSoundRoll(typed);
        else
            clip->setClipNumber(typed);
        clip->save();
        // In the tables of the current slate and wild track, the columns take the new sound roll
        // too, which cut() will write to the next clips.
        if (sound && m_host &&
            (edit.table == TakeTable::ThisSlate || edit.table == TakeTable::ThisWildTrack)) {
            journal.afterCommit([host = m_host, typed] {
                for (CameraLineViewController* column : host->cameraLineViews())
                    column->setSoundRoll(typed);
            });
        }
    } else if (id == QLatin1String("recordedTime")) {
        // Text that does not read as a time is stored as 0 seconds.
        clip->setRecordedTime(static_cast<float>(typednumbers::recordedSeconds(typed).value_or(0)));
        clip->save();
    } else if (isDateColumn(id)) {
        // Not empty at this point: setObjectValue() has already refused text that does not
        // convert.
        const QString stored = storedDateTime(typed);
        if (id == QLatin1String("startDateTime"))
            clip->setStartDateTime(stored);
        else
            clip->setEndDateTime(stored);
        clip->save();
    } else if (id == QLatin1String("selectTypeDescription")) {
        clip->setSelectTypeID(m_production->pickLists()->selectTypeIDForDescription(typed));
        clip->setSelectTypeDescription(typed);
        clip->save();
    } else if (id == QLatin1String("selectComments")) {
        clip->setSelectComments(typed);
        clip->save();
    } else if (id == QLatin1String("technicalComments")) {
        clip->setTechnicalComments(typed);
        clip->save();
    } else if (id == QLatin1String("timecodeIn")) {
        clip->setTimeCodeIn(typed);
        clip->save();
    } else if (id == QLatin1String("timecodeOut")) {
        clip->setTimeCodeOut(typed);
        clip->save();
    } else if (id == QLatin1String("takeComplete")) {
        clip->setTakeComplete(typednumbers::flag(typed).value_or(0));
        clip->save();
    }
    return true;
}

// Changes a camera setting value or the camera mode. It first gives a later take its own copy of a
// shared setting, then, for take 1, carries the value to rows of the shot that have none or still
// hold the old one. Changing a later take carries nothing.
void ShotWindowTables::applySettingRule(Edit& edit)
{
    const std::shared_ptr<CompleteClip> rowHandle = edit.rows[edit.row];
    CompleteClip& row = *rowHandle;
    const bool mode = edit.columnId == QLatin1String("cameraMode");
    if (mode ? !row.camera() : !row.cameraSetting())
        return;
    const PickLists* lists = m_production->pickLists();
    EditJournal& journal = edit.journal;

    // The new value, as its field holds it.
    QString newValue = edit.text();
    // Descriptions become the number of their pick list entry, written as text. That is the form
    // the field getters return, so old, new and carried values can be compared as strings.
    if (mode)
        newValue = QString::number(lists->cameraModeIDForDescription(edit.text()));
    else if (edit.columnId == QLatin1String("shotLookDescription"))
        newValue = QString::number(lists->shotLookTypeIDForDescripton(edit.text()));
    else if (edit.columnId == QLatin1String("shutterAngle"))
        newValue = QString::number(lists->shutterAngleTypeIDForDescription(edit.text()));
    else if (edit.columnId == QLatin1String("vfx"))
        newValue = QString::number(edit.value.toLongLong());

    // Copy on write: a later take's setting that another take uses is copied before it changes.
    const std::shared_ptr<CameraSetting> shared = row.cameraSetting();
    // Take 1 is left out because its edits are meant to reach the other takes, not to be split off
    // from them.
    if (shared && row.take() && row.take()->takeNumber() != 1 &&
        m_production->takeCameraSetting(shared->cameraSettingID(), row.take()->takeID())) {
        auto copy = std::make_shared<CameraSetting>();
        shared->copySettings(*copy);
        copy->setVfxFlag(shared->vfxFlag());
        // Inserted before the link below is changed, as that link stores the copy's ID.
        copy->insertIntoDatabase(m_production);
        copy->setUserCount(copy->userCount() + 1);
        journal.onRollback([rowHandle, shared] { rowHandle->setCameraSetting(shared); });
        row.setCameraSetting(copy);
        if (const auto& takeSetting = row.takeCameraSetting()) {
            journal.keep(takeSetting);
            takeSetting->setCameraSettingID(copy->cameraSettingID());
            takeSetting->save();
        }
        // The production's list receives the copy only after the commit, so a rollback has nothing
        // to remove from it.
        journal.afterCommit([production = m_production, host = m_host, copy] {
            production->cameraSettings().append(copy);
            if (host)
                host->resetLastCameraSettings();
        });
    }

    if (mode) {
        const std::shared_ptr<Camera> camera = row.camera();
        const QString old = QString::number(camera->cameraModeID());
        if (row.take() && row.take()->takeNumber() == 1) {
            for (int i = 0; i < edit.rows.size(); ++i) {
                const CompleteClip& other = *edit.rows[i];
                if (i == edit.row || !other.camera() || other.camera() == camera ||
                    other.cameraSetting() == row.cameraSetting() || !other.shot() || !row.shot() ||
                    other.shot()->shotID() != row.shot()->shotID() ||
                    cameraTypeOf(other) != cameraTypeOf(row))
                    continue;
                // Example: the mode goes from 3 to 5 on take 1. Other cameras of this type in the
                // shot with mode 0 or 3 become 5, and one with mode 4 keeps its own.
                const QString value = QString::number(other.camera()->cameraModeID());
                if (value != QLatin1String("0") && value != old)
                    continue;
                journal.keep(other.camera());
                other.camera()->setCameraModeID(newValue.toLongLong());
                other.camera()->save();
            }
        }
        journal.keep(camera);
        camera->setCameraModeID(newValue.toLongLong());
        camera->save();
        // The mode must not go further: it has no entry in the field table, and the lookup below
        // would return a field whose functions are null.
        return;
    }

    const SettingField& field = settingFields()[edit.columnId];
    // Read again on purpose. After a copy the row points to the new setting, and using the shared
    // one here would change the other takes.
    const std::shared_ptr<CameraSetting> setting = row.cameraSetting();
    const QString old = field.get(*setting);
    // Carry from take 1: the shot's rows of the same camera type that still hold take 1's value.
    if (row.take() && row.take()->takeNumber() == 1) {
        for (int i = 0; i < edit.rows.size(); ++i) {
            const CompleteClip& other = *edit.rows[i];
            if (i == edit.row || !other.cameraSetting() || other.cameraSetting() == setting ||
                !other.shot() || !row.shot() || other.shot()->shotID() != row.shot()->shotID() ||
                cameraTypeOf(other) != cameraTypeOf(row))
                continue;
            // With the lens on take 1 going from "50" to "85", rows holding "50" or nothing become
            // "85" and a row with "35" stays. For a flag only an equal old value counts.
            const QString value = field.get(*other.cameraSetting());
            if (!isEmptyValue(field.kind, value) && value != old)
                continue;
            journal.keep(other.cameraSetting());
            field.set(*other.cameraSetting(), newValue);
            other.cameraSetting()->save();
        }
    }
    journal.keep(setting);
    field.set(*setting, newValue);
    setting->save();
}

// Moves the edited clip, and the later clips on the same roll, to the roll with the typed number,
// creating that roll if needed.
void ShotWindowTables::applyRollRule(Edit& edit)
{
    const std::shared_ptr<CompleteClip> rowHandle = edit.rows[edit.row];
    CompleteClip& row = *rowHandle;
    const QString typed = edit.text();
    const std::shared_ptr<Clip> clip = row.clip();
    // An emptied cell changes nothing, so a clip cannot be taken off its roll this way.
    if (typed.isEmpty() || !clip)
        return;
    EditJournal& journal = edit.journal;
    // Taken before the edited clip moves, since the loop below looks for clips still on this roll.
    // If the clip had none, the ID is 0 and later clips of the same camera type without a roll
    // move as well.
    const qint64 oldRollID = clip->cameraRollID();
    const qint64 cameraType = cameraTypeOf(row);

    // A known number reuses its roll. A new one is created with the camera type of the edited row
    // and joins the production's list only after the commit.
    std::shared_ptr<CameraRoll> roll = m_production->cameraRollForRollNumber(typed);
    if (!roll) {
        roll = std::make_shared<CameraRoll>();
        roll->setRollNumber(typed);
        roll->setCameraTypeID(cameraType);
        roll->insertIntoDatabase(m_production);
        journal.afterCommit([production = m_production, roll] { production->cameraRolls().append(roll); });
    }
    // Changes both the row's link and the ID on its clip, with undo steps for each, but does not
    // save. The loop saves each later clip at once, and the edited clip is saved at the end of the
    // method.
    auto moveTo = [&journal, &roll](const std::shared_ptr<CompleteClip>& target) {
        const std::shared_ptr<CameraRoll> before = target->cameraRoll();
        journal.onRollback([target, before] { target->setCameraRoll(before); });
        journal.keep(target->clip());
        target->setCameraRoll(roll);
        target->clip()->setCameraRollID(roll->cameraRollID());
    };
    moveTo(rowHandle);
    for (int i = edit.row + 1; i < edit.rows.size(); ++i) {
        const auto& later = edit.rows[i];
        if (!later->clip() || later->clip()->cameraRollID() != oldRollID ||
            cameraTypeOf(*later) != cameraType)
            continue;
        moveTo(later);
        later->clip()->save();
    }
    // The on-deck roll: the last row of this camera type in the slate's own table starts the next
    // take on the roll.
    if (edit.table == TakeTable::ThisSlate && m_host) {
        // The edited row has this camera type itself, so a last row is always found. If the edit
        // was made higher up, a later row decides the roll on deck and the columns stay as they
        // are.
        int last = -1;
        for (int i = 0; i < edit.rows.size(); ++i)
            if (cameraTypeOf(*edit.rows[i]) == cameraType)
                last = i;
        if (last == edit.row) {
            journal.afterCommit([host = m_host, roll, cameraType] {
                for (CameraLineViewController* column : host->cameraLineViews()) {
                    if (column->camera() && column->camera()->cameraTypeID() == cameraType) {
                        column->setCameraRoll(roll);
                        // Only the first column of this camera type takes the roll.
                        break;
                    }
                }
            });
        }
    }
    clip->save();
}
