// What the media windows do with input they cannot use, with a refused write, and on a production
// that may not be changed: the user is told, and nothing stored or on the disk changes.
#include "MediaTestSupport.h"
#include "Shared_Classes/Database_Classes/Attachment.h"
#include "app/Document.h"
#include "media/AttachmentCanvas.h"
#include "media/DrawingWindowController.h"
#include "media/GrabPhotosWindowController.h"
#include "media/PhotoListModel.h"
#include "media/RepPhotosWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/FilePanel.h"
#include "support/StatementTrace.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace mediatest;

namespace
{

// Every file below the folder with its bytes' hash.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files and subfolders are included, so a leftover partial copy shows up as a
    // difference too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened gets no entry. Two maps are equal only if the paths and the
        // hashes both match, so a file added, removed or rewritten is noticed.
        if (file.open(QIODevice::ReadOnly))
            files.insert(path, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

} // namespace

// Fixture for one attachment viewer at a time. storeAttachment() writes the row with id 1 and
// view() opens that same row, so the row has to be stored first. Import windows come from grab()
// and are not kept here.
class BadInputTest : public MediaTest
{
protected:
    void TearDown() override
    {
        // The viewer goes before the base class tears down, since it works on the document's
        // production. Deleting null is harmless when a test opened none.
        delete m_viewer;
        MediaTest::TearDown();
    }
    // Writes plain text under a picture's name, so only reading the content can show that it is no
    // picture. The folder is created first because no good picture may have been made yet.
    QString garbage(const char* name)
    {
        const QString path = pictures() + QLatin1Char('/') + s(name);
        QDir().mkpath(pictures());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is no picture");
        return path;
    }
    // The smallest production an import can file into: one day, shot 12A, and take 1 running from
    // 10:00 to 10:10. Pictures stamped 10:01 to 10:03 fall inside that take.
    static void fillTake(ScriptFixture& f)
    {
        const qint64 day = f.addShootDay(1, 0, s("Day 1"));
        addTimedTake(f, f.addShot(day, s("12A")), 1, "03/04/2024 10:00:00", "03/04/2024 10:10:00");
    }
    // The id is fixed at 1, so this can be called once per production. The file name stays
    // plan.pdf even for a picture; the type number says what the row holds.
    void storeAttachment(qint64 type, const QByteArray& bytes)
    {
        sqlite3_exec(
            m_document->database(),
            QStringLiteral("INSERT INTO tblAttachment (AttachmentID, Title, ObjectType, FileName, Object) "
                           "VALUES (1, 'Plan', %1, 'plan.pdf', X'%2')")
                .arg(type)
                .arg(QString::fromLatin1(bytes.toHex()))
                .toUtf8()
                .constData(),
            nullptr, nullptr, nullptr);
    }
    DrawingWindowController* view()
    {
        delete m_viewer;
        m_viewer = new DrawingWindowController(
            s(DrawingWindowController::WindowNibName), m_document->currentProduction(),
            std::make_shared<Attachment>(1, m_document->currentProduction()));
        m_viewer->showWindow();
        settle();
        return m_viewer;
    }

