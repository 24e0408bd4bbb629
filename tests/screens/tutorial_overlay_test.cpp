/*
 * Runs the home and search tours over a 375 by 812 window and checks the hole, the hint card, the
 * step index and the two callbacks. The tour cases place keyed targets first, create an overlay on
 * the window, wait for it to show, then tap or move widgets and read the geometry back. The
 * expected rectangles are worked out by hand from the target rectangles, so a change to the
 * overlay's shift, hole size or card gap has to be carried into them. The host's `finished` list
 * and `tourEnds` counter tell a step that was finished from a tour that merely ended.
 */
#include "core/i18n.h"
#include "screens/tutorial/center_aware.h"
#include "screens/tutorial/center_notifier.h"
#include "screens/tutorial/hint_popup.h"
#include "screens/tutorial/search_tutorial_overlay.h"
#include "screens/tutorial/tutorial_overlay.h"
#include "shared/layout/size_config.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tovra::screens {
namespace {

/// A window with tour targets placed at fixed spots.
struct TourHost
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QStringList finished;
    int tourEnds = 0;

    TourHost()
    {
        // The layout scale and the window get the same size, so the pixel values written in the
        // cases hold without conversion.
        SizeConfig::init(QSizeF(375, 812));
        window->resize(375, 812);
    }
    // The geometry is in window coordinates, and the wrapped widget is an empty one because the
    // cases depend only on the wrapper's rectangle. The wrapper is returned so that a case can
    // move or delete it.
    CenterAware *target(const CenterTargetKey &key, QRect geometry)
    {
        auto *wrapper = new CenterAware(key, new QWidget, window.get());
        wrapper->setGeometry(geometry);
        return wrapper;
    }
    /// Shows the window and lets the tour's start delay run out.
    void showAndStart(const SpotlightOverlay *overlay)
    {
        window->show();
        // The 5000 ms are an upper bound, as the wait ends once the overlay shows. A failed ASSERT
        // leaves only this helper; the calling case runs on.
        ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->isShowing(); }, 5000));
    }
    // The callback writes into this host, so the host has to stay alive for as long as the overlay
    // may call it. Names are kept in the order the steps finish.
    SpotlightOverlay::OnFinish onFinish()
    {
        return [this](const CenterTargetKey &key) { finished << key.name; };
    }
    // A counter instead of a flag, so that a tour reported as ended twice would show up as 2.
    std::function<void()> onTourEnd()
    {
        return [this] { ++tourEnds; };
    }
};

