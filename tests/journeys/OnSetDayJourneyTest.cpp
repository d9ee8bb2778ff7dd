// The on-set day a second time, where a new user first met trouble: the day's Scenes Worked totals
// after a credit, the shot window's slate, title, take buttons, take field and a second shot
// window, the pane's link letter, note colours and Return in a note, a long note shown whole in its
// box, and number fields and table cells that take only what a report can print.
#include "OnSetRoad.h"
#include "app/Document.h"
#include "editors/SceneWindowController.h"
#include "linedscript/ActionNoteViewController.h"
#include "linedscript/CameraLineScriptTextView.h"
#include "linedscript/CameraLineSelectorWindowController.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/CameraLineViewView.h"
#include "linedscript/NoteBoxParts.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/DaySceneListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/TakeTableModel.h"
#include "store/Toolkit.h"
#include "ui/DualTableViewScrollView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace
{

using journey::OnSetRoad;

QString text(const char* key)
{
    return LocalizedStrings::text(key);
}

class OnSetDayJourney : public OnSetRoad
{
protected:
    // The scene's scripted eighths and estimated seconds as the file holds them.
    std::pair<qint64, qint64> scripted(const Document* document, const QString& scene)
    {
        const QVariantList row =
            fileRows(document,
                     QStringLiteral("SELECT ScriptedEighths, CAST(EstimatedRunningTime AS INTEGER) "
                                    "FROM tblScene WHERE CurrentVersionFlag = 1 AND SceneNumber = '%1'")
                         .arg(scene))
                .value(0);
        return {row.value(0).toLongLong(), row.value(1).toLongLong()};
    }

    // The scene window of the production window's first scene (scene 1), opened with a double click.
    SceneWindowController* openFirstScene(Document* document)
    {
        if (!doubleClickRow(document->lstScenesCurrent(), 0))
            return nullptr;
        auto* scene = windowOf<SceneWindowController>(document);
        if (!scene) {
            ADD_FAILURE() << "a double click on the scene opened no scene window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(scene->window()));
        EXPECT_EQ(scene->tfSceneNumber()->text(), QStringLiteral("1"));
        return scene;
    }

    // Types into a field of a dialog and leaves it with Tab: Return would press the dialog's button.
    void typeAndTab(QLineEdit* field, const QString& typed)
    {
        if (typeInto(field, typed, false))
            key(field, Qt::Key_Tab);
    }

    // Types the text key by key into the table cell whose editor has the keyboard, then leaves the
    // cell with the key.
    void typeIntoCell(QAbstractItemView* table, const QString& typed, Qt::Key leaveWith)
    {
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && table->viewport()->isAncestorOf(editor)) << "no cell of the table is edited";
        for (const QChar c : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        key(QApplication::focusWidget(), leaveWith);
        settle();
    }

    // Double-clicks the word in the pane's part that starts so, then asks for an action note on it
    // with the shot window's button: the note's box opens for typing.
    void openActionNote(ShotWindowController* shot, const QString& partStart, const QString& word)
    {
        const QList<ScriptTextView*>& parts = shot->shotScriptViewController()->scriptTextViews();
        const auto found = std::find_if(parts.cbegin(), parts.cend(), [&](const ScriptTextView* part) {
            return part->text().startsWith(partStart);
        });
        ASSERT_NE(found, parts.cend());
        ScriptTextView* part = *found;
        const qsizetype at = part->text().indexOf(word);
        ASSERT_TRUE(clickAt(part, (part->positionOfCharacter(at + 1) + QPointF(2, 6)).toPoint(), true));
        ASSERT_TRUE(click(shot->window(), "cmdActionNote"));
    }
};

// Scene 1 shot and credited on the day from the Scenes Worked tab: its totals, its Today column and
// the day it was started show at once; the credit deleted again from the scene's own window takes
// them back.
TEST_F(OnSetDayJourney, ACreditShowsInTheDaysScenesWorkedAtOnceFromEitherWindow)
{
    const Shooting day = shootingOnANewDay(QStringLiteral("1"));
    ASSERT_NE(day.shot, nullptr);
    ASSERT_TRUE(logTake(day.shot, QStringLiteral("Clean"), true));
    day.shot->window()->close();
    settle();
    ShootDaysWindowController* days = day.days;
    const auto [eighths, estimated] = scripted(day.document, QStringLiteral("1"));
    ASSERT_GT(eighths, 0);

    ASSERT_TRUE(clickTab(days->window(), QStringLiteral("Scenes Worked")));
    const DaySceneListModel& scenes = *days->scenesModel();
    ASSERT_EQ(scenes.rowCount(), 1);
    EXPECT_EQ(scenes.cellText(0, QStringLiteral("sceneNumber")), QStringLiteral("1"));
    // Started: the day its first shot was logged.
    EXPECT_TRUE(scenes.cellText(0, QStringLiteral("shootDayStarted")).startsWith(QStringLiteral("Day 1 - ")))
        << scenes.cellText(0, QStringLiteral("shootDayStarted")).toStdString();
    EXPECT_EQ(days->window()->findChild<QLabel*>(QStringLiteral("lblTotalScenesCredited"))->text(),
              text("TOTALSCENESCREDITED").arg(0));

    // The Credit button of the scene's row: what remains, with 150 seconds typed, completes the scene.
    answerDialog(QStringLiteral("SceneCreditWindowController"), [this](QDialog& dialog) {
        typeAndTab(dialog.findChild<QLineEdit*>(QStringLiteral("tfSeconds")), QStringLiteral("150"));
        answerAlert(2, text("MESSAGE104TITLE"));
        click(&dialog, "cmdAddCredit");
        step(&dialog, QStringLiteral("credited"));
        click(&dialog, "cmdDone");
        return dialog.result();
    });
    ASSERT_TRUE(clickRow(days->lstScenesFixed(), 0, scenes.columnOf(QStringLiteral("cmdCreditScene"))));
    expectAllAnswered();
    step(days->window(), QStringLiteral("scenes-worked-credited"));
    const auto label = [&](const char* name) {
        return days->window()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(label("lblTotalScenesCredited"), text("TOTALSCENESCREDITED").arg(1));
    EXPECT_EQ(label("lblTotalPagesCredited"),
              text("TOTALPAGESCREDITED").arg(Toolkit::stringWithPages(eighths)));
    EXPECT_EQ(label("lblTotalERT"), text("TOTALERT").arg(Toolkit::stringWithMinSec(estimated)));
    EXPECT_EQ(label("lblTotalART"), text("TOTALART").arg(QStringLiteral("2:30")));
    ASSERT_EQ(scenes.rowCount(), 1);
    EXPECT_EQ(scenes.cellText(0, QStringLiteral("eighthsToday")), QString::number(eighths));
    EXPECT_FALSE(scenes.cellText(0, QStringLiteral("shootDayCredited")).isEmpty());
    // The row chosen stays chosen.
    EXPECT_EQ(days->lstScenes()->selectionModel()->selectedRows().size(), 1);

    // The same credit deleted in the scene's window: the day's totals go back to nothing.
    SceneWindowController* scene = openFirstScene(day.document);
    ASSERT_NE(scene, nullptr);
    answerDialog(QStringLiteral("SceneCreditWindowController"), [this](QDialog& dialog) {
        auto* history = dialog.findChild<QTableView*>(QStringLiteral("lstCreditHistory"));
        clickRow(history, 0);
        click(&dialog, "cmdDeleteCredit");
        click(&dialog, "cmdDone");
        return dialog.result();
    });
    ASSERT_TRUE(click(scene->cmdCreditScene()));
    expectAllAnswered();
    EXPECT_EQ(fileValue(day.document, QStringLiteral("SELECT COUNT(*) FROM tblSceneCredited")).toInt(), 0);
    EXPECT_EQ(label("lblTotalScenesCredited"), text("TOTALSCENESCREDITED").arg(0));
    EXPECT_EQ(label("lblTotalART"), text("TOTALART").arg(QStringLiteral("0:00")));
    ASSERT_EQ(scenes.rowCount(), 1);
    EXPECT_EQ(scenes.cellText(0, QStringLiteral("eighthsToday")), QStringLiteral("0"));
    ASSERT_TRUE(click(scene->cmdDone()));
}

// The shot window on a new day: the proposed slate replaced by what is typed, the title following
// the slate, Previous, Next and Delete following the takes logged and deleted, the take field
// taking a free take number and refusing anything else, and a second shot window beside the first.
TEST_F(OnSetDayJourney, TheShotWindowsSlateTitleTakeButtonsTakeFieldAndASecondWindow)
{
    pinClock(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
    Document* document = productionWithScript();
    ASSERT_NE(document, nullptr);
    ShootDaysWindowController* days = newShootDay(document);
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(click(days->window(), "cmdStartShooting"));
    auto* shot = windowOf<ShotWindowController>(document);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shot->window()));
    const auto title = [&] { return shot->window()->windowTitle(); };
    const auto titleNames = [&](const QString& slate, const QString& take) {
        return title().endsWith(QStringLiteral(" - %1 %2:%3").arg(slate, text("TAKE"), take));
    };

    // The proposal is selected: the slate typed over it is the slate, and the title names it.
    auto* slate = shot->outlet<QLineEdit>("tfSHSlates");
    ASSERT_EQ(QApplication::focusWidget(), slate);
    EXPECT_TRUE(titleNames(slate->text(), QStringLiteral("1"))) << title().toStdString();
    QTest::keyClicks(slate, QStringLiteral("7"));
    key(slate, Qt::Key_Return);
    EXPECT_EQ(slate->text(), QStringLiteral("7"));
    EXPECT_TRUE(titleNames(QStringLiteral("7"), QStringLiteral("1"))) << title().toStdString();
    ASSERT_TRUE(typeInto(shot->outlet<QLineEdit>("tfSHSceneNumber"), QStringLiteral("1")));
    ASSERT_TRUE(click(shot->window(), "cmdAddCameraToShot"));

    // Three takes: the window is on take 3, the last; Previous and Delete work, Next has nowhere to go.
    for (int take = 1; take <= 3; ++take)
        ASSERT_TRUE(logTake(shot, QStringLiteral("Take %1").arg(take), false)) << take;
    expectAllAnswered();
    auto* takeField = shot->outlet<QLineEdit>("tfSHTake");
    auto* previous = shot->outlet<QAbstractButton>("cmdTakePrevious");
    auto* next = shot->outlet<QAbstractButton>("cmdTakeNext");
    auto* remove = shot->outlet<QAbstractButton>("cmdTakeDelete");
    step(shot->window(), QStringLiteral("three-takes"));
    EXPECT_EQ(takeField->text(), QStringLiteral("3"));
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(click(previous));
    EXPECT_EQ(takeField->text(), QStringLiteral("2"));
    ASSERT_TRUE(click(next));
    EXPECT_EQ(takeField->text(), QStringLiteral("3"));

    // Take 3 deleted: the window is on take 2, now the last.
    answerAlert(2, text("MESSAGE136TITLE"));
    ASSERT_TRUE(click(remove));
    expectAllAnswered();
    EXPECT_EQ(fileText(document, QStringLiteral("SELECT TakeNumber FROM tblTake ORDER BY TakeNumber")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(takeField->text(), QStringLiteral("2"));
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());

    // The take field: what is no take number, or one the slate has, is refused and take 2 shown
    // again; a free number is the take's.
    struct Typed {
        QString text;
        QString message;
    };
    const QList<Typed> refused = {
        {QStringLiteral("abc"), text("TAKENUMBERRANGE").arg(9999)},
        {QStringLiteral("0"), text("TAKENUMBERRANGE").arg(9999)},
        {QStringLiteral("99999999999999"), text("TAKENUMBERRANGE").arg(9999)},
        {QStringLiteral("1"), text("TAKENUMBERUSED").arg(1)},
    };
    for (const Typed& typed : refused) {
        SCOPED_TRACE(typed.text.toStdString());
        const qsizetype before = alerts().size();
        answerAlert(1, text("TAKE"));
        ASSERT_TRUE(typeInto(takeField, typed.text));
        expectAllAnswered();
        ASSERT_EQ(alerts().size(), before + 1);
        EXPECT_EQ(alerts().constLast().message, typed.message);
        EXPECT_EQ(takeField->text(), QStringLiteral("2"));
    }
    ASSERT_TRUE(typeInto(takeField, QStringLiteral("5")));
    EXPECT_EQ(fileText(document, QStringLiteral("SELECT TakeNumber FROM tblTake ORDER BY TakeNumber")),
              (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
    EXPECT_TRUE(titleNames(QStringLiteral("7"), QStringLiteral("5"))) << title().toStdString();

    // The slate renamed 7A: asked first, then the title names it at once.
    answerAlert(2, text("SLATE"));
    ASSERT_TRUE(typeInto(slate, QStringLiteral("7A")));
    expectAllAnswered();
    EXPECT_TRUE(titleNames(QStringLiteral("7A"), QStringLiteral("5"))) << title().toStdString();
    step(shot->window(), QStringLiteral("renamed-slate"));

    // Add Slate opens a second shot window below and to the right of the first, inside the screen.
    ASSERT_TRUE(clickTab(days->window(), QStringLiteral("Slates")));
    ASSERT_TRUE(click(days->window(), "cmdSlateAdd"));
    auto* second = windowOf<ShotWindowController>(document);
    ASSERT_NE(second, shot);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second->window()));
    const QPoint first = shot->window()->frameGeometry().topLeft();
    const QPoint cascaded = second->window()->frameGeometry().topLeft();
    EXPECT_GT(cascaded.x(), first.x());
    EXPECT_GT(cascaded.y(), first.y());
    EXPECT_TRUE(second->window()->screen()->availableGeometry().contains(second->window()->frameGeometry()));
    step(second->window(), QStringLiteral("second-shot-window"));
    second->window()->close();
    shot->window()->close();
    settle();
}

// The pane: a mark linked to a word shows its red letter at once; the first-shot note's text reads
// on its blue; Return ends the note's edit, and Shift+Return breaks the line of a note whose box
// shows several lines.
TEST_F(OnSetDayJourney, APanesLinkLetterNoteTextColourAndReturnInANote)
{
    const Shooting day = shootingOnANewDay(QStringLiteral("1"));
    ASSERT_NE(day.shot, nullptr);
    ShotWindowController* shot = day.shot;
    ShotScriptViewController* pane = shot->shotScriptViewController();
    ASSERT_FALSE(shot->cameraLineViews().isEmpty());
    CameraLineViewView* column = shot->cameraLineViews().first()->view();
    const QList<ScriptTextView*>& parts = pane->scriptTextViews();
    ASSERT_FALSE(parts.isEmpty());

    // On Camera beside the heading, linked to a point of its text clicked in the mark selector.
    answerDialog(QStringLiteral("CameraLineSelectorWindowController"), [this](QDialog& dialog) {
        auto& selector = static_cast<CameraLineSelectorWindowController&>(dialog);
        clickAt(selector.scriptTextView(), QPoint(40, 8));
        step(&dialog, QStringLiteral("link-point"));
        click(&dialog, "cmdOnCamera");
        return dialog.result();
    });
    const QPoint beside(
        3, column->mapFromGlobal(parts.first()->mapToGlobal(QPoint(0, parts.first()->height() / 2))).y());
    ASSERT_TRUE(clickAt(column, beside));
    expectAllAnswered();
    EXPECT_GT(fileValue(day.document, QStringLiteral("SELECT LinkScriptPartID FROM tblCameraLinePart"))
                  .toLongLong(),
              0);
    QStringList redLetters;
    for (const markglyphs::Text& drawn : column->drawCameraLine().texts)
        if (drawn.color == QColor(Qt::red))
            redLetters << drawn.text;
    // The letter beside the mark and, smaller, at the link point in the script.
    EXPECT_EQ(redLetters, (QStringList{QStringLiteral("a"), QStringLiteral("a")}));

    // An action note on a word of the action: take 1 of the scene's first shot, a first-shot note.
    ASSERT_NO_FATAL_FAILURE(openActionNote(shot, QStringLiteral("Morning light"), QStringLiteral("light")));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(editor), nullptr);
    QTest::keyClicks(editor, QStringLiteral("Hanna turns early"));
    key(editor, Qt::Key_Return);
    // Return ended the edit: the note is saved as typed and the box no longer edits.
    EXPECT_EQ(fileText(day.document, QStringLiteral("SELECT Note FROM tblActionNote")),
              QStringList{QStringLiteral("Hanna turns early")});
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()), editor);

    ASSERT_EQ(pane->actionNoteViews().size(), 1);
    ActionNoteViewController* box = pane->actionNoteViews().first();
    step(shot->window(), QStringLiteral("pane-with-note-box"));
    // The first-shot colour is blue: the note and its takes line are white on it, as drawn.
    EXPECT_EQ(box->tf()->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(box->lblSlatesTakes()->palette().color(QPalette::WindowText), QColor(Qt::white));
    const QImage drawn = box->grab().toImage();
    const QRect boxField = box->tf()->geometry();
    int light = 0;
    for (int y = boxField.top(); y <= boxField.bottom(); ++y)
        for (int x = boxField.left(); x <= boxField.right(); ++x)
            light += qGray(drawn.pixel(x, y)) > 180 ? 1 : 0;
    EXPECT_GT(light, 20);

    // The box shows one line: Shift+Return ends the edit as Return does, with no line break.
    const auto editBox = [&](const QString& typed, Qt::KeyboardModifiers ending) {
        ActionNoteViewController* shown = pane->actionNoteViews().value(0);
        if (!shown || !clickAt(shown->tf(), QPoint(shown->tf()->width() - 2, 4)))
            return false;
        QWidget* focused = QApplication::focusWidget();
        if (!qobject_cast<QPlainTextEdit*>(focused)) {
            ADD_FAILURE() << "a click in the box gives it no editor";
            return false;
        }
        key(focused, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(focused, typed);
        key(focused, Qt::Key_Return, ending);
        return true;
    };
    const auto note = [&] {
        return fileValue(day.document, QStringLiteral("SELECT Note FROM tblActionNote"));
    };
    ASSERT_TRUE(editBox(QStringLiteral(" at the window"), Qt::ShiftModifier));
    EXPECT_EQ(note(), QStringLiteral("Hanna turns early at the window"));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()), nullptr);

    // Long enough to wrap, the box shows two lines: there Shift+Return breaks the line, and Return
    // ends the edit.
    ASSERT_TRUE(editBox(QStringLiteral(" and watches the road"), Qt::NoModifier));
    ASSERT_EQ(pane->actionNoteViews().size(), 1);
    ASSERT_TRUE(pane->actionNoteViews().first()->tf()->showsSeveralLines());
    ActionNoteViewController* wrapped = pane->actionNoteViews().first();
    ASSERT_TRUE(clickAt(wrapped->tf(), QPoint(wrapped->tf()->width() - 2, 4)));
    editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(editor), nullptr);
    key(editor, Qt::Key_End, Qt::ControlModifier);
    key(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("then waits"));
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()), nullptr);
    key(editor, Qt::Key_Return);
    EXPECT_EQ(note(), QStringLiteral("Hanna turns early at the window and watches the road\nthen waits"));
    step(shot->window(), QStringLiteral("note-of-several-lines"));
}

