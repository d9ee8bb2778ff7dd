#pragma once

// A production file with scenes, credits, eighths changes, shoot days and participants, and a
// store on it made at first use. Rows go straight into the file; the store loads what it needs.

#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QString>

#include <memory>

class ScriptFixture
{
public:
    ScriptFixture();
    ~ScriptFixture();
    ScriptFixture(const ScriptFixture&) = delete;
    ScriptFixture& operator=(const ScriptFixture&) = delete;

    sqlite3* db() const { return m_file.db(); }
    // The store on the file. Every shoot day of the file is in its shootDays list.
    Production& store();

    // A scene row; current and included unless told otherwise.
    qint64 addScene(const QString& sceneNumber, qint64 sortOrder, qint64 scriptedEighths = 0,
                    double estimatedSeconds = 0.0, qint64 includedFlag = 1, qint64 currentVersionFlag = 1);
    // A credit of the scene on the shoot day; completes marks it as the one that finished the scene.
    qint64 addCredit(qint64 sceneID, qint64 shootDayID, qint64 eighths, double seconds,
                     bool completes = false);
    qint64 addEighthsChanged(const QString& sceneNumber, qint64 shootDayID, qint64 changeType,
                             qint64 eighths);
    // A shoot day row, also put in the store's shootDays list once the store is made.
    qint64 addShootDay(qint64 day, qint64 unitID, const QString& title = QString());
    qint64 addParticipant(const QString& name, qint64 participantTypeID, const QString& title = QString(),
                          const QString& mobilePhone = QString(), const QString& email = QString());

    // Sets a setting of the store's pick lists in memory (adding it when it is missing).
    void setSetting(const QString& setting, const QString& value);

    // Loads the current scenes and gives each cached scene the credit values a scene carries from
    // its credits: the eighths and seconds credited and the day of its last completing credit.
    // Call it once the credits are written.
    void applyCreditValues();

private:
    void addMissingShootDays();

    testdb::TempProduction m_file;
    std::unique_ptr<Production> m_production;
};
