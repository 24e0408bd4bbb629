#pragma once

#include <QByteArray>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace tovra::test {

/// Puts the process in the time zone `zone` (an IANA name) for its lifetime, so that times shown
/// in the device's zone can be written as literals.
class LocalZone
{
public:
    explicit LocalZone(const char *zone)
    {
        if (const char *previous = std::getenv("TZ"))
            m_previous = QByteArray(previous);
        set(zone);
    }
    ~LocalZone()
    {
        if (m_previous)
            set(m_previous->constData());
        else {
            unsetenv("TZ");
            tzset();
        }
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    static void set(const char *zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

    std::optional<QByteArray> m_previous;
};

} // namespace tovra::test
