/*
 * Shows the home screen over the scripted fakes and checks which widgets appear, what they say and
 * which pixels the page paints. On top of the holder's fixture, the set-up loads Vietnamese texts,
 * fixes the size configuration and registers a navigator in the screen injector. The screen makes
 * its own holder through makeBloc(), so events go in through home.bloc() and not through the
 * fixture's send(), which serves m_bloc. Work started by an event or a tap is let run with
 * drainEvents() before the widgets are read.
 */
#include "home_test_fakes.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "screens/home/home_first_time_user.h"
#include "screens/home/home_grid_buttons.h"
#include "screens/home/home_header.h"
#include "screens/home/home_screen.h"
#include "screens/home/home_shortcut.h"
#include "screens/screen_injector.h"
#include "shared/layout/size_config.h"
#include "widgets/animation/carousel_slider_widget.h"
#include "widgets/theme/home_bg_gradient.h"
#include "widgets/theme/theme_model.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace tovra::screens {
namespace {

class HomeScreenTest : public HomeBlocFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, as it installs the cache and the default carousel that the screen's
        // holder works with.
        HomeBlocFixture::SetUp();
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        SizeConfig::init(QSizeF(375, 812));
        // The factory runs when the navigator is first asked for and captures this fixture, so the
        // registration must be gone before the fixture is. TearDown removes it.
        screenInjector().registerLazySingleton<HomeNavigator>(
            [this] { return std::make_unique<HomeTestNavigator>(m_script); });
    }
    void TearDown() override
    {
        // The screen goes first, while the navigator and the cache it was built over are still in
        // place.
        m_screen.reset();
        screenInjector().unregister<HomeNavigator>();
        HomeBlocFixture::TearDown();
    }

    HomeScreen &openHome(const account::UserInfoV2 &user,
                         std::function<QWidget *(QWidget *)> contestBackground = {})
    {
        // Set before the screen is made, because the holder reads the application's user from
        // here.
        m_appUser = user;
        // The new screen is built before the assignment destroys the old one, so a test that opens
        // the home twice has both for a moment.
        m_screen = std::make_unique<HomeScreen>(HomeScreen::Args{
            .createBloc = [this] { return makeBloc(); },
            .totalAssets = [](QWidget *) { return new QLabel(QStringLiteral("total assets")); },
            .contestBackground = std::move(contestBackground),
        });
        m_screen->resize(390, 844);
        m_screen->show();
        test::drainEvents(10);
        return *m_screen;
    }

    static QString countText(const HomeFirstTimeUser *card)
    {
        return card->findChild<QLabel *>(QStringLiteral("HomeFirstTimeCount"))->text();
    }
    static int tickedRows(const HomeFirstTimeUser *card)
    {
        int ticked = 0;
        // A label without the property gives an invalid variant, which reads as false, so labels
        // that are not checklist rows add nothing.
        for (const QLabel *label : card->findChildren<QLabel *>())
            ticked += label->property("ticked").toBool() ? 1 : 0;
        return ticked;
    }

    std::unique_ptr<HomeScreen> m_screen;
};

TEST_F(HomeScreenTest, TheSkeletonCoversTheHomeUntilTheHolderHasLoaded)
{
    test::FakeClock clock;
    // Keeps the load waiting at the savings plans, so the screen can be examined halfway through
    // it.
    m_script.slowSavings = true;
    m_script.carousel = homeTestCarousel(0);
    HomeScreen &home =
        openHome(homeTestUser(account::EkycStatus::incomplete, FirstTimeUserStep::ekyc));
    EXPECT_TRUE(home.isContentShown()) << "the user-document step ends the loading state";
    EXPECT_FALSE(home.skeleton()->isVisible());
    ASSERT_NE(home.header(), nullptr);
    EXPECT_NE(home.header()->searchBox(), nullptr);
    EXPECT_NE(qobject_cast<CarouselSliderWidget *>(home.campaignBlock()), nullptr)
        << "the waiting carousel";

    // Lets the plans arrive. The load then ends with a carousel total of 0, and the waiting
    // carousel is taken away.
    clock.advance(std::chrono::milliseconds(kHomeTestSavingsMs));
    test::drainEvents(10);
    EXPECT_EQ(home.campaignBlock(), nullptr) << "no campaigns: nothing";
}

