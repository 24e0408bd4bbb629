/*
 * Declares the confirmation screen for an early withdrawal, which owns its holder and gives access
 * to the holder and the figures card.
 */
#pragma once

#include <QWidget>

#include <memory>

namespace tovra::saving_product {

class SavingDetailCard;
class SavingWithdrawChangeNotifier;

/// "/saving_withdral_confirm": what an early withdrawal gives, then "Rút tiền".
class SavingFixedWithdrawConfirmScreen final : public QWidget
{
public:
    explicit SavingFixedWithdrawConfirmScreen(std::unique_ptr<SavingWithdrawChangeNotifier> holder,
                                              QWidget *parent = nullptr);
    ~SavingFixedWithdrawConfirmScreen() override;

    [[nodiscard]] SavingWithdrawChangeNotifier &holder() const { return *m_holder; }
    [[nodiscard]] SavingDetailCard *card() const { return m_card; }

private:
    std::unique_ptr<SavingWithdrawChangeNotifier> m_holder;
    // Belongs to the widget tree, not to this pointer, so it must not be deleted by hand.
    SavingDetailCard *m_card;
};

} // namespace tovra::saving_product
