#pragma once

#include <QStringList>
#include <QtMessageHandler>

// Collects the program's log lines while it lives (every category, every level), so a test can
// look for the line an operation writes. Not nestable; one at a time.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const;
    bool contains(const QString& line) const { return lines().contains(line); }

private:
    QtMessageHandler m_previous = nullptr;
};
