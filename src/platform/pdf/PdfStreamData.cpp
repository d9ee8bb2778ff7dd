#include "platform/pdf/PdfStreamData.h"

#include "platform/pdf/Qpdf.h"

#include <exception>

namespace
{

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
        if (qsizetype(length) > m_maximum - m_data.size()) {
            m_overflowed = true;
            m_data.clear();
            return;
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
