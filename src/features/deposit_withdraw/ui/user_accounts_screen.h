/*
 * Declares a notifier that holds the account list and a screen that draws it; the screen borrows
 * the notifier, which must stay alive while the screen is in use, and reads the list again after a
 * change signal.
 */
#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/deposit_withdraw/domain/dw_account_records.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

namespace tovra {
class NavigationServiceType;
class RefreshController;
} // namespace tovra

namespace tovra::deposit_withdraw {

class UserAccountsNavigator;
class UserAccountUseCases;

/// The user's accounts as the shared list publishes them; closes the page when it empties.
class UserAccountsChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    UserAccountsChangeNotifier(UserAccountsNavigator &navigator,
                               std::unique_ptr<UserAccountUseCases> useCases,
                               NavigationServiceType &navigation, QObject *parent = nullptr);
    // Defined in the .cpp, because deleting the owned use cases needs their full type and this
    // header only forward-declares it.
    ~UserAccountsChangeNotifier() override;

    /// None until the first list arrives.
    [[nodiscard]] const std::optional<QList<AccountBackend>> &accounts() const
    {
        return m_accounts;
    }
    [[nodiscard]] UserAccountsNavigator &navigator() { return m_navigator; }
    [[nodiscard]] RefreshController &refreshController() { return *m_refresh; }
    [[nodiscard]] QCoro::Task<> refreshData();

private:
    void show(const QList<AccountBackend> &accounts);

    // Borrowed, as is m_navigation: both must outlive the notifier.
    UserAccountsNavigator &m_navigator;
    std::unique_ptr<UserAccountUseCases> m_useCases;
    NavigationServiceType &m_navigation;
    // A QObject child of the notifier, so it is deleted with it.
    RefreshController *m_refresh = nullptr;
    std::optional<QList<AccountBackend>> m_accounts;
};

/// "Tài khoản rút tiền".
class UserAccountsScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit UserAccountsScreen(UserAccountsChangeNotifier &notifier, QWidget *parent = nullptr);

private:
    void render();

    UserAccountsChangeNotifier &m_notifier;
    // Holds the account rows alone, so render() can empty its layout without touching the add
    // button above.
    QWidget *m_rows = nullptr;
};

} // namespace tovra::deposit_withdraw
