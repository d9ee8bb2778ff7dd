// The complete-clip row on its own: scene text and the comparators, on rows built in memory.
#include "queries/CompleteClip.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "store/Production.h"
#include "support/ShootingFixture.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

using record::Ordering;

namespace
{

// For a call a.compare(b), Ascending means that a comes before b and Descending that a comes after
// b. The expected values below are all read from the side of the row the comparator is called on.
constexpr Ordering Ascending = Ordering::Ascending;
constexpr Ordering Same = Ordering::Same;
constexpr Ordering Descending = Ordering::Descending;

// Negation swaps the two directions only while Same is 0 and Ascending and Descending are equal
// numbers of opposite sign. With other values the mirrored check in expectCases would test against
// a wrong answer.
Ordering reversed(Ordering ordering)
{
    return Ordering(-int(ordering));
}

// Rows in memory on a store whose pick lists hold camera types A (sort 1) and B (sort 2), shot
// looks "wide" (sort 1) and "cu" (sort 2).
class CompleteClipRows : public ::testing::Test
{
protected:
    // Runs before each test on a fresh fixture, so the ids are taken from the add calls instead of
    // being written as literals. The last argument of each call is the sort order that the pick
    // list tests rely on.
    void SetUp() override
    {
        typeA = file.addCameraType(QStringLiteral("A"), 1);
        typeB = file.addCameraType(QStringLiteral("B"), 2);
        lookWide = file.addShotLookType(QStringLiteral("wide"), 1, 1);
        lookCU = file.addShotLookType(QStringLiteral("cu"), 4, 2);
        production = file.production();
    }

    // A row with a shot, a take, and (unless start is null) a clip with that start time.
    std::shared_ptr<CompleteClip> row(const char* start = "") const
    {
        // No camera, setting or roll is attached here, so a plain row also serves as the "missing"
        // side of a comparison. An empty start still makes a clip, which is a different case from
        // a null start: a clip without a time sorts before no clip at all.
        auto made = std::make_shared<CompleteClip>();
        made->setProduction(production);
        made->setShot(std::make_shared<Shot>());
        made->setTake(std::make_shared<Take>());
        if (start) {
            auto clip = std::make_shared<Clip>();
            clip->setStartDateTime(QString::fromLatin1(start));
            made->setClip(clip);
        }
        return made;
    }
    // The id is stored without a look at the pick list, which lets a test pass 999 for a camera
    // type that is not listed.
    std::shared_ptr<CompleteClip> rowWithCamera(qint64 cameraTypeID, const char* start = "") const
    {
        auto made = row(start);
        auto camera = std::make_shared<Camera>();
        camera->setCameraTypeID(cameraTypeID);
        made->setCamera(camera);
        return made;
    }
    // The setting is attached even when the callback changes nothing, so an empty callback gives a
    // row with a default setting, as opposed to row(), which has none.
    std::shared_ptr<CompleteClip> rowWithSetting(const std::function<void(CameraSetting&)>& set,
                                                 const char* start = "") const
    {
        auto made = row(start);
        auto setting = std::make_shared<CameraSetting>();
        set(*setting);
        made->setCameraSetting(setting);
        return made;
    }
    std::shared_ptr<CompleteClip> rowWithRoll(const char* rollNumber, const char* start = "") const
    {
        auto made = row(start);
        auto roll = std::make_shared<CameraRoll>();
        roll->setRollNumber(QString::fromLatin1(rollNumber));
        made->setCameraRoll(roll);
        return made;
    }
    // The callback works on the clip that row() made, so start must not be null here: without a
    // clip there would be nothing to dereference. The callback runs after the start time is set
    // and could overwrite it.
    std::shared_ptr<CompleteClip> rowWithClip(const std::function<void(Clip&)>& set,
                                              const char* start = "") const
    {
        auto made = row(start);
        set(*made->clip());
        return made;
    }
    // The clip gets an empty start time, so a fallback to time ties and the result comes from the
    // slate, the take number or whatever the test adds afterwards.
    std::shared_ptr<CompleteClip> rowWithSlates(const char* slates, qint64 takeNumber = 1) const
    {
        auto made = row();
        made->shot()->setSlates(QString::fromUtf8(slates));
        made->take()->setTakeNumber(takeNumber);
        return made;
    }

