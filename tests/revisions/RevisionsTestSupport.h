#pragma once

// The fixture of the script revisions window's tests: a production written through ScriptFixture
// (main unit, unit file, or locked for syncing, which opens read-only), opened by the application as
// the File menu opens it, and its script revisions window opened from the menu. Alerts are answered
// by the queued answers (1 once the queue is empty) and recorded; the locale is en_US.

#include "AppTestSupport.h"
#include "support/ScriptFixture.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class Document;
class QSize;
class QWidget;
class QTableView;
class ScriptRevisionsWindowController;

namespace revisionstest
{

enum class FileKind { MainUnit, UnitFile, ReadOnly };

QString key(const char* text);
// The text of a strings-table key.
QString text(const char* key);
// An imported revision has an import date (stored form "yyyy-MM-dd HH:mm:ss"); an open one has none.
qint64 addRevision(ScriptFixture& fixture, const char* description, const char* storedImportDate = nullptr);
// A scene version of a revision.
qint64 addVersion(ScriptFixture& fixture, const char* number, qint64 revisionID, bool current,
                  qint64 sortOrder = 1, bool included = true);

// Grabs the widget as it is shown to "<name>.png" in the screenshot folder, checks the picture has
// the widget's size and answers whether it shows at least three colours (it is not blank).
bool saveScreenshot(QWidget& widget, const QSize& size, const char* name);

} // namespace revisionstest

class RevisionsTest : public AppTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the production, opens it, and answers the alert a locked file shows.
    Document* openProduction(revisionstest::FileKind kind, const std::function<void(ScriptFixture&)>& fill);
    // Opens the window from the menu; null when none came.
    ScriptRevisionsWindowController* openWindow(Document* document);
    ScriptRevisionsWindowController* openWindow(revisionstest::FileKind kind,
                                                const std::function<void(ScriptFixture&)>& fill);

    // The first column of the first row, on the document's connection.
    QVariant value(const QString& sql, const QVariantList& binds = {}) const;
    QList<QVariantList> rows(const QString& sql, const QVariantList& binds = {}) const;

    void selectRow(ScriptRevisionsWindowController& window, int row);
    // Opens the cell's editor, types the text and presses Return, as the user does.
    void typeIntoCell(ScriptRevisionsWindowController& window, int row, int column, const QString& typed);

    Document* m_document = nullptr;
    std::unique_ptr<ScriptFixture> m_fixture;
};
