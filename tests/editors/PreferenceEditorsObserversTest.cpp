// A shot window open beside the production's colour-coding and pick-list editors shows a colour
// the editor changes at once: its action notes' boxes and the camera lines of the other shots.
#include "EditorWindowsTestSupport.h"
#include "app/ColorCodingWindowController.h"
#include "app/Document.h"
#include "app/PickListWindowController.h"
#include "linedscript/ActionNoteViewController.h"
#include "linedscript/ShotScriptView.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/widgets/ColorWell.h"
#include "shotlog/ShotWindowController.h"
#include "store/PickLists.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The colours the coverage lines of the pane are drawn in.
QSet<QRgb> coverageColours(ShotScriptViewController& pane)
{
    QSet<QRgb> colours;
    for (const auto& drawing : pane.view()->coverageDrawing())
        for (const auto& stroke : drawing.glyphs.strokes)
            colours.insert(stroke.color.rgba());
    return colours;
}

} // namespace

class PreferenceEditorsObserversTest : public EditorWindowsTest
{
};

TEST_F(PreferenceEditorsObserversTest, AnOpenShotWindowShowsTheEditorsNewColoursAtOnce)
{
    fixture::Standard standard;
    openProduction([&](ScriptFixture& f) {
        standard = f.buildStandard();
        f.exec(
            s("UPDATE tblScriptPart SET ScriptText = 'He opens the door and goes.' WHERE ScriptPartID = %1")
                .arg(standard.part12));
    });
    ASSERT_NE(m_document, nullptr);
    QPointer<ShotWindowController> window =
        qobject_cast<ShotWindowController*>(m_document->openShotWindow(standard.take12A1.takeID, nullptr, 1));
    ASSERT_TRUE(window);
    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    auto* showCoverage = window->window()->findChild<QAbstractButton*>(s("cmdShowCoverage"));
    ASSERT_NE(showCoverage, nullptr);
    showCoverage->click();
    ShotScriptViewController& pane = *window->shotScriptViewController();
    ASSERT_EQ(pane.actionNoteViews().size(), 1);
    const ActionNoteViewController& note = *pane.actionNoteViews().first();
    ASSERT_FALSE(pane.view()->coverageDrawing().isEmpty());

    // The note is not the first shot's: it wears colour 2.
    const QColor noteColour(10, 200, 30, 255);
    {
        ColorCodingWindowController codes(m_document);
        codes.wells().at(1)->setColor(noteColour);
        codes.cmdDone()->click();
    }
    EXPECT_EQ(note.myColor(), noteColour);
    EXPECT_EQ(note.lblBackground()->palette().color(QPalette::Window), noteColour);

    // Shot 12B's line is camera A's, the first camera type.
    const QColor lineColour(200, 40, 90, 255);
    EXPECT_FALSE(coverageColours(pane).contains(lineColour.rgba()));
    {
        PickListWindowController cameras(m_document, 8);
        ASSERT_TRUE(cameras.isLoaded());
        cameras.lstItems()->selectRow(0);
        cameras.changeColor(lineColour);
        cameras.cmdDone()->click();
    }
    EXPECT_TRUE(coverageColours(pane).contains(lineColour.rgba()));
    EXPECT_TRUE(alerts().isEmpty());
    window->close();
    m_document->close();
}
