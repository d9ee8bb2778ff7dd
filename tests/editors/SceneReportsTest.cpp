/*
 * Runs the scene window's four report menu items through the application's actions and checks what
 * comes out. The fixture swaps the URL opener and the print dialog for recorders: a finished PDF
 * appears as a file URL in one list, a print job as a copy of its page settings in another. A test
 * builds the production, opens a scene window and makes it active before running an item, because
 * the reports follow the front window. PDFs are then read back from disk with the Poppler helpers
 * for page count, text and paper size.
 */
#include "editors/SceneReports.h"

#include "SceneTabsTest.h"
#include "app/AppController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/print/PrintableView.h"
#include "platform/print/SharedPrintSettings.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "platform/widgets/UrlOpener.h"
#include "support/PopplerTools.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{

QString q(const char* text)
{
    return QString::fromLatin1(text);
}

// The values are copied while the dialog is being asked, because the print info is shared and the
// next report sets its own margins in it.
struct PrintRequest {
    QString title;
    double top, bottom, left, right, width, height;
};

} // namespace

class SceneReportsTest : public SceneTabsTest
{
protected:
    void SetUp() override
    {
        SceneTabsTest::SetUp();
        UrlOpener::clearRequests();
        // Both lists grow together, so equal indexes belong to the same URL until a test clears
        // m_opened alone; m_openedAfter.first() then still speaks of the first run.
        UrlOpener::setUrlHandler([this](const QUrl& url) {
            m_opened << url;
            m_openedAfter << m_sinceRun.elapsed();
            return true;
        });
        ReportPrintDialog::setResponder(
            [this](const PrintableView& view) -> std::optional<ReportPrintChoice> {
                const PrintInfo& info = sharedPrintInfo();
                m_prints << PrintRequest{view.reportTitle(), info.top,   info.bottom, info.left,
                                         info.right,         info.width, info.height};
                // No choice is returned, so the request is recorded without print settings being
                // handed back.
                return std::nullopt;
            });
    }
    void TearDown() override
    {
        // Both handlers hold this fixture's address, so they are taken away before it is torn
        // down.
        UrlOpener::setUrlHandler({});
        ReportPrintDialog::setResponder({});
        SceneTabsTest::TearDown();
    }
    // Scene 12 on pages 12 and 12A, each with words of its own.
    void openScript(const QString& paper = q("LETTER"))
    {
        // openStandard fills s before it calls this function, which is why the part and scene ids
        // can be used here.
        openStandard([this, paper](ScriptFixture& f) {
            f.exec(q("UPDATE tblScriptPart SET PartType = 2, PageNumber = '12', ScriptText = 'Rain on the "
                     "deck.' "
                     "WHERE ScriptPartID = %1")
                       .arg(s.part12));
            const qint64 later = f.addScriptPart(s.scene12, 2);
            f.exec(q("UPDATE tblScriptPart SET PartType = 2, PageNumber = '12A', ScriptText = 'The gulls "
                     "leave.' "
                     "WHERE ScriptPartID = %1")
                       .arg(later));
            f.exec(q("UPDATE tblProduction SET PaperSize = '%1'").arg(paper));
            f.exec(q("UPDATE tblScene SET IncludedFlag = 1, CurrentVersionFlag = 1"));
        });
    }
    // Activates the window and answers the Reports item's title and whether it is on.
    std::pair<QString, bool> item(const char* name)
    {
        QAction* action = app().action(q(name));
        // Validation runs before the text is read, so a title it sets is the one returned.
        const bool on = app().validateMenuItem(action);
        return {action->text(), on};
    }
    void activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        // activateWindow only asks the window system; setting Qt's active window directly makes
        // the front window certain for the menu items.
        QApplication::setActiveWindow(window);
        settle();
    }
    void runItem(const char* name)
    {
        m_sinceRun.start();
        app().perform(app().action(q(name)));
        settle();
    }
    QString waitForOpened()
    {
        // Spins the event loop for up to three seconds, since the file is opened some time after
        // the action returns. On a timeout the path is empty, which the callers' checks reject. It
        // looks at the first URL, so a second run needs m_opened cleared beforehand.
        const bool opened = QTest::qWaitFor([this] { return !m_opened.isEmpty(); }, 3000);
        return opened ? m_opened.first().toLocalFile() : QString();
    }

    QList<QUrl> m_opened;
    QList<qint64> m_openedAfter;
    QList<PrintRequest> m_prints;
    QElapsedTimer m_sinceRun;
};

TEST_F(SceneReportsTest, TheReportsMenuTitlesTheFrontSceneWindowsReports)
{
    openScript();
    SceneWindowController* window = windowOn(s.scene12);
    activate(window->window());
    const QList<std::pair<const char*, const char*>> titles = {
        {"menuRSLinedScript", "Facing and Lined Script for Scene 12"},
        {"menuRSScript", "Script for Scene 12"},
        {"menuRSEditorsLog", "Editor's Log for Scene 12"},
        {"menuRSCoverage", "Coverage for Scene 12"}};
    for (const auto& [name, title] : titles) {
        SCOPED_TRACE(name);
        const auto [shown, on] = item(name);
        EXPECT_EQ(shown, q(title));
        EXPECT_TRUE(on);
    }
    // With the document's own window in front there is no scene to report on.
    activate(m_document->window());
    for (const auto& [name, title] : titles)
        EXPECT_FALSE(item(name).second) << name;
    window->close();
}

