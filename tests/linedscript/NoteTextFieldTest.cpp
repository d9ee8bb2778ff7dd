#include "PaneHarness.h"
#include "linedscript/ActionNoteViewController.h"
#include "linedscript/DialogueChangeViewController.h"
#include "linedscript/NoteBox.h"
#include "linedscript/NoteBoxParts.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <string>

namespace
{

// A field as a note box sets it up, over a coloured background.
struct Field {
    QWidget box;
    NoteTextField* field = new NoteTextField(&box);

    Field(const QString& text, int width)
    {
        box.resize(width + 10, 80);
        box.setAutoFillBackground(true);
        QPalette colours = box.palette();
        colours.setColor(QPalette::Window, QColor(250, 236, 190));
        box.setPalette(colours);
        field->setFont(NoteBox::textFont());
        QPalette base = field->palette();
        base.setColor(QPalette::Base, Qt::transparent);
        field->setPalette(base);
        field->setGeometry(2, 1, width, 60);
        field->setPlainText(text);
    }
    QImage shot()
    {
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        box.render(&image);
        return image;
    }
};

// Until its editor is made a field paints its text itself: pixel for pixel what the editor
// paints, for wrapped, multi-line, empty and one-letter texts at the widths the boxes use.
TEST(NoteTextField, PaintsItsTextAsTheEditorPaintsIt)
{
    const QString texts[] = {
        QStringLiteral("Slow on the turn."),
        QStringLiteral("A long note that wraps across several lines of the box, because it is long"),
        QStringLiteral("two\nblocks, the second\n\nafter an empty one"),
        QStringLiteral("Averyveryverylongwordwithoutanyspacethatmustbreakanywhere"),
        QString(),
        QStringLiteral("x"),
    };
    for (const int width : {136, 234, 248, 40}) {
        for (const QString& text : texts) {
            Field f(text, width);
            f.box.show();
            const QImage painted = f.shot();
            EXPECT_FALSE(f.field->hasEditor());
            f.field->editor();
            EXPECT_EQ(f.field->editor()->toPlainText(), text);
            EXPECT_EQ(f.shot(), painted) << width << " " << text.toStdString();
        }
    }
}

// What is set on a field before its editor exists reaches the editor, and reads the same after.
TEST(NoteTextField, TheEditorTakesTheTextAndTheEditingState)
{
    struct Case {
        const char* name;
        bool readOnly;
        std::optional<Qt::TextInteractionFlags> flags;
    };
    const Case cases[] = {
        {"editable", false, std::nullopt},
        {"read-only", true, std::nullopt},
        {"no interaction", true, Qt::NoTextInteraction},
    };
    for (const Case& c : cases) {
        Field f(QStringLiteral("Cup breaks."), 136);
        f.field->setReadOnly(c.readOnly);
        if (c.flags)
            f.field->setTextInteractionFlags(*c.flags);
        const bool readOnly = f.field->isReadOnly();
        const Qt::TextInteractionFlags flags = f.field->textInteractionFlags();
        QPlainTextEdit* editor = f.field->editor();
        EXPECT_EQ(readOnly, c.readOnly) << c.name;
        EXPECT_EQ(editor->isReadOnly(), readOnly) << c.name;
        EXPECT_EQ(editor->textInteractionFlags(), flags) << c.name;
        // Over the field from its top left corner, as wide as the text it wraps and at least as
        // high as the field.
        EXPECT_EQ(editor->geometry().topLeft(), QPoint(0, 0)) << c.name;
        EXPECT_EQ(editor->width(), f.field->width() - 4) << c.name;
        EXPECT_GE(editor->height(), f.field->height()) << c.name;
        f.field->setPlainText(QStringLiteral("Cup holds."));
        EXPECT_EQ(editor->toPlainText(), QStringLiteral("Cup holds.")) << c.name;
        EXPECT_EQ(f.field->toPlainText(), QStringLiteral("Cup holds.")) << c.name;
    }
}

// Focus and the mouse make the editor: focus passes to it, a click places its cursor where it
// falls, and the editor's losing the focus ends the edit.
TEST(NoteTextField, FocusAndClicksMakeTheEditor)
{
    Field f(QStringLiteral("Cup breaks."), 136);
    f.box.show();
    f.box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.box));
    QSignalSpy ended(f.field, &NoteTextField::editingEnded);

    f.field->setFocus();
    ASSERT_TRUE(f.field->hasEditor());
    EXPECT_TRUE(f.field->editor()->hasFocus());
    EXPECT_TRUE(f.field->hasFocus());
    f.field->editor()->clearFocus();
    EXPECT_EQ(ended.size(), 1);

    Field clicked(QStringLiteral("Cup breaks."), 136);
    clicked.box.show();
    clicked.box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&clicked.box));
    QTest::mouseClick(clicked.field, Qt::LeftButton, {}, QPoint(clicked.field->width() - 2, 5));
    ASSERT_TRUE(clicked.field->hasEditor());
    EXPECT_TRUE(clicked.field->editor()->hasFocus());
    EXPECT_EQ(clicked.field->editor()->textCursor().position(), QStringLiteral("Cup breaks.").size());
}

