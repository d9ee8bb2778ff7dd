#pragma once

#include <QList>

struct sqlite3;

// When a step of the upgrade list runs. A guarded step depends on its lead: the nearest step before
// it whose rule is Always.
enum class SchemaUpgradeRule {
    // Runs on every open.
    Always,
    // Runs only when the lead was prepared and ran to the end, i.e. the column or table the lead
    // adds was new in this file.
    AfterLeadSucceeded,
    // Runs only when the lead could be prepared. An ALTER, CREATE or DROP whose change is already
    // there fails at the prepare, so this still means the change was new.
    AfterLeadPrepared,
    // Runs only when the step right before it ran and succeeded: a legacy table is emptied only
    // after its rows were copied.
    AfterPreviousSucceeded,
};

// One statement of the upgrade list. The text is fixed; nothing in it comes from data.
struct SchemaUpgradeStep {
    SchemaUpgradeRule rule;
    const char* sql;
};

// Brings a production file made by an earlier version up to date. A file carries no schema version:
// every open runs the whole list, and a statement whose change is already there fails (duplicate
// column, existing table, missing legacy table) and is passed over. The order is the order in which
// the schema grew.
class SchemaUpgrades
{
public:
    // The list run on every open, in order.
    static const QList<SchemaUpgradeStep>& steps();
    // The three statements a fresh copy of the template gets before its first store is made, because
    // older templates lack these columns and the store reads them at once.
    static const QList<SchemaUpgradeStep>& newFileSteps();

    // Runs steps() on a read-write connection: each statement is prepared and stepped on its own and
    // finalized at once, with no surrounding transaction. Every error is ignored and nothing is
    // reported; the open goes on.
    static void run(sqlite3* database);
    // Runs newFileSteps() in the same way.
    static void runNewFile(sqlite3* database);
    // Runs any list of steps in the same way; the rules are judged within that list alone.
    static void run(sqlite3* database, const QList<SchemaUpgradeStep>& list);
};
