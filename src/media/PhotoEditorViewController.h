#pragma once

#include <QObject>

#include <memory>

class DrawingView;
class PictureView;
class QWidget;

namespace Ui
{
class PhotoEditorViewController;
}

// A picture with the drawing overlay above it, both filling the view: the attachment windows' way
// of showing an image. The picture is painted scaled to the view's size.
class PhotoEditorViewController : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* NibName = "PhotoEditorViewController";

    explicit PhotoEditorViewController(QObject* parent = nullptr);
    ~PhotoEditorViewController() override;

    // The view; whoever shows it owns it.
    QWidget* view() const { return m_view; }
    PictureView* imgPhoto() const;
    DrawingView* drawingView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::PhotoEditorViewController> m_ui;
    QWidget* m_view = nullptr;
};
