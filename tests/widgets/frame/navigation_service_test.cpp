/*
 * Drives the navigation service by pushing routes, opening overlays, clicking and typing, and
 * checks the route stack, the keyboard focus and the results. The registered pages are labels that
 * show their route name or argument, so a test can read which page was built and with what. A push
 * or show task ends when its route leaves the stack, so a test keeps the task, closes the route
 * and only then waits for the result; tasks of no interest gather in the fixture. Delays of snack
 * bars and sheet actions run on a fake clock moved by hand, while focus, exit animations and
 * launched tasks need the real event loop.
 */
#include "frame_fixture.h"

#include "core/bases/core_change_notifier.h"
#include "core/debug_log.h"
#include "core/launch.h"
#include "platform/api/api_exception.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/dialogs/alert_action_sheet_dailog.h"
#include "widgets/dialogs/exception_dailog.h"
#include "widgets/navigation/no_path_page.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/snack_bar.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/sheets/date_picker_dialog.h"
#include "widgets/sheets/ios_date_picker.h"
#include "widgets/sheets/message_bottom_sheet.h"
#include "widgets/sheets/time_picker_dialog.h"
#include "widgets/theme/palette.h"

#include "core/i18n.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "support/window_clicks.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoroTimer>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace tovra {

namespace {

/// A page that records the argument it was built with.
class FrameRecordingPage final : public QLabel
{
public:
    explicit FrameRecordingPage(QString text) : QLabel(std::move(text)) {}
};

// The key's type is the argument its page takes: void for none, an optional for one that may be
// absent, qint64 for one that must be given. A push by key states this type in code, while a link
// carries its argument in a std::any.
constexpr RouteKey<void> kLoginKey{routes::kLogin};
constexpr RouteKey<void> kMainTabBarKey{routes::kMainTabBar};
constexpr RouteKey<void> kDepositInputKey{routes::kDwDepositInput};
constexpr RouteKey<std::optional<bool>> kOnboardingKey{routes::kOnboarding};
constexpr RouteKey<qint64> kPreOrderKey{routes::kDwDepositPreOrder};

} // namespace

class NavigationServiceTest : public test::FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        for (const char *name :
             {routes::kMainTabBar, routes::kLogin, routes::kTradingConfirm, routes::kWatchList,
              routes::kBuySellConfirm, routes::kDwDepositInput}) {
            // The name is captured by value because the builder runs long after this loop variable
            // has gone. One builder serves all six pages without an argument.
            m_nav->routeTable().registerPage(RouteKey<void>(name), [name] {
                return new FrameRecordingPage(QString::fromLatin1(name));
            });
        }
        m_nav->routeTable().registerPage(kOnboardingKey, [](const std::optional<bool> &) {
            return new FrameRecordingPage(QString::fromLatin1(routes::kOnboarding));
        });
        // The label shows the amount, which lets a test see that the argument reached the builder.
        m_nav->routeTable().registerPage(kPreOrderKey, [](qint64 amount) {
            return new FrameRecordingPage(QString::number(amount));
        });
    }

    /// Pushes without waiting for the route's result.
    void go(const char *name, std::any argument = {})
    {
        m_pending.push_back(m_nav->pushLink(QString::fromLatin1(name), std::move(argument)));
    }
    // Lists the carried names from the bottom route to the top one, with "-" for a route that has
    // none, so a whole stack can be compared in one check.
    QStringList names() const
    {
        QStringList result;
        for (int i = 0; i < m_nav->routeCount(); ++i)
            result << m_nav->routeName(i).value_or(QStringLiteral("-"));
        return result;
    }

    std::vector<QCoro::Task<std::any>> m_pending;
};

TEST_F(NavigationServiceTest, PopToPathStopsOnTheCarriedNameOnly)
{
    go(routes::kMainTabBar);
    go(routes::kTradingConfirm); // carries "buy_sell_confirm"
    go(routes::kWatchList);      // carries no name
    go(routes::kDwDepositInput);
    EXPECT_EQ(names(), (QStringList{"main_tab_bar", "buy_sell_confirm", "-", "/dw/deposit_input"}));

    // The match is on the name a route carries, not on the link it was pushed with. The watch list
    // is on the stack but carries no name, so the removal passes it and "buy_sell_confirm" too,
    // and ends at the bottom page.
    m_nav->popToPath(QString::fromLatin1(routes::kWatchList));
    EXPECT_EQ(names(), (QStringList{"main_tab_bar"})) << "a page without a name is passed over";

    go(routes::kTradingConfirm);
    go(routes::kWatchList);
    // The same call with a name that is carried stops there and keeps that route.
    m_nav->popToPath(QStringLiteral("buy_sell_confirm"));
    EXPECT_EQ(names(), (QStringList{"main_tab_bar", "buy_sell_confirm"}));
    m_nav->popToRoot();
    EXPECT_EQ(names(), (QStringList{"main_tab_bar"}));
}

TEST_F(NavigationServiceTest, PopToAnyPathPassesOverOverlaysWithListedNames)
{
    go(routes::kMainTabBar);
    go(routes::kLogin);
    auto dialog = m_nav->showConfirmDialog(QStringLiteral("Q"));
    m_nav->showLoading();
    // Takes the loading overlay, the dialog and the login page off in one call: four routes become
    // one.
    m_nav->popToAnyPath({QStringLiteral("main_tab_bar")});
    EXPECT_EQ(names(), (QStringList{"main_tab_bar"}));
    // The dialog was removed without an answer, and its task still finishes, with false.
    EXPECT_FALSE(test::runTask(std::move(dialog)));
}

