/*
 * Routes Qt's messages into one static list from construction until destruction, which reinstalls
 * the earlier handler; until then that handler receives none of them.
 */
#include "support/LogCapture.h"

namespace
{

QStringList& captured()
{
    static QStringList lines;
    return lines;
}

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    captured().append(message);
}

} // namespace

LogCapture::LogCapture()
{
    captured().clear();
    m_previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    captured().clear();
}

const QStringList& LogCapture::lines() const
{
    return captured();
}