// A note long enough to wrap to several lines, typed into a new note box and ended with Return:
// the box shows every line of it whole, in the pane and when it is clicked into again.
TEST_F(OnSetDayJourney, ALongNoteShowsEveryLineInItsBox)
{
    const Shooting day = shootingOnANewDay(QStringLiteral("1"));
    ASSERT_NE(day.shot, nullptr);
    ShotWindowController* shot = day.shot;
    ShotScriptViewController* pane = shot->shotScriptViewController();
    ASSERT_NO_FATAL_FAILURE(openActionNote(shot, QStringLiteral("Morning light"), QStringLiteral("light")));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(editor), nullptr);
    // No letter of it reaches below the baseline, so each of its lines paints the same rows.
    const QString typed = QStringLiteral("Hanna turns at the kitchen window and watches the road until the "
                                         "truck comes in at last and then she sits down at the table");
    QTest::keyClicks(editor, typed);
    key(editor, Qt::Key_Return);
    EXPECT_EQ(fileText(day.document, QStringLiteral("SELECT Note FROM tblActionNote")), QStringList{typed});
    ASSERT_EQ(pane->actionNoteViews().size(), 1);
    ActionNoteViewController* box = pane->actionNoteViews().first();
    NoteTextField* field = box->tf();
    step(shot->window(), QStringLiteral("long-note-in-its-box"));

    // The rows of the field that hold ink, in bands: one band a painted line.
    const QImage drawn = box->grab().toImage();
    const QRect inBox = field->geometry();
    const QRgb fill = drawn.pixel(inBox.right(), inBox.top());
    QList<std::pair<int, int>> bands; // first and last row
    for (int y = inBox.top(); y <= inBox.bottom(); ++y) {
        bool inked = false;
        for (int x = inBox.left(); x <= inBox.right() && !inked; ++x)
            inked = drawn.pixel(x, y) != fill;
        if (inked && (bands.isEmpty() || bands.last().second != y - 1))
            bands.append({y, y});
        else if (inked)
            bands.last().second = y;
    }

    // The lines as the note's editor lays them out, when the box is clicked into again and the
    // cursor taken to the end.
    ASSERT_TRUE(clickAt(field, QPoint(field->width() - 2, 4)));
    auto* edited = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_NE(edited, nullptr);
    key(edited, Qt::Key_End, Qt::ControlModifier);
    int lines = 0;
    for (QTextBlock block = edited->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    EXPECT_GE(lines, 4);
    ASSERT_EQ(bands.size(), lines) << "the box shows " << bands.size() << " of the note's " << lines
                                   << " lines";
    for (const auto& band : std::as_const(bands))
        EXPECT_EQ(band.second - band.first, bands.first().second - bands.first().first)
            << "a line cut at row " << band.second;
    EXPECT_LT(bands.last().second, inBox.bottom()) << "the last line reaches the bottom of its box";
    // Editing shows the same lines: the first at the top, the last whole above the field's bottom.
    const QFontMetricsF metrics(edited->font());
    EXPECT_EQ(edited->cursorRect(QTextCursor(edited->document())).top(), 0);
    EXPECT_LE(edited->cursorRect().top() + metrics.ascent() + metrics.descent(), field->height());
    step(shot->window(), QStringLiteral("long-note-edited"));
    key(edited, Qt::Key_Return);
    EXPECT_EQ(fileText(day.document, QStringLiteral("SELECT Note FROM tblActionNote")), QStringList{typed});
}

