/*
 * Fills and searches the position index of a script page's parts. setParts comes first, since the
 * on-page positions and the rectangles are indices into its list; it leaves the on-page positions
 * as they were, so setOnPage has to follow it.
 */
#include "reports/scriptpages/PageParts.h"

#include "Shared_Classes/Database_Classes/ScriptPart.h"

namespace scriptpage
{

void PageParts::setParts(const QList<std::shared_ptr<ScriptPart>>& parts)
{
    all = parts;
    positions.clear();
    positions.reserve(parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (parts[i]->partType() != ScriptPart::ActLine && parts[i]->scriptPartID() > 0)
            positions.insert(parts[i]->scriptPartID(), i);
    // One null rectangle for each part lets a position be asked for before it is placed; earlier
    // placements are lost.
    rects = QList<QRectF>(parts.size());
}

void PageParts::setOnPage(const QList<qsizetype>& positionsOnPage)
{
    onPage = positionsOnPage;
    onPageSet = QSet<qsizetype>(positionsOnPage.cbegin(), positionsOnPage.cend());
}

qsizetype PageParts::lastOfScene(qint64 sceneID) const
{
    // Searched from the end, so the first match is the scene's last part.
    for (qsizetype i = all.size() - 1; i >= 0; --i)
        if (all[i]->sceneID() == sceneID)
            return i;
    return Missing;
}

qsizetype PageParts::lastOnPageOfScene(qint64 sceneID) const
{
    for (qsizetype i = onPage.size() - 1; i >= 0; --i)
        if (all[onPage[i]]->sceneID() == sceneID)
            return onPage[i];
    return Missing;
}

qint64 PageParts::sceneOf(qsizetype position) const
{
    return all.at(position)->sceneID();
}

qint64 PageParts::typeOf(qsizetype position) const
{
    return all.at(position)->partType();
}

} // namespace scriptpage
