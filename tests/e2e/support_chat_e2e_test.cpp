// The support chat from the account tab's floating button against the sandbox's support desk:
// the desk greets, the user writes, the desk answers after a moment.

#include "core/registry/container.h"
#include "e2e_pages.h"
#include "features/support_chat/ui/support_chat_notifier.h"
#include "features/support_chat/ui/support_chat_window.h"
#include "screens/main_tab_bar/draggable_button.h"
#include "screens/main_tab_bar/floating_menu.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/tap_area.h"
#include "widgets/navigation/route_names.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace tovra::test {
namespace {

// Reaches the chat by way of the tab bar's buttons, with the client pointed at the in-process
// sandbox through two environment variables. The variables must be in place before a test calls
// launch(). The conversation is mostly judged by the messages in the window's notifier, so the
// tests wait on those and not on drawn text.
class SupportChatE2E : public PagesE2E
{
protected:
    void SetUp() override
    {
        // The variables are set between the base set-up and the test body, which is where launch()
        // is called, so the application starts with them already there.
        PagesE2E::SetUp();
        qputenv("TOVRA_SUPPORT_CHAT_URL", m_server.baseUrl().toUtf8());
        qputenv("TOVRA_SUPPORT_CHAT_KEY", "b2e94c1a-6f3d-4a8e-9c07-d5f1a2b3c4e6");
    }
    void TearDown() override
    {
        PagesE2E::TearDown();
        // The environment belongs to the whole process: left set, the sandbox's address would
        // reach the tests that run after this one. They go last, so they still hold while the base
        // fixture tears down.
        qunsetenv("TOVRA_SUPPORT_CHAT_URL");
        qunsetenv("TOVRA_SUPPORT_CHAT_KEY");
    }
    [[nodiscard]] support_chat::SupportChatWindow *chatWindow() const
    {
        // The window may be the top page itself or sit somewhere inside it. Null means there is no
        // page or the window is not built yet, which is why callers poll this through
        // pagesWaitFor.
        QWidget *page = topPage();
        if (auto *window = qobject_cast<support_chat::SupportChatWindow *>(page))
            return window;
        return page ? page->findChild<support_chat::SupportChatWindow *>() : nullptr;
    }
    // Not a passive look: it closes whatever overlay is open and switches both tours off for the
    // rest of the test. Call it only where no overlay is still needed.
    void snap(const char *name) const
    {
        // The shell's own prompts (terms, tours) are not the chat's.
        drainEvents(20);
        // Overlays can be stacked, so they are popped until none is left, not just once.
        while (topOverlay())
            navigation().pop();
        locator().get<screens::MainTabBarViewModel>().setShowFirstTimeTour(false);
        locator().get<screens::MainTabBarViewModel>().setShowSearchTour(false);
        drainEvents(5);
        // The result of save() is not checked, so a picture that can't be written does not fail
        // the test.
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
    }
};

TEST_F(SupportChatE2E, TheAccountTabsChatButtonOpensTheDeskWhichGreetsAndAnswers)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QLatin1String(routes::kMainTabBar));
    locator().get<screens::MainTabBarViewModel>().changeTab(screens::MainTabBarItem::profile);
    // Declared outside the wait because the lambda fills it: the last successful poll leaves the
    // button here for the tap below.
    QWidget *chat = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        chat = topPage()->findChild<QWidget *>(QStringLiteral("accountSupportChat"));
        return chat && chat->isVisible();
    })) << "the demo user is in the support-chat group";
    // Once the tab is published, the home's menu button leaves the corner to the chat button.
    auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
    ASSERT_NE(tabs, nullptr);
    // An EXPECT, so the chat itself is still tried when the menu button stays.
    EXPECT_TRUE(pagesWaitFor([&] { return !tabs->menuButton()->isVisible(); }));
    snap("account_tab_support_chat");
    chat->findChild<TapArea *>()->tap();
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QLatin1String(routes::kSupportChat); }));
    support_chat::SupportChatWindow *window = nullptr;
    // The condition assigns on purpose: the same poll that finds the window also stores it.
    ASSERT_TRUE(pagesWaitFor([&] { return (window = chatWindow()) != nullptr; }));
    // Exactly one message is the baseline for the count of three further down.
    ASSERT_TRUE(pagesWaitFor([&] { return window->notifier().messages().size() == 1; }))
        << "the desk's greeting";
    EXPECT_EQ(window->notifier().messages().front().text,
              QStringLiteral("Xin chào Nguyễn Văn Demo! Tovra có thể giúp gì cho bạn?"));

    auto *input = window->findChild<QLineEdit *>(QStringLiteral("supportChatInput"));
    input->setText(QStringLiteral("Tôi muốn nạp tiền vào tài khoản"));
    // Emitting the signal stands in for the Enter key, so the step depends on neither keyboard
    // focus nor an active window.
    Q_EMIT input->returnPressed();
    // The waiting state has to be seen before the clock is moved, so that the jump falls between
    // the user's message and the answer.
    ASSERT_TRUE(pagesWaitFor([&] { return window->notifier().isAwaitingReply(); }));
    // Moves the sandbox's clock on by 1500 ms instead of sleeping through the desk's delay.
    postSandboxControl(m_server, QStringLiteral("/__sandbox/clock"),
                       nlohmann::ordered_json{{"shiftMs", 1500}});
    ASSERT_TRUE(pagesWaitFor(
        [&] {
            const auto &messages = window->notifier().messages();
            // Three are the greeting, the user's line and the answer. The fromAgent check makes
            // sure the last one is the desk's and not the user's own.
            return messages.size() == 3 && messages.back().fromAgent;
        },
        10000))
        << "the desk's answer arrives with the next poll";
    EXPECT_TRUE(window->notifier().messages().back().text.contains(QStringLiteral("Nạp tiền")));
    // The typing label is hidden and not removed, so it is looked up without a null check and
    // asked for its visibility.
    EXPECT_FALSE(window->findChild<QLabel *>(QStringLiteral("supportChatTyping"))->isVisible());
    snap("support_chat");
}

