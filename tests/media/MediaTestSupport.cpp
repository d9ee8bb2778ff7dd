/*
 * Builds pictures, PDFs and a production file at run time, then opens that production in the
 * application and reads back what it stored. A test runs in a fixed order: openProduction() writes
 * the rows through m_fixture and closes the file before m_document opens it; later checks go
 * through the document's own connection. File times come from onTheDay() and take times from
 * stored(), so a picture and a take meet only if both name the same day. TearDown() undoes the
 * panel responder and the write protection before the base class cleans up.
 */
#include "MediaTestSupport.h"

#include "app/Document.h"
#include "media/GrabPhotosWindowController.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "support/TestDatabases.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

namespace mediatest
{

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Red rises with x and green with y, so a JPEG of any size has real detail to compress. At 160 by
// 120 the black mark covers 40 by 30 pixels starting at (40, 30).
QByteArray jpegBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x * 255 / std::max(1, size.width()), y * 255 / std::max(1, size.height()), 128);
    }
    // The painter is a temporary that ends with this statement, so the image is finished before it
    // is encoded.
    QPainter(&image).fillRect(QRect(QPoint(size.width() / 4, size.height() / 4), size / 4), Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

namespace
{

// An APP1 segment holding one EXIF DateTimeOriginal (little-endian TIFF: IFD0 with the pointer to
// the EXIF IFD, which holds the one ASCII entry).
QByteArray exifSegment(const QDateTime& taken)
{
    // The offsets written below are counted from the start of this array, not from the start of
    // the segment or the file.
    QByteArray tiff;
    const auto u16 = [&tiff](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto u32 = [&tiff](quint32 v) {
        for (int i = 0; i < 4; ++i)
            tiff.append(char((v >> (8 * i)) & 0xff));
    };
    // The explicit length keeps the trailing zero byte, which a plain C string would lose. With
    // the offset that follows, the header is 8 bytes, so IFD0 starts at 8.
    tiff.append("II*\0", 4);
    u32(8);
    // IFD0: one entry, ExifIFDPointer (0x8769, LONG) to offset 26.
    u16(1);
    u16(0x8769);
    u16(4);
    u32(1);
    u32(26);
    // No further IFD follows. IFD0 takes 2 + 12 + 4 = 18 bytes, which is why the EXIF IFD lies at
    // 8 + 18 = 26; that one has the same size, so its text lies at 44.
    u32(0);
    // EXIF IFD at 26: DateTimeOriginal (0x9003, ASCII, 20) at offset 44.
    u16(1);
    u16(0x9003);
    u16(2);
    u32(20);
    u32(44);
    u32(0);
    // Nineteen characters and the closing zero make the 20 bytes declared in the entry; another
    // date format would need another count.
    tiff.append(taken.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1()).append('\0');
    QByteArray segment("Exif\0\0", 6);
    segment.append(tiff);
    QByteArray app1("\xff\xe1", 2);
    // The length field counts its own two bytes but not the marker: 6 + 44 + 20 = 70 bytes of
    // segment give 72, written high byte first, unlike the TIFF part.
    const int length = int(segment.size()) + 2;
    app1.append(char(length >> 8)).append(char(length & 0xff)).append(segment);
    return app1;
}

} // namespace

// A failed assertion here ends only this function, so callers carry on, with the test marked as
// failed.
void writeJpeg(const QString& path, QSize size, const QDateTime& modified,
               const std::optional<QDateTime>& taken)
{
    QByteArray bytes = jpegBytes(size);
    // Offset 2 is just behind the start-of-image marker, so the EXIF segment comes before the
    // segments the encoder wrote.
    if (taken)
        bytes.insert(2, exifSegment(*taken));
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.setFileTime(modified, QFileDevice::FileModificationTime);
    file.close();
    // QFile buffers its writes, so closing the first handle can still write bytes and move the
    // modification time. This second handle writes nothing, and ReadWrite does not truncate, so
    // the time set here stays.
    QFile touched(path);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(modified, QFileDevice::FileModificationTime);
}

// The end marker is checked as well as the decoding, because a decoder may still return an image
// for a file that was cut short.
bool isCompleteJpeg(const QByteArray& bytes)
{
    return bytes.startsWith("\xff\xd8") && bytes.endsWith("\xff\xd9") &&
           !QImage::fromData(bytes, "JPEG").isNull();
}

QByteArray letterPdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends painter and writer, in that order, so the document is fully written
        // to the buffer before the bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // The painter already begins on a first page, so a new one is started only from the second
        // round on.
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            painter.drawText(QPointF(300, 300), QStringLiteral("Page %1").arg(page + 1));
        }
    }
    return bytes;
}

// An empty time becomes the year 1 placeholder; "03/04/2024 10:00:00" becomes "2024-03-04
// 10:00:00". Text in another format gives an empty string, since an invalid date formats to
// nothing.
QString stored(const char* inMemory)
{
    const QString text = QString::fromLatin1(inMemory);
    if (text.isEmpty())
        return QStringLiteral("0001-01-01 00:00:00");
    return QDateTime::fromString(text, QStringLiteral("MM/dd/yyyy HH:mm:ss"))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime onTheDay(const char* time)
{
    return QDateTime(QDate(2024, 3, 4), QTime::fromString(s(time), s("HH:mm:ss")));
}

} // namespace mediatest

using namespace mediatest;

void MediaTest::SetUp()
{
    AppTest::SetUp();
    // photoRoot() builds on this same folder, so the two have to change together.
    QDir().mkpath(home() + s("/Corvina Data"));
    UserDefaults::setValue(s("pickListFileLocation"),
                           QString(home() + s("/Corvina Data/CorvinaPreferences.db")));
}

