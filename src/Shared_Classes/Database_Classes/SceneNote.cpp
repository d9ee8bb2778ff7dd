/*
 * Orders two department notes by the numbers of their characters, with a fixed answer when a
 * character cannot be found.
 */
#include "Shared_Classes/Database_Classes/SceneNote.h"

#include "Shared_Classes/Database_Classes/Character.h"

record::Ordering SceneNote::compareCharacterNumbers(const SceneNote& other, Production* production,
                                                    record::Ordering equalNumbers) const
{
    const auto [mine, theirs] = Character::borrowedPair(production, m_characterID, other.m_characterID);
    if (!mine || !theirs) {
        if (!mine && !theirs)
            return record::Ordering::Same;
        return mine ? record::Ordering::Descending : record::Ordering::Ascending;
    }
    const record::Ordering byNumber =
        record::compareValues(mine->characterNumber(), theirs->characterNumber());
    // Numbers 4 and 12 give Ascending whatever equalNumbers is; 7 and 7 give equalNumbers, the
    // caller's own answer for a tie.
    return byNumber == record::Ordering::Same ? equalNumbers : byNumber;
}
