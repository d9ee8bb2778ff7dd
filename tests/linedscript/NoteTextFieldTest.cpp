#include "PaneHarness.h"
#include "linedscript/ActionNoteViewController.h"
#include "linedscript/DialogueChangeViewController.h"
#include "linedscript/NoteBox.h"
#include "linedscript/NoteBoxParts.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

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
        EXPECT_EQ(editor->geometry(), f.field->rect()) << c.name;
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