void tapAt(QWidget *widget, QPoint at)
{
    // The point is in the widget's own coordinates and the click is sent straight to that widget,
    // with no search for what lies under the pointer. Events queued by the click are handled
    // before the caller reads the new state.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// The first argument appends the ekyc step and the second puts the watch list in front. Vectors
// compare element by element, so the order of the steps is checked too.
TEST(TutorialOverlay, StepsDependOnVerificationAndWatchListFlag)
{
    using Keys = std::vector<CenterTargetKey>;
    EXPECT_EQ(TutorialOverlay::stepsFor(false, false),
              (Keys{CenterKey::market(), CenterKey::portfolio()}));
    EXPECT_EQ(TutorialOverlay::stepsFor(true, false),
              (Keys{CenterKey::market(), CenterKey::portfolio(), CenterKey::ekyc()}));
    EXPECT_EQ(TutorialOverlay::stepsFor(true, true),
              (Keys{CenterKey::watchList(), CenterKey::market(), CenterKey::portfolio(),
                    CenterKey::ekyc()}));
}

TEST(TutorialOverlay, HoleSurroundsTheTargetAndTheCardStaysInsideTheHost)
{
    TourHost host;
    host.target(CenterKey::market(), QRect(60, 100, 40, 40));     // centre (80, 120)
    host.target(CenterKey::portfolio(), QRect(300, 740, 40, 40)); // centre (320, 760)
    auto *overlay = new TutorialOverlay(
        host.window.get(), {.onFinish = host.onFinish(), .onTourEnd = host.onTourEnd()});
    host.showAndStart(overlay);

    ASSERT_TRUE(overlay->isShowing());
    ASSERT_TRUE(overlay->holeRect());
    // The target's centre (80, 120) becomes (80, 130); half of 80 on each side gives left 40 and
    // top 90.
    EXPECT_EQ(*overlay->holeRect(), QRectF(40, 90, 80, 80)); // centre moved down by 10
    const QRect card = overlay->hintPopup()->geometry();
    EXPECT_TRUE(host.window->rect().contains(card));
    // The hole ends at 170 and the gap is 16, so the card starts at 186.
    EXPECT_EQ(card.top(), 90 + 80 + 16); // below the hole
    EXPECT_EQ(card.width(), HintPopup::kMaxWidth);
    EXPECT_EQ(card.left(), (375 - HintPopup::kMaxWidth) / 2);
    // Taps inside the hole go through to the target.
    EXPECT_FALSE(overlay->mask().contains(QPoint(80, 130)));
    EXPECT_TRUE(overlay->mask().contains(QPoint(10, 10)));

    // The card's button: the next step, then the finished step's key.
    tapAt(overlay->hintPopup(), overlay->hintPopup()->buttonRect().center());
    EXPECT_EQ(host.finished, QStringList{CenterKey::market().name});
    EXPECT_EQ(overlay->index(), 1);
    ASSERT_TRUE(overlay->holeRect());
    // The centre (320, 760) moves down to (320, 770), so the hole starts at 280 and 730.
    EXPECT_EQ(*overlay->holeRect(), QRectF(280, 730, 80, 80));
    // Near the bottom the card goes above the hole.
    const QRect above = overlay->hintPopup()->geometry();
    // QRect::bottom() is top + height - 1, hence the + 1. Below the hole the card would start at
    // 730 + 80 + 16 = 826, outside the 812 high window; above it, the card ends at 714.
    EXPECT_EQ(above.bottom() + 1, 730 - 16);
    EXPECT_TRUE(host.window->rect().contains(above));

    // A tap beside the hole on the last step of the home tour ends it without finishing a step.
    tapAt(overlay, QPoint(10, 10));
    EXPECT_EQ(host.tourEnds, 1);
    EXPECT_EQ(host.finished, QStringList{CenterKey::market().name});
    EXPECT_FALSE(overlay->isShowing());
}

// What reaches the screen, not what the widgets would draw now: the next hole shows the page
// bright and the old one dimmed without the pointer passing over either, also where the page
// beneath is a bar filling its own background (as the tab bar does); once the tour ends, the
// whole page is bright again.
TEST(TutorialOverlay, TheScreenFollowsTheHoleAtOnce)
{
    TourHost host;
    // With an opaque white background an undimmed pixel is exactly white, so any other colour
    // means that the layer covers it.
    const auto whiteFilled = [](QWidget *widget) {
        widget->setAutoFillBackground(true);
        QPalette colours = widget->palette();
        colours.setColor(QPalette::Window, Qt::white);
        widget->setPalette(colours);
    };
    whiteFilled(host.window.get());
    auto *bar = new QWidget(host.window.get());
    bar->setGeometry(0, 700, 375, 112);
    whiteFilled(bar);
    host.target(CenterKey::market(), QRect(60, 100, 40, 40));
    auto *inBar = new CenterAware(CenterKey::portfolio(), new QWidget, bar);
    // This geometry is relative to the bar, which starts at y 700: the target's centre is (320,
    // 740) in the window, and the hole spans 280 to 360 across and 710 to 790 down.
    inBar->setGeometry(300, 20, 40, 40);
    auto *overlay = new TutorialOverlay(host.window.get(), {});
    host.showAndStart(overlay);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window.get()));
    // Waits 50 ms for pending repaints and then reads the window's pixels from the screen, because
    // grabbing the widget would paint it afresh and hide a missing repaint. The image is indexed
    // with window coordinates, which fits a device pixel ratio of 1.
    const auto shown = [&](QPoint at) {
        QTest::qWait(50);
        return host.window->screen()->grabWindow(host.window->winId()).toImage().pixelColor(at);
    };
    const QPoint first(80, 130);
    const QPoint next(320, 740);
    EXPECT_EQ(shown(first), QColor(Qt::white));
    EXPECT_NE(shown(next), QColor(Qt::white));

    // The click goes to the native window, so the button's centre has to be mapped from the card
    // to the window. Qt then finds the widget under the point itself, as it does for a real
    // pointer.
    const QPoint button =
        overlay->hintPopup()->mapTo(host.window.get(), overlay->hintPopup()->buttonRect().center());
    QTest::mouseClick(host.window->windowHandle(), Qt::LeftButton, {}, button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay->index() == 1; }));
    EXPECT_EQ(shown(next), QColor(Qt::white)) << "the new hole is dark";
    EXPECT_NE(shown(first), QColor(Qt::white)) << "the old hole is not dimmed";
    // (20, 720) lies in the bar but left of the hole, which starts at x 280.
    EXPECT_NE(shown(QPoint(20, 720)), QColor(Qt::white)) << "the bar beside the hole is not dimmed";

    // A tap beside the hole on the last step ends the tour.
    QTest::mouseClick(host.window->windowHandle(), Qt::LeftButton, {}, QPoint(20, 720));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay->isShowing(); }));
    EXPECT_EQ(shown(QPoint(20, 720)), QColor(Qt::white)) << "the bar stays dimmed";
    EXPECT_EQ(shown(first), QColor(Qt::white));
}

