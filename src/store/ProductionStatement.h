/*
 * Defines the set of statement slots once, as a macro list, and derives the rest from it: the
 * enumerators, their count, and the name table behind statementName. Each use passes a
 * one-argument macro that the list applies to every entry in turn, so a new entry reaches all
 * three together and none of them can fall out of step. An entry's place in the list is its
 * numeric value, which makes the values dense from 0 up to one less than productionStatementCount
 * and fit to index an array of that size. Inserting or moving an entry renumbers those after it,
 * so code using these numbers has to be rebuilt with the list.
 */
#pragma once

#include <QString>

#include <cstddef>

// The store's prepared statements, one slot each, grouped by the record class that fills them, in
// the store's own order. A slot's name is the record name (the class name with a lower-case first
// letter, or "production" for the store's own statements), the verb and "_statement".
#define CORVINA_PRODUCTION_STATEMENTS(X)                                                                     \
    /* production */                                                                                         \
    X(production_init_statement)                                                                             \
    X(production_save_statement)                                                                             \
    X(production_delete_statement)                                                                           \
    X(production_insert_statement)                                                                           \
    X(production_intExt_statement)                                                                           \
    X(production_shootDays_statement)                                                                        \
    X(production_cameraRolls_statement)                                                                      \
    X(production_sceneLocations_statement)                                                                   \
    X(production_scriptElements_statement)                                                                   \
    X(production_scriptRevisions_statement)                                                                  \
    X(production_scratchPads_statement)                                                                      \
    /* actionNote */                                                                                         \
    X(actionNote_init_statement)                                                                             \
    X(actionNote_save_statement)                                                                             \
    X(actionNote_delete_statement)                                                                           \
    X(actionNote_insert_statement)                                                                           \
    X(actionNote_insertWithID_statement)                                                                     \
    X(actionNote_actionNoteTakes_statement)                                                                  \
    /* actionNoteTake */                                                                                     \
    X(actionNoteTake_init_statement)                                                                         \
    X(actionNoteTake_save_statement)                                                                         \
    X(actionNoteTake_delete_statement)                                                                       \
    X(actionNoteTake_insert_statement)                                                                       \
    /* camera */                                                                                             \
    X(camera_init_statement)                                                                                 \
    X(camera_save_statement)                                                                                 \
    X(camera_delete_statement)                                                                               \
    X(camera_insert_statement)                                                                               \
    /* cameraLine */                                                                                         \
    X(cameraLine_init_statement)                                                                             \
    X(cameraLine_save_statement)                                                                             \
    X(cameraLine_parts_statement)                                                                            \
    X(cameraLine_delete_statement)                                                                           \
    X(cameraLine_insert_statement)                                                                           \
    /* cameraLinePart */                                                                                     \
    X(cameraLinePart_init_statement)                                                                         \
    X(cameraLinePart_insertWithID_statement)                                                                 \
    X(cameraLinePart_save_statement)                                                                         \
    X(cameraLinePart_delete_statement)                                                                       \
    X(cameraLinePart_insert_statement)                                                                       \
    /* cameraRoll */                                                                                         \
    X(cameraRoll_init_statement)                                                                             \
    X(cameraRoll_save_statement)                                                                             \
    X(cameraRoll_delete_statement)                                                                           \
    X(cameraRoll_insert_statement)                                                                           \
    /* cameraSetting */                                                                                      \
    X(cameraSetting_init_statement)                                                                          \
    X(cameraSetting_save_statement)                                                                          \
    X(cameraSetting_delete_statement)                                                                        \
    X(cameraSetting_insert_statement)                                                                        \
    /* character */                                                                                          \
    X(character_init_statement)                                                                              \
    X(character_save_statement)                                                                              \
    X(character_delete_statement)                                                                            \
    X(character_insert_statement)                                                                            \
    /* characterInScene */                                                                                   \
    X(characterInScene_init_statement)                                                                       \
    X(characterInScene_save_statement)                                                                       \
    X(characterInScene_delete_statement)                                                                     \
    X(characterInScene_insert_statement)                                                                     \
    /* clip */                                                                                               \
    X(clip_init_statement)                                                                                   \
    X(clip_save_statement)                                                                                   \
    X(clip_delete_statement)                                                                                 \
    X(clip_insert_statement)                                                                                 \
    /* dialogChange */                                                                                       \
    X(dialogChange_init_statement)                                                                           \
    X(dialogChange_save_statement)                                                                           \
    X(dialogChange_delete_statement)                                                                         \
    X(dialogChange_insert_statement)                                                                         \
    X(dialogChange_insertWithID_statement)                                                                   \
    X(dialogChange_dialogChangeTakes_statement)                                                              \
    /* dialogChangeTake */                                                                                   \
    X(dialogChangeTake_init_statement)                                                                       \
    X(dialogChangeTake_save_statement)                                                                       \
    X(dialogChangeTake_delete_statement)                                                                     \
    X(dialogChangeTake_insert_statement)                                                                     \
    /* eighthsChanged */                                                                                     \
    X(eighthsChanged_init_statement)                                                                         \
    X(eighthsChanged_save_statement)                                                                         \
    X(eighthsChanged_delete_statement)                                                                       \
    X(eighthsChanged_insert_statement)                                                                       \
    /* hairNote */                                                                                           \
    X(hairNote_init_statement)                                                                               \
    X(hairNote_save_statement)                                                                               \
    X(hairNote_delete_statement)                                                                             \
    X(hairNote_insert_statement)                                                                             \
    /* intExt */                                                                                             \
    X(intExt_init_statement)                                                                                 \
    X(intExt_save_statement)                                                                                 \
    X(intExt_delete_statement)                                                                               \
    X(intExt_insert_statement)                                                                               \
    X(intExt_insertWithID_statement)                                                                         \
    /* makeupNote */                                                                                         \
    X(makeupNote_init_statement)                                                                             \
    X(makeupNote_save_statement)                                                                             \
    X(makeupNote_delete_statement)                                                                           \
    X(makeupNote_insert_statement)                                                                           \
    /* participant */                                                                                        \
    X(participant_init_statement)                                                                            \
    X(participant_save_statement)                                                                            \
    X(participant_delete_statement)                                                                          \
    X(participant_insert_statement)                                                                          \
    /* propNote */                                                                                           \
    X(propNote_init_statement)                                                                               \
    X(propNote_save_statement)                                                                               \
    X(propNote_delete_statement)                                                                             \
    X(propNote_insert_statement)                                                                             \
    /* scene */                                                                                              \
    X(scene_init_statement)                                                                                  \
    X(scene_save_statement)                                                                                  \
    X(scene_delete_statement)                                                                                \
    X(scene_insert_statement)                                                                                \
    /* sceneArrow */                                                                                         \
    X(sceneArrow_init_statement)                                                                             \
    X(sceneArrow_save_statement)                                                                             \
    X(sceneArrow_delete_statement)                                                                           \
    X(sceneArrow_insert_statement)                                                                           \
    /* sceneLine */                                                                                          \
    X(sceneLine_init_statement)                                                                              \
    X(sceneLine_save_statement)                                                                              \
    X(sceneLine_delete_statement)                                                                            \
    X(sceneLine_insert_statement)                                                                            \
    /* sceneArrowTake */                                                                                     \
    X(sceneArrowTake_init_statement)                                                                         \
    X(sceneArrowTake_save_statement)                                                                         \
    X(sceneArrowTake_delete_statement)                                                                       \
    X(sceneArrowTake_insert_statement)                                                                       \
    /* sceneLineTake */                                                                                      \
    X(sceneLineTake_init_statement)                                                                          \
    X(sceneLineTake_save_statement)                                                                          \
    X(sceneLineTake_delete_statement)                                                                        \
    X(sceneLineTake_insert_statement)                                                                        \
    /* sceneCredited */                                                                                      \
    X(sceneCredited_init_statement)                                                                          \
    X(sceneCredited_save_statement)                                                                          \
    X(sceneCredited_delete_statement)                                                                        \
    X(sceneCredited_insert_statement)                                                                        \
    /* sceneLocation */                                                                                      \
    X(sceneLocation_init_statement)                                                                          \
    X(sceneLocation_save_statement)                                                                          \
    X(sceneLocation_delete_statement)                                                                        \
    X(sceneLocation_insert_statement)                                                                        \
    /* attachment */                                                                                         \
    X(attachment_init_statement)                                                                             \
    X(attachment_save_statement)                                                                             \
    X(attachment_delete_statement)                                                                           \
    X(attachment_insert_statement)                                                                           \
    /* entityAttachment */                                                                                   \
    X(entityAttachment_init_statement)                                                                       \
    X(entityAttachment_save_statement)                                                                       \
    X(entityAttachment_delete_statement)                                                                     \
    X(entityAttachment_insert_statement)                                                                     \
    /* attachmentArrow */                                                                                    \
    X(attachmentArrow_init_statement)                                                                        \
    X(attachmentArrow_save_statement)                                                                        \
    X(attachmentArrow_delete_statement)                                                                      \
    X(attachmentArrow_insert_statement)                                                                      \
    /* attachmentLine */                                                                                     \
    X(attachmentLine_init_statement)                                                                         \
    X(attachmentLine_save_statement)                                                                         \
    X(attachmentLine_delete_statement)                                                                       \
    X(attachmentLine_insert_statement)                                                                       \
    /* scratchPad */                                                                                         \
    X(scratchPad_init_statement)                                                                             \
    X(scratchPad_save_statement)                                                                             \
    X(scratchPad_delete_statement)                                                                           \
    X(scratchPad_insert_statement)                                                                           \
    /* scriptElementdb */                                                                                    \
    X(scriptElementdb_init_statement)                                                                        \
    X(scriptElementdb_save_statement)                                                                        \
    X(scriptElementdb_delete_statement)                                                                      \
    X(scriptElementdb_insert_statement)                                                                      \
    /* scriptPart */                                                                                         \
    X(scriptPart_init_statement)                                                                             \
    X(scriptPart_save_statement)                                                                             \
    X(scriptPart_delete_statement)                                                                           \
    X(scriptPart_insert_statement)                                                                           \
    /* scriptRevision */                                                                                     \
    X(scriptRevision_init_statement)                                                                         \
    X(scriptRevision_save_statement)                                                                         \
    X(scriptRevision_delete_statement)                                                                       \
    X(scriptRevision_insert_statement)                                                                       \
    /* shootDay */                                                                                           \
    X(shootDay_init_statement)                                                                               \
    X(shootDay_save_statement)                                                                               \
    X(shootDay_delete_statement)                                                                             \
    X(shootDay_insert_statement)                                                                             \
    /* shot */                                                                                               \
    X(shot_init_statement)                                                                                   \
    X(shot_save_statement)                                                                                   \
    X(shot_delete_statement)                                                                                 \
    X(shot_insert_statement)                                                                                 \
    /* shotScene */                                                                                          \
    X(shotScene_init_statement)                                                                              \
    X(shotScene_save_statement)                                                                              \
    X(shotScene_delete_statement)                                                                            \
    X(shotScene_insert_statement)                                                                            \
    /* slate */                                                                                              \
    X(slate_init_statement)                                                                                  \
    X(slate_save_statement)                                                                                  \
    X(slate_delete_statement)                                                                                \
    X(slate_insert_statement)                                                                                \
    /* smartListItem */                                                                                      \
    X(smartListItem_init_statement)                                                                          \
    X(smartListItem_save_statement)                                                                          \
    X(smartListItem_delete_statement)                                                                        \
    X(smartListItem_insert_statement)                                                                        \
    /* take */                                                                                               \
    X(take_init_statement)                                                                                   \
    X(take_save_statement)                                                                                   \
    X(take_delete_statement)                                                                                 \
    X(take_insert_statement)                                                                                 \
    /* takeCameraSetting */                                                                                  \
    X(takeCameraSetting_init_statement)                                                                      \
    X(takeCameraSetting_save_statement)                                                                      \
    X(takeCameraSetting_delete_statement)                                                                    \
    X(takeCameraSetting_insert_statement)                                                                    \
    /* takePhoto */                                                                                          \
    X(takePhoto_init_statement)                                                                              \
    X(takePhoto_save_statement)                                                                              \
    X(takePhoto_photo_statement)                                                                             \
    X(takePhoto_delete_statement)                                                                            \
    X(takePhoto_insert_statement)                                                                            \
    X(takePhoto_getPhoto_statement)                                                                          \
    /* wardrobeNote */                                                                                       \
    X(wardrobeNote_init_statement)                                                                           \
    X(wardrobeNote_save_statement)                                                                           \
    X(wardrobeNote_delete_statement)                                                                         \
    X(wardrobeNote_insert_statement)                                                                         \
    /* sceneCharacterNote */                                                                                 \
    X(sceneCharacterNote_init_statement)                                                                     \
    X(sceneCharacterNote_save_statement)                                                                     \
    X(sceneCharacterNote_delete_statement)                                                                   \
    X(sceneCharacterNote_insert_statement)                                                                   \
    /* characterOnSet */                                                                                     \
    X(characterOnSet_init_statement)                                                                         \
    X(characterOnSet_save_statement)                                                                         \
    X(characterOnSet_insert_statement)                                                                       \
    X(characterOnSet_delete_statement)

