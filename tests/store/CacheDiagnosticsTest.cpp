// The record-cache diagnostics: the counts dictionary, the counts log beside the production file,
// the memory reading and the settings XML.
#include "store/CacheDiagnostics.h"

#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "store/CachedRecords.h"
#include "store/Production.h"
#include "support/LogCapture.h"
#include "support/RecordStore.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Checks the diagnostics at two levels. The first tests pass hand-made counts to the
// CacheDiagnostics functions and read back the dictionary, the log text and the XML; the later
// ones go through a Production whose lists hold real records. Wrong wiring is made visible by
// numbers: the list counts handed in differ from one another, or a single list grows by one and
// the whole set of counts is compared. The log tests depend on the order of the fields in
// distinctCounts, because a line is matched to its count by position.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Every list a different count, so that a key reading the wrong list shows.
ProductionListCounts distinctCounts(qint64 base)
{
    // The 31 fields get base, base + 1 and so on in the order listed here, which has to stay the
    // order of the log lines. With base 1, actionNotes is 1, participants (the 15th) is 15 and
    // smartListItems is 31. A field added to the log but not here would shift the expected numbers
    // of the lines after it.
    ProductionListCounts c;
    qint64 n = base;
    for (qint64* field : {&c.actionNotes,     &c.actionNoteTakes, &c.cameras,
                          &c.cameraSettings,  &c.cameraLines,     &c.cameraLineParts,
                          &c.cameraRolls,     &c.characters,      &c.characterInScenes,
                          &c.clips,           &c.dialogChanges,   &c.dialogChangeTakes,
                          &c.eighthsChangeds, &c.intExts,         &c.participants,
                          &c.scriptRevisions, &c.sceneLocations,  &c.scenes,
                          &c.sceneCrediteds,  &c.scriptElements,  &c.scriptParts,
                          &c.shootDays,       &c.shots,           &c.shotScenes,
                          &c.slates,          &c.takes,           &c.takeCameraSettings,
                          &c.takePhotos,      &c.characterOnSets, &c.sceneCharacterNotes,
                          &c.smartListItems})
        *field = n++;
    return c;
}

TEST(CacheDiagnostics, DictionaryGetsTheTwentySixCounts)
{
    // Starting at 100 keeps the numbers apart from the -1 put in below and from the zeros of the
    // second call.
    const ProductionListCounts counts = distinctCounts(100);
    QVariantMap dictionary;
    dictionary.insert(s("windowTitle"), s("Counts"));
    // A stale value under a key that the call writes itself: it must be replaced, so it does not
    // add to the size checked below.
    dictionary.insert(s("scenes"), -1);
    CacheDiagnostics::showRetainedObjectCounts(counts, dictionary);

    // The dictionary's keys are not always the field names: characterInScenes goes under
    // charactersInScenes, dialogChanges under dialogueChanges and sceneCrediteds under
    // sceneCredits. Five of the 31 counts have no key: scriptRevisions, scriptElements, shootDays,
    // characterOnSets and smartListItems. The size check below fails if one of them is added.
    const std::pair<const char*, qint64> expected[] = {
        {"actionNotes", counts.actionNotes},
        {"actionNoteTakes", counts.actionNoteTakes},
        {"cameras", counts.cameras},
        {"cameraSettings", counts.cameraSettings},
        {"cameraLines", counts.cameraLines},
        {"cameraLineParts", counts.cameraLineParts},
        {"cameraRolls", counts.cameraRolls},
        {"characters", counts.characters},
        {"charactersInScenes", counts.characterInScenes},
        {"clips", counts.clips},
        {"dialogueChanges", counts.dialogChanges},
        {"dialogueChangeTakes", counts.dialogChangeTakes},
        {"eighthsChanged", counts.eighthsChangeds},
        {"intExts", counts.intExts},
        {"participants", counts.participants},
        {"sceneLocations", counts.sceneLocations},
        {"scenes", counts.scenes},
        {"sceneCredits", counts.sceneCrediteds},
        {"scriptParts", counts.scriptParts},
        {"shots", counts.shots},
        {"shotScenes", counts.shotScenes},
        {"slates", counts.slates},
        {"takes", counts.takes},
        {"takeCameraSettings", counts.takeCameraSettings},
        {"takePhotos", counts.takePhotos},
        {"sceneCharacterNotes", counts.sceneCharacterNotes},
    };
    EXPECT_EQ(dictionary.size(), 27); // the 26 counts and the caller's own key
    for (const auto& [key, value] : expected)
        EXPECT_EQ(dictionary.value(s(key)).toLongLong(), value) << key;
    EXPECT_EQ(dictionary.value(s("windowTitle")).toString(), s("Counts"));

    // The same dictionary is filled again, so zeros have to overwrite the earlier numbers. If a
    // count of zero were skipped, actionNotes would still read 100.
    CacheDiagnostics::showRetainedObjectCounts(ProductionListCounts{}, dictionary);
    for (const auto& [key, value] : expected)
        EXPECT_EQ(dictionary.value(s(key)).toLongLong(), 0) << key;
}

