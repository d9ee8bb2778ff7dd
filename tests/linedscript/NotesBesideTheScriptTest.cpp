/*
 * Tests the note boxes that the lined script pane puts beside its script text: which action notes
 * and dialogue changes get a box, where the boxes stand, how they are sized and coloured, and what
 * editing, deleting, adding to a take and refreshing do to them. Most tests fill a fixture
 * database first, open the pane on it, then drive boxes through their buttons and fields. Results
 * are read back from the pane's box lists, from SQL on the fixture, and from the window's undo
 * stack and its lists of notes sent to a take. Some steps make the boxes anew, so tests look a box
 * up again by note id instead of trusting an older pointer.
 */
#include "PaneHarness.h"
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "app/AlertWindowController.h"
#include "linedscript/ActionNoteViewController.h"
#include "linedscript/DialogueChangeViewController.h"
#include "linedscript/NoteBoxParts.h"
#include "platform/core/NotificationCenter.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace
{

// The constructor writes the rows but does not open the pane, so a test can still add notes or
// change settings before openNotes() or open() lays out the boxes. f and n keep the ids of those
// rows for lookups and SQL.
struct NotesPane : Pane {
    FullPane f;
    PaneNotes n;
    NotesPane()
    {
        // The notes hang on the parts and takes of f, so f has to be filled before addNotes()
        // reads it.
        f = fixture.buildFullPane();
        n = fixture.addNotes(f);
    }
    void openNotes() { openFull(f); }

    // Walks the pane's present boxes at each call, so the answer holds after a rebuild or a
    // refill. Null means that no box shows the note.
    ActionNoteViewController* actionBox(qint64 id) const
    {
        for (ActionNoteViewController* box : pane->actionNoteViews())
            if (box->actionNote()->actionNoteID() == id)
                return box;
        return nullptr;
    }
    // The dialogue twin of actionBox(), also null when the change has no box; a test that follows
    // the result without an assertion depends on that box being there.
    DialogueChangeViewController* dialogueBox(qint64 id) const
    {
        for (DialogueChangeViewController* box : pane->dialogChangeViews())
            if (box->dialogueChange()->dialogChangeID() == id)
                return box;
        return nullptr;
    }
    // Reads the notes the pane retains, not its boxes, so the number of boxes has to be checked
    // separately. Ids go into a list and not a set: a note retained twice would give its id twice
    // and fail a comparison.
    QList<qint64> shownActionNotes() const
    {
        QList<qint64> ids;
        for (const auto& note : pane->retainedActionNotes())
            ids.append(note->actionNoteID());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QList<qint64> shownDialogChanges() const
    {
        QList<qint64> ids;
        for (const auto& change : pane->retainedDialogChanges())
            ids.append(change->dialogChangeID());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Meant for COUNT(*) queries, which give a number even when no row matches. A NULL would also
    // turn into 0 here and could not be told from a real zero.
    qint64 count(const QString& sql, const QVariantList& binds) const
    {
        return fixture.value(sql, binds).toLongLong();
    }
};

// Takes the colour from the palette and not from painted pixels, so it keeps the alpha and needs
// no shown window.
QColor backgroundOf(const QLabel* label)
{
    return label->palette().color(QPalette::Window);
}

// Works on its own copy, so a braced list of ids can be passed straight in. The pane's id lists
// above are sorted too, which leaves the order of notes out of the comparison.
QList<qint64> sorted(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A measured height under the dialogue boxes' rule: one line counts as 14.
int dialogueHeight(int measured)
{
    // The cut lies between 18 and 19: a measured 18 becomes 14, a measured 19 stays 19.
    return measured <= 18 ? 14 : measured;
}

// What a box shows, part by part: where each part stands, whether it shows, its colour and
// text, and whether the field can be edited; one line a part.
std::string boxState(const NoteBox* box)
{
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // The first line holds the box's own place in the pane, so two boxes with equal parts still
    // differ if they stand at different spots.
    QStringList state{
        QStringLiteral("box %1 %2").arg(rect(box->geometry()), box->myColor().name(QColor::HexArgb))};
    // Direct children only: the viewport and scroll bars inside a text field are left out, and the
    // field's own line stands for them. Parts are listed in child order, so two boxes match only
    // if that order is the same as well.
    for (const QWidget* part : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo(box) tells whether the part would show once the box does, so the answer does
        // not hang on the window being on screen.
        QString line = QStringLiteral("%1 %2 %3 %4")
                           .arg(part->objectName(), rect(part->geometry()))
                           .arg(part->isVisibleTo(box))
                           .arg(part->palette().color(QPalette::Window).name(QColor::HexArgb));
        if (const auto* label = qobject_cast<const QLabel*>(part))
            line += QStringLiteral(" \"%1\"").arg(label->text());
        // The interaction flags are added to the read-only state so that two fields which differ
        // only in what the mouse or keyboard may do with their text do not compare as equal.
        if (const auto* field = qobject_cast<const QPlainTextEdit*>(part))
            line += QStringLiteral(" \"%1\" %2 %3")
                        .arg(field->toPlainText())
                        .arg(field->isReadOnly())
                        .arg(int(field->textInteractionFlags()));
        state.append(line);
    }
    return state.join(u'\n').toStdString();
}

// A list of derived pointers does not convert to a list of base pointers by itself; copying
// element by element lets both kinds of box go through boxState().
template <class Box> QList<const NoteBox*> asBoxes(const QList<Box*>& boxes)
{
    return QList<const NoteBox*>(boxes.cbegin(), boxes.cend());
}

} // namespace

TEST(LinedScriptNotes, WhichNotesShow)
{
    NotesPane p;
    // The same scene twice in the shot: its notes still show once.
    p.fixture.addShotScene(p.f.shot, p.f.scene1, 3);
    // Both settings say N, yet the notes are expected below all the same: the boxes do not depend
    // on them.
    p.fixture.setSetting(QStringLiteral("SHOWACTIONNOTESONLINEDSCRIPT"), QStringLiteral("N"));
    p.fixture.setSetting(QStringLiteral("SHOWDIALOGUECHANGESONLINEDSCRIPT"), QStringLiteral("N"));
    p.open(p.f.shot, p.f.takes[0], {p.f.shotScene1, p.f.shotScene2, p.f.shotScene1});
    const PaneNotes& n = p.n;
    // Not the note of the all-"Ignore" take; the first-shot note without takes; the modified
    // record linked to no take.
    EXPECT_EQ(p.shownActionNotes(), sorted({n.action, n.firstShot, n.omittedAction}));
    EXPECT_EQ(p.shownDialogChanges(),
              sorted({n.alternate, n.omittedDialogue, n.inserted, n.modified, n.laterVersion}));
    // One box for each retained note, so the scene that was passed twice has not doubled any box
    // either.
    EXPECT_EQ(p.pane->actionNoteViews().size(), 3);
    EXPECT_EQ(p.pane->dialogChangeViews().size(), 5);
    EXPECT_FALSE(p.actionBox(n.ignored));
    // Its words stay black.
    for (const ScriptTextView* view : p.pane->scriptTextViews())
        if (view->scriptPartID() == p.f.action2) {
            EXPECT_TRUE(view->colorRanges().isEmpty());
        }
    // A first-shot note shows no take list.
    EXPECT_FALSE(p.actionBox(n.firstShot)->lblSlatesTakes()->text().contains(QStringLiteral("1B")));
}

TEST(LinedScriptNotes, ActionBoxesStackBesideTheirPart)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(1);
    QList<qint64> notes;
    for (int i = 0; i < 2; ++i) {
        notes.append(p.fixture.addActionNoteRow(e.action, 1, QStringLiteral("Note %1 about the cup.").arg(i),
                                                i * 20, 4));
        p.fixture.addActionNoteTake(notes.last(), e.take);
    }
    // No take is linked to this note, unlike the two above, and it still has to get a box.
    const qint64 first = p.fixture.addActionNoteRow(e.heading, 1, QStringLiteral("First shot."), 0, 3, 1);
    p.open(e.shot, e.take, {e.shotScene});
    const auto& boxes = p.pane->actionNoteViews();
    ASSERT_EQ(boxes.size(), 3);
    // The heading's first-shot note (top 54) comes first; the action's two stack from 81.
    const ActionNoteViewController* firstShot = boxes[0];
    ASSERT_EQ(firstShot->actionNote()->actionNoteID(), first);
    for (const ActionNoteViewController* box : boxes) {
        const QString text = box->actionNote()->note().value_or(QString());
        const bool isFirstShot = box == firstShot;
        const int t = NoteBox::measure(text, 136).height();
        const QSize s = NoteBox::measure(box->lblSlatesTakes()->text(), isFirstShot ? 134 : 119);
        EXPECT_EQ(box->tf()->geometry(), QRect(box->tf()->x(), 1, 136, t - 3));
        EXPECT_EQ(box->tf()->toPlainText(), text);
        EXPECT_EQ(box->lblLine()->y(), t);
        EXPECT_EQ(box->lblSlatesTakes()->geometry(),
                  QRect(box->lblSlatesTakes()->x(), t, s.width(), s.height() - 3));
        EXPECT_EQ(box->geometry().size(), QSize(140, t + s.height()));
        EXPECT_EQ(box->x(), 2);
    }
    EXPECT_EQ(firstShot->y(), 54);
    // The first action box meets the heading's box, which reaches below 81: it moves under it.
    const int below = std::max(81, firstShot->y() + firstShot->height());
    // If the heading's box were 20 high it would end at 74 and the action box could stay at 81; at
    // 40 high it ends at 94, and the action box starts there.
    EXPECT_EQ(boxes[1]->y(), below);
    EXPECT_EQ(boxes[2]->y(), boxes[1]->y() + boxes[1]->height());
    // These few boxes end within the script's own height, so the pane is not made taller. The next
    // test stacks enough of them to pass 489.
    EXPECT_EQ(p.pane->view()->height(), 489);
}

TEST(LinedScriptNotes, OnlyActionBoxesGrowThePane)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(1);
    for (int i = 0; i < 30; ++i) {
        p.fixture.addActionNoteTake(p.fixture.addActionNoteRow(e.action, 1, QStringLiteral("Note"), 0, 3),
                                    e.take);
        p.fixture.addDialogChangeTake(p.fixture.addDialogChangeRow(e.dialogue, 1, QStringLiteral("Thanks!"),
                                                                   QStringLiteral("Thanks."), 15, 7),
                                      e.take);
    }
    p.open(e.shot, e.take, {e.shotScene});
    // Asserted and not just expected, because last() below must not be called on an empty list.
    ASSERT_EQ(p.pane->actionNoteViews().size(), 30);
    ASSERT_EQ(p.pane->dialogChangeViews().size(), 30);
    const ActionNoteViewController* last = p.pane->actionNoteViews().last();
    EXPECT_GT(last->y(), 489);
    // Every box stands inside the pane, the last 20 points above its bottom.
    EXPECT_EQ(p.pane->view()->height(), last->y() + last->height() + 20);
    // The dialogue stack passes 489 as well, so the exact height checked above shows that its end
    // is not what the pane was measured by.
    EXPECT_GT(p.pane->dialogChangeViews().last()->y() + p.pane->dialogChangeViews().last()->height(), 489);
}

TEST(LinedScriptNotes, LinkedWordsAreColouredAndUnderlined)
{
    NotesPane p;
    // Each key gets a red of its own, 100 for key 1 and 200 for key 2, so a range's colour tells
    // which key it was painted from: the first-shot note takes key 1, the ordinary action note key
    // 2.
    for (int key : {1, 2}) {
        p.fixture.setSetting(QStringLiteral("COLOR%1RED").arg(key), QString::number(key * 100));
        p.fixture.setSetting(QStringLiteral("COLOR%1GREEN").arg(key), QStringLiteral("0"));
        p.fixture.setSetting(QStringLiteral("COLOR%1BLUE").arg(key), QStringLiteral("0"));
        p.fixture.setSetting(QStringLiteral("COLOR%1ALPHA").arg(key), QStringLiteral("255"));
    }
    // A range past the end of its text marks nothing.
    p.fixture.addActionNoteTake(p.fixture.addActionNoteRow(p.f.action2b, 1, QStringLiteral("Far."), 500, 3),
                                p.f.takes[0]);
    p.openNotes();
    const auto colours = [&](qint64 part) { return p.partView(part)->colorRanges(); };
    ASSERT_EQ(colours(p.f.action1).size(), 1);
    EXPECT_EQ(colours(p.f.action1).first().range, (ScriptTextView::Range{0, 3}));
    EXPECT_EQ(colours(p.f.action1).first().color, QColor(200, 0, 0));
    ASSERT_EQ(colours(p.f.heading2).size(), 1);
    EXPECT_EQ(colours(p.f.heading2).first().color, QColor(100, 0, 0));
    // The omitted action at (4, 5) is coloured; the one at 500 is not.
    EXPECT_EQ(colours(p.f.action2b).size(), 1);
    // Dialogue number "12": stored 24 shows at 24 + 2 + 4.
    EXPECT_EQ(p.partView(p.f.numbered)->underlineRanges(), (QList<ScriptTextView::Range>{{30, 6}}));
    // Reading the text back at the same place shows that the shifted range still covers the whole
    // word, six letters from 30 to 35.
    EXPECT_EQ(p.partView(p.f.numbered)->text().mid(30, 6), QStringLiteral("always"));
    // Version 0 is underlined; the later version and the modified record are not.
    EXPECT_EQ(p.partView(p.f.dialogue1)->underlineRanges(), (QList<ScriptTextView::Range>{{15, 7}}));
}

TEST(LinedScriptNotes, DialogueBoxesFollowTheirChangeType)
{
    NotesPane p;
    p.openNotes();
    // All dialogue boxes are expected to share this left edge, 735, which lies in a different
    // column from the action boxes at 2.
    const int x = 705 + 30;
    const auto slatesHeight = [](const DialogueChangeViewController* box) {
        return dialogueHeight(NoteBox::measure(box->lblSlatesTakes()->text(), 244).height());
    };

    const DialogueChangeViewController* alternate = p.dialogueBox(p.n.alternate);
    ASSERT_TRUE(alternate);
    // The box is as high as the taller of its takes line and its text, plus 2. Both are one line
    // here and count as 14, which gives 16.
    const int m = std::max(slatesHeight(alternate),
                           dialogueHeight(NoteBox::measure(QStringLiteral("Thanks, really."), 234).height()));
    EXPECT_EQ(m, 14);
    EXPECT_EQ(alternate->tf()->geometry(), QRect(15, 1, 234, 14));
    EXPECT_EQ(alternate->height(), 16);
    EXPECT_EQ(alternate->x(), x);
    EXPECT_FALSE(alternate->lblCharacterName()->isVisibleTo(alternate));

    const DialogueChangeViewController* inserted = p.dialogueBox(p.n.inserted);
    ASSERT_TRUE(inserted);
    // An inserted line has the character's name 16 below the top of its field. Field and name
    // together need 16 + 14 = 30, more than the one-line takes, so the box is 30 + 2 = 32 high.
    const int k = std::max(slatesHeight(inserted), 14 + 16);
    EXPECT_EQ(k, 30);
    EXPECT_EQ(inserted->tf()->height(), 14);
    EXPECT_EQ(inserted->lblCharacterName()->geometry(), QRect(15, inserted->tf()->y() + 16, 235, 14));
    EXPECT_EQ(inserted->lblCharacterName()->text(), QStringLiteral("           ALICE"));
    EXPECT_TRUE(inserted->lblCharacterName()->isVisibleTo(inserted));
    EXPECT_EQ(inserted->height(), 32);

    const DialogueChangeViewController* later = p.dialogueBox(p.n.laterVersion);
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->cmdAddToTake()->isVisibleTo(later));
    // Without the add button the field moves into its place and gains 14 in width, 248 where the
    // alternate's field has 234.
    EXPECT_EQ(later->tf()->x(), later->cmdAddToTake()->x());
    EXPECT_EQ(later->tf()->width(), 248);
    EXPECT_EQ(p.dialogueBox(p.n.omittedDialogue)->tf()->toPlainText(), QStringLiteral("always"));
    // Boxes of one part stack: none of the three on the first dialogue overlaps another.
    QList<QRect> onDialogue;
    for (qint64 id : {p.n.alternate, p.n.modified, p.n.laterVersion})
        onDialogue.append(p.dialogueBox(id)->geometry());
    // Compares the pairs (0,1), (0,2) and (1,2), so no box is tested against itself.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            EXPECT_FALSE(onDialogue[i].intersects(onDialogue[j]));
}

