// The take captions of action notes and dialogue changes, and the notes of a list of script parts.
#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "support/ShootingFixture.h"

#include <gtest/gtest.h>

namespace
{

// Checks the captions a Production builds for action notes and dialogue changes, and the note
// lists it gathers for script parts. SetUp gives each test a scene with two shots and five takes.
// The helpers then store a note with its take links, retain it through the production, ask for the
// caption and release the note again. Expected wording comes from LocalizedStrings through text,
// so the tests depend on the string keys and not on the translated words.
QString text(const char* key)
{
    return LocalizedStrings::text(key);
}

// Scene 12 with shots 12A (takes 1 to 3) and 12B (takes 1 and 2), every take with an "Active" clip.
class NoteCaptions : public ::testing::Test
{
protected:
    // Each step needs keys from the ones before: the shots refer to the camera type, the day and
    // the scene, and the takes to their shot. The take lists are in take order, so take12A[2] is
    // take 3.
    void SetUp() override
    {
        type = file.addCameraType(QStringLiteral("A"), 1);
        day = file.addShootDay(1);
        scene = file.addScene(QStringLiteral("12"));
        part = file.addScriptPart(scene);
        const auto a = file.addShotWithCameras(day, QStringLiteral("12A"), {type}, {scene});
        for (qint64 number = 1; number <= 3; ++number)
            take12A.append(file.addTakeWithClips(a, number, {fixture::ClipValues()}).takeID);
        const auto b = file.addShotWithCameras(day, QStringLiteral("12B"), {type}, {scene});
        for (qint64 number = 1; number <= 2; ++number)
            take12B.append(file.addTakeWithClips(b, number, {fixture::ClipValues()}).takeID);
    }

    // A scene of its own with one shot of the given slates and takes of the given clip statuses.
    QList<qint64> sceneWithShot(qint64 sceneID, const QString& slates, const QStringList& statuses)
    {
        // Takes are numbered from 1 in the order of the statuses and get one clip each, so the
        // returned index is the take number less one.
        const auto shot = file.addShotWithCameras(day, slates, {type}, {sceneID});
        QList<qint64> takes;
        qint64 number = 0;
        for (const QString& status : statuses) {
            fixture::ClipValues values;
            values.status = status;
            takes.append(file.addTakeWithClips(shot, ++number, {values}).takeID);
        }
        return takes;
    }

    // Links are stored just as listed, repeats included; a test relies on this to link one take
    // twice.
    qint64 actionNote(const fixture::NoteValues& values, const QList<qint64>& takes)
    {
        const qint64 note = file.addActionNote(part, values);
        for (const qint64 take : takes)
            file.addActionNoteTake(note, take);
        return note;
    }
    // The scene is passed separately from the note because it decides which takes are listed and
    // what counts as all of them. The caption is taken before the note is released.
    QString actionCaption(qint64 noteID, qint64 sceneID)
    {
        QList<std::shared_ptr<ActionNote>> notes;
        Production* production = file.production();
        EXPECT_TRUE(production->retainActionNote(notes, noteID));
        const QString caption = production->slatesTakesForActionNote(*notes.first(), sceneID);
        production->releaseActionNotes(notes, false);
        return caption;
    }
    // Does for dialogue changes what actionCaption does for action notes, but always asks about
    // scene 12 of the setup.
    QString dialogCaption(const fixture::NoteValues& values, const QList<qint64>& takes)
    {
        const qint64 change = file.addDialogChange(part, values);
        for (const qint64 take : takes)
            file.addDialogChangeTake(change, take);
        QList<std::shared_ptr<DialogChange>> changes;
        Production* production = file.production();
        EXPECT_TRUE(production->retainDialogChange(changes, change));
        const QString caption = production->slatesTakesForDialogChange(*changes.first(), scene);
        production->releaseDialogChanges(changes, false);
        return caption;
    }

