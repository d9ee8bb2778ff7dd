// Screenplay PDFs as other writers lay them out, each beside a control drawn the way that always
// imported right: nested graphics states, scripts without scene numbers or page numbers, headings
// that wrap with their number on both sides, one piece per word in a proportional font.
#include "PDFPageWalkTestSupport.h"
#include "PdfImportTestSupport.h"
#include "platform/core/LocalizedStrings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testpdf::PdfBuilder;

namespace
{

// A line of text at (x, y) in an upright text object of its own.
QByteArray text(double x, double y, const char* string)
{
    return "BT /F1 12 Tf 1 0 0 1 " + QByteArray::number(x) + " " + QByteArray::number(y) + " Tm (" + string +
           ") Tj ET\n";
}

// A heading numbered on both sides, flat: numbers at 1.0 in and 7.4 in, the text at 1.5 in.
QByteArray heading(double y, const char* number, const char* words)
{
    return text(72, y, number) + text(108, y, words) + text(532.8, y, number);
}

// The same heading as ReportLab draws it: the row placed by a cm, the pieces inside further
// saved and concatenated states, each text matrix relative to them.
QByteArray nestedHeading(double y, const char* number, const char* words)
{
    return "q 1 0 0 1 108 " + QByteArray::number(y) +
           " cm\nq 1 0 0 1 0 0 cm\nq 0 0 0 rg\nBT 1 0 0 1 0 0 Tm /F1 12 Tf 12 TL (" + words +
           ") Tj T* ET\nQ\nQ\nq\nBT 1 0 0 1 -36 0 Tm /F1 12 Tf 14.4 TL (" + number +
           ") Tj T* ET\nBT 1 0 0 1 424.8 0 Tm /F1 12 Tf 14.4 TL (" + number + ") Tj T* ET\nQ\nQ\n";
}

QByteArray nestedText(double y, const char* words)
{
    return "q 1 0 0 1 108 " + QByteArray::number(y) + " cm\nq 0 0 0 rg\nBT 1 0 0 1 0 0 Tm /F1 12 Tf 12 TL (" +
           words + ") Tj T* ET\nQ\nQ\n";
}

// One piece per word, as a proportional font places them: 6 points a character, 3 a space.
QByteArray words(double x, double y, const QByteArray& line)
{
    QByteArray out;
    for (const QByteArray& word : line.split(' ')) {
        out += text(x, y, word.constData());
        x += 6.0 * double(word.size()) + 3.0;
    }
    return out;
}

struct Imported {
    QStringList events;
    QStringList scenes; // "number heading"
    qsizetype parts = 0;
    QStringList lines;
};

Imported import(const PdfBuilder& builder)
{
    QTemporaryDir dir;
    PDFParsedScript operation(builder.writeTo(dir.path()), 1, QString());
    const pdftest::ImportRun run = pdftest::runImport(operation);
    Imported result{run.events, {}, operation.scriptParts().size(), pdftest::lineTexts(run)};
    for (const auto& scene : operation.scenes()) {
        QString words;
        for (const auto& part : operation.scriptParts()) {
            if (part->sceneID == scene->sceneID && part->partType == 1) {
                words = part->scriptText;
                break;
            }
        }
        result.scenes << scene->sceneNumber + QLatin1Char(' ') + words;
    }
    return result;
}

PdfBuilder pages(const QList<QByteArray>& contents)
{
    PdfBuilder builder;
    for (const QByteArray& page : contents)
        builder.addPage(page);
    return builder;
}

struct LayoutCase {
    const char* name;
    PdfBuilder file;
    PdfBuilder control; // the same script drawn as it always imported
    QStringList scenes;
    const char* finish = "finish:101";
};

} // namespace

