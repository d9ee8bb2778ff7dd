#pragma once

#include <QList>

struct sqlite3;

// When a step of the upgrade list runs. A gated step belongs to the group of its lead: the nearest
// step before it whose rule is Always.
enum class SchemaUpgradeRule {
    // Runs on every open.
    Always,
    // Runs only when the lead was prepared and stepped to the end, i.e. the column or table the lead
    // adds (or the table it drops) was new to this file. A lead and its gated steps run inside one
    // savepoint, released at the group's end, so a group that was interrupted (the program stopped
    // half-way) is rolled back and runs again at the next open.
    AfterLeadSucceeded,
};

// One step of the upgrade list: a fixed statement, or an operation of the program's own where a
// data move needs more care than one statement gives. Nothing in either comes from data.
struct SchemaUpgradeStep {
    SchemaUpgradeRule rule;
    const char* sql;
    // Set instead of sql: runs on the connection; its answer counts as the step's success.
    bool (*operation)(sqlite3* database) = nullptr;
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
    // finalized at once. Every error is ignored and nothing is reported; the open goes on. Only the
    // groups of a lead and its gated steps run inside a savepoint.
    static void run(sqlite3* database);
    // Runs newFileSteps() in the same way.
    static void runNewFile(sqlite3* database);
    // Runs any list of steps in the same way; the rules are judged within that list alone.
    static void run(sqlite3* database, const QList<SchemaUpgradeStep>& list);
};