// Numbers out of what a field takes are refused with a message that says what it takes, and the
// file keeps what it held: the clip editor's recorded minutes, the scene's scripted eighths and
// the new credit's eighths.
TEST_F(OnSetDayJourney, NumberFieldsRefuseWhatTheyCannotHold)
{
    const Shooting day = shootingOnANewDay(QStringLiteral("1"));
    ASSERT_NE(day.shot, nullptr);
    ASSERT_TRUE(logTake(day.shot, QStringLiteral("Clean"), false));
    day.shot->window()->close();
    settle();
    ShootDaysWindowController* days = day.days;
    const auto recorded = [&] {
        return fileValue(day.document, QStringLiteral("SELECT RecordedTime FROM tblClip")).toInt();
    };
    ASSERT_EQ(recorded(), 30);

    // The clip editor from the slate's button: minutes beyond 999 are refused, 2 minutes taken.
    ASSERT_TRUE(clickTab(days->window(), QStringLiteral("Slates")));
    answerDialog(QStringLiteral("CompleteClipEditWindowController"), [&](QDialog& dialog) {
        auto* minutes = dialog.findChild<QLineEdit*>(QStringLiteral("tfMinutes"));
        for (const QString& typed :
             {QStringLiteral("99999999999999"), QStringLiteral("1000"), QStringLiteral("abc")}) {
            answerAlert(1, text("MINUTES"));
            typeAndTab(minutes, typed);
            EXPECT_EQ(alerts().constLast().message, text("MESSAGE139"));
            EXPECT_EQ(recorded(), 30) << typed.toStdString();
        }
        typeAndTab(minutes, QStringLiteral("2"));
        EXPECT_EQ(recorded(), 150);
        step(&dialog, QStringLiteral("clip-editor"));
        click(&dialog, "cmdDone");
        return dialog.result();
    });
    ASSERT_TRUE(
        clickRow(days->lstSlatesFixed(), 0, days->slatesModel()->columnOf(QStringLiteral("openShot"))));
    expectAllAnswered();

    // The scene window's scripted eighths: -5 is refused, nothing is logged or changed.
    SceneWindowController* scene = openFirstScene(day.document);
    ASSERT_NE(scene, nullptr);
    const QString stored = scene->tfScriptedEighths()->text();
    const auto eighthsFile = [&] {
        return fileText(
            day.document,
            QStringLiteral("SELECT (SELECT ScriptedEighths FROM tblScene WHERE CurrentVersionFlag = 1 "
                           "AND SceneNumber = '1'), (SELECT COUNT(*) FROM tblEighthsChanged)"));
    };
    const QStringList before = eighthsFile();
    for (const QString& typed : {QStringLiteral("-5"), QStringLiteral("abc"), QStringLiteral("100000")}) {
        SCOPED_TRACE(typed.toStdString());
        answerAlert(1, text("SCRIPTED"));
        ASSERT_TRUE(typeInto(scene->tfScriptedEighths(), typed));
        expectAllAnswered();
        EXPECT_EQ(alerts().constLast().message, text("EIGHTHSRANGE").arg(9999));
        EXPECT_EQ(scene->tfScriptedEighths()->text(), stored);
        EXPECT_EQ(eighthsFile(), before);
    }

    // The new credit's eighths: letters, a number beyond any scene and a negative one are refused,
    // the eighths proposed shown again.
    answerDialog(QStringLiteral("SceneCreditWindowController"), [&](QDialog& dialog) {
        auto* eighths = dialog.findChild<QLineEdit*>(QStringLiteral("tfEighths"));
        const QString proposed = eighths->text();
        for (const QString& typed :
             {QStringLiteral("abc"), QStringLiteral("99999999999999999999"), QStringLiteral("-3")}) {
            answerAlert(1, text("MESSAGE104TITLE"));
            typeAndTab(eighths, typed);
            EXPECT_EQ(alerts().constLast().message, text("EIGHTHSRANGE").arg(9999)) << typed.toStdString();
            EXPECT_EQ(eighths->text(), proposed) << typed.toStdString();
        }
        step(&dialog, QStringLiteral("credit-refused"));
        click(&dialog, "cmdDone");
        return dialog.result();
    });
    ASSERT_TRUE(click(scene->cmdCreditScene()));
    expectAllAnswered();
    EXPECT_EQ(fileValue(day.document, QStringLiteral("SELECT COUNT(*) FROM tblSceneCredited")).toInt(), 0);
    ASSERT_TRUE(click(scene->cmdDone()));
}

