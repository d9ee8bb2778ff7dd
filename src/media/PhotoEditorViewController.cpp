/*
 * Keeps a picture and a drawing overlay stacked at the full size of one view. The view is a plain
 * QWidget, so its resizes are caught by an event filter and not by an override.
 */
#include "media/PhotoEditorViewController.h"

#include "media/DrawingView.h"
#include "media/PictureView.h"
#include "ui_PhotoEditorViewController.h"

#include <QEvent>

PhotoEditorViewController::PhotoEditorViewController(QObject* parent)
    : QObject(parent), m_ui(std::make_unique<Ui::PhotoEditorViewController>()), m_view(new QWidget)
{
    m_ui->setupUi(m_view);
    m_ui->imgPhoto->setFit(PictureView::Fit::Stretch);
    // The overlay must lie on top to be seen over the picture.
    m_ui->drawingView->raise();
    m_view->installEventFilter(this);
}

PhotoEditorViewController::~PhotoEditorViewController() = default;

PictureView* PhotoEditorViewController::imgPhoto() const
{
    return m_ui->imgPhoto;
}

DrawingView* PhotoEditorViewController::drawingView() const
{
    return m_ui->drawingView;
}

bool PhotoEditorViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Resize) {
        m_ui->imgPhoto->setGeometry(m_view->rect());
        m_ui->drawingView->setGeometry(m_view->rect());
    }
    // The event is passed on, so the view still handles its own resize.
    return QObject::eventFilter(watched, event);
}
