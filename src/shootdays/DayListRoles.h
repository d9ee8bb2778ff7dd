#pragma once

#include <Qt>

// The roles the shoot-days window's lists answer beyond the display and background roles.
namespace DayListRole
{
// Whether the button of a button cell may be pressed.
constexpr int ButtonEnabled = Qt::UserRole + 1;
// The column identifier (header data, horizontal).
constexpr int Identifier = Qt::UserRole + 2;
// The tag of the column's combo items (header data, horizontal): 0 for no combo box.
constexpr int ComboTag = Qt::UserRole + 3;
} // namespace DayListRole
