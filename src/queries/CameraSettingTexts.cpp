/*
 * Maps a column id to a camera setting's text by exact, case-sensitive comparison: two ids are
 * looked up in the pick lists, the others read the setting's own text.
 */
#include "queries/CameraSettingTexts.h"

#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "store/PickLists.h"

namespace
{

// An unset value becomes an empty string, so a known column with nothing stored still returns a
// value.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

} // namespace

std::optional<QString> cameraSettingColumnText(const CameraSetting& setting, QStringView id,
                                               const PickLists* lists)
{
    if (id == u"shotLookDescription")
        return lists ? lists->shotLookDescriptionForID(setting.shotLookID()) : QString();
    if (id == u"shutterAngle")
        return lists ? lists->shutterAngleDescriptionForID(setting.shutterAngleID()) : QString();
    if (id == u"shotDescription")
        return text(setting.shotDescription());
    if (id == u"editorDescription")
        return text(setting.editorDescription());
    if (id == u"effects")
        return text(setting.effectsNotes());
    if (id == u"lens")
        return text(setting.lens());
    if (id == u"filter")
        return text(setting.filter());
    if (id == u"fOrTStop")
        return text(setting.fOrTStop());
    if (id == u"lensHeight")
        return text(setting.lensHeight());
    if (id == u"characterDistance")
        return text(setting.characterDistance());
    if (id == u"frameRate")
        return text(setting.frameRate());
    // Reached when no id matched; a caller can tell this from a blank text with has_value().
    return std::nullopt;
}
