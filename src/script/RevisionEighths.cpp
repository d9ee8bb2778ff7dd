/*
 * Measures the scenes of a revision and records how they differ from their previous versions. Data
 * runs one way: a scene's parts give lines, lines give eighths, and eighths give a running time
 * and the change rows. The new length has to be set on the scene before the comparison, which
 * reads it back from there. A scene that is not included is not measured and is compared with the
 * eighths it already holds.
 */
#include "script/RevisionEighths.h"

#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "store/Utilities.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

RevisionEighths::RevisionEighths(Production& production) : m_production(production) {}

float RevisionEighths::linesPerEighth() const
{
    // The fallback keeps the divisor used by eighthsForLines above zero: a stored 0 counts as 54
    // and gives 6.75 lines per eighth.
    const qint64 perPage = m_production.averageLinesPerPage();
    return float(perPage < 1 ? DefaultLinesPerPage : perPage) * 0.125f;
}

qint64 RevisionEighths::eighthsForLines(qint64 lines, float linesPerEighth)
{
    // At 6.75 lines per eighth, 20 lines make 2.96 and count as 3, while 10 lines make 1.48 and
    // count as 1.
    return roundedEighths(float(lines) / linesPerEighth);
}

qint64 RevisionEighths::roundedEighths(float eighths)
{
    // Written as a negation so that a quotient that is not a number also ends as 1 and never
    // reaches the conversion to an integer.
    if (!(eighths >= 1.0f))
        return 1;
    const float whole = std::trunc(eighths);
    return qint64(whole) + (eighths - whole >= 0.5f ? 1 : 0);
}

float RevisionEighths::runningTimeForEighths(qint64 eighths)
{
    const float seconds = float(eighths) * 7.5f;
    const float whole = std::trunc(seconds);
    // The half second is rounded up only below a minute: 3 eighths are 22.5 seconds and give 23,
    // but 9 eighths are 67.5 and give 67.
    return whole < 60.0f && seconds - whole >= 0.5f ? whole + 1.0f : whole;
}

qint64 RevisionEighths::linesOfParts(const QList<std::shared_ptr<ScriptPart>>& parts)
{
    // Lines of 3 (action), 4, 6 and 2 (dual dialogue) and 1 (action) add up to 12: the first two
    // dual parts pair and count 6, the third stays alone and counts 2.
    qint64 lines = 0;
    const ScriptPart* waiting = nullptr; // the first of a dual-dialogue pair
    for (const auto& part : parts) {
        if (part->partType() == ScriptPart::DualDialogue) {
            if (waiting) {
                lines += std::max(waiting->lines(), part->lines());
                waiting = nullptr;
            } else {
                waiting = part.get();
            }
            continue;
        }
        // Another type ends the wait, so the lone dual part adds its own lines before this part
        // adds its.
        if (waiting) {
            lines += waiting->lines();
            waiting = nullptr;
        }
        lines += part->lines();
    }
    // A dual part that closes the list has no later part to settle it.
    if (waiting)
        lines += waiting->lines();
    return lines;
}

void RevisionEighths::insertChange(const Scene& scene, qint64 changeType, qint64 eighths,
                                   const ScriptRevision& revision,
                                   const std::shared_ptr<ShootDay>& shootDay) const
{
    EighthsChanged change;
    change.setSceneNumber(scene.sceneNumber());
    change.setChangeType(changeType);
    change.setEighths(eighths);
    change.setMethod(QStringLiteral("I"));
    change.setShootDayID(shootDay ? shootDay->shootDayID() : 0);
    change.setChangeDate(
        shootDay ? shootDay->shootDate()
                 : record::Text(Utilities::dateStringForTransportingFromDate(QDateTime::currentDateTime())));
    change.setScriptRevisionID(revision.scriptRevisionID());
    change.insertIntoDatabase(&m_production);
}

void RevisionEighths::calculateEighths(const ScriptRevision& revision,
                                       const std::shared_ptr<ShootDay>& shootDay,
                                       const QList<std::shared_ptr<Scene>>& scenes,
                                       const QList<std::shared_ptr<ScriptPart>>& parts,
                                       const StatusCallback& status) const
{
    const float perEighth = linesPerEighth();
    const QString calculating = LocalizedStrings::text("Calculating eighths for Scene: ");
    for (const auto& scene : scenes) {
        if (scene->scriptRevisionID() != revision.scriptRevisionID())
            continue;
        const QString number = scene->sceneNumber().value_or(QString());
        if (status)
            status(QStringLiteral("%1 %2...").arg(calculating, number));
        const auto previous = m_production.previousVersionOfScene(number, revision.scriptRevisionID());
        const bool included = scene->includedFlag() == 1;
        if (included) {
            // Collected in the order of the given list, which linesOfParts relies on to find
            // neighbouring dual parts.
            QList<std::shared_ptr<ScriptPart>> own;
            for (const auto& part : parts)
                if (part->sceneID() == scene->sceneID())
                    own << part;
            const qint64 eighths = eighthsForLines(linesOfParts(own), perEighth);
            scene->setScriptedEighths(eighths);
            // A scene with a previous version keeps the running time it already has.
            if (!previous)
                scene->setEstimatedRunningTime(runningTimeForEighths(eighths));
            scene->save();
        }
        // Read from the scene again, since an included scene has just received a new value and any
        // other still holds its old one.
        const qint64 eighths = scene->scriptedEighths();
        if (!previous) {
            // A scene that is new but not included gets two rows of equal eighths, one adding and
            // one cutting, which cancel out.
            insertChange(*scene, EighthsChanged::SceneAdded, eighths, revision, shootDay);
            if (!included)
                insertChange(*scene, EighthsChanged::SceneCut, eighths, revision, shootDay);
        } else if (previous->includedFlag() == 1 && !included) {
            // The cut counts the length of the previous version, because this one was not
            // measured: a scene of 5 eighths now left out gives a cut of 5.
            insertChange(*scene, EighthsChanged::SceneCut, previous->scriptedEighths(), revision, shootDay);
        } else if (previous->includedFlag() != 1 && included) {
            insertChange(*scene, EighthsChanged::SceneAdded, eighths, revision, shootDay);
        } else if (eighths > previous->scriptedEighths()) {
            // The type gives the direction and the amount stays positive: from 5 to 8 eighths is 3
            // added, from 8 to 5 is 3 cut. Equal lengths insert nothing.
            insertChange(*scene, EighthsChanged::EighthsAdded, eighths - previous->scriptedEighths(),
                         revision, shootDay);
        } else if (eighths < previous->scriptedEighths()) {
            insertChange(*scene, EighthsChanged::EighthsCut, previous->scriptedEighths() - eighths, revision,
                         shootDay);
        }
    }
}
