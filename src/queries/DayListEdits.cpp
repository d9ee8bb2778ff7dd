/*
 * Turns text typed into a day-list cell into database writes. applyClipEdit tests the value, opens
 * a savepoint and hands over to write, which picks a rule by the column identifier; the rules for
 * settings, rolls and clip texts can also change related rows of the list. A rule registers an
 * existing record in Touched before it changes and saves it. An exception first undoes the file
 * through the savepoint and then lets Touched refresh the records in memory, and that order
 * matters.
 */
#include "queries/DayListEdits.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CompleteClip.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Savepoint.h"
#include "store/TypedNumbers.h"
#include "store/Utilities.h"

#include <QDateTime>
#include <QTime>

#include <functional>

namespace DayListEdits
{

namespace
{

// Treats a missing text as an empty one, so that the comparisons in the carry rules see no
// difference between the two.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

const QString SourcePath = QStringLiteral("shootdays/DayListEdits");

// The records an edit wrote, each read again from the file when the edit fails.
class Touched
{
public:
    explicit Touched(Production& production) : m_production(production) {}

    // Registers a record for a later reread; a null record is ignored. The stored call shares
    // ownership of the record and asks for its key when the reread runs, not now. Call it before
    // the record's save, because a save that throws would otherwise leave the changed record off
    // the list.
    template <class R> void add(const std::shared_ptr<R>& record, qint64 (R::*key)() const)
    {
        if (!record)
            return;
        Production* production = &m_production;
        m_rereads.push_back([record, key, production] { reread(record, ((*record).*key)(), production); });
    }
    void add(const std::shared_ptr<Clip>& clip) { add(clip, &Clip::clipID); }
    void add(const std::shared_ptr<CameraSetting>& setting) { add(setting, &CameraSetting::cameraSettingID); }

