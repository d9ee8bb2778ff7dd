/*
 * Looks up the fixture's shoot day in the production by its ID.
 */
#include "LogTestSupport.h"

#include "store/Production.h"

namespace logtest
{

std::shared_ptr<ShootDay> LogTest::shootDay()
{
    return production()->shootDayForID(day);
}

} // namespace logtest
