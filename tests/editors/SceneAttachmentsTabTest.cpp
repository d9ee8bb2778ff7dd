/*
 * Drives the attachments tab of real scene windows and checks the outcome in three places: the
 * table model, the alerts and the rows in the database. A test usually builds a production with
 * openStandard, opens a window on a scene with attachmentsOf, acts through a button, a drop or the
 * tab's own methods, calls settle, and then compares storedLinks, count or blob with what it
 * expects. File panels, the video source and the URL handler are replaced through static setters,
 * which must be put back before the next test.
 */
#include "editors/SceneAttachmentsTab.h"

#include "SceneTabsTest.h"
#include "Shared_Classes/Database_Classes/EntityAttachment.h"
#include "app/AppController.h"
#include "editors/SceneAttachmentsModel.h"
#include "editors/SceneReports.h"
#include "media/DrawingWindowController.h"
#include "media/PDFWindowController.h"
#include "media/VideoWindowController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/UrlOpener.h"
#include "platform/widgets/capture/TestPatternSource.h"
#include "support/Screenshot.h"
#include "support/StatementTrace.h"
#include "ui/AlertWindowController.h"
#include "ui/Thumbnails.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

// Reads the literal as Latin-1, so text passed through here should stay within that character set.
QString q(const char* text)
{
    return QString::fromLatin1(text);
}

// Builds what a drag of local files would carry. The caller owns the result, which the tests put
// in a unique_ptr. With no paths the URL list is empty, and a test can then set its own.
QMimeData* filesDrop(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

} // namespace

