// The camera-roll and sound-roll lines of the progress reports, and whether a camera roll is in use.
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "queries/QueryText.h"
#include "queries/ReadBatch.h"
#include "queries/SoundRoll.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Utilities.h"

#include <functional>

using query_text::textOf;

namespace
{

// Hands every clip of the day's shots to visit, with its shot. Without otherUnits the shots are
// those of the day (key 0: every shot); with it those of every listed day with the same day number,
// whatever its unit, and none when the day is not listed. Each level is given back as it is walked.
void walkClipsOfDay(Production& store, qint64 shootDayID, bool includeOtherUnits,
                    const std::function<void(const Shot&, const Clip&)>& visit)
{
    // Declared first so that it outlives the whole walk: the nested loads, the visits and any
    // lookups a visitor makes run inside the one savepoint.
    const ReadBatch batch(store.database());
    QList<std::shared_ptr<Shot>> shots;
    if (!includeOtherUnits) {
        store.retainShotsForShootDayID(shots, shootDayID);
    } else if (const std::shared_ptr<ShootDay> asked = store.shootDayForID(shootDayID)) {
        // Matching goes by day number, so the asked day's own shots come in through this loop as
        // well. The same list is passed for each matching day to gather their shots together.
        const QList<std::shared_ptr<ShootDay>> days = store.shootDays();
        for (const auto& day : days)
            if (day && day->day() == asked->day())
                store.retainShotsForShootDayID(shots, day->shootDayID());
    }
    QList<std::shared_ptr<Take>> takes;
    QList<std::shared_ptr<TakeCameraSetting>> settings;
    QList<std::shared_ptr<Clip>> clips;
    for (const auto& shot : std::as_const(shots)) {
        store.retainTakes(takes, shot->shotID());
        for (const auto& take : std::as_const(takes)) {
            store.retainTakeCameraSettingsForTakeID(settings, take->takeID());
            for (const auto& setting : std::as_const(settings)) {
                store.retainClipsForTakeCameraSettingID(clips, setting->takeCameraSettingID());
                // The references handed to visit are to records given back right after this loop,
                // so a visitor should copy what it wants to keep.
                for (const auto& clip : std::as_const(clips))
                    visit(*shot, *clip);
                store.releaseClips(clips, false);
                // The list is reused for the next setting, and must be empty by then or these
                // clips would be visited again.
                clips.clear();
            }
            store.releaseTakeCameraSettings(settings, false);
            settings.clear();
        }
        store.releaseTakes(takes, false);
        takes.clear();
    }
    store.releaseShots(shots, false);
}

// Gives the number used to tell whether two rolls follow each other. Letters go from both ends, so
// "A001" and "A001B" both leave "001"; letters between digits stay.
qint64 rollDigits(const QString& rollNumber)
{
    return Utilities::integerValue(query_text::withoutEndLetters(rollNumber));
}

} // namespace

QString Production::cameraRollsForReportForShootDay(qint64 shootDayID, bool includeOtherUnits)
{
    bool missing = false;
    QList<std::shared_ptr<CameraRoll>> rolls;
    walkClipsOfDay(*this, shootDayID, includeOtherUnits, [&](const Shot& shot, const Clip& clip) {
        if (clip.cameraRollID() < 1) {
            // A wild track records no picture, so it needs no roll.
            if (textOf(shot.shotType()).toUpper() != QLatin1String("WILD TRACK"))
                missing = true;
            return;
        }
        const std::shared_ptr<CameraRoll> roll = cameraRollForID(clip.cameraRollID());
        // contains() compares pointers, so a roll used by many clips is listed once as long as the
        // store returns the same object for its ID. An ID that finds no roll is passed over
        // without setting the missing mark.
        if (roll && !rolls.contains(roll))
            rolls.append(roll);
    });
    // The loop below compares a roll only with the one before it, so ranges come out right only if
    // rolls of one camera type are adjacent and in order.
    record::stableSort(rolls, &CameraRoll::sortByCameraThenRoll);

    // Runs of consecutive rolls of one camera type are written as ranges: A001-A003, A005.
    QString text;
    QString previous;
    qint64 previousDigits = 0;
    qint64 previousType = 0;
    // The roll that opened the current run. When previous differs from it, the run has grown past
    // one roll and still needs its end written.
    QString lastWritten;
    bool started = false;
    for (const auto& roll : std::as_const(rolls)) {
        const QString number = textOf(roll->rollNumber());
        if (number.isEmpty())
            continue;
        const qint64 digits = rollDigits(number);
        if (!started) {
            text += number;
            lastWritten = number;
            started = true;
        } else if (roll->cameraTypeID() != previousType) {
            // A change of camera type ends the run even if the digits continue. A001 and A002 of
            // one type followed by B003 of another give "A001-A002  B003", with two blanks between
            // types.
            if (!previous.isEmpty() && previous != lastWritten)
                text += u'-' + previous;
            text += QStringLiteral("  ") + number;
            lastWritten = number;
        } else if (digits != previousDigits + 1) {
            // For A001, A002, A003, A005 the first three write just "A001". At A005 the digits are
            // 5 and not 4, so "-A003" closes the run and ", A005" opens the next.
            if (previous != lastWritten)
                text += u'-' + previous;
            text += QStringLiteral(", ") + number;
            lastWritten = number;
        }
        // Updated for consecutive rolls too, which write nothing themselves: this is how the end
        // of a run is remembered.
        previous = number;
        previousDigits = digits;
        previousType = roll->cameraTypeID();
    }
    // No later roll closes the last run, so it is closed here. When no roll was written, previous
    // is still empty and nothing is added.
    if (!previous.isEmpty() && previous != lastWritten)
        text += u'-' + previous;
    // One clip lacking a needed roll is enough for the mark, and it appears even when there are no
    // rolls to list, giving " *".
    if (missing)
        text += QStringLiteral(" *");
    return text;
}

QString Production::soundRollsForReportForShootDay(qint64 shootDayID, bool includeOtherUnits)
{
    bool missing = false;
    QList<SoundRoll> soundRolls;
    walkClipsOfDay(*this, shootDayID, includeOtherUnits, [&](const Shot&, const Clip& clip) {
        // Unlike the camera rolls, wild tracks are not excused: a clip of any shot without a sound
        // roll sets the mark.
        const QString soundRoll = textOf(clip.soundRoll());
        if (soundRoll.isEmpty()) {
            missing = true;
            return;
        }
        // Rolls are told apart by their exact text, so "S1" and "s1" are listed separately. The
        // return leaves only this visit, and the walk goes on.
        for (const SoundRoll& listed : std::as_const(soundRolls))
            if (listed.soundRoll() == soundRoll)
                return;
        soundRolls.append(SoundRoll(soundRoll));
    });
    record::stableSort(soundRolls, &SoundRoll::sortBySoundRoll);
    QStringList texts;
    for (const SoundRoll& soundRoll : std::as_const(soundRolls))
        texts.append(soundRoll.soundRoll());
    QString text = texts.join(QStringLiteral(", "));
    if (missing)
        text += QStringLiteral(" *");
    return text;
}

bool Production::cameraRollUsed(qint64 cameraRollID)
{
    QList<std::shared_ptr<Clip>> clips;
    retainClipsForCameraRollID(clips, cameraRollID);
    // The answer is taken before the clips are given back, so it does not depend on what the
    // release does to the list.
    const bool used = !clips.isEmpty();
    releaseClips(clips, false);
    return used;
}
