#pragma once

#include "features/saving_product/domain/saving_neighbours.h"

#include <memory>

namespace tovra::saving_product {

/// What the fixed-term, history and introduction pages take from the application; a page that
/// needs none of one leaves it none.
struct SavingFixedHooks
{
    /// The trading account's balance.
    std::shared_ptr<SavingCashSource> cash;
    std::shared_ptr<SavingBalanceVisibility> visibility;
    /// Where a registered fixed-term contract is remembered.
    std::shared_ptr<SavingUserRecords> records;
    std::shared_ptr<SavingSmartOtp> smartOtp;
    std::shared_ptr<SavingRegistrationContract> registrationContract;
};

} // namespace tovra::saving_product
