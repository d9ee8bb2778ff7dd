// The production window's layout at the sizes a user meets: whole statistics at the minimum size,
// the frozen column beside the data columns, one vertical scrollbar, the divider, the keyboard's
// way out of the table, the images, and the alerts' keys and place.
#include "AppTestSupport.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "support/TestDatabases.h"
#include "ui/AlertWindowController.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

#include <sqlite3.h>

namespace
{

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// A production whose statistics run wide: many long scenes, some shot.
void fillLongScenes(sqlite3* db)
{
    // One transaction for the whole fill, since otherwise each of the 240 inserts would be
    // committed to disk by itself.
    testdb::exec(db, key("BEGIN"));
    testdb::exec(db, key("UPDATE tblProduction SET MovieTitle = 'The Long Night of the Second Unit'"));
    testdb::insertRow(db, key("tblScriptRevision"), {{key("Description"), key("White")}});
    // Every seventh number gets a letter: 101A, 102, ..., 107, 108A. ScriptedEighths runs from 13
    // to 42 and starts again every 30 scenes, which adds up to 6600 over the 240 rows and makes
    // the totals long.
    for (int i = 0; i < 240; ++i)
        testdb::insertRow(
            db, key("tblScene"),
            {{key("SceneNumber"), QString(QString::number(101 + i) + (i % 7 == 0 ? key("A") : QString()))},
             {key("CurrentVersionFlag"), 1},
             {key("IncludedFlag"), 1},
             {key("ScriptedEighths"), 13 + i % 30},
             {key("EstimatedRunningTime"), 3599},
             {key("Slug"), key("INT. THE LONG CORRIDOR OF THE OLD HOTEL - NIGHT")},
             {key("SortOrder"), i + 1}});
    testdb::exec(db, key("COMMIT"));
}

} // namespace

class ProductionWindowLayoutTest : public AppTest
{
protected:
    // Shows the window and lets its events run, so that the layout has sizes to measure. Null when
    // the file did not open, which callers must check.
    Document* openLong()
    {
        Document* document = open(makeProduction(key("Layout.corvina"), fillLongScenes));
        if (document) {
            document->window()->show();
            QApplication::processEvents();
        }
        return document;
    }

