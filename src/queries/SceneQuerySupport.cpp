/*
 * Turns a float into a whole number, dealing first with the values a plain cast cannot take.
 */
#include "queries/SceneQuerySupport.h"

#include <cmath>
#include <limits>

namespace queries
{

qint64 truncated(float value)
{
    if (std::isnan(value))
        return 0;
    // As a float the maximum rounds up to 2^63, itself out of range, hence >=.
    if (value >= float(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (value <= float(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

} // namespace queries