    fixture::ShootingFixture file;
    qint64 type = 0, day = 0, scene = 0, part = 0;
    QList<qint64> take12A, take12B;
};

fixture::NoteValues note(qint64 changeType, qint64 position, const char* linkWord, qint64 firstShot = 0)
{
    fixture::NoteValues values;
    values.changeType = changeType;
    values.linkWordPosition = position;
    values.linkWord = QString::fromLatin1(linkWord);
    values.firstShotFlag = firstShot;
    return values;
}

TEST_F(NoteCaptions, ActionNoteCaptions)
{
    // Takes 1 and 3 of 12A and take 2 of 12B read as "12A:1,3 12B:2": commas within a shot, a
    // space between shots, and three spaces before the note's own text.
    const QList<qint64> linked = {take12A[0], take12A[2], take12B[1]};
    struct Case {
        fixture::NoteValues values;
        QList<qint64> takes;
        QString expected;
    };
    // For type 1 the positions 1, 2 and 3 choose the word for on, after and before, and 4 gives
    // the bare link word; type 2 doesn't use the position. Without takes, type 2 gives an empty
    // caption, while the type 1 note with its first-shot flag set still gives its text. Linking
    // all five takes replaces the list by the all-takes wording.
    const Case cases[] = {
        {note(1, 1, "door"), linked,
         QStringLiteral("12A:1,3 12B:2   ") + text("NOTEON") + QStringLiteral(": door")},
        {note(1, 2, "door"), linked,
         QStringLiteral("12A:1,3 12B:2   ") + text("NOTEAFTER") + QStringLiteral(": door")},
        {note(1, 3, "door"), linked,
         QStringLiteral("12A:1,3 12B:2   ") + text("NOTEBEFORE") + QStringLiteral(": door")},
        {note(1, 4, "door"), linked, QStringLiteral("12A:1,3 12B:2   door")},
        {note(2, 1, "door"), linked, QStringLiteral("12A:1,3 12B:2   door")},
        {note(1, 1, "door", 1), {}, text("NOTEON") + QStringLiteral(": door")},
        {note(2, 1, "door"), {}, QString()},
        {note(2, 1, "door"), take12A + take12B, text("ALLTAKES") + QStringLiteral("   door")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(actionCaption(actionNote(c.values, c.takes), scene), c.expected)
            << c.expected.toStdString();
    // The captions were built from take links and takes, and none of these may stay in the cache
    // afterwards.
    EXPECT_EQ(file.production()->actionNoteTakes().size(), 0);
    EXPECT_EQ(file.production()->takes().size(), 0);
}

TEST_F(NoteCaptions, TakesWithoutKeeperClipsAreNotListed)
{
    const qint64 other = file.addScene(QStringLiteral("13"));
    const QList<qint64> takes = sceneWithShot(other, QStringLiteral("13A"), {"Ignore", "Active"});
    // The one linked take has only an "Ignore" clip, so no take is left to list and the whole
    // caption is empty, link word included.
    EXPECT_EQ(actionCaption(actionNote(note(2, 1, "door"), {takes[0]}), other), QString());
    EXPECT_EQ(actionCaption(actionNote(note(2, 1, "door"), {takes[0], takes[1]}), other),
              text("ALLTAKES") + QStringLiteral("   door"));
}

TEST_F(NoteCaptions, PunctuationIsStrippedOnlyAtTheEndsOfTheText)
{
    const qint64 other = file.addScene(QStringLiteral("20"));
    // The first shot gets a second take that is never linked. Without it the two links would cover
    // the whole scene and give the all-takes wording instead of a list.
    const QList<qint64> first = sceneWithShot(other, QStringLiteral("(20A)"), {"Active", "Active"});
    const QList<qint64> second = sceneWithShot(other, QStringLiteral("(20B)"), {"Active"});
    // The text before stripping is "(20A):1 (20B):1". Only its very first bracket stands at an
    // end; the others are inside the text and stay.
    EXPECT_EQ(actionCaption(actionNote(note(2, 1, "door"), {first[0], second[0]}), other),
              QStringLiteral("20A):1 (20B):1   door"));
}

TEST_F(NoteCaptions, AllTakesNeedsEveryTakeOfTheScene)
{
    const qint64 other = file.addScene(QStringLiteral("31"));
    const QList<qint64> takes = sceneWithShot(other, QStringLiteral("31A"), {"Active", "Active"});
    // As many links as the scene has takes, but not to every take.
    EXPECT_EQ(actionCaption(actionNote(note(2, 1, "door"), {takes[0], takes[0]}), other),
              QStringLiteral("31A:1,1   door"));
    // Again there are two links for a scene of two takes, but one leads to a take of scene 12. It
    // is neither listed nor counted, so the caption names take 1 alone.
    EXPECT_EQ(actionCaption(actionNote(note(2, 1, "door"), {takes[0], take12A[0]}), other),
              QStringLiteral("31A:1   door"));
}

TEST_F(NoteCaptions, DialogueChangeCaptions)
{
    const QString in = text("NOTEIN");
    const QString list = QStringLiteral("12A:2");
    struct Case {
        qint64 changeType;
        qint64 position;
        QString expected;
    };
    // Type 1 shows the link word, while -1 and 2 put a fixed word in its place. For type 3,
    // position 1 reads as on, 3 as before, and both 0 and 4 as after. Position 5 and the type 7
    // have no wording, which leaves just the list of takes.
    const Case cases[] = {
        {1, 1, QStringLiteral("hello ") + in + QStringLiteral(": ") + list},
        {-1, 3, text("SCRIPTED") + u' ' + in + QStringLiteral(": ") + list},
        {2, 1, text("OMITTED") + u' ' + in + QStringLiteral(": ") + list},
        {3, 1,
         text("NOTEINSERTED") + u' ' + text("NOTEON") + QStringLiteral(": hello ") + in +
             QStringLiteral(": ") + list},
        {3, 0,
         text("NOTEINSERTED") + u' ' + text("NOTEAFTER") + QStringLiteral(": hello ") + in +
             QStringLiteral(": ") + list},
        {3, 4,
         text("NOTEINSERTED") + u' ' + text("NOTEAFTER") + QStringLiteral(": hello ") + in +
             QStringLiteral(": ") + list},
        {3, 3,
         text("NOTEINSERTED") + u' ' + text("NOTEBEFORE") + QStringLiteral(": hello ") + in +
             QStringLiteral(": ") + list},
        {3, 5, list},
        {7, 1, list},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialogCaption(note(c.changeType, c.position, "hello"), {take12A[1]}), c.expected)
            << c.changeType << "/" << c.position;
    // Without takes the caption is empty, even though the change has a link word to show.
    EXPECT_EQ(dialogCaption(note(1, 1, "hello"), {}), QString());
}

TEST_F(NoteCaptions, NotesOfScriptPartsFollowTheSettingAndGiveTheirHoldsBack)
{
    const qint64 secondPart = file.addScriptPart(scene, 2);
    auto at = [](qint64 location, qint64 included) {
        fixture::NoteValues values;
        values.linkWordRangeLocation = location;
        values.includeOnLinedScriptFlag = included;
        return values;
    };
    // Locations are stored as 30, 10, 20, so the order of the keys differs from the order in the
    // text.
    const qint64 n30 = file.addActionNote(part, at(30, 1));
    const qint64 n10 = file.addActionNote(part, at(10, 0));
    const qint64 n20 = file.addActionNote(part, at(20, 1));
    // This has the lowest location of all but belongs to the second part. It must come last, which
    // shows that parts are gone through in their order and sorted one by one.
    const qint64 n5 = file.addActionNote(secondPart, at(5, 1));
    const qint64 d30 = file.addDialogChange(part, at(30, 1));
    const qint64 d10 = file.addDialogChange(part, at(10, 0));
    const qint64 d5 = file.addDialogChange(secondPart, at(5, 1));

    Production* production = file.production();
    QList<std::shared_ptr<ScriptPart>> parts;
    production->retainScriptPart(parts, part);
    production->retainScriptPart(parts, secondPart);
    // With an outside hold on n20, a hold that is given back twice or not at all shows in its
    // count.
    QList<std::shared_ptr<ActionNote>> held; // another holder of one note
    production->retainActionNote(held, n20);

    // The lambda captures production by reference, so it uses the pointer fetched again after a
    // settings change. It makes no release call for its list: actionNotes itself has to give the
    // holds back.
    auto actionKeys = [&](bool flag) {
        QList<std::shared_ptr<ActionNote>> notes;
        EXPECT_TRUE(production->actionNotes(notes, parts, flag));
        QList<qint64> keys;
        for (const auto& one : notes)
            keys.append(one->actionNoteID());
        return keys;
    };
    auto changeKeys = [&](bool flag) {
        QList<std::shared_ptr<DialogChange>> changes;
        EXPECT_TRUE(production->dialogChanges(changes, parts, flag));
        QList<qint64> keys;
        for (const auto& one : changes)
            keys.append(one->dialogChangeID());
        return keys;
    };

    // With the flag off, the notes that are not marked for the lined script, n10 and d10, are
    // listed too.
    EXPECT_EQ(actionKeys(false), QList<qint64>({n10, n20, n30, n5}));
    EXPECT_EQ(changeKeys(false), QList<qint64>({d10, d30, d5}));
    file.setSetting(QStringLiteral("SHOWACTIONNOTESONLINEDSCRIPT"), QStringLiteral("N"));
    file.setSetting(QStringLiteral("SHOWDIALOGUECHANGESONLINEDSCRIPT"), QStringLiteral("N"));
    production = file.production();
    EXPECT_EQ(actionKeys(true), QList<qint64>());
    EXPECT_EQ(changeKeys(true), QList<qint64>());
    file.setSetting(QStringLiteral("SHOWACTIONNOTESONLINEDSCRIPT"), QStringLiteral("Y"));
    file.setSetting(QStringLiteral("SHOWDIALOGUECHANGESONLINEDSCRIPT"), QStringLiteral("Y"));
    production = file.production();
    // With the setting at "Y" each note's own mark decides, so n10 and d10 drop out.
    EXPECT_EQ(actionKeys(true), QList<qint64>({n20, n30, n5}));
    EXPECT_EQ(changeKeys(true), QList<qint64>({d30, d5}));

    EXPECT_EQ(held.first()->userCount(), 1);
    // Only n20 is still cached, through the hold taken above. No dialogue change has another
    // holder, so that cache must be empty.
    EXPECT_EQ(production->actionNotes().size(), 1);
    EXPECT_EQ(production->dialogChanges().size(), 0);
    production->releaseActionNotes(held, false);
    production->releaseScriptParts(parts, false);
}

} // namespace
