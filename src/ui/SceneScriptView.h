#pragma once

#include <QWidget>

// The document view of a script: a plain container, origin at the top left and y downward, that
// paints nothing itself. Its contents are its children: the whole-script window puts one
// ScriptFieldsView in it, the scene window its own part views.
class SceneScriptView : public QWidget
{
    Q_OBJECT

public:
    explicit SceneScriptView(QWidget* parent = nullptr);
};
