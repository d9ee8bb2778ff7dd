// The printed lined script page on a small production: the plan of its printed pages as data
// (labels, rectangles, texts, camera lines) and the PDF it prints.
#include "reports/scriptpages/ReportScriptPage.h"

#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "queries/SceneCoverage.h"
#include "reports/logs/LogTestSupport.h"
#include "store/Production.h"
#include "support/LinedScriptFixture.h"
#include "support/PopplerTools.h"
#include "support/QtPrinters.h"
#include "support/StatementTrace.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using scriptpage::GlyphCall;

namespace
{

const QString Speech = QStringLiteral("Put the kettle on, and then tell me what you saw.");
const QString ThreeLines =
    QStringLiteral("The kitchen is dark. A clock ticks somewhere behind the wall, and the "
                   "kettle starts to sing on a stove nobody has lit, though the room is cold.");

PrintInfo letterPaper()
{
    PrintInfo info;
    info.left = 35;
    info.right = 35;
    info.top = 20;
    info.bottom = 30;
    return info;
}

// Page "12": scene 12 (act ONE: a heading, three lines of action, ANNA's numbered speech), scene
// 13 (act TWO: a heading, a teaser, a dual pair) and the omitted scene 14; one shot "12A" of scene
// 12 on camera A, take 3, whose line runs from the heading to half-way down the action.
class PrintedScriptPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReportFonts::ensureLoaded();
        scene12 = f.addActScene(QStringLiteral("12"), 1, QStringLiteral("ACT ONE"), QStringLiteral("12"));
        scene13 = f.addActScene(QStringLiteral("13"), 2, QStringLiteral("ACT TWO"), QStringLiteral("12"));
        scene14 = f.addActScene(QStringLiteral("14"), 3, QStringLiteral("ACT TWO"), QStringLiteral("12"), 0);
        const QString page = QStringLiteral("12");
        heading12 = f.addPart(scene12, 1, 1, QStringLiteral("INT. KITCHEN - NIGHT"), page);
        action12 = f.addPart(scene12, 2, 2, ThreeLines, page);
        dialogue12 = f.addPart(scene12, 3, 3, Speech, page, QStringLiteral("ANNA"), QStringLiteral("4"));
        heading13 = f.addPart(scene13, 1, 1, QStringLiteral("EXT. GARDEN - DAY"), page);
        teaser13 = f.addPart(scene13, 2, 7, QStringLiteral("TEASER"), page);
        dualLeft = f.addPart(scene13, 3, 5, QStringLiteral("Now."), page, QStringLiteral("BOB"));
        dualRight = f.addPart(scene13, 4, 5, Speech, page, QStringLiteral("ANNA"));
        heading14 = f.addPart(scene14, 1, 1, QStringLiteral("INT. CELLAR - NIGHT"), page);
        f.addPart(scene14, 2, 2, QStringLiteral("Nobody comes down here."), page);
        f.exec(QStringLiteral("UPDATE tblScene SET HasHeading = 1"));

        const qint64 shot = f.addShot(f.day, QStringLiteral("12A"), QStringLiteral("Regular"), 1);
        const qint64 slate = f.addSlate(shot, QStringLiteral("12A"));
        f.addShotScene(shot, scene12, 1);
        take = f.addTake(shot, 3);
        line = f.addCameraLine(f.addCamera(shot, slate, f.cameraTypeA), 0);
        f.addMark(line, scene12, heading12, {1, 0, 10});
        f.addMark(line, scene12, action12, {4, 0.5, 20});
    }

    std::unique_ptr<ReportScriptPage> view(bool linesAndNotes = true,
                                           const QString& page = QStringLiteral("12"))
    {
        return std::make_unique<ReportScriptPage>(f.production(), nullptr, page, scene12, linesAndNotes, 0,
                                                  letterPaper());
    }

    // The rectangle and the room taken of a stored part on printed page p.
    static std::optional<scriptpage::PlacedPart> placed(const ReportScriptPage& v, qint64 partID, int p = 0)
    {
        const auto& all = v.content().allScriptPartsForScenesOnThisPage();
        for (const auto& each : v.plan().pages.value(p).parts)
            if (all[each.part]->scriptPartID() == partID)
                return each;
        return std::nullopt;
    }

    static QStringList texts(const ReportScriptPage& v, int p = 0)
    {
        QStringList out;
        for (const auto& each : v.plan().pages.value(p).parts)
            out << v.plan().texts[each.part].lines.join(u'|');
        return out;
    }

    QString pdfOf(ReportScriptPage& v, const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(ReportPrinting::writePdf(v, path).ok);
        return path;
    }

    LinedScriptFixture f;
    QTemporaryDir dir;
    qint64 scene12 = 0, scene13 = 0, scene14 = 0;
    qint64 heading12 = 0, action12 = 0, dialogue12 = 0, heading13 = 0, teaser13 = 0, dualLeft = 0,
           dualRight = 0, heading14 = 0;
    qint64 take = 0, line = 0;
};

} // namespace

