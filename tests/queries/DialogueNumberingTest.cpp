// Dialogue numbers of the current script, their erasing, the note versions and the first-revision
// test.
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "queries/QueryTestSupport.h"
#include "store/Production.h"
#include "support/RecordStore.h"
#include "support/StatementTrace.h"

#include <gtest/gtest.h>

#include <functional>

using querytest::s;
using recordtest::Store;

namespace
{

// A scene whose parts have these types in page order, stored in the reverse order.
QList<qint64> addScene(Store& store, const QList<qint64>& types, qint64 current = 1, const char* number = "")
{
    // The parts start with the given number, so a test can tell a cleared or rewritten number from
    // one left alone. A current value of 0 makes the scene a previous version.
    const qint64 scene =
        store.add(s("tblScene"), {{s("SceneNumber"), s("1")}, {s("CurrentVersionFlag"), current}});
    // The list gets its full size first because it is filled from the end. For three types the
    // part with PageOrder 3 is inserted first, so numbering by key would run backwards, while the
    // returned keys are still in page order.
    QList<qint64> parts(types.size());
    for (qsizetype i = types.size() - 1; i >= 0; --i)
        parts[i] = store.add(s("tblScriptPart"), {{s("SceneID"), scene},
                                                  {s("PartType"), types.at(i)},
                                                  {s("PageOrder"), i + 1},
                                                  {s("DialogueNumber"), s(number)}});
    return parts;
}

QStringList numbers(Store& store, const QList<qint64>& parts)
{
    // Reads the table and not the cached parts, so a test can check the two separately.
    QStringList out;
    for (const qint64 part : parts)
        out << store.value(s("SELECT DialogueNumber FROM tblScriptPart WHERE ScriptPartID = ?"), {part})
                   .toString();
    return out;
}

QStringList writesTo(const StatementTrace& trace, const char* table)
{
    // Matches on the start of an update of that table; an empty result means that no such
    // statement was traced.
    return trace.statements().filter(s("UPDATE ") + s(table));
}

} // namespace

TEST(DialogueNumbers, EachCurrentSceneNumbersItsDialogueFromOneInPageOrder)
{
    Store store;
    // Types 3 and 5 take a number and types 1 and 2 stay blank, so the six parts give 1 for the
    // third, 2 for the fifth and 3 for the sixth.
    const QList<qint64> first = addScene(store, {1, 2, 3, 2, 5, 3});
    const QList<qint64> second = addScene(store, {3, 2, 3});
    const QList<qint64> previous = addScene(store, {3, 3}, 0, "7");
    Production& p = *store.production();

    p.numberAllDialogue();

    EXPECT_EQ(numbers(store, first), (QStringList{s(""), s(""), s("1"), s(""), s("2"), s("3")}));
    EXPECT_EQ(numbers(store, second), (QStringList{s("1"), s(""), s("2")}));
    // The scene that is not current keeps its 7s, although its parts are of a numbered type.
    EXPECT_EQ(numbers(store, previous), (QStringList{s("7"), s("7")}));

    // The trace starts after the first numbering. A second one finds each number already right and
    // must write nothing.
    StatementTrace trace(store.db());
    p.numberAllDialogue();
    EXPECT_EQ(writesTo(trace, "tblScriptPart"), QStringList());
}