TEST(TutorialOverlay, MovingTheTargetMovesTheHole)
{
    TourHost host;
    auto *market = host.target(CenterKey::market(), QRect(60, 100, 40, 40));
    host.target(CenterKey::portfolio(), QRect(300, 740, 40, 40));
    auto *overlay = new TutorialOverlay(host.window.get(), {});
    host.showAndStart(overlay);
    // The new centre is (180, 320), and the shift of 10 puts the hole's centre at (180, 330). The
    // wait allows the overlay to follow in a later turn of the event loop.
    market->move(160, 300);
    ASSERT_TRUE(QTest::qWaitFor([overlay] {
        return overlay->holeRect() && overlay->holeRect()->center() == QPointF(180, 330);
    }));
    EXPECT_EQ(overlay->holeRect()->center(), QPointF(180, 330));
    // The card follows as well: centre 330, half the hole 40 and the gap 16 give a top of 386.
    EXPECT_EQ(overlay->hintPopup()->geometry().top(), 330 + 40 + 16);
}

// The home's first-time card is built before it is put into its page: moving the page later
// still moves the hole.
TEST(TutorialOverlay, ATargetBuiltBeforeItsPageFollowsThePage)
{
    TourHost host;
    auto *card = new QWidget;
    // At this point the card has no parent, so the wrapper cannot know the page it will end up in.
    auto *wrapper = new CenterAware(CenterKey::market(), new QWidget, card);
    wrapper->setGeometry(0, 0, 40, 40);
    auto *page = new QWidget(host.window.get());
    page->setGeometry(60, 100, 200, 200);
    card->setParent(page);
    card->setGeometry(0, 0, 100, 100);
    host.target(CenterKey::portfolio(), QRect(300, 740, 40, 40));
    auto *overlay = new TutorialOverlay(host.window.get(), {});
    host.showAndStart(overlay);
    // Only the page moves; the wrapper keeps its place within the card and gets no move event of
    // its own. Its centre goes from (80, 120) to (180, 320) in the window.
    page->move(160, 300);
    ASSERT_TRUE(QTest::qWaitFor([overlay] {
        return overlay->holeRect() && overlay->holeRect()->center() == QPointF(180, 330);
    }));
    EXPECT_EQ(overlay->holeRect()->center(), QPointF(180, 330));
}

TEST(TutorialOverlay, AStepWithoutTargetShowsThePlainLayerAndATapMovesOn)
{
    TourHost host;
    host.target(CenterKey::portfolio(), QRect(300, 740, 40, 40));
    // The steps are market, portfolio and ekyc, and only portfolio has a target here, so the first
    // and the last step show no hole.
    auto *overlay = new TutorialOverlay(
        host.window.get(),
        {.ekycIncomplete = true, .onFinish = host.onFinish(), .onTourEnd = host.onTourEnd()});
    host.showAndStart(overlay);
    EXPECT_FALSE(overlay->holeRect());
    EXPECT_FALSE(overlay->hintPopup()->isVisible());
    tapAt(overlay, QPoint(100, 100));
    EXPECT_EQ(overlay->index(), 1);
    EXPECT_TRUE(overlay->holeRect());
    tapAt(overlay, QPoint(10, 10));
    // The first-time-user card has no wrapper either: one tap ends the tour, finishing nothing.
    EXPECT_EQ(overlay->index(), 2);
    tapAt(overlay, QPoint(100, 100));
    EXPECT_EQ(host.tourEnds, 1);
    EXPECT_TRUE(host.finished.isEmpty());
}

