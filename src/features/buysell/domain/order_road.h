#pragma once

#include "features/buysell/domain/buy_sell_repository.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace tovra::buysell {

struct StockOrder;

enum class ConfirmMethod : quint8 { email, smartOtp };

/// How an order is confirmed before it is sent: the e-mail code sheet and Smart OTP belong to
/// other features, so the application's wiring implements this.
class OrderConfirmation
{
public:
    using TokenCallback = std::function<void(QString token)>;
    /// The confirmation closed without a token.
    using Dismissed = std::function<void()>;

    virtual ~OrderConfirmation() = default;

    /// Opens the e-mail code sheet confirming `uniqueKey`.
    virtual void byEmail(QString uniqueKey, TokenCallback done, Dismissed dismissed) = 0;
    virtual void bySmartOtp(TokenCallback done, Dismissed dismissed) = 0;
    /// Offers the methods, `current` marked; `onChoice` hears the one picked.
    virtual void pickMethod(ConfirmMethod current, std::function<void(ConfirmMethod)> onChoice) = 0;
};

/// Sends a confirmed order to the backend; the wiring implements it with `SubmitOrderUseCase`.
class OrderSubmitter
{
public:
    virtual ~OrderSubmitter() = default;

    [[nodiscard]] virtual QCoro::Task<OrderSubmission> submit(StockOrder order,
                                                              QString requestId) = 0;
};

} // namespace tovra::buysell
