#pragma once

#include <QString>

namespace tovra {

/// A route's name with the type of the argument its page is built from (`void`: none). Pushes
/// and page registrations take keys, so a wrong argument does not compile; each feature declares
/// the keys of its pages in its `<feature>_routes.h`.
template<class Args> class RouteKey
{
public:
    using Arguments = Args;

    explicit constexpr RouteKey(const char *name) : m_name(name) {}

    [[nodiscard]] QString name() const { return QLatin1String(m_name); }

private:
    const char *m_name;
};

} // namespace tovra
