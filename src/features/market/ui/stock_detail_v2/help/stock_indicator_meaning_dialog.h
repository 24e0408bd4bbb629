#pragma once

#include "widgets/dialogs/dialog_card.h"

namespace tovra::market {

/// One explanation of the figure table (an HTML description) and "Đã hiểu".
class StockIndicatorMeaningDialog final : public DialogCard
{
    Q_OBJECT

public:
    explicit StockIndicatorMeaningDialog(const QString &data, QWidget *parent = nullptr);
};

} // namespace tovra::market
