#pragma once

#include "Shared_Classes/Database_Classes/TakeLink.h"

// The link of an action note (tblActionNote) to one take it applies to (tblTake): a row of
// tblActionNoteTake. A note may have any number of them.
class ActionNoteTake : public TakeLink<TakeLinkKind::ActionNote>
{
public:
    using TakeLink::TakeLink;

    qint64 actionNoteTakeID() const { return linkKey(); }
    void setActionNoteTakeID(qint64 value) { setLinkKey(value); }
    qint64 actionNoteID() const { return linkedKey(); }
    void setActionNoteID(qint64 value) { setLinkedKey(value); }
    qint64 actionNoteID_OV() const { return linkedKey_OV(); }
    void setActionNoteID_OV(qint64 value) { setLinkedKey_OV(value); }
};
