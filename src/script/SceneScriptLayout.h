#pragma once

#include "script/ScriptViewLayout.h"

// One scene's script parts as the scene window shows them, as data: every part one below the
// other at its element's indents, a grey bar and page labels where the page changes, a small page
// mark beside each drawn part, the act's title before the first scene of an act and "END OF <act>"
// after its last, and the dual-dialogue pairs side by side. Each part's field is tagged with the
// part's index in the scene; act lines carry tag 0 and are no part.
//
// Lines are what ScriptTextLayout makes of the part's text at its measuring width (15 points
// each), so the painted lines are the counted ones.
class SceneScriptLayout
{
public:
    struct Scene {
        QString act;
        // Whether the scene opens or closes its act in its list.
        bool actOpens = false;
        bool actCloses = false;
        QString scriptPageNumber;
        bool omitted = false;
        QList<ScriptViewLayout::Part> parts;
    };
    struct Result {
        ScriptViewLayout::Result layout;
        // The view's left edge in the scroll area, so the page sits centred.
        double x = 0.0;
    };

    SceneScriptLayout(ScriptViewLayout::Metrics metrics, QString omittedText, QString endOfActFormat);

    // The width a part of the type is measured at; 0 for a type without one.
    double measuringWidth(qint64 partType) const;
    // The part's lines: ScriptTextLayout's count at its measuring width; one for a part of a type
    // without a measuring width, or of an empty text.
    qint64 partLines(const ScriptViewLayout::Part& part) const;
    // Lays the scene out for a scroll area `areaWidth` wide and sets every part's lines.
    Result layOut(Scene& scene, double areaWidth) const;

    // Whether a field of the kind answers clicks (headings and act lines do not).
    static bool clickable(ScriptViewLayout::Kind kind);
    // Whether a field of the kind shows the selection of its tag: the parts' fields, headings
    // included, and the act lines, which carry tag 0.
    static bool highlightable(ScriptViewLayout::Kind kind);

private:
    double left(qint64 partType) const;

    ScriptViewLayout::Metrics m_metrics;
    QString m_omittedText;
    QString m_endOfActFormat;
};
