#pragma once

// A shoot day for the post-production exports, written through ScriptFixture: the production
// "Film" with two units (the master and "Splinter"), cameras A and B, day 3 of the main unit
// ("Day 3", 03/15/2026) and day 1 of Splinter.
//
//   slate 4   cameras A and B, scene 12; take 1: A on roll A001, sound roll 12, 14:05:09, 12 s,
//             timecodes; B on roll A002, empty start.
//   slate 5   camera A joined to slate 4's camera A (its setup), scenes 12 and 14; take 1: one clip
//             without a roll, 14:20:00.
//   slate 14B cameras A and B, scene 14; takes 1 to 3 with one clip per camera, take 2 run twice
//             on camera A, take 3 a pick-up; one photo per take; camera A lined for take 1 (take
//             key 0, two parts, one extended from scene 12) and take 2.
//   Scenes 12 (sort 1, credited on day 3 with 12 eighths, revision "Blue", weekday 3, owes
//   inserts) and 14 (sort 2); ANNA and BEN in scene 12 with wardrobe and makeup notes of ANNA,
//   BEN in scene 14; scene 99 is current but shot by no clip. Script parts in every scene.
//
// The adversarial copy puts Hostile after every text it writes (titles, numbers, notes, units,
// camera types, rolls, slates, comments), so each stored text holds & < > " ' a tab, a line feed,
// a carriage return and U+000B.

#include "support/ScriptFixture.h"

#include <QByteArray>
#include <QString>

namespace postfixture
{

inline const QString Hostile = QStringLiteral("&<>\"'\t\n\r\x0B");

struct Day {
    bool adversarial = false;
    qint64 mainUnit = 0, splinter = 0, cameraA = 0, cameraB = 0, pickUpType = 0;
    qint64 day3 = 0, splinterDay = 0;
    qint64 rollA001 = 0, rollA002 = 0;
    qint64 scene12 = 0, scene14 = 0, scene99 = 0;
    qint64 anna = 0, ben = 0;
    qint64 part12 = 0, part14 = 0;
    fixture::ShotSetup slate4, slate5, slate14B;
    fixture::TakeSetup take4, take5, take14B1, take14B2, take14B3;
    qint64 secondRunClip = 0;
    qint64 line14B1 = 0, line14B2 = 0;
    QByteArray photo1, photo2, photo3;

    // The text as this copy stores it.
    QString text(const char* plain) const;
};

// Units already in the file may be given: they are used in place of the two new ones.
Day build(ScriptFixture& f, bool adversarial = false, qint64 mainUnit = 0, qint64 splinter = 0);

} // namespace postfixture
