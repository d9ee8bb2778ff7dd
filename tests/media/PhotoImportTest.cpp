// Photo import: pictures matched to the takes they were taken in, the user's corrections, and
// filing them into the take folders and the production.
#include "MediaTestSupport.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "app/Document.h"
#include "media/GrabPhotosWindowController.h"
#include "media/PhotoListModel.h"
#include "platform/widgets/FilePanel.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace mediatest;

namespace
{

// The status line's text each time it is painted.
class PaintedTexts : public QObject
{
public:
    // The filter can live on the test's stack: Qt drops it from the label when this object is
    // destroyed. The label has to live as long as this object is asked for events.
    explicit PaintedTexts(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The text is noted just before the label draws it, and returning false below lets the
        // drawing go on. A repaint adds the same text again, so tests should look for a text and
        // not count entries.
        if (watched == m_label && event->type() == QEvent::Paint)
            texts << m_label->text();
        return false;
    }
    QStringList texts;

private:
    QLabel* m_label;
};

} // namespace

// Reads the import window's rows and edits them through its table model, so that a correction
// takes the same path as one made in the table.
class PhotoImportTest : public MediaTest
{
protected:
    // One label for each row, in row order; a picture without a take gives an empty string.
    static QStringList labels(const GrabPhotosWindowController& window)
    {
        QStringList found;
        for (const PhotoGrab& row : window.photoFiles())
            found << row.shotDescriptionTakeNumber;
        return found;
    }
    // A bool is sent as a check state under the check role, any other value under the edit role. A
    // refused edit fails the test but ends only this function, so the caller goes on.
    static void setCell(GrabPhotosWindowController& window, int row, const char* column,
                        const QVariant& value)
    {
        PhotoListModel* model = window.photosModel();
        const QModelIndex index = model->index(row, model->columnForId(s(column)));
        const bool check = value.typeId() == QMetaType::Bool;
        ASSERT_TRUE(model->setData(index,
                                   check ? QVariant(value.toBool() ? Qt::Checked : Qt::Unchecked) : value,
                                   check ? Qt::CheckStateRole : Qt::EditRole));
    }
};

TEST_F(PhotoImportTest, APictureTakesTheFirstTakeWhoseTimesHoldIt)
{
    openProduction([](ScriptFixture& f) {
        const qint64 day = f.addShootDay(1, 0, s("Day 1"));
        const qint64 shot12A = f.addShot(day, s("12A"));
        const qint64 shot13 = f.addShot(day, s("13"));
        // Shot 13's take has the lower key; shot 12A comes first all the same.
        addTimedTake(f, shot13, 1, "03/04/2024 10:00:00", "03/04/2024 10:10:00");
        addTimedTake(f, shot12A, 1, "03/04/2024 10:00:00", "03/04/2024 10:10:00");
        addTimedTake(f, shot12A, 2, "03/04/2024 11:00:00", "03/04/2024 11:05:00");
        addTimedTake(f, shot12A, 3, "", "");
        // The start is overwritten with text that is no date, while the end stays readable. A
        // picture at 12:05 lies before that end and must still not match.
        const qint64 garbled = addTimedTake(f, shot12A, 4, "", "03/04/2024 12:10:00");
        f.exec(QStringLiteral("UPDATE tblTake SET StartDateTime = 'soon' WHERE TakeID = %1").arg(garbled));
    });
    ASSERT_NE(m_document, nullptr);
    struct Case {
        const char* name;
        const char* modified;
        const char* taken;
        const char* label;
    };
    // Both limits belong to a take: 11:00:00 and 11:05:00 each give take 2. The picture exif.jpg
    // was modified at 10:30, between the takes, so only its EXIF time of 11:02 can place it.
    const QList<Case> cases = {
        {"inside.jpg", "10:05:00", nullptr, "12A Take 1"},  {"start.jpg", "11:00:00", nullptr, "12A Take 2"},
        {"end.jpg", "11:05:00", nullptr, "12A Take 2"},     {"between.jpg", "10:30:00", nullptr, ""},
        {"exif.jpg", "10:30:00", "11:02:00", "12A Take 2"}, {"late.jpg", "12:05:00", nullptr, ""},
    };
    // Files and expected labels grow together, so row i of the window is compared with case i.
    QStringList files;
    QStringList expected;
    for (const Case& c : cases) {
        files << picture(c.name, c.modified, c.taken);
        expected << s(c.label);
    }
    GrabPhotosWindowController* window = grab(files);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(labels(*window), expected);
    // Zero is the key of a row without a take.
    EXPECT_EQ(window->photoFiles().at(3).takeID, 0);
    // With an EXIF time present, the row carries that time instead of the file's modification
    // time.
    EXPECT_EQ(window->photoFiles().at(4).modifiedDate, onTheDay("11:02:00"));
    // The row holds a reduced picture: the file itself is 160 pixels wide.
    EXPECT_EQ(window->photoFiles().at(0).photo.width(), 80);
    EXPECT_TRUE(window->lblStatus()->text().isEmpty());
}

