/*
 * Orders pick-list items by position, treating a tie as Descending, never Same.
 */
#include "Shared_Classes/Picklist_Classes/PickListBaseItem.h"

record::Ordering PickListBaseItem::sortBySortOrder(const PickListBaseItem& other) const
{
    return m_sortOrder < other.m_sortOrder ? record::Ordering::Ascending : record::Ordering::Descending;
}
