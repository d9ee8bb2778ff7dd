#include "queries/SceneQuerySupport.h"

#include "store/Toolkit.h"

namespace queries
{

qint64 truncated(float value)
{
    return Toolkit::wholeSeconds(value);
}

} // namespace queries