TEST_F(PrintedScriptPage, PartsStandBelowOneAnotherAtTheirElementsWithActLinesAndScenes)
{
    const auto v = view();
    ASSERT_EQ(v->plan().pages.size(), 1);
    EXPECT_EQ(v->knowsPageRange(), 1);
    const auto& page = v->plan().pages[0];
    EXPECT_EQ(page.label, QStringLiteral("12"));

    // Text, in order: the act lines around scene 12, scene 13 opening act TWO, the omitted scene's
    // heading alone.
    EXPECT_EQ(texts(*v),
              (QStringList{
                  QStringLiteral("ACT ONE"),
                  QStringLiteral("INT. KITCHEN - NIGHT"),
                  QStringLiteral("The kitchen is dark. A clock ticks somewhere behind the wall,|and "
                                 "the kettle starts to sing on a stove nobody has lit,|though the "
                                 "room is cold."),
                  QStringLiteral("           ANNA  (4)|Put the kettle on, and then tell me|what you saw."),
                  QStringLiteral("END OF ACT ONE"),
                  QStringLiteral("ACT TWO"),
                  QStringLiteral("EXT. GARDEN - DAY"),
                  QString(),
                  QStringLiteral("           BOB|Now."),
                  QStringLiteral("           ANNA|Put the kettle on, and then tell|me what you saw."),
                  QStringLiteral("OMITTED"),
              }));

    struct Expected {
        qint64 part;
        QRectF rect;
        double taken;
    };
    const double headingWidth = (432 + 50) * 0.94;
    const QList<Expected> cases = {
        {heading12, QRectF(127, 74, headingWidth, 12), 24},
        {action12, QRectF(127, 98, 432 * 0.94, 46), 46},     // three lines: 44 measured
        {dialogue12, QRectF(199, 144, 252 * 0.94, 43), 43},  // cue and two lines: 41
        {heading13, QRectF(127, 235, headingWidth, 12), 24}, // after END OF ACT ONE and ACT TWO
        {teaser13, QRectF(127, 259, 0, 48), 48},             // 46 measured, nothing drawn
        {dualLeft, QRectF(127, 307, 218.08, 43), 43},        // the taller (the right, 41) + 2
        {dualRight, QRectF(127 + 246.28, 307, 218.08, 43), 43},
        {heading14, QRectF(127, 350, headingWidth, 12), 24},
    };
    for (const Expected& c : cases) {
        const auto at = placed(*v, c.part);
        ASSERT_TRUE(at) << c.part;
        EXPECT_NEAR(at->rect.x(), c.rect.x(), 1e-9) << c.part;
        EXPECT_EQ(at->rect.y(), c.rect.y()) << c.part;
        EXPECT_NEAR(at->rect.width(), c.rect.width(), 1e-9) << c.part;
        EXPECT_EQ(at->rect.height(), c.rect.height()) << c.part;
        EXPECT_EQ(at->taken, c.taken) << c.part;
    }
    // The act line centred across the paper, 22 measured and 24 taken.
    EXPECT_EQ(page.parts.first().rect, QRectF(0, 50, 612, 24));

    // Scene numbers in both margins beside each heading; the omitted scene keeps its numbers.
    QStringList numbers;
    for (const auto& n : page.sceneNumbers)
        numbers << QStringLiteral("%1@%2,%3").arg(n.text).arg(n.rect.x()).arg(n.rect.y());
    EXPECT_EQ(numbers, (QStringList{"12@58,74", "12@550.08,74", "13@58,235", "13@550.08,235", "14@58,350",
                                    "14@550.08,350"}));
    EXPECT_EQ(page.sceneNumbers.first().rect.size(), QSizeF(50, 12));
}