TEST(CacheDiagnostics, LogBlocksAreAppendedOldestFirst)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(s("Production.txt"));

    // A second of slack on both sides of the two writes, since the stamps in the file carry whole
    // seconds.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    CacheDiagnostics::writeLoadedObjectCountsToFile(distinctCounts(1), path);
    // The second block counts from 1001, so its numbers cannot be mistaken for those of the first
    // (1 to 31). This shows both that the file is appended to and which block comes first.
    CacheDiagnostics::writeLoadedObjectCountsToFile(distinctCounts(1001), path);
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The last line must be closed by a line feed too. It is cut off before the split, which would
    // otherwise give an empty 65th entry; what is left is two blocks of 32 lines.
    ASSERT_TRUE(text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.left(text.size() - 1).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 64);

    // The groups are the stamp, the label, the number and the optional unit. The anchors make the
    // whole line fit, so extra text before or after is a failure.
    static const QRegularExpression stamped(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d) ([A-Za-z ]+): (\\d+)(mb)?$"));
    for (int block = 0; block < 2; ++block) {
        SCOPED_TRACE(block);
        const qint64 base = block == 0 ? 1 : 1001;
        for (int i = 0; i < 32; ++i) {
            const QRegularExpressionMatch match = stamped.match(lines.at(block * 32 + i));
            ASSERT_TRUE(match.hasMatch()) << lines.at(block * 32 + i).toStdString();
            QDateTime stamp = QDateTime::fromString(match.captured(1), s("yyyy-MM-dd HH:mm:ss"));
            // fromString reads the text as local time. Setting the zone keeps the clock digits and
            // declares them UTC; without it the comparison would be off by the machine's distance
            // from UTC.
            stamp.setTimeZone(QTimeZone::utc());
            // The lower bound is cut to its whole second, as the stamp is: with before at
            // 12:00:04.700, a stamp of 12:00:04 still passes.
            EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
            EXPECT_LE(stamp, after);
            if (i == 0) {
                EXPECT_EQ(match.captured(2), s("Memory usage"));
                EXPECT_EQ(match.captured(4), s("mb"));
            } else {
                EXPECT_TRUE(match.captured(4).isEmpty());
                EXPECT_EQ(match.captured(3).toLongLong(), base + i - 1);
            }
        }
        // The numbers alone do not show that a label stands beside its own count, so labels from
        // the start, middle and end of the block are compared letter for letter.
        EXPECT_EQ(stamped.match(lines.at(block * 32 + 1)).captured(2), s("ActionNotes"));
        EXPECT_EQ(stamped.match(lines.at(block * 32 + 15)).captured(2), s("Partcipants"));
        EXPECT_EQ(stamped.match(lines.at(block * 32 + 19)).captured(2), s("SceneCredits"));
        EXPECT_EQ(stamped.match(lines.at(block * 32 + 30)).captured(2), s("SceneCharacterNotes"));
        EXPECT_EQ(stamped.match(lines.at(block * 32 + 31)).captured(2), s("SmartListItems"));
    }
}

TEST(CacheDiagnostics, BlockText)
{
    // The stamp and the memory reading are handed in here, so the text can be compared exactly,
    // without a clock or a real process size.
    const QString block = CacheDiagnostics::loadedObjectCountsText(ProductionListCounts{}, s("STAMP"), 42);
    const QStringList lines = block.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 33); // 32 lines and the empty rest after the last line feed
    EXPECT_EQ(lines.at(0), s("STAMP Memory usage: 42mb"));
    EXPECT_EQ(lines.at(16), s("STAMP ScriptRevisions: 0"));
    EXPECT_EQ(lines.at(29), s("STAMP CharacterOnSets: 0"));
    EXPECT_TRUE(lines.at(32).isEmpty());
}

