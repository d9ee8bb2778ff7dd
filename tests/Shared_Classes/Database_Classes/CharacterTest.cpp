// Character: its row, its orderings and the check mark that is no column.
#include "Shared_Classes/Database_Classes/Character.h"

#include "store/RecordSort.h"
#include "support/RecordStore.h"

using record::Ordering;
using recordtest::Store;

namespace
{

// Each test passes only what its comparator reads; the rest stays empty texts. The character has
// no key and no store.
Character character(qint64 number, const char* name = "", const char* actor = "")
{
    Character c;
    c.setCharacterNumber(number);
    c.setCharacterName(QString::fromLatin1(name));
    c.setActorName(QString::fromLatin1(actor));
    return c;
}

} // namespace

TEST(CharacterRecord, ARowLoadsIntoItsFourColumns)
{
    Store file;
    file.add(QStringLiteral("tblCharacter"), {{QStringLiteral("CharacterID"), 5},
                                              {QStringLiteral("CharacterNumber"), 12},
                                              {QStringLiteral("CharacterName"), QStringLiteral("ANNA,ANNIE")},
                                              {QStringLiteral("ActorName"), QStringLiteral("Ann Smith")},
                                              {QStringLiteral("ShortName"), QStringLiteral("ANN")}});
    Character loaded(5, file.production());
    EXPECT_FALSE(loaded.isDirty());
    EXPECT_EQ(loaded.shortName_OV(), QStringLiteral("ANN"));
    // The name "ANNA,ANNIE" goes out as one element with its comma, so the xml does not split a
    // name that holds several.
    EXPECT_EQ(loaded.xml(),
              QStringLiteral("<CHARACTERID>5</CHARACTERID><CHARACTERNUMBER>12</CHARACTERNUMBER>"
                             "<CHARACTERNAME>ANNA,ANNIE</CHARACTERNAME><ACTORNAME>Ann Smith</ACTORNAME>"
                             "<SHORTNAME>ANN</SHORTNAME>"));
    // The check mark is kept in memory only. Setting it on a freshly loaded, clean character must
    // not make the character look changed.
    loaded.setSelected(true);
    EXPECT_FALSE(loaded.isDirty());
}

// The numeric order never answers Same, while the two text orders ignore case and do. Code that
// groups characters by equal answers can rely only on the text orders.
TEST(CharacterRecord, Orderings)
{
    EXPECT_EQ(character(3).sortByNumber(character(5)), Ordering::Ascending);
    EXPECT_EQ(character(5).sortByNumber(character(3)), Ordering::Descending);
    // Equal numbers have no order between them: each answers descending.
    EXPECT_EQ(character(5).sortByNumber(character(5)), Ordering::Descending);

    EXPECT_EQ(character(0, "anna").sortByCharacterName(character(0, "ANNA")), Ordering::Same);
    // Lower-case "anna" comes before "Bob" only because case is ignored; by character code the
    // capital B would go first.
    EXPECT_EQ(character(0, "anna").sortByCharacterName(character(0, "Bob")), Ordering::Ascending);
    EXPECT_EQ(character(0, "", "zoe").sortByActorName(character(0, "", "Al")), Ordering::Descending);
    EXPECT_EQ(character(0, "", "Al").sortByActorName(character(0, "", "AL")), Ordering::Same);
}

// sortByNumber answers Descending for 5 against 5 from either side, so a sort that moved elements
// on that answer alone would swap the two. stableSort has to keep "first" ahead of "second" and
// still move number 2 to the front.
TEST(CharacterRecord, SortingKeepsCharactersOfOneNumberInTheirOrder)
{
    QList<Character> cast = {character(5, "first"), character(2, "two"), character(5, "second")};
    record::stableSort(cast, &Character::sortByNumber);
    // Names are compared instead of numbers, because the two characters numbered 5 can be told
    // apart only by name.
    QStringList names;
    for (const Character& c : cast)
        names.append(*c.characterName());
    EXPECT_EQ(names, (QStringList{QStringLiteral("two"), QStringLiteral("first"), QStringLiteral("second")}));
}