TEST_F(PrintedScriptPage, FrameBoxesFollowTheLinesAndNotesSwitch)
{
    const auto lined = view(true);
    EXPECT_EQ(lined->rectForHeaderLabel(1), QRectF(477, 812, 80, 12));
    EXPECT_EQ(lined->rectForProductionTitle(1), QRectF(35, 1564, 542, 22));
    const auto plain = view(false);
    EXPECT_EQ(plain->rectForProductionTitle(1).y(), 792 + 20);
    EXPECT_TRUE(plain->plan().pages[0].lines.calls.isEmpty());
    EXPECT_TRUE(plain->content().cameraLines().isEmpty());

    // A page without printable parts is one page, header and title only.
    const auto empty = view(true, QStringLiteral("99"));
    EXPECT_EQ(empty->knowsPageRange(), 1);
    EXPECT_TRUE(empty->plan().pages[0].parts.isEmpty());
}

TEST_F(PrintedScriptPage, CameraLineIsDrawnFromItsHeadingToItsEndMark)
{
    {
        const auto v = view();
        ASSERT_EQ(v->content().cameraLines().size(), 1);
        const auto& page = v->plan().pages[0];
        // Zone 5 with no shot looks: alone, the block moves to the right edge.
        ASSERT_EQ(page.slotColumns[19].size(), 1);
        const scriptpage::SlotRow& row = page.slotColumns[19].first();
        EXPECT_EQ(row.zone, 5);
        EXPECT_EQ(row.top, 74 - 18);
        EXPECT_EQ(row.bottom, 98 + 23);

        QStringList calls;
        for (const GlyphCall& call : page.lines.calls)
            calls << QStringLiteral("%1 %2-%3 @%4")
                         .arg(int(call.kind))
                         .arg(call.from)
                         .arg(call.to)
                         .arg(call.lineAt);
        // The label 12 above the heading, an end bar 4 below its top, the line to the end mark at 50 %.
        // The label 12A:3 above the heading (5 lower with both label switches off, as the production
        // starts), an end bar 4 below the heading's top, the line down to the end mark at 50 %.
        EXPECT_EQ(calls, (QStringList{QStringLiteral("%1 67-0 @531").arg(int(GlyphCall::Slate)),
                                      QStringLiteral("%1 78-0 @531").arg(int(GlyphCall::EndBar)),
                                      QStringLiteral("%1 78-121 @531").arg(int(GlyphCall::Line)),
                                      QStringLiteral("%1 121-0 @531").arg(int(GlyphCall::EndBar))}));
        EXPECT_EQ(page.lines.calls.first().slate, QStringLiteral("12A:3"));
        EXPECT_EQ(page.lines.calls.first().cameraType, QStringLiteral("A"));
        // Without the camera body on the label, the key names camera A at the page's foot.
        ASSERT_TRUE(page.lines.key);
        ASSERT_EQ(page.lines.key->entries.size(), 1);
        EXPECT_EQ(page.lines.key->entries[0].text, QStringLiteral("A -"));
        EXPECT_EQ(page.lines.key->headingRect.y(), 792 - 34);
    }

    // With both switches on the label stands at the heading's y - 12 and there is no key.
    f.setSetting(QStringLiteral("SHOWSHOTLOOKONCAMERALINES"), QStringLiteral("Y"));
    f.setSetting(QStringLiteral("SHOWCAMERABODYONCAMERALINES"), QStringLiteral("Y"));
    f.dropProduction(); // the view above has given its records back
    const auto on = view();
    const auto& onPage = on->plan().pages[0];
    ASSERT_FALSE(onPage.lines.calls.isEmpty());
    EXPECT_EQ(onPage.lines.calls.first().from, 62);
    EXPECT_FALSE(onPage.lines.key);
}