TEST(CacheDiagnostics, UnwritablePathWritesNothingAndSaysNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The capture has to exist before the writes, or a message from them would be missed.
    LogCapture log;
    // The parent folder does not exist. The write must neither create it nor report the failure.
    const QString missingFolder = folder.filePath(s("no such folder/Production.txt"));
    CacheDiagnostics::writeLoadedObjectCountsToFile(distinctCounts(1), missingFolder);
    CacheDiagnostics::writeLoadedObjectCountsToFile(distinctCounts(1), folder.path()); // a folder
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(QLatin1Char('\n')).toStdString();
}

TEST(CacheDiagnostics, MemoryUse)
{
    const qint64 bytes = CacheDiagnostics::getMemoryUsedInBytes();
    EXPECT_GT(bytes, 1024 * 1024); // a Qt test process holds more than a megabyte
    const qint64 megabytes = CacheDiagnostics::getMemoryUsedInMegaBytes();
    // The two readings are taken one after the other and memory can change in between, so up to 64
    // megabytes of difference is accepted. The division by 1048576 drops the remainder before the
    // comparison.
    EXPECT_NEAR(double(megabytes), double(bytes / 1048576), 64);
}

TEST(CacheDiagnostics, SettingsXml)
{
    Production production;
    QString xml = CacheDiagnostics::settingsXml(production);
    // The back-reference makes the closing tag repeat the opening name, and the content may hold
    // no further tag, so a nested element would not match as a whole.
    static const QRegularExpression element(QStringLiteral("<([A-Z]+)>([^<]*)</\\1>"));
    QStringList names;
    qsizetype consumed = 0;
    for (auto it = element.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // A match has to start where the one before it ended. Together with the check after the
        // loop that the last match ends the text, this proves a flat run of elements with no root,
        // line breaks or spaces between them.
        EXPECT_EQ(match.capturedStart(), consumed) << "text between elements";
        consumed = match.capturedEnd();
        names.append(match.captured(1));
    }
    EXPECT_EQ(consumed, xml.size());
    // An assertion that stops the test, because the look-up at index 21 below needs that many
    // names.
    ASSERT_EQ(names.size(), 35);
    EXPECT_EQ(names.first(), s("MOVIETITLE"));
    EXPECT_EQ(names.at(21), s("DRSIMZURADUVI"));
    EXPECT_EQ(names.last(), s("PROJECTLOCKEDFORSYNC"));
    // Sizes are written with six decimals even when they are whole numbers, and an empty text
    // still gets both its tags.
    EXPECT_TRUE(xml.contains(s("<VIDEOVIEWHEIGHT>3.000000</VIDEOVIEWHEIGHT>")));
    EXPECT_TRUE(xml.contains(s("<VIDEOVIEWWIDTH>4.000000</VIDEOVIEWWIDTH>")));
    EXPECT_TRUE(xml.contains(s("<LASTSOUNDROLL></LASTSOUNDROLL>")));

    production.setMovieTitle(s("A&B <Director's Cut>"));
    production.setUnitID(7);
    xml = CacheDiagnostics::settingsXml(production);
    // The ampersand and the angle brackets are escaped while the apostrophe stays as it is. A raw
    // angle bracket in a title would also break the element pattern used above.
    EXPECT_TRUE(xml.startsWith(s("<MOVIETITLE>A&amp;B &lt;Director's Cut&gt;</MOVIETITLE>")))
        << xml.left(80).toStdString();
    EXPECT_TRUE(xml.contains(s("<UNITID>7</UNITID>")));
}

// ---- the store's counts ----------------------------------------------------------------------

// One record more in one list of the store, and the count that must show it.
struct CountedList {
    const char* name;
    std::function<void(Production&)> addOne;
    // A pointer to a member, so one loop can raise the matching field of any ProductionListCounts.
    qint64 ProductionListCounts::*count;
};

// The list name is used three times: as the label, as the accessor called on the Production and as
// the field of ProductionListCounts. An entry therefore compiles only if the accessor and the
// field share that name.
#define CORVINA_COUNTED(Type, list)                                                                          \
    CountedList                                                                                              \
    {                                                                                                        \
#list, [](Production & p) { p.list().append(std::make_shared<Type>()); },                            \
                                                                               &ProductionListCounts::list   \
    }