// A recorded time typed into a table cell that no report could print, as letters or as a number
// of fourteen digits, is refused with what the cell takes when the cell is left, in the shot
// window's take table and in the day's slate list alike: the file keeps the take's time, the cell
// shows it again and the editor's log prints it.
TEST_F(OnSetDayJourney, RecordedTimeCellsRefuseWhatTheyCannotHold)
{
    const Shooting day = shootingOnANewDay(QStringLiteral("1"));
    ASSERT_NE(day.shot, nullptr);
    ASSERT_TRUE(logTake(day.shot, QStringLiteral("Clean"), false));
    ShotWindowController* shot = day.shot;
    const auto recorded = [&] {
        return fileValue(day.document, QStringLiteral("SELECT RecordedTime FROM tblClip")).toDouble();
    };
    ASSERT_EQ(recorded(), 30.0);
    const QList<std::pair<QString, Qt::Key>> refused = {{QStringLiteral("abc"), Qt::Key_Tab},
                                                        {QStringLiteral("99999999999999"), Qt::Key_Return}};

    // The shot window's take table: the Time cell of take 1, opened with a double click.
    auto* takes = shot->outlet<QTableView>("lstTakesThisSlate");
    ASSERT_NE(takes, nullptr);
    auto* takeRows = qobject_cast<TakeTableModel*>(takes->model());
    ASSERT_NE(takeRows, nullptr);
    ASSERT_EQ(takeRows->rowCount(), 1);
    const int time = takeRows->columnForId(QStringLiteral("recordedTime"));
    ASSERT_GE(time, 0);
    for (const auto& [typed, leaveWith] : refused) {
        SCOPED_TRACE(typed.toStdString());
        ASSERT_TRUE(doubleClickRow(takes, 0, time));
        answerAlert(1, text("TIME"));
        typeIntoCell(takes, typed, leaveWith);
        expectAllAnswered();
        EXPECT_EQ(alerts().constLast().message, text("RECORDEDTIMERANGE"));
        EXPECT_EQ(recorded(), 30.0);
        EXPECT_EQ(takeRows->index(0, time).data().toString(), QStringLiteral("0:30"));
        // The cell is open again for the time to be typed anew; Escape leaves it as it is.
        EXPECT_EQ(takes->currentIndex(), takeRows->index(0, time));
        step(shot->window(), QStringLiteral("take-time-refused"));
        key(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
    }
    // A time it takes is stored, and Tab moves on to the next cell.
    ASSERT_TRUE(doubleClickRow(takes, 0, time));
    typeIntoCell(takes, QStringLiteral("0:45"), Qt::Key_Tab);
    EXPECT_EQ(recorded(), 45.0);
    EXPECT_EQ(takeRows->index(0, time).data().toString(), QStringLiteral("0:45"));
    EXPECT_EQ(takes->currentIndex().column(), time + 1);
    key(QApplication::focusWidget(), Qt::Key_Escape);
    shot->window()->close();
    settle();

    // The day's slate list: the cell clicked, then F2 edits it (a double click opens the shot); after
    // a refusal the cell is current and open again.
    ShootDaysWindowController* days = day.days;
    ASSERT_TRUE(clickTab(days->window(), QStringLiteral("Slates")));
    QTableView* slates = days->lstSlates();
    const DayClipListModel& slateRows = *days->slatesModel();
    ASSERT_EQ(slateRows.rowCount(), 1);
    const int dayTime = slateRows.columnOf(QStringLiteral("recordedTime"));
    ASSERT_GE(dayTime, 0);
    ASSERT_TRUE(clickRow(slates, 0, dayTime));
    for (const auto& [typed, leaveWith] : refused) {
        SCOPED_TRACE(typed.toStdString());
        key(slates, Qt::Key_F2);
        answerAlert(1, text("TIME"));
        typeIntoCell(slates, typed, leaveWith);
        expectAllAnswered();
        EXPECT_EQ(alerts().constLast().message, text("RECORDEDTIMERANGE"));
        EXPECT_EQ(recorded(), 45.0);
        EXPECT_EQ(slateRows.cellText(0, QStringLiteral("recordedTime")), QStringLiteral("0:45"));
        step(days->window(), QStringLiteral("slate-time-refused"));
        EXPECT_EQ(slates->currentIndex(), slateRows.index(0, dayTime));
        key(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
    }

    // The editor's log prints the take's time as the file holds it.
    const QString pdf = documentsFolder() + QStringLiteral("/Editors Log.pdf");
    answerPrintDialog(pdf);
    ASSERT_TRUE(choose(days->window(), QStringLiteral("Daily Reports > Editor's Log")));
    expectAllAnswered();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), keep(pdf), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString page = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("\\b0:45\\b")))) << page.toStdString();
    EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("\\d{6,}:\\d\\d")))) << page.toStdString();
}

} // namespace
