#pragma once

#include <QList>

#include <memory>

class CompleteClip;
class Production;
class Shot;

// The set-up choices of a camera of the shot: one complete-clip row per earlier shot of the shot's
// day (regular and retake shots, complete rows of every status, in face-sheet order, up to the
// shot itself) with a camera of the type; the first such row of each shot.
QList<std::shared_ptr<CompleteClip>> possibleSetupsBefore(Production& production, const Shot& shot,
                                                          qint64 cameraTypeID);
