#pragma once

// The entries the fuzz targets of the Final Draft, Screenwriter and script-exchange readers feed
// arbitrary bytes to, and the seed inputs they start from. The regular tests replay the seeds and
// every input that once crashed through the same entries.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz
{

// Each imports the bytes as a file of its format the way the program does, and aborts when the
// import breaks its contract: the reading callback first, exactly one finish and last, scene
// callbacks only for scenes made, and a result whose identifiers and orders run 1, 2, 3 ... with
// every part in a scene of the result (or before the first). Answers 0 otherwise.
int finalDraftImport(const uint8_t* data, size_t size);
int screenwriterImport(const uint8_t* data, size_t size);
int scriptExchangeRead(const uint8_t* data, size_t size);

// The test fixtures of each format, whole, cut short and in other encodings.
QList<QPair<QString, QByteArray>> finalDraftSeeds();
QList<QPair<QString, QByteArray>> screenwriterSeeds();
QList<QPair<QString, QByteArray>> scriptExchangeSeeds();

} // namespace fuzz
