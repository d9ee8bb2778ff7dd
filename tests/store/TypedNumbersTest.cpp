// What the number fields read from a typed text: whole numbers within each range, the recorded
// time as minutes and seconds or as seconds, and a cell's yes or no.
#include "store/TypedNumbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace
{

using Reader = std::function<std::optional<qint64>(const QString&)>;

// Runs a table of typed texts through the number field readers, each row naming its reader, the
// text and the value expected. A missing value means the text was refused, which is kept apart
// from a zero that was read. The readers are looked up by name in a map, so one loop serves
// functions with the same signature.
struct Case {
    const char* reader;
    const char* typed;
    std::optional<qint64> read;
};

TEST(TypedNumbers, EachFieldReadsItsRangeAndNothingElse)
{
    const std::map<std::string, Reader> readers = {
        {"eighths", typednumbers::eighths},
        {"take", typednumbers::takeNumber},
        {"recorded", typednumbers::recordedSeconds},
        {"flag", typednumbers::flag},
    };
    // Blanks around a number are allowed, signs and trailing text are not. Takes start at 1,
    // eighths at 0. "2:05" is 2 * 60 + 5 = 125, and "999:59" gives 59999, the same upper bound as
    // plain seconds. An empty text reads as 0 for the recorded time and the flag but is refused
    // for eighths.
    const Case cases[] = {
        {"eighths", "0", 0},
        {"eighths", " 24 ", 24},
        {"eighths", "9999", 9999},
        {"eighths", "10000", std::nullopt},
        {"eighths", "-5", std::nullopt},
        {"eighths", "+5", std::nullopt},
        {"eighths", "abc", std::nullopt},
        {"eighths", "5abc", std::nullopt},
        {"eighths", "3.5", std::nullopt},
        {"eighths", "", std::nullopt},
        // Far beyond 64 bits: refused, not wrapped round or stopped at the limit.
        {"eighths", "99999999999999999999999", std::nullopt},
        {"eighths", "９", std::nullopt},
        {"take", "1", 1},
        {"take", "0", std::nullopt},
        {"take", "9999", 9999},
        {"take", "99999999999999", std::nullopt},
        {"recorded", "", 0},
        {"recorded", "2:05", 125},
        {"recorded", "999:59", 59999},
        {"recorded", "1000:00", std::nullopt},
        {"recorded", "2:60", std::nullopt},
        {"recorded", "2:", std::nullopt},
        {"recorded", ":30", std::nullopt},
        {"recorded", "59999", 59999},
        {"recorded", "60000", std::nullopt},
        {"recorded", "99999999999999", std::nullopt},
        {"recorded", "-1:00", std::nullopt},
        {"flag", "1", 1},
        {"flag", " 0 ", 0},
        {"flag", "Yes", 1},
        {"flag", "no", 0},
        {"flag", "2", std::nullopt},
        {"flag", "99999999999999", std::nullopt},
        {"flag", "y", std::nullopt},
        {"flag", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reader) + " \"" + c.typed + "\"");
        // at() throws for a misspelled reader name, where operator[] would not compile on a const
        // map.
        EXPECT_EQ(readers.at(c.reader)(QString::fromUtf8(c.typed)), c.read);
    }
}

} // namespace
