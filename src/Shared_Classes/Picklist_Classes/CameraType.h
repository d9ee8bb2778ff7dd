#pragma once

#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

class PickLists;

// A camera (A, B, C ...) and the colour its camera lines are drawn in: one row of tblCameraType.
// The description is the camera letter; the four components lie between 0 and 255.
class CameraType : public PickListBaseItem
{
public:
    CameraType() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    CameraType(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this item's own key; a key already present is passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 cameraTypeID() const { return m_cameraTypeID; }
    void setCameraTypeID(qint64 cameraTypeID) { record::assign(*this, m_cameraTypeID, cameraTypeID); }
    qint64 lineColorRed() const { return m_lineColorRed; }
    void setLineColorRed(qint64 value) { record::assign(*this, m_lineColorRed, value); }
    qint64 lineColorGreen() const { return m_lineColorGreen; }
    void setLineColorGreen(qint64 value) { record::assign(*this, m_lineColorGreen, value); }
    qint64 lineColorBlue() const { return m_lineColorBlue; }
    void setLineColorBlue(qint64 value) { record::assign(*this, m_lineColorBlue, value); }
    qint64 lineColorAlpha() const { return m_lineColorAlpha; }
    void setLineColorAlpha(qint64 value) { record::assign(*this, m_lineColorAlpha, value); }

    // The copies start at 0 even for alpha; only a load sets them.
    qint64 lineColorRed_OV() const { return m_lineColorRed_OV; }
    void setLineColorRed_OV(qint64 value) { m_lineColorRed_OV = value; }
    qint64 lineColorGreen_OV() const { return m_lineColorGreen_OV; }
    void setLineColorGreen_OV(qint64 value) { m_lineColorGreen_OV = value; }
    qint64 lineColorBlue_OV() const { return m_lineColorBlue_OV; }
    void setLineColorBlue_OV(qint64 value) { m_lineColorBlue_OV = value; }
    qint64 lineColorAlpha_OV() const { return m_lineColorAlpha_OV; }
    void setLineColorAlpha_OV(qint64 value) { m_lineColorAlpha_OV = value; }

    PickLists* pickLists() const { return m_pickLists; }
    void setPickLists(PickLists* pickLists) { m_pickLists = pickLists; }

private:
    static const record::Description<CameraType>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_cameraTypeID = 0;
    qint64 m_lineColorRed = 0;
    qint64 m_lineColorGreen = 0;
    qint64 m_lineColorBlue = 0;
    qint64 m_lineColorAlpha = 255;
    qint64 m_lineColorRed_OV = 0;
    qint64 m_lineColorGreen_OV = 0;
    qint64 m_lineColorBlue_OV = 0;
    qint64 m_lineColorAlpha_OV = 0;
};