// Notes and takes lines long enough to wrap show every line whole in their boxes: a box's field
// and takes line paint just what they paint with all the room below them they want, and what
// stands under the field stands below it inside the box.
TEST(LinedScriptNotes, WrappedNotesShowEveryLineInTheirBoxes)
{
    Pane p;
    const ExampleScene e = p.fixture.buildExample(1);
    const QString action = QStringLiteral("Bob lifts the cup twice before he drinks, then sets it down by "
                                          "the kettle and looks at the window for a long beat");
    const QString dialogue =
        QStringLiteral("Thanks, really. I mean it this time, and every time after it, as "
                       "I always say to you when the kettle is on.");
    // Takes of many slates (not every take of the scene) make a takes line that wraps.
    const qint64 note = p.fixture.addActionNoteRow(e.action, 1, action, 0, 3);
    p.fixture.addActionNoteTake(note, e.take);
    // Makes the shots 1B to 1I, one for each k from 0 to 7, each with a linked first take.
    for (int k = 0; k < 8; ++k) {
        const qint64 shot = p.fixture.addShot(p.fixture.day, QStringLiteral("1%1").arg(QChar(u'B' + k)));
        p.fixture.addShotScene(shot, e.scene, 1);
        p.fixture.addActionNoteTake(note, p.fixture.addTake(shot, 1));
        // This second take is left unlinked on purpose: it keeps the note from covering every take
        // of the scene, so that its slates are written out one by one.
        p.fixture.addTake(shot, 2);
    }
    p.fixture.addDialogChangeTake(
        p.fixture.addDialogChangeRow(e.dialogue, 1, dialogue, QStringLiteral("Thanks."), 0, 7), e.take);
    // Type 3 brings a character name, which gives this box something under its field; the loop at
    // the end checks the name's place for this type alone.
    p.fixture.addDialogChangeTake(
        p.fixture.addDialogChangeRow(e.dialogue, 3, dialogue, QString(), 0, 0, QStringLiteral("BOB")),
        e.take);
    p.open(e.shot, e.take, {e.shotScene});
    ASSERT_EQ(p.pane->actionNoteViews().size(), 1);
    ASSERT_EQ(p.pane->dialogChangeViews().size(), 2);

    // What a part paints on a clear image, at its own size and with room below it.
    const auto inkOf = [](QWidget& part) {
        // The image starts transparent and the part is rendered without its window background, so
        // a pixel with any alpha is something the part itself painted. The size is the part's own,
        // which means text cut off by its edge is missing here too.
        QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        part.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    // Builds a second widget of the same class with the same text but 400 high, where nothing is
    // cut off, then compares its picture with that of the real part. The field flag picks the
    // class: a text field for notes, a caption for the takes line.
    const auto showsWhole = [&](QWidget* part, const QString& text, bool field) {
        std::unique_ptr<QWidget> roomy;
        if (field) {
            auto* other = new NoteTextField;
            other->setPlainText(text);
            roomy.reset(other);
        } else {
            roomy = std::make_unique<NoteBoxCaption>(text);
        }
        // Font, palette and width have to match the real part, or the lines would break elsewhere
        // or be painted in another colour and the pictures could not be equal.
        roomy->setFont(part->font());
        roomy->setPalette(part->palette());
        roomy->resize(part->width(), 400);
        const QImage all = inkOf(*roomy);
        int lowest = -1; // the lowest row with ink
        // Goes up from the bottom row and stops at the first painted pixel, so lowest is the last
        // row the text needs. It stays -1 if nothing was painted, which the next check rejects.
        for (int y = all.height() - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < all.width() && lowest < 0; ++x)
                if (qAlpha(all.pixel(x, y)) != 0)
                    lowest = y;
        const std::string name = part->objectName().toStdString() + " \"" + text.toStdString() + "\"";
        // Guards the test's own data: text that fits on one line would pass the checks below
        // without showing anything about wrapping.
        EXPECT_GT(lowest, 14) << name << ": the text does not wrap";
        EXPECT_LT(lowest, part->height()) << name << ": the text reaches below its part";
        // The roomy picture is cut to the part's size before comparing. A field that had scrolled,
        // or that broke its lines differently, would differ even if its last line fitted.
        EXPECT_TRUE(inkOf(*part) == all.copy(QRect(QPoint(), part->size()))) << name;
    };
    ActionNoteViewController* box = p.pane->actionNoteViews().first();
    showsWhole(box->tf(), action, true);
    showsWhole(box->lblSlatesTakes(), box->lblSlatesTakes()->text(), false);
    // bottom() is the last row inside the rectangle, so being greater means that no row is shared:
    // a field from 1 that is 27 high has its bottom at 27, and 28 is the first free row.
    EXPECT_GT(box->lblLine()->y(), box->tf()->geometry().bottom());
    EXPECT_GT(box->lblSlatesTakes()->y(), box->tf()->geometry().bottom());
    EXPECT_TRUE(box->rect().contains(box->lblSlatesTakes()->geometry()));
    for (DialogueChangeViewController* change : p.pane->dialogChangeViews()) {
        showsWhole(change->tf(), dialogue, true);
        if (change->dialogueChange()->changeType() == 3) {
            EXPECT_GT(change->lblCharacterName()->y(), change->tf()->geometry().bottom());
        }
        EXPECT_TRUE(change->rect().contains(change->tf()->geometry()));
    }
}

TEST(LinedScriptNotes, BoxColoursFollowTheirKeysAndNotifications)
{
    NotesPane p;
    // Red and green both depend on the key, so no two keys share a colour and a box painted from
    // the wrong key is caught.
    for (int key = 1; key <= 7; ++key) {
        p.fixture.setSetting(QStringLiteral("COLOR%1RED").arg(key), QString::number(key * 30));
        p.fixture.setSetting(QStringLiteral("COLOR%1GREEN").arg(key), QString::number(key));
        p.fixture.setSetting(QStringLiteral("COLOR%1BLUE").arg(key), QStringLiteral("10"));
        p.fixture.setSetting(QStringLiteral("COLOR%1ALPHA").arg(key), QStringLiteral("255"));
    }
    // A change type with no colour key of its own. Its box is expected to be transparent but
    // otherwise usable, with an editable field and its Edit button.
    const qint64 unknown =
        p.fixture.addDialogChangeRow(p.f.action2b, 4, QStringLiteral("?"), QString(), 0, 1);
    p.openNotes();
    // Repeats the sum used for the settings: key(3) is (90, 3, 10).
    const auto key = [](int k) { return QColor(k * 30, k, 10); };
    struct Case {
        const char* name;
        qint64 id;
        bool dialogue;
        QColor colour;
        // The two are separate: an omitted note cannot be typed over but keeps its Edit button,
        // while the modified text has neither.
        bool editable, editShown;
    };
    const PaneNotes& n = p.n;
    const Case cases[] = {
        {"first shot", n.firstShot, false, key(1), true, true},
        {"action note", n.action, false, key(2), true, true},
        {"omitted action", n.omittedAction, false, key(2), false, true},
        {"alternate", n.alternate, true, key(3), true, true},
        {"omitted dialogue", n.omittedDialogue, true, key(5), false, true},
        {"inserted", n.inserted, true, key(4), true, true},
        {"modified text", n.modified, true, key(7), false, false},
        {"another type", unknown, true, QColor(Qt::transparent), true, true},
    };
    for (const Case& c : cases) {
        // The cast gives both arms of the conditional a common type. A missing box stays null
        // through it and is caught by the assertion.
        NoteBox* box = c.dialogue ? static_cast<NoteBox*>(p.dialogueBox(c.id)) : p.actionBox(c.id);
        ASSERT_TRUE(box) << c.name;
        // Through the base class the parts are reached by object name, so this loop depends on the
        // names that the boxes give their parts.
        const QLabel* background = box->findChild<QLabel*>(QStringLiteral("lblBackground"));
        EXPECT_EQ(backgroundOf(background), c.colour) << c.name;
        EXPECT_EQ(box->myColor(), c.colour) << c.name;
        EXPECT_EQ(!box->findChild<NoteTextField*>(QStringLiteral("tf"))->isReadOnly(), c.editable) << c.name;
        EXPECT_EQ(box->findChild<QToolButton*>(QStringLiteral("cmdEdit"))->isVisibleTo(box), c.editShown)
            << c.name;
    }
    // New colours reach only the boxes of the kind notified.
    p.fixture.setSetting(QStringLiteral("COLOR3ALPHA"), QStringLiteral("0"));
    // Red, green and blue go to 0 together with the alpha because Qt::transparent is black with
    // alpha 0, and QColor compares all four.
    p.fixture.setSetting(QStringLiteral("COLOR3RED"), QStringLiteral("0"));
    p.fixture.setSetting(QStringLiteral("COLOR3GREEN"), QStringLiteral("0"));
    p.fixture.setSetting(QStringLiteral("COLOR3BLUE"), QStringLiteral("0"));
    p.fixture.setSetting(QStringLiteral("COLOR2RED"), QStringLiteral("1"));
    (void)p.fixture.production();
    // The action colour in the settings has changed by now too, yet after this post the action box
    // must still have key(2), that is (60, 2, 10). Its own notification further down brings in (1,
    // 2, 10).
    NotificationCenter::defaultCenter().post(QStringLiteral("DialogueNoteColorChanged"));
    EXPECT_EQ(backgroundOf(p.dialogueBox(n.alternate)->lblBackground()), QColor(Qt::transparent));
    EXPECT_EQ(backgroundOf(p.dialogueBox(n.alternate)->lblRightLine()), QColor(Qt::transparent));
    EXPECT_EQ(backgroundOf(p.actionBox(n.action)->lblBackground()), key(2));
    NotificationCenter::defaultCenter().post(QStringLiteral("ActionNoteColorChanged"));
    EXPECT_EQ(backgroundOf(p.actionBox(n.action)->lblBackground()), QColor(1, 2, 10));
    EXPECT_EQ(backgroundOf(p.actionBox(n.action)->lblLine()), QColor(1, 2, 10));
}

TEST(LinedScriptNotes, BoxTextsAreBlackOrWhiteWhicheverReadsOnTheColour)
{
    struct Case {
        QColor fill;
        QColor ink;
    };
    // The choice is made on the colour as it looks over white. Opaque blue needs white text, but
    // the same blue at alpha 128 blends to about (127, 127, 255), which is light enough for black;
    // a transparent box leaves plain white and so gets black too.
    const Case cases[] = {
        {QColor(0, 0, 255), Qt::white},      {QColor(255, 0, 0), Qt::black},
        {QColor(255, 255, 0), Qt::black},    {QColor(0, 0, 0), Qt::white},
        {QColor(153, 102, 51), Qt::white},   {QColor(Qt::transparent), Qt::black},
        {QColor(0, 0, 255, 128), Qt::black}, // half of it over the pane's white
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteBox::textColorOn(c.fill), c.ink) << c.fill.name(QColor::HexArgb).toStdString();

    // A box follows a new colour: its note and its takes line turn black on yellow, white on navy.
    NotesPane p;
    p.openNotes();
    ActionNoteViewController* box = p.actionBox(p.n.action);
    ASSERT_TRUE(box);
    for (const auto& [rgb, ink] : {std::pair{QColor(255, 255, 0), QColor(Qt::black)},
                                   std::pair{QColor(0, 0, 128), QColor(Qt::white)}}) {
        const QColor fill = rgb;
        const QColor expected = ink;
        // The alpha is not written, so the box keeps the one the settings already had.
        p.fixture.setSetting(QStringLiteral("COLOR2RED"), QString::number(fill.red()));
        p.fixture.setSetting(QStringLiteral("COLOR2GREEN"), QString::number(fill.green()));
        p.fixture.setSetting(QStringLiteral("COLOR2BLUE"), QString::number(fill.blue()));
        (void)p.fixture.production();
        // The same box pointer is read after both posts: a colour notification repaints the boxes
        // where they are and does not make new ones.
        NotificationCenter::defaultCenter().post(QStringLiteral("ActionNoteColorChanged"));
        // The field and the caption draw their text from different palette roles, Text and
        // WindowText, and both have to be changed.
        EXPECT_EQ(box->tf()->palette().color(QPalette::Text), expected) << fill.name().toStdString();
        EXPECT_EQ(box->lblSlatesTakes()->palette().color(QPalette::WindowText), expected)
            << fill.name().toStdString();
    }
}

TEST(LinedScriptNotes, EditingABoxSavesItsNote)
{
    NotesPane p;
    p.openNotes();
    ActionNoteViewController* box = p.actionBox(p.n.action);
    ASSERT_TRUE(box);
    // Unchanged: the same boxes stay.
    box->controlTextDidEndEditing();
    // The same pointer shows that ending an edit without a change caused no rebuild.
    EXPECT_EQ(p.actionBox(p.n.action), box);
    // Changed: stored, and every action box is made again.
    const QList<ActionNoteViewController*> before = p.pane->actionNoteViews();
    box->tf()->setPlainText(QStringLiteral("Cup breaks."));
    box->controlTextDidEndEditing();
    EXPECT_EQ(
        p.fixture.value(QStringLiteral("SELECT Note FROM tblActionNote WHERE ActionNoteID = ?"), {p.n.action})
            .toString(),
        QStringLiteral("Cup breaks."));
    // The old pointers are only compared and not followed, as their boxes are no longer part of
    // the pane. For the same reason the next check looks the box up anew instead of using box.
    for (ActionNoteViewController* old : before)
        EXPECT_FALSE(p.pane->actionNoteViews().contains(old));
    EXPECT_EQ(p.actionBox(p.n.action)->tf()->toPlainText(), QStringLiteral("Cup breaks."));

    // A refused save: the alert shows, the field keeps what was typed, the note what it had.
    DialogueChangeViewController* change = p.dialogueBox(p.n.alternate);
    // From here on, every UPDATE of a dialogue change in this database fails, which stands in for
    // a save that the database refuses.
    p.fixture.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblDialogChange BEGIN "
                                  "SELECT RAISE(ABORT, 'refused'); END"));
    // The requests and the responder are static and outlive this test. The list is emptied so that
    // the count of 1 below means this alert alone, and the responder is taken away again once the
    // edit has ended.
    AlertWindowController::clearRequests();
    AlertWindowController::setResponder([](const AlertRequest&) { return 1; });
    change->tf()->setPlainText(QStringLiteral("Thanks a lot."));
    change->controlTextDidEndEditing();
    AlertWindowController::setResponder({});
    ASSERT_EQ(AlertWindowController::requests().size(), 1);
    EXPECT_EQ(AlertWindowController::requests().first().title, QStringLiteral("Database Error"));
    // A refused save must not rebuild the boxes, because a new box would be filled from the stored
    // note and the typed text would be lost.
    EXPECT_EQ(p.dialogueBox(p.n.alternate), change);
    EXPECT_EQ(change->tf()->toPlainText(), QStringLiteral("Thanks a lot."));
    // The note in memory has to agree with the database again, or the pane would go on as if the
    // save had worked.
    EXPECT_EQ(change->dialogueChange()->dialog().value_or(QString()), QStringLiteral("Thanks, really."));
    EXPECT_EQ(p.fixture
                  .value(QStringLiteral("SELECT Dialog FROM tblDialogChange WHERE DialogChangeID = ?"),
                         {p.n.alternate})
                  .toString(),
              QStringLiteral("Thanks, really."));
}

