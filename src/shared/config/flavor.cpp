/*
 * Holds one process-wide flavour that is written once and then only read. It starts empty, so
 * setAppFlavor has to run before requireAppFlavor, while appFlavor can be asked at any time.
 */
#include "shared/config/flavor.h"

#include <stdexcept>

namespace tovra {

namespace {
std::optional<FlavorType> s_appFlavor;
} // namespace

QString flavorTypeText(FlavorType flavor)
{
    return QStringLiteral("FlavorType.") + enumText(flavor);
}

std::optional<FlavorType> appFlavor()
{
    return s_appFlavor;
}

void setAppFlavor(FlavorType flavor)
{
    if (s_appFlavor)
        throw std::logic_error("The application flavour is already set.");
    s_appFlavor = flavor;
}

FlavorType requireAppFlavor()
{
    if (!s_appFlavor)
        throw std::logic_error("The application flavour is not set.");
    return *s_appFlavor;
}

} // namespace tovra