// One enumerator per list entry, with no explicit values, so numbering starts at 0 and follows the
// list: production_init_statement is 0, the eleven production entries end at 10, and
// actionNote_init_statement is 11. The fixed int underlying type lets any int be cast to this type
// with a defined result, even one that names no slot, which is why statementName checks the range
// before it indexes its table. As a scoped enum it neither leaks its many names into the enclosing
// scope nor converts to an integer by itself, so indexing by slot takes an explicit cast.
enum class ProductionStatement : int {
// The comma belongs to the helper macro because the list itself puts no separators between
// entries; the one left after the last enumerator is allowed in an enum. The count below uses the
// same list with +1 as its helper, giving 0 +1 +1 and so on, which is why the list must stay free
// of punctuation of its own.
#define CORVINA_STATEMENT_ENUMERATOR(name) name,
    // Expanding the list here also checks it: an entry given twice would declare the same
    // enumerator twice and fail to compile, and an entry must be a valid identifier. The list is
    // one logical line joined by backslashes, so every entry but the last needs its trailing
    // backslash, and its group headings have to be block comments, since a line comment would
    // swallow all the entries after it.
    CORVINA_PRODUCTION_STATEMENTS(CORVINA_STATEMENT_ENUMERATOR)
#undef CORVINA_STATEMENT_ENUMERATOR
};

// How many slots the registry has.
inline constexpr std::size_t productionStatementCount = 0
#define CORVINA_STATEMENT_COUNT(name) +1
    CORVINA_PRODUCTION_STATEMENTS(CORVINA_STATEMENT_COUNT)
#undef CORVINA_STATEMENT_COUNT
    ;

// The slot's name, for log lines ("sceneLineTake_init_statement").
QString statementName(ProductionStatement slot);
