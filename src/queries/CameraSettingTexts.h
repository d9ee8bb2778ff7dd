#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class CameraSetting;
class PickLists;

// The text a take table shows in a camera setting's column, by the column's id ("lens",
// "shotLookDescription", "shutterAngle" …): the shot window's take tables and the shoot-days
// window's clip lists show the same texts. No value for an id that is not a camera setting's;
// pick-list descriptions are "" without the production's pick lists.
std::optional<QString> cameraSettingColumnText(const CameraSetting& setting, QStringView id,
                                               const PickLists* lists);
