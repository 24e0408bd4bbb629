#pragma once

#include <QWidget>

#include <functional>

class QBoxLayout;

namespace tovra::market {

/// A line of the market tab that is one tap target (a section header, "Tất cả").
class MarketTapArea final : public QWidget
{
    Q_OBJECT

public:
    MarketTapArea(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

/// Adds "Tất cả" and its arrow to a header line.
void addMarketSeeAll(QBoxLayout &line, QWidget *parent);

} // namespace tovra::market
