#pragma once

// Clips, runs and photos written for the roll and coverage reports' tests, on the daily logs'
// fixture (camera types A and B, day 3, scenes 12 and 12A).

#include "LogTestSupport.h"
#include "platform/print/PrintableView.h"
#include "platform/print/ReportPrinting.h"

#include <QBuffer>
#include <QImage>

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

    static QByteArray jpeg(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    }

    qint64 addPhoto(qint64 takeID, const QVariant& data)
    {
        testdb::rows(f.db(), QStringLiteral("INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (?, ?)"),
                     {takeID, data});
        return f.value(QStringLiteral("SELECT max(TakePhotoID) FROM tblTakePhoto")).toLongLong();
    }

    // The whole view as a PDF in the test's folder.
    QString pdfOf(PrintableView& view, const QString& name)
    {
        const QString path = tempPath(name);
        const ReportFileResult written = ReportPrinting::writePdf(view, path);
        EXPECT_TRUE(written.ok) << written.reason.toStdString();
        return path;
    }
};

} // namespace logtest
