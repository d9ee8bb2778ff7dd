#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVideoFrame;
class QVideoSink;

// The live video window's picture: the newest frame of a video sink, scaled to fit and centred on
// black, with a message over it when there is nothing to show. It paints the frame itself, so the
// picture also shows in a grab of the window and without a window system.
class VideoPreviewView : public QWidget
{
    Q_OBJECT

public:
    explicit VideoPreviewView(QWidget* parent = nullptr);

    // The sink whose frames are shown; null shows black.
    void setVideoSink(QVideoSink* sink);
    // A line shown over the picture; empty for none.
    void setMessage(const QString& message);
    const QString& message() const { return m_message; }
    // The newest frame, as last painted or about to be.
    const QImage& frame() const { return m_frame; }
    void clearFrame();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void frameChanged(const QVideoFrame& frame);

    QPointer<QVideoSink> m_sink;
    QImage m_frame;
    QString m_message;
};
