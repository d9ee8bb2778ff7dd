// The on-set road as a new user walks it, from the production window to the day's paperwork: a
// new production, its script imported, a shoot day, three takes logged and found again, a camera
// line and a note in the pane, and the day's editor's log. Every window is reached through the
// program's own menus, buttons and clicks.
#include "JourneySupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "app/Document.h"
#include "editors/CameraReloadWindowController.h"
#include "editors/CharacterSelectorWindowController.h"
#include "editors/ScenePickerWindowController.h"
#include "editors/SceneScriptPartsPanel.h"
#include "editors/SceneWindowController.h"
#include "linedscript/CameraLineSelectorWindowController.h"
#include "linedscript/CameraLineViewController.h"
#include "linedscript/CameraLineViewView.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/UrlOpener.h"
#include "revisions/FullScriptWindowController.h"
#include "revisions/PDFImportWindowController.h"
#include "revisions/ScriptPartWindowController.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "shootdays/DayClipListModel.h"
#include "shootdays/ShootDaysWindowController.h"
#include "shotlog/ClipNotesWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "shotlog/ShotWindowTables.h"
#include "shotlog/TakeTableModel.h"
#include "support/PopplerTools.h"
#include "support/TestDatabases.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"
#include "ui/ScriptFieldsView.h"
#include "ui/SmartListWindowController.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <sqlite3.h>

namespace
{

using journey::JourneyTest;

// Page 1 drawn at one pixel a point.
QImage pdfPage(const QString& pdf)
{
    return QImage(poppler::renderPage(pdf, 1, pdf + QStringLiteral("-page"), 72));
}

// The ink around a word and not in it: a mark drawn around the word (the circle of a take).
int inkAround(const QImage& page, const QRectF& word)
{
    const QRect around = QRectF(word.center() - QPointF(20, 6), QSizeF(40, 12)).toRect();
    const QRect inner = word.toRect().adjusted(-1, -1, 1, 1);
    int ink = 0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (!inner.contains(x, y) && qGray(page.pixel(x, y)) < 220)
                ++ink;
    return ink;
}

class OnSetJourney : public JourneyTest
{
protected:
    // The texts of a table's column, row by row, as the user reads them.
    static QStringList column(const QAbstractItemView* view, int column)
    {
        QStringList texts;
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    // What the production file holds, read through a connection of the test's own.
    QList<QVariantList> fileRows(const Document* document, const QString& sql)
    {
        sqlite3* db = testdb::open(document->thisFileName(), true);
        const QList<QVariantList> rows = testdb::rows(db, sql);
        testdb::close(db);
        return rows;
    }

    // The same rows as text, a row's values joined with " | ", for a comparison that prints legibly.
    QStringList fileText(const Document* document, const QString& sql)
    {
        QStringList texts;
        for (const QVariantList& row : fileRows(document, sql)) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString();
            texts << values.join(QStringLiteral(" | "));
        }
        return texts;
    }

    // The road to an imported script: Production > Script Revisions, Add, a description typed
    // into the new row, Import, the open panel, the PDF sheet (from page 2), the preview, and the
    // closing alert. Answers the revisions window.
    ScriptRevisionsWindowController* importScript(Document* document, const journey::Screenplay& script)
    {
        if (!choose(document->window(), QStringLiteral("Production > Script Revisions")))
            return nullptr;
        auto* revisions = windowOf<ScriptRevisionsWindowController>(document);
        if (!revisions) {
            ADD_FAILURE() << "Production > Script Revisions opened no window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(revisions->window()));
        step(revisions->window(), QStringLiteral("script-revisions"));
        if (!click(revisions->cmdRevisionAdd()))
            return nullptr;
        // The new revision's description is being edited.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!waitUntil([&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())); },
                       3000)) {
            ADD_FAILURE() << "Add left no description to type";
            return nullptr;
        }
        QTest::keyClicks(editor, QStringLiteral("white"));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        step(revisions->window(), QStringLiteral("revision-added"));

        answerPanel(script.path);
        answerDialog(QString::fromLatin1(PDFImportWindowController::WindowNibName), [this](QDialog& dialog) {
            auto& sheet = static_cast<PDFImportWindowController&>(dialog);
            typeInto(sheet.tfPage(), QStringLiteral("2"), false);
            step(&sheet, QStringLiteral("pdf-first-page"));
            click(sheet.cmdProceed());
            return dialog.result();
        });
        answerDialog(QStringLiteral("FullScriptWindowController"), [this](QDialog& dialog) {
            step(&dialog, QStringLiteral("import-preview"));
            click(&dialog, "cmdProceed");
            return dialog.result();
        });
        answerAlert(1);
        const qsizetype alertsBefore = alerts().size();
        if (!click(revisions->cmdRevisionImport()))
            return nullptr;
        if (!waitUntil([&] { return alerts().size() > alertsBefore; }, 60000)) {
            ADD_FAILURE() << "the import never finished";
            return nullptr;
        }
        settle();
        return revisions;
    }

    // A production with the journeys' script, made and imported through the program.
    Document* productionWithScript()
    {
        const journey::Screenplay script = journey::writeScreenplay(documentsFolder());
        Document* document = newProduction(QStringLiteral("The Long Road.corvina"));
        if (!document)
            return nullptr;
        ScriptRevisionsWindowController* revisions = importScript(document, script);
        if (!revisions || !click(revisions->cmdDone()))
            return nullptr;
        expectAllAnswered();
        return document;
    }

