#pragma once

#include <QByteArray>

#include <optional>
#include <string>

class QPDFObjectHandle;
class QPDFPageObjectHelper;

// The decoded data of a stream when it is no larger than maximumBytes; none when it is larger or
// cannot be decoded. The stream is decoded piece by piece, so a larger one never sits in memory.
std::optional<QByteArray> readLimitedStreamData(QPDFObjectHandle& stream, qsizetype maximumBytes);

// The decoded content streams of a page, one after the other with a line break between, up to
// maximumBytes in all (the rest is left out). A stream damaged partway keeps what was decoded
// before the damage and ends the contents; one that cannot be decoded at all ends them too.
std::string readPageContents(QPDFPageObjectHelper& page, size_t maximumBytes);
// The same; exceeded tells whether the contents went on past maximumBytes (their decoding stops
// at the limit, so a stream that inflates without end costs no more than the limit).
std::string readPageContents(QPDFPageObjectHelper& page, size_t maximumBytes, bool& exceeded);
