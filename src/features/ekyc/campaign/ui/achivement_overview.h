#pragma once

#include "features/ekyc/data/referral_stats.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tovra::ekyc {

/// How many friends the user invited and how many succeeded; nothing without an achievement.
class AchivementOverview final : public QWidget
{
    Q_OBJECT

public:
    AchivementOverview(std::function<void()> onList, std::function<void()> onReward,
                       std::optional<MyAchievement> achievement, QWidget *parent = nullptr);
};

} // namespace tovra::ekyc