TEST_F(PrintedScriptPage, PartsThatDoNotFitContinueAndLinesLeftOverRepeatThePage)
{
    // Page "20": eleven three-line actions and nine one-line ones fill the 722 points exactly; a
    // twenty-first continues on a page headed "(cont)" from 842.
    const qint64 scene = f.addActScene(QStringLiteral("20"), 10, QString(), QStringLiteral("20"));
    QList<qint64> parts;
    for (int i = 0; i < 21; ++i)
        parts << f.addPart(scene, i + 1, 2, i < 11 ? ThreeLines : QStringLiteral("A door."),
                           QStringLiteral("20"));
    // Twenty-one lines over the whole page: twenty slots, the last on a "(dup)" page.
    const qint64 shot = f.addShot(f.day, QStringLiteral("20A"), QStringLiteral("Regular"), 2);
    const qint64 slate = f.addSlate(shot, QStringLiteral("20A"));
    f.addShotScene(shot, scene, 1);
    f.addTake(shot, 1);
    for (int k = 0; k < 21; ++k) {
        const qint64 each = f.addCameraLine(f.addCamera(shot, slate, f.cameraTypeA), 0);
        f.addMark(each, scene, parts.first(), {1, 0, 1});
        f.addMark(each, scene, parts[19], {4, 1, 2});
    }
    const auto v = std::make_unique<ReportScriptPage>(f.production(), nullptr, QStringLiteral("20"), scene,
                                                      true, 0, letterPaper());
    QStringList labels;
    for (const auto& page : v->plan().pages)
        labels << page.label;
    EXPECT_EQ(labels, (QStringList{"20", "20 (dup)", "20 (cont)"}));
    EXPECT_EQ(v->knowsPageRange(), 3);

    const auto& first = v->plan().pages[0];
    ASSERT_EQ(first.parts.size(), 20);
    EXPECT_EQ(first.parts.last().rect.y() + first.parts.last().taken, 50 + 722);
    const auto& dup = v->plan().pages[1];
    ASSERT_EQ(dup.parts.size(), 20);
    for (qsizetype i = 0; i < 20; ++i)
        EXPECT_EQ(dup.parts[i].rect.translated(0, -792), first.parts[i].rect) << i;
    int used = 0;
    for (const auto& slot : first.slotColumns)
        used += slot.isEmpty() ? 0 : 1;
    EXPECT_EQ(used, 20);
    EXPECT_EQ(dup.slotColumns[19].size(), 1); // the 21st alone, zone 5 at the right edge
    const auto& cont = v->plan().pages[2];
    ASSERT_EQ(cont.parts.size(), 1);
    EXPECT_EQ(cont.parts[0].rect.y(), 2 * 792 + 50);
    EXPECT_EQ(v->content().allScriptPartsForScenesOnThisPage()[cont.parts[0].part]->scriptPartID(),
              parts.last());

    // The PDF has the plan's pages, each with its label and text.
    const QString path = pdfOf(*v, QStringLiteral("cont.pdf"));
    EXPECT_EQ(poppler::pageCountOf(path), 3);
    EXPECT_TRUE(poppler::pageText(path, 2).contains(QStringLiteral("20 (dup)")));
    EXPECT_TRUE(poppler::pageText(path, 3).contains(QStringLiteral("20 (cont)")));
    EXPECT_TRUE(poppler::pageText(path, 3).contains(QStringLiteral("A door.")));

    // Each page printed alone is that page of the whole print.
    for (int p = 1; p <= 3; ++p) {
        const QString alone = dir.filePath(QStringLiteral("alone%1.pdf").arg(p));
        ReportPdfFile file(alone, letterPaper());
        file.append(*v, p, p);
        ASSERT_TRUE(file.commit().ok);
        EXPECT_EQ(poppler::pageCountOf(alone), 1);
        EXPECT_EQ(poppler::pageText(alone, 1), poppler::pageText(path, p)) << p;
    }
}

