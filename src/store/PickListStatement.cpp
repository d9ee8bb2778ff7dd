/*
 * Names statement slots for log output, from a table spelled out of the same list as the
 * enumeration.
 */
#include "store/PickListStatement.h"

#include <iterator>

namespace
{

constexpr const char* slotNames[] = {
#define CORVINA_PICKLIST_STATEMENT_NAME(name) #name,
    CORVINA_PICKLIST_STATEMENTS(CORVINA_PICKLIST_STATEMENT_NAME)
#undef CORVINA_PICKLIST_STATEMENT_NAME
};

static_assert(std::size(slotNames) == pickListStatementCount);

} // namespace

QString statementName(PickListStatement slot)
{
    const auto index = static_cast<std::size_t>(slot);
    // A negative value turns huge in the unsigned cast, so one test covers both ends.
    if (index >= pickListStatementCount)
        return QString();
    return QString::fromLatin1(slotNames[index]);
}
