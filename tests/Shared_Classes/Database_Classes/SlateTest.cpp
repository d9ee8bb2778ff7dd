// Slate: the order of slate texts.
#include "Shared_Classes/Database_Classes/Slate.h"

#include <gtest/gtest.h>

namespace
{

Slate slate(const char* text, qint64 key = 0)
{
    Slate s;
    s.setSlateID(key);
    s.setSlate(QString::fromUtf8(text));
    return s;
}

} // namespace

TEST(SlateSort, ByNumberThenPrefixThenSuffix)
{
    struct Case {
        const char* a;
        const char* b;
        record::Ordering expected;
    };
    const Case cases[] = {
        {"9", "10", record::Ordering::Ascending},
        {"A12", "12", record::Ordering::Ascending}, // a prefix comes first
        {"12", "12A", record::Ordering::Ascending}, // no suffix comes first
        {"12A", "12B", record::Ordering::Ascending},
        {"B", "1", record::Ordering::Ascending}, // letters only: number 0
        {"12a", "12A", record::Ordering::Same},
        {"a12", "A12", record::Ordering::Same},
        {"", "", record::Ordering::Same},
        {"12/3", "12/4", record::Ordering::Same}, // the slash stays inside the number part
        {"12/4", "12", record::Ordering::Same},
        {"B12", "A12", record::Ordering::Descending},
        {"10", "9", record::Ordering::Descending},
        {"Ä3", "3", record::Ordering::Ascending}, // letters of any script
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(slate(c.a).sortBySlate(slate(c.b)), c.expected);
    }
}

TEST(SlateSort, KeysAscendingEqualKeysSame)
{
    EXPECT_EQ(slate("1", 3).sortBySlateID(slate("2", 3)), record::Ordering::Same);
    EXPECT_EQ(slate("1", 3).sortBySlateID(slate("2", 4)), record::Ordering::Ascending);
}