    // Production > Shoot Days, then + for a new day.
    ShootDaysWindowController* newShootDay(Document* document)
    {
        if (!choose(document->window(), QStringLiteral("Production > Shoot Days")))
            return nullptr;
        auto* days = windowOf<ShootDaysWindowController>(document);
        if (!days) {
            ADD_FAILURE() << "Production > Shoot Days opened no window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(days->window()));
        step(days->window(), QStringLiteral("shoot-days"));
        if (!click(days->window(), "cmdShootDayAdd"))
            return nullptr;
        step(days->window(), QStringLiteral("new-day"));
        return days;
    }

    // Start Shooting on the new day, the slate proposed taken, the scene typed and a camera added.
    ShotWindowController* startShooting(Document* document, ShootDaysWindowController* days,
                                        const QString& scene)
    {
        if (!click(days->window(), "cmdStartShooting"))
            return nullptr;
        auto* shot = windowOf<ShotWindowController>(document);
        if (!shot) {
            ADD_FAILURE() << "Start Shooting opened no shot window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shot->window()));
        step(shot->window(), QStringLiteral("shot-window"));
        auto* slate = shot->outlet<QLineEdit>("tfSHSlates");
        if (!slate || slate->text().isEmpty()) {
            ADD_FAILURE() << "the new shot proposes no slate";
            return nullptr;
        }
        if (!typeInto(slate, slate->text()) || !typeInto(shot->outlet<QLineEdit>("tfSHSceneNumber"), scene))
            return nullptr;
        if (!click(shot->window(), "cmdAddCameraToShot"))
            return nullptr;
        step(shot->window(), QStringLiteral("scene-and-camera"));
        return shot;
    }

    // The morning of the first day: the clock pinned, a production with the script, a new shoot
    // day, and Start Shooting with the scene typed and a camera added. Null windows with a failure
    // when a step could not be taken.
    struct Shooting {
        Document* document = nullptr;
        ShootDaysWindowController* days = nullptr;
        ShotWindowController* shot = nullptr;
    };
    Shooting shootingOnANewDay(const QString& scene)
    {
        pinClock(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
        Shooting day;
        day.document = productionWithScript();
        day.days = day.document ? newShootDay(day.document) : nullptr;
        day.shot = day.days ? startShooting(day.document, day.days, scene) : nullptr;
        return day;
    }

    // One take: ROLL, the note typed while it rolls, CUT, and the clip-notes dialog answered (with
    // Circle when asked) and closed with Done.
    bool logTake(ShotWindowController* shot, const QString& note, bool circle, bool copyNotes = false)
    {
        advanceClock(20);
        if (!click(shot->window(), "cmdRollTake"))
            return false;
        step(shot->window(), QStringLiteral("rolling"));
        // A new take's notes box is empty: what is typed now is this take's alone.
        EXPECT_EQ(shot->outlet<QTextEdit>("tvSHTakeComments")->toPlainText(), QString());
        if (!typeInto(shot->outlet<QTextEdit>("tvSHTakeComments"), note, false))
            return false;
        advanceClock(30);
        answerDialog(QString::fromLatin1(ClipNotesWindowController::WindowNibName),
                     [this, circle, copyNotes](QDialog& dialog) {
                         auto& notes = static_cast<ClipNotesWindowController&>(dialog);
                         step(&notes, QStringLiteral("clip-notes"));
                         if (circle)
                             click(notes.segStatus()->button(1));
                         if (copyNotes)
                             click(notes.cmdCopyTakeNotes());
                         click(notes.cmdDone());
                         return int(QDialog::Accepted);
                     });
        if (!click(shot->window(), "cmdRollTake"))
            return false;
        step(shot->window(), QStringLiteral("cut"));
        return true;
    }
};

TEST_F(OnSetJourney, ANewProductionImportsItsScriptFromPageTwo)
{
    const journey::Screenplay script = journey::writeScreenplay(documentsFolder());
    EXPECT_GE(script.pages, 18);
    Document* document = newProduction(QStringLiteral("The Long Road.corvina"));
    ASSERT_NE(document, nullptr);
    step(document->window(), QStringLiteral("new-production"));

    ScriptRevisionsWindowController* revisions = importScript(document, script);
    ASSERT_NE(revisions, nullptr);
    ASSERT_FALSE(alerts().isEmpty());
    EXPECT_EQ(alerts().constLast().title, QStringLiteral("Script Revisions"));
    ASSERT_FALSE(FilePanel::requests().isEmpty());
    EXPECT_EQ(FilePanel::nameFilter(FilePanel::requests().constLast()),
              QStringLiteral("Scripts (*.txt *.fdx *.mmx *.pdf *.corvinaes)"));
    step(revisions->window(), QStringLiteral("imported"));
    expectAllAnswered();

    // The revision carries its import date; the production window lists the script's scenes.
    const QAbstractItemModel* list = revisions->lstScriptRevisions()->model();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->index(0, 0).data().toString(), QStringLiteral("WHITE"));
    EXPECT_FALSE(list->index(0, 2).data().toString().isEmpty());
    ASSERT_TRUE(click(revisions->cmdDone()));
    EXPECT_EQ(windowOf<ScriptRevisionsWindowController>(document), nullptr);
    step(document->window(), QStringLiteral("scene-list"));
    const QTableView* scenes = document->lstScenesCurrentScenes();
    EXPECT_EQ(column(scenes, SceneListModel::columnOf(QStringLiteral("sceneNumber"))), script.sceneNumbers);
    // The title page was not read.
    EXPECT_EQ(
        fileRows(document,
                 QStringLiteral("SELECT COUNT(*) FROM tblScriptPart WHERE ScriptText LIKE '%Written by%'"))
            .value(0)
            .value(0)
            .toInt(),
        0);
}

TEST_F(OnSetJourney, ThreeTakesLoggedAreFoundAgainFromTheDaysSlateList)
{
    const Shooting day = shootingOnANewDay(QStringLiteral("1"));
    ASSERT_NE(day.shot, nullptr);
    Document* document = day.document;
    ShootDaysWindowController* days = day.days;
    ShotWindowController* shot = day.shot;
    const QStringList notes = {QStringLiteral("Boom in frame at the end"), QStringLiteral("Plane overhead"),
                               QStringLiteral("Clean, a touch slow")};
    for (int take = 0; take < 3; ++take)
        ASSERT_TRUE(logTake(shot, notes.at(take), take == 0)) << "take " << take + 1;
    expectAllAnswered();
    EXPECT_TRUE(shot->window()->windowTitle().endsWith(QStringLiteral("Take:3")))
        << shot->window()->windowTitle().toStdString();

    // The file holds three takes, each with its note, and the circle on take 1.
    const auto takes = fileRows(
        document,
        QStringLiteral(
            "SELECT t.TakeNumber, t.TakeNotes, c.ClipStatus, c.RecordedTime FROM tblTake t "
            "JOIN tblTakeCameraSetting s ON s.TakeID = t.TakeID JOIN tblClip c ON c.TakeCameraSettingID = "
            "s.TakeCameraSettingID ORDER BY t.TakeNumber"));
    ASSERT_EQ(takes.size(), 3);
    for (int take = 0; take < 3; ++take) {
        SCOPED_TRACE(take + 1);
        EXPECT_EQ(takes.at(take).at(0).toInt(), take + 1);
        EXPECT_EQ(takes.at(take).at(1).toString(), notes.at(take));
        EXPECT_EQ(takes.at(take).at(2).toString(),
                  take == 0 ? QStringLiteral("Circle") : QStringLiteral("Active"));
        EXPECT_EQ(takes.at(take).at(3).toInt(), 30);
    }

    // Closed, and opened again from the day's slate list: the same takes and notes, in the frame
    // the window was left in.
    shot->window()->setGeometry(shot->window()->geometry().adjusted(0, 20, 0, -40));
    settle();
    const QRect frame = shot->window()->geometry();
    shot->window()->close();
    settle();
    EXPECT_EQ(windowOf<ShotWindowController>(document), nullptr);
    ASSERT_TRUE(clickTab(days->window(), QStringLiteral("Slates")));
    step(days->window(), QStringLiteral("day-with-slate"));
    ASSERT_EQ(days->slatesModel()->rowCount(), 3);
    ASSERT_TRUE(doubleClickRow(days->lstSlatesFixed(), 1,
                               days->slatesModel()->columnOf(QStringLiteral("displayTakeNumber"))));
    shot = windowOf<ShotWindowController>(document);
    ASSERT_NE(shot, nullptr);
    step(shot->window(), QStringLiteral("reopened-on-take-2"));
    EXPECT_EQ(shot->window()->geometry(), frame);
    EXPECT_EQ(shot->outlet<QLineEdit>("tfSHTake")->text(), QStringLiteral("2"));
    EXPECT_EQ(shot->outlet<QTextEdit>("tvSHTakeComments")->toPlainText(), notes.at(1));
    const TakeTableModel* rows = shot->tables()->model(TakeTable::ThisSlate);
    ASSERT_EQ(rows->rowCount(), 3);
}

TEST_F(OnSetJourney, ACameraLineDrawnOverThreeLinesAndAnActionNoteInThePane)
{
    const Shooting day = shootingOnANewDay(QStringLiteral("1"));
    ASSERT_NE(day.shot, nullptr);
    Document* document = day.document;
    ShotWindowController* shot = day.shot;
    ShotScriptViewController* pane = shot->shotScriptViewController();
    ASSERT_FALSE(shot->cameraLineViews().isEmpty());
    CameraLineViewView* column = shot->cameraLineViews().first()->view();
    const QList<ScriptTextView*>& parts = pane->scriptTextViews();
    ASSERT_GE(parts.size(), 3);

    // In the column's strip beside the heading: On Camera; beside the third line of the script,
    // End Line. The line runs over the three.
    const auto beside = [&](const ScriptTextView* part) {
        return QPoint(3, column->mapFromGlobal(part->mapToGlobal(QPoint(0, part->height() / 2))).y());
    };
    const auto choose = [this](const char* choice) {
        answerDialog(QStringLiteral("CameraLineSelectorWindowController"), [this, choice](QDialog& dialog) {
            step(&dialog, QStringLiteral("mark-selector"));
            click(&dialog, choice);
            return dialog.result();
        });
    };
    choose("cmdOnCamera");
    ASSERT_TRUE(clickAt(column, beside(parts.at(0))));
    choose("cmdEndLine");
    ASSERT_TRUE(clickAt(column, beside(parts.at(2))));
    expectAllAnswered();
    step(shot->window(), QStringLiteral("camera-line"));
    const auto marks =
        fileRows(document, QStringLiteral("SELECT LineType FROM tblCameraLinePart ORDER BY yStart"));
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(marks.at(1).at(0).toInt(), 4);

    // A word of the action selected with a double click, then Action: the new note's box takes the
    // text typed.
    const auto found = std::find_if(parts.cbegin(), parts.cend(), [](const ScriptTextView* part) {
        return part->text().startsWith(QStringLiteral("Morning light"));
    });
    ASSERT_NE(found, parts.cend());
    ScriptTextView* action = *found;
    const qsizetype word = action->text().indexOf(QStringLiteral("light"));
    ASSERT_GE(word, 0);
    ASSERT_TRUE(clickAt(action, (action->positionOfCharacter(word + 1) + QPointF(2, 6)).toPoint(), true));
    ASSERT_EQ(action->selectedText(), QStringLiteral("light"));
    ASSERT_TRUE(click(shot->window(), "cmdActionNote"));
    step(shot->window(), QStringLiteral("action-note-box"));
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("Hanna turns early"));
    ASSERT_TRUE(click(shot->window(), "tvSHTakeComments"));
    step(shot->window(), QStringLiteral("action-note"));
    // Take 1 of the scene's first shot: a first-shot note, linked to no take.
    const auto notes =
        fileRows(document, QStringLiteral("SELECT n.Note, n.ChangeType, n.FirstShotFlag, n.LinkWord, (SELECT "
                                          "COUNT(*) FROM tblActionNoteTake t "
                                          "WHERE t.ActionNoteID = n.ActionNoteID) FROM tblActionNote n"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first().at(0).toString(), QStringLiteral("Hanna turns early"));
    EXPECT_EQ(notes.first().at(1).toInt(), 1);
    EXPECT_EQ(notes.first().at(2).toInt(), 1);
    EXPECT_EQ(notes.first().at(3).toString(), QStringLiteral("light"));
    EXPECT_EQ(notes.first().at(4).toInt(), 0);

    // A second scene typed into the shot would clear the line drawn: the program asks first, and
    // No keeps the shot as it is.
    answerAlert(1, QStringLiteral("Scenes"));
    ASSERT_TRUE(typeInto(shot->outlet<QLineEdit>("tfSHSceneNumber"), QStringLiteral("2")));
    expectAllAnswered();
    EXPECT_EQ(
        fileRows(document, QStringLiteral("SELECT COUNT(*) FROM tblShotScene")).value(0).value(0).toInt(), 1);
    EXPECT_EQ(fileRows(document, QStringLiteral("SELECT COUNT(*) FROM tblCameraLinePart"))
                  .value(0)
                  .value(0)
                  .toInt(),
              2);
}

// The printed logs print no take notes of their own: a take's notes reach the editor's log as its
// clips' comments, copied there in the clip-notes dialog after CUT.
TEST_F(OnSetJourney, TheDaysEditorsLogPrintsTheThreeTakesTheCircleAndTheNotes)
{
    const Shooting day = shootingOnANewDay(QStringLiteral("2"));
    ASSERT_NE(day.shot, nullptr);
    ShootDaysWindowController* days = day.days;
    ShotWindowController* shot = day.shot;
    const QStringList notes = {QStringLiteral("Boom dips"), QStringLiteral("Late cue"),
                               QStringLiteral("Good pace")};
    for (int take = 0; take < 3; ++take)
        ASSERT_TRUE(logTake(shot, notes.at(take), take == 0, true)) << "take " << take + 1;
    shot->window()->close();
    settle();

    const QString pdf = documentsFolder() + QStringLiteral("/Editors Log.pdf");
    answerPrintDialog(pdf);
    ASSERT_TRUE(choose(days->window(), QStringLiteral("Daily Reports > Editor's Log")));
    expectAllAnswered();
    step(days->window(), QStringLiteral("after-printing"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString kept = keep(pdf);
    const QString page = poppler::text(kept, true);
    const QStringList lines = page.split(QLatin1Char('\n'));
    // One line per take of slate 2, the circle on take 1 only, each take's notes on its line.
    for (int take = 1; take <= 3; ++take) {
        SCOPED_TRACE(take);
        const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const QString& each) {
            return each.contains(notes.at(take - 1));
        });
        ASSERT_NE(line, lines.cend()) << page.toStdString();
        EXPECT_TRUE(line->contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(take))))
            << line->toStdString();
    }
    EXPECT_TRUE(page.contains(QStringLiteral("EDITOR"))) << page.toStdString();

