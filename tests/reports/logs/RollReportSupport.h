#pragma once

// Clips, runs and photos written for the roll and coverage reports' tests, on the daily logs'
// fixture (camera types A and B, day 3, scenes 12 and 12A).

#include "LogTestSupport.h"
#include "platform/print/PrintableView.h"
#include "platform/print/ReportPrinting.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <sqlite3.h>

#include <optional>

namespace logtest
{

class RollReportTest : public LogTest
{
protected:
    // A clip of the day at 09:00 plus the minute, on the sound roll, with the status.
    static fixture::ClipValues clipAt(int minute, const QString& soundRoll = QStringLiteral("1"),
                                      const QString& status = QStringLiteral("Active"))
    {
        fixture::ClipValues clip;
        clip.status = status;
        clip.start = QStringLiteral("03/14/2024 %1:%2:00")
                         .arg(9 + minute / 60, 2, 10, QLatin1Char('0'))
                         .arg(minute % 60, 2, 10, QLatin1Char('0'));
        clip.soundRoll = soundRoll;
        return clip;
    }

    // A further run of the take on the shot's camera of that index.
    qint64 addRun(const fixture::TakeSetup& take, const fixture::ShotSetup& shot, qsizetype camera,
                  const fixture::ClipValues& clip)
    {
        return f.addClip(f.addTakeCameraSetting(take.takeID, shot.cameraSettingIDs.at(camera)), clip);
    }

    // Sets one column of a clip (before the store is first asked).
    void setClip(qint64 clipID, const QString& column, const QVariant& value)
    {
        testdb::rows(f.db(), QStringLiteral("UPDATE tblClip SET %1 = ? WHERE ClipID = ?").arg(column),
                     {value, clipID});
    }

    // A picture whose upper half is red, so a page shows whether it is upright.
    static QByteArray jpeg(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        for (int y = 0; y < size.height() / 2; ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb(180, 30, 30));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    }

    // A photo row of the take with the bytes as a blob (none: NULL).
    qint64 addPhoto(qint64 takeID, const std::optional<QByteArray>& data)
    {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(f.db(), "INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (?, ?)", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        sqlite3_bind_int64(statement, 1, takeID);
        if (data)
            sqlite3_bind_blob(statement, 2, data->constData(), int(data->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(statement, 2);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        return sqlite3_last_insert_rowid(f.db());
    }

    // The whole view as a PDF in the test's folder, or kept with the screenshots to be looked at.
    QString pdfOf(PrintableView& view, const QString& name, bool kept = false)
    {
        QDir().mkpath(QStringLiteral(CORVINA_SCREENSHOT_DIR));
        const QString path = kept ? QStringLiteral(CORVINA_SCREENSHOT_DIR "/") + name : tempPath(name);
        const ReportFileResult written = ReportPrinting::writePdf(view, path);
        EXPECT_TRUE(written.ok) << written.reason.toStdString();
        return path;
    }
};

} // namespace logtest