TEST(LinedScriptNotes, DeletingFromTheEditorIsUndoable)
{
    NotesPane p;
    p.openNotes();
    using Editor = ShotScriptViewController::NoteEditor;
    QList<Editor> opened;
    // Takes the place of the editor window and answers at once. An answer of 99 makes the pane
    // delete the note, 0 means that the editor was closed, and 1 that the script text was
    // modified; the tests below use all three.
    p.pane->setNoteEditorRunner([&](Editor editor, const auto&, const auto&) {
        opened.append(editor);
        return 99;
    });
    struct Case {
        const char* name;
        qint64 id;
        QString table, linkTable, key, undoName;
    };
    const Case cases[] = {
        {"action note", p.n.action, QStringLiteral("tblActionNote"), QStringLiteral("tblActionNoteTake"),
         QStringLiteral("ActionNoteID"), QStringLiteral("Delete Action Note")},
        {"alternate", p.n.alternate, QStringLiteral("tblDialogChange"), QStringLiteral("tblDialogChangeTake"),
         QStringLiteral("DialogChangeID"), QStringLiteral("Delete Alternate Dialogue Note")},
    };
    for (const Case& c : cases) {
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(c.table, c.key);
        // Gathers the linked take ids into one string, so a single comparison shows that undo
        // restored the same links. Without rows group_concat gives NULL, which is what isNull()
        // checks after a delete.
        const QString links =
            QStringLiteral("SELECT group_concat(TakeID) FROM %1 WHERE %2 = ?").arg(c.linkTable, c.key);
        const QString linkedBefore = p.fixture.value(links, {c.id}).toString();
        // With no links to begin with, the checks on removing and restoring them would say
        // nothing.
        ASSERT_FALSE(linkedBefore.isEmpty()) << c.name;
        if (c.table == QLatin1String("tblActionNote"))
            p.actionBox(c.id)->cmdEdit()->click();
        else
            p.dialogueBox(c.id)->cmdEdit()->click();
        EXPECT_EQ(p.count(rows, {c.id}), 0) << c.name;
        EXPECT_TRUE(p.fixture.value(links, {c.id}).isNull()) << c.name;
        // The note and its links go as one undo step, so a single undo has to bring both back.
        ASSERT_EQ(p.window.undo.count(), 1) << c.name;
        EXPECT_EQ(p.window.undo.undoText(), c.undoName) << c.name;
        p.window.undo.undo();
        EXPECT_EQ(p.count(rows, {c.id}), 1) << c.name;
        EXPECT_EQ(p.fixture.value(links, {c.id}).toString(), linkedBefore) << c.name;
        // Undo has to bring back the box as well as the rows. The arms are turned into bool since
        // they are pointers to different box types.
        EXPECT_TRUE(c.table == QLatin1String("tblActionNote") ? bool(p.actionBox(c.id))
                                                              : bool(p.dialogueBox(c.id)))
            << c.name;
        p.window.undo.redo();
        EXPECT_EQ(p.count(rows, {c.id}), 0) << c.name;
        EXPECT_TRUE(p.fixture.value(links, {c.id}).isNull()) << c.name;
        // Empties the stack so that the count of 1 also holds for the next case. The redo before
        // it leaves this note deleted, which does not touch the other case's table.
        p.window.undo.clear();
    }
    // One editor opened for each case, in the order of the cases; undo and redo did not open
    // another.
    EXPECT_EQ(opened, (QList<Editor>{Editor::ActionNote, Editor::AlternateDialogue}));
}

