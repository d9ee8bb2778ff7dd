// The store's owner thread: calls from any other thread are counted, a store handed to a thread
// counts none of that thread's calls.
#include "Shared_Classes/Database_Classes/Character.h"
#include "store/Production.h"
#include "support/ScriptFixture.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace
{

void useStore(Production& store)
{
    QList<std::shared_ptr<Character>> characters;
    store.retainCharactersAll(characters);
    store.releaseCharacters(characters, false);
    Character character(1, &store);
}

void runOnThread(Production& store, bool handOver)
{
    std::unique_ptr<QThread> thread(QThread::create([&store] { useStore(store); }));
    if (handOver)
        store.setOwnerThread(thread.get());
    thread->start();
    thread->wait();
    store.setOwnerThread(QThread::currentThread());
}

TEST(ProductionOwnerThreadTest, CallsFromAThreadThatDoesNotOwnTheStoreAreCounted)
{
    ScriptFixture fixture;
    Production& store = fixture.store();
    useStore(store);
    EXPECT_EQ(store.foreignThreadCalls(), 0);

    runOnThread(store, true);
    EXPECT_EQ(store.foreignThreadCalls(), 0);

    // The loader, the release and the record's load each count.
    runOnThread(store, false);
    EXPECT_GE(store.foreignThreadCalls(), 3);
}

} // namespace
