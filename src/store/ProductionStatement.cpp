/*
 * Turns a slot into its log name by indexing a table of strings built from the same macro list as
 * the enum, so position and value agree.
 */
#include "store/ProductionStatement.h"

#include <iterator>

namespace
{

constexpr const char* slotNames[] = {
#define CORVINA_STATEMENT_NAME(name) #name,
    CORVINA_PRODUCTION_STATEMENTS(CORVINA_STATEMENT_NAME)
#undef CORVINA_STATEMENT_NAME
};

static_assert(std::size(slotNames) == productionStatementCount);

} // namespace

QString statementName(ProductionStatement slot)
{
    // A negative value wraps to a huge unsigned index here, so the single upper-bound check below
    // turns it away as well.
    const auto index = static_cast<std::size_t>(slot);
    if (index >= productionStatementCount)
        return QString();
    return QString::fromLatin1(slotNames[index]);
}
