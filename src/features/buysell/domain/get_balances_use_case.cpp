/*
 * Fetches the cash balance through the older HTTP client and turns the JSON answer into a balance
 * record. Each failure path returns an empty result together with a status code.
 */
#include "features/buysell/domain/get_balances_use_case.h"

#include "core/json/json_reader.h"
#include "platform/legacy/legacy_http_client.h"

namespace tovra::buysell {

GetBalancesUseCase::GetBalancesUseCase(LegacyHttpClient &client) : m_client(client) {}

QCoro::Task<BaseResponse<market::WalletBalance>> GetBalancesUseCase::call()
{
    using Result = BaseResponse<market::WalletBalance>;
    const QString path = QStringLiteral("/balances");
    const auto answer = co_await m_client.fetch("GET", path);
    // A 200 without a parsed body also ends here, so an empty result can carry status 200: success
    // shows in the data, not in the status.
    if (answer.statusCode() != 200 || !answer.data())
        co_return Result(std::nullopt, answer.statusCode());
    const auto *data = json::optionalObject(*answer.data(), "data");
    if (!data)
        co_return Result(std::nullopt, 200);
    market::WalletBalance balance;
    balance.amount = json::optionalInt(*data, "amount");
    balance.pendingAmount = json::optionalInt(*data, "pending_amount");
    balance.blockAmount = json::optionalInt(*data, "block_amount");
    co_return Result(balance, 200);
}

} // namespace tovra::buysell
