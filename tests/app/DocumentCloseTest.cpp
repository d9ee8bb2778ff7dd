// Closing a production: the question, the walk over the document's other windows, the ordered
// teardown, and a connection that will not close.
#include "AppTestSupport.h"
#include "app/Document.h"
#include "platform/widgets/WindowController.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QPointer>
#include <QWidget>

#include <sqlite3.h>

namespace
{

// Gives the document one more window of the kind the closing walk must deal with. The name goes on
// the widget, not the controller, because the closing order is recorded by widget name. Callers
// get a plain pointer and do not delete it.
WindowController* attachTestWindow(Document* document, const QString& name)
{
    auto* controller = new WindowController(QStringLiteral("TestWindowController"));
    auto* window = new QWidget;
    window->setObjectName(name);
    controller->setWindow(window);
    document->addWindowController(controller);
    controller->showWindow();
    return controller;
}

} // namespace

using DocumentCloseTest = AppTest;

TEST_F(DocumentCloseTest, NoOrReturnKeepsTheProductionOpen)
{
    Document* document = open(makeProduction(QStringLiteral("Keep.corvina")));
    ASSERT_NE(document, nullptr);
    // Answers are queued before the action that asks for them. They count buttons from 1, so 1 is
    // "No" here, which is also the default button and so stands for Return as well.
    answerAlerts({1});
    document->window()->close();
    settle();

    // Fatal, because the reference below needs a first alert to point at.
    ASSERT_EQ(alerts().size(), 1);
    const AlertRequest& question = alerts().constFirst();
    EXPECT_EQ(question.title, QStringLiteral("Close Production"));
    EXPECT_EQ(question.message, QStringLiteral("Are you sure you want to close this production?"));
    EXPECT_EQ(question.button1Caption, QStringLiteral("No"));
    EXPECT_EQ(question.button2Caption, QStringLiteral("Yes"));
    EXPECT_EQ(question.defaultButton, 1);
    ASSERT_EQ(app().documents().size(), 1);
    EXPECT_TRUE(document->window()->isVisible());
    EXPECT_NE(document->currentProduction(), nullptr);
}

// The checks come in two stages: a handler on aboutToCloseConnection looks at the store while the
// connection still exists, and the lines after settle look at what is left once the document has
// gone.
TEST_F(DocumentCloseTest, YesClosesEveryOtherWindowThenTearsTheStoreDownInOrder)
{
    const QString path = makeProduction(QStringLiteral("Close.corvina"), [](sqlite3* db) {
        testdb::insertRow(db, QStringLiteral("tblScene"),
                          {{QStringLiteral("SceneNumber"), QStringLiteral("1")}});
        testdb::insertRow(db, QStringLiteral("tblScene"),
                          {{QStringLiteral("SceneNumber"), QStringLiteral("2")}});
    });
    // A QPointer turns null when the document is deleted, which is how the end of the test can
    // tell without touching freed memory.
    QPointer<Document> document = open(path);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->scenes().size(), 2);

    WindowController* first = attachTestWindow(document, QStringLiteral("first"));
    WindowController* second = attachTestWindow(document, QStringLiteral("second"));
    WindowController* third = attachTestWindow(document, QStringLiteral("third"));
    // The first window closes the third as it closes, so the walk over the list starts again.
    QStringList closingOrder;
    for (WindowController* controller : {first, second, third})
        QObject::connect(controller, &WindowController::windowWillClose,
                         [&closingOrder](WindowController* c) { closingOrder << c->window()->objectName(); });
    // Connected after the recorder above, and Qt calls handlers in the order of connection, so
    // "first" is noted before the third window closes and notes itself. With third as the context
    // object, the connection ends when that controller is destroyed.
    QObject::connect(first, &WindowController::windowWillClose, third, [third] { third->close(); });

    // Guards against a signal that never comes: the handler's expectations would then not run, and
    // nothing else would show it.
    bool checkedTeardown = false;
    QObject::connect(document, &Document::aboutToCloseConnection, [&] {
        sqlite3* db = document->database();
        Production* production = document->currentProduction();
        checkedTeardown = true;
        EXPECT_EQ(closingOrder.size(), 3) << "the other windows close before the store goes";
        EXPECT_TRUE(document->scenes().isEmpty());
        EXPECT_TRUE(production->scenes().isEmpty());
        EXPECT_TRUE(production->scriptRevisions().isEmpty());
        // A fatal check inside the handler leaves only the handler, not the test. It stands before
        // the lines that go through the pointer.
        ASSERT_NE(production->pickLists(), nullptr);
        EXPECT_TRUE(production->pickLists()->defaultSettings().isEmpty());
        EXPECT_TRUE(production->pickLists()->units().isEmpty());
        EXPECT_EQ(production->pickLists()->production(), nullptr);
        // Asked with a null statement, SQLite returns the first one still prepared on the
        // connection, so null means none is left. An open statement would make the later close
        // fail, as the next test shows.
        EXPECT_EQ(sqlite3_next_stmt(db, nullptr), nullptr) << "a prepared statement is still open";
    });

    answerAlerts({2});
    document->window()->close();
    settle();

    EXPECT_TRUE(checkedTeardown);
    // The walk closes first, whose handler closes third, and then goes on to second, so each name
    // appears once and none is closed twice.
    EXPECT_EQ(closingOrder,
              (QStringList{QStringLiteral("first"), QStringLiteral("third"), QStringLiteral("second")}));
    EXPECT_EQ(alerts().size(), 1) << "only the closing question";
    EXPECT_TRUE(document.isNull());
    EXPECT_TRUE(app().documents().isEmpty());

    // The file is free at once.
    Document* again = open(path);
    ASSERT_NE(again, nullptr);
    // Both scenes come back, so emptying the lists during teardown cleared memory only and left
    // the rows in the file.
    EXPECT_EQ(again->scenes().size(), 2);
}

