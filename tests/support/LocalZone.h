#pragma once

// Sets the process's local time zone (TZ) for the life of the object and puts the old one back.

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <ctime>
#include <optional>

class LocalZone
{
public:
    explicit LocalZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_saved = QByteArray(old);
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (m_saved)
            qputenv("TZ", *m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<QByteArray> m_saved;
};