// The page's own background, whole or one area of it repainted across the footer's edge, is
// the brand gradient across with the scaffold colour fading in over the lowest third.
TEST_F(HomeScreenTest, TheBackgroundIsTheGradientWithTheFooterFade)
{
    HomeScreen &home =
        openHome(homeTestUser(account::EkycStatus::incomplete, FirstTimeUserStep::ekyc));
    const QSize size = home.size();
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&expected);
        painter.fillRect(expected.rect(), homeBgGradient(size.width()));
        // For the height of 844 this is 562, which leaves the lowest 282 rows to the fade.
        const int top = size.height() * 2 / 3;
        const QColor scaffold = ThemeModel::current().scaffoldBackgroundColor;
        QColor clear = scaffold;
        // The scaffold colour at zero opacity, so that only the opacity changes along the fade and
        // no other hue mixes in.
        clear.setAlpha(0);
        QLinearGradient fade(0, top, 0, size.height());
        fade.setColorAt(0, clear);
        fade.setColorAt(1, scaffold);
        painter.fillRect(QRect(0, top, size.width(), size.height() - top), fade);
    }
    // The second area runs from row 522 to row 611 and so crosses the edge at 562. A fade laid out
    // from the repainted area instead of the whole page would show up as a difference.
    for (const QRect area :
         {QRect(QPoint(), size), QRect(30, size.height() * 2 / 3 - 40, 200, 90)}) {
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        // Black marks what was not painted: a gap in the drawing then differs from the expected
        // colours.
        drawn.fill(Qt::black);
        // The target offset equals the area's corner, which keeps each pixel at its place in the
        // page. The empty flags leave out the child widgets, so just the page's own painting is
        // compared.
        static_cast<QWidget &>(home).render(&drawn, area.topLeft(), QRegion(area),
                                            QWidget::RenderFlags());
        int largest = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
                largest =
                    std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
            }
        // The largest difference of a single colour channel in the area decides, so one wrong
        // pixel is enough to fail. One level is allowed for rounding.
        EXPECT_LE(largest, 1) << area.y();
    }
}

// The contest's picture lies over the gradient of the upper two thirds. It is still art: drawn
// once into the page's background, not again under each change above it.
TEST_F(HomeScreenTest, TheContestsPictureIsDrawnOnceOverTheGradient)
{
    // Stands in for the contest's picture: half-transparent red over its upper half, so the
    // gradient must show through, and a count of its paint events.
    class HalfRed final : public QWidget
    {
    public:
        using QWidget::QWidget;
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            ++paints;
            QPainter(this).fillRect(QRect(0, 0, width(), height() / 2), QColor(255, 0, 0, 128));
        }
    };
    HalfRed *contest = nullptr;
    HomeScreen &home =
        openHome(homeTestUser(account::EkycStatus::incomplete, FirstTimeUserStep::ekyc),
                 [&contest](QWidget *parent) { return contest = new HalfRed(parent); });
    ASSERT_NE(contest, nullptr);
    const QSize size = home.size();
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
    // Child widgets are left out of this rendering, so red in the result must come from the page's
    // own background and not from the picture's widget.
    static_cast<QWidget &>(home).render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&expected);
        painter.fillRect(expected.rect(), homeBgGradient(size.width()));
        // The picture covers the upper two thirds and colours half of itself, which makes one
        // third of the page: 281 of 844 rows.
        painter.fillRect(QRect(0, 0, size.width(), size.height() / 3), QColor(255, 0, 0, 128));
    }
    // The first two points lie within the red third, at opposite corners. The last, at half
    // height, lies below it and must show the bare gradient.
    for (const QPoint at : {QPoint(5, 5), QPoint(size.width() - 5, size.height() / 3 - 5),
                            QPoint(size.width() / 2, size.height() / 2)}) {
        const QRgb a = drawn.pixel(at), b = expected.pixel(at);
        EXPECT_LE(std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))}),
                  2)
            << at.x() << "," << at.y();
    }
    const int paints = contest->paints;
    EXPECT_GE(paints, 1);
    // The same small area is repainted in two ways: update() schedules it for the event loop, and
    // render() draws it straight away. Neither may raise the count.
    home.update(QRect(10, 10, 50, 50));
    static_cast<QWidget &>(home).render(&drawn, QPoint(), QRegion(QRect(10, 10, 50, 50)),
                                        QWidget::RenderFlags());
    test::drainEvents(10);
    EXPECT_EQ(contest->paints, paints) << "a change over it does not draw the picture again";
}

