/*
 * Sets up a plain container widget that leaves its background unfilled.
 */
#include "ui/SceneScriptView.h"

SceneScriptView::SceneScriptView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}
