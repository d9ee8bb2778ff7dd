// ScratchPad and SmartListItem: defaults, the comparators on their texts and the XML.
#include "Shared_Classes/Database_Classes/ScratchPad.h"

#include "Shared_Classes/Database_Classes/SmartListItem.h"
#include "support/RecordStore.h"

#include <gtest/gtest.h>

using recordtest::Store;

TEST(ScratchPadDefaults, TextsAndTheirCopiesAreEmpty)
{
    const ScratchPad page;
    // The expected value is built from a null QString, so a fresh page's texts, and the as-loaded
    // copy of its notes, must compare equal to that.
    EXPECT_EQ(page.topic(), record::Text(QString()));
    EXPECT_EQ(page.notes_OV(), record::Text(QString()));
    EXPECT_EQ(page.scratchPadID(), 0);

    Store store;
    // The new store has no row with key 12. Loading does not fail: the item keeps the key it was
    // asked for, leaves its other values at their defaults and counts as unchanged.
    const SmartListItem missing(12, store.production());
    EXPECT_EQ(missing.smartListItemID(), 12);
    EXPECT_EQ(missing.itemType(), 0);
    EXPECT_EQ(missing.characterID(), 0);
    EXPECT_EQ(missing.description(), record::Text(QString()));
    EXPECT_FALSE(missing.isDirty());
}

// The same pairs run through both classes, so the topic and the description must follow one rule.
// The first pair shows that case is ignored: by character code B (66) comes before a (97), which
// would put Banana ahead of apple. An empty text goes before any letter.
TEST(ScratchPadSort, TextsCompareWithoutCase)
{
    struct Case {
        const char* first;
        const char* second;
        record::Ordering expected;
    };
    const Case cases[] = {
        {"apple", "Banana", record::Ordering::Ascending},
        {"Banana", "apple", record::Ordering::Descending},
        {"Props", "PROPS", record::Ordering::Same},
        {"", "a", record::Ordering::Ascending},
    };
    for (const Case& c : cases) {
        ScratchPad a;
        a.setTopic(QString::fromLatin1(c.first));
        ScratchPad b;
        b.setTopic(QString::fromLatin1(c.second));
        EXPECT_EQ(a.sortByTopic(b), c.expected) << c.first << " / " << c.second;
        SmartListItem x;
        x.setDescription(QString::fromLatin1(c.first));
        SmartListItem y;
        y.setDescription(QString::fromLatin1(c.second));
        EXPECT_EQ(x.sortByDescription(y), c.expected) << c.first << " / " << c.second;
    }
}

TEST(ScratchPadXml, ElementsInColumnOrder)
{
    ScratchPad page;
    page.setScratchPadID(3);
    page.setTopic(QStringLiteral("Props & set"));
    page.setNotes(QStringLiteral("<red> umbrella"));
    // Topic and notes carry characters that are special in XML, so this checks the escaping of
    // both fields along with the order of the elements.
    EXPECT_EQ(page.xml(), QStringLiteral("<SCRATCHPADID>3</SCRATCHPADID><TOPIC>Props &amp; set</TOPIC>"
                                         "<NOTES>&lt;red&gt; umbrella</NOTES>"));
    SmartListItem item;
    item.setSmartListItemID(6);
    item.setItemType(4);
    item.setCharacterID(9);
    item.setDescription(QStringLiteral("red scarf"));
    // The item type and character are written as bare numbers, and the key comes first as it does
    // for a page.
    EXPECT_EQ(item.xml(), QStringLiteral("<SMARTLISTITEMID>6</SMARTLISTITEMID><ITEMTYPE>4</ITEMTYPE>"
                                         "<CHARACTERID>9</CHARACTERID><DESCRIPTION>red scarf</DESCRIPTION>"));
}
