// What the sound-roll, wild-track, camera-roll and coverage reports share: a printed page asks the
// store nothing, the records they hold are given back, and a read-only or sync-locked production
// prints the same pages while nothing is written.
#include "RollReportSupport.h"
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Slate.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "queries/CompleteClip.h"
#include "reports/logs/ReportCameraRolls.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportSoundRolls.h"
#include "reports/logs/ReportWildTracks.h"
#include "store/Production.h"
#include "support/StatementTrace.h"

#include <functional>

namespace
{

// The checks here loop over kinds(), so a report added to that list comes under them without new
// test code.
class RollReportsTest : public logtest::RollReportTest
{
protected:
    using Make = std::function<std::unique_ptr<ReportView>(RollReportsTest&)>;
    // The name goes into failure messages and also picks out the coverage report to be skipped;
    // the factory builds a new report at each call.
    struct Kind {
        const char* name;
        Make make;
    };
    // The list is built once and outlives the fixture, which GoogleTest creates anew for each
    // test. The factories therefore capture nothing and take the fixture as an argument; a
    // captured one would be gone by the next test. Asking it for production() at each call also
    // picks up a production that was reopened in between.
    static const QList<Kind>& kinds()
    {
        static const QList<Kind> all = {
            {"sound rolls",
             [](RollReportsTest& t) {
                 return std::make_unique<ReportSoundRolls>(t.production(), t.letter());
             }},
            {"wild tracks",
             [](RollReportsTest& t) {
                 return std::make_unique<ReportWildTracks>(t.production(), t.letter());
             }},
            {"camera rolls",
             [](RollReportsTest& t) {
                 return std::make_unique<ReportCameraRolls>(t.production(), t.letter());
             }},
            {"coverage",
             [](RollReportsTest& t) {
                 return std::make_unique<ReportCoverage>(t.production(), t.shootDay(), 0, t.letter());
             }},
        };
        return all;
    }

    // Two rolls of camera A, three sound rolls, a wild track, photos of the circled takes: a few
    // pages of each report, with the script supervisor in their footers.
    void fill()
    {
        // This 7 has to equal the ParticipantTypeID of the row added next: the match is what makes
        // ANNA LEE the script supervisor, whose name a later test looks for on a printed page.
        f.setSetting(QStringLiteral("SCRIPTSUPERVISORTYPE"), QStringLiteral("7"));
        f.add(QStringLiteral("tblParticipant"),
              {{QStringLiteral("ParticipantName"), QStringLiteral("ANNA LEE")},
               {QStringLiteral("ParticipantTypeID"), 7}});
        const qint64 a1 = f.addCameraRoll(typeA, QStringLiteral("A1"));
        const qint64 a2 = f.addCameraRoll(typeA, QStringLiteral("A2"));
        const QByteArray picture = jpeg({400, 300});
        // Three setups of three takes, two clips to a take, give 18 clips. Setup s records on
        // sound roll s + 1 from time s * 10 + 1 on, so the times of different setups do not
        // overlap: 1 to 3, 11 to 13, 21 to 23.
        for (int s = 0; s < 3; ++s) {
            const auto setup =
                shot(QString::number(s + 1), QStringLiteral("setup %1").arg(s + 1), {typeA, typeB});
            for (int t = 1; t <= 3; ++t) {
                fixture::ClipValues onA =
                    clipAt(s * 10 + t, QString::number(s + 1),
                           t == 2 ? QStringLiteral("Circle") : QStringLiteral("Active"));
                // Setups 0 and 1 go on A1 and setup 2 on A2, so the camera-roll report has a
                // change of roll to print.
                onA.cameraRollID = s < 2 ? a1 : a2;
                const auto take =
                    f.addTakeWithClips(setup, t, {onA, clipAt(s * 10 + t, QString::number(s + 1))});
                // Take 2 is the circled one in each setup. Three setups of ten photos make the 30
                // that HeldRecordsAreGivenBack asserts.
                if (t == 2)
                    for (int k = 0; k < 10; ++k)
                        addPhoto(take.takeID, picture);
            }
        }
        const auto wild = f.addShotWithCameras(day, QStringLiteral("WT1"), {typeA}, {scene12},
                                               QStringLiteral("Wild Track"));
        // Forty one-line rows of 18 points do not fit in a page room of 630, which takes 35, so
        // the wild-track report reaches the second page that the printing test requires.
        for (int t = 1; t <= 40; ++t)
            f.addTakeWithClips(wild, t, {clipAt(40 + t, QStringLiteral("4"))});
    }

