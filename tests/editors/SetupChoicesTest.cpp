// The set-up choices of a camera, read by their own query, against the answer worked out from the
// day's complete-clip rows in face-sheet order.
#include "queries/SetupChoices.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "ShotLogTestSupport.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"
#include "support/IntegrityWalkers.h"

#include <QSet>

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const SetupChoice& choice, std::ostream* out)
{
    *out << choice.slates.toStdString() << " (shot " << choice.shotID << ", camera " << choice.cameraID
         << ")";
}

namespace
{

// The day's complete-clip rows of regular and retake shots, in face-sheet order, walked up to the
// first row of the shot: one choice per shot whose row has a camera of the type.
QList<SetupChoice> fromCompleteClipRows(Production& production, qint64 shootDayID, qint64 shotID,
                                        qint64 cameraTypeID)
{
    QList<std::shared_ptr<CompleteClip>> rows;
    production.retainCompleteClips(rows, shootDayID, QStringLiteral("SHOT"), false, 0);
    production.sortClipsForFaceSheet(rows);
    QList<SetupChoice> choices;
    QSet<qint64> listed;
    for (const auto& row : std::as_const(rows)) {
        if (!row->shot() || row->shot()->shotID() == shotID)
            break;
        if (!row->camera() || row->camera()->cameraTypeID() != cameraTypeID ||
            listed.contains(row->shot()->shotID()))
            continue;
        listed.insert(row->shot()->shotID());
        choices.append(
            {row->shot()->shotID(), row->shot()->slates().value_or(QString()), row->camera()->cameraID()});
    }
    production.releaseCompleteClips(rows, false);
    return choices;
}

} // namespace

TEST(SetupChoices, MatchTheCompleteClipRowsInFaceSheetOrder)
{
    ShotLogProduction p;
    const ShotLogKeys& k = p.keys;
    const qint64 day2 = p.addShootDay(2, 0, QStringLiteral("Day 2"));
    const auto at = [](const char* time) {
        fixture::ClipValues clip;
        clip.start = time[0] ? QStringLiteral("03/14/2024 %1").arg(QLatin1String(time)) : QString();
        return clip;
    };
    struct ShotRows {
        const char* slates;
        const char* type;
        QList<qint64> cameraTypes;
        qint64 day;
        // Per take, the start of each camera's clip ("" no time, nullptr no clip); an empty list
        // makes a take without take camera settings.
        QList<QList<const char*>> takes;
        // Stored as it stands in place of every start of the shot.
        const char* storedStart = nullptr;
    };
    const QList<ShotRows> shots = {
        {"20", "Regular", {k.typeA, k.typeB}, k.day1, {{"09:30:00", "09:31:00"}, {"09:40:00", "09:40:00"}}},
        // Same slates as a later shot: the two form one face-sheet group.
        {"10", "Retake", {k.typeB, k.typeC}, k.day1, {{"09:10:00", "09:10:30"}}},
        {"WT5", "Wild Track", {k.typeA}, k.day1, {{"09:05:00"}}},
        // Two cameras of one type, clips without start times.
        {"15", "Regular", {k.typeA, k.typeA}, k.day1, {{"", ""}}},
        // A setting without a clip on take 2.
        {"10", "regular", {k.typeA}, k.day1, {{"09:12:00"}, {nullptr}}},
        // Nothing recorded: a take without settings.
        {"30", "Regular", {k.typeC}, k.day1, {{}}},
        {"25", "Regular", {k.typeA, k.typeB}, k.day1, {{"09:50:00", "09:50:05"}, {"09:20:00", nullptr}}},
        {"40", "Regular", {k.typeA}, day2, {{"08:00:00"}}},
        {"", "Regular", {k.typeA}, k.day1, {{"08:30:00"}}},
        // Stored starts in other forms than the program writes: a shorter one, an hour past the
        // day's end, one with more after the seconds.
        {"50", "Regular", {k.typeC}, k.day1, {{"09:00:00"}}, "2024-3-14 9:15:00"},
        {"51", "Regular", {k.typeC}, k.day1, {{"09:00:00"}}, "2024-03-14 31:00:00"},
        {"52", "Regular", {k.typeC}, k.day1, {{"09:00:00"}}, "2024-03-14 09:07:00.250"},
    };
    QList<qint64> shotIDs;
    QList<fixture::ShotSetup> setups;
    for (const ShotRows& shot : shots) {
        const auto setup =
            p.addShotWithCameras(shot.day, QString::fromLatin1(shot.slates), shot.cameraTypes, {p.scene12},
                                 QString::fromLatin1(shot.type), shotIDs.size() + 1);
        shotIDs << setup.shotID;
        setups << setup;
        for (int take = 0; take < shot.takes.size(); ++take) {
            const qint64 takeID = p.ShootingFixture::addTake(setup.shotID, take + 1);
            const auto& starts = shot.takes[take];
            for (int camera = 0; camera < starts.size(); ++camera) {
                const qint64 setting = p.addTakeCameraSetting(takeID, setup.cameraSettingIDs[camera]);
                if (!starts[camera])
                    continue;
                const qint64 clip = p.addClip(setting, at(starts[camera]));
                if (shot.storedStart)
                    p.value(QStringLiteral("UPDATE tblClip SET StartDateTime = ? WHERE ClipID = ?"),
                            {QString::fromLatin1(shot.storedStart), clip});
            }
        }
    }
    Production& store = *p.production();

    // The slates go by their first clips: 10 (09:10), 20 (09:30), 25 (09:50), 15 (no time), and
    // within 10 the regular shot's camera A comes before the retake's B and C. Shot 30 has no clip,
    // so its list holds every shot; 15's two A cameras tie and the first one stands for the shot.
    const auto choice = [&](int shot, const char* slates, int camera = 0) {
        return SetupChoice{shotIDs[shot], QString::fromLatin1(slates), setups[shot].cameraIDs[camera]};
    };
    EXPECT_EQ(setupChoicesBefore(store, k.day1, shotIDs[6], k.typeA),
              (QList<SetupChoice>{choice(4, "10"), choice(0, "20")}));
    EXPECT_EQ(setupChoicesBefore(store, k.day1, shotIDs[5], k.typeA),
              (QList<SetupChoice>{choice(4, "10"), choice(0, "20"), choice(6, "25"), choice(3, "15")}));
    EXPECT_EQ(setupChoicesBefore(store, k.day1, shotIDs[0], k.typeB), (QList<SetupChoice>{choice(1, "10")}));
    EXPECT_TRUE(setupChoicesBefore(store, k.day1, shotIDs[4], k.typeA).isEmpty());

    for (const qint64 shotID : shotIDs)
        for (const qint64 type : {k.typeA, k.typeB, k.typeC}) {
            const QList<SetupChoice> expected = fromCompleteClipRows(store, k.day1, shotID, type);
            EXPECT_EQ(setupChoicesBefore(store, k.day1, shotID, type), expected)
                << "shot " << shotIDs.indexOf(shotID) << ", type " << type;
        }
    EXPECT_TRUE(integrity::staleCacheEntries(store).isEmpty());
}
