#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QList>
#include <QString>

#include <memory>

class Production;

// One mark placed on a camera line of the lined script (a row of tblCameraLinePart): where on the
// script it sits (the script part, the fraction of its height, the y of the click), the kind of
// mark (lineType 1 to 13), the take that was current, how the line crosses into the neighbouring
// scenes of the shot, and an optional link to a spot of the script text. The camera line loads its
// parts, keeps them in yStart order and restores them under their keys for undo and redo.
class CameraLinePart : public BaseDatabaseObject
{
public:
    CameraLinePart() = default;
    // The stored row with that key, with the number of its take (0 when the take row is gone).
    CameraLinePart(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();
    // Brings the part back as a row under its own key (undo and redo of a camera line). A read-only
    // file ends it quietly; any other failure, a key still present among them, is raised. Nothing
    // is logged, and in a unit file the 'D' row of the part's earlier deletion is taken back.
    void insertWithIDIntoDatabase(Production* production);

    qint64 cameraLinePartID() const { return m_cameraLinePartID; }
    void setCameraLinePartID(qint64 value) { record::assign(*this, m_cameraLinePartID, value); }
    qint64 cameraLineID() const { return m_cameraLineID; }
    void setCameraLineID(qint64 value) { record::assign(*this, m_cameraLineID, value); }
    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 value) { record::assign(*this, m_sceneID, value); }
    float yStart() const { return m_yStart; }
    void setYStart(float value) { record::assign(*this, m_yStart, value); }
    qint64 scriptPartIDStart() const { return m_scriptPartIDStart; }
    void setScriptPartIDStart(qint64 value) { record::assign(*this, m_scriptPartIDStart, value); }
    float scriptPartPercentage() const { return m_scriptPartPercentage; }
    void setScriptPartPercentage(float value) { record::assign(*this, m_scriptPartPercentage, value); }
    qint64 lineType() const { return m_lineType; }
    void setLineType(qint64 value) { record::assign(*this, m_lineType, value); }
    qint64 extendedFromSceneID() const { return m_extendedFromSceneID; }
    void setExtendedFromSceneID(qint64 value) { record::assign(*this, m_extendedFromSceneID, value); }
    qint64 extendsIntoSceneID() const { return m_extendsIntoSceneID; }
    void setExtendsIntoSceneID(qint64 value) { record::assign(*this, m_extendsIntoSceneID, value); }
    qint64 takeID() const { return m_takeID; }
    void setTakeID(qint64 value) { record::assign(*this, m_takeID, value); }
    qint64 linkScriptPartID() const { return m_linkScriptPartID; }
    void setLinkScriptPartID(qint64 value) { record::assign(*this, m_linkScriptPartID, value); }
    float linkAtX() const { return m_linkAtX; }
    void setLinkAtX(float value) { record::assign(*this, m_linkAtX, value); }
    float linkAtY() const { return m_linkAtY; }
    void setLinkAtY(float value) { record::assign(*this, m_linkAtY, value); }

    // A new part with this one's key and values, set through the setters: no store, the as-loaded
    // copies at 0, dirty unless every value is the default.
    std::shared_ptr<CameraLinePart> copy() const;

    // Top to bottom by yStart: descending when this part's is greater, otherwise ascending. Parts at
    // the same position are told apart by their start script parts, borrowed from the store (and
    // given back) for the comparison; a start part that cannot be found places this part after the
    // other.
    record::Ordering sortByYStart(const CameraLinePart& other) const;
    // Within one start script part by the percentage, then the mark type; in different parts by
    // their page order (the second half of sortByYStart on its own).
    record::Ordering sortByScriptPartPageOrderPercentage(const CameraLinePart& other) const;
    // By camera line, then by yStart on the same line.
    record::Ordering sortByCameraLineIDYStart(const CameraLinePart& other) const;
    // Sorts a line's parts with sortByYStart, stable; a part whose yStart is NaN goes after every
    // part with a number.
    static void sortPartsByYStart(QList<std::shared_ptr<CameraLinePart>>& parts);

