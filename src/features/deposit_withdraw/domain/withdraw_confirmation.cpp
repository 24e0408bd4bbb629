/*
 * Accepts a token only while more than kMarginSeconds remain before its expiry: with 31 seconds
 * left it passes, with exactly 30 it does not.
 */
#include "features/deposit_withdraw/domain/withdraw_confirmation.h"

#include "shared/auth/jwt.h"

#include <nlohmann/json.hpp>

namespace tovra::deposit_withdraw {

namespace {

constexpr qint64 kMarginSeconds = 30;

} // namespace

bool withdrawConfirmationUsable(const QString &token, const QDateTime &now)
{
    std::optional<QDateTime> expiry;
    try {
        expiry = Jwt::getExpiryDateFromPayload(Jwt::parseJwt(token));
    } catch (...) {
        return true;
    }
    return !expiry || now.secsTo(*expiry) > kMarginSeconds;
}

} // namespace tovra::deposit_withdraw
