#pragma once

#include <QByteArray>

#include <optional>

class QPDFObjectHandle;

// The decoded data of a stream when it is no larger than maximumBytes; none when it is larger or
// cannot be decoded. The stream is decoded piece by piece, so a larger one never sits in memory.
std::optional<QByteArray> readLimitedStreamData(QPDFObjectHandle& stream, qsizetype maximumBytes);