TEST_F(NavigationServiceTest, PushAndRemoveUntilKeepsTheEndRouteAndWhatIsBelow)
{
    go(routes::kLogin);
    go(routes::kMainTabBar);
    go(routes::kDwDepositInput);
    // The end route is kept, so only the deposit page goes before the new page is put on top.
    m_pending.push_back(
        m_nav->pushAndRemoveUntil(kOnboardingKey, true, QStringLiteral("main_tab_bar")));
    EXPECT_EQ(names(), (QStringList{"login", "main_tab_bar", "/onboarding"}));
    // Without an end route all three routes go, and the new page is the only one left.
    m_pending.push_back(m_nav->pushAndRemoveUntil(kLoginKey));
    EXPECT_EQ(names(), (QStringList{"login"}));
}

// The window always has a page: the last one popped, or a removal until a route that is not there,
// returns to the root the app names (and without one the last page stays).
TEST_F(NavigationServiceTest, TheWindowIsNeverLeftWithoutAPage)
{
    go(routes::kDwDepositInput);
    m_nav->pop();
    EXPECT_EQ(names(), (QStringList{"/dw/deposit_input"}));

    QString root = QStringLiteral("login");
    // The root is asked for through a function at the moment it is needed. Changing `root` later
    // therefore changes the answer without another call to setRootRoute.
    m_nav->setRootRoute([&root] { return root; });
    m_nav->showLoading();
    m_nav->pop();
    EXPECT_EQ(names(), (QStringList{"/dw/deposit_input"})) << "an overlay on top goes first";
    m_nav->pop();
    EXPECT_EQ(names(), (QStringList{"login"}));
    // The root has to be on screen, not merely on the stack.
    ASSERT_NE(top<QLabel>(), nullptr);
    EXPECT_TRUE(top<QLabel>()->isVisible());

    root = QStringLiteral("main_tab_bar");
    go(routes::kDwDepositInput);
    m_pending.push_back(
        m_nav->pushAndRemoveUntil(kOnboardingKey, true, QStringLiteral("/not_below")));
    // The deposit page and the login root are both gone. What lies beneath the new page is the
    // name `root` holds now, main_tab_bar.
    EXPECT_EQ(names(), (QStringList{"main_tab_bar", "/onboarding"}));
    m_pending.push_back(m_nav->pushAndRemoveUntilOrNull(kOnboardingKey, std::nullopt,
                                                        QStringLiteral("/not_below"), {}));
    EXPECT_EQ(names(), (QStringList{"main_tab_bar", "/onboarding"}));
    m_nav->pop();
    // The widget is remembered because a root built anew would carry the same name; only the
    // pointer tells the two apart.
    QWidget *rootPage = m_nav->routeWidget(0);
    m_nav->pop();
    EXPECT_EQ(names(), (QStringList{"main_tab_bar"}));
    EXPECT_EQ(m_nav->routeWidget(0), rootPage) << "the root alone stays as it is";
}

TEST_F(NavigationServiceTest, CanPopOnlyWithAPageBelowTheTopOne)
{
    // The stack is empty here, and that too counts as nothing to go back to.
    EXPECT_FALSE(m_nav->canPop());
    go(routes::kLogin);
    EXPECT_FALSE(m_nav->canPop()) << "the only page has nowhere to go back to";
    m_nav->showLoading();
    EXPECT_FALSE(m_nav->canPop()) << "an overlay is no page to go back to";
    m_nav->hideLoading();
    go(routes::kMainTabBar);
    EXPECT_TRUE(m_nav->canPop());
    // The push removes both earlier pages, so a single page is left and the answer turns back to
    // false.
    m_pending.push_back(m_nav->pushAndRemoveUntil(kLoginKey));
    EXPECT_FALSE(m_nav->canPop());
}

TEST_F(NavigationServiceTest, PushedRouteResultArrivesAfterItsPop)
{
    go(routes::kMainTabBar);
    auto result = m_nav->push(kPreOrderKey, 500000);
    auto *page = top<QLabel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(), QStringLiteral("500000"));
    // The value given to pop becomes the result of the route's task, held in a std::any; the cast
    // below has to name its exact type, QString.
    m_nav->pop(QStringLiteral("done"));
    // Waiting is possible only now. Before the pop the task had nothing to finish it.
    EXPECT_EQ(std::any_cast<QString>(test::runTask(std::move(result))), QStringLiteral("done"));
}

// A name from outside (a notification's link) whose argument its page does not take still
// shows a page: the missing-route one, whose back returns.
TEST_F(NavigationServiceTest, ALinkWithAnArgumentItsPageDoesNotTakeShowsTheMissingRoutePage)
{
    go(routes::kLogin);
    // The text is a valid number, but the page takes a qint64 and the string is not converted.
    go(routes::kDwDepositPreOrder, QStringLiteral("500000"));
    auto *page = top<NoPathPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(), QStringLiteral("No path for /dw/deposit_pre_order"));
    // A std::any keeps the exact type it is given, and a plain 5 would travel as an int, hence the
    // explicit qint64.
    go(routes::kDwDepositPreOrder, qint64(5));
    EXPECT_EQ(top<QLabel>()->text(), QStringLiteral("5")) << "the right argument builds the page";
}

TEST_F(NavigationServiceTest, RoutesWithoutAPageShowTheNoPathPage)
{
    struct Case
    {
        // An empty name and an absent one are told apart: the first leaves nothing after "for ",
        // the second is written as "null".
        std::optional<QString> name;
        QString text;
    };
    const Case cases[] = {
        {QStringLiteral("web_view"), QStringLiteral("No path for web_view")},
        {QString::fromLatin1(routes::kQuiz),
         QStringLiteral("No path for /quiz")}, // no page registered yet
        {QString(), QStringLiteral("No path for ")},
        {std::nullopt, QStringLiteral("No path for null")},
    };
    for (const Case &c : cases) {
        // The route is generated and built without being pushed, so the page has no other owner
        // and the test has to delete it.
        const GeneratedRoute route = m_nav->routeTable().generateRoute(RouteSettings{c.name, {}});
        std::unique_ptr<QWidget> page(route.build());
        auto *noPath = qobject_cast<NoPathPage *>(page.get());
        ASSERT_NE(noPath, nullptr);
        EXPECT_EQ(noPath->text(), c.text);
    }
}

