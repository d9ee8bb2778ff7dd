#pragma once

#include <QList>
#include <QString>

class Production;

// One choice of a camera's set-up list: an earlier shot of the day and its first camera of the
// type there.
struct SetupChoice {
    qint64 shotID = 0;
    QString slates;
    qint64 cameraID = 0;
    friend bool operator==(const SetupChoice&, const SetupChoice&) = default;
};

// The set-up choices of a camera of type cameraTypeID on the shot: the regular and retake shots of
// the shoot day that come before the shot in face-sheet order (their clips of every status), one
// choice per shot with a camera of the type, in that order. A shot with no clip lists every such
// shot of the day.
//
// The face-sheet order is the store's (sortClipsForFaceSheet) worked out on the few columns it
// needs, read in one statement that joins the day's shots, takes, take camera settings, clips,
// camera settings and cameras by their keys; nothing is cached and nothing is held. Rows that tie
// in that order keep their key order, the order in which the store's loaders read them.
QList<SetupChoice> setupChoicesBefore(const Production& production, qint64 shootDayID, qint64 shotID,
                                      qint64 cameraTypeID);