    // The first round delivers the resize; the second handles events that the first one posted,
    // such as further layout requests. Measuring after one round could read old sizes.
    static void resizeTo(Document* document, const QSize& size)
    {
        document->window()->resize(size);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(ProductionWindowLayoutTest, ScreenshotsAtTheSizesUsersMeet)
{
    Document* document = openLong();
    ASSERT_NE(document, nullptr);
    QWidget* window = document->window();
    // Takes the larger of the two in each direction: a hint of 900 x 500 and a set minimum of 800
    // x 600 give 900 x 600. A minimum that was never set is 0 x 0 and changes nothing.
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    // The whole window fits a small laptop screen.
    EXPECT_LE(minimum.width(), 1280);
    EXPECT_LE(minimum.height(), 720);

    // Saving a picture does not create its directory, so that has to exist first.
    QDir().mkpath(key(CORVINA_SCREENSHOT_DIR));
    struct Size {
        const char* name;
        QSize size;
    };
    for (const Size& s : {Size{"minimum", minimum}, Size{"1280x800", QSize(1280, 800)},
                          Size{"1600x1000", QSize(1600, 1000)}}) {
        SCOPED_TRACE(s.name);
        resizeTo(document, s.size);
        // The directory is a string macro, joined to the literal after it when compiled.
        const QString file = key(CORVINA_SCREENSHOT_DIR "/production-window-") + key(s.name) + key(".png");
        EXPECT_TRUE(window->grab().save(file));

        // The frozen scene column keeps its width; the data columns take the room.
        DualTableViewScrollView* frozen = document->lstScenesCurrentScenes();
        DualTableViewScrollView* data = document->lstScenesCurrent();
        EXPECT_LE(frozen->width(), 120);
        EXPECT_GT(data->width(), frozen->width() * 3);
        // One vertical scrollbar for the two tables.
        EXPECT_FALSE(frozen->verticalScrollBar()->isVisible());
        // With 240 scenes no size in the list has room for every row, so the data table must show
        // its scrollbar.
        EXPECT_TRUE(data->verticalScrollBar()->isVisible());
        // The rows of both tables stay side by side when the data table scrolls.
        data->verticalScrollBar()->setValue(data->verticalScrollBar()->maximum());
        // Lets anything still queued by the scrolling run before the two positions are compared.
        QApplication::processEvents();
        EXPECT_EQ(frozen->verticalScrollBar()->value(), data->verticalScrollBar()->value());
        // Back to the top, so that the next size's picture starts at the first scene.
        data->verticalScrollBar()->setValue(0);
    }
}

TEST_F(ProductionWindowLayoutTest, EveryStatisticShowsItsWholeValueAtTheMinimumSize)
{
    Document* document = openLong();
    ASSERT_NE(document, nullptr);
    QWidget* window = document->window();
    resizeTo(document, window->minimumSizeHint().expandedTo(window->minimumSize()));
    for (QLineEdit* field : document->statisticFields()) {
        SCOPED_TRACE(field->objectName().toStdString());
        // An empty field would pass the width check below without proving anything.
        ASSERT_FALSE(field->text().isEmpty());
        // The width of the text alone in the field's own font: a value 70 wide needs contents of
        // at least 78 to pass.
        const int needed = field->fontMetrics().horizontalAdvance(field->text());
        // The frame and the text margins take a few pixels of the contents.
        EXPECT_LE(needed + 8, field->contentsRect().width()) << field->text().toStdString();
        // The value reads from its start.
        EXPECT_EQ(field->cursorPosition(), 0);
    }
}

TEST_F(ProductionWindowLayoutTest, TheDividerMovesAndIsKeptTabLeavesTheTableAndTheImagesShow)
{
    Document* document = openLong();
    ASSERT_NE(document, nullptr);
    resizeTo(document, QSize(1280, 800));
    QSplitter* splitter = document->splitScenesStatistics();
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    // The sizes leave out the handle, so their sum is what the two panes can share, and giving 420
    // to the second leaves the rest to the first.
    const QList<int> before = splitter->sizes();
    const int total = before.at(0) + before.at(1);
    splitter->setSizes({total - 420, 420});
    // QSplitter emits this only when the handle is dragged, not from setSizes, so the signal that
    // tells of a user's move is sent by hand.
    emit splitter->splitterMoved(total - 420, 1);
    // Read back because the splitter may adjust the sizes asked for to what its panes allow; the
    // later comparison uses this result and not 420.
    const QList<int> moved = splitter->sizes();
    document->close();
    settle();

    Document* again = openLong();
    ASSERT_NE(again, nullptr);
    // The same window size as before, because a different one would share out the panes anew and
    // make the comparison meaningless.
    resizeTo(again, QSize(1280, 800));
    EXPECT_EQ(again->splitScenesStatistics()->sizes().at(1), moved.at(1));

    // Tab moves from the table to the buttons, not from cell to cell.
    again->window()->activateWindow();
    again->lstScenesCurrent()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(again->lstScenesCurrent()->tabKeyNavigation());
    QTest::keyClick(again->lstScenesCurrent(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), again->lstScenesCurrent());

    // The lock image, the button that names what it does, and the window icon.
    EXPECT_FALSE(QPixmap(key(":/images/Locked.png")).isNull());
    EXPECT_FALSE(QPixmap(key(":/images/Unlocked.png")).isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(again->imgTitleLock()->pixmap().isNull());
    auto* lock = again->window()->findChild<QAbstractButton*>(key("cmdTitleLock"));
    EXPECT_EQ(lock->text(), key("Unlock"));
    // The caption names the next action and the image the present state, so after the click they
    // read as opposites: the button says Lock while the image is called Unlocked.
    lock->click();
    EXPECT_EQ(lock->text(), key("Lock"));
    EXPECT_EQ(again->imgTitleLock()->accessibleName(), key("Unlocked"));
}

TEST_F(ProductionWindowLayoutTest, EscapeAndCloseAnswerTheAlertsCancelButtonAndAlertsSitOverTheirWindow)
{
    // The captions are in the order of the alert's buttons. The answer is the number of the
    // expected button counted from 1, or 0 when neither Escape nor closing may dismiss the alert.
    // So {Yes, No} expects 2, and the same pair the other way round expects 1.
    struct Case {
        const char* name;
        QStringList captions;
        int answer;
    };
    const QString no = LocalizedStrings::text("NO");
    const QString yes = LocalizedStrings::text("YES");
    const Case cases[] = {
        {"question", {no, yes, QString()}, 1},
        {"yes first", {key("Yes"), key("No"), QString()}, 2},
        {"notice", {LocalizedStrings::text("OK"), QString(), QString()}, 1},
        {"quit or go on",
         {LocalizedStrings::text("QUIT"), LocalizedStrings::text("SETFRESHCOPY"), QString()},
         1},
        {"no cancel", {key("Replace"), key("Keep Both"), QString()}, 0},
    };
    // Each case runs twice, since Escape arrives as a key and closing as a close event, and both
    // must end in the same answer.
    for (const bool byClose : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byClose ? " closed" : " escaped"));
            AlertWindowController alert(key("AlertWindowController"), key("Delete Scene"), key("Sure?"),
                                        c.captions.at(0), c.captions.at(1), c.captions.at(2), 1);
            // A new QDialog already has the result 0, so -1 is set to tell an alert that was never
            // answered from one that ended with a result.
            alert.setResult(-1);
            alert.show();
            QApplication::processEvents();
            if (byClose)
                alert.close();
            else
                QTest::keyClick(&alert, Qt::Key_Escape);
            QApplication::processEvents();
            // Replace and Keep Both offer no way to back out, so the alert must stay open and its
            // result must still be -1.
            if (c.answer == 0) {
                EXPECT_TRUE(alert.isVisible());
                EXPECT_EQ(alert.result(), -1);
            } else {
                EXPECT_FALSE(alert.isVisible());
                EXPECT_EQ(alert.result(), c.answer);
            }
        }

    // An alert opens centred over its window, wherever the last one was left.
    UserDefaults::setValue(key(AlertWindowController::FrameKey), QRect(0, 0, 420, 160));
    // Declared before the alert that is given its address, so that it is destroyed after it.
    QWidget owner;
    // Inside the screen, away from its middle.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Set off from the centre on purpose. On a 1920 x 1080 area it starts at 640, 270 and measures
    // 1280 x 810, so its centre is near 1280, 675 while the screen's is near 960, 540; an alert
    // centred on the screen would miss by about 455.
    owner.setGeometry(screen.left() + screen.width() / 3, screen.top() + screen.height() / 4,
                      screen.width() * 2 / 3, screen.height() * 3 / 4);
    owner.show();
    AlertWindowController alert(key("AlertWindowController"), key("Delete Scene"), key("Sure?"), no, yes,
                                QString(), 1, &owner);
    EXPECT_EQ(alert.windowModality(), Qt::WindowModal);
    alert.show();
    QApplication::processEvents();
    const QPoint offset = alert.frameGeometry().center() - owner.frameGeometry().center();
    // manhattanLength adds the two distances, so the centres may differ by 4 in all, which leaves
    // room for rounding when halves are taken.
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
}

TEST_F(ProductionWindowLayoutTest, AtScaleFactorTwoTheMinimumSizeFitsA1600By1000Screen)
{
    // This variable tells the two roles apart: without it the test starts a child, and with it the
    // test runs the checks, so the child does not start another.
    const char* const childMark = "CORVINA_LAYOUT_AT_SCALE_TWO";
    if (!qEnvironmentVariableIsSet(childMark)) {
        // The scale factor is read once, when the application starts: the checks run in a child
        // of this test program started at that scale.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        environment.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(environment);
        // Error output is merged in, so the failure messages below show all that the child
        // printed.
        child.setProcessChannelMode(QProcess::MergedChannels);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The child is this same program, narrowed by the filter to this one test by its own suite
        // and test name.
        child.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=%1.%2")
                 .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
        // Waits up to two minutes; it also answers false when the child could not be started.
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // An exit code of 0 would also come from a filter that matched no test, so the summary
        // must say that one test passed.
        EXPECT_TRUE(output.contains(key("[  PASSED  ] 1 test"))) << output.toStdString();
        // The parent stops here, as its own scale was fixed at its start and the checks below hold
        // only at scale 2.
        return;
    }

    // Both states are measured because the read-only window shows an additional label, which may
    // need room of its own.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        const QString path = makeProduction(key(readOnly ? "ScaleReadOnly.corvina" : "Scale.corvina"),
                                            [readOnly](sqlite3* db) {
                                                // fillLongScenes ends its transaction before the
                                                // lock is set, so this update is committed by
                                                // itself.
                                                fillLongScenes(db);
                                                if (readOnly)
                                                    testdb::exec(db, key("UPDATE tblProduction SET "
                                                                         "ProjectLockedForSync = 1"));
                                            });
        Document* document = open(path);
        ASSERT_NE(document, nullptr);
        QWidget* window = document->window();
        window->show();
        QApplication::processEvents();
        // The limits below are in points and mean a 1600 x 1000 screen only at this ratio, so
        // there is no use in going on without it.
        ASSERT_EQ(window->devicePixelRatio(), 2.0);
        EXPECT_EQ(document->lblReadOnly()->isVisibleTo(window), readOnly);

