#pragma once

#include "features/daily_challenge/ui/screen/history/daily_challenge_board_card.h"

#include <QWidget>

namespace tovra {
class ScrollPage;
}

namespace tovra::daily_challenge {

class ChallengeHistoryCubit;
class ChallengeHistoryDetailCubit;
class UserPrizeCard;

/// One page of the history: placeholders while loading, the empty text, or the user's prize
/// card and one card per winner. Rebuilt only when the loading flag or its rows change.
class DailyChallengeHistoryTab final : public QWidget
{
    Q_OBJECT

public:
    DailyChallengeHistoryTab(bool weekly, ChallengeHistoryCubit &history,
                             ChallengeHistoryDetailCubit &detail, ChallengeViewer viewer,
                             QWidget *parent = nullptr);

    [[nodiscard]] QList<DailyChallengeBoardCard *> cards() const;
    [[nodiscard]] bool showsEmptyText() const;
    [[nodiscard]] int skeletonCount() const;
    [[nodiscard]] UserPrizeCard *prizeCard() const { return m_prize; }

private:
    void render();
    void rebuild();
    [[nodiscard]] QStringList rowIds() const;

    bool m_weekly;
    ChallengeHistoryCubit &m_history;
    ChallengeHistoryDetailCubit &m_detail;
    ChallengeViewer m_viewer;
    QWidget *m_content = nullptr;
    UserPrizeCard *m_prize = nullptr;
    bool m_built = false;
    bool m_builtLoading = false;
    QStringList m_builtIds;
};

} // namespace tovra::daily_challenge
