/*
 * Keeps a single list of statement names and expands it into an enumeration, a count and, in
 * PickListStatement.cpp, a table of printable names, so the three agree in order and length. A
 * PickLists uses the enumerators as indexes into its array of sqlite3_stmt handles, which the
 * count sizes; a slot there is null until a statement is stored in it. Each expansion defines a
 * one-argument macro, hands it to the list and undefines it again. A name added to the list
 * therefore reaches every expansion, while the number asserted after the count has to be changed
 * by hand.
 */
#pragma once

#include <QString>

#include <cstddef>

// The prepared statements of a PickLists, five per item class: a prefix for the class, the verb and
// "_statement". The statements of ParticipantType carry the prefix "participant".
#define CORVINA_PICKLIST_STATEMENTS(X)                                                                       \
    X(cameraModeType_insert_statement)                                                                       \
    X(cameraModeType_insertWithID_statement)                                                                 \
    X(cameraModeType_init_statement)                                                                         \
    X(cameraModeType_delete_statement)                                                                       \
    X(cameraModeType_save_statement)                                                                         \
    X(cameraType_insert_statement)                                                                           \
    X(cameraType_insertWithID_statement)                                                                     \
    X(cameraType_init_statement)                                                                             \
    X(cameraType_delete_statement)                                                                           \
    X(cameraType_save_statement)                                                                             \
    X(characterInSceneType_insert_statement)                                                                 \
    X(characterInSceneType_insertWithID_statement)                                                           \
    X(characterInSceneType_init_statement)                                                                   \
    X(characterInSceneType_delete_statement)                                                                 \
    X(characterInSceneType_save_statement)                                                                   \
    X(defaultSetting_insert_statement)                                                                       \
    X(defaultSetting_insertWithID_statement)                                                                 \
    X(defaultSetting_init_statement)                                                                         \
    X(defaultSetting_delete_statement)                                                                       \
    X(defaultSetting_save_statement)                                                                         \
    X(filmStockType_insert_statement)                                                                        \
    X(filmStockType_insertWithID_statement)                                                                  \
    X(filmStockType_init_statement)                                                                          \
    X(filmStockType_delete_statement)                                                                        \
    X(filmStockType_save_statement)                                                                          \
    X(participant_insert_statement)                                                                          \
    X(participant_insertWithID_statement)                                                                    \
    X(participant_init_statement)                                                                            \
    X(participant_delete_statement)                                                                          \
    X(participant_save_statement)                                                                            \
    X(selectType_insert_statement)                                                                           \
    X(selectType_insertWithID_statement)                                                                     \
    X(selectType_init_statement)                                                                             \
    X(selectType_delete_statement)                                                                           \
    X(selectType_save_statement)                                                                             \
    X(shotLookType_insert_statement)                                                                         \
    X(shotLookType_insertWithID_statement)                                                                   \
    X(shotLookType_init_statement)                                                                           \
    X(shotLookType_delete_statement)                                                                         \
    X(shotLookType_save_statement)                                                                           \
    X(shutterAngleType_insert_statement)                                                                     \
    X(shutterAngleType_insertWithID_statement)                                                               \
    X(shutterAngleType_init_statement)                                                                       \
    X(shutterAngleType_delete_statement)                                                                     \
    X(shutterAngleType_save_statement)                                                                       \
    X(takeType_insert_statement)                                                                             \
    X(takeType_insertWithID_statement)                                                                       \
    X(takeType_init_statement)                                                                               \
    X(takeType_delete_statement)                                                                             \
    X(takeType_save_statement)                                                                               \
    X(unit_insert_statement)                                                                                 \
    X(unit_insertWithID_statement)                                                                           \
    X(unit_init_statement)                                                                                   \
    X(unit_delete_statement)                                                                                 \
    X(unit_save_statement)

// No enumerator has a value of its own, so the slots run from 0 without gaps, as the handle array
// and the name table need. unit_insertWithID_statement, for example, comes after ten classes of
// five and one more name, so it is 10 * 5 + 1 = 51; the last slot is 54. The underlying type is
// int because PickLists::recordStatement and setRecordStatement take the slot as a plain int and
// cast it back. That cast accepts numbers outside the list, and PickLists checks the range by
// Q_ASSERT, so callers have to pass a value below pickListStatementCount.
enum class PickListStatement : int {
// The comma belongs to the macro, so list entries need no separator; the one left after the last
// name is allowed in an enumerator list.
#define CORVINA_PICKLIST_STATEMENT_ENUMERATOR(name) name,
    // The order of the list decides the numbers. Within a class block the verbs sit at fixed
    // offsets: insert +0, insertWithID +1, init +2, delete +3, save +4. Moving a block renumbers
    // the slots around it, which code using the enumerator names follows on the next build, but a
    // slot written as a bare number would then mean another statement.
    CORVINA_PICKLIST_STATEMENTS(CORVINA_PICKLIST_STATEMENT_ENUMERATOR)
#undef CORVINA_PICKLIST_STATEMENT_ENUMERATOR
};

// How many slots a PickLists has.
inline constexpr std::size_t pickListStatementCount = 0
#define CORVINA_PICKLIST_STATEMENT_COUNT(name) +1
    CORVINA_PICKLIST_STATEMENTS(CORVINA_PICKLIST_STATEMENT_COUNT)
#undef CORVINA_PICKLIST_STATEMENT_COUNT
    ;

// Eleven item classes with five statements each make 55. A name dropped from a block gives 54 and
// stops the build here, and a twelfth class needs 60. The check sees the total and not the order
// or the spelling; a name listed twice is already refused by the enumeration.
static_assert(pickListStatementCount == 55);

// The slot's name, for log lines ("unit_insertWithID_statement").
QString statementName(PickListStatement slot);
