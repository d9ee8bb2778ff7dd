#pragma once

// The entries the fuzz targets of the character and participant list files feed arbitrary bytes
// to, and their seed inputs.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz
{

// Each reads the bytes as its list file and aborts when the reading breaks its contract: a file
// not identified gives no rows; the rows read, written again, read back whole and the same.
int characterListRead(const uint8_t* data, size_t size);
int participantListRead(const uint8_t* data, size_t size);

// The golden files, cut short, in lower case and with escaped values.
QList<QPair<QString, QByteArray>> characterListSeeds();
QList<QPair<QString, QByteArray>> participantListSeeds();

} // namespace fuzz