    // The circle: an oval drawn around take 1's number, none around the others.
    const QList<poppler::Word> words = poppler::words(kept);
    const QImage drawn = pdfPage(kept);
    ASSERT_FALSE(drawn.isNull());
    QList<int> ink;
    for (int take = 1; take <= 3; ++take) {
        const auto note = std::find_if(words.cbegin(), words.cend(), [&](const poppler::Word& word) {
            return word.text == notes.at(take - 1).section(QLatin1Char(' '), 0, 0);
        });
        ASSERT_NE(note, words.cend());
        // The take's number: on the note's row (a little lower, in the middle of its circle), in the
        // take column (the first number after the slate's).
        const auto number = std::find_if(words.cbegin(), words.cend(), [&](const poppler::Word& word) {
            return word.text == QString::number(take) && qAbs(word.box.top() - note->box.top()) < 6 &&
                   word.box.left() > 70 && word.box.left() < note->box.left();
        });
        ASSERT_NE(number, words.cend()) << take;
        ink << inkAround(drawn, number->box);
    }
    EXPECT_GT(ink.at(0), ink.at(1) + 20) << ink.at(0) << " " << ink.at(1);
    EXPECT_LE(qAbs(ink.at(1) - ink.at(2)), 4) << ink.at(1) << " " << ink.at(2);
}