TEST(TutorialOverlay, VerificationCardButtonFinishesWithItsKey)
{
    TourHost host;
    host.target(CenterKey::market(), QRect(60, 100, 40, 40));
    host.target(CenterKey::portfolio(), QRect(300, 740, 40, 40));
    host.target(CenterKey::ekyc(), QRect(20, 300, 335, 120)); // centre (187.5, 360)
    auto *overlay = new TutorialOverlay(
        host.window.get(),
        {.ekycIncomplete = true, .onFinish = host.onFinish(), .onTourEnd = host.onTourEnd()});
    host.showAndStart(overlay);
    // Two taps beside the hole pass over market and portfolio without finishing them, which is why
    // only the ekyc key is recorded at the end.
    tapAt(overlay, QPoint(10, 10));
    tapAt(overlay, QPoint(10, 10));
    ASSERT_EQ(overlay->index(), 2);
    ASSERT_TRUE(overlay->holeRect());
    // The hole does not take the target's 335 by 120: it is 124 high and 124 * 2.9 = 359.6 wide,
    // and its centre lies 8 above the target's 360, where the market hole lies 10 below its
    // target's centre.
    EXPECT_DOUBLE_EQ(overlay->holeRect()->height(), 124);
    EXPECT_DOUBLE_EQ(overlay->holeRect()->width(), 124 * 2.9);
    EXPECT_DOUBLE_EQ(overlay->holeRect()->center().y(), 352);
    tapAt(overlay->hintPopup(), overlay->hintPopup()->buttonRect().center());
    EXPECT_EQ(host.finished, QStringList{CenterKey::ekyc().name});
    EXPECT_EQ(host.tourEnds, 1);
}

TEST(SearchTutorialOverlay, BarrierTapFinishesTheStepLikeTheButton)
{
    TourHost host;
    host.target(SearchCenterKey::home(), QRect(100, 60, 40, 40)); // centre (120, 80)
    host.target(SearchCenterKey::portfolio(), QRect(200, 60, 40, 40));
    auto *overlay = new SearchTutorialOverlay(
        host.window.get(), {SearchCenterKey::home(), SearchCenterKey::portfolio()}, host.onFinish(),
        host.onTourEnd());
    host.showAndStart(overlay);
    ASSERT_TRUE(overlay->holeRect());
    // Here the hole is the 40 by 40 square around the centre (120, 80), without the downward shift
    // of the home tour.
    EXPECT_EQ(*overlay->holeRect(), QRectF(100, 60, 40, 40));
    // Both sides go through the same lookup, so the check holds in whatever language is loaded.
    EXPECT_EQ(overlay->hintPopup()->buttonText(), i18n(QStringLiteral("button_tour_search")));
    tapAt(overlay, QPoint(10, 700));
    EXPECT_EQ(overlay->index(), 1);
    // On the last step one tap does both: it finishes the step with its key and ends the tour.
    tapAt(overlay, QPoint(10, 700));
    EXPECT_EQ(host.finished,
              (QStringList{SearchCenterKey::home().name, SearchCenterKey::portfolio().name}));
    EXPECT_EQ(host.tourEnds, 1);
}

TEST(CenterAware, DestroyedWrapperForgetsItsCentre)
{
    TourHost host;
    auto *wrapper = host.target(CenterKey::watchList(), QRect(0, 0, 20, 20));
    host.window->show();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return CenterAware::get(CenterKey::watchList())->value().has_value(); }));
    delete wrapper;
    // The entry for the key can still be fetched after its wrapper is gone, but holds no value. No
    // events run between the delete and this read, so the value has to be cleared by the
    // destruction itself.
    EXPECT_FALSE(CenterAware::get(CenterKey::watchList())->value());
}

} // namespace
} // namespace tovra::screens
