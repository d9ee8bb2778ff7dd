/*
 * Turns the records linked to a clip row into plain texts for the export writers. The small
 * readers check that the record they need is there and then read it or look its key up in the
 * production. The two element writers at the end call those readers and put a run of elements into
 * the caller's XmlLines, in the order of the calls, so both logs that use them change together
 * when a line here moves.
 */
#pragma once

// What the post-production writers read of one complete-clip row, each looked up once and safe
// on a row without the record (an empty text, a zero).

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "exports/ExportText.h"
#include "queries/CompleteClip.h"
#include "store/PickLists.h"
#include "store/Production.h"

#include <QString>

namespace daily_exports::rows
{

// A text that was never set and one that is set but empty come out the same, so callers can't tell
// them apart afterwards.
inline QString heldText(const record::Text& value)
{
    return value.value_or(QString());
}

inline QString slatesOf(const CompleteClip& row)
{
    return row.shot() ? heldText(row.shot()->slates()) : QString();
}

inline QString cameraOf(const CompleteClip& row)
{
    return row.camera() ? heldText(row.camera()->cameraTypeDescription()) : QString();
}

inline QString dayTitleOf(const CompleteClip& row)
{
    return row.shootDay() ? heldText(row.shootDay()->title()) : QString();
}

inline QString dayDateOf(const CompleteClip& row)
{
    return row.shootDay() ? heldText(row.shootDay()->shootDate()) : QString();
}

inline QString unitTextOf(Production& production, const CompleteClip& row)
{
    // The row holds the unit's key, and the wording comes from the pick lists, so both must be
    // present before the look-up.
    return row.shootDay() && production.pickLists()
               ? production.pickLists()->unitDescriptionForID(row.shootDay()->unitID())
               : QString();
}

inline QString shutterAngleOf(Production& production, const CompleteClip& row)
{
    return row.cameraSetting() && production.pickLists()
               ? production.pickLists()->shutterAngleDescriptionForID(row.cameraSetting()->shutterAngleID())
               : QString();
}

inline QString selectTypeOf(Production& production, const CompleteClip& row)
{
    return row.clip() && production.pickLists()
               ? production.pickLists()->selectTypeDescriptionForID(row.clip()->selectTypeID())
               : QString();
}

inline QString rollNumberOf(Production& production, const CompleteClip& row)
{
    if (!row.clip())
        return QString();
    // The roll is reached through the clip's key, not through the row. An empty result can mean no
    // clip, no such roll or a roll without a number; a caller that has to tell these apart must
    // look the roll up itself.
    const auto roll = production.cameraRollForID(row.clip()->cameraRollID());
    return roll ? heldText(roll->rollNumber()) : QString();
}

// A camera-setting text, "" without a setting.
template <class Getter> QString settingText(const CompleteClip& row, Getter getter)
{
    // The getter is a pointer to a member function that gives a record::Text, such as
    // &CameraSetting::lens, and it is called after the setting is known to exist. Getters that
    // give a number or a flag don't fit heldText and are read directly where they are needed.
    return row.cameraSetting() ? heldText(((*row.cameraSetting()).*getter)()) : QString();
}

// A clip text, "" without a clip.
template <class Getter> QString clipText(const CompleteClip& row, Getter getter)
{
    return row.clip() ? heldText(((*row.clip()).*getter)()) : QString();
}

// The setting's lens to frame rate and the clip's sound roll, under the names the Technicolor and
// metadata logs share.
inline void writeLensElements(export_text::XmlLines& out, const CompleteClip& row)
{
    out.escaped("LensType", settingText(row, &CameraSetting::lens));
    out.escaped("TStop", settingText(row, &CameraSetting::fOrTStop));
    out.escaped("LensHeight", settingText(row, &CameraSetting::lensHeight));
    out.escaped("Distance", settingText(row, &CameraSetting::characterDistance));
    out.escaped("Filter", settingText(row, &CameraSetting::filter));
    out.escaped("FrameRate", settingText(row, &CameraSetting::frameRate));
    out.escaped("SoundRoll", clipText(row, &Clip::soundRoll));
}

// The clip's select type to the row's setup, under the names those two logs share.
inline void writeClipElements(export_text::XmlLines& out, Production& production, const CompleteClip& row)
{
    out.escaped("SelectType", selectTypeOf(production, row));
    out.escaped("Comment", clipText(row, &Clip::selectComments));
    out.escaped("TechnicalComment", clipText(row, &Clip::technicalComments));
    out.escaped("ClipNumber", clipText(row, &Clip::clipNumber));
    // The recorded time is a number, so a row without a clip passes 0.0, while the stamps beside
    // it start from an empty text.
    out.element("RecordedTime", export_text::decimals(row.clip() ? row.clip()->recordedTime() : 0.0));
    out.element("StartDateTime", export_text::stamp(clipText(row, &Clip::startDateTime)));
    out.element("EndDateTime", export_text::stamp(clipText(row, &Clip::endDateTime)));
    out.escaped("TimeCodeIn", clipText(row, &Clip::timeCodeIn));
    out.escaped("TimeCodeOut", clipText(row, &Clip::timeCodeOut));
    out.element("Setup", QString::number(row.setupNumber()));
}

} // namespace daily_exports::rows
