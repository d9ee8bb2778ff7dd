#pragma once

#include "Shared_Classes/Database_Classes/TakeLink.h"

// The link of a dialogue change (tblDialogChange) to one take it applies to (tblTake): a row of
// tblDialogChangeTake. A change may have any number of them.
class DialogChangeTake : public TakeLink<TakeLinkKind::DialogChange>
{
public:
    using TakeLink::TakeLink;

    qint64 dialogChangeTakeID() const { return linkKey(); }
    void setDialogChangeTakeID(qint64 value) { setLinkKey(value); }
    qint64 dialogChangeID() const { return linkedKey(); }
    void setDialogChangeID(qint64 value) { setLinkedKey(value); }
    qint64 dialogChangeID_OV() const { return linkedKey_OV(); }
    void setDialogChangeID_OV(qint64 value) { setLinkedKey_OV(value); }
};
