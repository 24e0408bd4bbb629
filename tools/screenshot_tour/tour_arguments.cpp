#include "tour_arguments.h"

#include <QHash>

#include <functional>

namespace tovra::tour {

std::any sampleArgument(const QString &routeName)
{
    static const QHash<QString, std::function<std::any()>> samples = {
        // The demo user's seeded award.
        {QStringLiteral("/ekyc/choose_card_stock"),
         [] { return std::any(QStringLiteral("award_demo_01")); }},
    };
    const auto it = samples.constFind(routeName);
    return it == samples.constEnd() ? std::any() : (*it)();
}

} // namespace tovra::tour
