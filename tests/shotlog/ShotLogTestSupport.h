#pragma once

// The shot window's stand-in for the tables, fields and dialogs: the lined script's fake window
// with the outlets the window hands over (tables, fields, buttons, labels, split views), record
// arrays held from the store as the window holds them, and every call into the window recorded.
// ShotLogProduction is a fixture production with the pick lists these tests use.

#include "FakeShotWindow.h"
#include "shotlog/ShotWindowTables.h"
#include "support/ScriptFixture.h"

#include <QSplitter>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class CameraLineViewController;
class CameraSetting;
class Scene;
class ShootDay;

// A splitter whose divider a test can drag as the user does.
class DraggableSplitter : public QSplitter
{
public:
    using QSplitter::moveSplitter;
    using QSplitter::QSplitter;
};

class RecordingShotWindow : public FakeShotWindow
{
public:
    RecordingShotWindow();
    ~RecordingShotWindow() override;

    // Holds the shot, its scenes and takes, the take and the slate's complete-clip rows from the
    // store, as the window does.
    void open(Production* production, qint64 shotID, qint64 takeID);
    // Gives everything back.
    void close();

    // What the window hands to the tables and fields: a 1280 x 800 window of named outlets.
    QWidget outlets;
    QStringList calls;
    bool rolling = false;
    bool skip = false;
    bool wildTrack = false;
    std::shared_ptr<ShootDay> day;
    QList<std::shared_ptr<CompleteClip>> wildTrackRows, otherSlateRows, otherWildTrackRows;
    QList<std::shared_ptr<CameraSetting>> heldSettings;
    QList<std::shared_ptr<Scene>> heldScenes;
    QList<CameraLineViewController*> columns;
    // Runs when a camera is deleted from the shot (the real window drops its column then).
    std::function<void(CameraLineViewController*)> onDeleteCamera;
    QString photosTitle = QStringLiteral("None");

    template <class T> T* outlet(const char* name) const
    {
        return outlets.findChild<T*>(QString::fromLatin1(name));
    }

    // ShotWindowHost
    QWidget* window() const override { return const_cast<QWidget*>(&outlets); }
    QList<std::shared_ptr<CompleteClip>> takesThisWildTrack() const override { return wildTrackRows; }
    QList<std::shared_ptr<CompleteClip>> otherSlates() const override { return otherSlateRows; }
    QList<std::shared_ptr<CompleteClip>> otherWildTracks() const override { return otherWildTrackRows; }
    bool takeRolling() const override { return rolling; }
    bool skipIt() const override { return skip; }
    bool isWildTrack() const override { return wildTrack; }
    std::shared_ptr<ShootDay> shootingOnShootDay() const override { return day; }
    QList<std::shared_ptr<CameraSetting>>* tmpCameraSettings() override { return &heldSettings; }
    QList<std::shared_ptr<Scene>>* tmpScenes() override { return &heldScenes; }
    void appendShotScene(const std::shared_ptr<ShotScene>& shotScene) override;
    QList<CameraLineViewController*> cameraLineViews() const override { return columns; }
    void addActionNotes() override { calls << QStringLiteral("addActionNotes"); }
    void addDialogueChanges() override { calls << QStringLiteral("addDialogueChanges"); }
    void resetLastCameraSettings() override { calls << QStringLiteral("resetLastCameraSettings"); }
    void deleteCameraLineParts() override;
    void fillWindow() override { calls << QStringLiteral("fillWindow"); }
    void refreshTakes() override { calls << QStringLiteral("refreshTakes"); }
    void refillTakeTables() override;
    void addCameraLineCopyingTakes(bool copy) override
    {
        calls << QStringLiteral("addCameraLineCopyingTakes:%1").arg(copy);
    }
    void deleteCameraFromShot(CameraLineViewController* column) override
    {
        calls << QStringLiteral("deleteCameraFromShot");
        if (onDeleteCamera)
            onDeleteCamera(column);
    }
    void runCameraSettings(CameraLineViewController*) override
    {
        calls << QStringLiteral("runCameraSettings");
    }
    QString photosButtonTitleForCompleteClip(const CompleteClip&) const override { return photosTitle; }
    void buttonWithLabel(QAbstractButton* button, QLabel* label, bool enabled) override;
    void refreshShootDaysWindow() override { calls << QStringLiteral("refreshShootDaysWindow"); }
    void refreshShotWindows() override { calls << QStringLiteral("refreshShotWindows"); }

