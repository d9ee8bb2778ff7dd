// The coverage of other shots in the lined script pane: which rows the pane takes from the store,
// the vertical extent and scene links of each, and the x of each line (lanes within zones, then
// the zones packed into the coverage area).
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "linedscript/ShotScriptViewController.h"
#include "linedscript/ShotWindowHost.h"
#include "queries/SceneCoverage.h"
#include "reports/scriptpages/MarkGlyphs.h"
#include "store/Production.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int ZoneCount = 5;
// The nominal zone starts lie 100 apart, so four lanes fill a zone and a fifth reaches into the
// next one; the packing step makes room for that.
constexpr float LaneWidth = 25;

struct Extent {
    double top = 0;
    double bottom = 0;
    // Touching ends count as an overlap: lines from 100 to 200 and from 200 to 300 may not share a
    // lane.
    bool overlaps(const Extent& other) const { return !(top > other.bottom || other.top > bottom); }
};

} // namespace

// Zones count from 1, so zone 1 starts at 10, zone 2 at 110 and zone 5 at 410. The range is not
// checked here.
float ShotScriptViewController::zoneStart(qint64 zone)
{
    return 10.0f + 100.0f * float(zone - 1);
}

// Index 0 of both lists stands for zone 1, and a missing count is taken as no lanes. With counts
// 5, 1, 0, 0, 1 the first zone is 125 wide and ends at 135, so zone 2 moves from 110 to 135 while
// zones 3 to 5 keep 210, 310 and 410.
QList<float> ShotScriptViewController::packedZoneStarts(const QList<int>& laneCounts)
{
    QList<float> w(ZoneCount + 1, 0.0f); // w[z] for zones 1 to 5
    for (int z = 1; z <= ZoneCount; ++z)
        w[z] = LaneWidth * float(z - 1 < laneCounts.size() ? laneCounts[z - 1] : 0);
    const auto end = [&](int z) {
        float e = 10.0f;
        for (int k = 1; k <= z; ++k)
            e += w[k];
        return e;
    };
    QList<float> s(ZoneCount + 2, 0.0f);
    s[1] = 10.0f;
    s[6] = 510.0f; // the area's end stands in for the start of a zone after the last
    // The walk goes from the last zone down because a zone's limit is the settled start of the
    // zone after it.
    for (int z = ZoneCount; z >= 2; --z) {
        const float nominal = zoneStart(z);
        const float packedEnd = end(z - 1);
        const float limit = z == ZoneCount ? 510.0f : s[z + 1];
        // Lanes to the left that reach the nominal start push the zone right. Otherwise the zone
        // stays, or moves left when it would cross its limit: with counts 1, 1, 1, 1, 5 zone 5
        // would end at 535, so it starts at 385.
        if (packedEnd >= nominal)
            s[z] = packedEnd;
        else
            s[z] = nominal + w[z] > limit ? limit - w[z] : nominal;
    }
    return s.mid(1, ZoneCount);
}

void ShotScriptViewController::setShowCoverage(bool show)
{
    m_showCoverage = show;
    if (!m_view)
        return;
    if (show && !m_shotScriptParts.isEmpty())
        m_view->setCoverage(getCoverage());
    else
        m_view->setCoverage({});
    m_view->update();
}