TEST_F(NavigationServiceTest, TheDesktopWaysBackTakeTheAppBarsBackAndCloseOnlyDismissibleOverlays)
{
    go(routes::kMainTabBar);
    go("/quiz"); // no page: the stand-in page's back leads out
    test::drainEvents();
    ASSERT_EQ(m_nav->routeCount(), 2);
    QTest::keyClick(m_host.get(), Qt::Key_Left, Qt::AltModifier);
    test::drainEvents();
    EXPECT_EQ(names(), (QStringList{"main_tab_bar"})) << "Alt+Left pressed the page's back";

    // This back handler only counts and does not pop, like a page that refuses to be left.
    int refused = 0;
    auto *guarded = new TovraAppBar({.onBack = [&refused] { ++refused; }});
    m_pending.push_back(m_nav->pushPage(guarded));
    test::drainEvents();
    // Sent to the page by hand. A plain pop would bring the route count down to 1, while running
    // the page's own handler leaves it at 2 and raises the counter.
    QMouseEvent back(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::BackButton,
                     Qt::BackButton, Qt::NoModifier);
    QCoreApplication::sendEvent(guarded, &back);
    EXPECT_EQ(refused, 1) << "the mouse's back runs the page's own back";
    EXPECT_EQ(m_nav->routeCount(), 2) << "which refused to pop";

    m_pending.push_back(m_nav->modalBottomPage(new QLabel(QStringLiteral("sheet"))));
    test::drainEvents();
    QTest::keyClick(m_host.get(), Qt::Key_Escape);
    test::drainEvents();
    EXPECT_EQ(m_nav->routeCount(), 2) << "Esc closed the sheet";
    // The action is empty, so pressing it would not close the dialog either; the pop at the end of
    // the test removes it.
    m_nav->showSimpleAlertDialog(QStringLiteral("t"), QStringLiteral("c"), QStringLiteral("OK"),
                                 [] {});
    test::drainEvents();
    QTest::keyClick(m_host.get(), Qt::Key_Escape);
    test::drainEvents();
    EXPECT_EQ(m_nav->routeCount(), 3) << "a dialog that only its action closes stays";
    m_nav->pop();
}

TEST_F(NavigationServiceTest, HideLoadingClosesOnlyALoadingOverlayStillShown)
{
    go(routes::kMainTabBar);
    go(routes::kLogin);
    m_nav->showLoading();
    m_nav->showLoading();
    m_nav->hideLoading();
    // Each show adds an overlay of its own and each hide takes one away, so overlapping operations
    // keep the overlay up until the last one ends.
    EXPECT_EQ(m_nav->loadingCount(), 1) << "two shows and one hide leave one overlay";
    m_nav->hideLoading();

    m_nav->showLoading();
    tapOutside(); // the user closes the overlay
    EXPECT_EQ(m_nav->loadingCount(), 0);
    // No loading overlay is left, so this must do nothing; a plain pop at this point would take
    // the login page.
    m_nav->hideLoading(); // the operation's paired hide
    EXPECT_EQ(names(), (QStringList{"main_tab_bar", "login"})) << "the user's page stays";

    auto dialog = m_nav->showConfirmDialog(QStringLiteral("Q"));
    m_nav->hideLoading();
    // Two pages and the dialog make three routes. The dialog on top is not mistaken for a loading
    // overlay.
    EXPECT_EQ(m_nav->routeCount(), 3) << "nor does it close a dialog";
    m_nav->pop();
    EXPECT_FALSE(test::runTask(std::move(dialog)));
}

TEST_F(NavigationServiceTest, DefaultSnackBarIsGreenForOneSecondAndIsARoute)
{
    // The clock is replaced before the bar is shown, so the bar's time runs on it and passes only
    // through advance().
    test::FakeClock clock;
    go(routes::kMainTabBar);
    m_nav->showSnackBar(QStringLiteral("Đã lưu"));
    auto *bar = top<SnackBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->backgroundColor().rgba(), 0xFF27AE60u);
    EXPECT_TRUE(bar->hasDefaultIcon());
    EXPECT_EQ(bar->geometry().top(), 0);
    // 999 ms leaves the bar in place and one more closes it, which pins the duration at exactly
    // 1000 ms.
    clock.advance(std::chrono::milliseconds(999));
    EXPECT_EQ(m_nav->routeCount(), 2);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(names(), (QStringList{"main_tab_bar"}));

    m_nav->showSnackBar(QStringLiteral("x"));
    m_nav->pop(); // a pop meanwhile closes the bar, not the page
    EXPECT_EQ(names(), (QStringList{"main_tab_bar"}));
}

// The bar takes no tap meant for the screen beneath: a button it lies over takes its click
// through the window. A vertical swipe over the bar still dismisses it.
TEST_F(NavigationServiceTest, ASnackBarLetsATapThroughAndASwipeDismissesIt)
{
    // The fake clock is not advanced in this test, so the bar cannot time out while the real
    // window is being waited for.
    test::FakeClock clock;
    auto *page = new QWidget;
    auto *skip = new QPushButton(QStringLiteral("Bỏ qua"), page);
    skip->setGeometry(250, 4, 110, 36);
    int skipped = 0;
    QObject::connect(skip, &QPushButton::clicked, [&] { ++skipped; });
    m_pending.push_back(m_nav->pushPage(page));
    // The clicks go through the native window, which has to be on screen before they can be
    // delivered.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));

    m_nav->showSnackBar(QStringLiteral("Đã gửi lại mã thành công"));
    auto *bar = top<SnackBar>();
    ASSERT_NE(bar, nullptr);
    // The check that gives the test its meaning: unless the bar covers the whole button, a click
    // that arrives proves nothing.
    ASSERT_TRUE(bar->geometry().contains(skip->geometry())) << "the bar does not cover the button";
    QWindow *window = m_host->windowHandle();
    ASSERT_TRUE(test::waitForTapToLand(*skip, skip->rect().center()));
    // Sent to the window and not to the button, so that Qt chooses the receiving widget as it does
    // for a real click. A click sent to the button directly would bypass the bar.
    QTest::mouseClick(window, Qt::LeftButton, {}, test::windowPointOf(*skip));
    EXPECT_EQ(skipped, 1) << "the snack bar swallowed the click";
    ASSERT_EQ(top<SnackBar>(), bar);

    // The swipe starts at x = 40, clear of the button that begins at x = 250, and goes 30 px up.
    // The counter staying at 1 afterwards confirms that it pressed nothing.
    const QPoint from(40, bar->height() / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from - QPoint(0, 30));
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 30));
    EXPECT_EQ(top<SnackBar>(), nullptr) << "the swipe did not dismiss the bar";
    EXPECT_EQ(skipped, 1);
}

