// The photo navigator: the takes with stills in the photo tree, and the stills of the selected one.
#include "MediaTestSupport.h"
#include "media/PhotoListModel.h"
#include "media/PhotoNavigatorWindowController.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QTableView>

#include <gtest/gtest.h>

using namespace mediatest;

// Checks the navigator window against a real photo tree. Each test fills a production through
// ScriptFixture, puts image files into the take folders, opens the window from the menu and then
// reads its two table models, count label and title. Selecting a row in the takes table is what
// loads the stills of that take, so the photo list, the count and the title are read after a
// selection. The row colours are a separate reading of the folders and change when
// refreshRowColours() is called.
class PhotoNavigatorTest : public MediaTest
{
protected:
    PhotoNavigatorWindowController* navigator()
    {
        return openThroughMenu<PhotoNavigatorWindowController>(m_document, "photoNavigator");
    }
    // The extension decides what is written: jpg in any case becomes a 320 x 240 JPEG taken now,
    // anything else a small PNG.
    void put(const QString& folder, const char* name)
    {
        const QString path = folder + QLatin1Char('/') + s(name);
        if (QFileInfo(path).suffix().compare(s("jpg"), Qt::CaseInsensitive) == 0) {
            writeJpeg(path, {320, 240}, QDateTime::currentDateTime());
            return;
        }
        // QImage::save creates no directories, so the folder has to exist before the PNG is
        // written.
        QDir().mkpath(folder);
        QImage(32, 32, QImage::Format_RGB32).save(path, "PNG");
    }
    // An invalid value turns into an empty string here, so a blank cell and one without data both
    // compare equal to "".
    static QString cell(const PhotoNavigatorWindowController& window, int row, int column,
                        int role = Qt::DisplayRole)
    {
        return window.takesModel()->data(window.takesModel()->index(row, column), role).toString();
    }
};

TEST_F(PhotoNavigatorTest, WithoutStillsBothListsAreEmpty)
{
    // There is a take but no still, so the empty list shows that takes without stills are left
    // out, not that the production has none.
    openProduction([](ScriptFixture& f) {
        const qint64 day = f.addShootDay(1, 0, s("Day 1"));
        f.addTake(f.addShot(day, s("12")), 1);
    });
    PhotoNavigatorWindowController* window = navigator();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->takesModel()->rowCount(), 0);
    EXPECT_EQ(window->photosModel()->rowCount(), 0);
    EXPECT_EQ(window->lblPhotoCount()->text(), s("0 Photos"));
    EXPECT_EQ(window->window()->windowTitle(), s("Pilot - Photo Navigator"));
}

TEST_F(PhotoNavigatorTest, TheTakesWithStillsAndTheStillsOfEach)
{
    openProduction([](ScriptFixture& f) {
        const qint64 day = f.addShootDay(1, 0, s("Day 1"));
        const qint64 shot12 = f.addShot(day, s("12"));
        const qint64 shot12A = f.addShot(day, s("12A"));
        // Added out of order: the list goes by slate, then take.
        f.addTake(shot12A, 3);
        // Slate 12 gets its takes as 3, 2, 1 and 12A as 3, 1, 2, so the order of insertion cannot
        // pass for the expected one.
        for (qint64 take = 3; take >= 1; --take)
            f.addTake(shot12, take);
        f.addTake(shot12A, 1);
        f.addTake(shot12A, 2);
        // The ShotID condition keeps take 2 of slate 12 plain; only take 2 of 12A is shown with
        // the suffix, as "2 PU".
        f.exec(s("UPDATE tblTake SET TakeTypeID = 7 WHERE TakeNumber = 2 AND ShotID = %1").arg(shot12A));
    });
    put(takeFolder(s("12"), 1), "a.JPG");
    put(takeFolder(s("12"), 2), "a.png");
    put(takeFolder(s("12"), 2), "b.jpg");
    for (const char* name : {"c.jpg", "d.jpg", "e.jpg"})
        put(takeFolder(s("12"), 3), name);
    // A PNG does not count as a still: this take has nothing else and is not listed, so six takes
    // give five rows.
    put(takeFolder(s("12A"), 1), "only.png");
    put(takeFolder(s("12A"), 2), "f.jpg");
    put(takeFolder(s("12A"), 3), "g.jpg");

    PhotoNavigatorWindowController* window = navigator();
    ASSERT_NE(window, nullptr);
    struct Row {
        const char* slate;
        const char* take;
        QStringList stills;
        const char* count;
    };
    // A slate is shown on the first of its rows only, hence the blank slates at rows 1, 2 and 4.
    const QList<Row> rows = {
        {"12", "1", {s("a.JPG")}, "1 Photo"},
        {"", "2", {s("b.jpg")}, "1 Photo"},
        {"", "3", {s("c.jpg"), s("d.jpg"), s("e.jpg")}, "3 Photos"},
        {"12A", "2 PU", {s("f.jpg")}, "1 Photo"},
        {"", "3", {s("g.jpg")}, "1 Photo"},
    };
    ASSERT_EQ(window->takesModel()->rowCount(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        const Row& expected = rows.at(row);
        EXPECT_EQ(cell(*window, row, 0), s(expected.slate)) << row;
        EXPECT_EQ(cell(*window, row, 1), s(expected.take)) << row;
        EXPECT_EQ(window->takesModel()
                      ->data(window->takesModel()->index(row, 0), Qt::BackgroundRole)
                      .value<QColor>(),
                  QColor(131, 246, 0))
            << row;
        window->lstSlatesTakes()->selectRow(row);
        QStringList stills;
        for (const PhotoGrab& still : window->allPhotos())
            stills << QFileInfo(still.fileName).fileName();
        // Sorted because the order of the stills is not what is compared, only which ones are
        // there.
        stills.sort();
        EXPECT_EQ(stills, expected.stills) << row;
        EXPECT_EQ(window->lblPhotoCount()->text(), s(expected.count)) << row;
        // first() must not be called on an empty list, so the test stops here if no still was
        // loaded.
        ASSERT_FALSE(window->allPhotos().isEmpty());
        // The files are 320 wide, so a width of 200 shows that the list holds scaled copies.
        EXPECT_EQ(window->allPhotos().first().photo.width(), 200) << row;
    }
    // The loop ended on the last row, and the title names its slate although that cell is blank.
    EXPECT_EQ(window->window()->windowTitle(), s("Pilot - Photo Navigator - 12A: 3"));

    // A folder emptied since: white once the window is looked at again, "0 Photos" when chosen.
    QFile::remove(takeFolder(s("12"), 2) + s("/b.jpg"));
    // The folder still holds a.png, which does not keep the row green.
    window->refreshRowColours();
    EXPECT_EQ(
        window->takesModel()->data(window->takesModel()->index(1, 0), Qt::BackgroundRole).value<QColor>(),
        QColor(Qt::white));
    // The emptied take keeps its place at row 1, since the list of takes was not read again.
    window->lstSlatesTakes()->selectRow(1);
    EXPECT_EQ(window->lblPhotoCount()->text(), s("0 Photos"));
}
