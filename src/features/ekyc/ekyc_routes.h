/*
 * Ties each route name of this feature to a value type at compile time, with void for a route that
 * has none.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <QString>

#include <functional>
#include <optional>

namespace tovra::ekyc {

inline constexpr RouteKey<void> kEkycAnswerQuestionRoute{routes::kEkycAnswerQuestion};
inline constexpr RouteKey<bool> kBenefitInvestmentRoute{routes::kBenefitInvestment};
inline constexpr RouteKey<std::optional<QString>> kEkycChooseCardStockRoute{
    routes::kEkycChooseCardStock};
// Empty in two ways: the optional may hold nothing, or it may hold a std::function without a
// target, which throws when called.
inline constexpr RouteKey<std::optional<std::function<void()>>> kEkycVerifyPhoneRoute{
    routes::kEkycVerifyPhone};
inline constexpr RouteKey<void> kEkycUsageAgreementRoute{routes::kEkycUsageAgreement};
inline constexpr RouteKey<void> kEkycCongratulationFinishRoute{routes::kEkycCongratulationFinish};

} // namespace tovra::ekyc