TEST_F(HomeScreenTest, TheFirstTimeCardFollowsTheStepAndGivesWayToTheTotalAssets)
{
    HomeScreen &home =
        openHome(homeTestUser(account::EkycStatus::pending, FirstTimeUserStep::ekyc));
    HomeFirstTimeUser *card = home.firstTimeUser();
    ASSERT_NE(card, nullptr);
    // The load has already written deposit for this pending user, but the card keeps to the step
    // the user came with.
    EXPECT_EQ(countText(card), QStringLiteral("1/4"));
    // Taken as a share of the maximum, so the check does not depend on the bar's range: one part
    // of four gives 25.
    EXPECT_EQ(card->findChild<QProgressBar *>()->value() * 100 /
                  card->findChild<QProgressBar *>()->maximum(),
              25);
    EXPECT_EQ(tickedRows(card), 1);
    EXPECT_TRUE(card->findChild<QLabel *>(QStringLiteral("HomeFirstTimeNext"))
                    ->text()
                    .contains(QStringLiteral("Xác thực tài khoản")));

    // The held user is still pending, so the reload fetches this one.
    m_script.fetchedUser = homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::trade);
    home.bloc().add(HomeReloadEvent{});
    test::drainEvents(10);
    EXPECT_EQ(home.firstTimeUser(), card) << "the card is updated in place";
    EXPECT_EQ(countText(card), QStringLiteral("3/4"));
    EXPECT_EQ(tickedRows(card), 3);
    EXPECT_TRUE(card->findChild<QLabel *>(QStringLiteral("HomeFirstTimeNext"))
                    ->text()
                    .contains(QStringLiteral("Mua cổ phiếu đầu tiên")));

    // The user is verified by now, but their user step is 0, which does not count as a trade. The
    // next reload therefore fetches once more and finds done.
    m_script.fetchedUser.firstTimeStep = FirstTimeUserStep::done;
    home.bloc().add(HomeReloadEvent{});
    test::drainEvents(10);
    EXPECT_EQ(home.firstTimeUser(), nullptr);
    ASSERT_NE(home.totalAssets(), nullptr);
    EXPECT_TRUE(home.totalAssets()->isVisibleTo(&home));
}

TEST_F(HomeScreenTest, TheBannerLeadsToTheStepAndTheToggleOpensTheChecklist)
{
    HomeScreen &home =
        openHome(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::deposit));
    HomeFirstTimeUser *card = home.firstTimeUser();
    ASSERT_NE(card, nullptr);
    card->findChild<QPushButton *>(QStringLiteral("HomeFirstTimeBanner"))->click();
    // The banner's tap is handled after the click returns, so events must run before the list is
    // read. The toggle below changes the card during the click itself.
    test::drainEvents(5);
    EXPECT_EQ(m_script.opened, QStringList{QStringLiteral("deposit")});

    EXPECT_FALSE(card->checklistExpanded());
    card->findChild<QAbstractButton *>(QStringLiteral("HomeFirstTimeToggle"))->click();
    EXPECT_TRUE(card->checklistExpanded());
}

