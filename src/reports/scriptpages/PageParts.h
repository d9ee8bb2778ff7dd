#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>

#include <limits>
#include <memory>

class ScriptPart;

namespace scriptpage
{

// The parts of a script page's scenes as one printed page shows them to the camera lines and the
// note boxes: every part in script order (act lines included), where each stands now (its report
// rectangle: where the latest printed page placed it, null for a part not placed yet), and which of
// them this printed page holds. A part's position is its index among all the parts; a part that is
// not among them has none, which compares greater than every position.
struct PageParts {
    static constexpr qsizetype Missing = std::numeric_limits<qsizetype>::max();

    QList<std::shared_ptr<ScriptPart>> all;
    // The position of each stored part's key; act lines, whose keys are made for the view, are
    // never a mark's part and are left out.
    QHash<qint64, qsizetype> positions;
    QList<QRectF> rects;
    // The positions on this printed page, top to bottom.
    QList<qsizetype> onPage;
    QSet<qsizetype> onPageSet;
    // The scenes of the script page, in script order.
    QList<qint64> sceneIDs;

    // Sets all and positions; rects start null.
    void setParts(const QList<std::shared_ptr<ScriptPart>>& parts);
    // Sets the page's positions.
    void setOnPage(const QList<qsizetype>& positions);

    qsizetype first() const { return onPage.isEmpty() ? Missing : onPage.first(); }
    qsizetype last() const { return onPage.isEmpty() ? Missing : onPage.last(); }
    bool isOnPage(qsizetype position) const { return onPageSet.contains(position); }
    qsizetype positionOf(qint64 scriptPartID) const { return positions.value(scriptPartID, Missing); }
    // The position of the last part of all that belongs to the scene; Missing when none does.
    qsizetype lastOfScene(qint64 sceneID) const;
    // The position of the last part of this page that belongs to the scene; Missing when none does.
    qsizetype lastOnPageOfScene(qint64 sceneID) const;
    bool hasScene(qint64 sceneID) const { return sceneIDs.contains(sceneID); }
    const QRectF& rect(qsizetype position) const { return rects.at(position); }
    qint64 sceneOf(qsizetype position) const;
    qint64 typeOf(qsizetype position) const;
};

} // namespace scriptpage
