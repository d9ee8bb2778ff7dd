/*
 * Decodes PDF streams under a size limit by giving the library a pipeline defined here to write
 * its output to. A write past the limit sets a flag and throws; the callers then look at the flag
 * too, because the exception may end inside the library and show up only as a failed call. One
 * reader treats an oversized stream as no result, while the other joins a page's streams and keeps
 * what fitted.
 */
#include "platform/pdf/PdfStreamData.h"

#include "platform/pdf/Qpdf.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace
{

// Thrown from a pipeline to stop the decoding of a stream that has grown past its limit: the
// library ends the decoding there, so the rest of the stream is never inflated.
struct LimitReached : std::exception {
    const char* what() const noexcept override { return "stream past its limit"; }
};

// Holds a whole stream or nothing: passing the limit drops the bytes already collected.
class LimitedBuffer : public Pipeline
{
public:
    explicit LimitedBuffer(qsizetype maximumBytes)
        : Pipeline("limited buffer", nullptr), m_maximum(maximumBytes)
    {
    }

    void write(unsigned char const* data, size_t length) override
    {
        if (m_overflowed)
            return;
        // With a limit of 10 and 8 bytes held, a piece of 2 still fits, while a piece of 3 empties
        // the buffer and ends the decoding.
        if (qsizetype(length) > m_maximum - m_data.size()) {
            m_overflowed = true;
            m_data.clear();
            throw LimitReached();
        }
        m_data.append(reinterpret_cast<const char*>(data), qsizetype(length));
    }
    void finish() override {}

    bool overflowed() const { return m_overflowed; }
    QByteArray takeData() { return std::move(m_data); }

private:
    qsizetype m_maximum;
    QByteArray m_data;
    bool m_overflowed = false;
};

// Collects what a stream decodes to, up to a limit; what came before a failure stays. The first
// byte past the limit stops the decoding.
class ContentsBuffer : public Pipeline
{
public:
    ContentsBuffer(std::string& data, size_t maximumBytes, bool& exceeded)
        : Pipeline("page contents", nullptr), m_data(data), m_maximum(maximumBytes), m_exceeded(exceeded)
    {
    }

    void write(unsigned char const* data, size_t length) override
    {
        // The sizes are unsigned, and the line break between streams can carry the string beyond
        // the limit, so a plain subtraction could wrap round to a huge room.
        const size_t room = m_maximum > m_data.size() ? m_maximum - m_data.size() : 0;
        m_data.append(reinterpret_cast<const char*>(data), std::min(length, room));
        if (length > room) {
            m_exceeded = true;
            throw LimitReached();
        }
    }
    void finish() override {}

private:
    std::string& m_data;
    size_t m_maximum;
    bool& m_exceeded;
};

} // namespace

std::optional<QByteArray> readLimitedStreamData(QPDFObjectHandle& stream, qsizetype maximumBytes)
{
    try {
        if (!stream.isStream())
            return std::nullopt;
        LimitedBuffer buffer(maximumBytes);
        bool filtered = false;
        const bool ok = stream.pipeStreamData(&buffer, &filtered, 0, qpdf_dl_generalized, true, false);
        if (!ok || buffer.overflowed())
            return std::nullopt;
        return buffer.takeData();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string readPageContents(QPDFPageObjectHelper& page, size_t maximumBytes)
{
    bool exceeded = false;
    return readPageContents(page, maximumBytes, exceeded);
}

std::string readPageContents(QPDFPageObjectHelper& page, size_t maximumBytes, bool& exceeded)
{
    exceeded = false;
    std::string data;
    try {
        std::vector<QPDFObjectHandle> streams;
        QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
        if (contents.isArray()) {
            for (QPDFObjectHandle item : contents.aitems()) {
                if (item.isStream())
                    streams.push_back(item);
            }
        } else if (contents.isStream()) {
            streams.push_back(contents);
        }
        for (QPDFObjectHandle& stream : streams) {
            // The break keeps the last token of one stream from merging with the first of the
            // next.
            if (!data.empty())
                data += '\n';
            const size_t start = data.size();
            ContentsBuffer buffer(data, maximumBytes, exceeded);
            bool filtered = false;
            const bool decoded =
                stream.pipeStreamData(&buffer, &filtered, 0, qpdf_dl_generalized, true, false);
            // This test has to come before the next one, which would cut away the bytes kept up to
            // the limit.
            if (exceeded)
                break;
            // When filtered is false the library has passed the stream on still encoded, so the
            // string goes back to its length before this stream.
            if (!decoded || !filtered) {
                data.resize(start); // undecodable bytes are no content
                break;
            }
        }
    } catch (const std::exception&) {
        // Damage: what was decoded before it stays.
    }
    return data;
}