TEST(PDFWriterLayouts, EachLayoutGivesTheScenesOfItsControl)
{
    const char* const headings[][2] = {{"1", "INT. FIRST PLACE - DAY"},
                                       {"2", "INT. SECOND PLACE - NIGHT"},
                                       {"2-B", "EXT. THIRD PLACE - DAY"},
                                       {"A3", "INT. FOURTH PLACE - DAY"},
                                       {"4", "EXT. FIFTH PLACE - NIGHT"}};
    QByteArray nested = "1 0 0 1 0 0 cm  BT /F1 12 Tf 14.4 TL ET\n";
    QByteArray flat;
    for (int i = 0; i < 5; ++i) {
        const double y = 708 - 48 * i;
        nested += nestedHeading(y, headings[i][0], headings[i][1]) + nestedText(y - 24, "Something happens.");
        flat += heading(y, headings[i][0], headings[i][1]) + text(108, y - 24, "Something happens.");
    }
    QStringList fiveScenes;
    for (const auto& h : headings)
        fiveScenes << QString::fromLatin1(h[0]) + QLatin1Char(' ') + QString::fromLatin1(h[1]);

    // Three pages whose headings carry no numbers; the control numbers them.
    const auto threePages = [](bool numbered) {
        const auto row = [numbered](double y, const char* number, const char* words) {
            return numbered ? heading(y, number, words) : text(108, y, words);
        };
        return pages({row(720, "1", "INT. HOUSE - DAY") + text(108, 696, "Rain.") + text(252, 672, "JOHN") +
                          text(180, 660, "Hello."),
                      text(504, 756, "2.") + row(720, "2", "EXT. YARD - NIGHT") + text(108, 696, "Wind."),
                      text(504, 756, "3.") + row(720, "3", "INT. BARN - DAY") + text(108, 696, "Hay.")});
    };

    // Later pages that open with a heading, without page numbers; the control has them.
    const auto headingsOnTop = [](bool pageNumbers) {
        const auto header = [pageNumbers](const char* number) {
            return pageNumbers ? text(504, 756, number) : QByteArray();
        };
        return pages({heading(720, "1", "INT. HOUSE - DAY") + text(108, 696, "Rain."),
                      header("2.") + heading(720, "2", "EXT. YARD - NIGHT") + text(108, 696, "Wind."),
                      header("3.") + heading(720, "3", "INT. BARN - DAY") + text(108, 696, "Hay.")});
    };

    // Headings that wrap, with the right-hand number on their first row: apart from the words, and
    // right after them (closer than a word gap). The control has each heading on one row.
    const QByteArray opening = heading(720, "1", "INT. HOUSE - DAY") + text(108, 696, "Rain.");
    const QByteArray wrapped = opening + heading(672, "14", "EXT. BRIDGE, MINUTES") +
                               text(108, 660, "LATER") + text(108, 636, "Cars.") + text(72, 612, "132") +
                               text(108, 612, "EXT. ROAD WHERE THE TRUCK IS LONG,") + text(355, 612, "132") +
                               text(108, 600, "THREE-WHEELED BIKE") + text(108, 576, "Dust.");
    const QByteArray unwrapped =
        opening + heading(672, "14", "EXT. BRIDGE, MINUTES LATER") + text(108, 636, "Cars.") +
        heading(612, "132", "EXT. ROAD WHERE THE TRUCK IS LONG, THREE-WHEELED BIKE") +
        text(108, 576, "Dust.");

    // A proportional font drawn word by word, with an action row above the first heading that has
    // the same word twice, the second ending the row.
    QByteArray byWord = text(108, 720, "FADE IN:") + words(108, 696, "Dawn breaks over the city and the");
    QByteArray byLine = text(108, 720, "FADE IN:") + text(108, 696, "Dawn breaks over the city and the");
    const char* const places[] = {"INT. HOUSE - DAY", "EXT. ROAD - NIGHT", "INT. SHOP - DAY"};
    for (int i = 0; i < 3; ++i) {
        const double y = 660 - 60 * i;
        const QByteArray number = QByteArray::number(i + 1);
        byWord += text(72, y, number.constData()) + words(108, y, places[i]) +
                  text(532.8, y, number.constData()) + words(108, y - 24, "She looks at the door");
        byLine += heading(y, number.constData(), places[i]) + text(108, y - 24, "She looks at the door");
    }

    const std::vector<LayoutCase> cases = {
        // Before, every piece landed at the inner origin: no scene.
        {"nested q, cm and Q", pages({nested}), pages({flat}), fiveScenes},
        // Before, every paragraph at the left margin became a scene numbered by its first word.
        {"no scene numbers",
         threePages(false),
         threePages(true),
         {QStringLiteral("1 INT. HOUSE - DAY"), QStringLiteral("2 EXT. YARD - NIGHT"),
          QStringLiteral("3 INT. BARN - DAY")}},
        // Before, pages 2 and 3 lost their headings to the page number.
        {"headings on top of pages without page numbers",
         headingsOnTop(false),
         headingsOnTop(true),
         {QStringLiteral("1 INT. HOUSE - DAY"), QStringLiteral("2 EXT. YARD - NIGHT"),
          QStringLiteral("3 INT. BARN - DAY")}},
        // Before, "... MINUTES 14 LATER" and "... LONG,132 THREE-WHEELED BIKE".
        {"wrapped headings numbered on both sides",
         pages({wrapped}),
         pages({unwrapped}),
         {QStringLiteral("1 INT. HOUSE - DAY"), QStringLiteral("14 EXT. BRIDGE, MINUTES LATER"),
          QStringLiteral("132 EXT. ROAD WHERE THE TRUCK IS LONG, THREE-WHEELED BIKE")}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Imported control = import(c.control);
        EXPECT_EQ(control.events.last(), QStringLiteral("finish:101"));
        EXPECT_EQ(control.scenes, c.scenes);
        const Imported file = import(c.file);
        if (QLatin1String(c.name) == QLatin1String("no scene numbers")) {
            // Refused as a Final Draft script without numbers is; nothing is kept.
            EXPECT_EQ(file.events.last(), QStringLiteral("finish:-10004"));
            EXPECT_TRUE(file.scenes.isEmpty());
            EXPECT_EQ(file.parts, 0);
            continue;
        }
        EXPECT_EQ(file.events.last(), QString::fromLatin1(c.finish));
        EXPECT_EQ(file.scenes, c.scenes);
    }

    // Word by word the words of a heading are joined by the Courier measure, so only the numbers
    // are compared. Before, the scenes were numbered "the"-column words such as "city".
    const auto numbers = [](const Imported& imported) {
        QStringList out;
        for (const QString& scene : imported.scenes)
            out << scene.section(QLatin1Char(' '), 0, 0);
        return out;
    };
    const QStringList oneTwoThree{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    EXPECT_EQ(numbers(import(pages({byLine}))), oneTwoThree);
    EXPECT_EQ(numbers(import(pages({byWord}))), oneTwoThree);
}

TEST(PDFWriterLayouts, APageWithOneCmGivesTheLinesItAlwaysGave)
{
    // As Quartz prints: the page flipped by one cm, each piece placed by a flipped text matrix in
    // one text object; and as PDFKit prints: the flip undone inside q ... Q around each piece.
    const QByteArray quartz = "1 0 0 -1 0 792 cm\nBT /F1 1 Tf\n"
                              "12 0 0 -12 72 72 Tm (1) Tj 12 0 0 -12 108 72 Tm (INT. HOUSE - DAY) Tj "
                              "12 0 0 -12 532.8 72 Tm (1) Tj\n"
                              "12 0 0 -12 108 96 Tm [(Rain) -600 (beats.)] TJ\n"
                              "12 0 0 -12 252 120 Tm (JOHN) Tj 12 0 0 -12 180 132 Tm (Hello.) Tj\nET\n";
    const QByteArray pdfKit = "1 0 0 -1 0 792 cm\n"
                              "q 1 0 0 -1 0 792 cm BT 1 0 0 1 504 756 Tm /F1 12 Tf [(2.) 0] TJ ET Q\n"
                              "q 1 0 0 -1 0 792 cm BT 1 0 0 1 108 720 Tm /F1 12 Tf [(Wind.) 0] TJ ET Q\n";
    // What these pages gave before the replay kept a graphics-state stack.
    const QStringList before{
        QStringLiteral("1@72.00,720.00"),       QStringLiteral("INT. HOUSE - DAY@108.00,720.00"),
        QStringLiteral("1@532.80,720.00"),      QStringLiteral("Rain@108.00,696.00"),
        QStringLiteral("beats.@144.33,696.00"), QStringLiteral("JOHN@252.00,672.00"),
        QStringLiteral("Hello.@180.00,660.00"), QStringLiteral("2.@504.00,756.00"),
        QStringLiteral("Wind.@108.00,720.00")};
    EXPECT_EQ(import(pages({quartz, pdfKit})).lines, before);
}

TEST(PDFWriterLayouts, TheRefusalOfAnUnnumberedScriptHasTheImportScriptAlert)
{
    EXPECT_EQ(PDFParsedScript::NoSceneNumbers, -10004);
    EXPECT_EQ(PDFParsedScript::titleForResultCode(-10004), QStringLiteral("Import Script"));
    EXPECT_EQ(PDFParsedScript::messageForResultCode(-10004),
              QStringLiteral("The script must have scene numbers."));
    EXPECT_TRUE(LocalizedStrings::contains(QStringLiteral("Import Script")));
    EXPECT_TRUE(LocalizedStrings::contains(QStringLiteral("The script must have scene numbers.")));
    EXPECT_EQ(PDFParsedScript::titleForResultCode(-10001), QStringLiteral("Import PDF"));
    EXPECT_TRUE(PDFParsedScript::titleForResultCode(101).isEmpty());
}