        // A 1600 x 1000 screen at scale 2 offers 800 x 500 points; the title bar and a desktop
        // panel take up to 60 of them.
        const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
        EXPECT_LE(minimum.width(), 800);
        // 500 points less the 60 for the title bar and panel leaves 440.
        EXPECT_LE(minimum.height(), 440);

        resizeTo(document, minimum);
        QDir().mkpath(key(CORVINA_SCREENSHOT_DIR));
        const QPixmap shot = window->grab();
        // Shows that the picture was taken at double density and not scaled up from single pixels.
        EXPECT_EQ(shot.devicePixelRatio(), 2.0);
        EXPECT_TRUE(shot.save(key(CORVINA_SCREENSHOT_DIR "/production-window-scale-2-minimum") +
                              (readOnly ? key("-read-only") : QString()) + key(".png")));
        // Whole statistics, the buttons and the lists' rows at that size too.
        for (QLineEdit* field : document->statisticFields()) {
            SCOPED_TRACE(field->objectName().toStdString());
            // Text and field are both measured in points, so the same 8 spare ones apply here as
            // at scale 1.
            EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()) + 8,
                      field->contentsRect().width());
            EXPECT_TRUE(field->isVisible());
            // A whole line of text inside the frame.
            EXPECT_GE(field->height(), field->fontMetrics().height() + 4);
        }
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            // findChildren also reaches into dialogs and other windows that belong to this one, so
            // the window of each button is compared as well. Hidden buttons have no width worth
            // checking.
            if (button->isVisibleTo(window) && button->window() == window) {
                // A button narrower than its minimum hint would cut off its caption.
                EXPECT_GE(button->width(), button->minimumSizeHint().width())
                    << button->objectName().toStdString();
            }
        }
        // Room for at least four scene rows: with rows 24 high, the viewport must be 96 or more.
        EXPECT_GE(document->lstScenesCurrent()->viewport()->height(),
                  4 * document->lstScenesCurrent()->verticalHeader()->defaultSectionSize());
        // Closed before the next pass, so that only one production window is open while sizes are
        // measured.
        document->close();
        settle();
    }
}