// The production's other windows on the road to a day's second slate: a camera's first roll typed
// in Camera Rolls, the whole script paged with End and Home, a second camera added to a shot with
// a circled take, and the day's Add Slate and Add Wild Track buttons.
TEST_F(OnSetJourney, TheFirstRollTheWholeScriptASecondCameraAndTheDaysOtherSlates)
{
    pinClock(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
    Document* document = productionWithScript();
    ASSERT_NE(document, nullptr);

    // Production > Camera Rolls: camera A has no roll yet, and A001 typed is A001.
    ASSERT_TRUE(choose(document->window(), QStringLiteral("Production > Camera Rolls")));
    auto* rolls = windowOf<CameraReloadWindowController>(document);
    ASSERT_NE(rolls, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(rolls->window()));
    step(rolls->window(), QStringLiteral("camera-rolls"));
    ASSERT_TRUE(pick(rolls->cmbCamera(), QStringLiteral("A")));
    EXPECT_EQ(rolls->tfRollNumber()->text(), QString());
    ASSERT_TRUE(typeInto(rolls->tfRollNumber(), QStringLiteral("A001"), false));
    answerAlert(1, QStringLiteral("Camera Rolls"));
    ASSERT_TRUE(click(rolls->cmdAdd()));
    expectAllAnswered();
    step(rolls->window(), QStringLiteral("first-roll"));
    EXPECT_EQ(fileText(document, QStringLiteral("SELECT RollNumber FROM tblCameraRoll")),
              QStringList{QStringLiteral("A001")});
    ASSERT_TRUE(click(rolls->window(), "cmdDone"));
    EXPECT_EQ(windowOf<CameraReloadWindowController>(document), nullptr);

    // Production > Whole Script: End goes to the last page, Home back to the first.
    ASSERT_TRUE(choose(document->window(), QStringLiteral("Production > Whole Script")));
    auto* script = windowOf<FullScriptWindowController>(document);
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(script->window()));
    QScrollBar* pages = script->scrScript()->verticalScrollBar();
    ASSERT_GT(pages->maximum(), 0);
    key(script->scrScript(), Qt::Key_End);
    EXPECT_EQ(pages->value(), pages->maximum());
    step(script->window(), QStringLiteral("whole-script-end"));
    key(script->scrScript(), Qt::Key_Home);
    EXPECT_EQ(pages->value(), 0);
    script->window()->close();
    settle();

    // A take circled on camera A, then Add Camera: asked whether to copy the takes, Yes circles
    // take 1 on camera B too; camera A's clip is on the roll typed above.
    ShootDaysWindowController* days = newShootDay(document);
    ASSERT_NE(days, nullptr);
    ShotWindowController* shot = startShooting(document, days, QStringLiteral("3"));
    ASSERT_NE(shot, nullptr);
    const QString firstSlate = shot->outlet<QLineEdit>("tfSHSlates")->text();
    ASSERT_TRUE(logTake(shot, QStringLiteral("Wide and clean"), true));
    answerAlert(2, QStringLiteral("Add Camera"));
    ASSERT_TRUE(click(shot->window(), "cmdAddCameraToShot"));
    expectAllAnswered();
    step(shot->window(), QStringLiteral("second-camera"));
    EXPECT_EQ(shot->cameraLineViews().size(), 2);
    EXPECT_EQ(
        fileText(
            document,
            QStringLiteral(
                "SELECT ct.Description, c.ClipStatus, IFNULL(r.RollNumber, '') FROM tblClip c "
                "JOIN tblTakeCameraSetting s ON s.TakeCameraSettingID = c.TakeCameraSettingID "
                "JOIN tblCameraSetting cs ON cs.CameraSettingID = s.CameraSettingID "
                "JOIN tblCamera m ON m.CameraID = cs.CameraID JOIN tblCameraType ct ON ct.CameraTypeID = "
                "m.CameraTypeID LEFT JOIN tblCameraRoll r ON r.CameraRollID = c.CameraRollID "
                "ORDER BY ct.Description")),
        (QStringList{QStringLiteral("A | Circle | A001"), QStringLiteral("B | Circle | ")}));
    shot->window()->close();
    settle();

    // Add Slate: a shot window on a new slate, not the first one.
    ASSERT_TRUE(clickTab(days->window(), QStringLiteral("Slates")));
    ASSERT_TRUE(click(days->window(), "cmdSlateAdd"));
    shot = windowOf<ShotWindowController>(document);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(shot->window()));
    step(shot->window(), QStringLiteral("added-slate"));
    const QString secondSlate = shot->outlet<QLineEdit>("tfSHSlates")->text();
    EXPECT_FALSE(secondSlate.isEmpty());
    EXPECT_NE(secondSlate, firstSlate);
    shot->window()->close();
    settle();

    // Add Wild Track: a shot window on a wild track.
    ASSERT_TRUE(clickTab(days->window(), QStringLiteral("Wild Tracks")));
    ASSERT_TRUE(click(days->window(), "cmdWildTrackAdd"));
    shot = windowOf<ShotWindowController>(document);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(shot->window()));
    step(shot->window(), QStringLiteral("added-wild-track"));
    EXPECT_TRUE(shot->outlet<QLineEdit>("tfWildTrackDescription")->isVisible());
    EXPECT_FALSE(shot->outlet<QWidget>("cmdAddCameraToShot")->isVisible());
    EXPECT_EQ(
        fileText(document, QStringLiteral(
                               "SELECT ShotType, COUNT(*) FROM tblShot GROUP BY ShotType ORDER BY ShotType")),
        (QStringList{QStringLiteral("Regular | 2"), QStringLiteral("Wild Track | 1")}));
    shot->window()->close();
    settle();
    expectAllAnswered();
}

} // namespace

