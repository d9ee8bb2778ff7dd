// The report print dialog answered by its test seam: a page range prints those pages, Cancel
// prints nothing.
#include "platform/widgets/ReportPrintDialog.h"

#include "platform/print/ReportPrinting.h"
#include "reports/logs/ReportCameraRolls.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/logs/ReportSoundRolls.h"
#include "reports/logs/ReportWildTracks.h"
#include "store/Production.h"
#include "support/PopplerTools.h"
#include "support/ShootingFixture.h"

#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// The lines of a page's text with their blanks reduced, empty lines left out.
QStringList lines(const QString& text)
{
    // Two layouts of one text compare equal this way: "Roll   1 " and " Roll 1" both become "Roll
    // 1", and a line of blanks disappears.
    QStringList result;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.simplified().isEmpty())
            result.append(line.simplified());
    return result;
}

TEST(ReportPrintDialogTest, PrintsTheChosenPagesOrNothing)
{
    // The default locale is fixed so that text formatted through it does not vary with the
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fixture::ShootingFixture f;
    const qint64 typeA = f.addCameraType(QStringLiteral("A"), 1);
    const qint64 day = f.addShootDay(1);
    for (int s = 0; s < 80; ++s) {
        const auto shot = f.addShotWithCameras(day, QString::number(s + 1), {typeA});
        fixture::ClipValues clip;
        // One clip a minute from nine o'clock: shot 75 gives 9 + 75 / 60 = 10 and 75 % 60 = 15, so
        // "03/14/2024 10:15:00". The field width of 2 with '0' as fill keeps the hour and the
        // minute at two digits.
        clip.start = QStringLiteral("03/14/2024 %1:%2:00")
                         .arg(9 + s / 60, 2, 10, QLatin1Char('0'))
                         .arg(s % 60, 2, 10, QLatin1Char('0'));
        clip.clipNumber = QStringLiteral("C%1").arg(s);
        f.addTakeWithClips(shot, 1, {clip});
    }
    PrintInfo info;
    info.top = 20;
    info.bottom = 30;
    info.left = 45;
    info.right = 35;
    ReportEditorLog log(f.production(), f.production()->shootDayForID(day), 0, 1, info);
    // The range chosen below ends at page 3, so a shorter log would make the comparison
    // meaningless; the test stops here instead.
    ASSERT_GE(log.pageCount(), 3);

    QTemporaryDir dir;
    // Written without the dialog, the whole report is the reference that the chosen pages are
    // compared with.
    const QString full = dir.filePath(QStringLiteral("full.pdf"));
    ASSERT_TRUE(ReportPrinting::writePdf(log, full).ok);

    const QString part = dir.filePath(QStringLiteral("part.pdf"));
    // The responder answers in the user's place with a target file and a range. The range counts
    // from 1 and includes both ends: {2, 3} makes a file of two pages, whose pages 1 and 2 must
    // read like pages 2 and 3 of the full one.
    ReportPrintDialog::setResponder([&part](const PrintableView&) {
        return std::optional<ReportPrintChoice>(ReportPrintChoice{part, std::pair{2, 3}});
    });
    QPrinter printer;
    EXPECT_TRUE(ReportPrintDialog::printWithDialog(log, printer, nullptr));
    EXPECT_EQ(poppler::pagesText(part, 1, 2), poppler::pagesText(full, 2, 3));

    const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
    // An empty optional is the answer for Cancel, as opposed to a choice without a range.
    ReportPrintDialog::setResponder([](const PrintableView&) { return std::optional<ReportPrintChoice>(); });
    QPrinter other;
    // This printer already has a file to write to, so any printing after the cancel would leave
    // that file behind; its absence shows that nothing was printed.
    other.setOutputFormat(QPrinter::PdfFormat);
    other.setOutputFileName(cancelled);
    EXPECT_FALSE(ReportPrintDialog::printWithDialog(log, other, nullptr));
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    // The responder is shared by all tests of the program, so it must not stay set after this one.
    ReportPrintDialog::setResponder({});
}

