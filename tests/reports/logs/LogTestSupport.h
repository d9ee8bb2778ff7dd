#pragma once

// A shoot day built for the daily logs' tests on the shooting fixture, with the poppler tools
// that read the PDFs the logs write.

#include "platform/print/PrintInfo.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "support/PopplerTools.h"
#include "support/ShootingFixture.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class ShootDay;

namespace logtest
{

using poppler::pageCountOf;
using poppler::pageText;
using poppler::pdfInfo;
using poppler::run;

// The fonts the PDF uses, each by its name without the subset tag, with " (not embedded)" added to
// a font it does not embed.
inline QStringList fontsOf(const QString& path)
{
    QStringList fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression subsetTag(QStringLiteral("^[A-Z]{6}\\+"));
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // name, type words, encoding, then the "emb", "sub" and "uni" answers and the object number.
        QString name = fields.value(0);
        name.remove(subsetTag);
        const bool embedded = fields.size() >= 6 && fields.at(fields.size() - 5) == QLatin1String("yes");
        fonts << (embedded ? name : name + QStringLiteral(" (not embedded)"));
    }
    return fonts;
}

// Every font of the PDF is one of the report faces, embedded.
inline void expectOnlyReportFaces(const QString& path)
{
    const QStringList fonts = fontsOf(path);
    EXPECT_FALSE(fonts.isEmpty()) << path.toStdString();
    for (const QString& font : fonts)
        EXPECT_TRUE(ReportFonts::faceNames().contains(font))
            << font.toStdString() << " in " << path.toStdString();
}

// Writes the view as a PDF and checks that it embeds only the report faces; false when it could not
// be written.
inline bool writeLog(PrintableView& view, const QString& path)
{
    if (!ReportPrinting::writePdf(view, path).ok)
        return false;
    expectOnlyReportFaces(path);
    return true;
}

// The fixture with a camera type A and B, one shoot day (day 3, "Day 3") and helpers for shots.
class LogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        typeA = f.addCameraType(QStringLiteral("A"), 1);
        typeB = f.addCameraType(QStringLiteral("B"), 2);
        day = f.addShootDay(3);
        f.exec(QStringLiteral("UPDATE tblShootDay SET Title = 'Day 3', ShootDate = '2024-03-14 00:00:00'"));
        scene12 = f.addScene(QStringLiteral("12"));
        scene12A = f.addScene(QStringLiteral("12A"));
    }

    // A regular shot on camera A (and more) with the editor description on each camera setting.
    fixture::ShotSetup shot(const QString& slates, const QString& description,
                            const QList<qint64>& types = {},
                            const QString& shotType = QStringLiteral("Regular"))
    {
        const fixture::ShotSetup setup = f.addShotWithCameras(
            day, slates, types.isEmpty() ? QList<qint64>{typeA} : types, {scene12}, shotType);
        for (const qint64 id : setup.cameraSettingIDs)
            testdb::rows(
                f.db(),
                QStringLiteral("UPDATE tblCameraSetting SET EditorDescription = ? WHERE CameraSettingID = ?"),
                {description, id});
        return setup;
    }

    // Takes 1..n of the shot, one clip per camera, a minute apart from the start minute.
    void takes(const fixture::ShotSetup& setup, int count, int startMinute,
               const QString& status = QStringLiteral("Active"))
    {
        for (int t = 1; t <= count; ++t) {
            QList<fixture::ClipValues> clips;
            for (qsizetype c = 0; c < setup.cameraIDs.size(); ++c) {
                fixture::ClipValues clip;
                clip.status = status;
                const int minute = startMinute + t;
                clip.start = QStringLiteral("03/14/2024 %1:%2:%3")
                                 .arg(9 + minute / 60, 2, 10, QLatin1Char('0'))
                                 .arg(minute % 60, 2, 10, QLatin1Char('0'))
                                 .arg(int(c), 2, 10, QLatin1Char('0'));
                clip.soundRoll = QStringLiteral("1");
                clips.append(clip);
            }
            f.addTakeWithClips(setup, t, clips);
        }
    }

    Production* production() { return f.production(); }
    std::shared_ptr<ShootDay> shootDay();
    PrintInfo letter() const
    {
        PrintInfo info;
        info.top = 20;
        info.bottom = 30;
        info.left = 35;
        info.right = 35;
        return info;
    }

    QString tempPath(const QString& name) const { return m_dir.filePath(name); }

    fixture::ShootingFixture f;
    qint64 typeA = 0, typeB = 0, day = 0, scene12 = 0, scene12A = 0;

private:
    QTemporaryDir m_dir;
};

} // namespace logtest