TEST_F(PhotoImportTest, TheProgressLineShowsWhileTheRowsAreMade)
{
    openProduction({});
    const QStringList files = {picture("a.jpg", "10:00:00"), picture("b.jpg", "10:01:00")};
    // The steps of grab() are written out here because grab() would have loaded the rows before
    // the label could be watched.
    FilePanel::setFilesResponder([files](const FilePanelRequest&) { return files; });
    m_document->grabPhotos();
    auto* window = windowOf<GrabPhotosWindowController>(m_document);
    ASSERT_NE(window, nullptr);
    // The rows are read once the window is on screen.
    PaintedTexts painted(window->lblStatus());
    window->showWindow();
    // Showing the window must not read the pictures itself; that happens in the event loop, which
    // settle() runs.
    EXPECT_TRUE(window->photoFiles().isEmpty());
    settle();
    ASSERT_EQ(window->photoFiles().size(), 2);
    // The line is empty again by the time settle() returns, so only the recorded paintings can
    // show that the progress was visible.
    EXPECT_TRUE(painted.texts.contains(s("Loading photo 1 of 2...")));
    EXPECT_TRUE(painted.texts.contains(s("Loading photo 2 of 2...")));
    EXPECT_TRUE(window->lblStatus()->text().isEmpty());
}

TEST_F(PhotoImportTest, ATakeChosenForARowGoesOnToTheRowsWithoutOne)
{
    qint64 firstTake = 0;
    qint64 otherTake = 0;
    // The keys are filled in while openProduction() runs, so they can be used as soon as it
    // returns.
    openProduction([&](ScriptFixture& f) {
        const qint64 day = f.addShootDay(1, 0, s("Day 1"));
        const qint64 shot = f.addShot(day, s("12A"));
        firstTake = addTimedTake(f, shot, 1, "03/04/2024 09:00:00", "03/04/2024 09:10:00");
        otherTake = addTimedTake(f, shot, 2, "03/04/2024 11:00:00", "03/04/2024 11:10:00");
    });
    struct Case {
        bool fifthHasATake;
        QStringList labels;
    };
    const QString take1 = s("12A Take 1");
    const QString take2 = s("12A Take 2");
    // The take set on row 2 goes down to the rows below and never up. In the second case row 4 has
    // its own take, which stops it: row 4 keeps take 2 and row 5 behind it stays empty.
    for (const Case& c :
         {Case{false, {"", "", take1, take1, take1, take1}}, Case{true, {"", "", take1, take1, take2, ""}}}) {
        QStringList files;
        // 10:00 lies between the takes, which end at 09:10 and start at 11:00, so it matches
        // neither; 11:05 falls into take 2. Both rounds write the same six paths, the second
        // replacing the first.
        for (int i = 0; i < 6; ++i)
            files << picture(qPrintable(QStringLiteral("p%1.jpg").arg(i)),
                             c.fifthHasATake && i == 4 ? "11:05:00" : "10:00:00");
        GrabPhotosWindowController* window = grab(files);
        ASSERT_NE(window, nullptr);
        setCell(*window, 2, "slateTake", take1);
        EXPECT_EQ(labels(*window), c.labels) << c.fifthHasATake;
        EXPECT_EQ(window->photoFiles().at(4).takeID, c.fifthHasATake ? otherTake : firstTake);
        // The edit must leave the selection on the edited row, although rows below it changed too.
        EXPECT_EQ(window->lstPhotos()->selectionModel()->selectedRows().value(0).row(), 2);
        // Closed and settled, so that the next grab() gets a window of its own.
        window->close();
        settle();
    }

    // Representative and discard exclude each other.
    GrabPhotosWindowController* window = grab({picture("r.jpg", "09:05:00")});
    ASSERT_NE(window, nullptr);
    // Set in both orders, since the later choice has to win: first the representative mark clears
    // discard, then discard clears the mark.
    setCell(*window, 0, "discard", true);
    setCell(*window, 0, "rep", true);
    EXPECT_TRUE(window->photoFiles().at(0).flagIt);
    EXPECT_FALSE(window->photoFiles().at(0).discard);
    setCell(*window, 0, "discard", true);
    EXPECT_FALSE(window->photoFiles().at(0).flagIt);
    EXPECT_TRUE(window->photoFiles().at(0).discard);
}