class SceneAttachmentsTabTest : public SceneTabsTest
{
protected:
    void TearDown() override
    {
        // The file responder captures locals of the test body, which are gone by now, so it is
        // dropped first.
        FilePanel::setFilesResponder({});
        // The menu command is sent only while a document and a video window both exist, so tests
        // that did not start the feed skip it. The makers are cleared after this has settled, and
        // the base class tears down last.
        if (m_document && app().videoWindowController())
            app().menuLiveVideoFeed(nullptr);
        settle();
        AppController::setVideoWindowMaker({});
        VideoWindowController::setCaptureSourceMaker({});
        SceneTabsTest::TearDown();
    }
    // An attachment of the type, linked to each scene at the sort order given.
    static qint64 addAttachment(ScriptFixture& f, const QString& title, qint64 type,
                                const QList<QPair<qint64, qint64>>& links = {})
    {
        // Only title and type are given. Linking is left to the pairs below, so a call without
        // pairs makes an attachment that belongs to no scene.
        const qint64 id = f.add(q("tblAttachment"), {{q("Title"), title}, {q("ObjectType"), type}});
        // Each pair is a scene key and a sort order. EntityType 1 marks a link to a scene, and
        // storedLinks filters on the same value.
        for (const auto& [scene, order] : links)
            f.add(q("tblEntityAttachment"), {{q("AttachmentID"), id},
                                             {q("EntityID"), scene},
                                             {q("EntityType"), 1},
                                             {q("SortOrder"), order}});
        return id;
    }
    // Tab 15 is the attachments tab. The window comes back with that tab showing, so the table and
    // its buttons can be used at once.
    SceneWindowController* attachmentsOf(qint64 sceneID)
    {
        SceneWindowController* window = windowOn(sceneID);
        showTab(window, 15);
        return window;
    }
    static SceneAttachmentsTab* tab(SceneWindowController* window) { return window->attachmentsTab(); }
    // Finds the button by object name anywhere below the window. It gives null if no button has
    // that name, and callers use the result unchecked, so renaming a button in the window means
    // changing the name here.
    static QPushButton* button(SceneWindowController* window, const char* name)
    {
        return window->window()->findChild<QPushButton*>(q(name));
    }
    static QTableView* table(SceneWindowController* window)
    {
        return window->window()->findChild<QTableView*>(q("tvEntityAttachments"));
    }
    // "title:sortOrder" of the scene's links as stored, in sort order.
    QStringList storedLinks(qint64 sceneID) const
    {
        // Goes straight to SQLite on the document's own connection, so it reports the stored rows
        // and not what the model or the cache believes.
        QStringList found;
        sqlite3_stmt* statement = nullptr;
        // Links that share a sort order are told apart by their key, which keeps the result stable
        // when several have order 0.
        sqlite3_prepare_v2(
            m_document->database(),
            "SELECT a.Title, l.SortOrder FROM tblEntityAttachment l JOIN tblAttachment a ON "
            "a.AttachmentID = l.AttachmentID WHERE l.EntityID = ? AND l.EntityType = 1 ORDER BY "
            "l.SortOrder, l.EntityAttachmentID",
            -1, &statement, nullptr);
        sqlite3_bind_int64(statement, 1, sceneID);
        // The text is copied into a QString before the next step, because SQLite's pointer lasts
        // only until then. A link to "Three" at order 3 becomes "Three:3".
        while (sqlite3_step(statement) == SQLITE_ROW)
            found << QStringLiteral("%1:%2").arg(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                QString::number(sqlite3_column_int64(statement, 1)));
        sqlite3_finalize(statement);
        return found;
    }
    qint64 count(const char* sql) const { return value(q(sql)).toLongLong(); }
    // Returns the first column of the first row. A missing row and a NULL both come back as empty
    // bytes, so the query should pick out a single row and the caller should compare with bytes
    // that are not empty.
    QByteArray blob(const char* sql) const
    {
        QByteArray bytes;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_document->database(), sql, -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                               sqlite3_column_bytes(statement, 0));
        sqlite3_finalize(statement);
        return bytes;
    }
    // Writes a plain one-colour picture, 200 high, into the test's home folder and returns its
    // path. The format is named outright, so a file called just ".png" is still written as a PNG.
    QString picture(const char* name, int width = 300) const
    {
        const QString path = home() + q("/") + q(name);
        QImage image(width, 200, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

// The first drawing joins an empty scene at 0. The next two take the highest order as it stands
// and not one more, so all three end at 0. Linking existing attachments differs: it counts on from
// the highest.
TEST_F(SceneAttachmentsTabTest, DrawingsJoinAtTheLastSortOrderWithTheDrawingIcon)
{
    openStandard();
    SceneWindowController* window = attachmentsOf(s.scene12);
    for (int i = 0; i < 3; ++i)
        button(window, "cmdAttachmentDrawing")->click();
    settle();
    EXPECT_EQ(storedLinks(s.scene12),
              (QStringList{q("New Drawing:0"), q("New Drawing:0"), q("New Drawing:0")}));
    // A new drawing has no file name, contents or thumbnail, so the picture in its row has to come
    // from the shared drawing icon.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM tblAttachment WHERE ObjectType = 3 AND FileName = '' AND Object IS NULL "
              "AND Thumbnail IS NULL"),
        3);
    SceneAttachmentsModel* model = tab(window)->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->image(0), SceneAttachmentsModel::drawingIcon());
    // Without this, the comparison above would also pass if both images were empty.
    EXPECT_FALSE(SceneAttachmentsModel::drawingIcon().isNull());
    // A short description gives the least height, a long one more.
    ASSERT_TRUE(model->setData(model->index(0, SceneAttachmentsModel::DescriptionColumn), q("Door plan")));
    ASSERT_TRUE(model->setData(model->index(1, SceneAttachmentsModel::TitleColumn), q("Floor")));
    settle();
    // 74 is the least row height, and a short description does not go beyond it.
    EXPECT_EQ(table(window)->rowHeight(0), 74);
    // Twelve repeats of 30 characters give 360, enough to wrap over more lines than the least
    // height holds.
    model->setData(model->index(2, SceneAttachmentsModel::DescriptionColumn),
                   QString(q("a long description of the set ")).repeated(12));
    settle();
    EXPECT_GT(table(window)->rowHeight(2), 74);
    // Keys follow the order of creation, and the equal sort orders leave the rows in that order
    // too. Model row 0 is therefore the lowest key, and row 1 is the one at OFFSET 1.
    EXPECT_EQ(value(q("SELECT Description FROM tblAttachment ORDER BY AttachmentID LIMIT 1")).toString(),
              q("Door plan"));
    EXPECT_EQ(value(q("SELECT Title FROM tblAttachment ORDER BY AttachmentID LIMIT 1 OFFSET 1")).toString(),
              q("Floor"));
    window->close();
}

