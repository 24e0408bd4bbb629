#pragma once

#include "features/mox/ui/state/mox_transfer_balance_notifier.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tovra::mox {

class MoxWideButton;

/// The sheet "Chuyển tiền vào tài khoản MOX": own cash, the money that can be moved, the typed
/// amount and "Chuyển tiền". Owns its notifier.
class MoxTransferBalance final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxTransferBalance(std::unique_ptr<MoxTransferBalanceNotifier> notifier,
                                QWidget *parent = nullptr);
    ~MoxTransferBalance() override;

    [[nodiscard]] MoxTransferBalanceNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] MoxWideButton *button() const { return m_button; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QWidget *shortfall() const { return m_shortfall; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void onEdited(const QString &raw);

    std::unique_ptr<MoxTransferBalanceNotifier> m_notifier;
    /// What the field showed before the latest keystroke.
    MoxAmountFieldValue m_shown;
    QLabel *m_cash = nullptr;
    QVBoxLayout *m_balanceSlot = nullptr;
    QWidget *m_balance = nullptr;
    QLineEdit *m_field = nullptr;
    QLabel *m_error = nullptr;
    QVBoxLayout *m_shortfallSlot = nullptr;
    QWidget *m_shortfall = nullptr;
    MoxWideButton *m_button = nullptr;
};

} // namespace tovra::mox
