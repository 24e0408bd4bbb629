#pragma once

#include <QWidget>

#include <functional>

namespace tovra::daily_challenge {

/// The help card: the course, the help center and the prize history, one row each.
class DailyChallengeHelper final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onEducation;
        std::function<void()> onHelp;
        std::function<void()> onHistory;
    };

    explicit DailyChallengeHelper(Args args, QWidget *parent = nullptr);
};

} // namespace tovra::daily_challenge