TEST_F(SceneAttachmentsTabTest, LinkingOffersTheUnlinkedAndAppendsTheTicked)
{
    // Scene 12 holds orders 0 and 3, so appending by the number of links (2) would give a
    // different result from appending after the highest (3). Alley belongs only to scene 14, while
    // Plan and Beach belong to no scene.
    openStandard([this](ScriptFixture& f) {
        addAttachment(f, q("Zero"), 2, {{s.scene12, 0}});
        addAttachment(f, q("Three"), 2, {{s.scene12, 3}});
        addAttachment(f, q("Plan"), 3);
        addAttachment(f, q("Beach"), 2);
        addAttachment(f, q("Alley"), 2, {{s.scene14, 0}});
    });
    SceneWindowController* window = attachmentsOf(s.scene12);
    SceneAttachmentsTab* attachments = tab(window);
    QPushButton* linking = button(window, "cmdAttachmentUnlinkedAttachment");
    EXPECT_EQ(linking->text(), q("Unlinked Attachments"));
    // A selected row enables Delete, which makes its being disabled during linking below a real
    // change.
    table(window)->selectRow(0);
    EXPECT_TRUE(button(window, "cmdAttachmentDelete")->isEnabled());

    // Entering and leaving without ticks.
    linking->click();
    settle();
    EXPECT_EQ(linking->text(), q("Save"));
    EXPECT_FALSE(table(window)->isColumnHidden(SceneAttachmentsModel::SelectColumn));
    // Everything that would add, delete or change scene is disabled while linking. The linking
    // button itself stays out of this list because it is the way back.
    for (const char* name :
         {"cmdAttachmentFile", "cmdAttachmentPhoto", "cmdAttachmentDrawing", "cmdAttachmentVidPics",
          "cmdAttachmentVideoFeed", "cmdSceneNext", "cmdScenePrevious", "cmdAttachmentDelete"})
        EXPECT_FALSE(button(window, name)->isEnabled()) << name;
    SceneAttachmentsModel* model = attachments->model();
    // Offered by type, then title: the two pictures, the alley linked elsewhere, then the drawing.
    QStringList offered;
    for (int r = 0; r < model->rowCount(); ++r)
        offered << model->title(r);
    EXPECT_EQ(offered, (QStringList{q("Alley"), q("Beach"), q("Plan")}));
    // Rows cannot be selected in this mode; the choice is made with the tick column alone.
    table(window)->selectRow(1);
    EXPECT_FALSE(table(window)->selectionModel()->hasSelection());
    linking->click();
    settle();
    EXPECT_EQ(linking->text(), q("Unlinked Attachments"));
    EXPECT_TRUE(table(window)->isColumnHidden(SceneAttachmentsModel::SelectColumn));
    // With nothing ticked, Save only leaves the mode, and the scene's own two links are listed
    // again.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->title(0), q("Zero"));
    EXPECT_EQ(model->title(1), q("Three"));
    // Each link is held exactly once after the round trip, so swapping the lists has neither kept
    // an extra hold nor dropped the tab's own.
    for (const auto& link : attachments->entityAttachments())
        EXPECT_EQ(link->userCount(), 1);

    // Ticking two links them after the highest sort order, in offered order.
    linking->click();
    settle();
    // Plan is ticked before Beach, yet Beach is stored first. The highest order is 3, so Beach
    // gets 4 and Plan 5, following the offered order and not the order of ticking.
    model->setData(model->index(2, SceneAttachmentsModel::SelectColumn), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->index(1, SceneAttachmentsModel::SelectColumn), Qt::Checked, Qt::CheckStateRole);
    linking->click();
    settle();
    EXPECT_EQ(storedLinks(s.scene12), (QStringList{q("Zero:0"), q("Three:3"), q("Beach:4"), q("Plan:5")}));
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->title(3), q("Plan"));
    EXPECT_TRUE(button(window, "cmdAttachmentDrawing")->isEnabled());
    window->close();
}