TEST_F(PrintedScriptPage, PdfCarriesTheTextNotesAndReportFaces)
{
    const qint64 note = f.addActionNoteRow(action12, 1, QStringLiteral("Clock stops early"), 0, 3);
    f.addActionNoteTake(note, take);
    const qint64 change = f.addDialogChangeRow(dialogue12, 1, QStringLiteral("Kettle on, then."),
                                               QStringLiteral("kettle"), 8, 6);
    f.addDialogChangeTake(change, take);
    f.exec(QStringLiteral(
        "UPDATE tblScriptRevision SET ImportDate = '2024-03-01 10:00:00', Watermark = 'SET COPY'"));
    f.exec(QStringLiteral("UPDATE tblProduction SET MovieTitle = 'Night Kitchen'"));
    f.dropProduction();

    const auto v = view();
    ASSERT_EQ(v->content().actionNotes().size(), 1);
    ASSERT_EQ(v->content().dialogueChanges().size(), 1);
    const auto& page = v->plan().pages[0];
    ASSERT_EQ(page.actionBoxes.size(), 1);
    ASSERT_EQ(page.dialogueBoxes.size(), 1);
    EXPECT_EQ(page.actionBoxes[0].top, 98); // level with its part
    EXPECT_EQ(page.dialogueBoxes[0].top, 144);
    EXPECT_EQ(v->content().watermark(), QStringLiteral("SET COPY"));

    const QString path = pdfOf(*v, QStringLiteral("page12.pdf"));
    const QString info = poppler::pdfInfo(path);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts"))) << info.toStdString();
    const QString text = poppler::pageText(path, 1);
    for (const QString& wanted :
         {QStringLiteral("INT. KITCHEN - NIGHT"), QStringLiteral("ANNA (4)"),
          QStringLiteral("END OF ACT ONE"), QStringLiteral("OMITTED"), QStringLiteral("Clock stops early"),
          QStringLiteral("Kettle on, then."), QStringLiteral("Night Kitchen"), QStringLiteral("12A:3")})
        EXPECT_TRUE(text.simplified().contains(wanted)) << wanted.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Clock stops early")), 1);

    // Nimbus Mono PS for the script, Nimbus Sans for the notes and marks, nothing else, embedded.
    const QStringList fonts = logtest::fontsOf(path);
    EXPECT_TRUE(fonts.contains(QStringLiteral("NimbusMonoPS-Regular"))) << fonts.join(u' ').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("NimbusSans-Regular"))) << fonts.join(u' ').toStdString();
    logtest::expectOnlyReportFaces(path);

    // One page rendered for a look.
    const QString png = poppler::renderPage(path, 1, dir.filePath(QStringLiteral("page12")));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(510, 660));
    if (qEnvironmentVariableIsSet("CORVINA_KEEP_PAGE"))
        QFile::copy(png, qEnvironmentVariable("CORVINA_KEEP_PAGE"));
}

TEST_F(PrintedScriptPage, PrintingWritesNothingAndGivesEveryRecordBack)
{
    const QString path = f.file().path();
    const auto digest = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    };
    Production* production = f.production();
    {
        const auto warm = view();
        pdfOf(*warm, QStringLiteral("warm.pdf"));
    }
    QVariantMap before;
    production->showRetainedObjectCounts(before);
    const QByteArray hash = digest();
    {
        StatementTrace writes(f.db(), StatementTrace::Kept::Writes);
        const auto v = view();
        pdfOf(*v, QStringLiteral("again.pdf"));
        EXPECT_TRUE(writes.statements().isEmpty()) << writes.statements().join(u'\n').toStdString();
    }
    QVariantMap after;
    production->showRetainedObjectCounts(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(production->staleReleaseCount(), 0);
    EXPECT_EQ(digest(), hash);
}

