#pragma once

#include "Shared_Classes/Database_Classes/TakeLink.h"

// The link of an arrow drawn on a lined-script page (tblSceneArrow) to a take (tblTake): a row of
// tblSceneArrowTake. The store's loaders make these records; no window edits them.
class SceneArrowTake : public TakeLink<TakeLinkKind::SceneArrow>
{
public:
    using TakeLink::TakeLink;

    qint64 sceneArrowTakeID() const { return linkKey(); }
    void setSceneArrowTakeID(qint64 value) { setLinkKey(value); }
    qint64 sceneArrowID() const { return linkedKey(); }
    void setSceneArrowID(qint64 value) { setLinkedKey(value); }
    qint64 sceneArrowID_OV() const { return linkedKey_OV(); }
    void setSceneArrowID_OV(qint64 value) { setLinkedKey_OV(value); }
};
