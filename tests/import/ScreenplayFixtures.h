#pragma once

// A six-page screenplay with every element kind the PDF import tells apart: headers from page 2
// on, scene numbers on both sides, a CONTINUED page, a parenthetical, a transition, dual
// dialogue, an act title and its end, and an omitted scene.

#include "support/ScreenplayPdf.h"

namespace screenplayfixtures
{

inline testpdf::ScreenplayPdf sixPages()
{
    testpdf::ScreenplayPdf script;
    script.heading(QStringLiteral("1"), QStringLiteral("INT. HOUSE - DAY"))
        .action(QStringLiteral("Rain beats on the windows."))
        .dialogue(QStringLiteral("JOHN"),
                  {QStringLiteral("I know."), QStringLiteral("(beat)"), QStringLiteral("Go.")})
        .transition(QStringLiteral("CUT TO:"))
        .pageBreak()
        .actTitle(QStringLiteral("ACT ONE"))
        .heading(QStringLiteral("2"), QStringLiteral("EXT. YARD - NIGHT"))
        .action(QStringLiteral("Mud everywhere."))
        .dualDialogue(QStringLiteral("JOHN"), {QStringLiteral("Hello.")}, QStringLiteral("MARY"),
                      {QStringLiteral("Hi.")})
        .pageBreak()
        .action(QStringLiteral("The storm goes on."))
        .endOfAct(QStringLiteral("END OF ACT ONE"))
        .pageBreak()
        .heading(QStringLiteral("3"), QStringLiteral("INT. BARN - DAY"))
        .action(QStringLiteral("Hay."))
        .pageBreak()
        .dialogue(QStringLiteral("MARY"), {QStringLiteral("Where is he? He said he would be here by now.")})
        .omitted(QStringLiteral("4"))
        .pageBreak()
        .heading(QStringLiteral("5"), QStringLiteral("EXT. ROAD - DAWN"))
        .action(QStringLiteral("The end."));
    return script;
}

} // namespace screenplayfixtures