// A refusal's snack bar is red with the error mark, not the success tick, and stays to be read.
TEST_F(NavigationServiceTest, AnErrorSnackBarIsRedWithItsMarkAndStaysToBeRead)
{
    test::FakeClock clock;
    go(routes::kMainTabBar);
    showErrorSnackBar(*m_nav, QStringLiteral("Không dán được nội dung này"));
    auto *bar = top<SnackBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->backgroundColor().rgba(), palette::kLoss);
    EXPECT_FALSE(bar->hasDefaultIcon());
    // 2999 ms and then one more: the error bar stays for 3000 ms, three times as long as the
    // default one.
    clock.advance(std::chrono::milliseconds(2999));
    EXPECT_EQ(m_nav->routeCount(), 2);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(names(), (QStringList{"main_tab_bar"}));
}

TEST_F(NavigationServiceTest, CopyShowsTheSnackBarThroughTheInstalledPresenter)
{
    // The notifier is not given the navigation service; the two meet only through the presenter
    // installed here.
    m_nav->installSnackBarPresenter();
    CoreChangeNotifier notifier;
    test::runTask(notifier.copy(QStringLiteral("mã"), QStringLiteral("ABC123")));
    auto *bar = top<SnackBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->message(), i18n(QStringLiteral("copy_title"),
                                   {{QStringLiteral("title"), QStringLiteral("mã")}}));
    // The presenter is static state of the notifier class and would outlast this test, so it is
    // replaced by an empty one.
    CoreChangeNotifier::setSnackBarPresenter({});
}

TEST_F(NavigationServiceTest, ActionSheetEntryRunsTwoHundredMillisecondsAfterTheSheetClosed)
{
    test::FakeClock clock;
    int ran = 0;
    // Starts as true, so the later check passes only if the entry has run and found the sheet
    // closed.
    bool sheetVisibleWhenRun = true;
    // The entry runs after the sheet has closed and may find it deleted; the guarded pointer is
    // null by then and can still be tested.
    QPointer<QWidget> sheet;
    const AlerActionSheetAction take{[&] {
                                         ++ran;
                                         sheetVisibleWhenRun = sheet && sheet->isVisible();
                                     },
                                     QStringLiteral("Chụp ảnh"), true, false};
    // Adds 100, so that a wrong run of the cancel action shows up as a number the other entry
    // could not produce.
    const AlerActionSheetAction cancel{[&] { ran += 100; }, QStringLiteral("Hủy")};
    m_nav->showAlertActionSheetDailog({take}, cancel);
    auto *dialog = top<AlertActionSheetDailog>();
    ASSERT_NE(dialog, nullptr);
    sheet = dialog;
    // One entry and the cancel action give two buttons, with the entry in front.
    ASSERT_EQ(dialog->buttons().size(), 2u);
    dialog->buttons().front()->click();
    // The sheet leaves the stack with the click itself; only the entry's action waits, and it runs
    // at 199 + 1 = 200 ms.
    EXPECT_EQ(m_nav->routeCount(), 0);
    EXPECT_EQ(ran, 0);
    clock.advance(std::chrono::milliseconds(199));
    EXPECT_EQ(ran, 0);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(sheetVisibleWhenRun);

    m_nav->showAlertActionSheetDailog({take}, cancel);
    tapOutside();
    // Well past the 200 ms delay, so an action that was merely waiting would have run by now.
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(ran, 1) << "an outside tap runs nothing";
}

TEST_F(NavigationServiceTest, MessageBottomSheetDefaultsAndDelayedAction)
{
    test::FakeClock clock;
    m_nav->showMessageBottomSheet(QStringLiteral("Vui lòng xác thực tài khoản"));
    auto *sheet = top<MessageBottomSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->appBar()->title(), QStringLiteral("Thông báo"));
    EXPECT_EQ(sheet->button()->text(), QStringLiteral("Đã hiểu"));
    EXPECT_NE(sheet->appBar()->divider(), nullptr);
    // With no action given, the button just closes the sheet.
    sheet->button()->click();
    EXPECT_EQ(m_nav->routeCount(), 0);

    int ran = 0;
    m_nav->showMessageBottomSheet(QStringLiteral("m"), std::nullopt, std::nullopt, [&] { ++ran; });
    top<MessageBottomSheet>()->button()->click();
    // The same delay as for the action sheet: nothing at 199 ms, the action at 200 ms, once the
    // sheet is gone.
    clock.advance(std::chrono::milliseconds(199));
    EXPECT_EQ(ran, 0);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(ran, 1);
}

TEST_F(NavigationServiceTest, BottomSheetAppBarCloseButtonClosesTheSheet)
{
    auto *content = new BottomSheetAppBar(QStringLiteral("Lọc"), std::nullopt, nullptr, false);
    // The false passed as the last argument leaves the divider out; the message sheet above has
    // one.
    EXPECT_EQ(content->divider(), nullptr);
    auto result = m_nav->modalBottomPage(content);
    qobject_cast<QToolButton *>(content->leading())->click();
    EXPECT_EQ(m_nav->routeCount(), 0);
    // Closing by the app bar's button is no choice, so the sheet's result is empty.
    EXPECT_FALSE(test::runTask(std::move(result)).has_value());
}

