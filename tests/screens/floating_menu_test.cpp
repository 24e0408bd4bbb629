/*
 * Opens and closes the menu on a 375 by 812 page and checks its geometry, its labels and the
 * moment it hands over after a close. The fixture's two action callbacks and its hand-over
 * callback each raise a counter, and the tests read these to learn what ran. Closing is timed by
 * moving the fake clock, while the fan-out after a reopening is awaited by running the event loop.
 */
#include "screens/main_tab_bar/floating_menu.h"
#include "screens/main_tab_bar/floating_menu_action.h"
#include "screens/main_tab_bar/floating_menu_toggle.h"
#include "support/fake_clock.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::screens {
namespace {

using namespace std::chrono_literals;

class FloatingMenuTest : public ::testing::Test
{
protected:
    FloatingMenuTest()
    {
        page.resize(375, 812);
        menu = new FloatingMenu(
            {{QStringLiteral("support_menu_chat"), [this] { ++chats; }},
             {QStringLiteral("support_menu_email"), [this] { ++mails; }}},
            {}, [this] { ++handedOver; }, &page);
        menu->place(60);
        page.show();
        QCoreApplication::processEvents();
    }

    [[nodiscard]] FloatingMenuAction *action(const char *key) const
    {
        return menu->findChild<FloatingMenuAction *>(QStringLiteral("FloatingMenuAction_") +
                                                     QLatin1String(key));
    }

    // Declared before the page, so the clock is in place before the menu is built and is destroyed
    // after the page.
    test::FakeClock clock;
    QWidget page;
    FloatingMenu *menu = nullptr;
    int chats = 0;
    int mails = 0;
    int handedOver = 0;
};

TEST_F(FloatingMenuTest, TheHostsOpenGroupStandsFannedOutWithItsLabelsAboveTheAnchor)
{
    menu->setOpen(true);
    EXPECT_EQ(menu->geometry(), page.rect()) << "the group and its dim layer cover the page";
    EXPECT_DOUBLE_EQ(menu->progress(), 1) << "opened by the host: no animation";
    EXPECT_TRUE(menu->labelsShown());
    auto *toggle = menu->findChild<QAbstractButton *>(QStringLiteral("FloatingMenuClose"));
    ASSERT_NE(toggle, nullptr);
    // Anchor: 16 from the right, 16 above the bottom bar; the actions rise 60 apart.
    EXPECT_EQ(toggle->geometry().bottom() + 1, 812 - 60 - 16);
    // QRect's right() and bottom() name the last pixel inside, hence the + 1 to reach the edge.
    EXPECT_EQ(toggle->geometry().right() + 1, 375 - 16);
    const QRect first = action("support_menu_chat")->geometry();
    const QRect second = action("support_menu_email")->geometry();
    // The anchor's lower edge is at 736 and the first action's at 672: one step of 60 and 4 more.
    EXPECT_EQ(812 - 60 - 16 - (first.bottom() + 1), 4 + 60);
    EXPECT_EQ(first.bottom() - second.bottom(), 60);
    EXPECT_EQ(first.right() + 1 - FloatingMenuAction::kCircle / 2,
              toggle->geometry().right() + 1 - FloatingMenuToggle::kSize / 2)
        << "the action's circle stands over the anchor";

    action("support_menu_email")->click();
    EXPECT_EQ(mails, 1);
    EXPECT_TRUE(menu->isOpen()) << "an action leaves the group open";
}

TEST_F(FloatingMenuTest, ClosingHidesTheLabelsAtOnceAndHandsOverAfter150Milliseconds)
{
    menu->setOpen(true);
    QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(40, 200));
    EXPECT_FALSE(menu->isOpen()) << "a tap on the dim layer closes";
    EXPECT_FALSE(menu->labelsShown());
    EXPECT_EQ(chats, 0);
    menu->toggle();
    EXPECT_FALSE(menu->isOpen()) << "no second toggle while the close runs";
    // Stopping one millisecond short and then adding it pins the hand-over to exactly 150.
    clock.advance(149ms);
    EXPECT_EQ(handedOver, 0);
    clock.advance(1ms);
    EXPECT_EQ(handedOver, 1);

    // Opened again from closed, the actions fan out and the labels follow at the end.
    menu->toggle();
    EXPECT_TRUE(menu->isOpen());
    EXPECT_FALSE(menu->labelsShown());
    ASSERT_TRUE(QTest::qWaitFor([this] { return menu->labelsShown(); }, 2000));
    EXPECT_DOUBLE_EQ(menu->progress(), 1);
}

} // namespace
} // namespace tovra::screens
