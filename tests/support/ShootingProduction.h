#pragma once

#include <QList>
#include <QtGlobal>

#include <memory>

struct sqlite3;
class Camera;
class CameraSetting;
class Clip;
class Production;
class Shot;
class ShotScene;
class Slate;
class Take;
class TakeCameraSetting;

// A production's shooting record of a given size, written into an open production file in one
// transaction, for the cache tests and the benchmarks. Each shoot day has its shots; each shot a
// slate, one shot scene, one camera per camera position (each with one camera setting) and its
// takes; each take one take camera setting per camera, and one clip under each.
namespace testdb
{

struct ShootingSize {
    int days = 200;
    int shotsPerDay = 25;
    int takesPerShot = 4;
    int cameras = 3;
    // Scenes the shots are linked to, one after another.
    int scenes = 100;
};

// Answers the keys of the shoot days in day order.
QList<qint64> addShooting(sqlite3* db, const ShootingSize& size);

// What a daily report holds of one shoot day: the day's shots; per shot its takes, cameras, slates
// and shot scenes; per take its take camera settings; per take camera setting its clips and its
// camera setting. One array per record type, filled through the store's retain family.
struct DayHolders {
    QList<std::shared_ptr<Shot>> shots;
    QList<std::shared_ptr<Take>> takes;
    QList<std::shared_ptr<Camera>> cameras;
    QList<std::shared_ptr<Slate>> slates;
    QList<std::shared_ptr<ShotScene>> shotScenes;
    QList<std::shared_ptr<TakeCameraSetting>> takeCameraSettings;
    QList<std::shared_ptr<Clip>> clips;
    QList<std::shared_ptr<CameraSetting>> cameraSettings;

    void retain(Production& production, qint64 shootDayID);
    // Gives every array back and empties it.
    void release(Production& production);
};

} // namespace testdb