TEST(LinedScriptNotes, EditorResultsAndAddToTake)
{
    NotesPane p;
    // Low on purpose: the pane has to be taller than the window for the scroll bar to have any
    // range.
    p.window.resize(1300, 300);
    p.openNotes();
    p.window.show();
    using Editor = ShotScriptViewController::NoteEditor;
    int runs = 0;
    // Captured by reference, so that changing it later changes the answer of the runner already
    // installed.
    int result = 1;
    p.pane->setNoteEditorRunner([&](Editor, const auto&, const auto&) {
        ++runs;
        return result;
    });
    // A modified script text rebuilds the whole pane and keeps the visible rectangle.
    p.window.verticalScrollBar()->setValue(40);
    // setValue() clamps to the bar's range. If the pane could not scroll to 40, the check after
    // the rebuild would compare the wrong value.
    ASSERT_EQ(p.window.verticalScrollBar()->value(), 40);
    const QList<ScriptTextView*> views = p.pane->scriptTextViews();
    p.dialogueBox(p.n.inserted)->cmdEdit()->click();
    EXPECT_EQ(runs, 1);
    EXPECT_NE(p.pane->scriptTextViews().first(), views.first());
    EXPECT_EQ(p.window.verticalScrollBar()->value(), 40);
    // The modified record's Edit does nothing.
    p.dialogueBox(p.n.modified)->editDialogChange();
    // Called directly, since the Edit button of a modified record is hidden and gives nothing to
    // click. The count staying at 1 shows that no editor was opened.
    EXPECT_EQ(runs, 1);
    // Closed: only the boxes are made again.
    result = 0;
    // Unlike after an answer of 1, the script text views must be the very same objects once the
    // editor is merely closed.
    const QList<ScriptTextView*> kept = p.pane->scriptTextViews();
    p.actionBox(p.n.action)->cmdEdit()->click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(p.pane->scriptTextViews(), kept);
    EXPECT_EQ(p.window.undo.count(), 0);

    // The buttons hand the note on to the window, and the lists of the test window record what
    // arrived.
    p.actionBox(p.n.action)->cmdAddToTake()->click();
    p.dialogueBox(p.n.alternate)->cmdAddToTake()->click();
    ASSERT_EQ(p.window.actionNotesToTake.size(), 1);
    EXPECT_EQ(p.window.actionNotesToTake.first()->actionNoteID(), p.n.action);
    ASSERT_EQ(p.window.dialogChangesToTake.size(), 1);
    EXPECT_EQ(p.window.dialogChangesToTake.first()->dialogChangeID(), p.n.alternate);
}

