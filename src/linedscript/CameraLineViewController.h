#pragma once

#include "linedscript/CameraLineViewView.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <memory>

class Camera;
class CameraLine;
class CameraRoll;
class CameraSetting;
class Production;
class ShotScriptViewController;
class TakeCameraSetting;

// One camera-line column of the lined script pane: the camera, the line its marks belong to, and
// the camera's on-deck values that ROLL and CUT read. The pane builds it; its view draws it.
class CameraLineViewController : public QObject
{
    Q_OBJECT

public:
    CameraLineViewController(ShotScriptViewController* pane, Production* production,
                             std::shared_ptr<Camera> camera, std::shared_ptr<CameraLine> cameraLine,
                             std::shared_ptr<CameraSetting> cameraSetting,
                             std::shared_ptr<CameraRoll> cameraRoll);
    ~CameraLineViewController() override;

    // Drops the view's hold on the column and the column's on the pane.
    void clear();

    CameraLineViewView* view() const { return m_view; }

    const std::shared_ptr<Camera>& camera() const { return m_camera; }
    void setCamera(const std::shared_ptr<Camera>& camera) { m_camera = camera; }
    const std::shared_ptr<CameraLine>& cameraLine() const { return m_cameraLine; }
    void setCameraLine(const std::shared_ptr<CameraLine>& line) { m_cameraLine = line; }
    const std::shared_ptr<CameraSetting>& cameraSetting() const { return m_cameraSetting; }
    void setCameraSetting(const std::shared_ptr<CameraSetting>& setting) { m_cameraSetting = setting; }
    const std::shared_ptr<CameraRoll>& cameraRoll() const { return m_cameraRoll; }
    void setCameraRoll(const std::shared_ptr<CameraRoll>& roll) { m_cameraRoll = roll; }
    const std::shared_ptr<TakeCameraSetting>& takeCameraSetting() const { return m_takeCameraSetting; }
    void setTakeCameraSetting(const std::shared_ptr<TakeCameraSetting>& setting)
    {
        m_takeCameraSetting = setting;
    }
    const QString& soundRoll() const { return m_soundRoll; }
    void setSoundRoll(const QString& soundRoll) { m_soundRoll = soundRoll; }
    const QString& clipNumber() const { return m_clipNumber; }
    void setClipNumber(const QString& clipNumber) { m_clipNumber = clipNumber; }
    qint64 currentTakeNumber() const { return m_currentTakeNumber; }
    void setCurrentTakeNumber(qint64 takeNumber) { m_currentTakeNumber = takeNumber; }
    ShotScriptViewController* shotScriptViewControllerDelegate() const { return m_pane; }
    void setShotScriptViewControllerDelegate(ShotScriptViewController* pane) { m_pane = pane; }
    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }
    QPointF mouseDownAt() const { return m_mouseDownAt; }

    // A click in the column, in its coordinates; the editing of the line is not built yet.
    virtual void mouseDown(QPoint point);
    // Opens the camera's on-deck settings; not built yet.
    virtual void modifySettings();

private:
    ShotScriptViewController* m_pane = nullptr;
    Production* m_production = nullptr;
    std::shared_ptr<Camera> m_camera;
    std::shared_ptr<CameraLine> m_cameraLine;
    std::shared_ptr<CameraSetting> m_cameraSetting;
    std::shared_ptr<CameraRoll> m_cameraRoll;
    std::shared_ptr<TakeCameraSetting> m_takeCameraSetting;
    QString m_soundRoll;
    QString m_clipNumber;
    qint64 m_currentTakeNumber = 0;
    QPointF m_mouseDownAt;
    // Deleted with the column unless its parent went first.
    QPointer<CameraLineViewView> m_view;
};
