#pragma once

#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"

#include <functional>
#include <optional>

namespace tovra {

class RouteTable;

/// Order entry's pages (trading screen, confirmation, processing) with what they take from the
/// identity, Smart OTP, market and account services.
/// `emailIdentity` names the address the e-mail code sheet shows.
void wireOrderEntry(RouteTable &table,
                    std::function<std::optional<ekyc::EmailOtpIdentity>()> emailIdentity);

/// The portfolio's view of the user's pending limit orders, over order entry's orders list.
void wirePortfolioOrders();

} // namespace tovra
