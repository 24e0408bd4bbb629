/*
 * Drives the notification screen, its tab bar and the bell with mouse clicks over one shared
 * NotificationInAppBloc, whose service reads and writes the in-process sandbox. Set-up signs in,
 * builds the bloc and waits for its first load, so a test starts with notifications present. A tap
 * on a card changes the bloc's state at once while the store follows later, so state is checked
 * directly, and the store, page moves and dialogs are polled with qWaitFor. The recording
 * navigation notes pushes and dialogs and supplies the answer to a confirmation.
 */
#include "core/i18n.h"
#include "core/registry/load_in_flight.h"
#include "features/notification_in_app/data/notification_service.h"
#include "features/notification_in_app/ui/in_app_notification_card.h"
#include "features/notification_in_app/ui/notification_screen.h"
#include "features/notification_in_app/ui/notification_tab_bar.h"
#include "features/notification_in_app/ui/notification_tab_view.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"
#include "features/notification_in_app/ui/tab_base.h"
#include "features/notification_in_app/ui/tab_cubit.h"
#include "features/notification_in_app/ui/tab_view_base.h"
#include "features/notification_in_app/ui/widgets/notification_bell.h"
#include "platform/identity/identity_client.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"
#include "widgets/lists/page_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace tovra::notification_in_app {

namespace {

using test::runTask;

/// The demo user's seeded notifications in a holder over the in-process sandbox, as the main
/// tab bar provides it.
class NotificationScreenTest : public ::testing::Test
{
protected:
    // The order matters: translations and layout size are set before a test builds a widget, and
    // the sign-in comes before currentUser() is dereferenced for the uid.
    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        SizeConfig::init(QSizeF(375, 812));
        session.signIn(QStringLiteral("demo@tovra.vn"));
        uid = session.identity().currentUser()->uid;
        bloc = std::make_unique<NotificationInAppBloc>(std::make_unique<NotificationServiceImpl>(
            session.documents(), uid, QDateTime::currentDateTime().addDays(-60)));
        bloc->add(InitNotificationDataEvent{});
        // The load runs asynchronously. If nothing arrives within ten seconds, the failed
        // assertion in SetUp keeps the test body from running on an empty list.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !bloc->state().all.isEmpty(); }, 10000));
    }

    // The screen works on the fixture's bloc, so it must go before the fixture does; held as a
    // local of the test body, it does. With community set it opens on page 3.
    [[nodiscard]] std::unique_ptr<NotificationScreen> openScreen(bool community = false)
    {
        auto screen = std::make_unique<NotificationScreen>(*bloc, navigation, community);
        screen->resize(375, 760);
        screen->show();
        return screen;
    }

    // Looks the page up by object name and type. findChild gives null when there is no such child,
    // so check the pointer before using it.
    [[nodiscard]] static TabViewBase *page(const NotificationScreen &screen, int index)
    {
        return screen.findChild<TabViewBase *>(QStringLiteral("NotificationTabView%1").arg(index));
    }

    // Reads through a second service instead of the bloc's state, so a mark found here has reached
    // the store.
    [[nodiscard]] ReadData storedMarks()
    {
        NotificationServiceImpl store(session.documents(), uid, QDateTime::currentDateTime());
        return runTask(store.getReadData());
    }

    test::SandboxSession session;
    QString uid;
    test::RecordingNavigation navigation;
    // Declared after session so that it is destroyed first: its service was built on
    // session.documents().
    std::unique_ptr<NotificationInAppBloc> bloc;
};

} // namespace

TEST_F(NotificationScreenTest, TappingAnUnreadCardFadesItAndStoresTheMark)
{
    const auto screen = openScreen();
    TabViewBase *all = page(*screen, 0);
    ASSERT_TRUE(all);
    ASSERT_GE(all->cards().size(), 4);
    InAppNotificationCard *card = all->cards().first();
    EXPECT_EQ(card->notification().id, QStringLiteral("demo-order-filled"));
    EXPECT_EQ(card->timeLabel()->text(), QStringLiteral("vài giây trước"));
    EXPECT_FALSE(card->isRead());
    EXPECT_TRUE(bloc->state().hasUnreadInOneWeek());

    QTest::mouseClick(card, Qt::LeftButton);
    // No wait is needed here: card and state have changed by the time mouseClick returns. Only the
    // write to the store has to be polled for.
    EXPECT_TRUE(card->isRead());
    EXPECT_TRUE(bloc->state().readData.readIds.contains(QStringLiteral("demo-order-filled")));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return storedMarks().readIds.contains(QStringLiteral("demo-order-filled")); }));

    // A second tap on a card already read must leave the marks equal to this copy.
    const ReadData marked = bloc->state().readData;
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(bloc->state().readData, marked);

    // The same notification in its own tab is read too.
    screen->tabs().switchTo(NotificationTab::transaction);
    // The page follows the tab with a delay, so its cards are looked up only once page 1 is
    // current.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->tabView()->pageView()->currentPage() == 1; }));
    TabViewBase *transactions = page(*screen, 1);
    ASSERT_TRUE(transactions);
    ASSERT_FALSE(transactions->cards().isEmpty());
    EXPECT_TRUE(transactions->cards().first()->isRead());
}

