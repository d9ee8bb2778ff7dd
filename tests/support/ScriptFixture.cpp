/*
 * Adds script rows to a test production file with plain inserts and updates, sent through the base
 * fixture's add() or straight to its db(). The add calls answer the new row's ID, which later
 * calls take as their link: scene and shoot day come first, then the credit that joins them, and
 * the setters need a shoot day that is already there. Nothing here calls the store or marks the
 * pick lists as changed.
 */
#include "support/ScriptFixture.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "store/Production.h"

#include <QVariant>

#include <iterator>

// Needs at least two arguments, so a call with the scene number alone goes to the base overload,
// which writes just the number and the current-version flag.
qint64 ScriptFixture::addScene(const QString& sceneNumber, qint64 sortOrder, qint64 scriptedEighths,
                               double estimatedSeconds, qint64 includedFlag, qint64 currentVersionFlag)
{
    return add(QStringLiteral("tblScene"), {{QStringLiteral("SceneNumber"), sceneNumber},
                                            {QStringLiteral("SortOrder"), sortOrder},
                                            {QStringLiteral("ScriptedEighths"), scriptedEighths},
                                            {QStringLiteral("EstimatedRunningTime"), estimatedSeconds},
                                            {QStringLiteral("IncludedFlag"), includedFlag},
                                            {QStringLiteral("CurrentVersionFlag"), currentVersionFlag}});
}

// Both IDs are plain qint64, scene first, so the compiler does not notice a swapped pair.
qint64 ScriptFixture::addCredit(qint64 sceneID, qint64 shootDayID, qint64 eighths, double seconds,
                                bool completes)
{
    return add(QStringLiteral("tblSceneCredited"),
               {{QStringLiteral("SceneID"), sceneID},
                {QStringLiteral("ShootDayID"), shootDayID},
                {QStringLiteral("EighthsCredited"), eighths},
                {QStringLiteral("SecondsCredited"), seconds},
                {QStringLiteral("FullyCreditedThisDay"), completes ? 1 : 0}});
}

// Takes the scene's number as text, where addCredit() takes the ID that addScene() answered.
qint64 ScriptFixture::addEighthsChanged(const QString& sceneNumber, qint64 shootDayID, qint64 changeType,
                                        qint64 eighths)
{
    return add(QStringLiteral("tblEighthsChanged"), {{QStringLiteral("SceneNumber"), sceneNumber},
                                                     {QStringLiteral("ShootDayID"), shootDayID},
                                                     {QStringLiteral("ChangeType"), changeType},
                                                     {QStringLiteral("Eighths"), eighths}});
}

qint64 ScriptFixture::addShootDay(qint64 day, qint64 unitID, const QString& title)
{
    return add(
        QStringLiteral("tblShootDay"),
        {{QStringLiteral("Day"), day}, {QStringLiteral("UnitID"), unitID}, {QStringLiteral("Title"), title}});
}

qint64 ScriptFixture::addParticipant(const QString& name, qint64 participantTypeID, const QString& title,
                                     const QString& mobilePhone, const QString& email)
{
    return add(QStringLiteral("tblParticipant"), {{QStringLiteral("ParticipantName"), name},
                                                  {QStringLiteral("ParticipantTypeID"), participantTypeID},
                                                  {QStringLiteral("Title"), title},
                                                  {QStringLiteral("MobilePhone"), mobilePhone},
                                                  {QStringLiteral("Email"), email}});
}

void ScriptFixture::setShootDate(qint64 shootDayID, const QString& date)
{
    // The date is not checked, only given a midnight time: "2024-03-04" is stored as "2024-03-04
    // 00:00:00". An ID that matches no row changes nothing.
    testdb::rows(db(), QStringLiteral("UPDATE tblShootDay SET ShootDate = ? WHERE ShootDayID = ?"),
                 {QString(date + QStringLiteral(" 00:00:00")), shootDayID});
}

void ScriptFixture::setShootDayNotes(qint64 shootDayID, const QString& productionNotes,
                                     const QString& weatherNotes)
{
    // Both columns are written on every call, so leaving out the weather notes replaces earlier
    // ones with an empty text.
    testdb::rows(
        db(),
        QStringLiteral("UPDATE tblShootDay SET ProductionNotes = ?, WeatherNotes = ? WHERE ShootDayID = ?"),
        {productionNotes, weatherNotes, shootDayID});
}

void ScriptFixture::setShootDayTimes(qint64 shootDayID, const QStringList& times)
{
    // The position in this array is what ties an entry of times to its column; reordering it would
    // silently move the callers' values.
    static const char* const columns[] = {"CrewCallTime",   "SecondCallTime", "FirstShotTime",
                                          "LunchOutTime",   "LunchInTime",    "ALFirstShotTime",
                                          "DinnerOutTime",  "DinnerInTime",   "ADFirstShotTime",
                                          "CameraWrapTime", "SoundWrapTime",  "ScriptWrapTime"};
    // Stops at the shorter of the two lists: two entries set CrewCallTime and SecondCallTime and
    // leave the other ten columns alone, and entries past the twelfth are ignored. The column name
    // is put in by arg() because SQL takes no bound value in its place.
    for (qsizetype i = 0; i < times.size() && i < qsizetype(std::size(columns)); ++i)
        testdb::rows(db(),
                     QStringLiteral("UPDATE tblShootDay SET %1 = ? WHERE ShootDayID = ?")
                         .arg(QString::fromLatin1(columns[i])),
                     {times.at(i), shootDayID});
}
