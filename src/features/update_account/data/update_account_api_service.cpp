/*
 * Sends a profile update as an HTTP POST and finishes once the answer has arrived.
 */
#include "features/update_account/data/update_account_api_service.h"

#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

namespace tovra::update_account {

QCoro::Task<> UpdateAccountApiServiceImpl::updateAccount(UpdateAccountParams params)
{
    const QString url = Config::baseUrl() + QStringLiteral("ekyc/users/account-update-request");
    APIInput::Options options;
    options.body = params.toMap();
    APIInput input(url, HTTPMethodAPI::post, std::move(options));
    auto sending = ApiManagerV2::shared().request(std::move(input));
    // Awaited so that a failure thrown by the request reaches the caller; nothing is caught here.
    [[maybe_unused]] const nlohmann::ordered_json answer = co_await std::move(sending);
}

} // namespace tovra::update_account
