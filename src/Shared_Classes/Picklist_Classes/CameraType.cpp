/*
 * Stores cameras and their line colours as pick-list rows. The description starts from the one
 * common to pick-list items and gains four colour columns; the constructor and the storage methods
 * then all work from that one description.
 */
#include "Shared_Classes/Picklist_Classes/CameraType.h"

#include "store/PickLists.h"

const record::Description<CameraType>& CameraType::recordDescription()
{
    // The lambda lets the common description be extended while it is still a local value; the
    // finished one is const and built once, on the first call.
    static const auto description = [] {
        auto d = itemDescription<CameraType>(
            "tblCameraType", "CameraTypeID", &CameraType::m_cameraTypeID, &CameraType::m_pickLists,
            "CameraType", PickListStatement::cameraType_init_statement,
            PickListStatement::cameraType_save_statement, PickListStatement::cameraType_insert_statement,
            PickListStatement::cameraType_insertWithID_statement,
            PickListStatement::cameraType_delete_statement);
        // Each colour column pairs the current value with its as-loaded copy. A new camera has
        // alpha 255 but a copy of 0, so those two start out different.
        d.column("LineColorRed", &CameraType::m_lineColorRed, &CameraType::m_lineColorRed_OV)
            .column("LineColorGreen", &CameraType::m_lineColorGreen, &CameraType::m_lineColorGreen_OV)
            .column("LineColorBlue", &CameraType::m_lineColorBlue, &CameraType::m_lineColorBlue_OV)
            .column("LineColorAlpha", &CameraType::m_lineColorAlpha, &CameraType::m_lineColorAlpha_OV)
            .changeRowOrder({"SortOrder", "Description", "LineColorRed", "LineColorGreen", "LineColorBlue",
                             "LineColorAlpha"});
        return d;
    }();
    return description;
}

CameraType::CameraType(qint64 primaryKey, PickLists* pickLists)
    : m_pickLists(pickLists), m_cameraTypeID(primaryKey)
{
    record::load(*this, recordDescription());
}

void CameraType::save()
{
    record::save(*this, recordDescription());
}

void CameraType::insertIntoDatabase(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insert(*this, recordDescription());
}

void CameraType::insertIntoDatabaseWithID(PickLists* pickLists)
{
    m_pickLists = pickLists;
    record::insertWithKey(*this, recordDescription());
}

void CameraType::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}