TEST_F(SceneReportsTest, TheJoinedPdfHoldsTheScenesPagesAndIsOpened)
{
    openScript(q("A4"));
    SceneWindowController* window = windowOn(s.scene12);
    activate(window->window());
    const QString expected = TemporaryFolder::path() + q("/Harbour Facing and Lined Script Scene 12.pdf");

    runItem("menuRSScript");
    const QString path = waitForOpened();
    ASSERT_EQ(path, expected);
    // The URL is opened with a delay, at least 240 ms after the action started.
    EXPECT_GE(m_openedAfter.first(), 240);
    EXPECT_EQ(poppler::pageCountOf(path), 2);
    EXPECT_TRUE(poppler::pageText(path, 1).contains(q("Rain on the deck.")));
    EXPECT_TRUE(poppler::pageText(path, 2).contains(q("The gulls leave.")));
    EXPECT_TRUE(poppler::pdfInfo(path).contains(q("595 x 842 pts (A4)")));

    // Tag 1 adds the facing pages of the clips and replaces the file.
    m_opened.clear();
    runItem("menuRSLinedScript");
    ASSERT_EQ(waitForOpened(), expected);
    const int pages = poppler::pageCountOf(path);
    EXPECT_GT(pages, 2);
    EXPECT_TRUE(poppler::pageText(path, pages).contains(q("The gulls leave.")));
    // The facing page of 12 lists the scene's clips, its script page follows; 12A's script page ends it.
    const QString facing = poppler::pageText(path, 1);
    EXPECT_TRUE(facing.contains(q("SCRIPT FACING PAGE")));
    EXPECT_TRUE(facing.contains(q("Page: 12 ")));
    EXPECT_TRUE(facing.contains(q("12A")));
    EXPECT_TRUE(poppler::pageText(path, 2).contains(q("Rain on the deck.")));
    window->close();
}

TEST_F(SceneReportsTest, ASceneWithoutScriptGivesOneBlankPageAndOddNumbersStayInside)
{
    openStandard([this](ScriptFixture& f) {
        f.exec(q("DELETE FROM tblScriptPart WHERE SceneID = %1").arg(s.scene14));
        f.exec(q("UPDATE tblScene SET SceneNumber = '../x' WHERE SceneID = %1").arg(s.scene14));
    });
    SceneWindowController* window = windowOn(s.scene14);
    activate(window->window());
    runItem("menuRSLinedScript");
    const QString path = waitForOpened();
    ASSERT_FALSE(path.isEmpty());
    // The scene number "../x" would climb out of the folder if it were used as a path, so the
    // folder is compared, not just the name.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(TemporaryFolder::path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(q("Harbour Facing and Lined Script Scene")));
    EXPECT_EQ(poppler::pageCountOf(path), 1);
    EXPECT_TRUE(poppler::pageText(path, 1).trimmed().isEmpty());
    window->close();
}

TEST_F(SceneReportsTest, TheLogAndTheCoverageGoThroughThePrintDialog)
{
    openStandard([this](ScriptFixture& f) {
        f.add(q("tblTakePhoto"), {{q("TakeID"), s.take12A1.takeID}, {q("FileName"), q("a.jpg")}});
    });
    SceneWindowController* window = windowOn(s.scene12);
    activate(window->window());
    runItem("menuRSEditorsLog");
    runItem("menuRSCoverage");
    ASSERT_EQ(m_prints.size(), 2);
    // The log has a wider left margin than the coverage, 45 against 35; the other three are equal.
    EXPECT_EQ(std::tie(m_prints.at(0).top, m_prints.at(0).bottom, m_prints.at(0).left, m_prints.at(0).right),
              std::make_tuple(20.0, 30.0, 45.0, 35.0));
    EXPECT_EQ(std::tie(m_prints.at(1).top, m_prints.at(1).bottom, m_prints.at(1).left, m_prints.at(1).right),
              std::make_tuple(20.0, 30.0, 35.0, 35.0));
    EXPECT_EQ(m_prints.at(1).width, 612.0);
    EXPECT_EQ(QApplication::activeWindow(), window->window());

    // Scene 14's keeper takes have no photo.
    SceneWindowController* other = windowOn(s.scene14);
    activate(other->window());
    forgetRequests();
    runItem("menuRSCoverage");
    // Still the two earlier requests: without photos the coverage ends in an alert and does not
    // reach the print dialog.
    EXPECT_EQ(m_prints.size(), 2);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, LocalizedStrings::text("MESSAGE1022TITLE"));
    EXPECT_EQ(alerts().first().message, LocalizedStrings::text("MESSAGE1022"));
    other->close();
    window->close();
}