    fixture::ShootingFixture file;
    Production* production = nullptr;
    qint64 typeA = 0, typeB = 0, lookWide = 0, lookCU = 0;
};

using Comparator = Ordering (CompleteClip::*)(const CompleteClip&) const;

// The rows are given as functions, so they are built when the case runs and no case can see
// another's changes. The comparator is a member pointer, which lets one table mix several orders.
struct ComparatorCase {
    const char* fact;
    Comparator comparator;
    std::function<std::shared_ptr<CompleteClip>()> first;
    std::function<std::shared_ptr<CompleteClip>()> second;
    Ordering expected; // of first against second; the other way round answers the reverse
};

// Checks every case in both directions, since a comparator that favours its own side would pass a
// one-way check. With A010 against A002 the expected answer is Descending, and the swapped call
// must give Ascending; Same must stay Same. EXPECT lets the remaining cases run after a failure,
// and the fact text tells which one failed.
void expectCases(const std::vector<ComparatorCase>& cases)
{
    for (const ComparatorCase& c : cases) {
        const auto a = c.first();
        const auto b = c.second();
        EXPECT_EQ(((*a).*c.comparator)(*b), c.expected) << c.fact;
        EXPECT_EQ(((*b).*c.comparator)(*a), reversed(c.expected)) << c.fact << " (other way round)";
    }
}

TEST_F(CompleteClipRows, ScenesJoinsTheShotScenesInArrayOrder)
{
    auto made = row();
    // Qt treats a null and an empty QString as equal, so this accepts either for a row without
    // scenes.
    EXPECT_EQ(made->scenes(), QString());
    for (const char* number : {"12", "14"}) {
        auto shotScene = std::make_shared<ShotScene>();
        shotScene->setSceneNumber(QString::fromLatin1(number));
        // This works because shotScenes() gives access to the row's own list; appending to a copy
        // would leave scenes() empty.
        made->shotScenes().append(shotScene);
    }
    EXPECT_EQ(made->scenes(), QStringLiteral("12, 14"));
    // A bare row has no production, shot, take or clip set, and the description must still come
    // back empty.
    EXPECT_EQ(CompleteClip().descriptionForReport(), QStringLiteral(""));
}

// The base rule has three steps: a clip before no clip, a readable time before none, then the
// earlier time. The other orders put their own key in front, and not all of them fall back to
// time: status Circle against circle ties although the times differ. Clip numbers 7 and 7 go by
// time, yet a1 and A1 tie outright.
TEST_F(CompleteClipRows, StartTimeRuleAndItsUsers)
{
    const auto early = "03/04/2024 10:00:00";
    const auto late = "03/04/2024 11:00:00";
    // Where a key should outrank time, the row expected first gets the late start. With vfxFlag 1
    // at 11:00 against 0 at 10:00, a comparator that looked at time alone would answer Descending
    // and fail.
    expectCases({
        {"a clip before none", &CompleteClip::sortByStartDateTime, [&] { return row(""); },
         [&] { return row(nullptr); }, Ascending},
        {"two rows without clips tie", &CompleteClip::sortByStartDateTime, [&] { return row(nullptr); },
         [&] { return row(nullptr); }, Same},
        {"a start time before none", &CompleteClip::sortByStartDateTime, [&] { return row(early); },
         [&] { return row(""); }, Ascending},
        {"a text off the pattern is no start time", &CompleteClip::sortByStartDateTime,
         [&] { return row(early); }, [&] { return row("3/4/2024 10:00:00"); }, Ascending},
        {"two clips without times tie", &CompleteClip::sortByStartDateTime, [&] { return row(""); },
         [&] { return row("garbage"); }, Same},
        {"the earlier time first", &CompleteClip::sortByStartDateTime, [&] { return row(early); },
         [&] { return row(late); }, Ascending},
        {"equal times tie", &CompleteClip::sortByStartDateTime, [&] { return row(early); },
         [&] { return row(early); }, Same},
        {"vfxFlag 1 before 0", &CompleteClip::sortByVFXStartDateTime,
         [&] { return rowWithSetting([](CameraSetting& s) { s.setVfxFlag(1); }, late); },
         [&] { return rowWithSetting([](CameraSetting& s) { s.setVfxFlag(0); }, early); }, Ascending},
        {"equal vfx flags go by time", &CompleteClip::sortByVFXStartDateTime, [&] { return row(early); },
         [&] { return rowWithSetting([](CameraSetting&) {}, late); }, Ascending},
        {"Circle is circle", &CompleteClip::sortByClipStatusStartDateTime,
         [&] { return rowWithClip([](Clip& c) { c.setClipStatus(QStringLiteral("Circle")); }, late); },
         [&] { return rowWithClip([](Clip& c) { c.setClipStatus(QStringLiteral("circle")); }, early); },
         Same},
        {"clip status order", &CompleteClip::sortByClipStatusStartDateTime,
         [&] { return rowWithClip([](Clip& c) { c.setClipStatus(QStringLiteral("Active")); }); },
         [&] { return rowWithClip([](Clip& c) { c.setClipStatus(QStringLiteral("Hold")); }); }, Ascending},
        {"equal clip numbers go by time", &CompleteClip::sortByClipNumberStartDateTime,
         [&] { return rowWithClip([](Clip& c) { c.setClipNumber(QStringLiteral("7")); }, early); },
         [&] { return rowWithClip([](Clip& c) { c.setClipNumber(QStringLiteral("7")); }, late); }, Ascending},
        {"clip numbers differing in case only tie", &CompleteClip::sortByClipNumberStartDateTime,
         [&] { return rowWithClip([](Clip& c) { c.setClipNumber(QStringLiteral("a1")); }, late); },
         [&] { return rowWithClip([](Clip& c) { c.setClipNumber(QStringLiteral("A1")); }, early); }, Same},
        {"lenses equal upper-cased go by time", &CompleteClip::sortByLensStartDateTime,
         [&] { return rowWithSetting([](CameraSetting& s) { s.setLens(QStringLiteral("50mm")); }, early); },
         [&] { return rowWithSetting([](CameraSetting& s) { s.setLens(QStringLiteral("50MM")); }, late); },
         Ascending},
        {"filters compare without case", &CompleteClip::sortbyFilterStartDateTime,
         [&] { return rowWithSetting([](CameraSetting& s) { s.setFilter(QStringLiteral("nd3")); }, late); },
         [&] { return rowWithSetting([](CameraSetting& s) { s.setFilter(QStringLiteral("ND6")); }, early); },
         Ascending},
        {"a missing setting reads as empty texts", &CompleteClip::sortByFrameRateStartDateTime,
         [&] { return row(late); },
         [&] {
             // The other row has no setting, so its frame rate reads as empty and sorts before 24,
             // even though its start is the later one.
             return rowWithSetting([](CameraSetting& s) { s.setFrameRate(QStringLiteral("24")); }, early);
         },
         Ascending},
    });
}

TEST_F(CompleteClipRows, PickListRuleAndCameraTypeOrder)
{
    const auto early = "03/04/2024 10:00:00";
    const auto late = "03/04/2024 11:00:00";
    auto look = [&](qint64 id, const char* start) {
        return rowWithSetting([id](CameraSetting& s) { s.setShotLookID(id); }, start);
    };
    // The two pick lists treat unknown ids in opposite ways. An unlisted shot look goes after the
    // listed ones, while an unlisted camera type counts as order 0 and so comes before A with
    // order 1. No camera is also 0, so it ties with 999 and the later start makes it Descending.
    // The log order differs again: a row with a camera precedes one without.
    expectCases({
        {"a listed shot look before an unlisted one", &CompleteClip::sortByShotLookStartDateTime,
         [&] { return look(lookCU, late); }, [&] { return look(999, early); }, Ascending},
        {"two unlisted shot looks go by time", &CompleteClip::sortByShotLookStartDateTime,
         [&] { return look(998, early); }, [&] { return look(999, late); }, Ascending},
        {"the smaller sort order first", &CompleteClip::sortByShotLookStartDateTime,
         [&] { return look(lookWide, late); }, [&] { return look(lookCU, early); }, Ascending},
        {"one shot look goes by time", &CompleteClip::sortByShotLookStartDateTime,
         [&] { return look(lookCU, early); }, [&] { return look(lookCU, late); }, Ascending},
        {"camera type A before B", &CompleteClip::sortByCameraStartDateTime,
         [&] { return rowWithCamera(typeA, late); }, [&] { return rowWithCamera(typeB, early); }, Ascending},
        {"an unlisted camera type has order 0", &CompleteClip::sortByCameraStartDateTime,
         [&] { return rowWithCamera(999, late); }, [&] { return rowWithCamera(typeA, early); }, Ascending},
        {"no camera has order 0 too", &CompleteClip::sortByCameraStartDateTime, [&] { return row(late); },
         [&] { return rowWithCamera(999, early); }, Descending},
        {"log order puts a camera before none within a take", &CompleteClip::sortForLogReport,
         [&] { return rowWithCamera(typeB, late); }, [&] { return row(early); }, Ascending},
    });
}

TEST_F(CompleteClipRows, RollOrders)
{
    const auto early = "03/04/2024 10:00:00";
    const auto late = "03/04/2024 11:00:00";
    // Sound rolls of digits compare as numbers: 9 comes before 10, and 9 equals 09, which leaves
    // the decision to the start time. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits,
    // wrongly landing before 2.
    auto sound = [&](const char* soundRoll, const char* start) {
        return rowWithClip([soundRoll](Clip& c) { c.setSoundRoll(QString::fromLatin1(soundRoll)); }, start);
    };
    // Camera rolls compare letters first, without case, then digits: A9 precedes B1 although 9 is
    // larger than 1. Two rows without a camera roll tie whatever their times, whereas two empty
    // sound rolls do fall back to time.
    expectCases({
        {"A002 before A010", &CompleteClip::sortByCameraRoll, [&] { return rowWithRoll("A010", early); },
         [&] { return rowWithRoll("A002", late); }, Descending},
        {"a5 against A5 goes by time", &CompleteClip::sortByCameraRoll,
         [&] { return rowWithRoll("a5", early); }, [&] { return rowWithRoll("A5", late); }, Ascending},
        {"the letters decide before the digits", &CompleteClip::sortByCameraRoll,
         [&] { return rowWithRoll("A9", late); }, [&] { return rowWithRoll("B1", early); }, Ascending},
        {"a row without a roll comes last", &CompleteClip::sortByCameraRoll,
         [&] { return rowWithRoll("Z999", late); }, [&] { return row(early); }, Ascending},
        {"two rows without rolls tie", &CompleteClip::sortByCameraRoll, [&] { return row(early); },
         [&] { return row(late); }, Same},
        {"sound roll 9 before 10", &CompleteClip::sortBySoundRoll, [&] { return sound("10", early); },
         [&] { return sound("9", late); }, Descending},
        {"an empty sound roll after a non-empty one", &CompleteClip::sortBySoundRoll,
         [&] { return sound("", early); }, [&] { return sound("A", late); }, Descending},
        {"two empty sound rolls go by time", &CompleteClip::sortBySoundRoll, [&] { return sound("", early); },
         [&] { return sound("", late); }, Ascending},
        {"equal sound roll numbers go by time", &CompleteClip::sortBySoundRoll,
         [&] { return sound("9", early); }, [&] { return sound("09", late); }, Ascending},
        {"sound rolls beyond 32 bits do not wrap", &CompleteClip::sortBySoundRoll,
         [&] { return sound("4294967297", early); }, [&] { return sound("2", late); }, Descending},
    });
}

TEST_F(CompleteClipRows, SlateOrderFromEitherSide)
{
    struct Pair {
        const char* first;
        const char* second;
    };
    // first comes before second
    const Pair before[] = {{"12", "12A"},  {"A12", "12"},  {"12/3", "12/10"}, {"11/9", "12/1"},
                           {"5/1", "12"},  {"15/1", "12"}, {"", "1"},         {"12A", "12B"},
                           {"12a", "12B"}, {"9", "10"},    {"A12", "B12"},    {"AB", "1"}};
    // Number parts compare by value, so 9 precedes 10 and 12/3 precedes 12/10. Letters in front
    // put a slate ahead of plain digits, as A12 before 12, while letters behind put it after, as
    // 12 before 12A. A slate with a slash precedes one without whatever its number, which is why
    // both 5/1 and 15/1 come before 12.
    for (const Pair& pair : before) {
        const auto a = rowWithSlates(pair.first);
        const auto b = rowWithSlates(pair.second);
        EXPECT_EQ(a->sortBySlate(*b), Ascending) << pair.first << " before " << pair.second;
        EXPECT_EQ(b->sortBySlate(*a), Descending) << pair.second << " after " << pair.first;
    }
    // 12/3 and 12/03 differ as text but tie because the part after the slash is read as a number.
    const Pair ties[] = {{"12", "12"}, {"12/3", "12/03"}, {"12a", "12A"}};
    for (const Pair& pair : ties)
        EXPECT_EQ(rowWithSlates(pair.first)->sortBySlate(*rowWithSlates(pair.second)), Same) << pair.first;

    auto one = rowWithSlates("12A", 2);
    auto other = rowWithSlates("12A", 2);
    EXPECT_EQ(one->sortBySlateTake(*other), Same);
    EXPECT_EQ(rowWithSlates("12A", 1)->sortBySlateTake(*rowWithSlates("12A", 2)), Ascending);
    // Camera B has the lower take and camera A the higher one on the same slate. A is expected
    // first, so the camera must outrank the take in this order; judged by take, B would win.
    auto cameraB = rowWithSlates("12A", 1);
    cameraB->setCamera(std::make_shared<Camera>());
    cameraB->camera()->setCameraTypeID(typeB);
    auto cameraA = rowWithSlates("12A", 2);
    cameraA->setCamera(std::make_shared<Camera>());
    cameraA->camera()->setCameraTypeID(typeA);
    EXPECT_EQ(cameraA->sortBySlateCameraTakeStart(*cameraB), Ascending);
}

TEST_F(CompleteClipRows, ShotNumberLeadsTheShotTakeCameraOrder)
{
    // Take 9, camera type B and the later start all speak against this row, so its shot number 1
    // against 2 is the one thing that can put it first.
    auto first = rowWithCamera(typeB, "03/04/2024 11:00:00");
    first->shot()->setShotNumber(1);
    first->take()->setTakeNumber(9);
    auto second = rowWithCamera(typeA, "03/04/2024 10:00:00");
    second->shot()->setShotNumber(2);
    second->take()->setTakeNumber(1);
    EXPECT_EQ(first->sortByShotTakeCameraClip(*second), Ascending);
    // With the shot numbers level, the later keys decide, and take 1 against 9, type A against B
    // and the earlier start all favour the second row.
    second->shot()->setShotNumber(1);
    EXPECT_EQ(second->sortByShotTakeCameraClip(*first), Ascending);
}

// Sets TZ for one test and puts it back.
class LocalZone
{
public:
    explicit LocalZone(const char* zone)
    {
        // The value is copied because the pointer from getenv may no longer hold it once the
        // variable is changed.
        if (const char* old = std::getenv("TZ"))
            m_saved = QByteArray(old);
        qputenv("TZ", zone);
        // The C library keeps its own zone data, and tzset makes it read TZ again. TZ belongs to
        // the whole process, so the change reaches all code running while this object lives.
        tzset();
    }
    // Being a destructor, this also restores the zone when a failed ASSERT leaves the test early.
    ~LocalZone()
    {
        if (m_saved)
            qputenv("TZ", *m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, which is not the same as TZ set to an empty text; the
    // destructor removes the variable in the first case and writes it back in the second.
    std::optional<QByteArray> m_saved;
};

TEST_F(CompleteClipRows, AStartTimeInTheDaylightSavingGapStillCounts)
{
    // Clocks in this zone jumped from 02:00 to 03:00 on 10 March 2024, so 02:30 did not exist that
    // day. The zone is set before the rows are built, so it applies to all work on their times.
    LocalZone newYork("America/New_York");
    auto inGap = row("03/10/2024 02:30:00");
    auto before = row("03/10/2024 02:00:00");
    auto after = row("03/10/2024 03:00:00");
    // ASSERT stops the test here, since the last check dereferences this optional.
    ASSERT_TRUE(inGap->startTime().has_value());
    EXPECT_EQ(before->sortByStartDateTime(*inGap), Ascending);
    EXPECT_EQ(inGap->sortByStartDateTime(*after), Ascending);
    // The times must keep their wall clock distance of 30 minutes, in milliseconds. Real instants
    // would not: 02:30 at the winter offset is 07:30 UTC, but 03:00 at the summer offset is 07:00
    // UTC, which would reverse the order.
    EXPECT_EQ(*after->startTime() - *inGap->startTime(), 30 * 60 * 1000);
}

TEST_F(CompleteClipRows, StartTimeFollowsAnEditedClip)
{
    auto made = row("03/04/2024 10:00:00");
    const qint64 first = made->startTime().value();
    // The edit goes through the clip and the row is not told. A start time remembered from the
    // first call would make the difference 0 instead of 1000 milliseconds.
    made->clip()->setStartDateTime(QStringLiteral("03/04/2024 10:00:01"));
    EXPECT_EQ(made->startTime().value() - first, 1000);
    // This text fits the pattern, month first, but names 30 February. The row must report no start
    // time and not keep the earlier one.
    made->clip()->setStartDateTime(QStringLiteral("02/30/2024 10:00:00"));
    EXPECT_FALSE(made->startTime().has_value());
}

} // namespace
