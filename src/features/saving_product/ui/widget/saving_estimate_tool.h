#pragma once

#include "features/saving_product/domain/saving_enums.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tovra::saving_product {

/// The estimate card: amount, product, two months' profit, renew method and the action.
class SavingEstimateTool final : public QWidget
{
public:
    struct Args
    {
        std::function<void(SavingType)> onProduct;
        std::function<void()> onSave;
        std::function<void()> onDeposit;
        bool isFixedOnly = false;
        std::function<void(SvRenew)> onRenew;
    };
    SavingEstimateTool(Args args, QLineEdit *amountField, QWidget *parent = nullptr);
    void render(SavingType type, qint64 profit, qint64 missingAmount, SvRenew renew);

    /// Digits only, grouped with "." as the user types; the caret goes to the end.
    static void formatAmountField(QLineEdit *field);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
    QVBoxLayout *m_column;
    QWidget *m_dynamic = nullptr;
};

} // namespace tovra::saving_product
