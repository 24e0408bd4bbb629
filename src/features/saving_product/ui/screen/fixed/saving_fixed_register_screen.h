/*
 * Declares the registration screen, a thin view that owns the holder with the contract's data and
 * its submit action.
 */
#pragma once

#include <QWidget>

#include <memory>

namespace tovra::saving_product {

class SavingRegisterChangeNotifier;

/// "/saving_fixed_register": the new contract's details and "Gửi tích lũy".
class SavingFixedRegisterScreen final : public QWidget
{
public:
    explicit SavingFixedRegisterScreen(std::unique_ptr<SavingRegisterChangeNotifier> holder,
                                       QWidget *parent = nullptr);
    ~SavingFixedRegisterScreen() override;

    // The reference is valid only as long as the screen, which owns the holder.
    [[nodiscard]] SavingRegisterChangeNotifier &holder() const { return *m_holder; }

private:
    std::unique_ptr<SavingRegisterChangeNotifier> m_holder;
};

} // namespace tovra::saving_product
