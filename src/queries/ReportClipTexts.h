#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CompleteClip;
class PickLists;

// The texts and numbers that the daily logs, the shoot-days window and the post-production
// exports show for complete-clip rows, each worked out by one rule.
namespace clip_texts
{

// Setup numbers, in the rows' order (face-sheet order): each camera of a shot is a setup, and a
// camera whose setupID names another camera shares that camera's setup. Walking the rows, the
// first row of a shot and camera not yet numbered takes the next number, and gives it to every
// row of that shot and camera and to every row whose camera's setupID is this camera; a later
// number overwrites an earlier one. Rows without a camera count as camera 0.
void numberSetups(const QList<std::shared_ptr<CompleteClip>>& rows);

// The description a row stands for: the shot's for a wild track, else the camera setting's editor
// description.
QString description(const CompleteClip& row);
bool isWildTrack(const CompleteClip& row);

// Whether the row has anything for the comments cell: a select type, select or technical
// comments, effects notes, or a tail slate.
bool hasComments(const CompleteClip& row);
// "Tail Sticks", the select type (with "-" and the select comments on its line), the technical
// comments and the effects notes ("* " before them for a VFX setting), one per line.
QString comments(const CompleteClip& row, const PickLists* pickLists);

// The time of day of a stored "MM/dd/yyyy HH:mm:ss" text: what follows its first blank; "" for a
// text without a blank.
QString timeOfDay(const QString& dateTime);

} // namespace clip_texts