    // Must run after the savepoint has rolled back, or the records would load the values about to
    // be undone. A record registered twice is simply read twice.
    void rereadAll()
    {
        for (const auto& reread : m_rereads)
            reread();
    }

private:
    Production& m_production;
    std::vector<std::function<void()>> m_rereads;
};

// One camera-setting column: its value read and written as text or as a key.
struct SettingField {
    std::function<QString(const CameraSetting&)> get;
    std::function<void(CameraSetting&, const QString&)> set;
    // Whether an edit on take 1 also fills settings in which this column is empty, besides those
    // that hold the old value.
    bool carriesEmpty = true;
};

template <class Getter, class Setter> SettingField textField(Getter get, Setter set)
{
    return {[get](const CameraSetting& s) { return text((s.*get)()); },
            [set](CameraSetting& s, const QString& v) { (s.*set)(v); }, true};
}

// A key of 0 reads as empty and another key as its digits, so 7 becomes "7". Writing uses
// toLongLong, which gives 0 for text that is not a number, so the caller must pass the result of
// settingValue, not the typed words.
template <class Getter, class Setter> SettingField keyField(Getter get, Setter set)
{
    return {
        [get](const CameraSetting& s) { return (s.*get)() == 0 ? QString() : QString::number((s.*get)()); },
        [set](CameraSetting& s, const QString& v) { (s.*set)(v.toLongLong()); }, true};
}

// Maps a column identifier to its accessors on the camera setting. None means the column is stored
// elsewhere, and write relies on that answer to go on to its other branches.
std::optional<SettingField> settingField(const QString& id)
{
    using S = CameraSetting;
    if (id == QLatin1String("shotDescription"))
        return textField(&S::shotDescription, &S::setShotDescription);
    if (id == QLatin1String("lens"))
        return textField(&S::lens, &S::setLens);
    if (id == QLatin1String("filter"))
        return textField(&S::filter, &S::setFilter);
    if (id == QLatin1String("fOrTStop"))
        return textField(&S::fOrTStop, &S::setFOrTStop);
    if (id == QLatin1String("lensHeight"))
        return textField(&S::lensHeight, &S::setLensHeight);
    if (id == QLatin1String("characterDistance"))
        return textField(&S::characterDistance, &S::setCharacterDistance);
    if (id == QLatin1String("frameRate"))
        return textField(&S::frameRate, &S::setFrameRate);
    if (id == QLatin1String("editorDescription"))
        return textField(&S::editorDescription, &S::setEditorDescription);
    if (id == QLatin1String("effects"))
        return textField(&S::effectsNotes, &S::setEffectsNotes);
    if (id == QLatin1String("shotLookDescription"))
        return keyField(&S::shotLookID, &S::setShotLookID);
    if (id == QLatin1String("shutterAngle"))
        return keyField(&S::shutterAngleID, &S::setShutterAngleID);
    if (id == QLatin1String("vfx")) {
        SettingField field = keyField(&S::vfxFlag, &S::setVfxFlag);
        // A flag of 0 reads as empty, yet it is an answer rather than a gap. Typing 1 over 1 on
        // take 1 leaves a take at 0 alone, while going from 0 to 1 still carries to it, because
        // both old values read as empty.
        field.carriesEmpty = false;
        return field;
    }
    return std::nullopt;
}

// The value a setting column stores for the typed text: a pick-list key, a flag or the text.
QString settingValue(const Production& production, const QString& id, const QString& typed)
{
    // Without pick lists the key columns store 0, which keyField reads back as empty.
    const PickLists* pickLists = production.pickLists();
    if (id == QLatin1String("shotLookDescription"))
        return QString::number(pickLists ? pickLists->shotLookTypeIDForDescripton(typed) : 0);
    if (id == QLatin1String("shutterAngle"))
        return QString::number(pickLists ? pickLists->shutterAngleTypeIDForDescription(typed) : 0);
    if (id == QLatin1String("vfx"))
        return QString::number(typednumbers::flag(typed).value_or(0));
    return typed;
}

// Gives the row its own copy of a camera setting that another take also uses (not on take 1).
void copyOnWrite(Production& production, CompleteClip& row, Touched& touched)
{
    const auto old = row.cameraSetting();
    // Take 1 keeps the shared setting, so its edits change that setting itself. Without a link
    // record there would be nothing to point at the copy.
    if (!old || !row.take() || row.take()->takeNumber() == 1 || !row.takeCameraSetting())
        return;
    if (!production.takeCameraSetting(old->cameraSettingID(), row.take()->takeID()))
        return;
    auto copy = std::make_shared<CameraSetting>();
    old->copySettings(*copy);
    copy->setVfxFlag(old->vfxFlag());
    copy->insertIntoDatabase(&production);
    // A file opened read-only inserts nothing: the row keeps the shared setting.
    if (copy->cameraSettingID() == 0)
        return;
    // Counts the row as a holder of the copy, the counterpart of releasing the old setting at the
    // end.
    copy->setUserCount(copy->userCount() + 1);
    production.cameraSettings().append(copy);
    row.setCameraSetting(copy);
    // Registered before its setting key changes, so that after a failure the link is read back
    // with the shared setting.
    touched.add(row.takeCameraSetting(), &TakeCameraSetting::takeCameraSettingID);
    row.takeCameraSetting()->setCameraSettingID(copy->cameraSettingID());
    row.takeCameraSetting()->save();
    // The row held the old setting; it holds the copy now.
    production.releaseCameraSettings({old}, false);
}

// Changes one setting column of the row and, from take 1, of other settings for the same shot and
// camera type. Those follow if they still hold the old value or, where the column allows it, none.
// When take 1 goes from lens "35" to "50", takes holding "35" or nothing become "50" and a take
// holding "85" stays.
void applySettingRule(Production& production, const QList<std::shared_ptr<CompleteClip>>& rows, int index,
                      const QString& id, const QString& typed, Touched& touched)
{
    CompleteClip& row = *rows.at(index);
    const auto field = settingField(id);
    if (!field || !row.cameraSetting())
        return;
    // Must come before the setting is fetched below, since it may swap the row's setting for a
    // copy.
    copyOnWrite(production, row, touched);
    const auto setting = row.cameraSetting();
    const QString before = field->get(*setting);
    const QString value = settingValue(production, id, typed);
    if (row.take() && row.take()->takeNumber() == 1 && row.shot() && row.camera()) {
        // Walks the whole list, earlier rows included, because take 1 need not be displayed first.
        for (int i = 0; i < rows.size(); ++i) {
            const CompleteClip& other = *rows.at(i);
            // Rows that share the edited setting, by pointer or by key, are passed over; that
            // setting is written after the loop.
            if (i == index || !other.cameraSetting() || other.cameraSetting() == setting ||
                other.cameraSetting()->cameraSettingID() == setting->cameraSettingID() || !other.shot() ||
                other.shot()->shotID() != row.shot()->shotID() || !other.camera() ||
                other.camera()->cameraTypeID() != row.camera()->cameraTypeID())
                continue;
            const QString current = field->get(*other.cameraSetting());
            if (current == before || (field->carriesEmpty && current.isEmpty())) {
                touched.add(other.cameraSetting());
                field->set(*other.cameraSetting(), value);
                other.cameraSetting()->save();
            }
        }
    }
    touched.add(setting);
    field->set(*setting, value);
    setting->save();
}

// Points the row at the roll with the typed number, creating it if needed, and moves later rows
// that were on the same previous roll with the same camera type. A row that differs is skipped
// without ending the walk: with rolls A1, A1, A2, A1 of one camera type, changing the first to A3
// gives A3, A3, A2, A3.
void applyCameraRollRule(Production& production, const QList<std::shared_ptr<CompleteClip>>& rows, int index,
                         const QString& typed, Touched& touched)
{
    CompleteClip& row = *rows.at(index);
    // Trimmed and in capitals, so " a3" looks up A3; blank input changes nothing.
    const QString number = typed.trimmed().toUpper();
    if (number.isEmpty() || !row.clip())
        return;
    const qint64 cameraType = row.camera() ? row.camera()->cameraTypeID() : 0;
    auto roll = production.cameraRollForRollNumber(number);
    if (!roll) {
        roll = std::make_shared<CameraRoll>();
        roll->setRollNumber(number);
        // Set on a new roll only; a roll found by its number is used as it is, whatever its camera
        // type.
        roll->setCameraTypeID(cameraType);
        roll->insertIntoDatabase(&production);
        // Key 0 means the insert stored nothing, so no clip may be pointed at this roll.
        if (roll->cameraRollID() == 0)
            return;
        production.cameraRolls().append(roll);
    }
    const qint64 previous = row.clip()->cameraRollID();
    for (int i = index + 1; i < rows.size(); ++i) {
        CompleteClip& later = *rows.at(i);
        if (!later.clip() || later.clip()->cameraRollID() != previous || !later.camera() ||
            later.camera()->cameraTypeID() != cameraType)
            continue;
        touched.add(later.clip());
        // The row's roll object and the clip's roll key state the same fact and have to change
        // together.
        later.setCameraRoll(roll);
        later.clip()->setCameraRollID(roll->cameraRollID());
        later.clip()->save();
    }
    touched.add(row.clip());
    row.setCameraRoll(roll);
    row.clip()->setCameraRollID(roll->cameraRollID());
    row.clip()->save();
}

// Carries a clip text to the later rows that had the row's previous value.
void carryClipText(const QList<std::shared_ptr<CompleteClip>>& rows, int index, const QString& value,
                   const record::Text& (Clip::*get)() const, void (Clip::*set)(const record::Text&),
                   bool sameCameraType, Touched& touched)
{
    CompleteClip& row = *rows.at(index);
    if (!row.clip())
        return;
    // Copied before any write. Null and empty count as equal, so editing an empty cell also fills
    // later rows that are empty.
    const QString previous = text(((*row.clip()).*get)());
    const qint64 cameraType = row.camera() ? row.camera()->cameraTypeID() : 0;
    for (int i = index + 1; i < rows.size(); ++i) {
        CompleteClip& later = *rows.at(i);
        // A row with another value is skipped but does not stop the carry. Matching rows receive
        // the new value as it is, with no counting up.
        if (!later.clip() || text(((*later.clip()).*get)()) != previous)
            continue;
        if (sameCameraType && (!later.camera() || later.camera()->cameraTypeID() != cameraType))
            continue;
        touched.add(later.clip());
        ((*later.clip()).*set)(value);
        later.clip()->save();
    }
    touched.add(row.clip());
    ((*row.clip()).*set)(value);
    row.clip()->save();
}

// Sets the flag on the listed clips that share the row's take and camera, earlier rows included.
// The edited row matches itself in the loop and needs no write of its own; if it has no take,
// nothing is written.
void applyTailSlate(const QList<std::shared_ptr<CompleteClip>>& rows, int index, qint64 value,
                    Touched& touched)
{
    const CompleteClip& row = *rows.at(index);
    if (!row.clip())
        return;
    for (const auto& other : rows) {
        if (!other->clip() || !other->take() || !row.take() ||
            other->take()->takeID() != row.take()->takeID())
            continue;
        const qint64 camera = other->camera() ? other->camera()->cameraID() : 0;
        if (camera != (row.camera() ? row.camera()->cameraID() : 0))
            continue;
        touched.add(other->clip());
        other->clip()->setTailSlate(value);
        other->clip()->save();
    }
}

// Why the column refuses the typed value: a date-time that does not read, or a recorded time or a
// yes-or-no out of what the column takes.
std::optional<typedcells::Refusal> refusal(const QString& identifier, const QString& value)
{
    if (identifier == QLatin1String("startDateTime") || identifier == QLatin1String("endDateTime")) {
        if (storedDateTime(value))
            return std::nullopt;
        return typedcells::Refusal{LocalizedStrings::text("MESSAGE141TITLE"),
                                   LocalizedStrings::text("MESSAGE141")};
    }
    return typedcells::refusal(identifier, value);
}

// Writes the rule of the column; false for a date-time that does not read.
bool write(Production& production, const QList<std::shared_ptr<CompleteClip>>& rows, int index,
           const QString& id, const QString& value, Touched& touched)
{
    CompleteClip& row = *rows.at(index);
    const PickLists* pickLists = production.pickLists();
    const auto clip = row.clip();
    if (settingField(id)) {
        applySettingRule(production, rows, index, id, value, touched);
    } else if (id == QLatin1String("cameraMode")) {
        // The take gets its own setting first, although the mode itself is stored on the camera
        // record.
        if (row.cameraSetting())
            copyOnWrite(production, row, touched);
        if (row.camera()) {
            touched.add(row.camera(), &Camera::cameraID);
            row.camera()->setCameraModeID(pickLists ? pickLists->cameraModeIDForDescription(value) : 0);
            row.camera()->save();
        }
    } else if (id == QLatin1String("cameraRoll")) {
        applyCameraRollRule(production, rows, index, value, touched);
    } else if (id == QLatin1String("clipNumber")) {
        // Clip numbers carry within one camera type; the sound roll below carries across camera
        // types and is stored in capitals.
        carryClipText(rows, index, value, &Clip::clipNumber, &Clip::setClipNumber, true, touched);
    } else if (id == QLatin1String("soundRoll")) {
        carryClipText(rows, index, value.toUpper(), &Clip::soundRoll, &Clip::setSoundRoll, false, touched);
    } else if (id == QLatin1String("tailSlate")) {
        applyTailSlate(rows, index, typednumbers::flag(value).value_or(0), touched);
    } else if (id == QLatin1String("shotTitle") || id == QLatin1String("shotType")) {
        if (row.shot()) {
            touched.add(row.shot(), &Shot::shotID);
            if (id == QLatin1String("shotTitle"))
                row.shot()->setDescription(value);
            else
                row.shot()->setShotType(value);
            row.shot()->save();
        }
    } else if (id == QLatin1String("takeType")) {
        if (row.take()) {
            touched.add(row.take(), &Take::takeID);
            row.take()->setTakeTypeID(pickLists ? pickLists->takeTypeIDForDescription(value) : 0);
            row.take()->save();
        }
    } else if (clip) {
        if (id == QLatin1String("startDateTime") || id == QLatin1String("endDateTime")) {
            // Read before the clip is registered or changed, so the false return leaves the clip
            // as it was.
            const auto stored = storedDateTime(value);
            if (!stored)
                return false;
            touched.add(clip);
            if (id == QLatin1String("startDateTime"))
                clip->setStartDateTime(*stored);
            else
                clip->setEndDateTime(*stored);
        } else {
            touched.add(clip);
            if (id == QLatin1String("clipStatus")) {
                // A word that is not recognised leaves the status unchanged; the clip is still
                // saved.
                const QString word = clipStatusWord(value);
                if (!word.isEmpty())
                    clip->setClipStatus(word);
            } else if (id == QLatin1String("takeComplete")) {
                clip->setTakeComplete(typednumbers::flag(value).value_or(0));
            } else if (id == QLatin1String("selectTypeDescription")) {
                clip->setSelectTypeID(pickLists ? pickLists->selectTypeIDForDescription(value) : 0);
            } else if (id == QLatin1String("selectComments")) {
                clip->setSelectComments(value);
            } else if (id == QLatin1String("technicalComments")) {
                clip->setTechnicalComments(value);
            } else if (id == QLatin1String("recordedTime")) {
                clip->setRecordedTime(float(typednumbers::recordedSeconds(value).value_or(0)));
            } else if (id == QLatin1String("timecodeIn")) {
                clip->setTimeCodeIn(value);
            } else if (id == QLatin1String("timecodeOut")) {
                clip->setTimeCodeOut(value);
            }
        }
        // One save serves the clip columns above, and it is also reached by an identifier that
        // matches none of them.
        clip->save();
    }
    return true;
}

} // namespace

std::optional<typedcells::Refusal> applyClipEdit(Production& production,
                                                 const QList<std::shared_ptr<CompleteClip>>& rows, int row,
                                                 const QString& identifier, const QString& value)
{
    // A row out of range or a null entry is nothing to do; the caller gets the same empty answer
    // as for an applied edit.
    if (row < 0 || row >= rows.size() || !rows.at(row))
        return std::nullopt;
    if (std::optional<typedcells::Refusal> refused = refusal(identifier, value))
        return refused;
    Touched touched(production);
    try {
        // Lives inside the try block, so it is destroyed, and an uncommitted edit undone, before
        // the handler rereads the records.
        Savepoint guard(production.database(), "day_list_edit",
                        {DatabaseError::SaveFailed, SourcePath, QStringLiteral("applyClipEdit")});
        if (!write(production, rows, row, identifier, value, touched))
            return refusal(identifier, value);
        guard.commit();
    } catch (...) {
        touched.rereadAll();
        throw;
    }
    return std::nullopt;
}

std::optional<typedcells::Refusal> applyOweInserts(Production& production, Scene& scene, const QString& value)
{
    // Tested before the savepoint opens, so a refused value starts no transaction.
    if (std::optional<typedcells::Refusal> refused = typedcells::refusal(QStringLiteral("oweInserts"), value))
        return refused;
    Savepoint guard(production.database(), "owe_inserts_edit",
                    {DatabaseError::SaveFailed, SourcePath, QStringLiteral("applyOweInserts")});
    scene.setOweInserts(typednumbers::flag(value).value_or(0));
    scene.save();
    guard.commit();
    return std::nullopt;
}

// Takes the last eight characters as the time and what precedes them as the date. "3/4/2024
// 09:05:07" splits into "3/4/2024" and "09:05:07" and is stored as "03/04/2024 09:05:07" if the
// short date reads month first.
std::optional<QString> storedDateTime(const QString& typed)
{
    if (!typed.contains(QLatin1Char(' ')) || typed.size() < 8)
        return std::nullopt;
    const QString time = typed.right(8).trimmed();
    // Also turns away times that do not exist, such as 25:00:00.
    if (!QTime::fromString(time, QStringLiteral("HH:mm:ss")).isValid())
        return std::nullopt;
    const QDateTime date = Utilities::dateFromShortDateText(typed.left(typed.size() - 8).trimmed());
    if (!date.isValid())
        return std::nullopt;
    return QStringLiteral("%1 %2").arg(date.toString(QStringLiteral("MM/dd/yyyy")), time);
}

// Returns the spelling from the list below, so " circle" gives "Circle". The whole word has to
// match: "Circ" gives the empty answer, on which write leaves the status alone.
QString clipStatusWord(const QString& text)
{
    for (const char* word : {"Active", "Circle", "Hold", "Ignore"})
        if (text.trimmed().compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(word);
    return QString();
}

} // namespace DayListEdits