TEST(DialogueNumbers, ErasingClearsEveryRowAndTheCachedPartsFollow)
{
    Store store(testdb::Kind::UnitFile);
    const QList<qint64> current = addScene(store, {3, 2, 3}, 1, "4");
    const QList<qint64> previous = addScene(store, {3}, 0, "9");
    querytest::markAllRowsAsBefore(store.db());
    Production& p = *store.production();
    QList<std::shared_ptr<ScriptPart>> cached;
    ASSERT_TRUE(p.retainScriptPart(cached, current.at(0)));
    ASSERT_TRUE(p.retainScriptPart(cached, current.at(1)));
    // One cached part is now blank and the other still holds "4", so the erasing meets both a part
    // it has to change and one it doesn't.
    cached.at(1)->setDialogueNumber(s(""));
    cached.at(1)->save();
    // Clears the log entry of the save above, so that what the log holds later comes from the
    // erasing.
    store.exec(s("DELETE FROM DataChange"));

    p.eraseAllNumberedDialogue();

    EXPECT_EQ(store.value(s("SELECT COUNT(*) FROM tblScriptPart WHERE DialogueNumber <> ''")).toLongLong(),
              0);
    // Unlike numbering, erasing also reaches scenes that are not current.
    EXPECT_EQ(numbers(store, previous), QStringList{s("")});
    for (const auto& part : cached)
        EXPECT_EQ(part->dialogueNumber(), s(""));
    // The plain statement is not logged; the cached part whose number was set is.
    EXPECT_EQ(querytest::changes(store.db(), "U"),
              QStringList{s("tblScriptPart %1 DialogueNumber").arg(current.at(0))});

    // Numbering again touches the current scene only.
    p.numberAllDialogue();
    EXPECT_EQ(numbers(store, current), (QStringList{s("1"), s(""), s("2")}));
    EXPECT_EQ(numbers(store, previous), QStringList{s("")});
    p.releaseScriptParts(cached, false);
}

