/*
 * Drives the program's own windows from a new production to a logged take, each helper handing
 * back the window the next one works on. shootingOnANewDay chains productionWithScript,
 * newShootDay and startShooting, and logTake then works on the shot window that results. Answers
 * for panels, dialogs and alerts are registered before the click that raises them, so those lines
 * cannot trade places. The file helpers stand apart from the windows: fileRows runs one query on
 * the production's file, and fileText and fileValue reshape its rows.
 */
#include "OnSetRoad.h"

#include "app/Document.h"
#include "revisions/PDFImportWindowController.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "shootdays/ShootDaysWindowController.h"
#include "shotlog/ClipNotesWindowController.h"
#include "shotlog/ShotWindowController.h"
#include "support/TestDatabases.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <sqlite3.h>

namespace journey
{

QList<QVariantList> OnSetRoad::fileRows(const Document* document, const QString& sql)
{
    // Opened and closed again for each query, so no connection of the test's lingers on the file
    // while the program goes on using it.
    sqlite3* db = testdb::open(document->thisFileName(), true);
    const QList<QVariantList> rows = testdb::rows(db, sql);
    testdb::close(db);
    return rows;
}

QStringList OnSetRoad::fileText(const Document* document, const QString& sql)
{
    QStringList texts;
    for (const QVariantList& row : fileRows(document, sql)) {
        QStringList values;
        for (const QVariant& value : row)
            values << value.toString();
        // A row holding 14B and 2 becomes "14B | 2"; a value without a text form leaves an empty
        // place between the separators.
        texts << values.join(QStringLiteral(" | "));
    }
    return texts;
}

QVariant OnSetRoad::fileValue(const Document* document, const QString& sql)
{
    // Both lookups fall back to a default, so a query without rows gives an invalid QVariant
    // instead of an out-of-range access.
    return fileRows(document, sql).value(0).value(0);
}

ScriptRevisionsWindowController* OnSetRoad::importScript(Document* document, const Screenplay& script)
{
    if (!choose(document->window(), QStringLiteral("Production > Script Revisions")))
        return nullptr;
    auto* revisions = windowOf<ScriptRevisionsWindowController>(document);
    if (!revisions) {
        ADD_FAILURE() << "Production > Script Revisions opened no window";
        return nullptr;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(revisions->window()));
    if (!click(revisions->cmdRevisionAdd()))
        return nullptr;
    QLineEdit* editor = nullptr;
    // The description editor is found through the keyboard focus. The cast stays null while
    // anything but a line edit has the focus, so the wait goes on for up to three seconds.
    if (!waitUntil([&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())); }, 3000)) {
        ADD_FAILURE() << "Add left no description to type";
        return nullptr;
    }
    QTest::keyClicks(editor, QStringLiteral("white"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();

    answerPanel(script.path);
    answerDialog(QString::fromLatin1(PDFImportWindowController::WindowNibName), [this](QDialog& dialog) {
        auto& sheet = static_cast<PDFImportWindowController&>(dialog);
        typeInto(sheet.tfPage(), QStringLiteral("2"), false);
        click(sheet.cmdProceed());
        // Read after the click on Proceed, so the answer is the result the sheet itself was left
        // with.
        return dialog.result();
    });
    answerDialog(QStringLiteral("FullScriptWindowController"), [this](QDialog& dialog) {
        click(&dialog, "cmdProceed");
        return dialog.result();
    });
    answerAlert(1);
    // Counted before the click, since the import may already raise its alert inside it. With two
    // alerts so far, the wait below ends at the third, so an earlier alert cannot pass for the
    // closing one.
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

Document* OnSetRoad::productionWithScript()
{
    const Screenplay script = writeScreenplay(documentsFolder());
    Document* document = newProduction(QStringLiteral("The Long Road.corvina"));
    if (!document)
        return nullptr;
    ScriptRevisionsWindowController* revisions = importScript(document, script);
    if (!revisions || !click(revisions->cmdDone()))
        return nullptr;
    expectAllAnswered();
    return document;
}

ShootDaysWindowController* OnSetRoad::newShootDay(Document* document)
{
    if (!choose(document->window(), QStringLiteral("Production > Shoot Days")))
        return nullptr;
    auto* days = windowOf<ShootDaysWindowController>(document);
    if (!days) {
        ADD_FAILURE() << "Production > Shoot Days opened no window";
        return nullptr;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(days->window()));
    if (!click(days->window(), "cmdShootDayAdd"))
        return nullptr;
    return days;
}

ShotWindowController* OnSetRoad::startShooting(Document* document, ShootDaysWindowController* days,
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
    auto* slate = shot->outlet<QLineEdit>("tfSHSlates");
    // An empty slate counts as a failure because the next step types the proposal back over
    // itself, which keeps whatever the program suggested.
    if (!slate || slate->text().isEmpty()) {
        ADD_FAILURE() << "the new shot proposes no slate";
        return nullptr;
    }
    if (!typeInto(slate, slate->text()) || !typeInto(shot->outlet<QLineEdit>("tfSHSceneNumber"), scene))
        return nullptr;
    if (!click(shot->window(), "cmdAddCameraToShot"))
        return nullptr;
    return shot;
}

OnSetRoad::Shooting OnSetRoad::shootingOnANewDay(const QString& scene)
{
    // Pinned before anything is created, so the production, the day and its takes all start from
    // the same 8:00.
    pinClock(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
    Shooting day;
    day.document = productionWithScript();
    // A null from one step skips those after it, so a shot that is not null means the document and
    // the days window are there too.
    day.days = day.document ? newShootDay(day.document) : nullptr;
    day.shot = day.days ? startShooting(day.document, day.days, scene) : nullptr;
    return day;
}

bool OnSetRoad::logTake(ShotWindowController* shot, const QString& note, bool circle)
{
    // From a clock pinned at 8:00:00, the first take rolls at 8:00:20 and is cut at 8:00:50. The
    // same button does both, so the note has to be typed between the two clicks.
    advanceClock(20);
    if (!click(shot->window(), "cmdRollTake"))
        return false;
    if (!typeInto(shot->outlet<QTextEdit>("tvSHTakeComments"), note, false))
        return false;
    advanceClock(30);
    answerDialog(QString::fromLatin1(ClipNotesWindowController::WindowNibName),
                 [this, circle](QDialog& dialog) {
                     auto& notes = static_cast<ClipNotesWindowController&>(dialog);
                     // Without circle the status is left as the dialog opened with it.
                     if (circle)
                         click(notes.segStatus()->button(1));
                     click(notes.cmdDone());
                     return int(QDialog::Accepted);
                 });
    return click(shot->window(), "cmdRollTake");
}

} // namespace journey