/// A page with a field and a button, pushed on `navigation`.
struct KeyboardPage
{
    // The initialisers of the field and the button run before this body, so both exist when they
    // are given their parent.
    explicit KeyboardPage(NavigationService &navigation) : page(new QWidget)
    {
        field->setParent(page);
        field->setGeometry(10, 10, 200, 30);
        button->setParent(page);
        button->setGeometry(10, 60, 200, 30);
        // The handler keeps the address of this struct, so the struct must not be copied or moved
        // and has to stay alive while the button can be clicked.
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        // Pushed last, with its children in place: a child added to a parent that is already
        // visible stays hidden until it is shown itself.
        pushed = navigation.pushPage(page);
    }
    QWidget *page;
    QCoro::Task<std::any> pushed;
    QLineEdit *field = new QLineEdit;
    QPushButton *button = new QPushButton(QStringLiteral("Sửa"));
    int clicks = 0;
};

/// A sheet with a close button above its name field, as the list sheets are built.
QWidget *nameSheet(QLineEdit **name)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // The button comes first and can take the focus too. A rule that gave the focus to the first
    // widget would pick it instead of the field, and the focus checks would fail.
    column->addWidget(new QPushButton(QStringLiteral("Huỷ")));
    *name = new QLineEdit;
    // The layout makes the field a child of the sheet, so the caller's pointer is good only as
    // long as the sheet lives.
    column->addWidget(*name);
    return content;
}

/// Types where the focus is, as the keyboard does.
void typeIntoFocus(const QString &keys)
{
    // A fatal check in a helper leaves only the helper: the calling test goes on and fails at its
    // own check of the text.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), keys);
}

// An open sheet holds the keyboard: its first field has the focus, no key reaches the page
// beneath (a Space does not press the page's button), and once it closes the focus is back
// where it was. A page pushed over the sheet has the keyboard until it goes; the loading
// overlay leaves the keyboard where it is.
TEST_F(NavigationServiceTest, AnOpenSheetHoldsTheKeyboardAndGivesItBackOnClosing)
{
    KeyboardPage beneath(*m_nav);
    m_host->activateWindow();
    // Focus exists only in an active window. Without this wait focusWidget() could still be null
    // and the test would fail for an unrelated reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
    beneath.button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), beneath.button);

    QLineEdit *name = nullptr;
    auto result = m_nav->modalBottomPage(nameSheet(&name));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), name) << "the sheet's first field has no focus";
    typeIntoFocus(QStringLiteral("Ngan hang"));
    // Addressed straight to the button under the sheet, so this shows that keys are held back even
    // from a widget that is named directly, and not only because the focus is elsewhere.
    QTest::keyClick(beneath.button, Qt::Key_Space); // a key sent to the page all the same
    QTest::keyClicks(beneath.field, QStringLiteral("x"));
    EXPECT_EQ(name->text(), QStringLiteral("Ngan hang"));
    EXPECT_EQ(beneath.clicks, 0) << "a key reached the page beneath";
    EXPECT_TRUE(beneath.field->text().isEmpty()) << "a key reached the page beneath";
    EXPECT_TRUE(name->hasFocus());

    auto *over = new QLineEdit;
    m_pending.push_back(m_nav->pushPage(over));
    QCoreApplication::processEvents();
    // The sheet is still open one route below, yet it must not take the focus or the keys from the
    // page above it.
    over->setFocus();
    typeIntoFocus(QStringLiteral("12"));
    EXPECT_EQ(over->text(), QStringLiteral("12")) << "the page over the sheet has no keyboard";
    m_nav->pop();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), name) << "the sheet has not the keyboard again";

    m_nav->pop();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), beneath.button);
    // The same key that was held back before now presses the button. The count is 1 because the
    // earlier press did not get through.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(beneath.clicks, 1);

    // The field has the focus before the overlay appears, and the typed digit has to arrive there
    // without the focus being set again.
    beneath.field->setFocus();
    m_nav->showLoading();
    QCoreApplication::processEvents();
    typeIntoFocus(QStringLiteral("1"));
    EXPECT_EQ(beneath.field->text(), QStringLiteral("1")) << "the loading overlay took the keys";
    m_nav->hideLoading();
}

// A dialog over a sheet holds the keyboard; closed, the sheet has it again. A dialog without a
// field takes the keyboard itself.
TEST_F(NavigationServiceTest, ADialogOverASheetHoldsTheKeyboardUntilItCloses)
{
    KeyboardPage beneath(*m_nav);
    m_host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
    beneath.button->setFocus();
    QLineEdit *name = nullptr;
    auto sheet = m_nav->modalBottomPage(nameSheet(&name));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), name);

    auto confirm = m_nav->showConfirmDialog(QStringLiteral("Xoá danh mục?"));
    QCoreApplication::processEvents();
    // Sent to the sheet's field by name, as the page's widgets were in the sheet test: with a
    // dialog on top, the sheet is the one held back.
    QTest::keyClicks(name, QStringLiteral("abc"));
    EXPECT_TRUE(name->text().isEmpty()) << "the sheet beneath the dialog took keys";
    m_nav->pop();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), name);
    typeIntoFocus(QStringLiteral("abc"));
    EXPECT_EQ(name->text(), QStringLiteral("abc"));
    // Closes the sheet itself. The focus goes back through both levels, dialog to sheet and sheet
    // to page, ending at the button that had it first.
    m_nav->pop();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), beneath.button);
}

