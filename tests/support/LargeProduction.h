#pragma once

// A production of many shoot days for the benchmarks (and a small one of the same build for a
// test): a copy of the program's template in a temporary folder, its rows written with plain SQL
// in one transaction, and a store on it. Needs no test framework; failures throw
// std::runtime_error.
//
// Every shoot day of the main unit has shotsPerDay shots; every shot has one slate, one shot scene
// (a scene of its own), one camera of each of the camera types A, B and C with one camera setting
// each, and takesPerShot takes; every take has one take camera setting and one clip per camera.
// Each camera has one camera roll a day.

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class CompleteClip;
class Production;
struct sqlite3;
struct sqlite3_stmt;

namespace large_production
{

struct Shape {
    int days = 200;
    int shotsPerDay = 10;
    int takesPerShot = 10;
    int cameras = 3; // 1 to 3
};

class LargeProduction
{
public:
    explicit LargeProduction(const Shape& shape);
    ~LargeProduction();
    LargeProduction(const LargeProduction&) = delete;
    LargeProduction& operator=(const LargeProduction&) = delete;

    sqlite3* db() const { return m_db; }
    Production* production() const { return m_production.get(); }
    // The production file, for a benchmark that opens it again on a connection of its own.
    QString path() const { return m_dir.filePath(QStringLiteral("Large.corvina")); }
    // The shoot day keys, in day order.
    const QList<qint64>& days() const { return m_days; }

private:
    QTemporaryDir m_dir;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Production> m_production;
    QList<qint64> m_days;
};

// What the reports read of one complete-clip row, as plain values: the columns of the shot,
// take, take camera setting, clip, camera setting, camera, slate and shot scene (with its scene's
// number). Dates are kept as they come (stored text from SQL, display text from the records), and
// take no part in the comparison.
struct PlainRow {
    qint64 shotID = 0, shootDayID = 0, shotNumber = 0;
    QString slates, description, shotType;
    qint64 takeID = 0, takeNumber = 0, takeTypeID = 0, synchedWithCODEX = 0;
    QString takeStart, takeEnd, takeNotes;
    qint64 takeCameraSettingID = 0;
    qint64 clipID = 0, cameraRollID = 0, selectTypeID = 0, takeComplete = 0, tailSlate = 0;
    QString timeCodeIn, timeCodeOut, clipStart, clipEnd, soundRoll, comments, selectComments, clipNumber,
        clipStatus, technicalComments;
    double recordedTime = 0;
    qint64 cameraSettingID = 0, shotLookID = 0, shutterAngleID = 0, vfxFlag = 0;
    QString editorDescription, shotDescription, lens, filter, fOrTStop, lensHeight, frameRate,
        characterDistance, effectsNotes;
    qint64 cameraID = 0, cameraTypeID = 0, cameraModeID = 0, setupID = 0;
    QString shotSpecial;
    qint64 slateID = 0;
    QString slate;
    qint64 shotSceneID = 0, sceneID = 0, shotOrder = 0;
    QString sceneNumber;

    // Every value but the dates.
    bool sameAs(const PlainRow& other) const;
};

// The rows of one shoot day by one join over the nine tables, prepared once and reset for each
// read, in clip key order.
class DayRowReader
{
public:
    explicit DayRowReader(sqlite3* db);
    ~DayRowReader();
    DayRowReader(const DayRowReader&) = delete;
    DayRowReader& operator=(const DayRowReader&) = delete;

    QList<PlainRow> read(qint64 shootDayID);

private:
    sqlite3_stmt* m_statement = nullptr;
};

// The same values taken from a complete-clip row (its first shot scene).
PlainRow plainRowOf(const CompleteClip& row);

// Whether the two lists hold the same rows, taken in clip key order; a text saying where they
// differ otherwise.
QString differenceBetween(QList<PlainRow> expected, QList<PlainRow> actual);

} // namespace large_production
