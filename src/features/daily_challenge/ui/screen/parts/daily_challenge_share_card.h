#pragma once

#include "features/daily_challenge/domain/model/daily_challenge_stats.h"

#include <QWidget>

namespace tovra::daily_challenge {

/// The card the statistics are shared as: the challenge's header over the three statistics.
class DailyChallengeShareCard final : public QWidget
{
    Q_OBJECT

public:
    explicit DailyChallengeShareCard(const ChallengeStats &stats, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// Composes the share card and hands its picture to the clipboard, the desktop's way of
/// passing it on; completes at once.
void shareStatisticsCard(const ChallengeStats &stats);

} // namespace tovra::daily_challenge
