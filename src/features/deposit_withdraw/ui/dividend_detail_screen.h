#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/deposit_withdraw/domain/dw_dividend_records.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::deposit_withdraw {

class DividendDetailNavigator;
class RegisterPurchaseRightUseCase;

/// One corporate action; registers the rights of a rights issue.
class DividendDetailChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    DividendDetailChangeNotifier(Dividend data, std::unique_ptr<RegisterPurchaseRightUseCase> use,
                                 DividendDetailNavigator &navigator,
                                 NavigationServiceType &navigation, QObject *parent = nullptr);
    ~DividendDetailChangeNotifier() override;

    [[nodiscard]] const Dividend &data() const { return m_data; }
    [[nodiscard]] DividendDetailNavigator &navigator() { return m_navigator; }
    /// From "Đăng ký quyền mua" until the registration's answer is handled.
    [[nodiscard]] bool isSending() const { return m_sending; }
    /// Asks first; on success tells the history, closes the detail and says so. After an answer
    /// that did not arrive whole, the same number sends that same registration again.
    [[nodiscard]] QCoro::Task<> confirmRegistration(double shares);

Q_SIGNALS:
    void sendingChanged();

private:
    [[nodiscard]] QCoro::Task<> registerShares();
    void setSending(bool sending);

    Dividend m_data;
    std::unique_ptr<RegisterPurchaseRightUseCase> m_register;
    DividendDetailNavigator &m_navigator;
    NavigationServiceType &m_navigation;
    /// The registration the user confirmed, with its request id, until an answer arrives.
    std::optional<PurchaseRightDto> m_attempt;
    bool m_sending = false;
};

/// "Chi tiết cổ tức": the record's rows and, inside a rights issue's window, the registration.
class DividendDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit DividendDetailScreen(DividendDetailChangeNotifier &notifier,
                                  QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *sharesField() const { return m_field; }
    [[nodiscard]] RoundedTovraButton *registerButton() const { return m_button; }
    [[nodiscard]] std::optional<double> enteredShares() const { return m_entered; }

private:
    void render();
    void onSharesEdited(const QString &text);
    void refreshRegistration();

    DividendDetailChangeNotifier &m_notifier;
    QWidget *m_body = nullptr;
    QLineEdit *m_field = nullptr;
    QLabel *m_error = nullptr;
    RoundedTovraButton *m_button = nullptr;
    QString m_errorText;
    std::optional<double> m_entered;
    bool m_shownAllowed = false;
};

} // namespace tovra::deposit_withdraw