    // Whether the two parts hold the same values in all twelve columns (reals compared as floats).
    bool hasSameColumns(const CameraLinePart& other) const;

    // Thirteen elements, key first and YSTART fourth; the take number is not written.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The number of the part's take, for display: read by the load through the take, set by the
    // lined script when it places a part; never saved.
    qint64 takeNumber() const { return m_takeNumber; }
    void setTakeNumber(qint64 value) { m_takeNumber = value; }

    qint64 cameraLineID_OV() const { return m_cameraLineID_OV; }
    void setCameraLineID_OV(qint64 value) { m_cameraLineID_OV = value; }
    qint64 sceneID_OV() const { return m_sceneID_OV; }
    void setSceneID_OV(qint64 value) { m_sceneID_OV = value; }
    float yStart_OV() const { return m_yStart_OV; }
    void setYStart_OV(float value) { m_yStart_OV = value; }
    qint64 scriptPartIDStart_OV() const { return m_scriptPartIDStart_OV; }
    void setScriptPartIDStart_OV(qint64 value) { m_scriptPartIDStart_OV = value; }
    float scriptPartPercentage_OV() const { return m_scriptPartPercentage_OV; }
    void setScriptPartPercentage_OV(float value) { m_scriptPartPercentage_OV = value; }
    qint64 lineType_OV() const { return m_lineType_OV; }
    void setLineType_OV(qint64 value) { m_lineType_OV = value; }
    qint64 extendedFromSceneID_OV() const { return m_extendedFromSceneID_OV; }
    void setExtendedFromSceneID_OV(qint64 value) { m_extendedFromSceneID_OV = value; }
    qint64 extendsIntoSceneID_OV() const { return m_extendsIntoSceneID_OV; }
    void setExtendsIntoSceneID_OV(qint64 value) { m_extendsIntoSceneID_OV = value; }
    qint64 takeID_OV() const { return m_takeID_OV; }
    void setTakeID_OV(qint64 value) { m_takeID_OV = value; }
    qint64 linkScriptPartID_OV() const { return m_linkScriptPartID_OV; }
    void setLinkScriptPartID_OV(qint64 value) { m_linkScriptPartID_OV = value; }
    float linkAtX_OV() const { return m_linkAtX_OV; }
    void setLinkAtX_OV(float value) { m_linkAtX_OV = value; }
    float linkAtY_OV() const { return m_linkAtY_OV; }
    void setLinkAtY_OV(float value) { m_linkAtY_OV = value; }

private:
    static const record::Description<CameraLinePart>& description();

    qint64 m_cameraLinePartID = 0;
    qint64 m_cameraLineID = 0;
    qint64 m_sceneID = 0;
    qint64 m_scriptPartIDStart = 0;
    float m_scriptPartPercentage = 0.0f;
    qint64 m_lineType = 0;
    qint64 m_extendedFromSceneID = 0;
    qint64 m_extendsIntoSceneID = 0;
    qint64 m_takeID = 0;
    qint64 m_linkScriptPartID = 0;
    float m_linkAtX = 0.0f;
    float m_linkAtY = 0.0f;
    float m_yStart = 0.0f;

    qint64 m_cameraLineID_OV = 0;
    qint64 m_sceneID_OV = 0;
    qint64 m_scriptPartIDStart_OV = 0;
    float m_scriptPartPercentage_OV = 0.0f;
    qint64 m_lineType_OV = 0;
    qint64 m_extendedFromSceneID_OV = 0;
    qint64 m_extendsIntoSceneID_OV = 0;
    qint64 m_takeID_OV = 0;
    qint64 m_linkScriptPartID_OV = 0;
    float m_linkAtX_OV = 0.0f;
    float m_linkAtY_OV = 0.0f;
    float m_yStart_OV = 0.0f;

    qint64 m_takeNumber = 0;
    Production* m_production = nullptr;
};
