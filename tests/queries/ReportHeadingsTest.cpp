// The report heading lines: the script supervisor's footer, the people of the progress report
// heading and the production company.
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

namespace
{

// Checks the text lines that Production builds for report headings from participants and settings.
// A setting holds the number of a participant type, and the participants of that type supply the
// names, so each test adds people and then points the settings at their types. Expected titles
// come from the same strings table the program uses. Several tests also check that the production
// holds no participants once the line is built.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

QString localized(const char* key)
{
    return LocalizedStrings::text(key);
}

// Participant types of the fixtures.
constexpr qint64 supervisorType = 6;
constexpr qint64 producerType = 5;
constexpr qint64 directorType = 7;
constexpr qint64 companyType = 9;

class ReportHeadings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Turns every heading off, so that a test sees only the ones it switches on itself.
        for (const char* setting :
             {"SCRIPTSUPERVISORTYPE", "PRODUCERTYPE", "DIRECTORTYPE", "EDITORTYPE", "DPTYPE", "COMPANYTYPE"})
            fixture.setSetting(s(setting), s("0"));
    }
    void type(const char* setting, qint64 participantType)
    {
        fixture.setSetting(s(setting), QString::number(participantType));
    }
    Production& store() { return fixture.store(); }

    ScriptFixture fixture;
};

} // namespace

TEST(ReportHeadingTexts, ScriptSupervisorLine)
{
    struct Case {
        const char* title;
        const char* mobile;
        const char* email;
        QString expected;
    };
    // The parts are title, name, mobile and email, and an empty contact part goes together with
    // its separator. Without a title the localized one steps in, and there the star is followed
    // directly by the name.
    const Case cases[] = {
        {"T", "M", "", s("T * N * M")},
        {"T", "", "E", s("T * N * E")},
        {"T", "M", "E", s("T * N * M * E")},
        {"", "", "", localized("SCRIPTSUPERVISORTITLE") + s(" *N")},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case keeps the previous case's supervisor from being found
        // first.
        ScriptFixture one;
        one.setSetting(s("SCRIPTSUPERVISORTYPE"), QString::number(supervisorType));
        // One person of another type comes before the expected supervisor and a second supervisor
        // after, so the line must pick the first participant of the right type.
        one.addParticipant(s("Someone else"), producerType, s("P"));
        one.addParticipant(s("N"), supervisorType, s(c.title), s(c.mobile), s(c.email));
        one.addParticipant(s("Second"), supervisorType, s("S"));
        EXPECT_EQ(one.store().scriptSupervisorInfo(), c.expected);
        EXPECT_TRUE(one.store().participants().isEmpty()); // given back
    }
}

TEST_F(ReportHeadings, NoSupervisorLineWithoutTypeOrParticipant)
{
    fixture.addParticipant(s("N"), supervisorType, s("T"));
    // Zero, a negative number, an empty text and a text that is no number all switch the line off,
    // although a supervisor exists.
    for (const char* setting : {"0", "-1", "", "abc"}) {
        fixture.setSetting(s("SCRIPTSUPERVISORTYPE"), s(setting));
        EXPECT_EQ(store().scriptSupervisorInfo(), QString()) << setting;
    }
    // A valid number that no participant has gives an empty line too.
    type("SCRIPTSUPERVISORTYPE", supervisorType + 100);
    EXPECT_EQ(store().scriptSupervisorInfo(), QString());
}

TEST_F(ReportHeadings, ProducersDirectorsEditorsAndDPs)
{
    fixture.addParticipant(s("A"), producerType);
    fixture.addParticipant(s("C"), directorType);
    fixture.addParticipant(s("B"), producerType);
    EXPECT_EQ(store().particpantsForReportHeading(), QString()); // every setting below 1

    type("DIRECTORTYPE", directorType);
    EXPECT_EQ(store().particpantsForReportHeading(), localized("DIRECTOR") + s(": C"));

    type("PRODUCERTYPE", producerType);
    type("EDITORTYPE", 42); // nobody of that type: left out
    // The producers come first although the director's setting was made first: the order of the
    // headings is fixed.
    EXPECT_EQ(store().particpantsForReportHeading(),
              localized("PRODUCER") + s(": A, B * ") + localized("DIRECTOR") + s(": C"));

    // Two headings may share a type, and A and B are then listed under both.
    type("DPTYPE", producerType);
    EXPECT_EQ(store().particpantsForReportHeading(), localized("PRODUCER") + s(": A, B * ") +
                                                         localized("DIRECTOR") + s(": C * ") +
                                                         localized("DP") + s(": A, B"));
    EXPECT_TRUE(store().participants().isEmpty());
}

TEST_F(ReportHeadings, ProductionCompany)
{
    fixture.addParticipant(s("Acme Pictures"), companyType, s("Studio"));
    // Of two companies the first one added is shown, by its name alone, without the title Studio.
    fixture.addParticipant(s("Other Co"), companyType);
    EXPECT_EQ(store().productionCompanyInfo(), QString());
    type("COMPANYTYPE", companyType + 1);
    EXPECT_EQ(store().productionCompanyInfo(), QString());
    type("COMPANYTYPE", companyType);
    EXPECT_EQ(store().productionCompanyInfo(), s("Acme Pictures"));
}

TEST(ReportHeadingTexts, TheStringsTableNamesEveryHeadingTitle)
{
    // The other tests look up their expected titles in the same table, so a missing key could go
    // unnoticed on both sides there.
    for (const char* key : {"SCRIPTSUPERVISORTITLE", "PRODUCER", "DIRECTOR", "EDITOR", "DP"})
        EXPECT_TRUE(LocalizedStrings::contains(QString::fromLatin1(key))) << key;
}