    int count(const QString& call) const { return calls.count(call); }

private:
    void buildOutlets();
    void loadRows();

    Production* m_production = nullptr;
    QList<std::shared_ptr<Shot>> m_shots;
    QList<std::shared_ptr<Take>> m_takes;
    QList<std::shared_ptr<ShotScene>> m_shotScenes;
};

// Answers every alert with the next of the given buttons (1 when they run out) and keeps what each
// asked.
class AlertAnswers
{
public:
    explicit AlertAnswers(QList<int> answers = {});
    ~AlertAnswers();
    // "title / message / captions" of every alert, in order.
    QStringList asked() const;

private:
    QList<int> m_answers;
};

// An alert as asked() writes it, from its keys: "TITLE / MESSAGE / OK".
QString alertOf(std::initializer_list<const char*> keys);

// The SHA-256 of a file's bytes.
QByteArray fileHash(const QString& path);

// The pick lists of the tests: camera types A, B and C; take types Regular, Pick Up and Insert
// (REGULARTAKETYPE and PICKUPTAKETYPE name the first two); select types, camera modes, shot looks
// and shutter angles; one shoot day.
struct ShotLogKeys {
    qint64 typeA = 0, typeB = 0, typeC = 0;
    qint64 regular = 0, pickUp = 0, insert = 0;
    qint64 selectGood = 0, selectPickUp = 0;
    qint64 modeNormal = 0, modeSlow = 0;
    qint64 lookWide = 0, lookCU = 0;
    qint64 shutter180 = 0, shutter90 = 0;
    qint64 day1 = 0;
};

class ShotLogProduction : public ScriptFixture
{
public:
    ShotLogProduction();

    // A regular shot of the day with one camera per type, each with one setting, and a scene.
    fixture::ShotSetup addSlate(const QString& slate, const QList<qint64>& cameraTypes,
                                const fixture::SettingValues& setting = {}, qint64 dayID = 0);
    // A take whose takeCameraSettings use the given settings (one per camera, in order), with one
    // clip on each, or several clips (runs) for the cameras listed in runs.
    fixture::TakeSetup addTake(const fixture::ShotSetup& shot, qint64 takeNumber,
                               const QList<qint64>& settings, int runsOnFirstCamera = 1,
                               qint64 takeTypeID = -1);

    ShotLogKeys keys;
    qint64 scene12 = 0;
};

// A production, the stand-in window on one shot, and the tables on its outlets.
struct ShotLogTables {
    ShotLogProduction p;
    RecordingShotWindow window;
    std::unique_ptr<ShotWindowTables> tables;

    void open(qint64 shotID, qint64 takeID = 0)
    {
        window.open(p.production(), shotID, takeID);
        tables = std::make_unique<ShotWindowTables>(p.production(), &window, &window.outlets);
        tables->reloadTakeTables();
    }
    ~ShotLogTables()
    {
        tables.reset();
        window.close();
    }
    TakeTableModel* slate() const { return tables->model(TakeTable::ThisSlate); }
    QVariant cell(TakeTableModel* model, int row, const char* column, int role = Qt::DisplayRole) const
    {
        return model->index(row, model->columnForId(QString::fromLatin1(column))).data(role);
    }
    QStringList column(TakeTableModel* model, const char* id) const
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << cell(model, row, id).toString();
        return texts;
    }
    // The user's edit of a cell, as the table hands it over.
    void edit(const char* column, int row, const QVariant& value, TakeTable table = TakeTable::ThisSlate)
    {
        tables->setObjectValue(table, value, QString::fromLatin1(column), row);
    }
    void setClip(qint64 clipID, const char* column, const QVariant& value)
    {
        p.value(QStringLiteral("UPDATE tblClip SET %1 = ? WHERE ClipID = ?").arg(QString::fromLatin1(column)),
                {value, clipID});
    }
};