TEST(LinedScriptNotes, ScreenshotWithNotesAndCoverage)
{
    NotesPane p;
    p.fixture.addCoveringShot(p.f);
    p.openNotes();
    p.pane->setShowCoverage(true);
    p.window.resize(1300, 900);
    p.window.show();
    const QImage image = p.window.grab().toImage();
    // Saving an image does not create missing folders, so the path is made first; it does no harm
    // if it exists.
    QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(CORVINA_SCREENSHOT_DIR "/lined-script-pane-notes.png")));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    // A coarse check that the picture is not blank. Looking at every second pixel in both
    // directions reads about a quarter of them, and more than two colours must turn up.
    EXPECT_GT(colours.size(), 2);
}

TEST(LinedScriptNotes, OnAReadOnlyFileADeleteWritesNothing)
{
    NotesPane p;
    p.fixture.dropProduction();
    p.fixture.file().reopen(true);
    // The hash is taken after the reopen and before the pane is opened, so a write by opening it,
    // by the deletes or by the undo would show as a difference.
    const QByteArray before =
        QCryptographicHash::hash(testdb::fileBytes(p.fixture.file().path()), QCryptographicHash::Sha256);
    p.openNotes();
    p.pane->setNoteEditorRunner([](auto, const auto&, const auto&) { return 99; });
    p.actionBox(p.n.action)->cmdEdit()->click();
    p.dialogueBox(p.n.alternate)->cmdEdit()->click();
    // An undo on an empty stack does nothing, so this step is valid whether or not the deletes
    // pushed a command; if they did, undoing it must not write either.
    p.window.undo.undo();
    // The boxes still show, the file is as it was.
    EXPECT_TRUE(p.actionBox(p.n.action));
    EXPECT_TRUE(p.dialogueBox(p.n.alternate));
    EXPECT_EQ(
        QCryptographicHash::hash(testdb::fileBytes(p.fixture.file().path()), QCryptographicHash::Sha256),
        before);
}