TEST_F(PrintedScriptPage, BadRecordsAndOversizedTextsPrintWithAFiniteCount)
{
    // Marks of a part and of a scene that are gone, a camera whose type is gone, a note of 3,000
    // characters and an 80-line action part.
    f.addMark(line, scene12, 999999, {1, 0.5, 30});
    f.addMark(line, 999998, heading12, {5, 0.5, 31});
    const qint64 shot = f.addShot(f.day, QStringLiteral("12B"), QStringLiteral("Regular"), 3);
    const qint64 slate = f.addSlate(shot, QStringLiteral("12B"));
    f.addShotScene(shot, scene12, 1);
    f.addTake(shot, 1);
    const qint64 orphan = f.addCameraLine(f.addCamera(shot, slate, 999), 0);
    f.addMark(orphan, scene12, heading12, {1, 0, 1});
    f.addMark(orphan, scene12, dialogue12, {4, 1, 2});
    const qint64 note = f.addActionNoteRow(action12, 1, QString(3000, u'n').replace(7, 1, u' '), 0, 3);
    f.addActionNoteTake(note, take);
    QString eighty;
    for (int i = 0; i < 80; ++i)
        eighty += QStringLiteral("Line %1 of a very long stretch of action.\n").arg(i);
    const qint64 longPart = f.addPart(scene12, 4, 2, eighty, QStringLiteral("12"));

    const auto v = view();
    const qint64 pages = v->knowsPageRange();
    EXPECT_GE(pages, 2);
    EXPECT_LT(pages, 10);
    // The long part stands alone on its page, cut 20 points above the foot.
    bool alone = false;
    for (const auto& page : v->plan().pages) {
        if (page.parts.size() == 1 &&
            v->content().allScriptPartsForScenesOnThisPage()[page.parts[0].part]->scriptPartID() ==
                longPart) {
            alone = true;
            EXPECT_EQ(page.parts[0].rect.y() + page.parts[0].taken, (page.index + 1) * 792.0 - 20);
        }
    }
    EXPECT_TRUE(alone);
    // The camera without a type draws black and stays out of the key.
    bool black = false;
    for (const GlyphCall& call : v->plan().pages[0].lines.calls)
        black =
            black || (call.kind == GlyphCall::Line && call.color == QColor(Qt::black) && call.lineAt != 531);
    EXPECT_TRUE(black);
    ASSERT_TRUE(v->plan().pages[0].lines.key);
    EXPECT_EQ(v->plan().pages[0].lines.key->entries.size(), 1);
    // The tall note is cut to its column on the page and printed once.
    const QString pdf = pdfOf(*v, QStringLiteral("bad.pdf"));
    EXPECT_EQ(poppler::pageCountOf(pdf), pages);
}

TEST_F(PrintedScriptPage, NoteBoxesShowTheirKindsLowerCellInItsColour)
{
    // Colour keys 1 to 7 told apart by their red component alone.
    for (int k = 1; k <= 7; ++k) {
        f.setSetting(QStringLiteral("COLOR%1RED").arg(k), QString::number(k * 30));
        f.setSetting(QStringLiteral("COLOR%1GREEN").arg(k), QStringLiteral("0"));
        f.setSetting(QStringLiteral("COLOR%1BLUE").arg(k), QStringLiteral("0"));
        f.setSetting(QStringLiteral("COLOR%1ALPHA").arg(k), QStringLiteral("255"));
    }
    struct Case {
        bool dialogue;
        qint64 changeType;
        qint64 firstShot;
        QString text;
        QString lower;
        int colorKey;
    };
    const QList<Case> cases = {
        {false, 1, 0, QStringLiteral("Clock stops"), QStringLiteral("Clock stops"), 2},
        {false, 1, 1, QStringLiteral("First look"), QStringLiteral("First look"), 1},
        {false, 2, 0, QStringLiteral("Not done"), LocalizedStrings::text("OMITTED"), 2},
        {true, -1, 0, QStringLiteral("As scripted."), QStringLiteral("As scripted."), 7},
        {true, 1, 0, QStringLiteral("Kettle on, then."), QStringLiteral("Kettle on, then."), 3},
        {true, 2, 0, QStringLiteral("unused"), QStringLiteral("kettle"), 5},
        {true, 3, 0, QStringLiteral("Wait."), QStringLiteral("     BOB\nWait."), 4},
    };
    for (const Case& c : cases) {
        if (c.dialogue) {
            const qint64 change =
                f.addDialogChangeRow(dialogue12, c.changeType, c.text, QStringLiteral("kettle"), 8, 6,
                                     c.changeType == 3 ? QStringLiteral("BOB") : QString());
            f.addDialogChangeTake(change, take);
        } else {
            const qint64 note = f.addActionNoteRow(action12, c.changeType, c.text, 0, 3, c.firstShot);
            if (!c.firstShot)
                f.addActionNoteTake(note, take);
        }
    }
    f.dropProduction();
    {
        const auto v = view();
        QStringList lowers, expectedLowers;
        QList<int> reds, expectedReds;
        for (const auto* notes : {&v->content().actionNotes(), &v->content().dialogueChanges()})
            for (const auto& note : *notes) {
                lowers << note.box.lower;
                reds << note.box.color.red();
            }
        for (const Case& c : cases) {
            expectedLowers << c.lower;
            expectedReds << c.colorKey * 30;
        }
        EXPECT_EQ(lowers, expectedLowers);
        EXPECT_EQ(reds, expectedReds);
        // Every note has its box on the page, the columns' texts printed once each.
        EXPECT_EQ(v->plan().pages[0].actionBoxes.size(), 3);
        EXPECT_EQ(v->plan().pages[0].dialogueBoxes.size(), 4);
    }

    // A notes setting other than "Y" gathers none of its kind. (A missing setting is written with its
    // default as the store opens the production.)
    for (const QString& value : {QStringLiteral("N"), QString()}) {
        f.setSetting(QStringLiteral("SHOWACTIONNOTESONLINEDSCRIPT"), value);
        f.dropProduction();
        const auto v = view();
        EXPECT_TRUE(v->content().actionNotes().isEmpty()) << value.toStdString();
        EXPECT_EQ(v->content().dialogueChanges().size(), 4) << value.toStdString();
        EXPECT_TRUE(v->plan().pages[0].actionBoxes.isEmpty());
    }
}

