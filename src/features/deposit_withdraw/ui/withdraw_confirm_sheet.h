#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/deposit_withdraw/domain/dw_account_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::deposit_withdraw {

class DwCreateWithdrawRequestUseCase;
class DwGetStreamListUserAccountUseCase;
class WithdrawConfirmNavigator;

/// The withdrawal about to be ordered: the amount and the receiving account.
class WithdrawConfirmChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    WithdrawConfirmChangeNotifier(qint64 amount, WithdrawConfirmNavigator &navigator,
                                  std::unique_ptr<DwGetStreamListUserAccountUseCase> accounts,
                                  std::unique_ptr<DwCreateWithdrawRequestUseCase> create,
                                  NavigationServiceType &navigation, QObject *parent = nullptr);
    ~WithdrawConfirmChangeNotifier() override;

    [[nodiscard]] qint64 amount() const { return m_amount; }
    [[nodiscard]] const QList<AccountBackend> &accounts() const { return m_accounts; }
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    [[nodiscard]] std::optional<AccountBackend> currentAccount() const;
    [[nodiscard]] bool isShowListBank() const { return m_isShowListBank; }
    void setIsShowListBank(bool shown);
    [[nodiscard]] WithdrawConfirmNavigator &navigator() { return m_navigator; }
    /// From the press of "Rút tiền" until the withdrawal's answer is handled; the code sheet
    /// on top takes the presses meanwhile.
    [[nodiscard]] bool isSending() const { return m_sending; }
    /// Asks for the e-mail code, then orders the withdrawal with its token. After an answer
    /// that did not arrive whole it is the retry of that same withdrawal.
    void onWithdraw();

Q_SIGNALS:
    void sendingChanged();

private:
    /// The withdrawal the user confirmed: one request id across all of its retries.
    struct Attempt
    {
        qint64 accountId = 0;
        QString token;
        QString requestId;
    };

    /// Sends the attempt again: with its confirmation while that is still good, else with a
    /// new code, the request id kept.
    void retry();
    void askCode();
    void setSending(bool sending);
    [[nodiscard]] QCoro::Task<> send();

    qint64 m_amount = 0;
    WithdrawConfirmNavigator &m_navigator;
    std::unique_ptr<DwGetStreamListUserAccountUseCase> m_accountsUseCase;
    std::unique_ptr<DwCreateWithdrawRequestUseCase> m_create;
    NavigationServiceType &m_navigation;
    QList<AccountBackend> m_accounts;
    int m_currentIndex = 0;
    bool m_isShowListBank = false;
    bool m_sending = false;
    std::optional<Attempt> m_attempt;
};

/// "Xác nhận rút tiền", with the page that picks the receiving account.
class WithdrawConfirmBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    WithdrawConfirmBottomSheet(WithdrawConfirmChangeNotifier &notifier,
                               std::function<void()> onClose, QWidget *parent = nullptr);

private:
    void render();
    void renderMain(QWidget *page);
    void renderBanks(QWidget *page);

    WithdrawConfirmChangeNotifier &m_notifier;
    std::function<void()> m_onClose;
    QWidget *m_page = nullptr;
    QPointer<QWidget> m_submit;
};

} // namespace tovra::deposit_withdraw