TEST_F(OnSetJourney, ASecondImportAndTheRevisionDifferentialFromTheRevisionsWindow)
{
    const journey::Screenplay script = journey::writeScreenplay(documentsFolder());
    Document* document = newProduction(QStringLiteral("Two Drafts.corvina"));
    ASSERT_NE(document, nullptr);
    ASSERT_NE(importScript(document, script), nullptr);
    // The same script again, as the next draft: a second revision row, the scenes kept.
    ScriptRevisionsWindowController* revisions = importScript(document, script);
    ASSERT_NE(revisions, nullptr);
    expectAllAnswered();
    ASSERT_EQ(revisions->lstScriptRevisions()->model()->rowCount(), 2);
    step(revisions->window(), QStringLiteral("second-revision"));

    // The second revision against the first: Reports > Script Revision Differential… on its row.
    ASSERT_TRUE(clickRow(revisions->lstScriptRevisions(), 1));
    const QString pdf = documentsFolder() + QStringLiteral("/Differential.pdf");
    answerPrintDialog(pdf);
    ASSERT_TRUE(choose(revisions->window(), QStringLiteral("Reports > Script Revision Differential…")));
    expectAllAnswered();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // The report face draws "ff" as one ligature, which pdftotext gives back as such.
    const QString page = poppler::pageText(keep(pdf), 1).replace(QChar(0xFB00), QStringLiteral("ff"));
    EXPECT_TRUE(page.contains(QStringLiteral("SCRIPT REVISION DIFFERENTIAL"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Prev. Pages"))) << page.toStdString();
    // The same script twice differs by nothing.
    EXPECT_TRUE(page.contains(QStringLiteral("Total Differences"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("0/8"))) << page.toStdString();
}

TEST_F(OnSetJourney, ASceneEditedInItsWindowFromTheSceneList)
{
    Document* document = productionWithScript();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(doubleClickRow(document->lstScenesCurrent(), 1));
    auto* scene = windowOf<SceneWindowController>(document);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scene->window()));
    const qint64 sceneID = scene->scene()->sceneID();
    const QString number = scene->tfSceneNumber()->text();
    EXPECT_TRUE(scene->window()->windowTitle().endsWith(QStringLiteral(" ") + number));
    step(scene->window(), QStringLiteral("scene-window"));
    const auto stored = [&](const char* column, qint64 id) {
        return fileRows(document, QStringLiteral("SELECT %1 FROM tblScene WHERE SceneID = %2")
                                      .arg(QLatin1String(column))
                                      .arg(id))
            .value(0)
            .value(0);
    };

    // A longer scene is logged as eighths added by hand.
    ASSERT_TRUE(typeInto(scene->tfScriptedEighths(), QStringLiteral("11")));
    EXPECT_EQ(stored("ScriptedEighths", sceneID).toInt(), 11);
    EXPECT_FALSE(
        fileRows(document, QStringLiteral("SELECT ChangeType FROM tblEighthsChanged WHERE Method = 'M' "
                                          "AND SceneNumber = '%1'")
                               .arg(number))
            .isEmpty());

    // A double click on an action part edits it; the tab shows the new text.
    const ScriptViewLayout::Field* action = nullptr;
    for (const auto& field : scene->scriptPartsPanel()->scriptLayout().layout.fields)
        if (field.kind == ScriptViewLayout::Kind::Action) {
            action = &field;
            break;
        }
    ASSERT_NE(action, nullptr);
    const qint64 partID = scene->scriptPartsPanel()->scriptParts().at(action->tag)->scriptPartID();
    answerDialog(QString::fromLatin1(ScriptPartWindowController::WindowNibName), [this](QDialog& dialog) {
        auto& editor = static_cast<ScriptPartWindowController&>(dialog);
        typeInto(editor.txtText(), QStringLiteral("The road is empty."), false);
        step(&dialog, QStringLiteral("part-editor"));
        click(editor.cmdDone());
        return dialog.result();
    });
    ASSERT_TRUE(
        clickAt(scene->scriptPartsPanel()->scriptFieldsView(), action->frame.center().toPoint(), true));
    settle();
    expectAllAnswered();
    EXPECT_EQ(
        fileRows(document,
                 QStringLiteral("SELECT ScriptText FROM tblScriptPart WHERE ScriptPartID = %1").arg(partID))
            .value(0)
            .value(0)
            .toString(),
        QStringLiteral("The road is empty."));
    step(scene->window(), QStringLiteral("part-edited"));

    // The next scene gets the first character of the selector off screen, with its notes, and a
    // wardrobe item typed in the item picker; back on this scene, the same character's notes are
    // copied from it through the scene picker.
    const auto addCharacter = [&](const QString& shot) {
        ASSERT_TRUE(clickTab(scene->window(), QStringLiteral("Characters")));
        const int rows = scene->lstCharacters()->model()->rowCount();
        answerDialog(QString::fromLatin1(CharacterSelectorWindowController::WindowNibName),
                     [this, shot](QDialog& dialog) {
                         auto& selector = static_cast<CharacterSelectorWindowController&>(dialog);
                         clickRow(selector.lstCharacters(), 0);
                         click(selector.segments()->button(1));
                         step(&dialog, shot);
                         click(selector.cmdSave());
                         return dialog.result();
                     });
        ASSERT_TRUE(click(scene->cmdCharacterAdd()));
        expectAllAnswered();
        EXPECT_EQ(scene->lstCharacters()->model()->rowCount(), rows + 1);
        ASSERT_TRUE(clickTab(scene->window(), QStringLiteral("Dept. Notes")));
    };
    // The first row of the character's four: the general props note stands above it.
    const auto wardrobeRow = [&] {
        QAbstractItemModel* notes = scene->lstSceneCharacterNotes()->model();
        for (int row = 0; row < notes->rowCount(); ++row)
            if (notes->index(row, 1).data().toString() == LocalizedStrings::text("WARDROBE"))
                return row;
        return -1;
    };
    ASSERT_TRUE(click(scene->cmdSceneNext()));
    const QString secondNumber = scene->tfSceneNumber()->text();
    addCharacter(QStringLiteral("character-selector"));
    ASSERT_GE(wardrobeRow(), 0);
    ASSERT_TRUE(clickRow(scene->lstSceneCharacterNotes(), wardrobeRow(), 2));
    answerDialog(QString::fromLatin1(SmartListWindowController::WindowNibName), [this](QDialog& dialog) {
        auto& picker = static_cast<SmartListWindowController&>(dialog);
        typeInto(picker.tfCurrentlySelected(), QStringLiteral("Red coat"));
        step(&dialog, QStringLiteral("item-picker"));
        click(picker.cmdDone());
        return dialog.result();
    });
    ASSERT_TRUE(click(scene->cmdSelectItems()));
    expectAllAnswered();
    EXPECT_EQ(scene->lstSceneCharacterNotes()->model()->index(wardrobeRow(), 2).data().toString(),
              QStringLiteral("Red coat"));
    step(scene->window(), QStringLiteral("notes"));
    ASSERT_TRUE(click(scene->cmdScenePrevious()));
    EXPECT_EQ(scene->scene()->sceneID(), sceneID);
    addCharacter(QStringLiteral("character-selector-again"));
    answerDialog(QString::fromLatin1(ScenePickerWindowController::WindowNibName),
                 [this, secondNumber](QDialog& dialog) {
                     auto& picker = static_cast<ScenePickerWindowController&>(dialog);
                     step(&dialog, QStringLiteral("scene-picker"));
                     // The scenes sharing the character, in script order; the next one is chosen.
                     int row = -1;
                     for (int r = 0; r < picker.lstScenes()->rowCount(); ++r)
                         if (picker.lstScenes()->item(r, 0)->text() == secondNumber)
                             row = r;
                     EXPECT_GE(row, 0);
                     doubleClickRow(picker.lstScenes(), std::max(row, 0));
                     return dialog.result();
                 });
    ASSERT_TRUE(click(scene->cmdCopyFromScene()));
    expectAllAnswered();
    ASSERT_GE(wardrobeRow(), 0);
    EXPECT_EQ(scene->lstSceneCharacterNotes()->model()->index(wardrobeRow(), 2).data().toString(),
              QStringLiteral("Red coat"));
    EXPECT_EQ(
        fileRows(document, QStringLiteral("SELECT count(*) FROM tblSceneCharacterNote WHERE SceneID = %1 "
                                          "AND ItemsNotes = 'Red coat'")
                               .arg(sceneID))
            .value(0)
            .value(0)
            .toInt(),
        1);
    step(scene->window(), QStringLiteral("notes-copied"));
    ASSERT_TRUE(clickTab(scene->window(), QStringLiteral("Script")));

    // Next shows the following scene; omitting it, without shoot days, logs the cut today.
    ASSERT_TRUE(click(scene->cmdSceneNext()));
    const qint64 nextID = scene->scene()->sceneID();
    EXPECT_NE(nextID, sceneID);
    answerAlert(1, LocalizedStrings::text("MESSAGE92TITLE"));
    ASSERT_TRUE(click(scene->cmdOmit()));
    expectAllAnswered();
    EXPECT_EQ(stored("IncludedFlag", nextID).toInt(), 0);
    EXPECT_EQ(scene->cmdOmit()->text(), LocalizedStrings::text("INCLUDE"));
    step(scene->window(), QStringLiteral("omitted"));

    // Show Script brings the whole script forward; Done closes the scene.
    ASSERT_TRUE(click(scene->cmdShowScript()));
    EXPECT_NE(windowOf<FullScriptWindowController>(document), nullptr);
    scene->window()->activateWindow();
    settle();
    ASSERT_TRUE(click(scene->cmdDone()));
    EXPECT_EQ(windowOf<SceneWindowController>(document), nullptr);
}

// From the shot window's scene button to the scene's window, where the scene is credited in full
// on the day through the crediting window and then omitted on the day chosen in the day picker.
TEST_F(OnSetJourney, ASceneOpenedFromTheShotWindowCreditedAndOmittedOnTheDay)
{
    const Shooting day = shootingOnANewDay(QStringLiteral("1"));
    ASSERT_NE(day.shot, nullptr);
    auto* scenes = day.shot->outlet<QTableView>("lstScenesInShot");
    ASSERT_NE(scenes, nullptr);
    ASSERT_GE(scenes->model()->rowCount(), 1);
    ASSERT_TRUE(clickRow(scenes, 0, 2));
    auto* scene = windowOf<SceneWindowController>(day.document);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scene->window()));
    EXPECT_EQ(scene->tfSceneNumber()->text(), QStringLiteral("1"));
    const qint64 sceneID = scene->scene()->sceneID();
    const qint64 dayID = fileRows(day.document, QStringLiteral("SELECT max(ShootDayID) FROM tblShootDay"))
                             .value(0)
                             .value(0)
                             .toLongLong();
    step(scene->window(), QStringLiteral("from-the-shot"));

    // What remains is credited on the offered day; the scene is then complete.
    answerDialog(QStringLiteral("SceneCreditWindowController"), [this](QDialog& dialog) {
        answerAlert(2);
        click(&dialog, "cmdAddCredit");
        step(&dialog, QStringLiteral("credited"));
        click(&dialog, "cmdDone");
        return dialog.result();
    });
    ASSERT_TRUE(click(scene->cmdCreditScene()));
    expectAllAnswered();
    EXPECT_EQ(fileText(day.document, QStringLiteral("SELECT ShootDayID, FullyCreditedThisDay FROM "
                                                    "tblSceneCredited WHERE SceneID = %1")
                                         .arg(sceneID)),
              QStringList{QStringLiteral("%1 | 1").arg(dayID)});
    EXPECT_FALSE(scene->tfShootDayCredited()->text().isEmpty());
    EXPECT_EQ(scene->tfEighthsCredited()->text(), scene->tfScriptedEighths()->text());

    // Omitting asks, then the cut is logged on the day picked.
    answerAlert(1, LocalizedStrings::text("MESSAGE92TITLE"));
    answerDialog(QStringLiteral("SelectShootDayWindowController"), [this](QDialog& dialog) {
        auto* days = dialog.findChild<QAbstractItemView*>(QStringLiteral("lstShootDays"));
        if (days)
            clickRow(days, 0);
        step(&dialog, QStringLiteral("day-picker"));
        click(&dialog, "cmdSelect");
        return dialog.result();
    });
    ASSERT_TRUE(click(scene->cmdOmit()));
    expectAllAnswered();
    EXPECT_EQ(scene->cmdOmit()->text(), LocalizedStrings::text("INCLUDE"));
    EXPECT_EQ(
        fileText(day.document, QStringLiteral("SELECT ShootDayID FROM tblEighthsChanged WHERE ChangeType = 2 "
                                              "AND SceneNumber = '1'")),
        QStringList{QString::number(dayID)});
    step(scene->window(), QStringLiteral("omitted"));
    ASSERT_TRUE(click(scene->cmdDone()));
    day.shot->window()->close();
    settle();
}