// Takes the longer way in: menu button, quick actions, support group, chat. What the desk says is
// covered by the test above, so any first message is enough here.
TEST_F(SupportChatE2E, TheHomeSupportGroupsChatActionOpensTheWindow)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QLatin1String(routes::kMainTabBar));
    auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
    ASSERT_NE(tabs, nullptr);
    // Prompts that open with the shell are cleared before the menu is used.
    while (topOverlay())
        navigation().pop();
    tabs->menuButton()->click();
    ASSERT_TRUE(pagesWaitFor([&] { return tabs->quickActionMenu()->isVisible(); }));
    snap("home_quick_actions");
    // The actions are found by object name, not by label, and click() triggers them without a
    // mouse position.
    tabs->quickActionMenu()
        ->findChild<QAbstractButton *>(QStringLiteral("FloatingMenuAction_home_menu_support"))
        ->click();
    ASSERT_TRUE(pagesWaitFor([&] { return tabs->supportMenu()->isVisible(); }));
    // Checked without a wait: by the time the support group shows, the quick actions must already
    // be gone.
    EXPECT_FALSE(tabs->quickActionMenu()->isVisible()) << "the support group replaces it";
    EXPECT_TRUE(tabs->supportMenu()->labelsShown());
    snap("home_support_group");
    tabs->supportMenu()
        ->findChild<QAbstractButton *>(QStringLiteral("FloatingMenuAction_support_menu_chat"))
        ->click();
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QLatin1String(routes::kSupportChat); }));
    support_chat::SupportChatWindow *window = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] { return (window = chatWindow()) != nullptr; }));
    EXPECT_TRUE(pagesWaitFor([&] { return !window->notifier().messages().isEmpty(); }));
}

} // namespace
} // namespace tovra::test
