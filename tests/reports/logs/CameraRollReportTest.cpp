// The camera-roll report: the roll order, blocks and boxes and their pages as data, its drawing
// through a recording device, and its PDF.
#include "RollReportSupport.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "reports/logs/ReportCameraRolls.h"
#include "store/Production.h"
#include "support/print/PaintRecorder.h"

namespace
{

using pagetest::PaintRecorder;

class CameraRollReportTest : public logtest::RollReportTest
{
protected:
    // Only the roll is set on top of the base clip. The status decides the mark around the box: a
    // circled take gets an oval, a held one a rectangle.
    fixture::ClipValues onRoll(int minute, qint64 rollID, const QString& status = QStringLiteral("Active"))
    {
        fixture::ClipValues clip = clipAt(minute, QStringLiteral("1"), status);
        clip.cameraRollID = rollID;
        return clip;
    }
};

TEST_F(CameraRollReportTest, RollsBlocksAndBoxes)
{
    const qint64 stock =
        f.add(QStringLiteral("tblFilmStockType"), {{QStringLiteral("Description"), QStringLiteral("5219")}});
    // B1 is entered first and A12 before A3, so the expected order A3, A12, B1 can come neither
    // from the order of entry nor from comparing the names as plain text.
    const qint64 b1 = f.addCameraRoll(typeB, QStringLiteral("B1"));
    f.addCameraRoll(typeA, QStringLiteral("A12"));
    const qint64 a3 = f.addCameraRoll(typeA, QStringLiteral("A3"));
    // The phrase is repeated eight times to make the notes too long for their line. They are then
    // cut and end with an ellipsis, which is checked below.
    testdb::rows(f.db(),
                 QStringLiteral(
                     "UPDATE tblCameraRoll SET FilmStockID = ?, ProcessingNotes = ? WHERE CameraRollID = ?"),
                 {stock,
                  QString(QStringLiteral("push one stop, ") +
                          QStringLiteral("print circled takes only, ").repeated(8)),
                  a3});
    // 12A on A and B: 44 takes on A3 and B1, take 3 in a second run on A3.
    const auto shot12A = shot(QStringLiteral("12A"), QString(), {typeA, typeB});
    fixture::TakeSetup take3;
    // Takes 1 and 2 are circled and held so that the first two boxes of A3 carry one mark of each
    // kind. Every take also has a clip on B1, which gives that roll 44 boxes.
    for (int t = 1; t <= 44; ++t) {
        const auto take = f.addTakeWithClips(shot12A, t,
                                             {onRoll(t, a3,
                                                     t == 1   ? QStringLiteral("Circle")
                                                     : t == 2 ? QStringLiteral("Hold")
                                                              : QStringLiteral("Active")),
                                              onRoll(t, b1)});
        if (t == 3)
            take3 = take;
    }
    // The second run starts at minute 50, after all the other clips, yet its box must stand right
    // behind the first box of take 3. A3 thereby gets 45 boxes.
    addRun(take3, shot12A, 0, onRoll(50, a3));

    ReportCameraRolls report(production(), letter());
    QStringList order;
    for (const auto& roll : production()->cameraRolls())
        order.append(roll->rollNumber().value_or(QString()));
    EXPECT_EQ(order, (QStringList{"A3", "A12", "B1"}));

    // A3 from page 1 with 45 boxes: 39 under its block, the rest at the top of page 2 plus 72.
    // A12 without clips is a block alone on page 3; B1 begins page 4 and goes on to page 5.
    const auto& blocks = report.blockLayouts();
    ASSERT_EQ(blocks.size(), 3u);
    struct Block {
        const char* roll;
        int page;
        double y;
        qsizetype rows;
        const char* stock;
    };
    // The y values run on through the whole report: page p, counted from 0, begins at p times 792.
    // A12 on page index 2 therefore lies at 1584 + 92.
    const Block expected[] = {
        {"A3", 0, 77, 45, "5219"}, {"A12", 2, 1584 + 92, 0, ""}, {"B1", 3, 2376 + 92, 44, ""}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(blocks[i].rollNumber, QString::fromUtf8(expected[i].roll));
        EXPECT_EQ(blocks[i].page, expected[i].page) << i;
        EXPECT_EQ(blocks[i].y, expected[i].y) << i;
        EXPECT_EQ(blocks[i].rowCount, expected[i].rows) << i;
        EXPECT_EQ(blocks[i].filmStock, QString::fromUtf8(expected[i].stock)) << i;
    }
    const auto& rows = report.rowLayouts();
    // The boxes are 15 points apart, so 39 of them reach from 117 to 702, and the fortieth opens
    // page 2 at 792 + 92.
    EXPECT_EQ(rows.at(0).y, 117);
    EXPECT_EQ(rows.at(38).page, 0);
    EXPECT_EQ(rows.at(39).page, 1);
    EXPECT_EQ(rows.at(39).y, 792 + 92);
    // Face-sheet order: take 3's two runs give two boxes with one text.
    EXPECT_EQ(rows.at(2).text, QStringLiteral("12A: 3"));
    EXPECT_EQ(rows.at(3).text, QStringLiteral("12A: 3"));
    EXPECT_TRUE(blocks[0].processingNotes.endsWith(QChar(0x2026)));
    EXPECT_EQ(report.pageCount(), 5);

    PaintRecorder page;
    // Drawing counts pages from 1, while the layouts count them from 0.
    page.drawPage(report, 1);
    const double L = 35;
    for (const auto& [label, x] : {std::pair{"Camera Roll:", L + 2}, std::pair{"Film Stock:", L + 130},
                                   std::pair{"A3", L + 65}, std::pair{"5219", L + 190}}) {
        const auto runs = page.textsReading(QString::fromUtf8(label));
        ASSERT_EQ(runs.size(), 1) << label;
        EXPECT_EQ(runs[0].origin.x(), x) << label;
        // The labels, which end in a colon, are bold; the values beside them are not.
        EXPECT_EQ(runs[0].bold, QByteArray(label).endsWith(':')) << label;
    }
    // Take 1's oval lies at the first box, y 117, and take 2's rectangle one step of 15 lower, at
    // 132.
    EXPECT_EQ(page.ovals, pagetest::strokedInside({{L + 2, 117, 85, 15}}));
    EXPECT_EQ(page.rects, pagetest::strokedInside({{L + 2, 132, 81, 13}}));
    // The notes stay on one line.
    int noteLines = 0;
    // Each text run holding the phrase adds one. Wrapped notes would give several runs, as the
    // phrase repeats throughout.
    for (const auto& run : page.texts)
        noteLines += run.text.contains(QLatin1String("circled takes"));
    EXPECT_EQ(noteLines, 1);
    page.drawPage(report, 2);
    // Page 2 only carries on with A3's boxes, and the block's labels are not repeated there.
    EXPECT_TRUE(page.textsReading(QStringLiteral("Camera Roll:")).isEmpty());

    const QString path = pdfOf(report, QStringLiteral("camera-rolls.pdf"), true);
    EXPECT_EQ(logtest::pageCountOf(path), 5);
    const QString third = logtest::pageText(path, 3);
    for (const char* reading : {"CAMERA ROLLS", "Camera Roll:", "A12", "Film Stock:", "Page 3 of 5"})
        EXPECT_TRUE(third.contains(QLatin1String(reading))) << reading;
    // A12 has no clips, so its page shows the block's labels but no take boxes.
    EXPECT_FALSE(third.contains(QLatin1String("12A: ")));
}

TEST_F(CameraRollReportTest, WithoutRollsOnePageWithItsRule)
{
    ReportCameraRolls report(production(), letter());
    EXPECT_EQ(report.pageCount(), 1);
    PaintRecorder page;
    page.drawPage(report, 1);
    // The rule is drawn even when there are no rolls. It runs from the left margin at 35 to 612 -
    // 35 = 577 on Letter paper.
    EXPECT_TRUE(page.lines.contains(QLineF(35, 72, 577, 72)));
    const QString path = pdfOf(report, QStringLiteral("none.pdf"));
    EXPECT_EQ(logtest::pageCountOf(path), 1);
    const QString text = logtest::pageText(path, 1);
    EXPECT_TRUE(text.contains(QLatin1String("CAMERA ROLLS")));
    EXPECT_TRUE(text.contains(QLatin1String("Page 1 of 1")));
}

} // namespace