TEST_F(DocumentCloseTest, AConnectionThatWillNotCloseIsReportedAndTheDocumentStillGoes)
{
    QPointer<Document> document = open(makeProduction(QStringLiteral("Busy.corvina")));
    Document* other = open(makeProduction(QStringLiteral("Other.corvina")));
    ASSERT_NE(document, nullptr);
    ASSERT_NE(other, nullptr);
    // Something outside the store keeps a statement open on the connection.
    sqlite3_stmt* leftOpen = nullptr;
    // Preparing is enough to block the close; the statement never has to be stepped. It stays open
    // until the finalize further down.
    ASSERT_EQ(sqlite3_prepare_v2(document->database(), "SELECT 1", -1, &leftOpen, nullptr), SQLITE_OK);

    // Closing the document directly skips the question that closing its window asks, so the one
    // alert expected below is the error.
    document->close();
    settle();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().constFirst().title, QStringLiteral("Database Error"));
    // The part in inner quotes is SQLite's own text for a close refused because of open
    // statements; the words around it are the program's.
    EXPECT_EQ(
        alerts().constFirst().message,
        QStringLiteral("Error: failed to close database with message 'unable to close due to unfinalized "
                       "statements or unfinished backups'."));
    EXPECT_EQ(alerts().constFirst().button1Caption, QStringLiteral("OK"));
    EXPECT_TRUE(document.isNull());
    EXPECT_EQ(app().documents(), (QList<Document*>{other}));
    // The test prepared this statement and has to release it. A refused close does not free
    // statements, so the pointer is still valid after the document has gone.
    sqlite3_finalize(leftOpen);

    // The other production goes on working.
    other->currentProduction()->setMovieTitle(QStringLiteral("Still here"));
    EXPECT_TRUE(other->currentProduction()->save());
}

TEST_F(DocumentCloseTest, QuittingClosesEveryProductionInOrderWithoutTheQuestion)
{
    Document* first = open(makeProduction(QStringLiteral("One.corvina")));
    Document* second = open(makeProduction(QStringLiteral("Two.corvina")));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    int tornDown = 0;
    // Each handler copies its own document pointer but shares the counter by reference, so a count
    // of 2 means that each document's teardown was reached with no statement left open.
    for (Document* document : {first, second})
        QObject::connect(document, &Document::aboutToCloseConnection, [&tornDown, document] {
            ++tornDown;
            EXPECT_EQ(sqlite3_next_stmt(document->database(), nullptr), nullptr);
        });

    app().closeAllDocuments();
    settle();
    EXPECT_EQ(tornDown, 2);
    // The same open documents would each bring up the closing question if their windows were
    // closed and not the whole set through the application.
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_TRUE(app().documents().isEmpty());
}
