#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One camera that shoots a slate of a shot (a row of tblCamera); a shot filmed with several cameras
// has one record per camera, told apart by their camera types. Its load also reads two display
// texts from other tables: the slate's text and the camera type's description.
class Camera : public BaseDatabaseObject
{
public:
    Camera() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    Camera(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 cameraID() const { return m_cameraID; }
    void setCameraID(qint64 cameraID) { record::assign(*this, m_cameraID, cameraID); }
    qint64 shotID() const { return m_shotID; }
    // The store keeps its cached cameras indexed by this field; the setter tells it of a change.
    void setShotID(qint64 value);
    qint64 slateID() const { return m_slateID; }
    void setSlateID(qint64 value) { record::assign(*this, m_slateID, value); }
    qint64 cameraTypeID() const { return m_cameraTypeID; }
    void setCameraTypeID(qint64 value) { record::assign(*this, m_cameraTypeID, value); }
    qint64 cameraModeID() const { return m_cameraModeID; }
    void setCameraModeID(qint64 value) { record::assign(*this, m_cameraModeID, value); }
    const record::Text& shotSpecial() const { return m_shotSpecial; }
    void setShotSpecial(const record::Text& value) { record::assign(*this, m_shotSpecial, value); }
    qint64 setupID() const { return m_setupID; }
    void setSetupID(qint64 value) { record::assign(*this, m_setupID, value); }

    // Display texts read by the load from tblSlate and tblCameraType ("" when the row is missing).
    // They are never saved, and setting them marks nothing dirty.
    const record::Text& slate() const { return m_slate; }
    void setSlate(const record::Text& slate) { m_slate = slate; }
    const record::Text& cameraTypeDescription() const { return m_cameraTypeDescription; }
    void setCameraTypeDescription(const record::Text& description) { m_cameraTypeDescription = description; }

    // Key ascending; equal keys answer Descending.
    record::Ordering sortByCameraID(const Camera& other) const;
    // Camera type descriptions without regard to case; equal ones answer Same.
    record::Ordering sortByCameraTypeDescription(const Camera& other) const;
    // Slate texts by number, then prefix, then suffix: the number is the slate with letters trimmed
    // from both ends (a slate of letters only is number 0 with the whole text as prefix), the
    // prefix what stands before the number's first occurrence and the suffix what follows it.
    // A slate with a prefix comes before one without, one without a suffix before one with;
    // prefixes and suffixes compare without regard to case.
    record::Ordering sortBySlate(const Camera& other) const;

    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 shotID_OV() const { return m_shotID_OV; }
    void setShotID_OV(qint64 value) { m_shotID_OV = value; }
    qint64 slateID_OV() const { return m_slateID_OV; }
    void setSlateID_OV(qint64 value) { m_slateID_OV = value; }
    qint64 cameraTypeID_OV() const { return m_cameraTypeID_OV; }
    void setCameraTypeID_OV(qint64 value) { m_cameraTypeID_OV = value; }
    qint64 cameraModeID_OV() const { return m_cameraModeID_OV; }
    void setCameraModeID_OV(qint64 value) { m_cameraModeID_OV = value; }
    const record::Text& shotSpecial_OV() const { return m_shotSpecial_OV; }
    void setShotSpecial_OV(const record::Text& value) { m_shotSpecial_OV = value; }
    qint64 setupID_OV() const { return m_setupID_OV; }
    void setSetupID_OV(qint64 value) { m_setupID_OV = value; }

private:
    static const record::Description<Camera>& recordDescription();

    qint64 m_cameraID = 0;
    qint64 m_shotID = 0;
    qint64 m_slateID = 0;
    qint64 m_cameraTypeID = 0;
    qint64 m_cameraModeID = 0;
    record::Text m_shotSpecial{QStringLiteral("")};
    qint64 m_setupID = 0;

    qint64 m_shotID_OV = 0;
    qint64 m_slateID_OV = 0;
    qint64 m_cameraTypeID_OV = 0;
    qint64 m_cameraModeID_OV = 0;
    record::Text m_shotSpecial_OV{QStringLiteral("")};
    qint64 m_setupID_OV = 0;

    record::Text m_slate{QStringLiteral("")};
    record::Text m_cameraTypeDescription{QStringLiteral("")};
    Production* m_production = nullptr;
};
