#pragma once

#include "platform/print/PrintInfo.h"
#include "reports/scriptpages/CameraLinePlacement.h"
#include "reports/scriptpages/NoteBoxPlacement.h"
#include "reports/scriptpages/ScriptTextPlacement.h"

#include <QList>
#include <QRectF>
#include <QString>

class ScriptPageContent;

// The printed pages of one script page, laid out once: the parts placed on each page, the camera
// lines in their slots with what is drawn of them, the note boxes of both columns, the scene
// numbers and the label in the header. The parts that do not fit below one another continue on a
// page headed "(cont)" 50 points below its top, with every camera line offered again; the lines,
// notes and changes that do not fit beside the text make the next page a repeat headed "(dup)" with
// the same parts at the same offsets and the marks that are left. Painting reads only this.
struct ScriptPagePlan {
    static constexpr int MaxPages = 1000;

    struct SceneNumber {
        QRectF rect;
        QString text;
    };

    struct Page {
        int index = 0;
        QString label;
        QList<scriptpage::PlacedPart> parts;
        QList<SceneNumber> sceneNumbers;
        scriptpage::Slots slotColumns;
        scriptpage::LineDrawing lines;
        QList<scriptpage::NoteBox> actionBoxes;
        QList<scriptpage::NoteBox> dialogueBoxes;
    };

    PrintInfo printInfo;
    QList<Page> pages;
    // How each part's text is set, by position among the content's parts.
    QList<scriptpage::PartText> texts;

    static ScriptPagePlan make(const ScriptPageContent& content, const PrintInfo& printInfo);
};
