/*
 * Reads and changes the user's bank accounts over HTTP and keeps the last list in a shared subject
 * that listeners can follow. The subject is made on demand, either by the first successful fetch
 * or by the first request for the stream. From then on `getListUserAccount` publishes both its
 * lists and its errors there, and creating or deleting an account runs that same fetch again, so
 * listeners see the change without asking.
 */
#include "features/deposit_withdraw/data/dw_account_api_service.h"

#include "core/launch.h"
#include "core/registry/load_in_flight.h"
#include "features/deposit_withdraw/domain/dw_json_parts.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"

#include <nlohmann/json.hpp>

namespace tovra::deposit_withdraw {

namespace {

QList<AccountBackend> readAccounts(const nlohmann::ordered_json &data)
{
    QList<AccountBackend> accounts;
    dwForEachItem(data, [&](const nlohmann::ordered_json &item) {
        accounts.push_back(AccountBackend::fromMap(item));
    });
    return accounts;
}

// A list fetched for the stream alone: its failure reaches only the stream's listeners.
QCoro::Task<> fetchQuietly(DwAccountApiServiceImpl *service)
{
    const LoadInFlight marker;
    try {
        auto task = service->getListUserAccount();
        (void)co_await std::move(task);
    } catch (...) {
    }
}

} // namespace

DwAccountApiServiceImpl::DwAccountApiServiceImpl(QString baseUrl, QString prefix)
    : m_baseUrl(std::move(baseUrl)), m_prefix(std::move(prefix))
{}

// Joins the parts without adding a slash after the base address or the prefix: version 1 and
// "accounts" end in "deposit-withdraw/v1/accounts" when the prefix is "deposit-withdraw/".
QString DwAccountApiServiceImpl::versioned(int version, const QString &path) const
{
    return m_baseUrl + m_prefix + QLatin1Char('v') + QString::number(version) + QLatin1Char('/') +
           path;
}

QCoro::Task<QList<AccountBackend>> DwAccountApiServiceImpl::getListUserAccount()
{
    const APIInput input(versioned(1, QStringLiteral("accounts")), HTTPMethodAPI::get);
    std::exception_ptr failure;
    QList<AccountBackend> accounts;
    try {
        auto task = ApiManagerV2::shared().request(input);
        const nlohmann::ordered_json data = co_await std::move(task);
        accounts = readAccounts(data);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure goes two ways: to the stream if it exists, and to the caller through the rethrow.
    // Without a subject none is made here, so a later stream request still starts its own fetch.
    if (failure) {
        if (m_accounts)
            m_accounts->addError(failure);
        std::rethrow_exception(failure);
    }
    // The first success creates the subject even with no listener, so a stream asked for later
    // replays this list instead of fetching again.
    if (!m_accounts)
        m_accounts = std::make_shared<rx::BehaviorSubject<QList<AccountBackend>>>();
    m_accounts->add(accounts);
    co_return accounts;
}

rx::Stream<QList<AccountBackend>> DwAccountApiServiceImpl::getListUserAccountStream()
{
    if (!m_accounts) {
        // The subject must exist before the fetch starts: a failed fetch reports only to an
        // existing subject, and a second caller must find it set so as not to start another fetch.
        m_accounts = std::make_shared<rx::BehaviorSubject<QList<AccountBackend>>>();
        refreshInBackground();
    }
    return m_accounts->stream();
}

QCoro::Task<AccountBackend> DwAccountApiServiceImpl::getAccount(qint64 id)
{
    const APIInput input(versioned(1, QStringLiteral("account/") + QString::number(id)),
                         HTTPMethodAPI::get);
    auto task = ApiManagerV2::shared().request(input);
    const nlohmann::ordered_json data = co_await std::move(task);
    co_return AccountBackend::fromMap(data);
}

QCoro::Task<> DwAccountApiServiceImpl::createUserAccount(QString name, QString number,
                                                         qint64 bankId)
{
    nlohmann::ordered_json body{
        {"bank_id", bankId}, {"name", name.toStdString()}, {"number", number.toStdString()}};
    const APIInput input(versioned(2, QStringLiteral("account")), HTTPMethodAPI::post,
                         {.body = std::move(body)});
    auto task = ApiManagerV2::shared().request(input);
    (void)co_await std::move(task);
    // The shared list holds the new account before the caller goes on: the account list opened
    // on success would otherwise replay the list read before and close itself as empty.
    auto refreshing = fetchQuietly(this);
    // The refresh swallows its own failure, so an account the backend accepted is not reported as
    // failed because the list could not be read.
    co_await std::move(refreshing);
}

QCoro::Task<> DwAccountApiServiceImpl::deleteAccount(qint64 id)
{
    const APIInput input(versioned(1, QStringLiteral("account/") + QString::number(id)),
                         HTTPMethodAPI::delete_);
    auto task = ApiManagerV2::shared().request(input);
    (void)co_await std::move(task);
    // Unlike `createUserAccount`, this returns without waiting for the new list, so listeners may
    // still hold the deleted account for a moment.
    refreshInBackground();
}

void DwAccountApiServiceImpl::refreshInBackground()
{
    launch(nullptr, fetchQuietly(this));
}

void DwAccountApiServiceImpl::dispose()
{
    if (m_accounts)
        m_accounts->close();
}

} // namespace tovra::deposit_withdraw
