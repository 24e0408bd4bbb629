#pragma once

#include <QWidget>

#include <functional>

namespace tovra::daily_challenge {

class ChallengeProfileCubit;
class ChallengeQuestionCubit;

/// The week card: the line of the current week and, below it, the start control or the text
/// that replaces it once today is answered.
class DailyChallengeChecking final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onInfo;
        std::function<void()> onStart;
    };

    DailyChallengeChecking(ChallengeProfileCubit &profile, ChallengeQuestionCubit &question,
                           Args args, QWidget *parent = nullptr);

    /// The line's pictures, Monday first; empty while loading.
    [[nodiscard]] QStringList shownMarkers() const;
    /// The bars' colours, Monday's first.
    [[nodiscard]] QList<QColor> shownBars() const;

private:
    void render();

    ChallengeProfileCubit &m_profile;
    ChallengeQuestionCubit &m_question;
    Args m_args;
    QWidget *m_body = nullptr;
    QWidget *m_line = nullptr;
};

} // namespace tovra::daily_challenge
