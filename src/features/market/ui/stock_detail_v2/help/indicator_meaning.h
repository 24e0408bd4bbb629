#pragma once

#include "widgets/dialogs/dialog_card.h"

namespace tovra::market {

/// Any explanation given as HTML (the analysis tab inserts the stock's figures) and "Đã hiểu".
class IndicatorMeaning final : public DialogCard
{
    Q_OBJECT

public:
    explicit IndicatorMeaning(const QString &text, QWidget *parent = nullptr);
};

} // namespace tovra::market
