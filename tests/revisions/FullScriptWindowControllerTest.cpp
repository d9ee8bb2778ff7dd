// The whole-script window: its openers, the jumps, the preview's run and its indents, the title
// and a screenshot.
#include "revisions/FullScriptWindowController.h"

#include "RevisionsTestSupport.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "app/Document.h"
#include "import/PDFElement.h"
#include "import/ScriptImportScene.h"
#include "import/ScriptImportScriptPart.h"
#include "platform/widgets/ModalDialog.h"
#include "store/Production.h"
#include "ui/ScriptFieldsView.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace revisionstest;

namespace
{

// One script part as the fixtures write it. In the rows below type 1 goes with scene headings, 2
// with action, 3 with speech, 4 with a transition and 5 with the two speeches of a dual pair. The
// character stays empty where nobody speaks.
struct PartRow {
    const char* page;
    qint64 type;
    const char* text;
    const char* character = "";
};

// A current scene with its parts, in page order.
qint64 addScene(ScriptFixture& f, const char* number, qint64 sortOrder, const char* page, const char* act,
                std::initializer_list<PartRow> parts, qint64 hasHeading = 1)
{
    // The scene is added first because each part refers to it by the id this returns.
    const qint64 scene = f.add(key("tblScene"), {{key("SceneNumber"), key(number)},
                                                 {key("SortOrder"), sortOrder},
                                                 {key("CurrentVersionFlag"), 1},
                                                 {key("IncludedFlag"), 1},
                                                 {key("HasHeading"), hasHeading},
                                                 {key("ScriptPageNumber"), key(page)},
                                                 {key("Act"), key(act)}});
    // The order counts from 1 within the scene and runs on when its parts pass to another page.
    qint64 order = 1;
    for (const PartRow& part : parts)
        f.add(key("tblScriptPart"), {{key("SceneID"), scene},
                                     {key("PageOrder"), order++},
                                     {key("PageNumber"), key(part.page)},
                                     {key("PartType"), part.type},
                                     {key("ScriptText"), key(part.text)},
                                     {key("Character"), key(part.character)}});
    return scene;
}

// Two pages, an act, a dual pair, then twelve scenes of long action so the view scrolls.
void fillScript(ScriptFixture& f)
{
    addScene(f, "1", 1, "1", "ACT ONE",
             {{"1", 1, "INT. FARMHOUSE KITCHEN - DAY"},
              {"1", 2, "Rain hammers the window. MARY, forties, stirs a pot without looking at it."},
              {"1", 3, "He is not coming back.", "MARY"}});
    // The two type 5 parts follow each other directly and so form the pair; the second has a line
    // feed, which makes its side longer by a line.
    addScene(f, "2", 2, "2", "ACT ONE",
             {{"2", 1, "EXT. FARMYARD - CONTINUOUS"},
              {"2", 5, "Where is he?", "BOB"},
              {"2", 5, "Gone.\nJust gone.", "ANN"},
              {"2", 4, "CUT TO:"}});
    for (int n = 3; n <= 14; ++n) {
        // The number is held in a variable because addScene takes a bare pointer into it, which
        // has to stay valid for the whole call.
        const QByteArray number = QByteArray::number(n);
        addScene(
            f, number.constData(), n, "3", "",
            {{"3", 1, "EXT. ROAD - NIGHT"},
             {"3", 2,
              "The truck rolls on through the dark, its one headlight swinging across the fences and the "
              "flooded ditches, mile after mile, while the radio hisses between stations."}});
    }
}

// A script as a PDF import stores it: a scene whose first line is no INT./EXT. heading, a speech
// opening on a parenthetical, a long cue that runs on from the page before.
void fillImportedShapes(ScriptFixture& f)
{
    addScene(f, "1", 1, "1", "", {{"1", 2, "CREDITS START."}, {"1", 2, "Names roll over black."}}, 0);
    // The second speech is on page 2 while its scene starts on page 1, and its parenthetical
    // stands between spoken lines instead of opening the speech.
    addScene(
        f, "2", 2, "1", "",
        {{"1", 1, "INT. PALACE HALL - NIGHT"},
         {"1", 3, "    (looking at the door)\nThey will not come.", "FOREST MINISTER"},
         {"2", 3, "Not tonight, not ever.\n    (beat)\nClose the gates.", "FOREST MINISTER (CONT\u2019D)"}});
}

} // namespace

// Adds to the shared fixture a search for open script windows and the scroll position a jump
// should reach, and clears the dialog state that the preview test leaves behind.
class FullScriptWindowTest : public RevisionsTest
{
protected:
    void TearDown() override
    {
        // The responder holds references to locals of the preview test, so it must not outlive
        // that test; the recorded requests go too, so that the next test starts with none. Both
        // are cleared before the base class takes down the rest.
        ModalDialog::setResponder({});
        ModalDialog::clearRequests();
        RevisionsTest::TearDown();
    }

