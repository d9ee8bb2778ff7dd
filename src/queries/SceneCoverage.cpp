/*
 * Orders two coverage rows by comparing one key after another and returning at the first that
 * differs, so a later key decides only between rows that are equal in all earlier ones.
 */
#include "queries/SceneCoverage.h"

#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "queries/QueryText.h"

using record::Ordering;

Ordering SceneCoverage::sortByShotIDCamera(const SceneCoverage& other) const
{
    if (const Ordering byZone = record::compareValues(m_zone, other.m_zone); byZone != Ordering::Same)
        return byZone;
    if (const Ordering bySlate = query_text::compareWithoutCase(m_slate, other.m_slate);
        bySlate != Ordering::Same)
        return bySlate;
    if (const Ordering byCamera = record::compareValues(m_cameraTypeSortOrder, other.m_cameraTypeSortOrder);
        byCamera != Ordering::Same)
        return byCamera;
    return record::compareValues(m_takeID, other.m_takeID);
}
