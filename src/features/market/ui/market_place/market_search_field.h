#pragma once

#include <QAbstractButton>

namespace tovra::market {

/// The market tab's read-only search field: a rounded box with the search hint. The global
/// search it opens is not part of the application yet, so a tap leads nowhere.
class MarketSearchField final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit MarketSearchField(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// Its placeholder while the tab loads.
[[nodiscard]] QWidget *makeMarketSearchFieldSkeleton(QWidget *parent);

} // namespace tovra::market
