#pragma once

#include "features/saving_product/domain/sv_product_profile.h"

#include <QWidget>

class QVBoxLayout;

namespace tovra::saving_product {

class SvProductNavigator;

/// One interest payment: "Trả lãi" with the amount, the new balance and the date.
class SvProductHistoryCard final : public QWidget
{
public:
    SvProductHistoryCard(const QString &dateText, const QString &amountText,
                         const QString &balanceText, QWidget *parent = nullptr);
    /// The card of a flexible transaction.
    [[nodiscard]] static SvProductHistoryCard *fromTransaction(const SvProductTransaction &item,
                                                               QWidget *parent);
};

/// "Lịch sử", "Xem tất cả" and the first three interest payments.
class SvProductHistoryOverview final : public QWidget
{
public:
    SvProductHistoryOverview(SvProductNavigator &navigator, QWidget *parent = nullptr);
    void render(const std::optional<SvProductProfile> &profile);

private:
    QVBoxLayout *m_list;
};

} // namespace tovra::saving_product
