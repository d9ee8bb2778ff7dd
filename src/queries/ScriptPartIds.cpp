/*
 * Works out the extra lines a script view shows beside the stored parts: act lines, end-of-act
 * lines and speech cues. actLinesOf tells whether a scene gets them, and makeActLine builds the
 * part, taking its key from tempScriptPartID. That key depends only on the list passed in, so a
 * made line must join the list before the next one is made, or both get the same key.
 */
#include "queries/ScriptPartIds.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "platform/core/LocalizedStrings.h"

#include <algorithm>

qint64 tempScriptPartID(const QList<std::shared_ptr<ScriptPart>>& parts)
{
    // Starting from 0 rather than the first key makes an empty list answer -1; keys 7, -1 and -2
    // answer -3.
    qint64 lowest = 0;
    for (const auto& part : parts) {
        if (part)
            lowest = std::min(lowest, part->scriptPartID());
    }
    return lowest - 1;
}

QString dialogueCue(const QString& character, const QString& dialogueNumber)
{
    QString cue = QStringLiteral("           ") + character;
    if (!dialogueNumber.isEmpty())
        cue += QStringLiteral("  (") + dialogueNumber + u')';
    return cue + u'\n';
}

SceneActLines actLinesOf(const Scene& scene, const QList<std::shared_ptr<Scene>>& scriptOrder)
{
    const QString act = scene.act().value_or(QString());
    if (act.isEmpty())
        return {};
    const auto at = std::find_if(scriptOrder.cbegin(), scriptOrder.cend(), [&](const auto& current) {
        return current && current->sceneID() == scene.sceneID();
    });
    if (at == scriptOrder.cend())
        return {};
    const auto actOf = [](const std::shared_ptr<Scene>& other) {
        return other ? other->act().value_or(QString()) : QString();
    };
    SceneActLines lines;
    // The boundary test comes first, so no neighbour outside the list is read. With acts I, I, II
    // the first scene opens, the second closes and the third does both. A null neighbour counts as
    // an empty act and so ends the run.
    lines.opens = at == scriptOrder.cbegin() || actOf(*(at - 1)) != act;
    lines.closes = at + 1 == scriptOrder.cend() || actOf(*(at + 1)) != act;
    return lines;
}

QString endOfActText(const QString& act)
{
    return LocalizedStrings::text("ENDOF") + u' ' + act;
}

std::shared_ptr<ScriptPart> makeActLine(const QList<std::shared_ptr<ScriptPart>>& parts, const QString& text,
                                        qint64 sceneID, const QString& pageNumber)
{
    auto actLine = std::make_shared<ScriptPart>();
    actLine->setScriptPartID(tempScriptPartID(parts));
    actLine->setPartType(ScriptPart::ActLine);
    actLine->setScriptText(text);
    actLine->setSceneID(sceneID);
    actLine->setPageNumber(pageNumber);
    return actLine;
}
