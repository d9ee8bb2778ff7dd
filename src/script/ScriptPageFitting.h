#pragma once

#include <QList>

#include <memory>

class Production;
class ScriptPart;

// How many typed script lines each part of an imported revision takes, in Courier 12 points at the
// widths of the production's script element formats, and where the blank lines before a part
// count on a simulated page of 57 lines. The lines are what the eighths of each scene follow from.
//
// The measure is ScriptTextLayout's; it does not depend on the production's page layout setting.
// Uses no widget, font or event loop, so the import's writer runs it on the thread that owns the
// store. The store is only read.
class ScriptPageFitting
{
public:
    static constexpr int LinesPerPage = 57;

    explicit ScriptPageFitting(const Production& production);

    // The lines of one part. Width by type: Action + 12 (1), Action + 8 (2), Dialogue + 5 (3),
    // Dialogue - 20 (5), Transition + 10 (4), General + 5 (8), 0 for any other type. Dialogue (3
    // and 5) measures ten blanks, the cue and a line break before the text. A part that does not
    // open a page adds the blank lines before its format ("Character" for 3 and 5). A dialogue part
    // with an empty text is 1 line.
    int determineScriptPartLines(const ScriptPart& part, bool scriptPartAtTopOfPage) const;

    // Runs the parts (the included scenes of a revision, scene after scene, each in page order)
    // through the page simulation and sets every part's lines. A dual-dialogue part (type 5) pairs
    // with the part after it when that one is dual dialogue too: the pair takes the larger count
    // once, without blank lines before it, and each part keeps its own count. A dual part without
    // such a partner is placed alone. A scene heading moves to a new page unless its blank lines,
    // its own lines and the first lines of the next part fit. Parts are never split: a part taller
    // than a page fills it and the next part opens another.
    void pageFactorForScriptParts(const QList<std::shared_ptr<ScriptPart>>& parts) const;

private:
    // The blank lines before a part of the type on a page: its format's, the "Character" format's
    // for dialogue; 0 without a format.
    qint64 linesBefore(qint64 partType) const;

    const Production& m_production;
};
