#pragma once

#include <QList>
#include <QString>

#include <memory>

class Scene;
class ScriptPart;

// The key of the next temporary script part (an act line made for a view and never stored): the
// lowest key among the parts, compared with 0, minus 1. So the first gets -1, the next -2, and
// stored parts (positive keys) never change the answer.
qint64 tempScriptPartID(const QList<std::shared_ptr<ScriptPart>>& parts);

// The line a speech opens with, as the views show and measure it: eleven blanks, the character,
// "  (n)" with the dialogue number when there is one, and a line break.
QString dialogueCue(const QString& character, const QString& dialogueNumber);

// The act lines of a scene, by the current scenes in script order: an act line goes before its
// parts when it opens its act (it is the first current scene, or the one before it has another
// act), an end-of-act line after them when it closes its act (it is the last, or the one after it
// has another act). A scene with an empty act, or one that is not among the current scenes, gets
// neither.
struct SceneActLines {
    bool opens = false;
    bool closes = false;
};
SceneActLines actLinesOf(const Scene& scene, const QList<std::shared_ptr<Scene>>& scriptOrder);

// The text of an end-of-act line: the strings table's "ENDOF", a blank and the act.
QString endOfActText(const QString& act);

// An act line made for a view, never stored: part type 6, the next temporary key of the parts, the
// text, the scene's key and the page number.
std::shared_ptr<ScriptPart> makeActLine(const QList<std::shared_ptr<ScriptPart>>& parts, const QString& text,
                                        qint64 sceneID, const QString& pageNumber);
