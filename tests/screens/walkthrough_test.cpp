/*
 * Builds the walkthrough screen through the route table, as navigation would, and checks its
 * buttons, page dots, analytics, first frame and text layout. The fixture sets the translations,
 * the size scale and the two navigators before it builds the view, since all of them are shared by
 * the process. The navigators run on a recording navigation, so a click ends up as a line in
 * `calls`. A case creates its analytics log just before the actions it watches, and drains the
 * event loop before it reads results.
 */
#include "core/i18n.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/login_navigator_impl.h"
#include "features/authentication/navigation/register_navigator_impl.h"
#include "features/authentication/onboarding_fakes.h"
#include "screens/walkthrough/walkthrough_animation.h"
#include "screens/walkthrough/walkthrough_bottom_view.h"
#include "screens/walkthrough/walkthrough_dots.h"
#include "screens/walkthrough/walkthrough_pages.h"
#include "screens/walkthrough/walkthrough_view.h"
#include "shared/layout/size_config.h"
#include "support/run_task.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/page_controller.h"
#include "widgets/navigation/route_table.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QStyle>

#include <gtest/gtest.h>

#include <memory>

namespace tovra::screens {
namespace {

using ::tovra::test::AnalyticsEventLog;
using ::tovra::test::OnboardingRecordingNavigation;

class WalkthroughTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The real texts, so that the long descriptions wrap as they do for the user.
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        SizeConfig::init(QSizeF(375, 812));
        auto &container = authentication::authenticationInjector();
        // The factory runs when the navigator is first asked for, not here, and it captures the
        // fixture. It must therefore not run after the fixture is gone.
        container.registerLazySingleton<authentication::LoginNavigator>(
            [this] { return std::make_unique<authentication::LoginNavigatorImpl>(m_navigation); });
        container.registerLazySingleton<authentication::RegisterNavigator>([this] {
            return std::make_unique<authentication::RegisterNavigatorImpl>(m_navigation);
        });
        RouteTable table;
        registerWalkthroughPages(table);
        const auto route = table.generateRoute(RouteSettings{QStringLiteral("walkthrough"), {}});
        // The fixture takes ownership of the built widget. The cast gives null for another widget
        // type, and the fatal check below then keeps the test body from running, while TearDown()
        // still does.
        m_view.reset(qobject_cast<WalkthroughView *>(route.build()));
        ASSERT_NE(m_view, nullptr);
        m_view->resize(375, 812);
    }
    void TearDown() override
    {
        // The view goes first, while the navigators its buttons lead to still exist. The
        // navigators are dropped next, because they were built on this fixture's `m_navigation`
        // and would otherwise outlast it in the shared container.
        m_view.reset();
        authentication::authenticationInjector()
            .resetLazySingleton<authentication::LoginNavigator>();
        authentication::authenticationInjector()
            .resetLazySingleton<authentication::RegisterNavigator>();
    }

    // One entry per dot from left to right; a dot counts as filled only when its colour is exactly
    // the theme's primary colour.
    [[nodiscard]] std::vector<bool> filledDots() const
    {
        std::vector<bool> filled;
        for (int i = 0; i < 3; ++i)
            filled.push_back(m_view->bottomView()->dots()->dotColor(i) ==
                             ThemeModel::current().primaryColor);
        return filled;
    }
    // Jumps through the page controller without a drag gesture, then drains events so that the
    // dots and the log are up to date when the case reads them.
    void swipeTo(int page)
    {
        m_view->pageController().jumpToPage(page);
        ::tovra::test::drainEvents();
    }

    // Declared before `m_view`, so it is destroyed after it.
    OnboardingRecordingNavigation m_navigation;
    std::unique_ptr<WalkthroughView> m_view;
};

TEST_F(WalkthroughTest, ButtonsOpenRegistrationWithoutCodeAndLogin)
{
    AnalyticsEventLog log;
    m_view->bottomView()->registerButton()->click();
    m_view->bottomView()->loginButton()->click();
    ::tovra::test::drainEvents();
    // The list is compared in order, so the registration click has to come first.
    EXPECT_EQ(m_navigation.calls,
              (QStringList{QStringLiteral("push /register \"\""), QStringLiteral("push login -")}));
    // One click gives two events, the plain name and the same name with "_v1". The names are
    // matched letter for letter, so they have to be spelt here exactly as the screen sends them.
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("walkthough_signup_view"),
                                       QStringLiteral("walkthough_signup_view_v1"),
                                       QStringLiteral("walkthough_signin_click"),
                                       QStringLiteral("walkthough_signin_click_v1")}));
    EXPECT_EQ(m_view->bottomView()->registerButton()->args().title,
              i18n(QStringLiteral("register")));
}

