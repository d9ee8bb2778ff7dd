// The one CSV field writer: quoting, doubled quotes and texts that look like formulas.
#include "exports/Csv.h"

#include "ExportTestSupport.h"

#include <gtest/gtest.h>

using namespace exporttest;

namespace
{

// Pins how one field is written, then reads a whole line back. Quotes go round a text that holds a
// comma, a quote or a line break, or when asked for. A leading =, +, - or @ gets an apostrophe in
// front, inside the quotes if there are some.
TEST(Csv, Fields)
{
    struct Case {
        QString text;
        Csv::Quoting quoting;
        QString expected;
    };
    const QList<Case> cases = {
        {key("plain"), Csv::Quoting::WhenNeeded, key("plain")},
        {key("plain"), Csv::Quoting::Always, key("\"plain\"")},
        {key(""), Csv::Quoting::Always, key("\"\"")},
        {key("a,b"), Csv::Quoting::WhenNeeded, key("\"a,b\"")},
        {key("say \"hi\""), Csv::Quoting::WhenNeeded, key("\"say \"\"hi\"\"\"")},
        {key("two\nlines"), Csv::Quoting::WhenNeeded, key("\"two\nlines\"")},
        {key("cr\rhere"), Csv::Quoting::WhenNeeded, key("\"cr\rhere\"")},
        {key("=1+1"), Csv::Quoting::WhenNeeded, key("'=1+1")},
        {key("+1"), Csv::Quoting::Always, key("\"'+1\"")},
        {key("-2"), Csv::Quoting::WhenNeeded, key("'-2")},
        {key("@SUM(A1)"), Csv::Quoting::WhenNeeded, key("'@SUM(A1)")},
        {key("a=b"), Csv::Quoting::WhenNeeded, key("a=b")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Csv::field(c.text, c.quoting), c.expected) << c.text.toStdString();
}

TEST(Csv, ALineReadsBackAsItsTexts)
{
    const QStringList texts = {key("a,b"), key("say \"hi\""), key("two\nlines"), key(""), key("=cmd")};
    // The added break ends the row. The one in "two\nlines" stands within quotes, so one row still
    // comes back, and just "=cmd" differs, as "'=cmd".
    const QList<QStringList> rows = readCsvText(Csv::line(texts) + key("\n"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0],
              (QStringList{key("a,b"), key("say \"hi\""), key("two\nlines"), key(""), key("'=cmd")}));
}

} // namespace