TEST_F(SceneAttachmentsTabTest, RemoveDeleteAndCancel)
{
    // Three attachments, each linked to scenes 12 and 14: the first is removed from 12, the second
    // deleted, the third asked about and kept.
    openStandard([this](ScriptFixture& f) {
        addAttachment(f, q("Removed"), 2, {{s.scene12, 0}, {s.scene14, 0}});
        addAttachment(f, q("Deleted"), 2, {{s.scene12, 1}, {s.scene14, 1}});
        addAttachment(f, q("Kept"), 2, {{s.scene12, 2}, {s.scene14, 2}});
    });
    SceneWindowController* window = attachmentsOf(s.scene12);
    SceneWindowController* other = attachmentsOf(s.scene14);
    // Earlier requests are forgotten so that the alerts counted below are just the three from this
    // loop.
    forgetRequests();
    // One answer for each alert, in turn: 1 removes the link from this scene, 2 deletes the
    // attachment, and 3 cancels.
    answerAlerts({1, 2, 3});
    for (int i = 0; i < 3; ++i) {
        // Row 0 is chosen each time, because the first two answers each take the top row away and
        // the next attachment moves up into it.
        table(window)->selectRow(0);
        button(window, "cmdAttachmentDelete")->click();
        settle();
    }
    ASSERT_EQ(alerts().size(), 3);
    EXPECT_EQ(alerts().first().title, q("Attachment"));
    EXPECT_EQ(alerts().first().message,
              q("Do you want to delete the attachment or just remove it from this scene?"));
    EXPECT_EQ(alerts().first().button1Caption, q("REMOVE"));
    // Removing takes away only scene 12's link. Deleting also takes the link from scene 14, though
    // that was done from the other window. The links that remain keep their orders, so Kept stays
    // at 2.
    EXPECT_EQ(storedLinks(s.scene12), QStringList{q("Kept:2")});
    EXPECT_EQ(storedLinks(s.scene14), (QStringList{q("Removed:0"), q("Kept:2")}));
    // The removed attachment still exists, together with the one that was kept.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAttachment"), 2);
    // Showing the tabs again reads them afresh: the removed link does not come back, the deleted
    // attachment is gone from the other scene.
    for (SceneWindowController* each : {window, other}) {
        showTab(each, 1);
        showTab(each, 15);
    }
    ASSERT_EQ(tab(window)->model()->rowCount(), 1);
    EXPECT_EQ(tab(window)->model()->title(0), q("Kept"));
    EXPECT_EQ(tab(other)->model()->rowCount(), 2);
    // Linking mode now offers the removed attachment, since what counts is whether it is linked to
    // this scene; its link to scene 14 does not matter. The deleted one is not offered.
    button(window, "cmdAttachmentUnlinkedAttachment")->click();
    settle();
    ASSERT_EQ(tab(window)->model()->rowCount(), 1);
    EXPECT_EQ(tab(window)->model()->title(0), q("Removed"));
    button(window, "cmdAttachmentUnlinkedAttachment")->click();
    settle();
    window->close();
    other->close();
}

