#include "reports/scriptpages/CameraLinePlacement.h"

#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "queries/SceneCoverage.h"
#include "reports/scriptpages/PrintedMarks.h"

#include <algorithm>
#include <cmath>

namespace scriptpage
{

namespace
{

enum MarkType : qint64 {
    LineMark = 1,
    SquiggleMark = 2,
    LineSquiggleMark = 3,
    EndLineMark = 4,
    XAxisMark = 5,
    TakeStartMark = 6,
    TakeEndMark = 7,
    DontUseStartMark = 8,
    DontUseEndMark = 9,
    EyeLineLeftMark = 11,
    EyeLineRightMark = 12,
    WildTrackMark = 13,
};

constexpr qsizetype Missing = PageParts::Missing;

qint64 whole(double value)
{
    return qint64(std::trunc(value));
}

using Marks = QList<std::shared_ptr<CameraLinePart>>;

// The next course mark after marks[i]: of the same scene when sameScene, else of any scene.
const CameraLinePart* nextCourseMark(const Marks& marks, qsizetype i, bool sameScene)
{
    const qint64 sceneID = marks[i]->sceneID();
    for (qsizetype k = i + 1; k < marks.size(); ++k) {
        const CameraLinePart* mark = marks[k].get();
        if (mark && isCourseMark(mark->lineType()) && (!sameScene || mark->sceneID() == sceneID))
            return mark;
    }
    return nullptr;
}

// The position of a mark's part: its start part, or for the end-of-scene mark (-1) the scene's
// last part.
qsizetype partOf(const PageParts& page, qint64 scriptPartID, qint64 sceneID)
{
    return scriptPartID == -1 ? page.lastOfScene(sceneID) : page.positionOf(scriptPartID);
}

// Where the stroke from marks[i] ends, as a position: the start part of the next course mark of
// its scene, or the scene's last part when there is none (or it names no part).
qsizetype strokeEndPosition(const Marks& marks, qsizetype i, const PageParts& page)
{
    const CameraLinePart& mark = *marks[i];
    const CameraLinePart* next = nextCourseMark(marks, i, true);
    if (next && next->scriptPartIDStart() > 0)
        return page.positionOf(next->scriptPartIDStart());
    return page.lastOfScene(mark.sceneID());
}

bool overlaps(const SlotRow& a, const SlotRow& b)
{
    if (a.top == -1 || b.top == -1)
        return false;
    return std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

bool isStrokeMark(qint64 lineType)
{
    return lineType == LineMark || lineType == SquiggleMark || lineType == LineSquiggleMark ||
           lineType == WildTrackMark;
}

bool isCourseMark(qint64 lineType)
{
    return isStrokeMark(lineType) || lineType == EndLineMark;
}

LineSpan spanOf(const SceneCoverage& line, const PageParts& page)
{
    LineSpan span;
    if (page.onPage.isEmpty())
        return span;
    const Marks& marks = line.allCameraLineParts();
    const qsizetype first = page.first();
    const qsizetype last = page.last();

    for (qsizetype i = 0; i < marks.size(); ++i) {
        const auto& mark = marks[i];
        if (!mark || !isCourseMark(mark->lineType()) || !page.hasScene(mark->sceneID()))
            continue;
        const qsizetype s = page.positionOf(mark->scriptPartIDStart());
        const qsizetype e = mark->lineType() == EndLineMark ? s : strokeEndPosition(marks, i, page);
        if (s < first && first <= e) {
            span.top = 0;
            span.startsBefore = true;
            span.firstOnPage = mark;
            break;
        }
        if (first <= s && s <= last) {
            span.top = whole(page.rect(s).y() - 18);
            span.firstOnPage = mark;
            span.startsBefore = i != 0;
            break;
        }
    }

    qsizetype examined = Missing;
    for (qsizetype i = marks.size() - 1; i >= 0 && span.bottom == 10000; --i) {
        const auto& mark = marks[i];
        if (!mark || !isCourseMark(mark->lineType()))
            continue;
        const qsizetype p = partOf(page, mark->scriptPartIDStart(), mark->sceneID());
        examined = p;
        if (p == Missing)
            continue;
        const QRectF& x = page.rect(p);
        if (p < first) {
            for (qsizetype n = page.all.size() - 1; n >= 0; --n) {
                if (p < n && n <= last && page.sceneOf(n) == mark->sceneID()) {
                    const QRectF& y = page.rect(n);
                    span.bottom = whole(y.y() + y.height() - 19);
                    break;
                }
            }
            break;
        }
        if (p > last)
            continue;
        if (mark->lineType() == EndLineMark) {
            span.bottom = whole(x.y() + double(mark->scriptPartPercentage()) * x.height());
            if (span.bottom == 0) {
                for (qsizetype n = page.all.size() - 1; n >= 0; --n) {
                    if (page.rect(n).y() > 0) {
                        span.bottom = whole(page.rect(n).y() + page.rect(n).height());
                        break;
                    }
                }
            }
        } else {
            for (qsizetype n = p + 1; n <= last && n < page.all.size(); ++n) {
                if (page.sceneOf(n) == page.sceneOf(p)) {
                    const QRectF& y = page.rect(n);
                    span.bottom = whole(y.y() + y.height() - 19);
                }
            }
        }
    }
    if (span.bottom == 10000)
        span.bottom = examined == Missing ? 0 : whole(page.rect(examined).y() + page.rect(examined).height());
    return span;
}

QList<bool> fillSlots(Slots& columns, const QList<SlotRow>& offered)
{
    QList<bool> dealt(offered.size(), false);
    for (qint64 zone = 1; zone <= 5; ++zone) {
        for (qsizetype k = 0; k < offered.size(); ++k) {
            const SlotRow& row = offered[k];
            if (row.zone != zone)
                continue;
            for (int s = 0; s < SlotCount; ++s) {
                const bool free =
                    std::none_of(columns[s].cbegin(), columns[s].cend(), [&](const SlotRow& held) {
                        return held.zone < zone || overlaps(held, row);
                    });
                if (!free)
                    continue;
                if (row.top != -1)
                    columns[s].append(row);
                dealt[k] = true;
                break;
            }
        }
    }
    return dealt;
}

void arrangeSlots(Slots& columns)
{
    if (std::none_of(columns.cbegin(), columns.cend(),
                     [](const QList<SlotRow>& slot) { return slot.isEmpty(); }))
        return;
    const auto zoneOf = [&](int s) { return columns[s].isEmpty() ? qint64(0) : columns[s].first().zone; };
    // The first slot and the number of columns of a zone's block; false when the zone has none.
    const auto blockOf = [&](qint64 zone, int& f, int& n) {
        f = -1;
        n = 0;
        for (int s = 0; s < SlotCount; ++s) {
            if (zoneOf(s) != zone)
                continue;
            if (f < 0)
                f = s;
            ++n;
        }
        return f >= 0;
    };
    const auto shiftRight = [&](int f, int n) {
        for (int s = f + n - 1; s >= f; --s) {
            columns[s + 1].append(columns[s]);
            columns[s].clear();
        }
    };
    // Shifts the zone's block right toward slot target, stopping next to the bound; answers the
    // slot left of the block once it has moved, the bound when it has not.
    const auto spread = [&](int f, int n, int bound, int target) {
        int left = bound;
        while (f + n - 1 < bound) {
            shiftRight(f, n);
            ++f;
            left = f - 1;
            if (f >= target)
                break;
        }
        return left;
    };

    int f = 0;
    int n = 0;
    int lastUsed = -1;
    for (int s = 0; s < SlotCount; ++s)
        if (!columns[s].isEmpty())
            lastUsed = s;
    int b5 = SlotCount - 1;
    if (blockOf(5, f, n)) {
        if (lastUsed >= 0 && zoneOf(lastUsed) == 5) {
            while (f + n - 1 < SlotCount - 1) {
                shiftRight(f, n);
                ++f;
            }
        }
        b5 = f - 1;
    }
    int b4 = b5;
    if (blockOf(4, f, n)) {
        if (f > 11)
            return;
        b4 = spread(f, n, b5, 12);
    }
    int b3 = b4;
    if (blockOf(3, f, n)) {
        if (f > 7)
            return;
        b3 = spread(f, n, b4, 8);
    }
    if (blockOf(2, f, n) && f <= 3)
        spread(f, n, b3, 4);
}

LineDrawing drawCameraLines(const Slots& columns, const QList<std::shared_ptr<SceneCoverage>>& lines,
                            const PageParts& page, int p, const LineStyle& style)
{
    LineDrawing out;
    if (page.onPage.isEmpty())
        return out;
    const qsizetype first = page.first();
    const qsizetype last = page.last();
    const qsizetype firstPart = page.onPage.first();
    qint64 spot = 96;
    QList<SpotText> spotList;
    QList<qint64> cameraTypes;

    for (int s = 0; s < SlotCount; ++s) {
        const float x = float(slotX(s));
        bool dontUseOpen = false;
        for (const SlotRow& slotRow : columns[s]) {
            const SceneCoverage& row = *lines.at(slotRow.line);
            QColor color = Qt::black; // a camera type that is not found draws black, outside the key
            bool typeFound = false;
            if (row.isWildTrack()) {
                color = style.wildTrackColor;
            } else if (const auto type = style.cameraTypes.constFind(row.cameraTypeID());
                       type != style.cameraTypes.cend()) {
                color = type->color;
                typeFound = true;
            }
            const auto call = [&](GlyphCall::Kind kind, double from, double to = 0) {
                GlyphCall glyph;
                glyph.kind = kind;
                glyph.from = float(from);
                glyph.to = float(to);
                glyph.lineAt = x;
                glyph.color = color;
                out.calls.append(glyph);
                return &out.calls.last();
            };
            const LineSpan span = spanOf(row, page);
            const Marks& marks = row.allCameraLineParts();
            bool labelDue = true;
            bool headDue = true;
            bool labelSet = false;
            qint64 labelY = 0;
            enum class Head { Pointer, EndBar, None } head = Head::None;

            for (qsizetype i = 0; i < marks.size(); ++i) {
                const auto& mark = marks[i];
                if (!mark || !page.hasScene(mark->sceneID()))
                    continue;
                const qint64 type = mark->lineType();
                const qsizetype sPos = page.positionOf(mark->scriptPartIDStart());
                const qsizetype ePos = isStrokeMark(type) ? strokeEndPosition(marks, i, page) : sPos;
                if (!((sPos < first && first <= ePos) || (first <= sPos && sPos <= last)))
                    continue;

                const qsizetype sceneLastHere = page.lastOnPageOfScene(mark->sceneID());
                const qint64 yB =
                    sceneLastHere == Missing
                        ? 0
                        : whole(page.rect(sceneLastHere).y() + page.rect(sceneLastHere).height());
                const qsizetype sceneLast = page.lastOfScene(mark->sceneID());
                const bool endsHere = sceneLast != Missing && page.isOnPage(sceneLast);
                const qsizetype linkPos =
                    mark->linkScriptPartID() > 0 ? page.positionOf(mark->linkScriptPartID()) : Missing;
                bool spotFlag = false;
                if (type != DontUseEndMark && linkPos != Missing && page.isOnPage(linkPos)) {
                    ++spot;
                    spotFlag = true;
                }
                const LineStyle::NextScene next = style.nextScenes.value(mark->sceneID());
                const QRectF startRect = sPos != Missing ? page.rect(sPos) : QRectF();
                const double percentage = double(mark->scriptPartPercentage());

                qint64 yStart = 0;
                if (labelDue && isStrokeMark(type)) {
                    bool labelHere = false;
                    if (mark == span.firstOnPage && span.startsBefore) {
                        const qsizetype at = sPos < first ? firstPart : sPos;
                        const QRectF& r = page.rect(at);
                        if (page.typeOf(at) == ScriptPart::SceneHeading) {
                            yStart = whole(r.y() + 4);
                            labelY = whole(r.y() - 12);
                        } else {
                            yStart = whole(r.y());
                            labelY = whole(r.y() - 18);
                        }
                        labelHere = true;
                        head = Head::Pointer;
                    } else {
                        // A start part off the page stands for the page's first part.
                        const qsizetype at = sPos != Missing && page.isOnPage(sPos) ? sPos : firstPart;
                        const QRectF& r = page.rect(at);
                        if (mark->extendedFromSceneID() > 0) {
                            yStart = whole(r.y());
                            const qsizetype index = page.onPage.indexOf(at);
                            if (index > 0 &&
                                page.sceneOf(page.onPage[index - 1]) == mark->extendedFromSceneID()) {
                                headDue = false;
                                head = Head::None;
                            } else {
                                headDue = true;
                                head = Head::Pointer;
                                labelY = yStart - 18;
                                labelHere = true;
                            }
                        } else {
                            if (page.typeOf(at) == ScriptPart::SceneHeading) {
                                yStart = whole(r.y() + 4);
                                labelY = whole(r.y() - 12);
                            } else {
                                yStart = whole(r.y() + percentage * r.height());
                                labelY = whole(r.y() - 14);
                            }
                            labelHere = true;
                            head = i == 0 ? Head::EndBar : Head::Pointer;
                            headDue = true;
                        }
                    }
                    if (labelHere) {
                        labelSet = true;
                        if (!style.showShotLook && !style.showCameraBody)
                            labelY += 5;
                    }
                    labelDue = false;
                } else {
                    yStart = whole(startRect.y() + percentage * startRect.height());
                }

                if (headDue) {
                    if (!labelSet) {
                        // A line whose first mark here is no stroke: the label stands above that
                        // mark's part, with no head mark.
                        labelY = whole(startRect.y() - 14);
                        labelSet = true;
                        head = Head::None;
                        labelDue = false;
                    }
                    GlyphCall* label = call(GlyphCall::Slate, double(labelY));
                    label->slate = row.takeNumber() >= 2
                                       ? row.slate() + u':' + QString::number(row.takeNumber())
                                       : row.slate();
                    label->shotLook = row.shotLookDescription();
                    label->cameraType = row.cameraTypeDescription();
                    if (head == Head::Pointer)
                        call(GlyphCall::Pointer, double(yStart));
                    else if (head == Head::EndBar)
                        call(GlyphCall::EndBar, double(yStart));
                }

                // Where a stroke from this mark ends, with the pointer or bar drawn there.
                const auto strokeEnd = [&]() -> qint64 {
                    const CameraLinePart* after = nextCourseMark(marks, i, false);
                    if (after && after->sceneID() == mark->sceneID()) {
                        const qsizetype r = partOf(page, after->scriptPartIDStart(), mark->sceneID());
                        if (r != Missing && page.isOnPage(r))
                            return whole(page.rect(r).y() +
                                         double(after->scriptPartPercentage()) * page.rect(r).height());
                        if (r == Missing)
                            labelDue = true;
                        call(GlyphCall::Pointer, double(yB - 8));
                        return yB - 8;
                    }
                    const qint64 ext = mark->extendsIntoSceneID();
                    qint64 yEnd = 0;
                    if (!endsHere && ext == 0) {
                        if (sceneLastHere == page.onPage.last()) {
                            yEnd = yB - 8;
                        } else {
                            yEnd = yB;
                            labelDue = true;
                        }
                        call(GlyphCall::Pointer, double(yEnd));
                    } else if (!endsHere) {
                        yEnd = yB - 8;
                        labelDue = true;
                        call(GlyphCall::Pointer, double(yEnd));
                    } else if (ext != 0) {
                        if (ext == next.sceneID && next.sceneID != 0) {
                            if (page.all[sceneLast]->pageNumber().value_or(QString()) ==
                                next.scriptPageNumber) {
                                yEnd = yB;
                            } else {
                                yEnd = yB - 16;
                                call(GlyphCall::Pointer, double(yEnd));
                            }
                        } else {
                            yEnd = yB - 14;
                            labelDue = true;
                            call(GlyphCall::Pointer, double(yEnd));
                        }
                    } else if (after && after->extendedFromSceneID() == mark->sceneID()) {
                        yEnd = yB;
                    } else {
                        yEnd = yB - 14;
                        const bool strokeFollows =
                            std::any_of(marks.cbegin() + i + 1, marks.cend(), [](const auto& later) {
                                return later && isStrokeMark(later->lineType());
                            });
                        if (strokeFollows) {
                            labelDue = true;
                            call(GlyphCall::Pointer, double(yEnd));
                        } else {
                            call(GlyphCall::EndBar, double(yEnd));
                        }
                    }
                    return yEnd;
                };
                const auto withSpot = [&](GlyphCall* glyph) {
                    glyph->spot = spot;
                    glyph->drawSpot = spotFlag;
                    return glyph;
                };
                // The rectangle of a letter in the text at a mark's linked spot.
                const auto linkRect = [&](qsizetype at, const CameraLinePart& linked, double xScale,
                                          double dy, double width) {
                    const QRectF& r = page.rect(at);
                    return QRectF(r.x() + double(linked.linkAtX()) * xScale - 4,
                                  r.y() + double(linked.linkAtY()) * 0.667 - dy, width, 12);
                };

                switch (type) {
                case LineMark:
                case SquiggleMark:
                case LineSquiggleMark:
                case WildTrackMark: {
                    const qint64 yEnd = strokeEnd();
                    if (yStart < yEnd) {
                        const GlyphCall::Kind kind = type == LineMark           ? GlyphCall::Line
                                                     : type == SquiggleMark     ? GlyphCall::Squiggle
                                                     : type == LineSquiggleMark ? GlyphCall::LineSquiggle
                                                                                : GlyphCall::WildTrack;
                        withSpot(call(kind, double(yStart), double(yEnd)));
                    }
                    break;
                }
                case EndLineMark:
                    withSpot(
                        call(i == marks.size() - 1 ? GlyphCall::EndBar : GlyphCall::Pointer, double(yStart)));
                    break;
                case XAxisMark:
                case TakeStartMark:
                case TakeEndMark: {
                    const GlyphCall::Kind kind = type == XAxisMark       ? GlyphCall::XAxis
                                                 : type == TakeStartMark ? GlyphCall::TakeStart
                                                                         : GlyphCall::TakeEnd;
                    withSpot(call(kind, double(yStart)))->takeNumber = mark->takeNumber();
                    break;
                }
                case DontUseStartMark: {
                    const CameraLinePart* dontUseEnd = nullptr;
                    const Marks& inScene = row.cameraLineParts();
                    const qsizetype own = inScene.indexOf(mark);
                    for (qsizetype k = own < 0 ? inScene.size() : own + 1; k < inScene.size(); ++k) {
                        if (inScene[k] && inScene[k]->lineType() == DontUseEndMark &&
                            inScene[k]->sceneID() == mark->sceneID()) {
                            dontUseEnd = inScene[k].get();
                            break;
                        }
                    }
                    bool endHere = false;
                    double yEnd = double(yB);
                    if (dontUseEnd) {
                        const qsizetype r = partOf(page, dontUseEnd->scriptPartIDStart(), mark->sceneID());
                        if (r != Missing && page.isOnPage(r)) {
                            endHere = true;
                            yEnd = page.rect(r).y() +
                                   double(dontUseEnd->scriptPartPercentage()) * page.rect(r).height();
                        }
                    }
                    yEnd = double(whole(yEnd));
                    if (spotFlag)
                        out.letters.append(
                            {linkRect(linkPos, *mark, 0.842, 2, 10), PrintedMarks::spotLetter(spot)});
                    GlyphCall* range = withSpot(call(GlyphCall::DontUse, double(yStart), yEnd));
                    range->takeNumber = row.takeNumber();
                    if (endHere) {
                        // The end's letter is the next one, shown where the end is linked to a spot here.
                        const qsizetype endLink = dontUseEnd->linkScriptPartID() > 0
                                                      ? page.positionOf(dontUseEnd->linkScriptPartID())
                                                      : Missing;
                        range->toSpot = spot + 1;
                        range->drawToSpot = endLink != Missing && page.isOnPage(endLink);
                        if (dontUseEnd->linkScriptPartID() > 0) {
                            ++spot;
                            if (range->drawToSpot)
                                out.letters.append({linkRect(endLink, *dontUseEnd, 0.842, 2, 10),
                                                    PrintedMarks::spotLetter(spot)});
                        }
                    }
                    dontUseOpen = true;
                    break;
                }
                case DontUseEndMark:
                    if (dontUseOpen) {
                        dontUseOpen = false;
                    } else {
                        GlyphCall* range = call(GlyphCall::DontUse, page.rect(firstPart).y(), double(yStart));
                        range->takeNumber = row.takeNumber();
                        range->spot = spot;
                    }
                    break;
                case EyeLineLeftMark:
                case EyeLineRightMark:
                    withSpot(call(type == EyeLineLeftMark ? GlyphCall::EyeLineLeft : GlyphCall::EyeLineRight,
                                  double(yStart)))
                        ->takeNumber = row.takeNumber();
                    break;
                default:
                    strokeEnd();
                    break;
                }
                if (type == EndLineMark) {
                    headDue = true;
                    head = Head::Pointer;
                } else {
                    headDue = false;
                }
                if (spotFlag && type != DontUseStartMark && type != DontUseEndMark)
                    spotList.append({linkRect(linkPos, *mark, 0.81, 4, 30), PrintedMarks::spotLetter(spot)});
            }
            if (!row.isWildTrack() && typeFound && !cameraTypes.contains(row.cameraTypeID()))
                cameraTypes.append(row.cameraTypeID());
        }
    }

    while (!spotList.isEmpty()) {
        SpotText joined = spotList.takeFirst();
        for (qsizetype k = 0; k < spotList.size();) {
            if (spotList[k].rect.intersects(joined.rect)) {
                joined.text += u',' + spotList[k].text;
                spotList.removeAt(k);
            } else {
                ++k;
            }
        }
        out.spots.append(joined);
    }

    if (!cameraTypes.isEmpty() && !style.showCameraBody) {
        // Centred on its row of at most eight types.
        const qsizetype perRow = std::min<qsizetype>(cameraTypes.size(), 8);
        const double x0 = std::trunc(style.paperWidth * 0.5 - double((50 * perRow + 75) / 2));
        // Its last row of swatches ends 2 points above the production title at the page's foot;
        // a key of more rows than one starts higher.
        const qsizetype rows = (cameraTypes.size() + 7) / 8;
        double yK = (p + 1) * style.paperHeight - 34 - 14 * double(rows - 1);
        ColourKey key;
        key.heading = style.keyHeading + u':';
        key.headingRect = QRectF(x0, yK, 80, 12);
        std::stable_sort(cameraTypes.begin(), cameraTypes.end(), [&](qint64 a, qint64 b) {
            return style.cameraTypes.value(a).sortOrder < style.cameraTypes.value(b).sortOrder;
        });
        int c = 0;
        for (const qint64 id : std::as_const(cameraTypes)) {
            const LineStyle::CameraType type = style.cameraTypes.value(id);
            if (++c == 9) {
                yK += 14;
                c = 1;
            }
            key.entries.append({type.description + QStringLiteral(" -"), QRectF(x0 + 50 * c + 25, yK, 20, 12),
                                QRectF(x0 + 50 * c + 39, yK, 20, 12), type.color});
        }
        out.key = key;
    }
    return out;
}

} // namespace scriptpage