TEST(LinedScriptNotes, ARefreshFillsTheSameBoxesAndShowsWhatItShowed)
{
    NotesPane p;
    p.fixture.addCoveringShot(p.f);
    p.window.resize(1300, 900);
    p.openNotes();
    p.pane->setShowCoverage(true);
    p.window.show();
    const QList<ActionNoteViewController*> actionBoxes = p.pane->actionNoteViews();
    const QList<DialogueChangeViewController*> dialogueBoxes = p.pane->dialogChangeViews();
    const QImage before = p.window.grab().toImage();
    p.pane->refreshView();
    // The same pointers in the same order: a refresh fills the boxes it has, whereas a saved
    // change to a note makes new ones.
    EXPECT_EQ(p.pane->actionNoteViews(), actionBoxes);
    EXPECT_EQ(p.pane->dialogChangeViews(), dialogueBoxes);
    // Nothing made since (page labels, script parts) stands over a box.
    EXPECT_EQ(p.window.grab().toImage(), before);
}

TEST(LinedScriptNotes, ABoxFilledForAnotherNoteShowsItAsANewBoxWould)
{
    NotesPane p;
    p.openNotes();
    const QList<ActionNoteViewController*> actionBoxes = p.pane->actionNoteViews();
    const QList<DialogueChangeViewController*> dialogueBoxes = p.pane->dialogChangeViews();
    // The version counts as part of the kind because a later version is laid out differently even
    // when its change type is the same: it has no add button and a wider field.
    const auto kindOf = [](const DialogueChangeViewController* box) {
        return std::pair(box->dialogueChange()->changeType(), box->dialogueChange()->scriptPartVersion() > 0);
    };
    QList<std::pair<qint64, bool>> kindsBefore;
    for (const DialogueChangeViewController* box : dialogueBoxes)
        kindsBefore.append(kindOf(box));
    // Without the first note of each kind, every later note moves up one box.
    const ActionNote firstAction = *actionBoxes.first()->actionNote();
    // A copy and not a reference, because the removal fills this box with another note while the
    // value is still needed as the argument.
    const DialogChange firstChange = *dialogueBoxes.first()->dialogueChange();
    p.pane->removeActionNote(firstAction);
    p.pane->removeDialogueChange(firstChange);
    // With boxes A, B, C showing notes 1, 2, 3, removing note 1 leaves A showing 2 and B showing
    // 3, and C is dropped. What remains is therefore the front of the old list.
    ASSERT_EQ(p.pane->actionNoteViews(), actionBoxes.mid(0, actionBoxes.size() - 1));
    ASSERT_EQ(p.pane->dialogChangeViews(), dialogueBoxes.mid(0, dialogueBoxes.size() - 1));
    int kindsChanged = 0;
    for (qsizetype i = 0; i < p.pane->dialogChangeViews().size(); ++i)
        kindsChanged += kindOf(p.pane->dialogChangeViews()[i]) != kindsBefore[i];
    // Makes sure that some boxes really changed kind. If each kept its kind, parts wrongly left
    // shown, hidden or read-only from the former note would go unnoticed.
    ASSERT_GE(kindsChanged, 2);

    // A second pane makes new boxes for the same notes: each filled box shows what its new one does.
    FakeShotWindow window;
    // Loaded after the removals and from the same production, so this pane has the same notes left
    // to show, but none of its boxes has ever held another one.
    window.load(p.fixture.production(), p.f.shot, p.f.takes[0], {p.f.shotScene1, p.f.shotScene2});
    ShotScriptViewController fresh(p.fixture.production(), &window);
    window.setWidget(fresh.view());
    fresh.refreshView();
    // Shown, so that every box has had its resize.
    p.window.show();
    window.show();
    // Delivers the events that showing the two windows has queued, before any geometry is read.
    QCoreApplication::processEvents();
    const QList<const NoteBox*> filled[] = {asBoxes(p.pane->actionNoteViews()),
                                            asBoxes(p.pane->dialogChangeViews())};
    const QList<const NoteBox*> made[] = {asBoxes(fresh.actionNoteViews()),
                                          asBoxes(fresh.dialogChangeViews())};
    for (int kind = 0; kind < 2; ++kind) {
        ASSERT_EQ(filled[kind].size(), made[kind].size());
        // Boxes are paired by position, which also checks that both panes put their notes in the
        // same order.
        for (qsizetype i = 0; i < filled[kind].size(); ++i)
            EXPECT_EQ(boxState(filled[kind][i]), boxState(made[kind][i])) << "kind " << kind << " box " << i;
    }
    // The scroll area owns a widget that was set on it. Taking the view out again keeps the window
    // from deleting it, since fresh is still alive and holds it.
    fresh.clear();
    window.takeWidget();

    // The buttons of a filled box act on the note it shows now.
    using Editor = ShotScriptViewController::NoteEditor;
    QList<qint64> edited;
    // The runner is given an action note or a dialogue change, and the one that does not apply is
    // null, so a single list can record both kinds.
    p.pane->setNoteEditorRunner([&](Editor, const auto& note, const auto& change) {
        edited.append(note ? note->actionNoteID() : change->dialogChangeID());
        return 0;
    });
    ActionNoteViewController* action = p.pane->actionNoteViews().first();
    // The id is read before the clicks, and Edit is clicked last: closing the editor makes the
    // boxes again, after which this pointer must not be used.
    const qint64 actionShown = action->actionNote()->actionNoteID();
    action->cmdAddToTake()->click();
    action->cmdEdit()->click();
    // Looked for only now, after the rebuild that the action note's editor caused. It needs a box
    // with both buttons, which rules out later versions, with no add button, and modified texts,
    // with no Edit button.
    DialogueChangeViewController* change = nullptr;
    for (DialogueChangeViewController* box : p.pane->dialogChangeViews())
        if (box->cmdEdit()->isVisibleTo(box) && box->cmdAddToTake()->isVisibleTo(box) && !change)
            change = box;
    ASSERT_TRUE(change);
    const qint64 changeShown = change->dialogueChange()->dialogChangeID();
    change->cmdAddToTake()->click();
    change->cmdEdit()->click();
    ASSERT_EQ(p.window.actionNotesToTake.size(), 1);
    EXPECT_EQ(p.window.actionNotesToTake.first()->actionNoteID(), actionShown);
    ASSERT_EQ(p.window.dialogChangesToTake.size(), 1);
    EXPECT_EQ(p.window.dialogChangesToTake.first()->dialogChangeID(), changeShown);
    EXPECT_EQ(edited, (QList<qint64>{actionShown, changeShown}));
}

TEST(LinedScriptNotes, TypingInABoxIsSavedWhenThePaneRefreshes)
{
    NotesPane p;
    p.openNotes();
    p.window.show();
    p.window.activateWindow();
    // A field gets keyboard focus only in an active window, so the test waits for that before it
    // sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.window));
    ActionNoteViewController* box = p.actionBox(p.n.action);
    box->tf()->setFocus();
    ASSERT_TRUE(box->tf()->hasFocus());
    // Editing is not ended here, so the text exists only in the focused field and the refresh
    // itself has to save it before filling the boxes from the stored notes.
    box->tf()->setPlainText(QStringLiteral("Cup slips twice."));
    p.pane->refreshView();
    EXPECT_EQ(
        p.fixture.value(QStringLiteral("SELECT Note FROM tblActionNote WHERE ActionNoteID = ?"), {p.n.action})
            .toString(),
        QStringLiteral("Cup slips twice."));
    // The box is looked up again because saving a changed note may have replaced it.
    EXPECT_EQ(p.actionBox(p.n.action)->tf()->toPlainText(), QStringLiteral("Cup slips twice."));
}
