#pragma once

#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <memory>

class QIODevice;
class QPdfWriter;

// Reports paint their pages onto a PDF file through QPainter; this sets the writer up with the
// page size, the resolution and the creator line every report shares.
class PdfOutput
{
public:
    static std::unique_ptr<QPdfWriter> writer(const QString& path, QPageSize::PageSizeId pageSize,
                                              const QString& title);
    // The same on a device, for a page of any size given in points (Qt keeps whole points).
    static std::unique_ptr<QPdfWriter> writer(QIODevice* device, QSizeF pointSize, const QString& title);
};