    // A QPointer turns null when the window is deleted, so view(), a test and TearDown can each
    // delete it without deleting twice.
    QPointer<DrawingWindowController> m_viewer;
};

TEST_F(BadInputTest, WhatCannotBeUsedIsNamedAndNothingChanges)
{
    enum class Input { TruncatedPdf, GarbageImage, GarbageAmongPictures, UnwritableTakeFolder };
    struct Case {
        const char* name;
        Input input;
    };
    const QList<Case> cases = {
        {"a truncated PDF", Input::TruncatedPdf},
        {"a garbage image", Input::GarbageImage},
        {"a garbage file among pictures", Input::GarbageAmongPictures},
        {"a take folder that cannot be written", Input::UnwritableTakeFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh production, and the end of the loop clears it away again.
        openProduction(fillTake);
        ASSERT_NE(m_document, nullptr);
        const QByteArray pdf = letterPdf(2);
        QStringList files;
        switch (c.input) {
        case Input::TruncatedPdf:
            // Half of the bytes keep the PDF header but lose the end of the file, where a reader
            // looks for the table of objects.
            storeAttachment(4, pdf.left(pdf.size() / 2));
            break;
        case Input::GarbageImage:
            storeAttachment(2, "this is no picture");
            break;
        case Input::GarbageAmongPictures:
            // The garbage stands between two good pictures, so the test also shows that reading
            // goes on after a failure.
            files = {picture("a.jpg", "10:01:00"), garbage("x.jpg"), picture("b.jpg", "10:01:00")};
            break;
        case Input::UnwritableTakeFolder:
            files = {picture("c.jpg", "10:01:00")};
            // The folder must exist before it is made unwritable, so that the save fails on
            // writing the picture into it.
            ASSERT_TRUE(QDir().mkpath(takeFolder(s("12A"), 1)));
            ASSERT_TRUE(makeUnwritable(takeFolder(s("12A"), 1), true));
            break;
        }
        // The snapshots are taken after the set-up, so that only what the windows do can make a
        // difference. The hash covers the database file byte by byte, while the dump shows which
        // content differs.
        const QByteArray before = sha256(m_path);
        const QStringList stored = dump(m_path);
        const QMap<QString, QByteArray> filesBefore = filesBelow(home());

        if (c.input == Input::TruncatedPdf || c.input == Input::GarbageImage) {
            DrawingWindowController* viewer = view();
            ASSERT_NE(viewer->canvas()->messageLabel(), nullptr);
            EXPECT_EQ(viewer->canvas()->messageLabel()->text(), DrawingWindowController::damagedMessage());
            EXPECT_EQ(viewer->canvas()->pdfView(), nullptr);
            EXPECT_EQ(viewer->canvas()->photoEditor(), nullptr);
        } else {
            GrabPhotosWindowController* window = grab(files);
            ASSERT_NE(window, nullptr);
            if (c.input == Input::GarbageAmongPictures) {
                // Both good pictures stay although they carry the same time, and only the
                // unreadable one is named.
                EXPECT_EQ(window->photoFiles().size(), 2);
                EXPECT_EQ(window->lblStatus()->text(), s("Could not read: x.jpg"));
            } else {
                ASSERT_EQ(window->photoFiles().size(), 1);
                // Ticking the "rep" column marks the picture for filing; the save then runs into
                // the unwritable folder.
                PhotoListModel* model = window->photosModel();
                model->setData(model->index(0, model->columnForId(s("rep"))), Qt::Checked,
                               Qt::CheckStateRole);
                // With deletion of the sources switched on, a failed copy must still leave the
                // source picture alone. The file comparison below covers that.
                window->chkDeleteSourcePhotos()->setChecked(true);
                QTest::mouseClick(window->cmdSave(), Qt::LeftButton);
                EXPECT_FALSE(window->isClosed());
                EXPECT_EQ(window->photoFiles().size(), 1);
                EXPECT_TRUE(window->lblStatus()->text().startsWith(s("Could not file: c.jpg (")))
                    << qPrintable(window->lblStatus()->text());
                // A text longer than the one with empty brackets means that a reason stands
                // between them, whatever its wording on this system.
                EXPECT_GT(window->lblStatus()->text().size(), s("Could not file: c.jpg ()").size());
            }
        }
        settle();
        EXPECT_EQ(sha256(m_path), before);
        EXPECT_EQ(dump(m_path), stored);
        EXPECT_EQ(filesBelow(home()), filesBefore);

        // The viewer is deleted before the document it depends on is closed.
        delete m_viewer;
        m_document->close();
        settle();
        m_document = nullptr;
        // Write permission has to come back before the folders are removed, because files in an
        // unwritable folder cannot be deleted. Both folders go, so the next case starts with none
        // of these files.
        if (c.input == Input::UnwritableTakeFolder)
            makeUnwritable(takeFolder(s("12A"), 1), false);
        QDir(home() + s("/Corvina Data/Pilot")).removeRecursively();
        QDir(pictures()).removeRecursively();
    }
}

TEST_F(BadInputTest, ARefusedInsertUndoesItsRowAndStopsTheSave)
{
    openProduction([](ScriptFixture& f) {
        fillTake(f);
        // The trigger refuses only b.jpg, the second of three pictures. That gives one row before
        // the failure and one after it, so undoing and stopping can be told apart.
        f.exec(s("CREATE TRIGGER refuse BEFORE INSERT ON tblTakePhoto WHEN NEW.FileName = 'b.jpg' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    });
    ASSERT_NE(m_document, nullptr);
    const QStringList files = {picture("a.jpg", "10:01:00"), picture("b.jpg", "10:02:00"),
                               picture("c.jpg", "10:03:00")};
    GrabPhotosWindowController* window = grab(files);
    ASSERT_NE(window, nullptr);
    PhotoListModel* model = window->photosModel();
    for (int row = 0; row < 3; ++row)
        model->setData(model->index(row, model->columnForId(s("rep"))), Qt::Checked, Qt::CheckStateRole);
    window->chkDeleteSourcePhotos()->setChecked(true);
    QTest::mouseClick(window->cmdSave(), Qt::LeftButton);

    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, s("Database Error"));
    const QString folder = takeFolder(s("12A"), 1);
    // b.jpg must not be left in the take folder without its row. Hidden files are listed as well,
    // to catch a partial copy.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{s("a.jpg")});
    EXPECT_EQ(value(s("SELECT group_concat(FileName) FROM tblTakePhoto")).toString(), s("a.jpg"));
    // Only a source that was filed is deleted. b.jpg was refused and c.jpg was never reached, so
    // both remain on the disk and as the two rows in the window.
    EXPECT_FALSE(QFile::exists(files.at(0)));
    EXPECT_TRUE(QFile::exists(files.at(1)));
    EXPECT_TRUE(QFile::exists(files.at(2)));
    // The rows from the refused one on stay in the window.
    EXPECT_FALSE(window->isClosed());
    EXPECT_EQ(window->photoFiles().size(), 2);
}

TEST_F(BadInputTest, AProductionThatMayNotChangeGetsNoWrite)
{
    struct Case {
        const char* name;
        Access access;
    };
    for (const Case& c : {Case{"locked for syncing", Access::LockedForSync},
                          Case{"a read-only connection", Access::FileUnwritable}}) {
        SCOPED_TRACE(c.name);
        qint64 takeID = 0;
        openProduction(
            [&](ScriptFixture& f) {
                const qint64 day = f.addShootDay(1, 0, s("Day 1"));
                // The id is carried out of the set-up through the reference capture, for opening
                // the photo window later.
                takeID = addTimedTake(f, f.addShot(day, s("12A")), 1, "03/04/2024 10:00:00",
                                      "03/04/2024 10:10:00");
                addRepPhoto(f, takeID, "a.jpg");
            },
            c.access);
        ASSERT_NE(m_document, nullptr);
        ASSERT_TRUE(m_document->isReadOnly());
        // b.jpg lies in the take folder without a row, so the list of other photos has something
        // to select. a.jpg is the one with a row.
        writeJpeg(takeFolder(s("12A"), 1) + s("/b.jpg"), {160, 120}, onTheDay("10:05:00"));
        const QString source = picture("c.jpg", "10:02:00");
        const QByteArray before = sha256(m_path);
        const QMap<QString, QByteArray> filesBefore = filesBelow(home());
        // The trace starts after the set-up, so the inserts made there are not counted. It would
        // also reveal a write that leaves the file's bytes the same in the end.
        StatementTrace writes(m_document->database(), StatementTrace::Kept::Writes);

        GrabPhotosWindowController* import = grab({source});
        ASSERT_NE(import, nullptr);
        EXPECT_FALSE(import->cmdSave()->isEnabled());
        ASSERT_EQ(import->photoFiles().size(), 1);
        import->save();
        // save() was called directly, past the disabled button, so the refusal must lie in the
        // method as well. The picture stays in the list because it was not filed.
        EXPECT_EQ(import->photoFiles().size(), 1);

        m_document->showPhotosForTakeID(takeID);
        settle();
        auto* photos = windowOf<RepPhotosWindowController>(m_document);
        ASSERT_NE(photos, nullptr);
        ASSERT_EQ(photos->repPhotos().size(), 1);
        EXPECT_FALSE(photos->cmdRemove()->isEnabled());
        // Answers are queued in case a question does come up. The empty alert list below then
        // proves that the methods gave up before asking, and not that a question was declined.
        answerAlerts({2, 2});
        photos->removeRepPhoto();
        photos->showAllPhotos();
        // A row is selected first, so that a missing selection cannot be what keeps the two
        // buttons disabled.
        photos->lstOtherPhotos()->selectRow(0);
        EXPECT_FALSE(photos->cmdRep()->isEnabled());
        EXPECT_FALSE(photos->cmdDiscard()->isEnabled());
        photos->repPhoto();
        photos->discardPhoto();
        EXPECT_TRUE(alerts().isEmpty());

        EXPECT_EQ(writes.statements(), QStringList());
        EXPECT_EQ(sha256(m_path), before);
        EXPECT_EQ(filesBelow(home()), filesBefore);
        m_document->close();
        settle();
        m_document = nullptr;
        // Makes the database file writable again so that the clean-up can remove it. The call is
        // made for both cases, although only one of them took the permission away.
        makeUnwritable(m_path, false);
        QDir(home() + s("/Corvina Data/Pilot")).removeRecursively();
        QDir(pictures()).removeRecursively();
    }
}
