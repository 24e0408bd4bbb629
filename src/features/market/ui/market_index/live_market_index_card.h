#pragma once

#include "features/market/domain/model/market_index.h"

#include <QAbstractButton>

namespace tovra::market {

/// One index of the strip: a dot and the code, the value, the change and its percentage, on a
/// card tinted by the direction of the change.
class LiveMarketIndexCard final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit LiveMarketIndexCard(const MarketIndex &index, QWidget *parent = nullptr);

    [[nodiscard]] const MarketIndex &index() const { return m_index; }
    void setIndex(const MarketIndex &index);
    /// The texts as drawn: code, value, change, change percent with its "%".
    [[nodiscard]] QStringList shownTexts() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MarketIndex m_index;
};

} // namespace tovra::market
