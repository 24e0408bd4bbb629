/*
 * Declares the state holder and the page for a single bank account, whose id is fixed when the
 * notifier is constructed. The page keeps only a reference to the notifier, so the notifier must
 * outlive it.
 */
#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/deposit_withdraw/domain/dw_account_records.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace tovra {
class NavigationServiceType;
class RefreshController;
} // namespace tovra

namespace tovra::deposit_withdraw {

class AccountDetailNavigator;
class AccountDetailUseCases;

/// One bank account, loaded at once; deleted after the user confirms twice.
class AccountDetailChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    AccountDetailChangeNotifier(qint64 id, AccountDetailNavigator &navigator,
                                std::unique_ptr<AccountDetailUseCases> useCases,
                                NavigationServiceType &navigation, QObject *parent = nullptr);
    // Declared here but not defaulted inline, because the use case type is incomplete in this
    // header and unique_ptr needs the full type to delete it.
    ~AccountDetailChangeNotifier() override;

    // Empty until an account has been stored, so test it before reading.
    [[nodiscard]] const std::optional<AccountBackend> &account() const { return m_account; }
    [[nodiscard]] AccountDetailNavigator &navigator() { return m_navigator; }
    [[nodiscard]] RefreshController &refreshController() { return *m_refresh; }
    [[nodiscard]] QCoro::Task<> refreshData();
    /// The action sheet offering "Xoá tài khoản".
    void confirmDelete();
    [[nodiscard]] QCoro::Task<> deleteAccount();

private:
    [[nodiscard]] QCoro::Task<> load();

    qint64 m_id = 0;
    // Held by reference like m_navigation below: both must outlive this object.
    AccountDetailNavigator &m_navigator;
    std::unique_ptr<AccountDetailUseCases> m_useCases;
    NavigationServiceType &m_navigation;
    // refreshController() dereferences this without a test, so it must be set before that getter
    // is called.
    RefreshController *m_refresh = nullptr;
    std::optional<AccountBackend> m_account;
};

/// "Chi tiết tài khoản".
class AccountDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit AccountDetailScreen(AccountDetailChangeNotifier &notifier, QWidget *parent = nullptr);

private:
    void render();

    AccountDetailChangeNotifier &m_notifier;
    QWidget *m_body = nullptr;
};

} // namespace tovra::deposit_withdraw
