#pragma once

#include "core/rx/subject.h"

#include <QWidget>

#include <memory>

namespace tovra {
class NavigationServiceType;
class RouteTable;
} // namespace tovra

namespace tovra::portfolio {

class PortfolioChangeNotifier;
class PortfolioScreenV2;

/// The portfolio tab page: owns its state holder, which outlives the screen it shows.
class PortfolioTab final : public QWidget
{
    Q_OBJECT

public:
    /// `hiddenBalance`: the application-wide hide-balances switch.
    PortfolioTab(rx::BehaviorSubject<bool> &hiddenBalance, NavigationServiceType &navigation,
                 QWidget *parent = nullptr);
    ~PortfolioTab() override;

    [[nodiscard]] PortfolioChangeNotifier &notifier() { return *m_notifier; }
    [[nodiscard]] PortfolioScreenV2 *screen() const { return m_screen; }

private:
    std::unique_ptr<PortfolioChangeNotifier> m_notifier;
    PortfolioScreenV2 *m_screen = nullptr;
};

/// "/portfolioSector".
void registerPortfolioPages(RouteTable &table, NavigationServiceType &navigation);

} // namespace tovra::portfolio
