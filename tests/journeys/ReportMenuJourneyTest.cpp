// The Reports menu as a user takes it from the production window: every report printed through the
// print dialog into a PDF, full coverage into the wrap-report folder, and the whole script in its
// four forms into a chosen folder, each read back as the user would read it. The script revisions
// window, opened from the Production menu, shares the one Reports menu.
// The journey needs the journeys' fixture beside it; without it the file compiles to nothing.
#if __has_include("JourneySupport.h")
#include "JourneySupport.h"
#include "app/Document.h"
#include "platform/widgets/UrlOpener.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "support/LinedScriptFixture.h"
#include "support/PopplerTools.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <sqlite3.h>

namespace
{

using journey::JourneyTest;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

QString allText(const QString& pdf)
{
    return poppler::text(pdf).simplified();
}

class ReportMenuJourney : public JourneyTest
{
protected:
    void TearDown() override
    {
        UrlOpener::setUrlHandler({});
        JourneyTest::TearDown();
    }

    // "Pilot" in the Documents folder: scenes 1 to 3, one page each, scene 2 shot as "2A" with a
    // circled take on camera A that has a photo.
    QString makeProduction()
    {
        LinedScriptFixture f;
        f.exec(s("UPDATE tblProduction SET MovieTitle = 'Pilot'"));
        QList<qint64> scenes, parts;
        for (int i = 1; i <= 3; ++i) {
            scenes << f.addActScene(QString::number(i), i, QString(), QString::number(i));
            parts << f.addPart(scenes.last(), 1, 2, s("Action on page %1.").arg(i), QString::number(i));
        }
        const auto shot = f.addShotWithCameras(f.day, s("2A"), {f.cameraTypeA}, {scenes[1]});
        fixture::ClipValues clip;
        clip.status = s("Circle");
        clip.start = s("03/15/2026 10:00:00");
        clip.soundRoll = s("7");
        const auto take = f.addTakeWithClips(shot, 1, {clip});
        const qint64 line = f.addCameraLine(shot.cameraIDs[0], 0);
        f.addMark(line, scenes[1], parts[1], {1, 0, 1});
        f.addMark(line, scenes[1], parts[1], {4, 1, 2});
        QImage image(QSize(320, 240), QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(f.db(), "INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (?, ?)", -1, &statement,
                           nullptr);
        sqlite3_bind_int64(statement, 1, take.takeID);
        sqlite3_bind_blob(statement, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        f.dropProduction();
        f.file().close();
        const QString path = documentsFolder() + s("/Pilot.corvina");
        EXPECT_TRUE(QFile::copy(f.file().path(), path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    // Prints the item of the Reports menu into a PDF; its text, or nothing when it printed none.
    QString print(Document* document, const char* item)
    {
        const QString pdf = documentsFolder() + s("/printed-%1.pdf").arg(++m_printed);
        answerPrintDialog(pdf);
        if (!choose(document->window(), s("Reports > ") + s(item)))
            return QString();
        expectAllAnswered();
        return QFile::exists(pdf) ? allText(keep(pdf)) : QString();
    }

    int m_printed = 0;
};

TEST_F(ReportMenuJourney, EveryReportOfTheMenuFromTheProductionWindow)
{
    QStringList opened;
    UrlOpener::setUrlHandler([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    Document* document = openProduction(makeProduction());
    ASSERT_NE(document, nullptr);
    step(document->window(), s("production"));

    struct Case {
        const char* item;
        QStringList shown;
    };
    const QList<Case> cases = {
        {"Long Form Breakdown > Script Order…", {s("LONG FORM BREAKDOWN"), s("Pilot")}},
        {"Short Form Breakdown > By Script Day, Int/Ext, Location…", {s("SHORT FORM BREAKDOWN")}},
        {"Camera Rolls Report…", {s("CAMERA ROLLS"), s("Pilot")}},
        {"Sound Rolls Report…", {s("SOUND ROLLS"), s("2A")}},
        {"Wild Tracks Report…", {s("WILD TRACKS")}},
        {"Timing Report…", {s("TIMING")}},
        {"Editor Report…", {s("EDITOR REPORT")}},
        {"Full Editor's Log by Scene…", {s("EDITOR'S LOG BY SCENE"), s("2A")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString text = print(document, c.item);
        for (const QString& shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }

    // Full coverage: one file for scene 2, and the alert naming the folder.
    answerAlert(1, s("Full Coverage"));
    ASSERT_TRUE(choose(document->window(), s("Reports > Full Coverage")));
    expectAllAnswered();
    ASSERT_FALSE(alerts().isEmpty());
    const QString wrap = alerts().constLast().message.section(u'\n', 1);
    const QStringList coverage = QDir(wrap).entryList(QDir::Files);
    ASSERT_EQ(coverage.size(), 1) << wrap.toStdString();
    EXPECT_TRUE(allText(keep(wrap + u'/' + coverage[0])).contains(s("COVERAGE SCENE 2")));

    // The whole script in each form, into a folder of the Documents folder.
    const QString out = documentsFolder() + s("/Lined");
    QDir().mkpath(out);
    struct Whole {
        const char* item;
        const char* file;
        int pages;
        const char* shown;
    };
    const Whole wholes[] = {
        {"Full Facing and Lined Script…", "Pilot Lined Script Pages 1 to 3.pdf", 4, "SCRIPT FACING PAGE"},
        {"Full Lined Script…", "Pilot Lined Script Pages 1 to 3.pdf", 3, "Action on page 2."},
        {"Full Facing Pages…", "Pilot Lined Script Pages 1 to 3.pdf", 1, "2A"},
        {"Full Unlined Script…", "Pilot Unlined Script.pdf", 3, "Action on page 3."},
    };
    for (const Whole& w : wholes) {
        SCOPED_TRACE(w.item);
        opened.clear();
        answerPanel(out + s("/LinedScript.txt"));
        ASSERT_TRUE(choose(document->window(), s("Reports > ") + s(w.item)));
        expectAllAnswered();
        const QString file = out + u'/' + s(w.file);
        EXPECT_EQ(poppler::pageCountOf(file), w.pages);
        EXPECT_TRUE(allText(keep(file)).contains(s(w.shown)));
        EXPECT_TRUE(waitUntil([&] { return opened == QStringList{file}; }, 5000));
    }
    step(document->window(), s("after-reports"));

    // The script revisions window keeps to the one Reports menu.
    ASSERT_TRUE(choose(document->window(), s("Production > Script Revisions")));
    auto* revisions = windowOf<ScriptRevisionsWindowController>(document);
    ASSERT_NE(revisions, nullptr);
    step(revisions->window(), s("script-revisions"));
    for (QWidget* window : {document->window(), revisions->window()}) {
        auto* main = qobject_cast<QMainWindow*>(window);
        ASSERT_NE(main, nullptr);
        const QList<QMenu*> menus =
            main->menuBar()->findChildren<QMenu*>(s("menuReports"), Qt::FindDirectChildrenOnly);
        EXPECT_EQ(menus.size(), 1);
    }
    auto* bar = qobject_cast<QMainWindow*>(revisions->window())->menuBar();
    QMenu* reports = bar->findChild<QMenu*>(s("menuReports"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(reports, nullptr);
    EXPECT_TRUE(reports->actions().contains(revisions->menuRScriptRevisionDifferentialItem()));
}

} // namespace
#endif
