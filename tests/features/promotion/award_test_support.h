/*
 * Lets award tests wait for asynchronous state with a time limit, and replaces real navigation by
 * text entries in call order.
 */
#pragma once

#include "features/promotion/award/data/award.h"
#include "features/promotion/navigation/award_navigator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <functional>

namespace tovra::promotion {

/// Runs the event loop until `done` holds; false after `timeoutMs`.
inline bool awardSpinUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds gives true even with
    // a timeout of 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // The 20 ms limit one pass, so a busy queue does not keep the condition and the deadline
        // from being checked.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

/// Records where the awards screen would have gone.
class RecordingAwardNavigator final : public AwardNavigator
{
public:
    QStringList calls;
    QList<Award> congratulated;

    void start(std::optional<int> tabIndex) override
    {
        // A missing tab is recorded as 0, the same as an explicit first tab.
        calls << QStringLiteral("start %1").arg(tabIndex.value_or(0));
    }
    void showDetailAward(const Award &award) override
    {
        calls << QStringLiteral("detail ") + award.id;
    }
    void showCongratulation(const Award &award) override
    {
        calls << QStringLiteral("congratulation ") + award.id;
        // The whole award is kept as well, because the text entry carries the id but not the
        // amount.
        congratulated << award;
    }
    void toFlipCard(const QString &awardId) override
    {
        calls << QStringLiteral("flipCard ") + awardId;
    }
    void toPromotion() override { calls << QStringLiteral("promotion"); }
};

} // namespace tovra::promotion
