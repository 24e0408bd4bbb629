#pragma once

#include "core/clock.h"
#include "features/market/domain/model/market_company_types.h"

#include <QList>
#include <QScrollArea>

#include <chrono>
#include <functional>

class QHBoxLayout;
class QVariantAnimation;

namespace tovra::market {

class MarketPlaceIndustryTile;

/// The market tab's row of industry tiles. It advances by one screen width 5 s after the row
/// last moved (by the user or by itself) and returns to the start once at the end.
class MarketPlaceIndustries final : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kStepInterval{5000};
    static constexpr int kStepDurationMs = 1000;

    MarketPlaceIndustries(std::function<void(const Industry &)> onTap, QWidget *parent = nullptr);

    /// A new list keeps the position and the running timer.
    void setIndustries(const QList<Industry> &industries);
    [[nodiscard]] QList<MarketPlaceIndustryTile *> tiles() const { return m_tiles; }
    /// The running step's animation (its end value is the target offset).
    [[nodiscard]] QVariantAnimation *stepAnimation() const { return m_step; }

private:
    void restartTimer();
    void autoStep();

    std::function<void(const Industry &)> m_onTap;
    QHBoxLayout *m_row = nullptr;
    QList<MarketPlaceIndustryTile *> m_tiles;
    QVariantAnimation *m_step = nullptr;
    TimerHandle m_timer;
};

} // namespace tovra::market
