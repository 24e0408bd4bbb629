#pragma once

#include "core/clock.h"
#include "features/market/domain/model/market_company_types.h"

#include <QList>
#include <QScrollArea>

#include <chrono>
#include <functional>

class QHBoxLayout;
class QTimeLine;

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
    /// A step's frame: 40 a second slide smoothly, and each one moves and repaints the row.
    static constexpr int kStepFrameMs = 25;

    MarketPlaceIndustries(std::function<void(const Industry &)> onTap, QWidget *parent = nullptr);

    /// A new list keeps the position and the running timer.
    void setIndustries(const QList<Industry> &industries);
    [[nodiscard]] QList<MarketPlaceIndustryTile *> tiles() const { return m_tiles; }
    /// The running step's timeline, from 0 to 1 along its ease.
    [[nodiscard]] QTimeLine *step() const { return m_step; }
    /// The offset where the running (or the last) step ends.
    [[nodiscard]] int stepTarget() const { return m_stepTo; }

private:
    void restartTimer();
    void autoStep();

    std::function<void(const Industry &)> m_onTap;
    QHBoxLayout *m_row = nullptr;
    QList<MarketPlaceIndustryTile *> m_tiles;
    QTimeLine *m_step = nullptr;
    int m_stepFrom = 0;
    int m_stepTo = 0;
    TimerHandle m_timer;
};

} // namespace tovra::market
