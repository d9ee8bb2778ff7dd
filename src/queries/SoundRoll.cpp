/*
 * Compares sound rolls as numbers where possible and falls back to their texts when neither reads
 * as a number other than 0.
 */
#include "queries/SoundRoll.h"

#include "queries/QueryText.h"
#include "store/Utilities.h"

using record::Ordering;

Ordering SoundRoll::sortBySoundRoll(const SoundRoll& other) const
{
    const qint64 mine = Utilities::integerValue(m_soundRoll);
    const qint64 theirs = Utilities::integerValue(other.m_soundRoll);
    if (mine == 0 && theirs == 0)
        return query_text::orderingOf(QString::compare(m_soundRoll, other.m_soundRoll, Qt::CaseSensitive));
    // Exactly one side is 0 here, so looking at mine settles it: 0 against 5 answers Ascending.
    if (mine == 0 || theirs == 0)
        return mine == 0 ? Ordering::Ascending : Ordering::Descending;
    return record::compareValues(mine, theirs);
}
