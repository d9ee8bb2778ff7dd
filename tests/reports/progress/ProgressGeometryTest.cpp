// The progress reports on paper: every text inside its box and clear of the box's lines, nothing
// over another text, over the footer or off the page, on a day whose lists and notes run on over
// several pages.
#include "ProgressTestSupport.h"
#include "support/print/PageGeometry.h"

namespace
{

using progresstest::ProgressTest;

// Loads one shoot day with more scenes, setups, wild-track text, notes and times than a page can
// hold, then hands the placed content of the report to a checker that looks for collisions. The
// fixture adds nothing to the shared one. The same records are reported once for each entry of
// layouts, and the list of faults that comes back has to be empty.
class ProgressGeometryTest : public ProgressTest
{
};

TEST_F(ProgressGeometryTest, EveryTextStaysInsideItsBox)
{
    const qint64 day3 = day(3);
    const qint64 day2 = day(2);
    QList<qint64> scenes;
    for (int s = 1; s <= 30; ++s)
        scenes << f.addScene(QString::number(s), s, 13, 75.0);
    // Indexes 0, 3, 6 and so on are credited on day 2, so 10 of the 30 scenes are earlier work and
    // 20 belong to the reported day. Odd indexes get 12 of their 13 eighths and are marked
    // complete; even ones get 3 and stay open.
    for (int s = 0; s < 30; ++s)
        f.addCredit(scenes.at(s), s % 3 == 0 ? day2 : day3, s % 2 ? 12 : 3, 60.0, s % 2 == 1);
    // More setups than scenes: 31A to 40A go round to the first ten scenes again.
    for (int s = 0; s < 40; ++s)
        shot(day3, QStringLiteral("%1A").arg(s + 1), {scenes.at(s % 30)});
    const auto wild = shot(day3, QStringLiteral("WT1"), {scenes.at(0)}, QStringLiteral("Wild Track"));
    f.exec(
        QStringLiteral("UPDATE tblShot SET Description = 'room tone in the kitchen with the fridge off and "
                       "the window shut' WHERE ShotID = %1")
            .arg(wild.shotID));
    f.setShootDayNotes(day3,
                       QStringLiteral("(Rain) at noon; the crew sheltered in the barn.\n").repeated(120),
                       QStringLiteral("Overcast, clearing by four"));
    f.setShootDayTimes(day3, {QStringLiteral("07:00"), QStringLiteral("07:30"), QStringLiteral("08:10"),
                              QStringLiteral("13:00"), QStringLiteral("14:00"), QStringLiteral("14:20"),
                              QStringLiteral("19:00"), QStringLiteral("19:45"), QStringLiteral("20:00"),
                              QStringLiteral("22:00"), QStringLiteral("22:05"), QStringLiteral("22:15")});
    for (const Layout layout : layouts) {
        SCOPED_TRACE(nameOf(layout));
        const auto view = report(day3, layout);
        EXPECT_GT(view->pageCount(), 1);
        pagetest::InkRules rules;
        rules.footer = view->rectForReportPageNumber(0);
        const QStringList faults = pagetest::inkFaults(*view, rules);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first:\n"
                                      << faults.mid(0, 10).join(u'\n').toStdString();
    }
}

} // namespace
