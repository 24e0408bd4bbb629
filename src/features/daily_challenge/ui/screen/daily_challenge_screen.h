#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace tovra {
class RefreshController;
}

namespace tovra::daily_challenge {

class ChallengeProfileCubit;
class ChallengeQuestionCubit;
class ChallengeRepository;
class DailyChallengeNavigator;
class DailyChallengePublicCubit;
class DailyChallengeChecking;
class DailyChallengeStatistical;
class UserPrizeCard;

/// The challenge's main screen. It owns the statistics and the question holders, both made at
/// once; the statistics load cache-first as it opens.
class DailyChallengeScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::shared_ptr<ChallengeRepository> repository;
        std::shared_ptr<DailyChallengeNavigator> navigator;
        /// The signed-in user's backend id.
        std::function<QString()> userId;
        /// The signed-in user's id of the identity service and full name, for the winners.
        std::function<QString()> identityUid;
        std::function<QString()> fullName;
        const DailyChallengePublicCubit *publicWindow = nullptr;
    };

    explicit DailyChallengeScreen(Args args, QWidget *parent = nullptr);
    ~DailyChallengeScreen() override;

    [[nodiscard]] ChallengeProfileCubit &profile() const { return *m_profile; }
    [[nodiscard]] ChallengeQuestionCubit &question() const { return *m_question; }
    [[nodiscard]] DailyChallengeStatistical *statistical() const { return m_statistical; }
    [[nodiscard]] DailyChallengeChecking *checking() const { return m_checking; }
    [[nodiscard]] UserPrizeCard *prizeCard() const { return m_prize; }

    /// The button's action: asks for today's question, then records the click.
    void startQuestion();
    void openHistory();
    void share();

private:
    Args m_args;
    ChallengeProfileCubit *m_profile = nullptr;
    ChallengeQuestionCubit *m_question = nullptr;
    RefreshController *m_refresh = nullptr;
    DailyChallengeStatistical *m_statistical = nullptr;
    DailyChallengeChecking *m_checking = nullptr;
    UserPrizeCard *m_prize = nullptr;
};

} // namespace tovra::daily_challenge
