#pragma once

#include "store/RecordSort.h"

#include <QList>
#include <QString>

#include <memory>

class CameraLinePart;

// One coverage row of a scene: one camera line of one of the scene's shots, with the take it
// stands for, the camera, the line's parts inside the scene and the zone (column group) the line
// is drawn in. Production::getSceneCoverage makes the rows; the lined-script pane and the printed
// lined script lay them out and set their working fields. A row holds the line's parts by
// reference, counts no holder and needs no release.
class SceneCoverage
{
public:
    using Parts = QList<std::shared_ptr<CameraLinePart>>;

    SceneCoverage() = default;

    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 sceneID) { m_sceneID = sceneID; }
    qint64 shotID() const { return m_shotID; }
    void setShotID(qint64 shotID) { m_shotID = shotID; }
    // The shot's slates text.
    const QString& slate() const { return m_slate; }
    void setSlate(const QString& slate) { m_slate = slate; }
    // The shot look of the take's camera setting for this camera; "" when none is found.
    const QString& shotLookDescription() const { return m_shotLookDescription; }
    void setShotLookDescription(const QString& description) { m_shotLookDescription = description; }
    qint64 cameraLineID() const { return m_cameraLineID; }
    void setCameraLineID(qint64 cameraLineID) { m_cameraLineID = cameraLineID; }
    // The zone of that shot look (the first zone for a look of zone 0); 0 when no setting is found.
    qint64 zone() const { return m_zone; }
    void setZone(qint64 zone) { m_zone = zone; }
    qint64 takeID() const { return m_takeID; }
    void setTakeID(qint64 takeID) { m_takeID = takeID; }
    qint64 takeNumber() const { return m_takeNumber; }
    void setTakeNumber(qint64 takeNumber) { m_takeNumber = takeNumber; }
    double lineAt() const { return m_lineAt; }
    void setLineAt(double lineAt) { m_lineAt = lineAt; }
    qint64 cameraTypeID() const { return m_cameraTypeID; }
    void setCameraTypeID(qint64 cameraTypeID) { m_cameraTypeID = cameraTypeID; }
    // The camera type's description and sort order; "" and 0 for a type not in the pick lists.
    const QString& cameraTypeDescription() const { return m_cameraTypeDescription; }
    void setCameraTypeDescription(const QString& description) { m_cameraTypeDescription = description; }
    qint64 cameraTypeSortOrder() const { return m_cameraTypeSortOrder; }
    void setCameraTypeSortOrder(qint64 sortOrder) { m_cameraTypeSortOrder = sortOrder; }
    // The line's parts inside this scene, top to bottom.
    Parts& cameraLineParts() { return m_cameraLineParts; }
    const Parts& cameraLineParts() const { return m_cameraLineParts; }
    void setCameraLineParts(const Parts& parts) { m_cameraLineParts = parts; }
    qint64 prevSceneInShot() const { return m_prevSceneInShot; }
    void setPrevSceneInShot(qint64 sceneID) { m_prevSceneInShot = sceneID; }
    qint64 nextSceneInShot() const { return m_nextSceneInShot; }
    void setNextSceneInShot(qint64 sceneID) { m_nextSceneInShot = sceneID; }
    double sceneTop() const { return m_sceneTop; }
    void setSceneTop(double sceneTop) { m_sceneTop = sceneTop; }
    double sceneHeight() const { return m_sceneHeight; }
    void setSceneHeight(double sceneHeight) { m_sceneHeight = sceneHeight; }
    // The shot's type is exactly "Wild Track".
    bool isWildTrack() const { return m_isWildTrack; }
    void setIsWildTrack(bool isWildTrack) { m_isWildTrack = isWildTrack; }
    bool addedToReport() const { return m_addedToReport; }
    void setAddedToReport(bool added) { m_addedToReport = added; }
    // Every part of the camera line, of whatever scene, in the line's order.
    Parts& allCameraLineParts() { return m_allCameraLineParts; }
    const Parts& allCameraLineParts() const { return m_allCameraLineParts; }
    void setAllCameraLineParts(const Parts& parts) { m_allCameraLineParts = parts; }
    bool lineStartsBeforeThisPage() const { return m_lineStartsBeforeThisPage; }
    void setLineStartsBeforeThisPage(bool starts) { m_lineStartsBeforeThisPage = starts; }
    bool lineEndsAfterThisPage() const { return m_lineEndsAfterThisPage; }
    void setLineEndsAfterThisPage(bool ends) { m_lineEndsAfterThisPage = ends; }
    qint64 topOfLine() const { return m_topOfLine; }
    void setTopOfLine(qint64 top) { m_topOfLine = top; }
    qint64 bottomOfLine() const { return m_bottomOfLine; }
    void setBottomOfLine(qint64 bottom) { m_bottomOfLine = bottom; }
    const std::shared_ptr<CameraLinePart>& firstCameraLinePartOnPage() const
    {
        return m_firstCameraLinePartOnPage;
    }
    void setFirstCameraLinePartOnPage(const std::shared_ptr<CameraLinePart>& part)
    {
        m_firstCameraLinePartOnPage = part;
    }
    const std::shared_ptr<CameraLinePart>& lastCameraLinePartOnPage() const
    {
        return m_lastCameraLinePartOnPage;
    }
    void setLastCameraLinePartOnPage(const std::shared_ptr<CameraLinePart>& part)
    {
        m_lastCameraLinePartOnPage = part;
    }

    // The coverage order: smaller zone first, then the slate without regard to case, then the
    // camera type's sort order, then the take key; equal in all four answers Same.
    record::Ordering sortByShotIDCamera(const SceneCoverage& other) const;

private:
    qint64 m_sceneID = 0;
    qint64 m_shotID = 0;
    QString m_slate{QStringLiteral("")};
    QString m_shotLookDescription{QStringLiteral("")};
    qint64 m_cameraLineID = 0;
    qint64 m_zone = 0;
    qint64 m_takeID = 0;
    qint64 m_takeNumber = 0;
    double m_lineAt = 0.0;
    qint64 m_cameraTypeID = 0;
    QString m_cameraTypeDescription{QStringLiteral("")};
    qint64 m_cameraTypeSortOrder = 0;
    Parts m_cameraLineParts;
    qint64 m_prevSceneInShot = 0;
    qint64 m_nextSceneInShot = 0;
    double m_sceneTop = 0.0;
    double m_sceneHeight = 0.0;
    bool m_isWildTrack = false;
    bool m_addedToReport = false;
    Parts m_allCameraLineParts;
    bool m_lineStartsBeforeThisPage = false;
    bool m_lineEndsAfterThisPage = false;
    qint64 m_topOfLine = 0;
    qint64 m_bottomOfLine = 0;
    std::shared_ptr<CameraLinePart> m_firstCameraLinePartOnPage;
    std::shared_ptr<CameraLinePart> m_lastCameraLinePartOnPage;
};
