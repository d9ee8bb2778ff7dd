#pragma once

#include "reports/scriptpages/PageParts.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class CameraLinePart;
class SceneCoverage;

namespace scriptpage
{

// The mark types from which a stroke runs down the page (line, squiggle, line and squiggle, wild
// track), and those that decide where a line runs (the strokes and the end line).
bool isStrokeMark(qint64 lineType);
bool isCourseMark(qint64 lineType);

// ---- the span of a line on a printed page ----

// Where a camera line reaches on one printed page: its top (-1 when it has nothing on the page) and
// bottom (10000 while none was found), whether it runs in from above or does not begin at its
// entry mark, and the course mark at which it enters.
struct LineSpan {
    qint64 top = -1;
    qint64 bottom = 10000;
    bool startsBefore = false;
    std::shared_ptr<CameraLinePart> firstOnPage;
};
LineSpan spanOf(const SceneCoverage& line, const PageParts& page);

// ---- slots ----

inline constexpr int SlotCount = 20;
// The x of a slot's line: 56, 81, … 531.
inline double slotX(int slot)
{
    return 56 + 25.0 * slot;
}

// A line offered to a printed page: its index among the lines, its zone (1 to 5) and its span.
struct SlotRow {
    qsizetype line = 0;
    qint64 zone = 0;
    qint64 top = -1;
    qint64 bottom = 10000;
    friend bool operator==(const SlotRow&, const SlotRow&) = default;
};
using Slots = std::array<QList<SlotRow>, SlotCount>;

// The zone passes: for zones 1 to 5, each offered row of the zone, in order, goes into the first slot
// that holds no row of a lower zone and none whose span overlaps its own ([top, bottom) sharing more
// than a point; a row without a top, or whose bottom lies above its top, overlaps nothing). A row
// without a top is dealt with once a slot is free for it, but not put in. Answers, by offered row,
// whether it was dealt with; a row for which no slot was free waits for a repeat of the page.
QList<bool> fillSlots(Slots& columns, const QList<SlotRow>& offered);
// Spreads the zones across the page when a slot is left empty: zone 5 to the right edge, zone 4
// toward slot 12, zone 3 toward slot 8 and zone 2 toward slot 4, each stopping at the block to its
// right; zone 1 stays at slot 0.
void arrangeSlots(Slots& columns);

// ---- drawing ----

// One call of a mark glyph, with the arguments the printed marks take (PrintedMarks).
struct GlyphCall {
    enum Kind {
        Slate,
        Pointer,
        EndBar,
        XAxis,
        TakeStart,
        TakeEnd,
        DontUse,
        EyeLineLeft,
        EyeLineRight,
        Line,
        Squiggle,
        LineSquiggle,
        WildTrack,
    };
    Kind kind = Line;
    float from = 0; // atY for the marks at one position
    float to = 0;
    float lineAt = 0;
    qint64 takeNumber = 0;
    QColor color;
    qint64 spot = 0;
    bool drawSpot = false;
    qint64 toSpot = 0;
    bool drawToSpot = false;
    QString slate;
    QString shotLook;
    QString cameraType;
};

// A letter (or letters, "a,b") drawn over the script text at a linked spot.
struct SpotText {
    QRectF rect;
    QString text;
};

// The camera colour key at the foot of a printed page.
struct ColourKey {
    struct Entry {
        QString text;
        QRectF textRect;
        QRectF swatch;
        QColor color;
    };
    QString heading;
    QRectF headingRect;
    QList<Entry> entries;
};

// What the drawing step reads beyond the page: the label switches, the colours, and for each scene
// of the script page the current scene after it.
struct LineStyle {
    struct CameraType {
        QColor color;
        QString description;
        qint64 sortOrder = 0;
    };
    struct NextScene {
        qint64 sceneID = 0;
        QString scriptPageNumber;
    };
    bool showShotLook = true;
    bool showCameraBody = true;
    QColor wildTrackColor;
    QHash<qint64, CameraType> cameraTypes;
    QHash<qint64, NextScene> nextScenes;
    QString keyHeading;
    double paperWidth = 612;
    double paperHeight = 792;
};

// The camera lines of one printed page as drawn: the glyph calls in drawing order, the letters
// drawn at once beside do-not-use spans, the letters of the linked spots (overlapping ones joined),
// and the colour key.
struct LineDrawing {
    QList<GlyphCall> calls;
    QList<SpotText> letters;
    QList<SpotText> spots;
    std::optional<ColourKey> key;
};

// Draws the arranged slots of printed page p: for each line its label and head, the strokes between
// its marks, the marks with their take numbers and spot letters, then the spot letters in the text
// and the colour key.
LineDrawing drawCameraLines(const Slots& columns, const QList<std::shared_ptr<SceneCoverage>>& lines,
                            const PageParts& page, int p, const LineStyle& style);

} // namespace scriptpage
