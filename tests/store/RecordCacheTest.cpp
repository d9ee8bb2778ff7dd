// RecordCache: one instance per key, entry order kept through removals and sweeps, and records let
// go only once the cache is consistent again.
#include "store/RecordCache.h"

#include <QList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{

struct Item {
    Item(qint64 key, RecordCache<Item>* cache = nullptr) : m_key(key), m_cache(cache) {}
    ~Item()
    {
        // What the cache looked like while this item went.
        if (m_cache)
            seenSize = m_cache->size();
    }
    qint64 key() const { return m_key; }
    qint64 m_key;
    RecordCache<Item>* m_cache;
    static inline qsizetype seenSize = -1;
};

QList<qint64> keys(const RecordCache<Item>& cache)
{
    QList<qint64> out;
    for (const auto& item : cache)
        out.append(item->key());
    return out;
}

} // namespace

TEST(RecordCache, KeepsEntryOrderThroughRemovalsAndSweeps)
{
    RecordCache<Item> cache(&Item::key);
    QList<std::shared_ptr<Item>> items;
    for (qint64 k = 1; k <= 300; ++k) {
        items.append(std::make_shared<Item>(k * 7 % 307));
        ASSERT_TRUE(cache.append(items.last()));
    }
    // Remove every record but each tenth; the next appends sweep the holes.
    QList<qint64> expected;
    for (const auto& item : items) {
        if (item->key() % 10 == 0)
            expected.append(item->key());
        else
            ASSERT_TRUE(cache.remove(item.get()));
    }
    EXPECT_EQ(keys(cache), expected);
    for (qint64 k = 1000; k < 1200; ++k) {
        cache.append(std::make_shared<Item>(k));
        expected.append(k);
    }
    EXPECT_EQ(keys(cache), expected);
    EXPECT_EQ(cache.size(), expected.size());
    for (const qint64 k : expected)
        ASSERT_TRUE(cache.find(k)) << k;
    EXPECT_FALSE(cache.find(1));
    EXPECT_EQ(cache.first()->key(), expected.first());
    EXPECT_EQ(cache.toList().size(), expected.size());
}

TEST(RecordCache, OneInstancePerKeyAndRemovalByIdentity)
{
    RecordCache<Item> cache(&Item::key);
    auto first = std::make_shared<Item>(5);
    auto twin = std::make_shared<Item>(5);
    EXPECT_TRUE(cache.append(first));
    EXPECT_FALSE(cache.append(twin));
    EXPECT_FALSE(cache.append(nullptr));
    EXPECT_EQ(cache.find(5), first);
    EXPECT_TRUE(cache.containsInstance(first.get()));
    EXPECT_FALSE(cache.containsInstance(twin.get()));
    // Another instance with the key is not the cached one: nothing leaves.
    EXPECT_FALSE(cache.remove(twin.get()));
    EXPECT_EQ(cache.find(5), first);
    EXPECT_TRUE(cache.remove(first.get()));
    EXPECT_FALSE(cache.contains(5));
    EXPECT_TRUE(cache.isEmpty());
    EXPECT_FALSE(cache.first());
    // Keys 0 and below are keys like any other.
    EXPECT_TRUE(cache.append(std::make_shared<Item>(0)));
    EXPECT_TRUE(cache.append(std::make_shared<Item>(-3)));
    EXPECT_TRUE(cache.contains(0));
    EXPECT_TRUE(cache.contains(-3));
}

TEST(RecordCache, RemovalWhileWalkingIsSafe)
{
    RecordCache<Item> cache(&Item::key);
    for (qint64 k = 1; k <= 10; ++k)
        cache.append(std::make_shared<Item>(k));
    QList<qint64> walked;
    for (const auto& item : cache) {
        walked.append(item->key());
        if (item->key() % 2 == 1) {
            const std::shared_ptr<Item> next = cache.find(item->key() + 1);
            cache.remove(next.get());
        }
    }
    EXPECT_EQ(walked, (QList<qint64>{1, 3, 5, 7, 9}));
    EXPECT_EQ(keys(cache), walked);
}

TEST(RecordCache, RecordsGoOnlyOnceTheCacheIsConsistent)
{
    RecordCache<Item> cache(&Item::key);
    cache.append(std::make_shared<Item>(1, &cache));
    cache.append(std::make_shared<Item>(2, &cache));
    {
        std::shared_ptr<Item> one = cache.find(1);
        const Item* raw = one.get();
        one.reset();
        Item::seenSize = -1;
        cache.remove(raw);
        EXPECT_EQ(Item::seenSize, 1); // the item went after it had left
    }
    cache.append(std::make_shared<Item>(3, &cache));
    Item::seenSize = -1;
    cache.clear();
    EXPECT_EQ(Item::seenSize, 0); // the last items went from an empty cache
    EXPECT_TRUE(cache.isEmpty());
}

