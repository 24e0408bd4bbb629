#pragma once

#include "features/daily_challenge/domain/model/challenge.h"
#include "features/daily_challenge/ui/bloc/challenge_state_holder.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::daily_challenge {

class ChallengeProfileCubit;
class ChallengeRepository;
class DailyChallengeNavigator;

/// Loading until a question arrives; then the question, the chosen option and whether the
/// answer (or the empty answer of a time-out) is on its way.
struct DailyQuestionState
{
    bool loaded = false;
    std::optional<Challenge> question;
    std::optional<QString> chosen;
    bool submitted = false;

    bool operator==(const DailyQuestionState &) const = default;
};

/// Today's question: at most one start a day per user on this device, and exactly one answer
/// request, sent by whichever of "Chọn", the time-out and leaving the page comes first.
class ChallengeQuestionCubit final : public ChallengeStateHolder<DailyQuestionState>
{
    Q_OBJECT

public:
    ChallengeQuestionCubit(std::shared_ptr<ChallengeRepository> repository,
                           std::shared_ptr<DailyChallengeNavigator> navigator,
                           ChallengeProfileCubit &profile, QObject *parent = nullptr);

    /// Loads the question and offers it through the ready dialog, whose "Bắt đầu" marks the
    /// day, runs `openQuestionPage` and records the start.
    [[nodiscard]] QCoro::Task<> loadQuestion(std::function<void()> openQuestionPage);
    void chooseAnswer(const QString &option);
    /// Sends the chosen option (the empty text when none); its outcome picks the dialog.
    [[nodiscard]] QCoro::Task<> questionSuccess();
    /// The time ran out: the time-off dialog, then the empty answer.
    [[nodiscard]] QCoro::Task<> endTime();
    /// The page left before an answer: the empty answer.
    [[nodiscard]] QCoro::Task<> cancel();
    /// The time limit the page counts down: the question's, 15 s without a question.
    [[nodiscard]] qint64 timeLimit() const;

private:
    void markSubmitted();
    [[nodiscard]] QCoro::Task<> reloadProfile();

    std::shared_ptr<ChallengeRepository> m_repository;
    std::shared_ptr<DailyChallengeNavigator> m_navigator;
    QPointer<ChallengeProfileCubit> m_profile;
};

} // namespace tovra::daily_challenge
