#pragma once

#include <QString>

#include <any>
#include <optional>
#include <stdexcept>
#include <string>

namespace tovra {

/// A route request: the name (may be absent) and one argument of any type (may be empty).
struct RouteSettings
{
    std::optional<QString> name;
    std::any arguments;
};

/// How a page enters: the standard route, a 300 ms fade, or a 300 ms slide up from below.
enum class RouteTransition : quint8 { Plain, Fade, Present };

/// What the kind of a route is, for the pops that test it.
enum class RouteKind : quint8 { Page, Dialog, Sheet, Popup, SnackBar, Loading };

/// A route argument of the wrong type, or none where one is required.
class RouteArgumentError : public std::runtime_error
{
public:
    explicit RouteArgumentError(const QString &routeName)
        : std::runtime_error("type error: wrong argument for route " + routeName.toStdString())
    {}
};

/// The required argument of type T; throws RouteArgumentError otherwise.
template<class T> [[nodiscard]] T routeArgument(const RouteSettings &settings)
{
    if (const T *value = std::any_cast<T>(&settings.arguments))
        return *value;
    throw RouteArgumentError(settings.name.value_or(QStringLiteral("null")));
}

/// An optional argument of type T: none when absent; throws when present with another type.
template<class T>
[[nodiscard]] std::optional<T> optionalRouteArgument(const RouteSettings &settings)
{
    if (!settings.arguments.has_value())
        return std::nullopt;
    return routeArgument<T>(settings);
}

/// Reads a page's argument from a request: exactly `Args`; an optional argument may also be absent
/// or a bare value. Specialised for an argument that run-time links give in other forms.
template<class Args> struct RouteArgumentReader
{
    [[nodiscard]] static Args read(const RouteSettings &settings)
    {
        return routeArgument<Args>(settings);
    }
};

template<class T> struct RouteArgumentReader<std::optional<T>>
{
    [[nodiscard]] static std::optional<T> read(const RouteSettings &settings)
    {
        if (const auto *value = std::any_cast<std::optional<T>>(&settings.arguments))
            return *value;
        return optionalRouteArgument<T>(settings);
    }
};

} // namespace tovra
