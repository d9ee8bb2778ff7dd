/*
 * Checks what was typed into a cell by the rules of its column, answering the title and message of
 * a refusal, or nothing when the text is accepted.
 */
#include "queries/TypedCells.h"

#include "platform/core/LocalizedStrings.h"
#include "store/TypedNumbers.h"

namespace typedcells
{

std::optional<Refusal> refusal(const QString& columnId, const QString& typed)
{
    if (columnId == QLatin1String("recordedTime")) {
        if (typednumbers::recordedSeconds(typed))
            return std::nullopt;
        return Refusal{LocalizedStrings::text("TIME"), LocalizedStrings::text("RECORDEDTIMERANGE")};
    }
    // Pairs each yes/no column with the strings-table key of its title; they share one message.
    static const struct {
        const char* columnId;
        const char* title;
    } flags[] = {{"takeComplete", "COMPLETE"},
                 {"tailSlate", "TAILSLATE"},
                 {"vfx", "VFX"},
                 {"oweInserts", "OWEINSERTS"}};
    for (const auto& flag : flags) {
        if (columnId != QLatin1String(flag.columnId))
            continue;
        if (typednumbers::flag(typed))
            return std::nullopt;
        return Refusal{LocalizedStrings::text(flag.title), LocalizedStrings::text("YESNORANGE")};
    }
    // Columns not named above accept any text.
    return std::nullopt;
}

} // namespace typedcells
