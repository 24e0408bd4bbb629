#pragma once

#include "core/rx/stream.h"
#include "core/rx/subject.h"
#include "features/deposit_withdraw/domain/dw_account_records.h"

#include <QCoroTask>
#include <QList>

#include <memory>

namespace tovra::deposit_withdraw {

/// The user's bank accounts at the backend; errors are the backend client's exceptions.
class DwAccountApiService
{
public:
    virtual ~DwAccountApiService() = default;
    /// Publishes the list on the shared stream, or the error when the stream exists.
    [[nodiscard]] virtual QCoro::Task<QList<AccountBackend>> getListUserAccount() = 0;
    /// Replays the last list (or error); the first request starts a fetch.
    [[nodiscard]] virtual rx::Stream<QList<AccountBackend>> getListUserAccountStream() = 0;
    [[nodiscard]] virtual QCoro::Task<AccountBackend> getAccount(qint64 id) = 0;
    /// Refreshes the shared list in the background once the backend accepted.
    [[nodiscard]] virtual QCoro::Task<> createUserAccount(QString name, QString number,
                                                          qint64 bankId) = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteAccount(qint64 id) = 0;
};

class DwAccountApiServiceImpl final : public DwAccountApiService
{
public:
    /// `baseUrl` ends with "/"; `prefix` is "deposit-withdraw/".
    DwAccountApiServiceImpl(QString baseUrl, QString prefix);

    [[nodiscard]] QCoro::Task<QList<AccountBackend>> getListUserAccount() override;
    [[nodiscard]] rx::Stream<QList<AccountBackend>> getListUserAccountStream() override;
    [[nodiscard]] QCoro::Task<AccountBackend> getAccount(qint64 id) override;
    [[nodiscard]] QCoro::Task<> createUserAccount(QString name, QString number,
                                                  qint64 bankId) override;
    [[nodiscard]] QCoro::Task<> deleteAccount(qint64 id) override;

    /// Closes the stream (at logout).
    void dispose();

private:
    [[nodiscard]] QString versioned(int version, const QString &path) const;
    void refreshInBackground();

    QString m_baseUrl;
    QString m_prefix;
    std::shared_ptr<rx::BehaviorSubject<QList<AccountBackend>>> m_accounts;
};

} // namespace tovra::deposit_withdraw
