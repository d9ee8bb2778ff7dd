#pragma once

// The entries the fuzz targets feed arbitrary bytes to, and the seed inputs they start from. The
// regular tests replay the seeds and every input that once crashed through the same entries.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz
{

// Imports the bytes as a PDF file the way the program does. Aborts when the import breaks its
// contract (a finish other than exactly once); answers 0 otherwise.
int pdfImport(const uint8_t* data, size_t size);

// Small PDFs of the kinds the import tests use: fonts, encodings, character maps, encryption,
// compressed and inherited resources, form objects.
QList<QPair<QString, QByteArray>> pdfSeeds();

} // namespace fuzz