TEST_F(PrintedScriptPage, ZonesComeFromTheShotLooksAndStayWithinOneToFive)
{
    // Shot looks of zones 2, 3 and 7; a camera setting without a look takes the looks' first zone.
    const qint64 medium = f.addShotLookType(QStringLiteral("medium"), 3, 1);
    f.addShotLookType(QStringLiteral("wide"), 2, 2);
    const qint64 odd = f.addShotLookType(QStringLiteral("odd"), 7, 3);
    struct Case {
        const char* slate;
        qint64 look;
        qint64 zone;
    };
    const Case cases[] = {{"12B", 0, 2}, {"12C", odd, 5}, {"12D", medium, 3}};
    qint64 order = 2;
    for (const Case& c : cases) {
        const qint64 shot =
            f.addShot(f.day, QString::fromLatin1(c.slate), QStringLiteral("Regular"), order++);
        const qint64 slate = f.addSlate(shot, QString::fromLatin1(c.slate));
        f.addShotScene(shot, scene12, 1);
        const qint64 shotTake = f.addTake(shot, 1);
        const qint64 camera = f.addCamera(shot, slate, f.cameraTypeA);
        fixture::SettingValues values;
        values.shotLookID = c.look;
        f.addClip(f.addTakeCameraSetting(shotTake, f.addCameraSetting(camera, values)));
        const qint64 each = f.addCameraLine(camera, 0);
        f.addMark(each, scene12, heading12, {1, 0, 1});
        f.addMark(each, scene12, dialogue12, {4, 0.5, 2});
    }
    f.dropProduction();
    const auto v = view();
    QMap<QString, qint64> zones;
    for (const auto& row : v->content().cameraLines())
        zones.insert(row->slate(), row->zone());
    for (const Case& c : cases)
        EXPECT_EQ(zones.value(QString::fromLatin1(c.slate)), c.zone) << c.slate;
    // Each line drawn in a slot of its zone's block (zone 5 from slot 16).
    const auto& page = v->plan().pages[0];
    for (int s = 0; s < 20; ++s)
        for (const auto& row : page.slotColumns[s])
            EXPECT_GE(s, (row.zone - 1) * 4) << s;
}

