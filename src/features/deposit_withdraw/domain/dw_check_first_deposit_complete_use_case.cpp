#include "features/deposit_withdraw/domain/dw_check_first_deposit_complete_use_case.h"

#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

namespace tovra::deposit_withdraw {

QCoro::Task<bool> DwCheckFirstDepositCompleteUseCase::call()
{
    const APIInput input(Config::baseUrl() +
                             QStringLiteral("deposit-withdraw/v1/deposit/first/complete"),
                         HTTPMethodAPI::get);
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(input);
    co_return data.is_boolean() && data.get<bool>();
}

} // namespace tovra::deposit_withdraw