TEST_F(NotificationScreenTest, ATappedChipMovesThePagesWithoutLightingThoseOnTheWay)
{
    const auto screen = openScreen();
    NotificationTabBar *bar = screen->tabBar();
    std::vector<NotificationTab> seen;
    QObject::connect(&screen->tabs(), &TabCubit::stateChanged, screen.get(),
                     [&] { seen.push_back(screen->tabs().state().tab); });
    QTest::mouseClick(bar->chip(4), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->tabView()->pageView()->currentPage() == 4; }));
    // Lets changes still queued arrive before the list is compared, so that a late extra one is
    // not missed.
    tovra::test::drainEvents();
    // Going from page 0 to page 4 passes 1, 2 and 3. Two changes are expected and both name the
    // target; a page reported on the way would add its own tab to the list.
    EXPECT_EQ(seen, (std::vector<NotificationTab>{NotificationTab::other, NotificationTab::other}));
    EXPECT_FALSE(screen->tabs().state().fromTab);
    EXPECT_TRUE(bar->chip(4)->isSelected());
    EXPECT_FALSE(bar->chip(2)->isSelected());
}

TEST_F(NotificationScreenTest, TheCommunityBellOpensOnCommunityAndFillsEmptyTabsOnce)
{
    NotificationBell bell(*bloc, navigation,
                          {.parentScreen = QStringLiteral("community"), .color = Qt::gray});
    EXPECT_TRUE(bell.isDotShown());
    QTest::mouseClick(&bell, Qt::LeftButton);
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("pushPage NotificationScreen")));
    EXPECT_TRUE(bloc->isLoadedMoreForEmptyTabs());

    // The bell's push is checked by its record alone; which tab such a screen opens on is checked
    // on one built here with community set.
    const auto screen = openScreen(true);
    EXPECT_EQ(screen->tabs().state().tab, NotificationTab::community);
    EXPECT_EQ(screen->tabView()->pageView()->currentPage(), 3);
    EXPECT_TRUE(screen->tabBar()->chip(3)->isSelected());
}

TEST_F(NotificationScreenTest, MarkAllAsReadAsksFirstAndClearsTheBell)
{
    const auto screen = openScreen();
    NotificationBell bell(*bloc, navigation, {});
    ASSERT_TRUE(bell.isDotShown());

    // Set before the click, so that the answer is in place when the dialog asks for it.
    navigation.confirmAnswer = false;
    QTest::mouseClick(screen->maarButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !navigation.dialogs.empty(); }));
    EXPECT_EQ(navigation.dialogs.back().title.value_or(QString()),
              QStringLiteral("Đánh dấu đã đọc"));
    EXPECT_EQ(navigation.dialogs.back().message, QStringLiteral("Tất cả thông báo của Tovra?"));
    // A refusal writes nothing: once the loads under way have ended the dot still shows.
    ASSERT_TRUE(QTest::qWaitFor([] { return LoadInFlight::count() == 0; }));
    tovra::test::drainEvents();
    EXPECT_TRUE(bell.isDotShown());

    navigation.confirmAnswer = true;
    QTest::mouseClick(screen->maarButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bell.isDotShown(); }));
    for (InAppNotificationCard *card : page(*screen, 0)->cards())
        EXPECT_TRUE(card->isRead()) << card->notification().id.toStdString();
    // The test does not know the exact moment of the mark, so a margin of one minute stands for
    // "just now". It polls because the write may end after the dot has cleared.
    const QDateTime aMinuteAgo = QDateTime::currentDateTime().addSecs(-60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedMarks().maarTime > aMinuteAgo; }));
}

} // namespace tovra::notification_in_app
