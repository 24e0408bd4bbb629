/*
 * Declares the deposit page, which borrows its notifier by reference, so the notifier must outlive
 * it. The field and the button are created in the constructor and exposed through accessors.
 */
#pragma once

#include <QWidget>

class QLineEdit;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::deposit_withdraw {

class DepositInputChangeNotifier;

/// "Nạp tiền": the amount typed or picked among the quick amounts.
class DepositInputScreen final : public QWidget
{
    Q_OBJECT

public:
    DepositInputScreen(DepositInputChangeNotifier &notifier, std::function<void()> onBack,
                       QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *amountField() const { return m_field; }
    [[nodiscard]] RoundedTovraButton *nextButton() const { return m_next; }

private:
    void next();
    void render();

    DepositInputChangeNotifier &m_notifier;
    QLineEdit *m_field = nullptr;
    RoundedTovraButton *m_next = nullptr;
};

} // namespace tovra::deposit_withdraw