    QList<FullScriptWindowController*> scriptWindows() const
    {
        QList<FullScriptWindowController*> found;
        // The document's list holds controllers of other kinds and may still hold closed ones, so
        // both are filtered out before windows are counted.
        for (WindowController* controller : m_document->windowControllers())
            if (auto* script = dynamic_cast<FullScriptWindowController*>(controller);
                script && !script->isClosed())
                found << script;
        return found;
    }

    // The y of the first field tagged with the key, as far as the scroll bar reaches.
    static int expectedScroll(FullScriptWindowController& window, qint64 tag)
    {
        const auto& layout = window.layout();
        const qsizetype index = layout.fieldTagged(tag);
        EXPECT_GE(index, 0) << tag;
        // A scroll bar stops at its maximum: a field at 900 with a maximum of 700 is expected at
        // 700, one at 300 at 300.
        return std::min(int(layout.fields.at(index).frame.top()),
                        window.scrScript()->verticalScrollBar()->maximum());
    }
};

TEST_F(FullScriptWindowTest, TheWholeScriptItemOpensOneGreyWindowAtTheTopAndJumpsGoToTheScene)
{
    ASSERT_NE(openProduction(FileKind::MainUnit, fillScript), nullptr);
    QAction* item = app().action(key("showFullScript"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    settle();
    ASSERT_EQ(scriptWindows().size(), 1);
    // The pointer turns null if the window is deleted, so the check after closing can look at it
    // either way.
    QPointer<FullScriptWindowController> window = scriptWindows().constFirst();
    EXPECT_TRUE(window->window()->isVisible());
    // The button belongs to the import preview, where the same controller shows it.
    EXPECT_FALSE(window->cmdProceed()->isVisible());
    EXPECT_EQ(window->scrScript()->viewport()->palette().color(QPalette::Window), QColor(211, 211, 211));
    EXPECT_EQ(window->scrScript()->verticalScrollBar()->value(), 5) << "at the top: the act label";
    EXPECT_EQ(window->window()->windowTitle(),
              QFileInfo(m_document->thisFileName()).fileName() + key(" - ") + text("SCRIPT"));
    // If the script fitted the window, every jump would end at the same position and the checks
    // below would prove nothing.
    ASSERT_GT(window->scrScript()->verticalScrollBar()->maximum(), 0);

    // A second use raises the same window; a jump scrolls it to (20, y) of the scene's heading.
    const qint64 scene9 = value(key("SELECT SceneID FROM tblScene WHERE SceneNumber = '9'")).toLongLong();
    const qint64 scene2 = value(key("SELECT SceneID FROM tblScene WHERE SceneNumber = '2'")).toLongLong();
    // The order makes the bar move: down to scene 9, back up to scene 2, to the top with key 0,
    // and last an id that no scene has, which must leave it there.
    for (const qint64 scene : {scene9, scene2, qint64(0), qint64(987654)}) {
        const int before = window->scrScript()->verticalScrollBar()->value();
        m_document->jumpToSceneIDInScript(scene);
        settle();
        // Still a single window after each jump, so a jump reuses the open one.
        ASSERT_EQ(scriptWindows().size(), 1);
        EXPECT_EQ(scriptWindows().constFirst(), window.data());
        if (scene == 987654)
            EXPECT_EQ(window->scrScript()->verticalScrollBar()->value(), before) << "no field, no scroll";
        else
            EXPECT_EQ(window->scrScript()->verticalScrollBar()->value(), expectedScroll(*window, scene))
                << scene;
    }
    // Scene 9 has to lie below the top, or its jump could not be told from no jump at all.
    EXPECT_GT(expectedScroll(*window, scene9), 0);
    // Key 0: the first untagged field, at the top.
    EXPECT_EQ(expectedScroll(*window, 0), 5);

    // End and Home go to the last and the first page.
    QScrollBar* bar = window->scrScript()->verticalScrollBar();
    // End and Home alternate, so each press has to move the bar the whole way. Home goes to 0, a
    // little above the 5 at which the window opens.
    for (const auto& [key, modifiers, expected] : {std::tuple{Qt::Key_End, Qt::NoModifier, bar->maximum()},
                                                   {Qt::Key_Home, Qt::NoModifier, 0},
                                                   {Qt::Key_End, Qt::ControlModifier, bar->maximum()},
                                                   {Qt::Key_Home, Qt::ControlModifier, 0}}) {
        QTest::keyClick(window->scrScript(), key, modifiers);
        EXPECT_EQ(bar->value(), expected) << key << " " << modifiers;
    }

    m_document->closeAllSceneWindows();
    settle();
    // Closing may delete the controller or only mark it closed; either counts.
    EXPECT_TRUE(window.isNull() || window->isClosed());
    EXPECT_TRUE(scriptWindows().isEmpty());
}

TEST_F(FullScriptWindowTest, ThePreviewEndsWithItsButtonsCodeAndLeavesTheStoresIndents)
{
    // The production gets no script of its own: the scene and parts below exist only in memory and
    // go straight to the preview.
    ASSERT_NE(openProduction(FileKind::MainUnit, {}), nullptr);
    Production* store = m_document->currentProduction();
    auto scene = std::make_shared<ScriptImportScene>();
    scene->sceneID = 1;
    scene->sceneNumber = key("1");
    scene->scriptPageNumber = key("1");
    scene->hasHeading = 1;
    auto heading = std::make_shared<ScriptImportScriptPart>();
    heading->sceneID = 1;
    heading->pageNumber = key("1");
    heading->partType = 1;
    heading->scriptText = key("INT. ROOM - DAY");
    // Copied from the heading, so the scene and page carry over and only the type, the speaker and
    // the text are set anew.
    auto speech = std::make_shared<ScriptImportScriptPart>(*heading);
    speech->partType = 3;
    speech->character = key("MARY");
    speech->scriptText = key("Yes.");
    // Each entry has a type and two positions; the first positions, 90 and 216, come back below as
    // the left sides of the fields.
    const PDFParsedScript::ElementList positions = {std::make_shared<PDFElement>(2, 90.0f, 522.0f),
                                                    std::make_shared<PDFElement>(3, 216.0f, 432.0f)};
    // Reads the store afresh on each call, left and right indent in turn, so lists taken before
    // and after a preview can be compared whole.
    const auto indents = [store] {
        QList<float> all;
        for (const auto& element : store->scriptElements())
            all << element->leftIndent() << element->rightIndent();
        return all;
    };
    const QList<float> stored = indents();

    // The answer plays the user on the open dialog and returns the dialog's own result; the result
    // field is what runPreview must then return.
    struct Case {
        const char* name;
        std::function<int(QDialog&, FullScriptWindowController&)> answer;
        int result;
    };
    const QList<Case> cases = {
        {"Proceed",
         [](QDialog& d, FullScriptWindowController& w) {
             w.cmdProceed()->click();
             return d.result();
         },
         1},
        {"Cancel",
         [](QDialog& d, FullScriptWindowController& w) {
             w.cmdCancel()->click();
             return d.result();
         },
         0},
        {"close box",
         [](QDialog& d, FullScriptWindowController&) {
             // Closing a QDialog by its box rejects it, as Escape does, so both end with 0 just as
             // Cancel does.
             d.close();
             return d.result();
         },
         0},
        {"Escape",
         [](QDialog& d, FullScriptWindowController&) {
             QTest::keyClick(&d, Qt::Key_Escape);
             return d.result();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a controller of its own, but all share the same scene and part objects,
        // so what one preview writes into them is still there for the next.
        FullScriptWindowController preview(key("FullScriptWindowController"), m_document, store, {scene},
                                           {heading, speech}, positions);
        EXPECT_TRUE(preview.isPreview());
        EXPECT_EQ(preview.window()->windowTitle(), text("Preview Script Import"));
        EXPECT_EQ(preview.scrScript()->viewport()->palette().color(QPalette::Window), QColor(Qt::white));
        // The parse's positions place the fields: the heading at 90, the speech at 216.
        ASSERT_GE(preview.layout().fields.size(), 4);
        // Fields are checked by their place in the layout: 0 is the heading and 3 the speech,
        // which is why at least four are required first.
        EXPECT_EQ(preview.layout().fields.at(0).frame.left(), 90);
        EXPECT_EQ(preview.layout().fields.at(3).frame.left(), 216);
        // The test never sets this number; the preview writes it into the part it was given. The
        // cue and the one spoken line make two.
        EXPECT_EQ(speech->lines, 2);
        // The responder answers in place of a user, so it has to be set before runPreview. It
        // refers to this round's preview and case and is replaced in the next round.
        ModalDialog::setResponder([&](QDialog& dialog) {
            // A widget inside a hidden window does not count as visible, so the dialog is shown
            // before the button is checked.
            dialog.show();
            EXPECT_TRUE(preview.cmdProceed()->isVisible());
            return c.answer(dialog, preview);
        });
        EXPECT_EQ(preview.runPreview(), c.result);
        EXPECT_FALSE(preview.isClosed()) << "the caller closes it";
        EXPECT_EQ(ModalDialog::requests().constLast().title, text("Preview Script Import"));
        // The preview lays out with the positions of the parse, and after each way of ending it
        // the store's indents must be what they were.
        EXPECT_EQ(indents(), stored);
        // runPreview leaves the controller open, so the test closes it as any caller must.
        preview.close();
    }
}

TEST_F(FullScriptWindowTest, APaintDrawsOnlyTheFieldsMeetingTheExposedArea)
{
    ASSERT_NE(openProduction(FileKind::MainUnit, fillScript), nullptr);
    m_document->showFullScript();
    settle();
    ASSERT_EQ(scriptWindows().size(), 1);
    ScriptFieldsView* view = scriptWindows().constFirst()->fieldsView();
    const auto& fields = view->layoutResult().fields;
    // The band of one heading: its field and its two scene numbers.
    const qsizetype heading = view->layoutResult().fieldTagged(
        value(key("SELECT SceneID FROM tblScene WHERE SceneNumber = '9'")).toLongLong());
    ASSERT_GE(heading, 0);
    // Ten points from the top of the heading, across the whole width, so the band meets the
    // numbers at both sides but not the text of the neighbouring scenes.
    const QRect band(0, int(fields.at(heading).frame.top()), 612, 10);
    QImage image(band.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The region's top left corner is drawn at the image's origin, so an image as large as the
    // band is enough although the band lies far down the view.
    view->render(&image, QPoint(), QRegion(band));
    // The heading and its two numbers make three; a higher count would mean that fields outside
    // the band were painted as well.
    EXPECT_EQ(view->fieldsPainted(), 3);
    bool inked = false;
    // Both loops stop at the first dark pixel, since one is enough to show that the fields were
    // drawn and not only counted.
    for (int x = 0; x < image.width() && !inked; ++x)
        for (int y = 0; y < image.height() && !inked; ++y)
            inked = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);
}

TEST_F(FullScriptWindowTest, ScreenshotOfTheWholeScript)
{
    ASSERT_NE(openProduction(FileKind::MainUnit, fillScript), nullptr);
    m_document->showFullScript();
    settle();
    ASSERT_EQ(scriptWindows().size(), 1);
    QWidget* shown = scriptWindows().constFirst()->window();
    // The window gets the size that is also passed to saveScreenshot, so the picture does not
    // depend on the size it opened with.
    shown->resize(700, 800);
    settle();
    EXPECT_TRUE(saveScreenshot(*shown, QSize(700, 800), "FullScriptWindowController")) << "blank";
}

TEST_F(FullScriptWindowTest, ScreenshotOfImportedShapes)
{
    ASSERT_NE(openProduction(FileKind::MainUnit, fillImportedShapes), nullptr);
    m_document->showFullScript();
    settle();
    ASSERT_EQ(scriptWindows().size(), 1);
    FullScriptWindowController* window = scriptWindows().constFirst();
    QStringList numbers, cues, parentheticals;
    for (const auto& field : window->layout().fields) {
        // Text and x are joined so that one comparison covers both: number 1 at the left gives
        // "1@48".
        if (field.kind == ScriptViewLayout::Kind::SceneNumber)
            numbers << QStringLiteral("%1@%2").arg(field.text).arg(field.frame.x());
        if (field.kind != ScriptViewLayout::Kind::Dialogue)
            continue;
        // The first line of a dialogue field is its cue. Asking by value gives an empty string for
        // a field without lines, where at() would stop the program.
        cues << field.lines.value(0);
        // Blanks are trimmed only to find the parenthesis; the line is kept with its indent, so
        // the comparison below also covers the four blanks.
        for (const QString& line : field.lines)
            if (line.trimmed().startsWith(QLatin1Char('(')))
                parentheticals << line;
    }
    // Each number appears twice, at the left and the right, and scene 1 has both although its
    // first line is no heading.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("1@48"), QStringLiteral("1@550"), QStringLiteral("2@48"),
                                    QStringLiteral("2@550")}));
    // The longer cue starts at the same indent as the short one and stays on a single line.
    EXPECT_EQ(cues, (QStringList{QStringLiteral("           FOREST MINISTER"),
                                 QStringLiteral("           FOREST MINISTER (CONT\u2019D)")}));
    // One parenthetical opens its speech and the other stands in the middle of one; both must keep
    // a line of their own.
    EXPECT_EQ(parentheticals,
              (QStringList{QStringLiteral("    (looking at the door)"), QStringLiteral("    (beat)")}));
    window->window()->resize(700, 500);
    settle();
    EXPECT_TRUE(saveScreenshot(*window->window(), QSize(700, 500), "FullScriptWindowController-imported"))
        << "blank";
}
