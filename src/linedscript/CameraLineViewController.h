#pragma once

#include "linedscript/CameraLineViewView.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Camera;
class CameraLine;
class CameraLinePart;
class CameraRoll;
class CameraSetting;
class Production;
class ScriptPart;
class ScriptTextView;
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

    // A click in the column, in its coordinates: the header opens the camera's settings; the
    // left 10 points beside a part open the mark selector on that part and act on its answer.
    // Each action that changes marks is one savepoint and one undo step ("Line Changes"); a
    // failure rolls it back, reads the line's marks again from the file and shows the error. On a
    // production that may not be changed the selector still shows and its answer changes nothing.
    virtual void mouseDown(QPoint point);
    // Opens the camera's on-deck settings through the shot window (not on a wild track), then
    // has it refresh its takes and the shoot-days window.
    virtual void modifySettings();

    // The selector's codes acted on at a column y, with the link point the selector answered.
    void act(int code, QPointF linkPoint);

    // ---- the line's marks ----
    // A copy of each mark of the line, keys and all.
    QList<std::shared_ptr<CameraLinePart>> copyCameraLineParts() const;
    // Deletes every mark of the line and inserts copies of the snapshot's (under new keys), in
    // one savepoint; on a failure the marks are read again from the file and the error goes on.
    void restoreCameraLine(const QList<std::shared_ptr<CameraLinePart>>& snapshot);
    // Pushes "Line Changes" with the snapshot taken before a change on the shot window's stack.
    void sendToUndo(const QList<std::shared_ptr<CameraLinePart>>& before);

    std::shared_ptr<ScriptPart> scriptPartForY(double y) const;
    std::shared_ptr<ScriptPart> firstScriptPartInSceneID(qint64 sceneID) const;
    std::shared_ptr<CameraLinePart> firstLinePartInScriptPart(qint64 scriptPartID) const;
    std::shared_ptr<CameraLinePart> lastLinePartInScene(qint64 sceneID) const;
    void deleteCameraLinePartsInScriptPartID(qint64 scriptPartID);
    qint64 lineTypeToContinueForScriptPart(const std::shared_ptr<ScriptPart>& part) const;
    void repeatForDialog(bool repeat, qint64 lineType, int stoppingAt);
    void clearLineFrom(double y);
    void clearLineUpFrom(double y);
    void continueLine();
    void resetExtensions();

private:
    ScriptTextView* viewOf(const ScriptPart& part) const;
    void bringShotWindowToFront() const;
    // A new mark of the line in the part: at the column y (its fraction of the part's view) or at
    // the part's top.
    std::shared_ptr<CameraLinePart> newMark(const ScriptPart& part, qint64 lineType, double y,
                                            bool atTop) const;
    void addMark(const std::shared_ptr<CameraLinePart>& mark);
    void removeMark(const std::shared_ptr<CameraLinePart>& mark);
    void setTake(CameraLinePart& mark) const;
    void sortMarks();
    // Whether the line takes marks: the production may be changed and the line is stored (a column
    // over a line the file does not have shows the camera with no marks).
    bool marksWritable() const;
    // Runs writes in a savepoint; a failure reads the line's marks again from the file and goes on.
    // A line that takes no marks runs nothing: memory stays as the file is.
    void writeLine(const std::function<void()>& writes);
    // Runs one action's writes in a savepoint; answers false after a failure was shown, or when the
    // line takes no marks (no undo step then).
    bool lineStep(const std::function<void()>& writes);
    void placeLine(qint64 code, QPointF linkPoint);
    void deleteLine();
    void copyLine();
    void pasteLine();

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
