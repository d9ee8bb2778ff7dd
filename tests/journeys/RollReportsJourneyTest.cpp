// From the production window to the roll and coverage reports by menus and clicks alone: the
// Reports menu prints the sound-roll, wild-track and camera-roll reports, and the shoot-days
// window's Daily Reports menu the day's coverage, each through the print dialog into a PDF whose
// text the user would read.
#include "ShootDaysTestSupport.h"
#include "platform/print/PrintableView.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "shootdays/ShootDaysWindowController.h"
#include "support/PopplerTools.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMenu>

#include <sqlite3.h>

using namespace shootdaystest;

namespace
{

QByteArray jpegOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

void addPhoto(sqlite3* db, qint64 takeID, const QByteArray& bytes)
{
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (?, ?)", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    sqlite3_bind_int64(statement, 1, takeID);
    sqlite3_bind_blob(statement, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
}

} // namespace

class RollReportsJourneyTest : public ShootDaysTest
{
protected:
    void TearDown() override
    {
        ReportPrintDialog::setResponder({});
        ShootDaysTest::TearDown();
    }
};

TEST_F(RollReportsJourneyTest, EachReportFromTheMenusToItsPdf)
{
    Document* document = openProduction([](ScriptFixture& f, const Units& u) {
        const qint64 a = f.addCameraType(key("A"), 1);
        const qint64 day = f.addShootDay(1, u.main, key("Day 1"));
        const qint64 roll = f.addCameraRoll(a, key("A007"));
        const qint64 scene = f.addScene(key("12"), 1);
        const auto shot = f.addShotWithCameras(day, key("12A"), {a}, {scene});
        fixture::ClipValues circled;
        circled.status = key("Circle");
        circled.start = key("03/15/2026 10:00:00");
        circled.cameraRollID = roll;
        circled.soundRoll = key("7");
        const auto take = f.addTakeWithClips(shot, 1, {circled});
        addPhoto(f.db(), take.takeID, jpegOf(QSize(400, 300)));
        const auto wild = f.addShotWithCameras(day, key("WT1"), {a}, {scene}, key("Wild Track"));
        fixture::ClipValues track;
        track.start = key("03/15/2026 11:00:00");
        track.soundRoll = key("7");
        f.addTakeWithClips(wild, 1, {track});
    });
    ASSERT_NE(document, nullptr);

    QStringList printed;
    ReportPrintDialog::setResponder([&](const PrintableView&) {
        printed << home() + key("/report%1.pdf").arg(printed.size() + 1);
        return std::optional<ReportPrintChoice>(ReportPrintChoice{printed.constLast(), std::nullopt});
    });
    QMenu* production = barMenu(document->window(), "menuProduction");
    ASSERT_NE(production, nullptr);
    QMenu* reports = barMenu(document->window(), "menuReports");
    ASSERT_NE(reports, nullptr);
    const auto print = [&](QAction* item) -> QString {
        if (!item)
            return QString();
        app().validateMenu(reports);
        if (!item->isEnabled())
            return QString();
        const qsizetype before = printed.size();
        item->trigger();
        settle();
        return printed.size() > before ? poppler::text(printed.constLast(), true) : QString();
    };

    // The Reports menu's reports of the whole production.
    struct Case {
        const char* item;
        QStringList shown;
    };
    const Case cases[] = {
        {"menuRSoundRolls",
         {key("SOUND ROLLS"), key("Sound Roll:"), key("12A"), key("WT1"), key("Page 1 of 1")}},
        {"menuRWildTracks", {key("WILD TRACKS"), key("WT1"), key("Page 1 of 1")}},
        {"menuRCameraRolls", {key("CAMERA ROLLS"), key("A007"), key("12A: 1"), key("Page 1 of 1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString text = print(itemIn(reports, c.item));
        for (const QString& shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_FALSE(print(itemIn(reports, "menuRWildTracks")).contains(key("12A")));

    // The day's coverage: Shoot Days from the Production menu, a click on the day, Daily Coverage.
    QAction* shootDays = itemIn(production, "menuShootDays");
    ASSERT_NE(shootDays, nullptr);
    app().validateMenu(production);
    ASSERT_TRUE(shootDays->isEnabled());
    shootDays->trigger();
    settle();
    ShootDaysWindowController* days = windowOf<ShootDaysWindowController>(document);
    ASSERT_NE(days, nullptr);
    m_window = days;
    QAction* coverage = itemIn(days->dailyReportsMenu(), "menuRDailyCoverage");
    ASSERT_NE(coverage, nullptr);
    // The window opens on the unit's last day, so the day's items are on from the start.
    EXPECT_TRUE(coverage->isEnabled());
    // The list shows each unit above its days; the click goes to the day's row.
    ASSERT_TRUE(clickDayTitled(*days, key("Day 1")));
    ASSERT_TRUE(coverage->isEnabled());
    const qsizetype before = printed.size();
    coverage->trigger();
    settle();
    ASSERT_EQ(printed.size(), before + 1);
    const QString text = poppler::text(printed.constLast(), true);
    for (const QString& shown : {key("DAILY COVERAGE"), key("12A - 1"), key("Page 1 of 1")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
}
