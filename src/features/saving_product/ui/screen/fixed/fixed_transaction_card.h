#pragma once

#include "features/saving_product/domain/saving_fixed_profile.h"

#include <QWidget>

namespace tovra::saving_product {

/// One fixed-term transaction: its id and signed amount, its date and its tag.
class FixedTransactionCard final : public QWidget
{
public:
    explicit FixedTransactionCard(const SavingFixedTransaction &transaction,
                                  QWidget *parent = nullptr);

    /// "+5.000.000đ" for money coming into the contract, "-…" otherwise.
    [[nodiscard]] static QString amountText(const SavingFixedTransaction &transaction);
    [[nodiscard]] static QString dateLabel(const SavingFixedTransaction &transaction);
    /// Empty for a completed registration.
    [[nodiscard]] static QString tagText(const SavingFixedTransaction &transaction);
};

} // namespace tovra::saving_product
