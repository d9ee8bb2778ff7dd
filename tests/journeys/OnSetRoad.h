#pragma once
// The road onto the set as the journeys walk it: a production with the journeys' script imported
// through Script Revisions, a shoot day added in Shoot Days, Start Shooting with the slate
// proposed, a scene typed and a camera added, and takes logged with ROLL and CUT. Every step goes
// through the program's menus, buttons and keys; a step a user could not take fails the journey
// and answers null or false.
#include "JourneySupport.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class Document;
class ScriptRevisionsWindowController;
class ShootDaysWindowController;
class ShotWindowController;

namespace journey
{

class OnSetRoad : public JourneyTest
{
protected:
    // What the production file holds, read through a connection of the test's own; the rows as
    // text, a row's values joined with " | ".
    QList<QVariantList> fileRows(const Document* document, const QString& sql);
    QStringList fileText(const Document* document, const QString& sql);
    // The first value of the first row.
    QVariant fileValue(const Document* document, const QString& sql);

    // Production > Script Revisions, Add, a description typed, Import of the script from page 2,
    // the preview and the closing alert: the revisions window.
    ScriptRevisionsWindowController* importScript(Document* document, const Screenplay& script);
    // A new production with the journeys' script imported, the revisions window closed.
    Document* productionWithScript();
    // Production > Shoot Days, then + for a new day.
    ShootDaysWindowController* newShootDay(Document* document);
    // Start Shooting on the new day, the slate proposed taken, the scene typed and a camera added.
    ShotWindowController* startShooting(Document* document, ShootDaysWindowController* days,
                                        const QString& scene);

    // The morning of the first day: the clock pinned, a production with the script, a new day and
    // Start Shooting on the scene.
    struct Shooting {
        Document* document = nullptr;
        ShootDaysWindowController* days = nullptr;
        ShotWindowController* shot = nullptr;
    };
    Shooting shootingOnANewDay(const QString& scene);

    // One take: ROLL, the note typed while it rolls, CUT, and the clip-notes dialog closed with
    // Done (with Circle when asked).
    bool logTake(ShotWindowController* shot, const QString& note, bool circle);
};

} // namespace journey