void MediaTest::TearDown()
{
    FilePanel::setFilesResponder({});
    settle();
    // The loop runs over a copy because makeUnwritable() removes each path from m_unwritable. It
    // comes before the base class's cleanup, since a file still flagged immutable cannot be
    // deleted even by root.
    for (const QString& path : QStringList(m_unwritable))
        makeUnwritable(path, false);
    AppTest::TearDown();
    m_document = nullptr;
    m_fixture.reset();
}

bool MediaTest::makeUnwritable(const QString& path, bool unwritable)
{
    // Removing before adding keeps a path listed once at most. It is listed even if the change
    // below fails, so TearDown() still tries to restore it.
    m_unwritable.removeAll(path);
    if (unwritable)
        m_unwritable << path;
    if (::geteuid() != 0) {
        // The execute permission stays, so that a protected folder can still be entered.
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        return QFile::setPermissions(path, unwritable ? owner : owner | QFileDevice::WriteOwner);
    }
    return QProcess::execute(s("chattr"), {s(unwritable ? "+i" : "-i"), path}) == 0;
}

// An empty fill is allowed and leaves just the titled production. The lock is set after fill has
// run, and the file is made unwritable only once the fixture has closed it, as the fixture still
// has to write until then.
Document* MediaTest::openProduction(const Fill& fill, Access access)
{
    m_fixture = std::make_unique<ScriptFixture>(testdb::Kind::MainUnit);
    m_fixture->exec(s("UPDATE tblProduction SET MovieTitle = 'Pilot'"));
    if (fill)
        fill(*m_fixture);
    if (access == Access::LockedForSync)
        m_fixture->exec(s("UPDATE tblProduction SET ProjectLockedForSync = 1"));
    m_fixture->dropProduction();
    m_fixture->file().close();
    m_path = m_fixture->file().path();
    if (access == Access::FileUnwritable) {
        EXPECT_TRUE(makeUnwritable(m_path, true));
    }
    m_document = open(m_path);
    forgetRequests();
    return m_document;
}

QVariant MediaTest::value(const QString& sql, const QVariantList& binds) const
{
    return testdb::scalar(m_document->database(), sql, binds);
}

// A missing row and a NULL photo both give an empty array. The bytes are copied before the
// statement is finalized, because SQLite's blob pointer does not outlive it.
QByteArray MediaTest::storedPhoto(qint64 takePhotoID) const
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_document->database(), "SELECT Photo FROM tblTakePhoto WHERE TakePhotoID = ?", -1,
                       &statement, nullptr);
    sqlite3_bind_int64(statement, 1, takePhotoID);
    QByteArray bytes;
    if (sqlite3_step(statement) == SQLITE_ROW)
        bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                           sqlite3_column_bytes(statement, 0));
    sqlite3_finalize(statement);
    return bytes;
}

QString MediaTest::photoRoot() const
{
    return home() + s("/Corvina Data/Pilot");
}

// Takes the folder's name, which can differ from the slate's: the slate "12/A,13" is filed under
// "12-A".
QString MediaTest::takeFolder(const QString& slateFolder, qint64 takeNumber) const
{
    return photoRoot() + QLatin1Char('/') + slateFolder + QLatin1Char('/') + QString::number(takeNumber);
}

qint64 MediaTest::addTimedTake(ScriptFixture& f, qint64 shotID, qint64 takeNumber, const char* start,
                               const char* end)
{
    const qint64 take = f.addTake(shotID, takeNumber);
    f.exec(QStringLiteral("UPDATE tblTake SET StartDateTime = '%1', EndDateTime = '%2' WHERE TakeID = %3")
               .arg(stored(start), stored(end))
               .arg(take));
    return take;
}

qint64 MediaTest::addRepPhoto(ScriptFixture& f, qint64 takeID, const char* fileName, QSize size)
{
    // A blob literal: the fixture binds every value as text.
    f.exec(QStringLiteral("INSERT INTO tblTakePhoto (TakeID, FileName, Photo) VALUES (%1, '%2', X'%3')")
               .arg(takeID)
               .arg(s(fileName), QString::fromLatin1(mediatest::jpegBytes(size).toHex())));
    // The highest key is taken to be the row just inserted, which holds while new rows get rising
    // keys.
    return f.value(s("SELECT max(TakePhotoID) FROM tblTakePhoto")).toLongLong();
}

QString MediaTest::pictures() const
{
    return home() + s("/Pictures");
}

QString MediaTest::picture(const char* name, const char* modified, const char* taken, QSize size)
{
    const QString path = pictures() + QLatin1Char('/') + s(name);
    writeJpeg(path, size, onTheDay(modified), taken ? std::optional(onTheDay(taken)) : std::nullopt);
    return path;
}

// Returns null when no window was opened. The rows are read only after the window is shown, hence
// showWindow() and settle() before returning. The responder holds its own copy of the files and
// keeps answering until it is replaced or TearDown() clears it.
GrabPhotosWindowController* MediaTest::grab(const QStringList& files)
{
    FilePanel::setFilesResponder([files](const FilePanelRequest&) { return files; });
    m_document->grabPhotos();
    auto* window = windowOf<GrabPhotosWindowController>(m_document);
    if (window) {
        window->showWindow();
        settle();
    }
    return window;
}

bool MediaTest::waitFor(const std::function<bool()>& condition, int milliseconds)
{
    return QTest::qWaitFor(condition, milliseconds);
}
