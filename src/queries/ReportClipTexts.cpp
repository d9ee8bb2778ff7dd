/*
 * Works out setup numbers and display texts from complete-clip rows. Numbering is the one step
 * that writes to the rows, and it needs the whole list in its final order, since numbers follow
 * first appearance. The text functions read one row at a time, treat an absent shot, clip or
 * camera setting as having nothing to show, and turn absent texts into empty ones.
 */
#include "queries/ReportClipTexts.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "queries/CompleteClip.h"
#include "store/PickLists.h"

#include <QHash>
#include <QSet>

#include <utility>

namespace clip_texts
{

namespace
{

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

qint64 cameraIDOf(const CompleteClip& row)
{
    return row.camera() ? row.camera()->cameraID() : 0;
}

qint64 shotIDOf(const CompleteClip& row)
{
    return row.shot() ? row.shot()->shotID() : 0;
}

} // namespace

void numberSetups(const QList<std::shared_ptr<CompleteClip>>& rows)
{
    using Key = std::pair<qint64, qint64>; // shot, camera
    // Both indexes are filled before any number is given, because a row may have to pass its
    // number to rows further down the list.
    QHash<Key, QList<qsizetype>> rowsOfSetup;
    QHash<qint64, QList<qsizetype>> rowsTiedToCamera; // by the camera their setupID names
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CompleteClip& row = *rows.at(i);
        rowsOfSetup[{shotIDOf(row), cameraIDOf(row)}].append(i);
        // A setupID of 0 ties the camera to nothing. Leaving it out also keeps rows without a
        // camera, which use key 0, from finding tied rows below.
        if (row.camera() && row.camera()->setupID() != 0)
            rowsTiedToCamera[row.camera()->setupID()].append(i);
    }
    QSet<Key> numbered;
    qint64 number = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CompleteClip& row = *rows.at(i);
        const Key key{shotIDOf(row), cameraIDOf(row)};
        if (numbered.contains(key))
            continue;
        // With one shot and cameras 5, 6 (setupID 5) and 7 in that order, camera 5 takes 1 and
        // passes it to camera 6. Camera 6 is then skipped as numbered, and camera 7 takes 2.
        ++number;
        const auto give = [&](qsizetype index) {
            CompleteClip& other = *rows.at(index);
            other.setSetupNumber(number);
            // The key marked is that of the receiving row, not of the row being walked, so a tied
            // camera takes no new number when its own turn comes.
            numbered.insert({shotIDOf(other), cameraIDOf(other)});
        };
        for (const qsizetype index : rowsTiedToCamera.value(key.second))
            give(index);
        for (const qsizetype index : rowsOfSetup.value(key))
            give(index);
        numbered.insert(key);
    }
}

bool isWildTrack(const CompleteClip& row)
{
    // Upper-casing first makes the match ignore the case of the stored shot type.
    return row.shot() && text(row.shot()->shotType()).toUpper() == QLatin1String("WILD TRACK");
}

QString description(const CompleteClip& row)
{
    if (isWildTrack(row))
        return text(row.shot()->description());
    return row.cameraSetting() ? text(row.cameraSetting()->editorDescription()) : QString();
}

bool hasComments(const CompleteClip& row)
{
    const Clip* clip = row.clip().get();
    if (clip && (clip->selectTypeID() > 0 || !text(clip->selectComments()).isEmpty() ||
                 !text(clip->technicalComments()).isEmpty() || clip->tailSlate() == 1))
        return true;
    return row.cameraSetting() && !text(row.cameraSetting()->effectsNotes()).isEmpty();
}

QString comments(const CompleteClip& row, const PickLists* pickLists)
{
    QString result;
    // Breaks the line only when something is already written, so the result never starts with an
    // empty line. A tail slate, type "Print" with comments "good" and technical comments "soft"
    // give "Tail Sticks", "Print-good" and "soft" on three lines.
    const auto newLine = [&result] {
        if (!result.isEmpty())
            result += QLatin1Char('\n');
    };
    if (const Clip* clip = row.clip().get()) {
        if (clip->tailSlate() == 1)
            result = QStringLiteral("Tail Sticks");
        const QString selectComments = text(clip->selectComments());
        if (clip->selectTypeID() != 0) {
            newLine();
            if (pickLists)
                result += pickLists->selectTypeDescriptionForID(clip->selectTypeID());
            if (!selectComments.isEmpty())
                result += QLatin1Char('-') + selectComments;
        } else if (!selectComments.isEmpty()) {
            newLine();
            result += selectComments;
        }
        const QString technical = text(clip->technicalComments());
        if (!technical.isEmpty()) {
            newLine();
            result += technical;
        }
    }
    // The effects notes come from the camera setting, so they are added even when the row has no
    // clip.
    if (const CameraSetting* setting = row.cameraSetting().get()) {
        const QString effects = text(setting->effectsNotes());
        if (!effects.isEmpty()) {
            newLine();
            result += setting->vfxFlag() != 0 ? QLatin1String("* ") + effects : effects;
        }
    }
    return result;
}

QString timeOfDay(const QString& dateTime)
{
    // In "MM/dd/yyyy HH:mm:ss" the blank is at index 10, so the text from index 11, "HH:mm:ss", is
    // returned.
    const qsizetype blank = dateTime.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : dateTime.mid(blank + 1);
}

} // namespace clip_texts
