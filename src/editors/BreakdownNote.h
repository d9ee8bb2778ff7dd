#pragma once

#include <QString>

// One of a scene's own breakdown notes as the breakdown notes window lists it: the scene's number,
// the kind of note ("Extras", "Set", "Effects", "Tracking" or "Transition") and its text. A plain
// value; nothing is stored.
struct BreakdownNote {
    QString sceneNumber;
    QString noteType;
    QString note;

    friend bool operator==(const BreakdownNote&, const BreakdownNote&) = default;
};
