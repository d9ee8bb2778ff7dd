// The shared helpers of the record classes: the XML escape and the sort with three-way comparators.
#include "store/RecordSort.h"
#include "store/XmlText.h"

#include <QList>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{

// Both comparators leave tag out of their answer, so after a sort the tags show which input
// element ended up where, even among items with equal keys.
struct Item {
    int key;
    float position;
    int tag; // where it stood in the input

    // Comparators as the record classes write them: ties of the last key answer Descending.
    record::Ordering sortByKey(const Item& other) const { return record::compareLastKey(key, other.key); }
    // Position decides unless compareValues answers Same, and only then does key break the tie.
    // Because compareLastKey comes last, two items equal in both answer Descending, not Same.
    record::Ordering sortByPositionKey(const Item& other) const
    {
        const record::Ordering byPosition = record::compareValues(position, other.position);
        return byPosition != record::Ordering::Same ? byPosition : record::compareLastKey(key, other.key);
    }
};

QList<int> tags(const QList<Item>& items)
{
    QList<int> out;
    for (const Item& item : items)
        out << item.tag;
    return out;
}

} // namespace

TEST(XmlText, EscapesAmpersandAndAngleBrackets)
{
    EXPECT_EQ(XmlText::escape(QStringLiteral("a&b<c>")), QStringLiteral("a&amp;b&lt;c&gt;"));
    EXPECT_EQ(XmlText::escape(QStringLiteral("\"quoted\" 'text' &amp;")),
              QStringLiteral("\"quoted\" 'text' &amp;amp;"));
    EXPECT_EQ(XmlText::escape(QString()), QString());
}

TEST(RecordSort, EqualKeysAnswerDescendingBothWaysAndKeepTheirOrder)
{
    const Item a{1, 0.0f, 0};
    const Item b{1, 0.0f, 1};
    // Neither of two equal items comes before the other, so Descending alone must not make the
    // sort swap them. The tags checked below would change if it did.
    EXPECT_EQ(a.sortByKey(b), record::Ordering::Descending);
    EXPECT_EQ(b.sortByKey(a), record::Ordering::Descending);
    EXPECT_EQ(static_cast<int>(record::Ordering::Ascending), -1);

    QList<Item> items{{3, 0, 0}, {1, 0, 1}, {2, 0, 2}, {1, 0, 3}, {3, 0, 4}, {1, 0, 5}};
    record::stableSort(items, &Item::sortByKey);
    // Key 1 stood at 1, 3 and 5, key 2 at 2 and key 3 at 0 and 4; each group keeps its input
    // order.
    EXPECT_EQ(tags(items), (QList<int>{1, 3, 5, 2, 0, 4}));
}

TEST(RecordSort, SortsSmartPointersAndPlacesNaNAfterEveryNumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QList<std::shared_ptr<Item>> items;
    const std::pair<float, int> input[] = {{nan, 1}, {2.0f, 1}, {nan, 0}, {-1.0f, 5}, {2.0f, 0}, {0.5f, 1}};
    int tag = 0;
    for (const auto& [position, key] : input)
        items << std::make_shared<Item>(Item{key, position, tag++});
    record::stableSort(items, &Item::sortByPositionKey);
    QList<int> order;
    for (const auto& item : items)
        order << item->tag;
    // The numbers come first: -1 (tag 3), 0.5 (5), then the two 2.0 with key 0 (4) before key 1
    // (1). The two NaNs must compare as Same for their keys to place tag 2 before tag 0.
    EXPECT_EQ(order, (QList<int>{3, 5, 4, 1, 2, 0}));

    // stableSort also takes a callable on the list's own elements. Swapping x and y turns the
    // ascending order round, so tag 5 comes first.
    record::stableSort(items, [](const std::shared_ptr<Item>& x, const std::shared_ptr<Item>& y) {
        return record::compareLastKey(y->tag, x->tag); // by input position, descending
    });
    order.clear();
    for (const auto& item : items)
        order << item->tag;
    EXPECT_EQ(order, (QList<int>{5, 4, 3, 2, 1, 0}));
}
