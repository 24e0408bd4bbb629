/*
 * Checks that the tab notifier starts at -1, passes a new index on once to both its stream and its
 * change signal, and hides the registered back-to-top button on that change.
 */
#include "features/community/feed/ui/newsfeed/cm_tab_notifier.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

TEST(CmTabNotifier, StartsAtMinusOneAndIgnoresTheSameTabAgain)
{
    CmTabNotifier notifier;
    QList<int> seen;
    const rx::Subscription early =
        notifier.indexStream().listen([&](int index) { seen.append(index); });
    EXPECT_EQ(notifier.index(), -1);
    EXPECT_EQ(seen, (QList<int>{-1}));

    CmBackToTopButton button({});
    button.toggleVisible(true);
    notifier.setBackToTop(&button);
    int notified = 0;
    QObject::connect(&notifier, &CoreChangeNotifier::changed, [&] { ++notified; });

    notifier.setIndex(1);
    EXPECT_FALSE(button.isShown());
    // Shown again by hand, because only a visible button can reveal that repeating the same index
    // does nothing.
    button.toggleVisible(true);
    notifier.setIndex(1);
    EXPECT_TRUE(button.isShown());
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(seen, (QList<int>{-1, 1}));
    EXPECT_EQ(cmTabIndex(CmFeedTab::moxLeaderboard), 1);
    EXPECT_EQ(cmTabIndex(CmFeedTab::trend), 3);
}

} // namespace
} // namespace tovra::community
