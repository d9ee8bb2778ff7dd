#pragma once

// The shooting fixture with the script side added: scenes with their counts and times, credits,
// eighths changes, shoot days with titles and participants. Rows go straight into the file; the
// store (made at first use) loads what it needs.

#include "support/ShootingFixture.h"

#include <QString>
#include <QStringList>

class ScriptFixture : public fixture::ShootingFixture
{
public:
    using ShootingFixture::addScene;
    using ShootingFixture::addShootDay;
    using ShootingFixture::ShootingFixture;

    // The store on the file, as production() gives it.
    Production& store() { return *production(); }

    // A scene row; current and included unless told otherwise.
    qint64 addScene(const QString& sceneNumber, qint64 sortOrder, qint64 scriptedEighths = 0,
                    double estimatedSeconds = 0.0, qint64 includedFlag = 1, qint64 currentVersionFlag = 1);
    // A credit of the scene on the shoot day; completes marks it as the one that finished the scene.
    qint64 addCredit(qint64 sceneID, qint64 shootDayID, qint64 eighths, double seconds,
                     bool completes = false);
    qint64 addEighthsChanged(const QString& sceneNumber, qint64 shootDayID, qint64 changeType,
                             qint64 eighths);
    qint64 addShootDay(qint64 day, qint64 unitID, const QString& title);
    // The day's date, given as "yyyy-MM-dd".
    void setShootDate(qint64 shootDayID, const QString& date);
    void setShootDayNotes(qint64 shootDayID, const QString& productionNotes,
                          const QString& weatherNotes = QString());
    // The day's times as stored texts, in the order of the shoot-days window: crew call, second call,
    // first shot, lunch out, lunch in, first shot after lunch, dinner out, dinner in, first shot after
    // dinner, camera, sound and script wrap. A shorter list leaves the later times as they are.
    void setShootDayTimes(qint64 shootDayID, const QStringList& times);
    qint64 addParticipant(const QString& name, qint64 participantTypeID, const QString& title = QString(),
                          const QString& mobilePhone = QString(), const QString& email = QString());
};