// Works in nominal zone coordinates scene by scene, with a line position of 0 meaning not placed
// yet, and counts the lanes used as it goes. The packed starts need the counts of all scenes, so
// they are applied once at the end.
QList<std::shared_ptr<SceneCoverage>> ShotScriptViewController::getCoverage()
{
    QList<std::shared_ptr<SceneCoverage>> result;
    if (!m_shotWindowDelegate)
        return result;
    const auto shot = m_shotWindowDelegate->currentShot();
    const qint64 shotID = shot ? shot->shotID() : 0;
    const auto scenes = m_shotWindowDelegate->scenesInShot();
    QList<int> lanes(ZoneCount, 0);
    const auto raiseLanes = [&](const SceneCoverage& row) {
        const qint64 zone = row.zone();
        if (zone < 1 || zone > ZoneCount)
            return;
        // Turns an x back into a lane index: 160 in zone 2 is (160 - 110) / 25 = 2, so the zone
        // needs three lanes.
        const int lane = int((float(row.lineAt()) - zoneStart(zone)) / LaneWidth);
        lanes[zone - 1] = std::max(lanes[zone - 1], lane + 1);
    };
    // Needs a row with at least one mark, and one already linked to its scene, since an open line
    // ends at the scene's bottom. Callers filter out rows without marks first.
    const auto extentOf = [this](const SceneCoverage& row) {
        Extent extent;
        const auto& marks = row.cameraLineParts();
        const ScriptTextView* first = scriptTextViewForScriptPartID(marks.first()->scriptPartIDStart());
        extent.top = first ? first->y() - 18 : 0;
        const auto& last = marks.last();
        if (last->lineType() == markglyphs::EndLine) {
            const ScriptTextView* view = scriptTextViewForScriptPartID(last->scriptPartIDStart());
            // The end mark sits at a fraction of its part's height: a view at 200, 40 high, with
            // 0.5 gives 220.
            extent.bottom = view ? view->y() + view->height() * double(last->scriptPartPercentage()) : 0;
        } else {
            extent.bottom = row.sceneTop() + row.sceneHeight();
        }
        return extent;
    };

    for (qsizetype i = 0; i < scenes.size(); ++i) {
        if (!scenes[i])
            continue;
        const qint64 sceneID = scenes[i]->sceneID();
        const qint64 prev = i > 0 && scenes[i - 1] ? scenes[i - 1]->sceneID() : 0;
        const qint64 next = i + 1 < scenes.size() && scenes[i + 1] ? scenes[i + 1]->sceneID() : 0;
        QList<std::shared_ptr<SceneCoverage>> rows;
        m_production->getSceneCoverage(rows, sceneID, shotID);
        const ScriptTextView* firstView = firstScriptTextViewForSceneID(sceneID);
        const double sceneTop = firstView ? firstView->y() : 0;
        const double sceneHeight = double(shownHeightForScene(sceneID));
        const auto linkToShot = [&](SceneCoverage& row) {
            row.setPrevSceneInShot(prev);
            row.setNextSceneInShot(next);
            row.setSceneTop(sceneTop);
            row.setSceneHeight(sceneHeight);
        };

        // Lines that went on from an earlier scene of the shot keep their x.
        if (prev != 0) {
            for (const auto& row : rows) {
                linkToShot(*row);
                for (const auto& earlier : std::as_const(result)) {
                    if (earlier->cameraLineID() == row->cameraLineID()) {
                        row->setLineAt(earlier->lineAt());
                        raiseLanes(*row);
                        break;
                    }
                }
            }
        }

        for (qint64 zone = 1; zone <= ZoneCount; ++zone) {
            for (const auto& row : rows) {
                linkToShot(*row);
                if (row->cameraLineParts().isEmpty())
                    continue;
                // A row without a zone goes to zone 1; this happens in the first pass, before the
                // zone is compared.
                if (row->zone() == 0)
                    row->setZone(1);
                // A row that has its x already, such as one carried over from an earlier scene, is
                // not placed again.
                if (row->lineAt() != 0 || row->zone() != zone)
                    continue;
                const Extent mine = extentOf(*row);
                float x = zoneStart(zone);
                bool conflict = true;
                // After a move to the next lane the scan starts over, because a row already passed
                // may stand in that lane. Positions can be compared for equality since lanes are
                // whole steps of 25 from the zone start and nothing is packed yet.
                while (conflict) {
                    conflict = false;
                    for (const auto& other : rows) {
                        if (other == row || other->zone() != zone || other->lineAt() <= 0 ||
                            other->cameraLineParts().isEmpty() || float(other->lineAt()) != x)
                            continue;
                        if (extentOf(*other).overlaps(mine)) {
                            conflict = true;
                            x += LaneWidth;
                            break;
                        }
                    }
                }
                row->setLineAt(x);
                raiseLanes(*row);
            }
        }
        result.append(rows);
    }

    // The counts are the maximum over the scenes, so a line that goes on through several scenes
    // shifts by the same amount in each. If zone 2 is packed to 160, a line at 135 moves to 185;
    // zone 1 stays at 10.
    const QList<float> packed = packedZoneStarts(lanes);
    for (const auto& row : std::as_const(result)) {
        const qint64 zone = row->zone();
        if (zone >= 2 && zone <= ZoneCount && row->lineAt() > 0)
            row->setLineAt(double(float(row->lineAt()) - zoneStart(zone) + packed[zone - 1]));
    }
    return result;
}
