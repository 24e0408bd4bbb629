/*
 * Turns each savings operation into one HTTP request and its JSON answer into domain types. A
 * method builds the URL and options, hands them to `send`, awaits the answer and checks its shape
 * before reading it. Calls that go through movingMoney are marked as moving money and can carry a
 * request id. The plans request returns nothing to its caller: it writes the static values of
 * SavingRateConfig, which getFixedTransaction also reads for its plan code.
 */
#include "features/saving_product/data/sv_product_api_service.h"

#include "core/json/json_reader.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace tovra::saving_product {

namespace {

using Json = nlohmann::ordered_json;

// Hands back the same reference it was given, so it can wrap the argument of a fromJson call; the
// result lives only as long as the caller's data.
const Json &requireObjectData(const Json &data)
{
    if (!data.is_object())
        throw json::JsonFormatError("the savings answer is not an object");
    return data;
}

// Only the plan's code is upper-cased, so `code` must be passed in capitals: an answer's "2m"
// matches "2M". With duplicates the first plan wins. The returned reference points into `plans`
// and must not outlive that list.
const SavingRateConfig &savingPlan(const QList<SavingRateConfig> &plans, const QString &code)
{
    const auto it = std::find_if(plans.begin(), plans.end(),
                                 [&code](const auto &plan) { return plan.code.toUpper() == code; });
    if (it == plans.end())
        throw std::logic_error("no savings plan " + code.toStdString());
    return *it;
}

QString actionStatusText(SvProductStatus status)
{
    // The cases are listed without a default, so a compiler that checks enum switches can point
    // out a new status here. `none` and `Expired` end in an empty text.
    switch (status) {
    case SvProductStatus::Deactivate:
    case SvProductStatus::Unsubscribe:
    case SvProductStatus::Activate:
        return enumText(status);
    case SvProductStatus::none:
    case SvProductStatus::Expired:
        break;
    }
    return {};
}

// Ids come from answers and links: encoded, so that one never reaches another path.
QString idSegment(const QString &id)
{
    // A slash inside an id is encoded too: "a/b" becomes "a%2Fb" and stays a single path segment.
    // The encoded bytes are plain ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// A null answer counts as an empty page, while any other answer that is not an array throws. An
// exception from `read` drops the items already collected.
template<class T> QList<T> readPage(const Json &data, T (*read)(const Json &))
{
    QList<T> items;
    if (data.is_null())
        return items;
    if (!data.is_array())
        throw json::JsonFormatError("the savings transactions are not a list");
    for (const auto &item : data)
        items.append(read(item)); // one bad item fails the page
    return items;
}

// A money action: an answer that did not arrive whole may have gone through, and a retry with
// the same id is answered as the first.
APIInput::Options movingMoney(Json body, const QString &requestId)
{
    // An empty request id is turned into no id at all, so that blank ids are not sent as if they
    // were one shared id.
    return {.body = std::move(body),
            .movesMoney = true,
            .requestId = requestId.isEmpty() ? std::nullopt : std::optional(requestId)};
}

// The parameters are taken by value so that the coroutine frame owns them. `input` is a named
// local for the same reason: it stays alive while the request is suspended. A failure of the
// request passes through to whoever awaits this task.
QCoro::Task<Json> send(QString url, HTTPMethodAPI method, APIInput::Options options)
{
    const APIInput input(std::move(url), method, std::move(options));
    Json data = co_await ApiManagerV2::shared().request(input);
    co_return data;
}

} // namespace

SvProductApiServiceImpl::SvProductApiServiceImpl()
    : m_baseUrl(Config::baseUrl() + QStringLiteral("savings/"))
{}

QCoro::Task<SvProductProfile> SvProductApiServiceImpl::getAccount()
{
    const QString url = m_baseUrl + QStringLiteral("account");
    // Asks for the first page with a limit of 3.
    auto sending = send(url, HTTPMethodAPI::get,
                        {.parameters = APIInput::Parameters{{QStringLiteral("page"), 1},
                                                            {QStringLiteral("limit"), 3}}});
    const Json data = co_await std::move(sending);
    co_return SvProductProfile::fromJson(requireObjectData(data));
}

QCoro::Task<SvProductProfile> SvProductApiServiceImpl::activatedAccount(SavingType type,
                                                                        QString requestId)
{
    Json body = Json::object();
    // Any type other than Normal is sent as an empty text; the key itself is present either way.
    body["savings_type"] = type == SavingType::Normal ? "Normal" : "";
    const QString url = m_baseUrl + QStringLiteral("account");
    auto sending = send(url, HTTPMethodAPI::post, movingMoney(std::move(body), requestId));
    const Json data = co_await std::move(sending);
    co_return SvProductProfile::fromJson(requireObjectData(data));
}

// The result is true whenever the task completes; a failure shows only as an exception from the
// await, so callers have to catch it rather than test for false.
QCoro::Task<bool> SvProductApiServiceImpl::actionAccount(QString id, SvProductStatus status)
{
    Json body = Json::object();
    body["id"] = id.toStdString();
    body["status"] = actionStatusText(status).toStdString();
    const QString url = m_baseUrl + QStringLiteral("account");
    auto sending = send(url, HTTPMethodAPI::put, {.body = std::move(body)});
    co_await std::move(sending);
    co_return true;
}

QCoro::Task<SavingProfileV2> SvProductApiServiceImpl::getSavingProfile()
{
    const QString url = m_baseUrl + QStringLiteral("account");
    // Uses the same address and method as getAccount; the `plan_id` parameter is what sets this
    // request apart, and the answer is read into a different type.
    auto sending = send(
        url, HTTPMethodAPI::get,
        {.parameters = APIInput::Parameters{{QStringLiteral("plan_id"), QStringLiteral("All")}}});
    const Json data = co_await std::move(sending);
    co_return SavingProfileV2::fromJson(requireObjectData(data));
}

QCoro::Task<> SvProductApiServiceImpl::getSavingFixedConfig()
{
    const QString url = m_baseUrl + QStringLiteral("plans");
    auto sending = send(url, HTTPMethodAPI::get,
                        {.parameters = APIInput::Parameters{{QStringLiteral("page"), 1}}});
    const Json data = co_await std::move(sending);
    const QList<SavingRateConfig> plans =
        readPage<SavingRateConfig>(data, &SavingRateConfig::fromJson);
    // Both lookups come before the first write, so a missing plan throws while all the shared
    // values are still the old ones. No await may be put between the writes below, since other
    // code could then run and see half of them.
    const SavingRateConfig fixed = savingPlan(plans, QStringLiteral("2M"));
    const SavingRateConfig flexi = savingPlan(plans, QStringLiteral("1D"));
    // Written in one step, so a screen never reads a mix of two loads.
    SavingRateConfig::flexiInterestRate = flexi.interestRateInt();
    // A plan's "0.065" is stored here as 6.5.
    SavingRateConfig::fixedInterestRate = fixed.interestRateInt();
    SavingRateConfig::fixedWithdrawRate = fixed.withdrawRateInt();
    SavingRateConfig::fixedPlanId = fixed.id;
    SavingRateConfig::fixedMinDeposit = fixed.minDeposit;
    SavingRateConfig::fixedMaxDeposit = fixed.maxDeposit;
}

QCoro::Task<QList<SvProductTransaction>>
SvProductApiServiceImpl::getTransaction(std::optional<int> page)
{
    const QString url = m_baseUrl + QStringLiteral("transaction");
    // Without a page number the first page is requested.
    auto sending =
        send(url, HTTPMethodAPI::get,
             {.parameters = APIInput::Parameters{{QStringLiteral("page"), page.value_or(1)}}});
    const Json data = co_await std::move(sending);
    co_return readPage<SvProductTransaction>(data, &SvProductTransaction::fromJson);
}

QCoro::Task<QList<SavingFixedTransaction>> SvProductApiServiceImpl::getFixedTransaction(int page)
{
    const QString url = m_baseUrl + QStringLiteral("transaction");
    // The same address as getTransaction, narrowed by the plan code and read into the fixed-term
    // type.
    auto sending = send(url, HTTPMethodAPI::get,
                        {.parameters = APIInput::Parameters{
                             {QStringLiteral("page"), page},
                             {QStringLiteral("code"), SavingRateConfig::fixedPlanCode}}});
    const Json data = co_await std::move(sending);
    co_return readPage<SavingFixedTransaction>(data, &SavingFixedTransaction::fromJson);
}

QCoro::Task<SavingFixedProfile> SvProductApiServiceImpl::getSavingFixedProfile(QString id)
{
    const QString url = m_baseUrl + QStringLiteral("account/") + idSegment(id);
    auto sending = send(url, HTTPMethodAPI::get, {});
    const Json data = co_await std::move(sending);
    co_return SavingFixedProfile::fromJson(requireObjectData(data));
}

QCoro::Task<> SvProductApiServiceImpl::registerFixedSaving(SavingFixedRequest request)
{
    const QString url = m_baseUrl + QStringLiteral("account");
    // The body and the id both come from `request`, which this coroutine owns by value. The
    // content of the answer is not read: completion alone means success.
    auto sending = send(url, HTTPMethodAPI::post, movingMoney(request.toBody(), request.requestId));
    co_await std::move(sending);
}

QCoro::Task<> SvProductApiServiceImpl::withdrawEarly(QString token, QString id, qint64 amount,
                                                     QString requestId)
{
    // The token travels in the body, while the id becomes part of the address and therefore needs
    // encoding.
    Json body = Json::object();
    body["amount"] = amount;
    body["token"] = token.toStdString();
    const QString url =
        m_baseUrl + QStringLiteral("account/") + idSegment(id) + QStringLiteral("/withdraw-early");
    auto sending = send(url, HTTPMethodAPI::post, movingMoney(std::move(body), requestId));
    co_await std::move(sending);
}

QCoro::Task<> SvProductApiServiceImpl::updateSettlement(QString id, QString settlementType)
{
    // The id goes into the body here, so it is sent as it is, without the encoding used for
    // addresses.
    Json body = Json::object();
    body["id"] = id.toStdString();
    body["settlement_type"] = settlementType.toStdString();
    const QString url = m_baseUrl + QStringLiteral("account/settlement-type");
    auto sending = send(url, HTTPMethodAPI::put, {.body = std::move(body)});
    co_await std::move(sending);
}

} // namespace tovra::saving_product
