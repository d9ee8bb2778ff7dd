/*
 * Checks the text view on its own, without a pane: selecting with the mouse, mapping between
 * points and characters, and painting in parts. Events are sent straight to the widget and handled
 * before the call returns, so each result can be read at once. Expected positions come from a
 * fixed grid of 7.2 by 15 points per character, on which a width of 432 holds 60 columns.
 */
#include "linedscript/ScriptTextView.h"

#include "store/ScriptTextLayout.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace
{

// The middle of character column, line line, of a view laid out at the measure's steps.
QPointF at(int column, int line)
{
    // The extra 1 and 5 keep the point inside the character's cell, away from the edges where
    // rounding would decide.
    return {column * ScriptTextLayout::CharacterAdvance + 1, line * ScriptTextLayout::LineHeight + 5};
}

void send(ScriptTextView& view, QEvent::Type type, QPointF point, Qt::KeyboardModifiers modifiers = {})
{
    // Qt reports the buttons still held, so a release carries none, while a press or drag carries
    // the left one.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, view.mapToGlobal(point), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(&view, &event);
}

} // namespace

TEST(ScriptTextView, MouseSetsTheSelection)
{
    // "alpha beta gamma" on the first line; the second line starts at 17.
    ScriptTextView view;
    view.resize(450, 60);
    view.setText(QStringLiteral("alpha beta gamma\nsecond line"), 432, 1.0);
    ASSERT_EQ(view.lines().size(), 2);
    int changes = 0;
    QObject::connect(&view, &ScriptTextView::selectionChanged, [&] { ++changes; });

    struct Step {
        const char* name;
        QEvent::Type type;
        QPointF point;
        Qt::KeyboardModifiers modifiers;
        ScriptTextView::Range expected;
    };
    // The steps build on each other and share the anchor set by the first press at 6. Dragging
    // back to 2 gives {2, 4}, and column 3 of the second line is character 17 + 3 = 20, which
    // gives {6, 14}.
    const Step steps[] = {
        {"press puts a caret", QEvent::MouseButtonPress, at(6, 0), {}, {6, 0}},
        {"drag extends", QEvent::MouseMove, at(10, 0), {}, {6, 4}},
        {"drag back before the anchor", QEvent::MouseMove, at(2, 0), {}, {2, 4}},
        {"drag onto the next line", QEvent::MouseMove, at(3, 1), {}, {6, 14}},
        {"release keeps it", QEvent::MouseButtonRelease, at(3, 1), {}, {6, 14}},
        {"shift-click extends from the anchor",
         QEvent::MouseButtonPress,
         at(16, 0),
         Qt::ShiftModifier,
         {6, 10}},
        {"double-click takes the word", QEvent::MouseButtonDblClick, at(13, 0), {}, {11, 5}},
        {"a plain press starts again", QEvent::MouseButtonPress, at(0, 1), {}, {17, 0}},
    };
    for (const Step& step : steps) {
        send(view, step.type, step.point, step.modifiers);
        EXPECT_EQ(view.selection(), step.expected) << step.name;
    }
    // There are eight steps, but the release changes nothing and so emits nothing.
    EXPECT_EQ(changes, 7);
    view.setSelection({11, 5});
    EXPECT_EQ(view.selectedText(), QStringLiteral("gamma"));

    // A view that takes no selection ignores the mouse.
    view.setSelectable(false);
    // Reset after selecting is switched off, so that only the three mouse events are counted. The
    // check for an empty range also shows that the earlier {11, 5} is gone.
    changes = 0;
    send(view, QEvent::MouseButtonPress, at(2, 0));
    send(view, QEvent::MouseMove, at(8, 0));
    send(view, QEvent::MouseButtonDblClick, at(2, 0));
    EXPECT_EQ(view.selection(), ScriptTextView::Range{});
    EXPECT_EQ(changes, 0);
}

TEST(ScriptTextView, HitTestingUsesTheMeasureSteps)
{
    ScriptTextView view;
    view.resize(450, 60);
    view.setText(QString(70, u'a'), 432, 1.0);
    // Seventy letters wrap as 60 and 10. A wrap inside a word uses up no character, so 61 is
    // column 1 of the second line.
    ASSERT_EQ(view.lines().size(), 2);
    EXPECT_EQ(view.positionOfCharacter(59), QPointF(59 * 7.2, 0));
    EXPECT_EQ(view.positionOfCharacter(61), QPointF(1 * 7.2, 15));
    EXPECT_EQ(view.characterAt(QPointF(59 * 7.2 + 1, 3)), 59);
    EXPECT_EQ(view.characterAt(QPointF(2 * 7.2 + 1, 17)), 62);
}

TEST(ScriptTextView, PaintingInBandsDrawsWhatOnePaintDraws)
{
    // A pane is painted tile by tile; bands whose edges cut through lines, on lines set tight and
    // loose, with a selection, a coloured range and an underline across a line break, must add up
    // to the view painted at once.
    for (const double layoutFactor : {0.6, 1.0, 1.3}) {
        SCOPED_TRACE(layoutFactor);
        ScriptTextView view;
        view.resize(450, 130);
        view.setText(QStringLiteral("Rain. Alice waits under the apple tree, and the radio murmurs on "
                                    "while the cup is washed far longer than any cup needs.\nShe hands it "
                                    "over.\nNeither moves."),
                     432, layoutFactor);
        ASSERT_GE(view.lines().size(), 4);
        view.setSelection({3, 9});
        view.setColorRanges({{{20, 50}, QColor(255, 0, 0)}});
        view.setUnderlineRanges({{55, 30}});

        QImage whole(view.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::white);
        view.render(&whole);
        QImage bands(view.size(), QImage::Format_ARGB32_Premultiplied);
        bands.fill(Qt::white);
        // render() puts the top left of the source region at the given offset, so each band needs
        // its own y in both. Of the 130 rows the last band, starting at 129, holds just one.
        for (int y = 0; y < view.height(); y += 3)
            view.render(&bands, QPoint(0, y), QRegion(0, y, view.width(), 3));
        EXPECT_EQ(bands, whole);
        // Two blank images would be equal as well; more than two colours show that something was
        // painted.
        EXPECT_GT(whole.convertToFormat(QImage::Format_Indexed8).colorCount(), 2);
    }
}
