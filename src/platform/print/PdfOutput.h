#pragma once

#include <QPageSize>
#include <QString>

#include <memory>

class QPdfWriter;

// Reports paint their pages onto a PDF file through QPainter; this sets the writer up with the
// page size, the resolution and the creator line every report shares.
class PdfOutput
{
public:
    static std::unique_ptr<QPdfWriter> writer(const QString& path, QPageSize::PageSizeId pageSize,
                                              const QString& title);
};
