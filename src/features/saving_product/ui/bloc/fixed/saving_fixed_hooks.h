#pragma once

#include "features/saving_product/ui/bloc/main/saving_main_bloc.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace tovra::saving_product {

/// What the fixed-term, history and introduction pages take from the application.
struct SavingFixedHooks
{
    /// The trading account's balance; none when the answer carried no data.
    std::function<QCoro::Task<std::optional<SavingCashBalance>>()> balance;
    std::function<rx::Stream<bool>()> hiddenBalance;
    std::function<void(bool)> setHiddenBalance;
    /// Remembers that the user has registered a fixed-term contract.
    std::function<void()> markUsedFixedTerm;
    /// Smart OTP; `onToken` runs only with a confirmed transaction token.
    std::function<void(std::function<void(QString token)> onToken)> confirmSmartOtp;
    /// The download address of the user's savings registration contract for that date.
    std::function<QCoro::Task<QString>(QString registrationDate)> registrationContractUrl;
};

} // namespace tovra::saving_product
