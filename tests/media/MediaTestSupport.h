#pragma once

// The media windows' fixture: a production written through ScriptFixture (movie title "Pilot"),
// opened by the application as the File menu opens it, with the preferences database's place set
// so the photo tree lies in the test's home ("Corvina Data/Pilot"); pictures and PDFs made at test
// time.

#include "AppTestSupport.h"
#include "support/ScriptFixture.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class Document;
class GrabPhotosWindowController;

namespace mediatest
{

QString s(const char* text);
// A JPEG of that size (a colour ramp with a mark, so it is no flat colour), its modification time
// set; with an EXIF DateTimeOriginal when one is given.
void writeJpeg(const QString& path, QSize size, const QDateTime& modified,
               const std::optional<QDateTime>& taken = std::nullopt);
QByteArray jpegBytes(QSize size);
// Whether the bytes are one whole JPEG that decodes.
bool isCompleteJpeg(const QByteArray& bytes);
// A PDF of that many letter pages (612 × 792 points).
QByteArray letterPdf(int pages);
// That time ("HH:mm:ss") on the test's shooting day, 4 March 2024.
QDateTime onTheDay(const char* time);
// A take's time as the store keeps it ("yyyy-MM-dd HH:mm:ss") from "MM/dd/yyyy HH:mm:ss".
QString stored(const char* inMemory);

} // namespace mediatest

class MediaTest : public AppTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    using Fill = std::function<void(ScriptFixture&)>;
    // How the production may be changed: freely, not while it is locked for syncing, or not at all
    // through a read-only connection on an unwritable file.
    enum class Access { Writable, LockedForSync, FileUnwritable };
    // The production after fill, opened.
    Document* openProduction(const Fill& fill, Access access = Access::Writable);
    // Makes a file or folder unwritable for this user, or writable again: for root, whom
    // permissions do not stop, with the file system's immutable flag. Undone at the end of the test.
    bool makeUnwritable(const QString& path, bool unwritable);
    QVariant value(const QString& sql, const QVariantList& binds = {}) const;
    // The bytes of the stored photo of the take photo row.
    QByteArray storedPhoto(qint64 takePhotoID) const;
    // The photo tree's root and a take's folder in it.
    QString photoRoot() const;
    QString takeFolder(const QString& slateFolder, qint64 takeNumber) const;
    // A take with start and end ("MM/dd/yyyy HH:mm:ss", "" for none).
    static qint64 addTimedTake(ScriptFixture& f, qint64 shotID, qint64 takeNumber, const char* start,
                               const char* end);
    // A representative photo row of the take: the file name and a stored JPEG of that size.
    static qint64 addRepPhoto(ScriptFixture& f, qint64 takeID, const char* fileName, QSize size = {432, 324});
    // The Pictures folder of the test's home, and a JPEG written there (its modification time, and
    // an EXIF DateTimeOriginal when taken is given, on the shooting day).
    QString pictures() const;
    QString picture(const char* name, const char* modified, const char* taken = nullptr,
                    QSize size = {160, 120});
    // Grab Photos with the panel answering these files: the window once its rows are made.
    GrabPhotosWindowController* grab(const QStringList& files);
    // Runs the event loop until the condition holds or the time is up.
    static bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000);

    Document* m_document = nullptr;
    QStringList m_unwritable;
    std::unique_ptr<ScriptFixture> m_fixture;
    QString m_path;
};