    // The text of every page of the report's PDF.
    QStringList pageTexts(ReportView& report, const QString& name)
    {
        const QString path = pdfOf(report, name);
        QStringList pages;
        for (int n = 1; n <= report.pageCount(); ++n)
            pages.append(logtest::pageText(path, n));
        // Not fatal, so the texts gathered so far are still returned and compared by the caller.
        EXPECT_EQ(logtest::pageCountOf(path), int(report.pageCount())) << name.toStdString();
        return pages;
    }
};

TEST_F(RollReportsTest, PrintingAPageAsksTheStoreNothing)
{
    fill();
    for (const Kind& kind : kinds()) {
        if (QByteArray(kind.name) == "coverage")
            continue; // its pictures are read as their page is drawn
        const auto report = kind.make(*this);
        // With a single page, nothing would show that later pages also print from data already
        // gathered.
        ASSERT_GE(report->pageCount(), 2) << kind.name;
        for (qint64 n = 1; n <= report->pageCount(); ++n) {
            ReportPdfFile file(tempPath(QStringLiteral("page.pdf")), letter());
            // The trace starts once the report and the file exist, so the queries that gather the
            // report's data are not counted. A new trace for each page lets the message name the
            // page that asked.
            StatementTrace trace(production()->database());
            file.append(*report, n, n);
            EXPECT_TRUE(trace.statements().isEmpty())
                << kind.name << " page " << n << ": "
                << trace.statements().join(QLatin1Char('\n')).toStdString();
            ASSERT_TRUE(file.commit().ok);
        }
    }
}

TEST_F(RollReportsTest, HeldRecordsAreGivenBack)
{
    fill();
    // The test holds every clip row and photo itself, so the same objects can be counted before,
    // during and after a report's life.
    QList<std::shared_ptr<CompleteClip>> rows;
    production()->retainCompleteClips(rows, 0, QString(), false, 0);
    QList<std::shared_ptr<TakePhoto>> photos;
    production()->retainTakePhotosAll(photos);
    ASSERT_EQ(photos.size(), 30);
    // Writes seven counts for each row and then one for each photo, always in the same order, so
    // two results can be compared as whole lists.
    const auto counts = [&] {
        QList<qint64> result;
        for (const auto& row : rows)
            result << row->shot()->userCount() << row->take()->userCount()
                   << row->takeCameraSetting()->userCount() << row->clip()->userCount()
                   << row->cameraSetting()->userCount() << row->camera()->userCount()
                   << row->slate()->userCount();
        for (const auto& photo : photos)
            result << photo->userCount();
        return result;
    };
    const QList<qint64> before = counts();
    for (const Kind& kind : kinds()) {
        {
            const auto report = kind.make(*this);
            // Without this check, a report that held no records at all would pass the comparison
            // after the block.
            EXPECT_NE(counts(), before) << kind.name << " holds nothing";
        }
        // The report was destroyed at the end of the block above, so each count must be back at
        // its starting value.
        EXPECT_EQ(counts(), before) << kind.name;
    }
    production()->releaseTakePhotos(photos, false);
    production()->releaseCompleteClips(rows, false);
}

TEST_F(RollReportsTest, ReadOnlyAndLockedFilesPrintTheSamePages)
{
    fill();
    QList<QStringList> writable;
    // One entry per kind, in the order of kinds(), because the loop below looks its expected pages
    // up by index. The temporary report lives until pageTexts returns.
    for (const Kind& kind : kinds())
        writable.append(pageTexts(*kind.make(*this), QStringLiteral("writable.pdf")));
    // The first kind is the sound-roll report. Finding the name here shows that the footer is part
    // of the texts compared later.
    ASSERT_TRUE(writable.front().front().contains(QLatin1String("ANNA LEE")));
    for (const bool locked : {false, true}) {
        // The production is dropped before its file is reopened, and production() below obtains it
        // again over the reopened file.
        f.dropProduction();
        if (locked) {
            // The first pass left the file read-only, and the UPDATE needs a writable one.
            f.file().reopen(false);
            f.exec(QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = 1"));
        } else {
            f.file().reopen(true);
        }
        ASSERT_TRUE(production());
        for (qsizetype k = 0; k < kinds().size(); ++k) {
            // Unlike the trace in the printing test, this one starts before the report is built,
            // so a write while gathering data is caught as well as one while printing.
            StatementTrace writes(f.db(), StatementTrace::Kept::Writes);
            const auto report = kinds().at(k).make(*this);
            EXPECT_EQ(pageTexts(*report, QStringLiteral("locked.pdf")), writable.at(k))
                << kinds().at(k).name << (locked ? " locked" : " read-only");
            EXPECT_TRUE(writes.statements().isEmpty())
                << writes.statements().join(QLatin1Char('\n')).toStdString();
        }
    }
}

} // namespace