TEST_F(PhotoImportTest, SavingFilesEachKeptPictureIntoItsTakeFolder)
{
    qint64 takeID = 0;
    openProduction([&](ScriptFixture& f) {
        const qint64 day = f.addShootDay(1, 0, s("Day 1"));
        takeID =
            addTimedTake(f, f.addShot(day, s("12/A,13")), 1, "03/04/2024 10:00:00", "03/04/2024 10:10:00");
    });
    // Larger than the stored size, to show that the representative photo is scaled: 1600 by 1200
    // becomes 432 by 324, both 4 to 3.
    const QString rep = picture("a.jpg", "10:01:00", nullptr, {1600, 1200});
    const QString plain = picture("b.jpg", "10:02:00");
    const QString first = picture("dup.jpg", "10:03:00");
    const QString withoutTake = picture("c.jpg", "10:30:00");
    const QString discarded = picture("d.jpg", "10:04:00");
    // Has the same name as the earlier picture but comes from another folder and falls in the same
    // take, so both would need one target path.
    const QString second = pictures() + s("/other/dup.jpg");
    writeJpeg(second, {160, 120}, onTheDay("10:05:00"));

    GrabPhotosWindowController* window = grab({rep, plain, first, withoutTake, discarded, second});
    ASSERT_NE(window, nullptr);
    // Rows follow the order of the files given to grab(): row 0 is a.jpg and row 4 is d.jpg.
    setCell(*window, 0, "rep", true);
    setCell(*window, 4, "discard", true);
    window->chkDeleteSourcePhotos()->setChecked(true);
    QTest::mouseClick(window->cmdSave(), Qt::LeftButton);

    // The folder name differs from the slate "12/A,13": the slash, which would split the path,
    // becomes a dash, and the part from the comma on is left out.
    const QString folder = takeFolder(s("12-A"), 1);
    // Hidden files are listed too, so a leftover whose name starts with a dot would fail the
    // check.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{s("a.jpg"), s("b.jpg"), s("dup.jpg")}));
    // Three files were filed, but only the one marked as representative gets a row.
    EXPECT_EQ(value(s("SELECT COUNT(*) FROM tblTakePhoto")).toLongLong(), 1);
    EXPECT_EQ(value(s("SELECT FileName FROM tblTakePhoto WHERE TakeID = ?"), {takeID}).toString(),
              s("a.jpg"));
    const QImage stored =
        QImage::fromData(storedPhoto(value(s("SELECT TakePhotoID FROM tblTakePhoto")).toLongLong()), "JPEG");
    EXPECT_EQ(stored.size(), QSize(432, 324));
    // Copied and discarded sources went; the one without a take and the second dup.jpg stay.
    for (const QString& path : {rep, plain, first, discarded})
        EXPECT_FALSE(QFile::exists(path)) << qPrintable(path);
    for (const QString& path : {withoutTake, second})
        EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
    // The second dup.jpg was not filed: the window stays with what is left, naming it.
    EXPECT_FALSE(window->isClosed());
    // What is left is c.jpg and the second dup.jpg. The message below names only the latter, as a
    // picture without a take does not count as a failure.
    EXPECT_EQ(window->photoFiles().size(), 2);
    EXPECT_EQ(window->lblStatus()->text(),
              s("Could not file: dup.jpg (a file of that name is in the take's folder)"));
}

TEST_F(PhotoImportTest, ThePanelOpensInThePicturesFolderForSeveralJpegs)
{
    openProduction({});
    // An empty answer stands for a cancelled panel; the request is still recorded and can be
    // checked.
    FilePanel::setFilesResponder([](const FilePanelRequest&) { return QStringList(); });
    QAction* item = app().action(s("grabPhotos"));
    ASSERT_TRUE(app().validateMenuItem(item));
    app().perform(item);
    ASSERT_EQ(panels().size(), 1);
    // Compared with the system's own Pictures location, not with the path pictures() builds.
    EXPECT_EQ(panels().first().folder, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    EXPECT_EQ(panels().first().allowedFileTypes, QStringList{s("jpg")});
    EXPECT_TRUE(panels().first().allowsMultipleSelection);
    // Cancelled: no window.
    EXPECT_EQ(windowOf<GrabPhotosWindowController>(m_document), nullptr);
}