const CountedList countedLists[] = {
    CORVINA_COUNTED(ActionNote, actionNotes),
    CORVINA_COUNTED(ActionNoteTake, actionNoteTakes),
    CORVINA_COUNTED(Camera, cameras),
    CORVINA_COUNTED(CameraSetting, cameraSettings),
    CORVINA_COUNTED(CameraLine, cameraLines),
    CORVINA_COUNTED(CameraLinePart, cameraLineParts),
    CORVINA_COUNTED(CameraRoll, cameraRolls),
    CORVINA_COUNTED(Character, characters),
    CORVINA_COUNTED(CharacterInScene, characterInScenes),
    CORVINA_COUNTED(Clip, clips),
    CORVINA_COUNTED(DialogChange, dialogChanges),
    CORVINA_COUNTED(DialogChangeTake, dialogChangeTakes),
    CORVINA_COUNTED(EighthsChanged, eighthsChangeds),
    CORVINA_COUNTED(IntExt, intExts),
    CORVINA_COUNTED(Participant, participants),
    CORVINA_COUNTED(ScriptRevision, scriptRevisions),
    CORVINA_COUNTED(SceneLocation, sceneLocations),
    CORVINA_COUNTED(Scene, scenes),
    CORVINA_COUNTED(SceneCredited, sceneCrediteds),
    CORVINA_COUNTED(ScriptElementdb, scriptElements),
    CORVINA_COUNTED(ScriptPart, scriptParts),
    CORVINA_COUNTED(ShootDay, shootDays),
    CORVINA_COUNTED(Shot, shots),
    CORVINA_COUNTED(ShotScene, shotScenes),
    CORVINA_COUNTED(Slate, slates),
    CORVINA_COUNTED(Take, takes),
    CORVINA_COUNTED(TakeCameraSetting, takeCameraSettings),
    CORVINA_COUNTED(TakePhoto, takePhotos),
    CORVINA_COUNTED(CharacterOnSet, characterOnSets),
    CORVINA_COUNTED(SceneCharacterNote, sceneCharacterNotes),
    CORVINA_COUNTED(SmartListItem, smartListItems),
};

#undef CORVINA_COUNTED

TEST(ProductionDiagnostics, EachCountReadsItsOwnListAndAllAreZeroAfterTheClose)
{
    recordtest::Store store;
    Production& p = *store.production();
    for (const CountedList& list : countedLists) {
        SCOPED_TRACE(list.name);
        // The counts are taken before the append and just one field is raised. Comparing the whole
        // structure then catches a count that did not move as well as another that moved with it.
        // Records of earlier rounds stay in the store, so those fields are already 1.
        ProductionListCounts expected = p.listCounts();
        ++(expected.*list.count);
        list.addOne(p);
        EXPECT_EQ(p.listCounts(), expected);
    }
    QVariantMap dictionary;
    p.showRetainedObjectCounts(dictionary);
    EXPECT_EQ(dictionary.value(s("sceneCredits")), QVariant::fromValue(qint64(1)));
    EXPECT_EQ(dictionary.value(s("intExts")), QVariant::fromValue(qint64(1)));

    p.removeAllObjects();
    // The records added above make this meaningful: each listed count was 1 before the lists were
    // emptied.
    EXPECT_EQ(p.listCounts(), ProductionListCounts{});
    dictionary.insert(s("windowTitle"), s("Counts"));
    p.showRetainedObjectCounts(dictionary);
    // The 26 keys from the first call are reused, so the caller's title brings the size to 27.
    EXPECT_EQ(dictionary.size(), 27);
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        if (it.key() != s("windowTitle")) {
            EXPECT_EQ(it.value(), QVariant::fromValue(qint64(0))) << it.key().toStdString();
        }
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(s("Test.txt"));
    p.writeLoadedObjectCountsToFile(path);
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the rest after the last line feed, which leaves the 32 lines of
    // one block.
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 32);
    // The first line is the memory reading, which is not zero and ends in its unit.
    for (const QString& line : lines.mid(1))
        EXPECT_TRUE(line.endsWith(s(": 0"))) << line.toStdString();
}

TEST(ProductionDiagnostics, TheSettingsXmlOfTheStore)
{
    Production production;
    production.setMovieTitle(s("A&B"));
    EXPECT_EQ(production.xml(), CacheDiagnostics::settingsXml(production));
    EXPECT_TRUE(production.xml().startsWith(s("<MOVIETITLE>A&amp;B</MOVIETITLE>")));
}

} // namespace