// A sheet holds the keyboard of its own window only, and only while that window is shown: a
// sheet left open in another window, hidden or gone, takes no key typed in a new one.
TEST_F(NavigationServiceTest, ASheetLeftOpenInAnotherWindowTakesNoKeys)
{
    QLineEdit *name = nullptr;
    auto left = m_nav->modalBottomPage(nameSheet(&name));
    QCoreApplication::processEvents();

    // The sheet in the fixture's window stays open through both rounds. The first round has that
    // window shown beside the new one, the second has it hidden.
    for (const bool hideTheFirst : {false, true}) {
        SCOPED_TRACE(hideTheFirst ? "the first window hidden" : "the first window shown");
        if (hideTheFirst)
            m_host->hide();
        auto window = std::make_unique<QWidget>();
        window->resize(375, 812);
        // A second service with its own host, so the two route stacks share nothing but the
        // application's keyboard handling.
        NavigationService navigation;
        navigation.setHost(window.get());
        navigation.setAnimationsEnabled(false);
        KeyboardPage page(navigation);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        page.field->setFocus();
        typeIntoFocus(QStringLiteral("Tovra"));
        EXPECT_EQ(page.field->text(), QStringLiteral("Tovra"));
        navigation.setHost(nullptr);
    }
    // The last round left the fixture's window hidden, so it is shown again before the test ends.
    m_host->show();
}

TEST_F(NavigationServiceTest, ASheetWhoseContentGrowsTakesItsNewHeightAtTheBottom)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(new QLabel(QStringLiteral("title")));
    auto *extra = new QLabel(QStringLiteral("picker"));
    extra->setFixedHeight(200);
    // A hidden widget takes no room in a layout, so the sheet opens at its smaller height.
    extra->hide();
    column->addWidget(extra);
    auto result = m_nav->modalBottomPage(content);
    const int closedHeight = content->height();
    extra->show();
    // Showing the label only posts a layout request; delivering the posted events lets the sheet
    // take its new height at once.
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(content->height(), closedHeight + 200);
    // QRect::bottom() is top + height - 1, so a sheet that touches the lower edge ends at the
    // host's height less one: 811 in a window 812 high.
    EXPECT_EQ(content->geometry().bottom(), m_host->height() - 1);
    EXPECT_LE(extra->geometry().bottom(), content->height() - 1); // nothing cut off below
    m_nav->pop();
}

TEST_F(NavigationServiceTest, DraggingASheetDownFarEnoughClosesIt)
{
    auto result = m_nav->modalBottomPage(new MessageBottomSheet(QStringLiteral("m")));
    // The route's widget is the barrier and the sheet is its content. The drag is sent to the
    // barrier, in the barrier's coordinates.
    auto *barrier = qobject_cast<ModalBarrier *>(m_nav->routeWidget(0));
    ASSERT_NE(barrier, nullptr);
    // Ten pixels below the sheet's upper edge, so the press lands on the sheet and not on the area
    // outside it, where a tap would close it.
    const QPoint start(180, barrier->content()->geometry().top() + 10);
    // The last argument names the buttons still held down, so it is the left button for the press
    // and the move, and none for the release.
    const auto send = [barrier](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, barrier->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(barrier, &event);
    };
    struct Case
    {
        int drag;
        bool closes;
    };
    // The short drag comes first because it leaves the sheet open for the second round. After the
    // long one the route is gone and the barrier can no longer be used.
    for (const Case c : {Case{20, false}, Case{300, true}}) {
        const QPoint end = start + QPoint(0, c.drag);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::NoButton);
        EXPECT_EQ(m_nav->routeCount(), c.closes ? 0 : 1) << c.drag;
    }
    EXPECT_FALSE(test::runTask(std::move(result)).has_value());
}

TEST_F(NavigationServiceTest, DesktopPickersBoundsAndResults)
{
    // Fixes today as 10 May 2026. The earliest date, not given in the first call, is expected on 1
    // January 1926, a hundred years before that year.
    test::FakeClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch());
    auto date = m_nav->openDatePicker(QDate(2000, 1, 2), QDate(2026, 5, 10));
    auto *dateDialog = top<DatePickerDialog>();
    ASSERT_NE(dateDialog, nullptr);
    EXPECT_EQ(dateDialog->calendar()->minimumDate(), QDate(1926, 1, 1));
    EXPECT_EQ(dateDialog->calendar()->maximumDate(), QDate(2026, 5, 10));
    // The month and weekdays speak the application's language, whatever the system's is.
    ASSERT_TRUE(loadTranslations(u"vi"_qs));
    // Opened on top of the first dialog, which stays open. The outside tap below closes only this
    // one, so `dateDialog` can still be confirmed afterwards.
    auto vietnamese = m_nav->openDatePicker(QDate(2000, 1, 2), QDate(2026, 5, 10));
    // QCalendarWidget has no accessor for its month button, so it is found by the object name that
    // Qt gives it.
    auto *month = top<DatePickerDialog>()->calendar()->findChild<QToolButton *>(
        QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    // The chosen date is 2 January, hence month 1.
    EXPECT_EQ(month->text(), QLocale(QLocale::Vietnamese).standaloneMonthName(1));
    tapOutside();
    EXPECT_EQ(test::runTask(std::move(vietnamese)), std::nullopt);
    dateDialog->okButton()->click();
    EXPECT_EQ(test::runTask(std::move(date)), QDate(2000, 1, 2));

    // The third argument replaces the default lower bound. Closing by an outside tap gives no
    // date, although one was preselected.
    auto cancelled = m_nav->openDatePicker(QDate(2020, 1, 1), QDate(2026, 1, 1), QDate(2019, 6, 1));
    EXPECT_EQ(top<DatePickerDialog>()->calendar()->minimumDate(), QDate(2019, 6, 1));
    tapOutside();
    EXPECT_EQ(test::runTask(std::move(cancelled)), std::nullopt);

    const QDateTime initial(QDate(2026, 5, 10), QTime(8, 30, 45));
    // The second time is 09:30:45, an hour after the first. If it were used as a bound, the
    // minimum below could not be midnight.
    auto time = m_nav->openTimePicker(initial, initial.addSecs(3600));
    auto *timeDialog = top<TimePickerDialog>();
    ASSERT_NE(timeDialog, nullptr);
    EXPECT_EQ(timeDialog->timeEdit()->minimumTime(), QTime(0, 0)); // the earliest time is ignored
    timeDialog->okButton()->click();
    // The initial 08:30:45 comes back as 08:30:00: the picker's result drops the seconds.
    EXPECT_EQ(test::runTask(std::move(time)), QTime(8, 30));
}