// The lined script as paper: a take logged, a camera line drawn over the first scene's opening and a
// note on its action in the pane, then from the shoot-days window the scene chosen in Scenes Worked
// and Daily Reports > Lined Script Page of the Selected Scene, printed through the print dialog; then
// the day's Detailed Editor's Log from the same menu, and its facing and lined script into a file.
TEST_F(OnSetJourney, TheDaysLinedScriptFacingPagesAndDetailedEditorsLogFromDailyReports)
{
    const Shooting day = shootingOnANewDay(QStringLiteral("1"));
    ASSERT_NE(day.shot, nullptr);
    ShootDaysWindowController* days = day.days;
    ShotWindowController* shot = day.shot;
    const QString slate = shot->outlet<QLineEdit>("tfSHSlates")->text();

    ShotScriptViewController* pane = shot->shotScriptViewController();
    ASSERT_FALSE(shot->cameraLineViews().isEmpty());
    CameraLineViewView* column = shot->cameraLineViews().first()->view();
    const QList<ScriptTextView*>& parts = pane->scriptTextViews();
    // The pane's views hold the scene numbers too: the line's two ends are found by their text.
    const auto viewOf = [&](const QString& start) -> ScriptTextView* {
        const auto at = std::find_if(parts.cbegin(), parts.cend(), [&](const ScriptTextView* part) {
            return part->text().contains(start);
        });
        return at == parts.cend() ? nullptr : *at;
    };
    ScriptTextView* heading = viewOf(QStringLiteral("INT. FARMHOUSE"));
    ScriptTextView* speech = viewOf(QStringLiteral("He said"));
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(speech, nullptr);
    const auto beside = [&](const ScriptTextView* part) {
        return QPoint(3, column->mapFromGlobal(part->mapToGlobal(QPoint(0, part->height() / 2))).y());
    };
    for (const auto& [button, part] : {std::pair{"cmdOnCamera", heading}, std::pair{"cmdEndLine", speech}}) {
        const char* const choice = button;
        answerDialog(QStringLiteral("CameraLineSelectorWindowController"), [this, choice](QDialog& dialog) {
            click(&dialog, choice);
            return dialog.result();
        });
        ASSERT_TRUE(clickAt(column, beside(part)));
    }
    expectAllAnswered();
    const auto found = std::find_if(parts.cbegin(), parts.cend(), [](const ScriptTextView* part) {
        return part->text().startsWith(QStringLiteral("Morning light"));
    });
    ASSERT_NE(found, parts.cend());
    ScriptTextView* action = *found;
    const qsizetype word = action->text().indexOf(QStringLiteral("light"));
    ASSERT_TRUE(clickAt(action, (action->positionOfCharacter(word + 1) + QPointF(2, 6)).toPoint(), true));
    ASSERT_TRUE(click(shot->window(), "cmdActionNote"));
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("Hanna turns early"));
    ASSERT_TRUE(click(shot->window(), "tvSHTakeComments"));
    step(shot->window(), QStringLiteral("lined"));
    // The line runs from the heading into the speech.
    EXPECT_EQ(
        fileText(day.document, QStringLiteral("SELECT m.LineType, substr(p.ScriptText, 1, 13) FROM "
                                              "tblCameraLinePart m JOIN tblScriptPart p ON "
                                              "p.ScriptPartID = m.ScriptPartIDStart ORDER BY m.yStart")),
        (QStringList{QStringLiteral("1 | INT. FARMHOUS"), QStringLiteral("4 | He said he wo")}));
    ASSERT_TRUE(logTake(shot, QStringLiteral("Clean"), true));
    expectAllAnswered();
    shot->window()->close();
    settle();

    // Without a scene chosen the item prints nothing; with scene 1 chosen, its first page.
    ASSERT_TRUE(clickTab(days->window(), QStringLiteral("Scenes Worked")));
    ASSERT_GE(days->lstScenesFixed()->model()->rowCount(), 1);
    ASSERT_TRUE(clickRow(days->lstScenesFixed(), 0));
    step(days->window(), QStringLiteral("scene-chosen"));
    const QString pdf = documentsFolder() + QStringLiteral("/Lined Script.pdf");
    answerPrintDialog(pdf);
    ASSERT_TRUE(
        choose(days->window(), QStringLiteral("Daily Reports > Lined Script Page of the Selected Scene")));
    expectAllAnswered();
    step(days->window(), QStringLiteral("after-printing-lined-page"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString kept = keep(pdf);
    EXPECT_TRUE(poppler::pdfInfo(kept).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString page = poppler::text(kept).simplified();
    // The scene's text, its camera line's label (slate and take 1 reads the slate alone) and the note
    // in the margin with the take it was made on.
    for (const QString& shown : {QStringLiteral("INT. FARMHOUSE KITCHEN - DAY"),
                                 QStringLiteral("Morning light"), QStringLiteral("HANNA"), slate,
                                 QStringLiteral("Hanna turns early"), QStringLiteral("The Long Road")})
        EXPECT_TRUE(page.contains(shown, Qt::CaseInsensitive)) << shown.toStdString() << "\n"
                                                               << page.toStdString();
    // The line is drawn: a dark run down one column of the page, longer than any glyph.
    const QImage drawn = pdfPage(kept);
    ASSERT_FALSE(drawn.isNull());
    int longest = 0;
    for (int x = 0; x < drawn.width(); ++x)
        for (int y = 0, run = 0; y < drawn.height(); ++y) {
            run = qGray(drawn.pixel(x, y)) < 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    EXPECT_GT(longest, 40);

    // The day's Detailed Editor's Log from the same menu, a PDF opened for the user a moment later:
    // the take under its scene, with the day.
    QList<QUrl> opened;
    UrlOpener::setUrlHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    const auto openedFile = [&]() -> QString {
        if (!waitUntil([&] { return !opened.isEmpty(); }, 5000))
            return QString();
        return opened.takeFirst().toLocalFile();
    };
    ASSERT_TRUE(choose(days->window(), QStringLiteral("Daily Reports > Detailed Editor's Log")));
    expectAllAnswered();
    const QString log = openedFile();
    UrlOpener::setUrlHandler({});
    ASSERT_TRUE(QFileInfo::exists(log)) << log.toStdString();
    const QString logPage = poppler::text(keep(log)).simplified();
    for (const QString& shown : {QStringLiteral("DETAILED EDITOR'S LOG"), slate, QStringLiteral("Day: ")})
        EXPECT_TRUE(logPage.contains(shown)) << shown.toStdString() << "\n" << logPage.toStdString();

    // The facing and lined script of the day, opened for the user: the facing page of script page 1
    // with the take, then the lined page it faces.
    UrlOpener::setUrlHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    ASSERT_TRUE(choose(days->window(), QStringLiteral("Daily Reports > Facing Pages and Lined Script")));
    expectAllAnswered();
    const QString facing = openedFile();
    UrlOpener::setUrlHandler({});
    ASSERT_TRUE(QFileInfo::exists(facing)) << facing.toStdString();
    const QString both = keep(facing);
    const auto pageOf = [&](int number) { return poppler::pageText(both, number).simplified(); };
    const QString first = pageOf(1);
    EXPECT_TRUE(first.contains(QStringLiteral("SCRIPT FACING PAGE"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("1 (1 of 1)"))) << first.toStdString();
    EXPECT_TRUE(first.contains(slate)) << first.toStdString();
    const QString second = pageOf(2);
    EXPECT_TRUE(second.contains(QStringLiteral("INT. FARMHOUSE KITCHEN - DAY"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Hanna turns early"))) << second.toStdString();
}
