#include "linedscript/ShotScriptView.h"

#include <QPainter>

ShotScriptView::ShotScriptView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void ShotScriptView::paintEvent(QPaintEvent*)
{
    // The coverage of other shots is drawn here once it is computed; the background is the
    // palette's.
}