TEST_F(NavigationServiceTest, PagesPushedByPageCarryNoNameUnlessGivenOne)
{
    go(routes::kMainTabBar);
    m_pending.push_back(m_nav->pushPage(new QLabel(QStringLiteral("a"))));
    m_pending.push_back(m_nav->presentPage(new QLabel(QStringLiteral("b"))));
    EXPECT_EQ(names(), (QStringList{"main_tab_bar", "-", "-"}));
    // "-" is only how names() writes a missing name. No route carries it, so the removal goes down
    // to the bottom page.
    m_nav->popToPath(QStringLiteral("-"));
    EXPECT_EQ(names(), (QStringList{"main_tab_bar"}));

    // A page of the caller's own under a name can be popped to by that name.
    m_pending.push_back(
        m_nav->pushNamedPage(new QLabel(QStringLiteral("c")), QStringLiteral("totp_success")));
    m_pending.push_back(m_nav->pushPage(new QLabel(QStringLiteral("d"))));
    EXPECT_EQ(names(), (QStringList{"main_tab_bar", "totp_success", "-"}));
    m_nav->popToPath(QStringLiteral("totp_success"));
    EXPECT_EQ(names(), (QStringList{"main_tab_bar", "totp_success"}));
}

TEST_F(NavigationServiceTest, ReplacingAndRemovingPushes)
{
    go(routes::kLogin);
    // This task is kept apart from the others because its result is checked once the page has been
    // replaced.
    auto replaced = m_nav->push(kDepositInputKey);
    m_pending.push_back(m_nav->pushReplacement(kMainTabBarKey));
    EXPECT_EQ(names(), (QStringList{"login", "main_tab_bar"}));
    // A replaced page counts as closed without a value, so whoever waits for it goes on with an
    // empty result.
    EXPECT_FALSE(test::runTask(std::move(replaced)).has_value());

    go(routes::kDwDepositInput);
    go(routes::kWatchList);
    // No route is called "nothing", so the list of further names decides where to stop: the watch
    // list and the deposit page go, while main_tab_bar stays. With an empty list the same call
    // falls back to the root.
    m_pending.push_back(m_nav->pushAndRemoveUntilOrNull(
        kOnboardingKey, true, QStringLiteral("nothing"), {QStringLiteral("main_tab_bar")}));
    EXPECT_EQ(names(), (QStringList{"login", "main_tab_bar", "/onboarding"}));
}

TEST_F(NavigationServiceTest, ExceptionDialogRecordsAllButBackendErrors)
{
    QStringList lines;
    // The sink writes into a local list by reference, so the previous one has to be put back
    // before this test returns.
    const LogSink previous = setLogSink([&](const QString &line) { lines << line; });
    // An ApiException stands for an answer from the backend. It gets its dialog but no ERROR line,
    // while the runtime_error after it is recorded exactly once.
    m_nav->showExceptionDialog(
        std::make_exception_ptr(ApiException(QStringLiteral("Số dư không đủ"), 400)));
    EXPECT_TRUE(lines.filter(QStringLiteral("ERROR")).isEmpty());
    m_nav->showExceptionDialog(std::make_exception_ptr(std::runtime_error("disk full")));
    setLogSink(previous);
    EXPECT_EQ(lines.filter(QStringLiteral("disk full")).size(), 1);
    EXPECT_EQ(m_nav->routeCount(), 2) << "every failure shows its own dialog";
}

// A start-up load that fails before the application is mounted shows its dialog over the first
// page.
TEST_F(NavigationServiceTest, ExceptionDialogBeforeMountingOpensOverTheFirstPage)
{
    NavigationService early;
    early.setAnimationsEnabled(false);
    early.routeTable().registerPage(
        kLoginKey, [] { return new FrameRecordingPage(QString::fromLatin1(routes::kLogin)); });
    // Without a host, pop and showLoading throw; this call must not. The failure is kept back, so
    // the stack stays empty until there is a page to show it over.
    early.showExceptionDialog(QStringLiteral("Mất kết nối"));
    EXPECT_EQ(early.routeCount(), 0);
    early.setHost(m_host.get());
    // Pushing the first page brings the waiting dialog with it: one push gives two routes, with
    // the page below and the dialog above.
    m_pending.push_back(early.push(kLoginKey));
    ASSERT_EQ(early.routeCount(), 2);
    EXPECT_EQ(early.routeKind(0), RouteKind::Page);
    EXPECT_EQ(early.routeKind(1), RouteKind::Dialog);
    early.setHost(nullptr);
}

TEST_F(NavigationServiceTest, DatePickerSheetSelectsTheInitialValueWhenUntouched)
{
    const QDateTime initial(QDate(1995, 8, 20), QTime(0, 0));
    std::optional<QDateTime> selected;
    auto *picker = new IosDatePicker(initial, std::nullopt, std::nullopt,
                                     [&](QDateTime value) { selected = value; });
    auto result = m_nav->modalBottomPage(picker);
    // Done is pressed without touching the picker. The value reaches the caller twice, through the
    // callback and as the result of the sheet's task.
    picker->doneButton()->click();
    EXPECT_EQ(selected, initial);
    EXPECT_EQ(m_nav->routeCount(), 0);
    EXPECT_EQ(std::any_cast<QDateTime>(test::runTask(std::move(result))), initial);
}

