/*
 * Writes a production's rows through a ScriptFixture, has the application open the finished file,
 * and works the script revisions window on top of it. The order is fixed: openProduction lets the
 * caller's callback fill the fixture, closes the fixture's hold on the file and only then opens it
 * as a document, from which the window is opened. m_document and m_fixture carry the state between
 * these steps, so value and rows need a document that has been opened. The free functions build
 * rows and check pictures without touching that state.
 */
#include "RevisionsTestSupport.h"

#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/WindowController.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "script/ScriptRevisionListModel.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace revisionstest
{

QString key(const char* text)
{
    return QString::fromUtf8(text);
}

// The parameter hides the function key() inside this body, so a literal cannot be wrapped with it
// here.
QString text(const char* key)
{
    return LocalizedStrings::text(key);
}

qint64 addRevision(ScriptFixture& fixture, const char* description, const char* storedImportDate)
{
    // With no date given the column receives "0001-01-01 00:00:00" instead of NULL; that stored
    // value is what makes a revision count as open.
    return fixture.add(
        key("tblScriptRevision"),
        {{key("Description"), key(description)},
         {key("RevisionDate"), key("2024-03-01 00:00:00")},
         {key("ImportDate"), key(storedImportDate ? storedImportDate : "0001-01-01 00:00:00")}});
}

qint64 addVersion(ScriptFixture& fixture, const char* number, qint64 revisionID, bool current,
                  qint64 sortOrder, bool included)
{
    return fixture.add(key("tblScene"), {{key("SceneNumber"), key(number)},
                                         {key("ScriptRevisionID"), revisionID},
                                         {key("CurrentVersionFlag"), current ? 1 : 0},
                                         {key("IncludedFlag"), included ? 1 : 0},
                                         {key("SortOrder"), sortOrder}});
}

bool saveScreenshot(QWidget& widget, const QSize& size, const char* name)
{
    const QImage image = widget.grab().toImage();
    // The grab is in device pixels: a 420 x 200 widget at ratio 2 must give 840 x 400.
    EXPECT_EQ(image.size(), size * image.devicePixelRatio());
    QDir().mkpath(key(CORVINA_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(key(CORVINA_SCREENSHOT_DIR "/") + key(name) + key(".png")));
    QSet<QRgb> colours;
    // Looks at every third pixel both ways and stops at the third colour, so a normal window ends
    // the scan early.
    for (int y = 0; y < image.height() && colours.size() < 3; y += 3)
        for (int x = 0; x < image.width() && colours.size() < 3; x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 3;
}

} // namespace revisionstest

using namespace revisionstest;

void RevisionsTest::SetUp()
{
    AppTest::SetUp();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void RevisionsTest::TearDown()
{
    // The base class finishes while the fixture still exists. The document pointer is only
    // forgotten here, not deleted.
    AppTest::TearDown();
    m_document = nullptr;
    m_fixture.reset();
}

Document* RevisionsTest::openProduction(FileKind kind, const std::function<void(ScriptFixture&)>& fill)
{
    m_fixture = std::make_unique<ScriptFixture>(kind == FileKind::UnitFile ? testdb::Kind::UnitFile
                                                                           : testdb::Kind::MainUnit);
    if (fill)
        fill(*m_fixture);
    // Runs after the callback, so the callback can still write and cannot undo the lock.
    if (kind == FileKind::ReadOnly)
        m_fixture->exec(key("UPDATE tblProduction SET ProjectLockedForSync = 1"));
    // The fixture lets go of its production and its file before the application opens the same
    // path.
    m_fixture->dropProduction();
    m_fixture->file().close();
    m_document = open(m_fixture->file().path());
    // Alerts raised by opening, such as a locked file's, would otherwise be counted by tests that
    // compare the whole alert list.
    forgetRequests();
    return m_document;
}

ScriptRevisionsWindowController* RevisionsTest::openWindow(Document* document)
{
    return openThroughMenu<ScriptRevisionsWindowController>(document, "menuScriptRevisions");
}

ScriptRevisionsWindowController* RevisionsTest::openWindow(FileKind kind,
                                                           const std::function<void(ScriptFixture&)>& fill)
{
    return openWindow(openProduction(kind, fill));
}

QVariant RevisionsTest::value(const QString& sql, const QVariantList& binds) const
{
    return testdb::scalar(m_document->database(), sql, binds);
}

QList<QVariantList> RevisionsTest::rows(const QString& sql, const QVariantList& binds) const
{
    return testdb::rows(m_document->database(), sql, binds);
}

void RevisionsTest::selectRow(ScriptRevisionsWindowController& window, int row)
{
    QTableView* table = window.lstScriptRevisions();
    if (row < 0) {
        table->selectionModel()->clearSelection();
        return;
    }
    table->selectionModel()->setCurrentIndex(table->model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RevisionsTest::typeIntoCell(ScriptRevisionsWindowController& window, int row, int column,
                                 const QString& typed)
{
    QTableView* table = window.lstScriptRevisions();
    const QModelIndex index = table->model()->index(row, column);
    table->setCurrentIndex(index);
    table->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(index));
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(editor, nullptr) << "no editor on row " << row << " column " << column;
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
}
