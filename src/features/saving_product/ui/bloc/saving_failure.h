#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::saving_product {

/// Shows a failed savings action. One that may have gone through says so and has every savings
/// screen reload its profile and the balance; a refusal shows the backend's own words and a lost
/// connection the network text; anything else (an answer that cannot be read) a plain text,
/// never its internal one.
void showSavingFailure(NavigationServiceType &navigation, const std::exception_ptr &failure,
                       const std::optional<QString> &title = std::nullopt);

} // namespace tovra::saving_product
