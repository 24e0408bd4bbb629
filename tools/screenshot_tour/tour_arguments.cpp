#include "tour_arguments.h"

#include <QHash>

#include <functional>

namespace tovra::tour {

std::any sampleArgument(const QString &routeName)
{
    static const QHash<QString, std::function<std::any()>> samples = {
        // {"/route", [] { return std::any(SampleArgs{...}); }},
    };
    const auto it = samples.constFind(routeName);
    return it == samples.constEnd() ? std::any() : (*it)();
}

} // namespace tovra::tour
