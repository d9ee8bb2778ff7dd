/*
 * Creates PDF writers whose painters work in points from the corner of the paper, since the
 * margins are zero and the resolution is 72 dots to the inch.
 */
#include "platform/print/PdfOutput.h"

#include <QCoreApplication>
#include <QPdfWriter>

std::unique_ptr<QPdfWriter> PdfOutput::writer(const QString& path, QPageSize::PageSizeId pageSize,
                                              const QString& title)
{
    auto pdf = std::make_unique<QPdfWriter>(path);
    pdf->setPageSize(QPageSize(pageSize));
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf->setResolution(72);
    pdf->setTitle(title);
    pdf->setCreator(QCoreApplication::applicationName());
    return pdf;
}

std::unique_ptr<QPdfWriter> PdfOutput::writer(QIODevice* device, QSizeF pointSize, const QString& title)
{
    auto pdf = std::make_unique<QPdfWriter>(device);
    // ExactMatch keeps Qt from replacing the size with a standard paper that is merely close to
    // it.
    pdf->setPageSize(QPageSize(pointSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf->setResolution(72);
    pdf->setTitle(title);
    pdf->setCreator(QCoreApplication::applicationName());
    return pdf;
}
