#pragma once

#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QWidget>

#include <memory>

class QPdfDocument;

// A PDF as one continuous column of pages without gaps, a point to a logical pixel at scale 1:
// page n's slot starts n first-page heights down, and the column is the first page's width wide.
// Pages are rendered when they are first painted at a scale and kept for that scale.
class PdfPagesView : public QWidget
{
    Q_OBJECT

public:
    explicit PdfPagesView(QWidget* parent = nullptr);
    ~PdfPagesView() override;

    // Opens the file; false when it is no PDF that can be read or has no pages.
    bool open(const QString& path);
    int pageCount() const;
    // The column's size at scale 1 (zero without a document).
    QSizeF unscaledSize() const { return m_unscaledSize; }
    double scaleFactor() const { return m_scale; }
    // Scales the column; scaleChanged follows when it changes.
    void setScaleFactor(double scale);

signals:
    void scaleChanged(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QPdfDocument> m_document;
    QSizeF m_unscaledSize;
    QSizeF m_pageSize;
    double m_scale = 1.0;
    QHash<int, QImage> m_rendered;
};
