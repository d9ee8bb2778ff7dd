#pragma once

// Productions for the lined script pane's tests: the default script elements (heading, action
// 432, dialogue 252, transition 108 points), scenes with acts and page numbers, script parts of
// every type, shots with cameras and camera-line marks. Rows go straight into the file.

#include "support/ScriptFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

struct MarkValues {
    qint64 lineType = 1;
    double percentage = 0;
    double yStart = 0;
    qint64 takeID = 0;
    qint64 linkScriptPartID = 0;
    double linkAtX = 0;
    double linkAtY = 0;
};

// The example: scene "1", the only scene of act "ACT ONE", page "1": a heading, an 86-character
// action, BOB saying "Thanks."; a regular shot of it with the cameras asked for, one take.
struct ExampleScene {
    qint64 scene = 0, heading = 0, action = 0, dialogue = 0;
    qint64 shot = 0, take = 0, shotScene = 0;
    QList<qint64> cameras;
    QList<qint64> lines;
};

// The full pane: scenes "1" and "2" in "ACT ONE", "3" in "ACT TWO", an omitted scene "4"; parts
// of types 1 to 5 with a dual pair, a dialogue number and page changes; a regular shot "1B" of
// scenes 1 and 2 with cameras A and B (one camera setting each, rolls A001 and B001), three takes
// and marks of every type, some linked. Take 1's clips are "Circle" (clip numbers 1 and 2, sound
// roll "4"), take 2's "Hold" and "Active", take 3's both "Ignore".
struct FullPane {
    qint64 scene1 = 0, scene2 = 0, scene3 = 0, omitted = 0;
    qint64 heading1 = 0, action1 = 0, dialogue1 = 0, transition1 = 0, heading2 = 0, action2 = 0, dualLeft = 0,
           dualRight = 0, numbered = 0, action2b = 0;
    qint64 shot = 0, shotScene1 = 0, shotScene2 = 0;
    QList<qint64> takes;
    QList<qint64> cameras;
    QList<qint64> lines;
    QList<qint64> settings;           // per camera
    QList<qint64> takeCameraSettings; // take-major: take 1 A, take 1 B, take 2 A, ...
    qint64 rollA = 0, rollB = 0;
};

// Notes on the full pane (buildFullPane's takes: 1 keeper "Circle", 2 "Hold"/"Active", 3 all
// "Ignore"); link ranges count in the part's text as the pane shows it without a dialogue number.
struct PaneNotes {
    qint64 action = 0;          // action1, "Bob" (0, 3), take 1
    qint64 ignored = 0;         // action2, "Rain" (0, 4), take 3 only
    qint64 firstShot = 0;       // heading2, a first-shot note without takes, "EXT" (0, 3)
    qint64 omittedAction = 0;   // action2b, omitted action, take 2
    qint64 alternate = 0;       // dialogue1, "Thanks." (15, 7) said otherwise, take 1
    qint64 omittedDialogue = 0; // numbered, "always" (24, 6) left out, take 2
    qint64 inserted = 0;        // dualLeft, "Wait." inserted by ALICE at 17, take 1
    qint64 modified = 0;        // dialogue1, the modified record of version 1, no takes
    qint64 laterVersion = 0;    // dialogue1, an alternate of version 1, take 2
};

// A second shot "1C" over scenes 1 and 2, cameras A (shot look "wide", zone 1) and B ("medium",
// zone 2), one keeper take; A's line runs from scene 1's heading into scene 2, B's stays in 2.
struct CoveringShot {
    qint64 shot = 0, take = 0;
    QList<qint64> lines;
};

class LinedScriptFixture : public ScriptFixture
{
public:
    LinedScriptFixture();

    qint64 addElement(const QString& type, double left, double right);
    qint64 addActScene(const QString& number, qint64 sortOrder, const QString& act, const QString& page,
                       qint64 included = 1, qint64 current = 1);
    qint64 addPart(qint64 sceneID, qint64 order, qint64 type, const QString& text, const QString& page,
                   const QString& character = {}, const QString& dialogueNumber = {}, qint64 height = 0);
    qint64 addMark(qint64 lineID, qint64 sceneID, qint64 partID, const MarkValues& values);

    // Every row of the tables, each as its values joined, in key order: to compare a file before
    // and after a failed write.
    QStringList rowsOf(const QStringList& tables) const;

    qint64 addActionNoteRow(qint64 partID, qint64 changeType, const QString& note, qint64 location,
                            qint64 length, qint64 firstShot = 0, qint64 version = 0);
    qint64 addDialogChangeRow(qint64 partID, qint64 changeType, const QString& dialog,
                              const QString& linkWord, qint64 location, qint64 length,
                              const QString& character = {}, qint64 version = 0);

    ExampleScene buildExample(int cameraCount);
    PaneNotes addNotes(const FullPane& f);
    CoveringShot addCoveringShot(const FullPane& f);
    FullPane buildFullPane();
    // One scene of pages pages, each a heading-less run of 24 parts (action, dialogue, a transition
    // at the page's end), shot with the cameras asked for and marks marks spread over its parts,
    // alternating between the columns; every fifth mark is linked.
    ExampleScene buildLongScene(int pages, int cameraCount, int marks);

    qint64 cameraTypeA = 0, cameraTypeB = 0, cameraTypeC = 0;
    qint64 day = 0;
};