namespace
{

struct Child {
    Child(qint64 key, qint64 parent) : m_key(key), m_parent(parent) {}
    qint64 key() const { return m_key; }
    qint64 parent() const { return m_parent; }
    qint64 m_key;
    qint64 m_parent;
};

QList<qint64> childrenOf(const RecordCache<Child>& cache, qint64 parent)
{
    QList<qint64> out;
    cache.forEachWithField(&Child::parent, parent,
                           [&out](const std::shared_ptr<Child>& c) { out.append(c->key()); });
    return out;
}

} // namespace

TEST(RecordCache, AFieldIndexAnswersInEntryOrderThroughChangesAndSweeps)
{
    RecordCache<Child> cache(&Child::key);
    cache.addFieldIndex(&Child::parent);
    QList<std::shared_ptr<Child>> children;
    for (qint64 k = 1; k <= 200; ++k) {
        children.append(std::make_shared<Child>(k, k % 2));
        cache.append(children.last());
    }
    // Move child 3 from parent 1 to parent 0: it keeps its place in entry order.
    children[2]->m_parent = 0;
    cache.fieldChanged(*children[2], &Child::parent, 1);
    EXPECT_EQ(childrenOf(cache, 0).mid(0, 3), (QList<qint64>{2, 3, 4}));
    EXPECT_EQ(childrenOf(cache, 1).mid(0, 2), (QList<qint64>{1, 5}));

    // An uncached instance with a cached key reports nothing.
    Child stranger(4, 0);
    stranger.m_parent = 1;
    cache.fieldChanged(stranger, &Child::parent, 0);
    EXPECT_EQ(childrenOf(cache, 1).mid(0, 2), (QList<qint64>{1, 5}));

    for (qint64 k = 1; k <= 150; ++k)
        cache.remove(children[k - 1].get());
    for (qint64 k = 1000; k < 1100; ++k)
        cache.append(std::make_shared<Child>(k, 7)); // sweeps the holes
    EXPECT_EQ(childrenOf(cache, 0).size(), 25);
    EXPECT_EQ(childrenOf(cache, 0).first(), 152);
    EXPECT_EQ(childrenOf(cache, 7).size(), 100);
    EXPECT_TRUE(childrenOf(cache, 99).isEmpty());
    cache.clear();
    EXPECT_TRUE(childrenOf(cache, 7).isEmpty());
}

namespace
{

// The children of the parent as a walk of the whole cache finds them, in entry order.
QList<qint64> walkedChildrenOf(const RecordCache<Child>& cache, qint64 parent)
{
    QList<qint64> out;
    for (const auto& child : cache)
        if (child->parent() == parent)
            out.append(child->key());
    return out;
}

} // namespace

// A large bucket emptied in each order a caller gives records back (the order they came, the
// reverse, every other one, from the middle out), with records joining it and moving to and from it
// in between: the index answers what a walk of the cache answers at every step.
TEST(RecordCache, AFieldIndexAnswersAsAWalkWhateverOrderItsBucketEmptiesIn)
{
    enum class Order { AsEntered, Reversed, EveryOther, MiddleOut };
    for (const Order order : {Order::AsEntered, Order::Reversed, Order::EveryOther, Order::MiddleOut}) {
        SCOPED_TRACE(int(order));
        RecordCache<Child> cache(&Child::key);
        cache.addFieldIndex(&Child::parent);
        QList<std::shared_ptr<Child>> children;
        for (qint64 k = 1; k <= 120; ++k) {
            children.append(std::make_shared<Child>(k, k % 10 == 0 ? 2 : 1));
            cache.append(children.last());
        }
        QList<qsizetype> leaving;
        for (qsizetype i = 0; i < children.size(); ++i)
            leaving.append(i);
        if (order == Order::Reversed)
            std::reverse(leaving.begin(), leaving.end());
        if (order == Order::EveryOther)
            std::stable_partition(leaving.begin(), leaving.end(), [](qsizetype i) { return i % 2 == 0; });
        if (order == Order::MiddleOut)
            std::stable_sort(leaving.begin(), leaving.end(),
                             [](qsizetype a, qsizetype b) { return std::abs(a - 60) < std::abs(b - 60); });
        qint64 nextKey = 1000;
        for (qsizetype step = 0; step < leaving.size(); ++step) {
            cache.remove(children[leaving[step]].get());
            if (step % 7 == 0)
                cache.append(std::make_shared<Child>(nextKey++, 1));
            if (step % 11 == 0 && step + 1 < leaving.size()) {
                // A child still cached moves from one parent to the other.
                Child& moving = *children[leaving[step + 1]];
                const qint64 old = moving.m_parent;
                moving.m_parent = old == 1 ? 2 : 1;
                cache.fieldChanged(moving, &Child::parent, old);
            }
            ASSERT_EQ(childrenOf(cache, 1), walkedChildrenOf(cache, 1)) << "step " << step;
            ASSERT_EQ(childrenOf(cache, 2), walkedChildrenOf(cache, 2)) << "step " << step;
        }
        EXPECT_EQ(childrenOf(cache, 1).size(), (qsizetype(leaving.size()) + 6) / 7);
        EXPECT_TRUE(childrenOf(cache, 2).isEmpty());
    }
}
