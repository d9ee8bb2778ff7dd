// The report print dialog answered by its test seam: a page range prints those pages, Cancel
// prints nothing.
#include "platform/widgets/ReportPrintDialog.h"

#include "platform/print/ReportPrinting.h"
#include "reports/logs/ReportEditorLog.h"
#include "store/Production.h"
#include "support/ShootingFixture.h"

#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

QString pageText(const QString& path, int first, int last)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"), QString::number(last),
                   path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ReportPrintDialogTest, PrintsTheChosenPagesOrNothing)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fixture::ShootingFixture f;
    const qint64 typeA = f.addCameraType(QStringLiteral("A"), 1);
    const qint64 day = f.addShootDay(1);
    for (int s = 0; s < 80; ++s) {
        const auto shot = f.addShotWithCameras(day, QString::number(s + 1), {typeA});
        fixture::ClipValues clip;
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
    ASSERT_GE(log.pageCount(), 3);

    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("full.pdf"));
    ASSERT_TRUE(ReportPrinting::writePdf(log, full).ok);

    const QString part = dir.filePath(QStringLiteral("part.pdf"));
    ReportPrintDialog::setResponder([&part](const PrintableView&) {
        return std::optional<ReportPrintChoice>(ReportPrintChoice{part, std::pair{2, 3}});
    });
    QPrinter printer;
    EXPECT_TRUE(ReportPrintDialog::printWithDialog(log, printer, nullptr));
    EXPECT_EQ(pageText(part, 1, 2), pageText(full, 2, 3));

    const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
    ReportPrintDialog::setResponder([](const PrintableView&) { return std::optional<ReportPrintChoice>(); });
    QPrinter other;
    other.setOutputFormat(QPrinter::PdfFormat);
    other.setOutputFileName(cancelled);
    EXPECT_FALSE(ReportPrintDialog::printWithDialog(log, other, nullptr));
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    ReportPrintDialog::setResponder({});
}

} // namespace