// The lowest row of an image that holds a pixel other than the background's; -1 for none.
int lowestInk(const QImage& image, QRgb background)
{
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                return y;
    return -1;
}

// A box text measured at a width shows every line whole in a field or takes line of that width
// and the text's own measured height (the measure less the cell's 3): each paints there just what
// the field paints with all the room below it wants, and the field's editor, its cursor taken to
// the last line, shows the same without scrolling. One line is the 14 points of the boxes' form.
TEST(NoteTextField, ShowsEveryLineWholeAtTheHeightMeasuredForIt)
{
    const struct {
        QString text;
        int width;
    } cases[] = {
        {QStringLiteral("Slow on the turn, gypsy."), 136},
        {QStringLiteral("Hanna turns early at the window and watches the road"), 136},
        {QStringLiteral("A long note that wraps across several lines of the box, because it is long and "
                        "then goes on about the cup, the kettle and the light at the window"),
         136},
        {QStringLiteral("two\nblocks, the second\n\nafter an empty one"), 136},
        {QStringLiteral("Averyveryverylongwordwithoutanyspacethatmustbreakanywhere"), 136},
        {QStringLiteral("1A:1, 1A:2, 1A:3, 1B:1, 1B:2, 1C:1, 1C:2, 1C:3, 1D:1  On: light"), 119},
        {QStringLiteral("Thanks, really. I mean it this time, and every time after it, as I always say."),
         234},
        {QStringLiteral("Thanks, really."), 248},
        {QString(), 136},
    };
    enum class Shown { Field, Edited, Caption };
    const QRgb background = qRgb(255, 255, 255);
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.width) + " \"" + c.text.toStdString() + "\"";
        const int height = NoteBox::measure(c.text, c.width).height() - 3;
        if (!c.text.contains(u'\n') && NoteBox::measure(c.text, 10000).width() <= c.width) {
            EXPECT_EQ(height, 14) << name;
        }

        const auto painted = [&](int partHeight, Shown shown) {
            QWidget box;
            QPalette colours = box.palette();
            colours.setColor(QPalette::Window, Qt::white);
            colours.setColor(QPalette::WindowText, Qt::black);
            colours.setColor(QPalette::Text, Qt::black);
            colours.setColor(QPalette::Base, Qt::transparent);
            box.setPalette(colours);
            box.setAutoFillBackground(true);
            box.resize(c.width, 400);
            QWidget* part = nullptr;
            NoteTextField* field = nullptr;
            if (shown == Shown::Caption) {
                part = new NoteBoxCaption(c.text, &box);
            } else {
                field = new NoteTextField(&box);
                field->setPlainText(c.text);
                part = field;
            }
            part->setFont(NoteBox::textFont());
            part->setGeometry(0, 0, c.width, partHeight);
            box.show();
            if (shown == Shown::Edited) {
                QPlainTextEdit* editor = field->editor();
                QTextCursor end = editor->textCursor();
                end.movePosition(QTextCursor::End);
                editor->setTextCursor(end);
                editor->ensureCursorVisible();
                EXPECT_EQ(editor->verticalScrollBar()->value(), 0) << name;
            }
            QImage image(box.size(), QImage::Format_RGB32);
            image.fill(background);
            box.render(&image);
            return image;
        };
        const QImage roomy = painted(400, Shown::Field);
        EXPECT_EQ(lowestInk(roomy, background) >= 0, !c.text.isEmpty()) << name;
        EXPECT_LT(lowestInk(roomy, background), height) << name << ": the text reaches below its box";
        EXPECT_TRUE(painted(height, Shown::Field) == roomy) << name;
        EXPECT_TRUE(painted(height, Shown::Edited) == roomy) << name << " while edited";
        EXPECT_TRUE(painted(height, Shown::Caption) == roomy) << name << " as a takes line";
    }
}

// Filling the pane makes no editor: a box's editor is made when it is typed into.
TEST(NoteTextField, ThePaneFillsItsBoxesWithoutEditors)
{
    Pane p;
    const FullPane full = p.fixture.buildFullPane();
    p.fixture.addNotes(full);
    p.openFull(full);
    ASSERT_FALSE(p.pane->actionNoteViews().isEmpty());
    ASSERT_FALSE(p.pane->dialogChangeViews().isEmpty());
    for (ActionNoteViewController* box : p.pane->actionNoteViews())
        EXPECT_FALSE(box->tf()->hasEditor());
    for (DialogueChangeViewController* box : p.pane->dialogChangeViews())
        EXPECT_FALSE(box->tf()->hasEditor());
}

} // namespace
