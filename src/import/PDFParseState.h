#pragma once

#include "import/ScriptImportScriptPart.h"

#include <QList>
#include <QString>

#include <memory>

// What the page walk of a PDF import keeps while it goes from line to line and from page to page:
// the layout columns, the paragraph being gathered and the scene it belongs to. Positions are PDF
// points, y growing up the page.
struct PDFParseState {
    // A column that has not been found yet.
    static constexpr float UnknownColumn = 10000.0f;

    // ---- Layout columns, found on the first page that has enough lines -------------------------
    float sceneNumberColumn = UnknownColumn; // x of the scene numbers left of the headings
    float textMargin = UnknownColumn;        // where heading and action text begin

    // ---- The paragraph being gathered ------------------------------------------------------------
    QString paragraphText;
    QString rightColumnText;     // the right speech of a dual dialogue
    QString characterName;       // the cue of the speech being gathered
    QString secondCharacterName; // the right cue of a dual dialogue
    QString previousLineText;
    float previousLineX = 0.0f;
    float previousLineWidth = 0.0f; // the measure of the last line walked, 0 for Courier's
    float previousLineBlankWidth = 0.0f;
    float referenceY = 0.0f; // y of the last line walked, raised by 24 to force a paragraph break
    // The row being joined: where its first piece starts, and how many characters it has so far.
    float rowX = 0.0f;
    qsizetype rowCharacters = 0;
    QString currentPageNumber = QStringLiteral("1"); // a label, not a number
    bool topOfPage = false;                          // no paragraph of this page has ended yet
    bool headingPending = false;                     // the paragraph is a scene heading
    bool headingFirstRow = false;                    // ... and the walk is still on the heading's first row
    bool repeatedHeading = false; // ... that repeats the current scene's number (CONTINUED pages)
    bool inDialogue = false;      // a cue was read; the paragraph is its speech
    bool cueRow = false;          // the paragraph so far is the cue line itself
    bool dualDialogue = false;    // the cue row held two cues; the speech goes into two columns
    bool transition = false;
    // The extent of the lines gathered since the last layout report; 10000 and 0 after a reset.
    float leftEdge = 100000.0f;
    float rightEdge = 0.0f;
    // The page a speech continued from an earlier page began on: its part keeps that page.
    QString paragraphPageNumber;

    // ---- A speech that runs on over a page break -----------------------------------------------
    // "(MORE)" was the last row of the speech so far; at the foot of the page the speech is held
    // until the next page shows whether its cue comes again.
    bool speechRunsOn = false;
    struct HeldSpeech {
        bool held = false;
        QString text;
        QString character;
        QString pageNumber;
        float leftEdge = 0.0f;
        float rightEdge = 0.0f;
    } heldSpeech;

    // ---- Scenes and acts -----------------------------------------------------------------------
    QString currentSceneNumber;
    QString currentAct;        // the last act title; never cleared
    qint64 currentSceneID = 0; // 0 before the first scene and after an end-of-act line
    qint64 sortOrder = 0;      // scenes made so far
    qint64 partOrder = 0;      // pageOrder of the last part; restarts at each heading
    QList<std::shared_ptr<ScriptImportScriptPart>> pageParts; // parts made on the current page
    qsizetype pagePartsAdopted = 0; // the page parts before this index all belong to a scene
};
