#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// An image view that paints its picture scaled as it draws, never keeping a scaled copy: fitted
// inside the view and centred (shrunk, never enlarged), or stretched over the whole view (the
// attachment viewer's zoomed picture, whose view is sized to the zoom). A message takes the
// picture's place when there is one.
class PictureView : public QWidget
{
    Q_OBJECT

public:
    enum class Fit { Inside, Stretch };

    explicit PictureView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    void setMessage(const QString& message);
    const QString& message() const { return m_message; }
    // No picture and no message.
    void clear();
    void setFit(Fit fit);

    // A picture file read for a large view: whole when it is at most 1600 on its longer side, else
    // decoded down to that. A null image when it cannot be read.
    static QImage readForDisplay(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QString m_message;
    Fit m_fit = Fit::Inside;
};