TEST_F(PrintedScriptPage, LinkedSpotsAreLetteredInDrawingOrderAndOverlapsJoined)
{
    // Three more lines of shot 12A, each starting with a stroke linked to a spot: the first two to one
    // word of the action, the third to a word of the speech.
    const qint64 shot =
        f.value(QStringLiteral("SELECT ShotID FROM tblShot WHERE Slates = '12A'")).toLongLong();
    const qint64 slate =
        f.value(QStringLiteral("SELECT SlateID FROM tblSlate WHERE ShotID = ?"), {shot}).toLongLong();
    const qint64 links[] = {action12, action12, dialogue12};
    for (const qint64 link : links) {
        const qint64 each = f.addCameraLine(f.addCamera(shot, slate, f.cameraTypeB), 0);
        f.addMark(each, scene12, heading12, {1, 0, 1, 0, link, 30, 15});
        f.addMark(each, scene12, dialogue12, {4, 0.5, 2});
    }
    f.dropProduction();
    const auto v = view();
    const auto& page = v->plan().pages[0];
    QStringList spots;
    for (const auto& spot : page.lines.spots)
        spots << spot.text;
    EXPECT_EQ(spots, (QStringList{QStringLiteral("a,b"), QStringLiteral("c")}));
    // Each linked mark carries its own letter.
    QList<qint64> lettered;
    for (const GlyphCall& call : page.lines.calls)
        if (call.drawSpot)
            lettered << call.spot;
    EXPECT_EQ(lettered, (QList<qint64>{'a', 'b', 'c'}));
    ASSERT_EQ(page.lines.spots.size(), 2);
    // Over the action and over the speech, in the text.
    EXPECT_GE(page.lines.spots[0].rect.y(), placed(*v, action12)->rect.y() - 4);
    EXPECT_GE(page.lines.spots[1].rect.y(), placed(*v, dialogue12)->rect.y() - 4);
    const QString text = poppler::pageText(pdfOf(*v, QStringLiteral("spots.pdf")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("a,b"))) << text.toStdString();
}

TEST_F(PrintedScriptPage, ASceneWithoutAnActPrintsNoActLines)
{
    // Scene 11 comes first in the script and has no act: neither an act line above it nor an end
    // line below, though scene 12 after it opens act ONE.
    const qint64 scene11 = f.addActScene(QStringLiteral("11"), 0, QString(), QStringLiteral("11"));
    f.addPart(scene11, 1, 1, QStringLiteral("EXT. ROAD - DAY"), QStringLiteral("11"));
    f.addPart(scene11, 2, 2, QStringLiteral("A van passes."), QStringLiteral("11"));
    f.exec(QStringLiteral("UPDATE tblScene SET HasHeading = 1"));
    const auto v = std::make_unique<ReportScriptPage>(f.production(), nullptr, QStringLiteral("11"), scene11,
                                                      true, 0, letterPaper());
    EXPECT_EQ(texts(*v), (QStringList{QStringLiteral("EXT. ROAD - DAY"), QStringLiteral("A van passes.")}));
    EXPECT_EQ(texts(*view()).first(), QStringLiteral("ACT ONE"));
}

TEST_F(PrintedScriptPage, AReadOnlyOrSyncLockedFileGivesTheSamePagesAndIsNotWritten)
{
    const qint64 note = f.addActionNoteRow(action12, 1, QStringLiteral("Clock stops early"), 0, 3);
    f.addActionNoteTake(note, take);
    const auto pagesOf = [this](const QString& name) {
        const auto v = view();
        const QString path = pdfOf(*v, name);
        QStringList pages;
        for (int p = 1; p <= poppler::pageCountOf(path); ++p)
            pages << poppler::pageText(path, p);
        return pages;
    };
    const QStringList expected = pagesOf(QStringLiteral("writable.pdf"));
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_TRUE(expected.first().contains(QStringLiteral("Clock stops early")));
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked for sync" : "read-only");
        f.reopenReadOnly(locked);
        const QByteArray hash = f.fileDigest();
        {
            StatementTrace trace(f.production()->database(), StatementTrace::Kept::Writes);
            EXPECT_EQ(pagesOf(QStringLiteral("read-only.pdf")), expected);
            EXPECT_EQ(trace.statements().join(QStringLiteral(" | ")), QString());
        }
        EXPECT_EQ(f.fileDigest(), hash);
    }
}