TEST(DialogueNumbers, AFailureRollsBackTheTableAndRestoresTheCachedParts)
{
    struct Case {
        const char* name;
        const char* trigger;
        const char* message;
        std::function<void(Production&)> run;
    };
    // The failures strike at different points. The first trigger lets "1" through and refuses "2",
    // so a number already written has to be undone. The second refuses the log entry of a cached
    // part, and the third refuses the update of the table itself.
    const Case cases[] = {
        {"numbering",
         "CREATE TRIGGER refuse BEFORE UPDATE ON tblScriptPart WHEN NEW.DialogueNumber = '2' BEGIN "
         "SELECT RAISE(ABORT, 'no two'); END",
         "Error: failed to save with message 'no two'.", [](Production& p) { p.numberAllDialogue(); }},
        {"erasing, when a cached part cannot be logged",
         "CREATE TRIGGER refuse BEFORE INSERT ON DataChange BEGIN SELECT RAISE(ABORT, 'log refused'); END",
         "Error: failed to save with message 'log refused'.",
         [](Production& p) { p.eraseAllNumberedDialogue(); }},
        {"erasing, when the table cannot be written",
         "CREATE TRIGGER refuse BEFORE UPDATE ON tblScriptPart BEGIN SELECT RAISE(ABORT, 'read only'); END",
         "Error: failed to save with message 'read only'.",
         [](Production& p) { p.eraseAllNumberedDialogue(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store(testdb::Kind::UnitFile);
        const QList<qint64> parts = addScene(store, {3, 3, 3}, 1, "8");
        querytest::markAllRowsAsBefore(store.db());
        Production& p = *store.production();
        QList<std::shared_ptr<ScriptPart>> cached;
        for (const qint64 part : parts)
            ASSERT_TRUE(p.retainScriptPart(cached, part));
        // The trigger goes in after the rows are stored and cached, so it meets only the
        // statements of the run and not the setup.
        store.exec(s(c.trigger));

        EXPECT_EQ(recordtest::failure([&] { c.run(p); }).text(), s(c.message));

        EXPECT_EQ(numbers(store, parts), (QStringList{s("8"), s("8"), s("8")}));
        // The log is rolled back with the table: no entry may remain for a change that didn't
        // last.
        EXPECT_TRUE(store.changeRows().isEmpty());
        for (const auto& part : cached) {
            EXPECT_EQ(part->dialogueNumber(), s("8"));
            // The old number alone is not enough. A part left dirty would still count as having a
            // change to save.
            EXPECT_FALSE(part->isDirty());
        }
        p.releaseScriptParts(cached, false);
    }
}

TEST(NoteVersions, ModifiedEntriesGiveTheVersionsAndUnstampedNotesGetTheNext)
{
    Store store;
    const qint64 part = store.add(s("tblScriptPart"), {{s("PartType"), 3}});
    const qint64 plain = store.add(s("tblScriptPart"), {{s("PartType"), 3}});
    // (change type, version) of each entry of both kinds of notes.
    const QList<std::pair<qint64, qint64>> entries = {{1, 0}, {-1, 1}, {2, 2}, {4, 3}, {3, 5}, {-1, 0}};
    // The two lists run parallel to entries, so index 3 is the row of type 4 with version 3 in
    // either table.
    QList<qint64> changes;
    QList<qint64> notes;
    for (const auto& [type, version] : entries) {
        changes << store.add(
            s("tblDialogChange"),
            {{s("ScriptPartID"), part}, {s("ChangeType"), type}, {s("ScriptPartVersion"), version}});
        notes << store.add(
            s("tblActionNote"),
            {{s("ScriptPartID"), part}, {s("ChangeType"), type}, {s("ScriptPartVersion"), version}});
    }
    store.add(s("tblDialogChange"),
              {{s("ScriptPartID"), plain}, {s("ChangeType"), 1}, {s("ScriptPartVersion"), 6}});
    Production& p = *store.production();

    // The highest version stored is 5, but that row has type 3 and is passed over; type 4 with
    // version 3 gives the answer. The other part has only a type 1 entry, so its version 6 counts
    // for nothing and the result is 0.
    EXPECT_EQ(p.maxVersionForScriptPart(part), 3);
    EXPECT_EQ(p.maxActionNoteVersionForScriptPart(part), 3);
    EXPECT_EQ(p.maxVersionForScriptPart(plain), 0);
    EXPECT_EQ(p.maxActionNoteVersionForScriptPart(plain), 0);

    ASSERT_TRUE(p.originalDialogChangeVersion(3, part));
    EXPECT_EQ(p.originalDialogChangeVersion(3, part)->dialogChangeID(), changes.at(3));
    ASSERT_TRUE(p.originalDialogChangeVersion(0, part));
    // Two rows have version 0. The one of type -1 at index 5 is found, not the one of type 1 at
    // index 0.
    EXPECT_EQ(p.originalDialogChangeVersion(0, part)->dialogChangeID(), changes.at(5));
    // Rows with versions 5 and 6 exist, but their types are 3 and 1, so the lookup gives nothing.
    EXPECT_FALSE(p.originalDialogChangeVersion(5, part));
    EXPECT_FALSE(p.originalDialogChangeVersion(6, plain));

    // This must follow the lookups above, because it changes the rows that have version 0. Those
    // at index 0 and 5 become 4 whatever their type, and versions already set stay.
    p.setDialogChangeVersion(4, part);
    p.setActionNoteVersion(4, part);
    const QList<qint64> stamped = {4, 1, 2, 3, 5, 0};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(store.value(s("SELECT ScriptPartVersion FROM tblDialogChange WHERE DialogChangeID = ?"),
                              {changes.at(i)}),
                  QVariant(stamped.at(i)))
            << i;
        EXPECT_EQ(store.value(s("SELECT ScriptPartVersion FROM tblActionNote WHERE ActionNoteID = ?"),
                              {notes.at(i)}),
                  QVariant(stamped.at(i)))
            << i;
    }
}

TEST(NoteVersions, OnlyTheFirstListedRevisionIsTheFirst)
{
    Store store;
    Production& p = *store.production();
    // With no revisions set, no key is the first one.
    EXPECT_FALSE(p.isFirstRevision(1));
    QList<std::shared_ptr<ScriptRevision>> revisions;
    for (const qint64 key : {3, 5}) {
        auto revision = std::make_shared<ScriptRevision>();
        revision->setScriptRevisionID(key);
        revisions << revision;
    }
    // The place in the list decides, not the value of the key: 3 is first because it stands before
    // 5, and the unlisted 99 is not first.
    p.setScriptRevisions(revisions);
    EXPECT_TRUE(p.isFirstRevision(3));
    EXPECT_FALSE(p.isFirstRevision(5));
    EXPECT_FALSE(p.isFirstRevision(99));
}
