#pragma once

#include "features/market/domain/model/company_simple.h"

#include <QAbstractButton>

class QLabel;

namespace tovra {
class ImageCircleCompany;
}

namespace tovra::market {

struct Stock;

/// A company row with its live price: logo, symbol and name, the price in thousands and the
/// change. In selection mode a check mark at the end shows whether it is picked.
class MarketStockRow final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit MarketStockRow(const CompanySimple &company, QWidget *parent = nullptr);

    [[nodiscard]] const CompanySimple &company() const { return m_company; }
    /// The quote of the moment; nullptr shows dashes.
    void setQuote(const Stock *quote);
    void setSelection(bool selecting, bool picked);
    [[nodiscard]] QString priceText() const;
    [[nodiscard]] QString changeText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CompanySimple m_company;
    QLabel *m_price = nullptr;
    QLabel *m_change = nullptr;
    QLabel *m_check = nullptr;
};

} // namespace tovra::market
