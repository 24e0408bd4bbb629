/*
 * Fetches the bank list with one GET per call and turns each array item into a record, keeping the
 * backend's order and caching nothing.
 */
#include "features/deposit_withdraw/data/dw_bank_api_service.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"

#include <nlohmann/json.hpp>

namespace tovra::deposit_withdraw {

DwBankApiServiceImpl::DwBankApiServiceImpl(QString baseUrl, QString prefix)
    : m_baseUrl(std::move(baseUrl)), m_prefix(std::move(prefix))
{}

QCoro::Task<QList<BankBackend>> DwBankApiServiceImpl::getListAllBank()
{
    const APIInput input(m_baseUrl + m_prefix + QStringLiteral("v1/banks"), HTTPMethodAPI::get);
    auto task = ApiManagerV2::shared().request(input);
    const nlohmann::ordered_json data = co_await std::move(task);
    // The check is needed because the loop below would also run over other JSON: null would pass
    // as an empty list, and an object would yield its member values.
    if (!data.is_array())
        throw json::JsonFormatError("the bank list is not a list");
    QList<BankBackend> banks;
    for (const auto &item : data)
        banks.push_back(BankBackend::fromMap(item));
    co_return banks;
}

} // namespace tovra::deposit_withdraw