TEST_F(WalkthroughTest, DotsFillFromTheLeftAndEverySwipeIsRecorded)
{
    m_view->show();
    ::tovra::test::drainEvents();
    EXPECT_EQ(filledDots(), (std::vector<bool>{true, false, false}));

    // Created after the first show, so that the events of the screen's own appearance stay out of
    // the list.
    AnalyticsEventLog log;
    swipeTo(2);
    EXPECT_EQ(m_view->currentPage(), 2);
    // Dots fill up to and including the current page: index 2 fills three, index 1 fills two.
    EXPECT_EQ(filledDots(), (std::vector<bool>{true, true, true}));
    swipeTo(1);
    EXPECT_EQ(filledDots(), (std::vector<bool>{true, true, false}));
    // Going from page 0 straight to page 2 counts as one swipe, so two jumps give two pairs of
    // events.
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("walkthrough_swipe_screen"),
                                       QStringLiteral("walkthrough_swipe_screen_v1"),
                                       QStringLiteral("walkthrough_swipe_screen"),
                                       QStringLiteral("walkthrough_swipe_screen_v1")}));
}

TEST_F(WalkthroughTest, FirstFrameRecordsTheViewOnceAndTellsTheApplication)
{
    AnalyticsEventLog log;
    int loaded = 0;
    // The subscription is identified by the name and `this`. The handler refers to the local
    // counter, so the same pair has to be unsubscribed before the case returns.
    NotificationCenter::subscribe(QStringLiteral("did_finish_load_first_widget"), this,
                                  [&loaded](const QVariant &) { ++loaded; });
    m_view->show();
    ::tovra::test::drainEvents();
    // Hiding and showing again would double both results if they were tied to every show instead
    // of the first one.
    m_view->hide();
    m_view->show();
    ::tovra::test::drainEvents();
    NotificationCenter::unsubscribe(QStringLiteral("did_finish_load_first_widget"), this);
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("walkthrough_view"),
                                       QStringLiteral("walkthrough_view_v1")}));
    EXPECT_EQ(loaded, 1);
}

// The picture grows from nothing in its loop; the first frame a person sees already holds it
// whole: the first page's chart with its green bar, which is the last to grow.
TEST_F(WalkthroughTest, TheFirstFrameShowsTheWholePicture)
{
    // Events are deliberately not drained here: running the loop could let the animation advance
    // and hide an empty first frame.
    m_view->show();
    const auto pictures = m_view->findChildren<WalkthroughAnimation *>();
    WalkthroughAnimation *chart = nullptr;
    for (WalkthroughAnimation *picture : pictures)
        if (picture->number() == 1)
            chart = picture;
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->isVisible());
    // grab() paints the widget at once into a pixmap, in the state it has now.
    const QImage frame = chart->grab().toImage();
    int green = 0;
    // Each comparison adds 0 or 1, so `green` counts the pixels of exactly this colour; blended
    // edge pixels are left out. More than 100 of them means a real bar and not a stray dot.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            green += frame.pixelColor(x, y) == QColor(0x27, 0xAE, 0x60);
    EXPECT_GT(green, 100) << "the first frame shows the chart without its bars";
}

TEST_F(WalkthroughTest, TitlesAndDescriptionsWrapAtNineTenthsOfTheWidthUnclipped)
{
    m_view->show();
    ::tovra::test::drainEvents();
    int descriptions = 0;
    for (QLabel *label : m_view->findChildren<QLabel *>()) {
        // Word wrap is what marks the titles and descriptions among the labels; labels that are
        // not visible are passed over.
        if (!label->wordWrap() || !label->isVisible())
            continue;
        ++descriptions;
        // 375 * 0.9 is 337.5, so with the tolerance of 2 the whole widths 336 to 339 pass.
        EXPECT_NEAR(label->width(), 375 * 0.9, 2) << label->text().toStdString();
        // heightForWidth() is the height the wrapped text needs at this width; a lower label would
        // cut off its last line.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->text().toStdString();
        EXPECT_EQ(label->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }
    // Without this the case would pass with no matching label at all.
    EXPECT_GE(descriptions, 2);
}

// The colours come with the labels' palettes: a style sheet on each would be parsed and matched
// before the first frame of a first start.
TEST_F(WalkthroughTest, TitlesAreInThePrimaryColourAndDescriptionsInSlateWithoutStyleSheets)
{
    m_view->show();
    ::tovra::test::drainEvents();
    const QColor primary = ThemeModel::current().primaryColor;
    QColor slate(105, 120, 150);
    // QColor compares alpha too, so the slate has to take over the primary colour's opacity.
    slate.setAlpha(primary.alpha());
    int texts = 0;
    for (QLabel *label : m_view->findChildren<QLabel *>()) {
        if (!label->wordWrap())
            continue;
        ++texts;
        // The font's pixel size tells a title from a description; any size other than 24 is held
        // to the slate colour.
        const bool title = label->font().pixelSize() == 24;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), title ? primary : slate)
            << label->text().toStdString();
        // Qt wraps a widget's style in QStyleSheetStyle once a style sheet applies to it,
        // including one inherited from a parent, so the class name gives it away.
        EXPECT_FALSE(label->style()->inherits("QStyleSheetStyle")) << label->text().toStdString();
    }
    EXPECT_GE(texts, 2) << "the first page's title and description";
}

} // namespace
} // namespace tovra::screens
