#pragma once

#include "core/registry/per_request.h"
#include "features/market/domain/model/wallet.h"
#include "platform/legacy/base_response.h"

#include <QCoroTask>

namespace tovra {
class LegacyHttpClient;
}

namespace tovra::buysell {

/// The own account's cash balance: GET "/balances" over the older client.
class GetBalancesUseCase
{
public:
    explicit GetBalancesUseCase(LegacyHttpClient &client);

    /// `DataSuccess` with the balance record on 200; a failed result with its status (or -1)
    /// otherwise. An answer whose "data" is no object is a failure with status 200.
    [[nodiscard]] QCoro::Task<BaseResponse<market::WalletBalance>> call();

private:
    LegacyHttpClient &m_client;
};

PerRequest registryKind(const GetBalancesUseCase *);

} // namespace tovra::buysell