TEST_F(NavigationServiceTest, AnimatedRoutesLeaveTheStackAtOnceAndTheWindowAfterTheirExit)
{
    m_nav->setAnimationsEnabled(true);
    go(routes::kMainTabBar);
    m_pending.push_back(m_nav->presentPage(new QLabel(QStringLiteral("sheet-like page"))));
    // Both widgets are looked up while they are on the stack, since after the pops no index leads
    // to them. The guarded pointers then show when they are really deleted.
    const QPointer<QWidget> presented = m_nav->routeWidget(1);
    m_nav->showLoading();
    const QPointer<QWidget> loading = m_nav->routeWidget(2);
    m_nav->hideLoading();
    m_nav->pop();
    // The stack is right straight away, whether or not the leaving widgets are still being
    // animated.
    EXPECT_EQ(names(), (QStringList{"main_tab_bar"}));
    // The exit animations take a few hundred milliseconds; a loaded machine may need longer.
    for (int waited = 0; waited < 5000 && (presented || loading); waited += 50) {
        // Polls in steps of 50 ms for at most 5 seconds, and stops as soon as both widgets are
        // deleted.
        test::runTask(test::sleepFor(50));
        test::drainEvents();
    }
    EXPECT_TRUE(presented.isNull());
    EXPECT_TRUE(loading.isNull());
}

TEST_F(NavigationServiceTest, EveryOperationFailsBeforeTheNavigatorIsMounted)
{
    NavigationService unmounted;
    EXPECT_THROW(unmounted.pop(), std::logic_error);
    EXPECT_THROW(unmounted.showLoading(), std::logic_error);
    // The call and the wait are checked as one expression, so the error counts whether push throws
    // it at once or its task hands it on.
    EXPECT_THROW(test::runTask(unmounted.push(kLoginKey)), std::logic_error);
}

// First landing: the terms update, the education introduction and the tour come one after another
// in the order they were asked, never stacked.
TEST_F(NavigationServiceTest, OverlayWaitersRunOneAtATimeAfterTheOpenDialogs)
{
    QStringList ran;
    m_nav->afterOverlays(nullptr, [&ran] { ran << QStringLiteral("at once"); });
    EXPECT_EQ(ran, QStringList{QStringLiteral("at once")}) << "nothing open: no wait";

    m_nav->showMessageDialog(QStringLiteral("terms"));
    // This waiter opens a dialog of its own, so those behind it have to wait again and not just
    // for the terms dialog.
    m_nav->afterOverlays(nullptr, [this, &ran] {
        ran << QStringLiteral("education");
        m_nav->showMessageDialog(QStringLiteral("education"));
    });
    // The first argument ties a waiter to an object. This one is destroyed before its turn comes,
    // so its step is dropped and does not block the ones behind it.
    auto gone = std::make_unique<QObject>();
    m_nav->afterOverlays(gone.get(), [&ran] { ran << QStringLiteral("closed screen"); });
    QObject tour;
    m_nav->afterOverlays(&tour, [&ran] { ran << QStringLiteral("tour"); });
    gone.reset();
    // Events are processed before the check, to show that the waiters are really held back and not
    // merely queued for the next turn of the loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran.size(), 1) << "the terms dialog is still open";

    m_nav->pop();
    QCoreApplication::processEvents();
    // One closed dialog lets a single waiter run. The tour still waits, because the education
    // dialog is open by now.
    EXPECT_EQ(ran.last(), QStringLiteral("education"));
    EXPECT_EQ(m_nav->routeKind(m_nav->routeCount() - 1), RouteKind::Dialog);

    m_nav->pop();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("at once"), QStringLiteral("education"),
                                QStringLiteral("tour")}));
}

namespace {

QCoro::Task<> failLater(bool handled)
{
    try {
        // The pause makes the failure happen after launch() has returned, from the event loop, and
        // leaves time to delete the starting object first.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("Máy chủ không trả lời");
    } catch (const std::runtime_error &) {
        // With `handled` the error ends here and the task finishes normally; otherwise the same
        // exception goes on to whoever holds the task.
        if (!handled)
            throw;
    }
}

} // namespace

// A task a page's control launched and that fails says why; one its caller handles, one started
// outside the window and one whose page has gone are only recorded.
TEST_F(NavigationServiceTest, ALaunchedTaskThatFailsShowsWhyWhereAPageStartedIt)
{
    auto *page = new QWidget;
    auto *button = new QPushButton(QStringLiteral("Gửi"), page);
    auto *handledButton = new QPushButton(QStringLiteral("Thử"), page);
    QObject outside;
    // launch() is given the button that started the task. Since it sits on a shown page, the
    // failure has a place to be displayed.
    QObject::connect(button, &QPushButton::clicked, button,
                     [button] { launch(button, failLater(false)); });
    QObject::connect(handledButton, &QPushButton::clicked, handledButton,
                     [handledButton] { launch(handledButton, failLater(true)); });
    m_pending.push_back(m_nav->pushPage(page));

    QStringList lines;
    const LogSink previous = setLogSink([&](const QString &line) { lines << line; });
    button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<ExceptionDailog>() != nullptr; }, 2000));
    EXPECT_EQ(top<ExceptionDailog>()->descriptionText(), QStringLiteral("Máy chủ không trả lời"));
    // Closed before the next part, so the later check that no dialog is open is not met by this
    // one.
    top<ExceptionDailog>()->closeButton()->click();

    handledButton->click();
    launch(&outside, failLater(false));
    auto *gone = new QObject(page);
    launch(gone, failLater(false));
    // Deleted before the event loop has run again, so the task is still in its 1 ms pause and
    // fails with its starting object gone.
    delete gone;
    // Gives the three tasks, each due after about 1 ms, time to end while the sink is still in
    // place.
    QTest::qWait(50);
    setLogSink(previous);
    EXPECT_EQ(top<ExceptionDailog>(), nullptr);
    EXPECT_EQ(m_nav->routeCount(), 1);
    // One line each comes from the unhandled button task, the outside object and the deleted one,
    // which makes 3; the handled task adds none.
    EXPECT_EQ(lines.filter(QStringLiteral("Máy chủ không trả lời")).size(), 3)
        << "each failure is recorded once: " << lines.join(u'\n').toStdString();
}

} // namespace tovra