TEST(ReportPrintDialogTest, RollReportsPrintTheChosenPages)
{
    // Three pages of each: three sound rolls and three camera rolls of one clip each, three wild
    // tracks whose descriptions fill a page, 49 photos of a circled take.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fixture::ShootingFixture f;
    const qint64 typeA = f.addCameraType(QStringLiteral("A"), 1);
    const qint64 day = f.addShootDay(1);
    // Pass 2, for example, makes shot 2 with a circled clip at 10:02 on sound roll 2 and camera
    // roll A2, and the wild track WT2 with a clip at 11:02.
    for (int s = 1; s <= 3; ++s) {
        const auto shot = f.addShotWithCameras(day, QString::number(s), {typeA});
        fixture::ClipValues clip;
        clip.status = QStringLiteral("Circle");
        clip.start = QStringLiteral("03/14/2024 10:0%1:00").arg(s);
        clip.soundRoll = QString::number(s);
        clip.cameraRollID = f.addCameraRoll(typeA, QStringLiteral("A%1").arg(s));
        const auto take = f.addTakeWithClips(shot, 1, {clip});
        const auto wild = f.addShotWithCameras(day, QStringLiteral("WT%1").arg(s), {typeA}, {},
                                               QStringLiteral("Wild Track"));
        f.exec(QStringLiteral("UPDATE tblShot SET Description = '%1' WHERE ShotID = %2")
                   .arg(QStringLiteral("line\n").repeated(40), QString::number(wild.shotID)));
        // Only the time changes. The clip keeps its sound roll and camera roll, so the wild take
        // falls on rolls that exist already and no fourth roll arises to add a page.
        clip.start = QStringLiteral("03/14/2024 11:0%1:00").arg(s);
        f.addTakeWithClips(wild, 1, {clip});
        // All 49 photos hang on the take of the first shot; the other passes add none.
        for (int k = 0; k < (s == 1 ? 49 : 0); ++k)
            f.add(QStringLiteral("tblTakePhoto"), {{QStringLiteral("TakeID"), take.takeID}});
    }
    Production* production = f.production();
    PrintInfo info;
    info.top = 20;
    info.bottom = 30;
    info.left = 35;
    info.right = 35;
    // Each entry builds its report only when its turn comes. The lambdas refer to production, info
    // and day, which therefore have to outlive the loop.
    const std::function<std::unique_ptr<PrintableView>()> reports[] = {
        [&] { return std::make_unique<ReportSoundRolls>(production, info); },
        [&] { return std::make_unique<ReportWildTracks>(production, info); },
        [&] { return std::make_unique<ReportCameraRolls>(production, info); },
        [&] { return std::make_unique<ReportCoverage>(production, production->shootDayForID(day), 0, info); },
    };
    QTemporaryDir dir;
    for (const auto& make : reports) {
        const auto report = make();
        SCOPED_TRACE(report->reportTitle().toStdString());
        // The page count must be known before anything is printed. The range {2, 3} and the "Page
        // 3 of 3" below both rest on it being exactly three.
        ASSERT_EQ(report->knowsPageRange(), 3);
        const QString full = dir.filePath(QStringLiteral("full.pdf"));
        ASSERT_TRUE(ReportPrinting::writePdf(*report, full).ok);
        const QString part = dir.filePath(QStringLiteral("part.pdf"));
        ReportPrintDialog::setResponder([&part](const PrintableView&) {
            return std::optional<ReportPrintChoice>(ReportPrintChoice{part, std::pair{2, 3}});
        });
        QPrinter printer;
        EXPECT_TRUE(ReportPrintDialog::printWithDialog(*report, printer, nullptr));
        // A printer lays out at its own resolution, so the lines are compared without their spacing.
        EXPECT_EQ(lines(poppler::pagesText(part, 1, 2, true)), lines(poppler::pagesText(full, 2, 3, true)));
        // The second page of the part is the third of the report: its number and the total come
        // from the whole report, not from the pages chosen.
        EXPECT_TRUE(poppler::pagesText(part, 2, 2).contains(QLatin1String("Page 3 of 3")));
    }
    // The responder of the last pass refers to that pass's path, which is gone by now, so it has
    // to be cleared before anything else prints.
    ReportPrintDialog::setResponder({});
}

} // namespace