TEST_F(SceneAttachmentsTabTest, PicturesFromDropsAndThePhotoPanel)
{
    openStandard();
    const QString still = picture("Still One.png");
    // This name has nothing before its suffix, so no title can be made from it and "From Photos"
    // is used instead. At 60 wide it is also narrower than the 80 of a thumbnail.
    const QString unnamed = picture(".png", 60);
    const QString second = picture("Second.png");
    const QString text = home() + q("/notes.txt");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    const QString broken = home() + q("/broken.png");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Random bytes under a picture's suffix: the name passes for a picture, but the contents
        // do not decode.
        QByteArray noise(4096, '\0');
        for (char& byte : noise)
            byte = char(QRandomGenerator::global()->bounded(256));
        file.write(noise);
    }
    // Taken before the drop, so that the check further down can tell whether the rejected file was
    // written to.
    const QDateTime brokenTime = QFileInfo(broken).lastModified();
    SceneWindowController* window = attachmentsOf(s.scene12);
    SceneAttachmentsTab* attachments = tab(window);

    // One drop and its outcome. The titles are the tab's whole list after the drop and not just
    // the new ones, so the cases depend on their order.
    struct Drop {
        QStringList paths;
        bool accepted;
        QStringList titles;
        QStringList alerts;
    };
    // A text file and a web address are refused without an alert. A broken picture next to a good
    // one is named in an alert, while the good one is still added and the drop counts as accepted.
    const QList<Drop> drops = {
        {{text}, false, {}, {}},
        {{}, false, {}, {}},
        {{broken, still}, true, {q("Still One")}, {q("broken.png")}},
        {{unnamed}, true, {q("Still One"), q("From Photos")}, {}},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.paths.join(q(",")).toStdString());
        forgetRequests();
        std::unique_ptr<QMimeData> data(filesDrop(d.paths));
        // The case without paths stands for a drop whose only URL is not a local file.
        if (d.paths.isEmpty())
            data->setUrls({QUrl(q("https://127.0.0.1/a.png"))});
        EXPECT_EQ(attachments->acceptDrop(data.get()), d.accepted);
        settle();
        QStringList titles;
        for (int r = 0; r < attachments->model()->rowCount(); ++r)
            titles << attachments->model()->title(r);
        EXPECT_EQ(titles, d.titles);
        ASSERT_EQ(alerts().size(), d.alerts.size());
        for (int i = 0; i < d.alerts.size(); ++i)
            EXPECT_TRUE(alerts().at(i).message.contains(d.alerts.at(i)));
    }
    QFile stillFile(still);
    ASSERT_TRUE(stillFile.open(QIODevice::ReadOnly));
    const QByteArray stillBytes = stillFile.readAll();
    // The file's bytes are stored exactly as they are, not encoded again. FileName keeps only the
    // name, without the folder.
    EXPECT_EQ(blob("SELECT Object FROM tblAttachment WHERE Title = 'Still One'"), stillBytes);
    EXPECT_EQ(value(q("SELECT FileName FROM tblAttachment WHERE Title = 'Still One'")).toString(),
              q("Still One.png"));
    EXPECT_EQ(value(q("SELECT FileName FROM tblAttachment WHERE Title = 'From Photos'")).toString(),
              q(".png"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAttachment WHERE ObjectType = 2"), 2);
    const QImage thumbnail =
        QImage::fromData(blob("SELECT Thumbnail FROM tblAttachment WHERE Title = 'Still One'"));
    // The source is 300 wide, and both the stored thumbnail and the image in the row are 80.
    EXPECT_EQ(thumbnail.width(), 80);
    EXPECT_EQ(attachments->model()->image(0).width(), 80);
    EXPECT_EQ(QFileInfo(broken).lastModified(), brokenTime);

    // The Photo button's panel opens on the Pictures folder and takes several files; Cancel adds none.
    QList<FilePanelRequest> requests;
    // The first answer is empty, which is what cancelling returns; the second has two files. Each
    // panel uses up one answer, so a third panel would find the list empty.
    QList<QStringList> answers = {{}, {second, still}};
    FilePanel::setFilesResponder([&](const FilePanelRequest& request) {
        requests << request;
        return answers.takeFirst();
    });
    button(window, "cmdAttachmentPhoto")->click();
    settle();
    EXPECT_EQ(attachments->model()->rowCount(), 2);
    button(window, "cmdAttachmentPhoto")->click();
    settle();
    // The still was already added by a drop and is added again here: 2 rows and 2 more make 4,
    // with no check for duplicates.
    EXPECT_EQ(attachments->model()->rowCount(), 4);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests.first().allowsMultipleSelection);
    EXPECT_EQ(requests.first().folder, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    EXPECT_EQ(storedLinks(s.scene12).size(), 4);
    window->close();
}

TEST_F(SceneAttachmentsTabTest, OpeningShowsTheViewerOrTheEditor)
{
    openStandard([this](ScriptFixture& f) {
        addAttachment(f, q("Document"), 1, {{s.scene12, 0}});
        addAttachment(f, q("Plan"), 3, {{s.scene12, 1}});
    });
    SceneWindowController* window = attachmentsOf(s.scene12);
    // Counts the document's drawing windows that are not closed. Other kinds of window fail the
    // cast and add 0.
    const auto viewers = [this] {
        int n = 0;
        for (WindowController* controller : m_document->windowControllers())
            n += qobject_cast<DrawingWindowController*>(controller) && !controller->isClosed();
        return n;
    };
    QTableView* list = table(window);
    // Sends the clicks to the viewport, where the table receives its mouse events. A negative row
    // means the empty space near the bottom, below the last row.
    const auto doubleClick = [&](int row) {
        const QPoint at = row < 0 ? QPoint(10, list->viewport()->height() - 5)
                                  : list->visualRect(list->model()->index(row, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        settle();
    };
    // The document in row 0 opens no drawing window, and neither does the empty space. Only the
    // drawing in row 1 does.
    doubleClick(0);
    EXPECT_EQ(viewers(), 0);
    doubleClick(-1);
    EXPECT_EQ(viewers(), 0);
    doubleClick(1);
    EXPECT_EQ(viewers(), 1);
    button(window, "cmdAttachmentFile")->click();
    settle();
    EXPECT_NE(windowOf<PDFWindowController>(m_document), nullptr);
    // The loop runs over its own copy of the list, so a window leaving the document as it closes
    // cannot disturb the iteration.
    const QList<WindowController*> opened = m_document->windowControllers();
    for (WindowController* controller : opened)
        if (qobject_cast<DrawingWindowController*>(controller) ||
            qobject_cast<PDFWindowController*>(controller))
            controller->close();
    settle();
    window->close();
}

TEST_F(SceneAttachmentsTabTest, AStillIsTakenOnlyByTheWindowThatAskedForIt)
{
    openStandard();
    SceneWindowController* window = attachmentsOf(s.scene12);
    SceneWindowController* other = attachmentsOf(s.scene14);
    forgetRequests();
    // With no feed running, the button only shows an alert. This has to come before the feed is
    // started below.
    button(window, "cmdAttachmentVideoFeed")->click();
    settle();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, q("Video Feed"));
    EXPECT_EQ(alerts().first().message, q("The live video feed is not active."));

    // Both makers have to be in place before the menu item runs. The feed then shows a generated
    // test pattern, so the test needs no camera.
    VideoWindowController::setCaptureSourceMaker([] { return std::make_unique<TestPatternSource>(); });
    AppController::setVideoWindowMaker([] { return new VideoWindowController; });
    app().perform(app().action(q("menuLiveVideoFeed")));
    settle();
    ASSERT_NE(app().videoWindowController(), nullptr);
    // A path nobody asked for is passed over.
    NotificationCenter::defaultCenter().post(q(VideoWindowController::PhotoCapturedNotification), nullptr,
                                             {{q("Path"), picture("stray.png")}});
    settle();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAttachment"), 0);

    button(window, "cmdAttachmentVideoFeed")->click();
    // Checked straight after the click, without settling: the tab notes the path it asked for at
    // once, and the still arrives later. That note is how the tab knows a still as its own.
    ASSERT_EQ(tab(window)->pendingPhotos().size(), 1);
    const QString path = tab(window)->pendingPhotos().first();
    // The folder is escaped because a path may hold characters with a meaning in a pattern. The
    // file name is a lower-case UUID, in groups of 8, 4, 4, 4 and 12 hex digits.
    EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(TemporaryFolder::path()) +
                                   q("/[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.jpg"))
                    .match(path)
                    .hasMatch())
        << path.toStdString();
    // The path leaves the pending list once the still has been taken, so an empty list means it
    // has arrived. The wait gives up after 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab(window)->pendingPhotos().isEmpty(); }, 5000));
    settle();
    EXPECT_EQ(storedLinks(s.scene12), QStringList{q("Video Feed Capture:0")});
    EXPECT_TRUE(storedLinks(s.scene14).isEmpty());
    // A capture stores its full path as FileName, unlike a dropped picture, which stores only the
    // name.
    EXPECT_EQ(value(q("SELECT FileName FROM tblAttachment")).toString(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(blob("SELECT Object FROM tblAttachment"), file.readAll());
    EXPECT_EQ(tab(window)->model()->rowCount(), 1);

    // A still that arrives after its window closed is not taken.
    button(other, "cmdAttachmentVideoFeed")->click();
    other->close();
    settle();
    // Gives the still asked for above time to arrive with its window already gone. The count stays
    // at the one taken earlier.
    QTest::qWait(300);
    settle();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAttachment"), 1);
    window->close();
}

TEST_F(SceneAttachmentsTabTest, ARefusedInsertLeavesNoRowBlobOrCacheEntry)
{
    // The trigger refuses the link row, not the attachment row. The failed insert of the link must
    // therefore also leave no attachment behind.
    openStandard([](ScriptFixture& f) {
        f.exec(q("CREATE TRIGGER refuse BEFORE INSERT ON tblEntityAttachment BEGIN SELECT RAISE(ABORT, "
                 "'no'); END"));
    });
    const QString still = picture("Still One.png");
    SceneWindowController* window = attachmentsOf(s.scene12);
    forgetRequests();
    std::unique_ptr<QMimeData> data(filesDrop({still}));
    EXPECT_FALSE(tab(window)->acceptDrop(data.get()));
    settle();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, q("Database Error"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAttachment"), 0);
    // Neither the tab's list nor the production's cache may keep an object for a link that was not
    // stored.
    EXPECT_TRUE(tab(window)->entityAttachments().isEmpty());
    EXPECT_EQ(production()->entityAttachments().size(), 0);
    window->close();
}

TEST_F(SceneAttachmentsTabTest, AReadOnlyProductionWritesNothing)
{
    openStandard([this](ScriptFixture& f) { addAttachment(f, q("Shared"), 2, {{s.scene12, 0}}); }, true);
    const QString still = picture("Still One.png");
    // Hashed before the window opens and compared after it has closed, so opening, using and
    // closing are all covered.
    const QByteArray before = sha256(m_path);
    SceneWindowController* window = attachmentsOf(s.scene12);
    SceneAttachmentsTab* attachments = tab(window);
    // Records only writing statements, from here on. It is asked after each action, so a write is
    // reported under the name of the action that made it.
    StatementTrace trace(m_document->database(), StatementTrace::Kept::Writes);
    forgetRequests();
    // These call the tab's methods directly, because the buttons are disabled on a read-only
    // production and clicking them would prove nothing about the methods behind them.
    const QList<std::pair<const char*, std::function<void()>>> actions = {
        {"drop",
         [&] {
             std::unique_ptr<QMimeData> d(filesDrop({still}));
             EXPECT_FALSE(attachments->acceptDrop(d.get()));
         }},
        {"drawing", [&] { attachments->addDrawing(); }},
        {"still", [&] { attachments->addStill(); }},
        {"link", [&] { attachments->toggleLinking(); }},
        {"delete",
         [&] {
             table(window)->selectRow(0);
             attachments->deleteAttachment();
         }},
        {"title",
         [&] {
             SceneAttachmentsModel* model = attachments->model();
             // A refused edit returns false from the model, the usual sign to a Qt view that
             // nothing changed.
             EXPECT_FALSE(model->setData(model->index(0, SceneAttachmentsModel::TitleColumn), q("X")));
         }},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        action();
        settle();
        EXPECT_TRUE(trace.statements().isEmpty()) << trace.statements().join(q("\n")).toStdString();
        EXPECT_TRUE(alerts().isEmpty());
    }
    for (const char* name :
         {"cmdAttachmentFile", "cmdAttachmentPhoto", "cmdAttachmentDrawing", "cmdAttachmentVideoFeed",
          "cmdAttachmentUnlinkedAttachment", "cmdAttachmentDelete"})
        EXPECT_FALSE(button(window, name)->isEnabled()) << name;
    // The scene's script is written to the run's own folder and opened all the same.
    UrlOpener::clearRequests();
    QList<QUrl> opened;
    // The handler takes the URL in place of the desktop and captures a local list by reference, so
    // it is reset as soon as the wait is over.
    UrlOpener::setUrlHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    SceneReports::menuRSLinedScript(*window, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 3000));
    UrlOpener::setUrlHandler({});
    EXPECT_TRUE(trace.statements().isEmpty());
    window->close();
    // Settles before hashing, so that work left over from closing the window is included in the
    // comparison.
    settle();
    EXPECT_EQ(sha256(m_path), before);
}

TEST_F(SceneAttachmentsTabTest, Screenshots)
{
    qint64 pictureID = 0;
    openStandard([&](ScriptFixture& f) {
        // The photo row, the recorded time and the comment give the shots tab something to draw in
        // its picture.
        f.add(q("tblTakePhoto"), {{q("TakeID"), s.take12A1.takeID}, {q("FileName"), q("a.jpg")}});
        f.exec(
            q("UPDATE tblClip SET RecordedTime = 75.9, TechnicalComments = 'Boom in the top of frame' WHERE "
              "ClipID = %1")
                .arg(s.take12A1.clipIDs.at(0)));
        pictureID = addAttachment(f, q("Harbour at dawn"), 2, {{s.scene12, 0}});
        addAttachment(f, q("Deck plan"), 3, {{s.scene12, 1}});
        f.exec(q("UPDATE tblAttachment SET Description = 'Wide of the quay before the boats come in' WHERE "
                 "AttachmentID = %1")
                   .arg(pictureID));
    });
    const QString root = home() + q("/Harbour");
    // This setting is not part of the production, so it is set back to an empty string at the end
    // of the test.
    UserDefaults::setValue(q("pickListFileLocation"), QString(home() + q("/Prefs.db")));
    ASSERT_TRUE(QDir().mkpath(root + q("/12A/2")));
    // The temporary QFile creates an empty file and closes it again at the end of the statement;
    // only its presence in the take's folder matters.
    QFile(root + q("/12A/2/IMG_2.JPG")).open(QIODevice::WriteOnly);
    // The picture's thumbnail as the drop stores it.
    {
        const QString still = picture("Harbour.png");
        // The thumbnail goes in as a hexadecimal blob literal, so the statement can be plain text.
        // It is stored before the window is opened, so the tab reads it on first showing.
        ASSERT_EQ(sqlite3_exec(m_document->database(),
                               q("UPDATE tblAttachment SET Thumbnail = x'%1' WHERE AttachmentID = %2")
                                   .arg(QString::fromLatin1(Thumbnails::thumbnailFromFile(still).toHex()))
                                   .arg(pictureID)
                                   .toUtf8()
                                   .constData(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    SceneWindowController* window = windowOn(s.scene12);
    window->window()->resize(878, 720);
    // Tab 10 is the list of shots and tab 15 the attachments. One window is used for both
    // pictures.
    for (const auto& [tab, name] :
         {std::pair{10, "SceneWindowShots"}, std::pair{15, "SceneWindowAttachments"}}) {
        showTab(window, tab);
        const QImage image = screenshot::save(*window->window(), q(name));
        ASSERT_FALSE(image.isNull());
        // More than two colours shows that something was drawn; a blank window would not pass.
        EXPECT_GT(screenshot::colours(image), 2);
    }
    window->close();
    UserDefaults::setValue(q("pickListFileLocation"), QString());
}