TEST_F(HomeScreenTest, TheGiftShowsTheAwardsTotalOnlyWhenNotZero)
{
    HomeScreen &home =
        openHome(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::done, 9));
    HomeGridButtons *grid = home.gridButtons();
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_DOUBLE_EQ(grid->cellAspectRatio(), 1.0);
    EXPECT_EQ(grid->gift()->markText(), QString());
    promotion::AwardsResponse awards;
    awards.total = 3;
    m_script.awards.add(awards);
    EXPECT_EQ(grid->gift()->markText(), QStringLiteral("3"));
    awards.total = 0;
    m_script.awards.add(awards);
    EXPECT_EQ(grid->gift()->markText(), QString());

    // The last total was 0, so this also shows that the gift opens the awards without a mark.
    grid->gift()->click();
    test::drainEvents(5);
    EXPECT_EQ(m_script.opened, QStringList{QStringLiteral("award")});
}

// The savings chip shows the plan's yearly rate in whole percent as the plans last loaded give
// it: after a pull down it follows a new rate, and 6.5 % reads "6%/năm", never "6,5%/năm".
TEST_F(HomeScreenTest, TheSavingsChipFollowsTheLoadedPlansInWholePercent)
{
    using saving_product::SavingRateConfig;
    // The rate is a static member, shared by the whole process, hence the copy of its value.
    const double compiled = SavingRateConfig::fixedInterestRate;
    SavingRateConfig::fixedInterestRate = 6;
    HomeScreen &home =
        openHome(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::done, 9));
    // The pull below is sent to the native window, which has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
    HomeShortcut *savings = home.gridButtons()->savings();
    EXPECT_EQ(savings->markText(), QStringLiteral("6%/năm"));
    // Twelve moves of 25 pixels, 16 ms apart, make a drag of 300 pixels. The events go to the
    // window, so Qt passes them to whichever widget lies under the pointer.
    const auto pullDown = [&home] {
        QWindow *window = home.windowHandle();
        const QPoint from(home.width() / 2, 200);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 12; ++step) {
            QTest::mouseMove(window, from + QPoint(0, 25 * step));
            QTest::qWait(16);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 300));
        test::drainEvents(20);
    };
    // The text goes from 6 to 7 and back to 6, so an old text cannot pass for a new one. 6.5
    // giving 6 shows that the fraction is cut off and not rounded up.
    for (const auto &[rate, shown] : {std::pair{7.2, "7%/năm"}, std::pair{6.5, "6%/năm"}}) {
        // The fake savings plans set no rate, so the test changes it before the pull as a load
        // would.
        SavingRateConfig::fixedInterestRate = rate;
        pullDown();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return savings->markText() == QString::fromUtf8(shown); }, 3000))
            << rate << " shows " << savings->markText().toStdString();
        QTest::qWait(700);
    }
    SavingRateConfig::fixedInterestRate = compiled;
}

TEST_F(HomeScreenTest, EveryShortcutLabelShowsWholeOnItsLineInBothLanguages)
{
    for (const char *language : {"en", "vi"}) {
        SCOPED_TRACE(language);
        // Loaded before the home is opened, so that the labels are made in this language.
        ASSERT_TRUE(loadTranslations(QString::fromLatin1(language)));
        HomeScreen &home =
            openHome(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::done, 9));
        const auto shortcuts = home.gridButtons()->findChildren<HomeShortcut *>();
        // Without this, a grid with no shortcuts would pass the loop below unchecked.
        ASSERT_FALSE(shortcuts.isEmpty());
        for (const HomeShortcut *shortcut : shortcuts) {
            const QString &label = shortcut->args().label;
            // Measured in the shortcut's own label font, with 4 pixels of its width kept free.
            EXPECT_LE(QFontMetrics(shortcut->labelFont()).horizontalAdvance(label),
                      shortcut->width() - 4)
                << label.toStdString();
        }
    }
}

} // namespace
} // namespace tovra::screens
