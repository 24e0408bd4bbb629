#include "widgets/animation/paced_animation.h"
#include "widgets/lists/page_controller.h"
#include "widgets/lists/page_view.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/lists/tovra_tab_bar.h"

#include "widgets/controls/controls_test_env.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace tovra {
namespace {

// Drags across `view` (x in its coordinates); the events go to `target`, which moves meanwhile.
void drag(QWidget *view, QWidget *target, double fromX, double toX, int steps = 8)
{
    const auto send = [view, target](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        const QPointF global = view->mapToGlobal(at);
        QMouseEvent event(type, target->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, {fromX, 50}, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        test::waitUntil([] { return false; }, 20); // a slow drag: no fling
        send(QEvent::MouseMove, {fromX + (toX - fromX) * i / steps, 50}, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, {toX, 50}, Qt::NoButton);
}

class PageViewFixture : public ::testing::Test
{
protected:
    void make(PageView::Options options, int count = 4)
    {
        view = std::make_unique<PageView>(controller, options);
        view->resize(300, 200);
        view->setPages(count, [this](int index, QWidget *parent) {
            ++built;
            auto *button = new QPushButton(QStringLiteral("page %1").arg(index), parent);
            QObject::connect(button, &QPushButton::clicked, button,
                             [this, index] { tapped = index; });
            return button;
        });
        QObject::connect(view.get(), &PageView::pageChanged, view.get(),
                         [this](int p) { changes.append(p); });
        view->show();
    }

    PageController controller{0};
    std::unique_ptr<PageView> view;
    int built = 0;
    int tapped = -1;
    QList<int> changes;
};

TEST_F(PageViewFixture, DragPastAFifthSnapsToTheNextPageAndDoesNotTap)
{
    make({});
    QWidget *first = view->pageWidgetAt(0);
    ASSERT_NE(first, nullptr);
    drag(view.get(), first, 250, 100); // half a page to the left
    EXPECT_TRUE(test::waitUntil([&] { return view->position() == 1.0; }));
    EXPECT_EQ(controller.page(), 1);
    EXPECT_EQ(changes, QList<int>{1});
    EXPECT_EQ(tapped, -1);
}

TEST_F(PageViewFixture, ShortDragSnapsBackAndATapStillTaps)
{
    make({});
    drag(view.get(), view->pageWidgetAt(0), 200, 170);
    EXPECT_TRUE(test::waitUntil([&] { return view->position() == 0.0; }));
    QTest::mouseClick(static_cast<QPushButton *>(view->pageWidgetAt(0)), Qt::LeftButton);
    EXPECT_EQ(tapped, 0);
}

TEST_F(PageViewFixture, ControllerMovesAndStopsAtTheEnds)
{
    make({});
    controller.jumpToPage(3);
    EXPECT_EQ(view->currentPage(), 3);
    controller.nextPage(0);
    EXPECT_EQ(view->currentPage(), 3);
    controller.animateToPage(1, 50);
    EXPECT_TRUE(test::waitUntil([&] { return view->position() == 1.0; }));
    // Only the pages in view and their neighbours exist.
    EXPECT_EQ(view->pageWidgetAt(3), nullptr);
    EXPECT_NE(view->pageWidgetAt(2), nullptr);
}

TEST_F(PageViewFixture, ANeighbourOutOfViewWaitsHiddenUntilThePagesMove)
{
    make({});
    QWidget *next = view->pageWidgetAt(1);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(view->pageWidgetAt(0)->isVisible());
    EXPECT_FALSE(next->isVisible());
    controller.animateToPage(1, 200);
    EXPECT_TRUE(test::waitUntil([&] { return next->isVisible() && view->position() < 1.0; }));
    EXPECT_TRUE(test::waitUntil(
        [&] { return view->position() == 1.0 && !view->pageWidgetAt(0)->isVisible(); }));
    EXPECT_TRUE(next->isVisible());
    ASSERT_NE(view->pageWidgetAt(2), nullptr);
    EXPECT_FALSE(view->pageWidgetAt(2)->isVisible());
}

TEST_F(PageViewFixture, LoopingViewWrapsBothWaysAndShowsNeighbours)
{
    make({0.8, true, 100}, 2);
    controller.previousPage(0);
    EXPECT_EQ(view->currentPage(), 1);
    controller.nextPage(0);
    controller.nextPage(0);
    EXPECT_EQ(view->currentPage(), 1);
    // With a fraction of 0.8 both neighbours show, though there are only two pages.
    const int slot = static_cast<int>(view->position());
    ASSERT_NE(view->pageWidgetAt(slot - 1), nullptr);
    ASSERT_NE(view->pageWidgetAt(slot + 1), nullptr);
    EXPECT_TRUE(view->pageWidgetAt(slot - 1)->isVisible());
    EXPECT_TRUE(view->pageWidgetAt(slot + 1)->isVisible());
    EXPECT_EQ(view->pageWidgetAt(slot)->width(), 240);
    EXPECT_EQ(view->pageWidgetAt(slot)->x(), 30);
}

TEST_F(PageViewFixture, APageThatKeepsItselfAliveIsHiddenNotBuiltAgain)
{
    make({});
    QWidget *first = view->pageWidgetAt(0);
    ASSERT_NE(first, nullptr);
    first->setProperty(PageView::kKeepAlive, true);
    controller.jumpToPage(3);
    EXPECT_EQ(view->pageWidgetAt(0), first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(view->pageWidgetAt(1), nullptr);
    const int builtBefore = built;
    controller.jumpToPage(0);
    EXPECT_EQ(view->pageWidgetAt(0), first);
    EXPECT_TRUE(first->isVisible());
    // Only its neighbour is built again.
    EXPECT_EQ(built, builtBefore + 1);
}

TEST_F(PageViewFixture, NeighboursWaitForTheFirstMoveWhenAsked)
{
    make({.neighboursOnFirstMove = true});
    EXPECT_EQ(built, 1);
    EXPECT_EQ(view->pageWidgetAt(1), nullptr);
    // The drag builds the next page before it comes into view, and the swipe still lands.
    drag(view.get(), view->pageWidgetAt(0), 250, 100);
    EXPECT_TRUE(test::waitUntil([&] { return view->position() == 1.0; }));
    EXPECT_NE(view->pageWidgetAt(0), nullptr);
    EXPECT_NE(view->pageWidgetAt(2), nullptr);
}

// An animation shows pictures of the pages in their places while the pages wait hidden; a tap on
// a picture reaches its page, and the pages come back once the animation ends.
TEST_F(PageViewFixture, AnAnimationMovesPicturesThatStillTap)
{
    const QColor background(Qt::red);
    make({.picturesWhileAnimating = true, .background = background});
    controller.animateToPage(1, 1000);
    ASSERT_TRUE(test::waitUntil([&] { return view->position() > 0.2; }));
    EXPECT_FALSE(view->pageWidgetAt(0)->isVisible());
    EXPECT_FALSE(view->pageWidgetAt(1)->isVisible());
    const QImage frame = view->grab().toImage();
    const int between = static_cast<int>((1 - view->position()) * view->width());
    EXPECT_NE(frame.pixelColor(between - 40, 100), background) << "the first page's picture";
    EXPECT_NE(frame.pixelColor(between + 40, 100), background) << "the next page's picture";

    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(between + 40, 100));
    EXPECT_EQ(tapped, 1);
    EXPECT_TRUE(test::waitUntil([&] { return view->position() == 1.0; }));
    EXPECT_TRUE(view->pageWidgetAt(1)->isVisible());
    EXPECT_EQ(view->grab().toImage().pixelColor(150, 100),
              view->pageWidgetAt(1)->grab().toImage().pixelColor(150, 100));
}

// Records where the view paints and the position each paint showed.
class ViewPaints final : public QObject
{
public:
    explicit ViewPaints(PageView &view) : m_view(view) { view.installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !grabbing) {
            rects.append(static_cast<QPaintEvent *>(event)->rect());
            paintedAt = m_view.position();
        }
        return false;
    }

    QList<QRect> rects;
    double paintedAt = -1;
    bool grabbing = false;

private:
    PageView &m_view;
};

// A banner's margins in the view's own colour are not repainted while it slides, the window moves
// the last frame's pixels itself, and what it shows at each frame is still what the view draws
// afresh, also where a page's crop reaches its banner.
TEST_F(PageViewFixture, ASlideRepaintsOnlyThePicturesContent)
{
    view =
        std::make_unique<PageView>(controller, PageView::Options{.viewportFraction = 0.8,
                                                                 .loop = true,
                                                                 .picturesWhileAnimating = true,
                                                                 .background = QColor(Qt::white)});
    view->resize(300, 200);
    view->setPages(3, [](int index, QWidget *parent) {
        auto *page = new QWidget(parent);
        auto *banner = new QLabel(QStringLiteral("banner %1").arg(index), page);
        banner->setAutoFillBackground(true);
        QPalette colours = banner->palette();
        colours.setColor(QPalette::Window, QColor::fromHsv(index * 110, 200, 220));
        banner->setPalette(colours);
        banner->setGeometry(0, 50, 240, 100);
        return page;
    });
    // The neighbours shrink, so a page's picture also leaves area as it moves.
    view->setPageTransform([](const QRect &area, double distance) {
        const int h =
            int(std::round(area.height() * (1 - 0.7 * std::min(1.0, std::abs(distance)))));
        return QRect(area.x(), area.y() + (area.height() - h) / 2, area.width(), h);
    });
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    ViewPaints paints(*view);
    const auto shown = [this] { return view->screen()->grabWindow(view->winId()).toImage(); };
    view->animateToPosition(1, 3000, QEasingCurve(QEasingCurve::Linear));
    int compared = 0;
    double lastCompared = 0;
    // Up to where the leaving page's crop has reached its banner, short of the slide's end.
    while (view->animation()->isRunning() && view->position() < 0.9) {
        QTest::qWait(100);
        // Compared only when the last frame stepped has gone out.
        if (paints.paintedAt != view->position() || !view->animation()->isRunning())
            continue;
        const QImage onScreen = shown();
        paints.grabbing = true;
        const QImage fresh = view->grab().toImage().convertToFormat(onScreen.format());
        paints.grabbing = false;
        EXPECT_EQ(onScreen, fresh) << "at " << view->position();
        ++compared;
        lastCompared = view->position();
    }
    EXPECT_GE(compared, 4);
    EXPECT_GT(lastCompared, 0.75);
    view->animation()->stop();
    // The first frame draws the whole view, as the pages give way to their pictures.
    ASSERT_GT(paints.rects.size(), 2);
    for (qsizetype i = 1; i < paints.rects.size(); ++i) {
        EXPECT_GE(paints.rects[i].top(), 50) << "frame " << i;
        EXPECT_LE(paints.rects[i].bottom(), 149) << "frame " << i;
    }
}

} // namespace
} // namespace tovra

namespace tovra {
namespace {

// A hand's drag through the window where `view` is drawn (x, y in its coordinates): Qt picks
// who gets the press, and the moves follow a frame apart.
void dragThroughWindow(QWidget *view, QPoint from, QPoint to, int steps = 10)
{
    QWindow *window = view->window()->windowHandle();
    const auto at = [&](QPoint point) { return window->mapFromGlobal(view->mapToGlobal(point)); };
    QTest::mousePress(window, Qt::LeftButton, {}, at(from));
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(16);
        QTest::mouseMove(window, at(from + (to - from) * i / steps));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(to));
    QTest::qWait(QApplication::doubleClickInterval() + 10);
}

// Pages on white that each hold, at their top, a strip of buttons wider than the view.
class StripPagesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = std::make_unique<PageView>(controller, PageView::Options{});
        view->resize(300, 200);
        view->setPages(3, [this](int index, QWidget *parent) {
            auto *page = new QWidget(parent);
            page->setAutoFillBackground(true);
            QPalette colours = page->palette();
            colours.setColor(QPalette::Window, Qt::white);
            page->setPalette(colours);
            auto *column = new QVBoxLayout(page);
            QHBoxLayout *row = nullptr;
            QScrollArea *strip = sidewaysStrip(40, row, {}, page);
            row->setSpacing(10);
            for (int chip = 0; chip < 8; ++chip) {
                auto *button = new QPushButton(QStringLiteral("chip %1").arg(chip));
                button->setFixedWidth(90);
                QObject::connect(button, &QPushButton::clicked, button, [this, index, chip] {
                    tapped.append({index, chip});
                });
                row->addWidget(button);
            }
            strips.insert(index, strip);
            column->addWidget(strip);
            column->addStretch(1);
            return page;
        });
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    PageController controller{0};
    std::unique_ptr<PageView> view;
    QHash<int, QScrollArea *> strips;
    QList<QPair<int, int>> tapped;
};

// A drag on a strip scrolls the strip and taps none of its buttons; the pages stay. A drag below
// it, which nothing there claims, still turns the page.
TEST_F(StripPagesFixture, AStripKeepsItsDragAndThePagesTakeTheRest)
{
    QScrollArea *strip = strips.value(0);
    ASSERT_NE(strip, nullptr);
    const int y = strip->geometry().center().y();
    dragThroughWindow(view.get(), {250, y}, {100, y});
    EXPECT_EQ(strip->horizontalScrollBar()->value(), 150);
    EXPECT_TRUE(tapped.isEmpty());
    QTest::qWait(400);
    EXPECT_EQ(view->position(), 0.0);
    EXPECT_EQ(controller.page(), 0);

    // A tap on the strip still taps the button drawn there.
    QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {}, QPoint(60, y));
    ASSERT_EQ(tapped.size(), 1);
    EXPECT_EQ(tapped.front().first, 0);
    EXPECT_EQ(tapped.front().second, 2) << "the strip was scrolled by 150";

    dragThroughWindow(view.get(), {250, 150}, {100, 150});
    EXPECT_TRUE(test::waitUntil([&] { return view->position() == 1.0; }));
}

// A strip whose items fit claims nothing: the drag on it turns the page.
TEST_F(StripPagesFixture, AStripWithNothingMoreToShowLeavesThePagesTheDrag)
{
    QScrollArea *strip = strips.value(0);
    ASSERT_NE(strip, nullptr);
    for (QPushButton *button : strip->widget()->findChildren<QPushButton *>())
        button->setFixedWidth(20);
    ASSERT_TRUE(test::waitUntil([&] { return strip->horizontalScrollBar()->maximum() == 0; }));
    const int y = strip->geometry().center().y();
    dragThroughWindow(view.get(), {250, y}, {100, y});
    EXPECT_TRUE(test::waitUntil([&] { return view->position() == 1.0; }));
}

// The strip draws nothing of its own: the white page shows between and after its items.
TEST_F(StripPagesFixture, AStripShowsThePageBeneathIt)
{
    QScrollArea *strip = strips.value(0);
    ASSERT_NE(strip, nullptr);
    const QImage picture = view->grab().toImage();
    const QWidget *last = strip->widget()->findChildren<QPushButton *>().back();
    strip->horizontalScrollBar()->setValue(strip->horizontalScrollBar()->maximum());
    const QImage scrolledToEnd = view->grab().toImage();
    const QPoint gap = strip->mapTo(view.get(), QPoint(2, 1));
    EXPECT_EQ(picture.pixelColor(gap), QColor(Qt::white));
    const QPoint afterLast = last->mapTo(view.get(), QPoint(last->width() + 3, last->height() / 2));
    EXPECT_EQ(scrolledToEnd.pixelColor(afterLast), QColor(Qt::white));
}

// Tabs wider than their bar drag sideways under the mouse, pick no tab by the drag, and keep
// the drag from the page view around them.
TEST(SidewaysTabs, TabsWiderThanTheBarDragAndKeepTheirDrag)
{
    PageController controller{0};
    TovraTabBar *bar = nullptr;
    PageView view(controller, PageView::Options{});
    view.resize(300, 200);
    view.setPages(2, [&bar](int index, QWidget *parent) {
        auto *page = new QWidget(parent);
        if (index == 0) {
            QStringList tabs;
            for (int i = 0; i < 8; ++i)
                tabs << QStringLiteral("Nguồn tin %1").arg(i);
            bar = new TovraTabBar(tabs, true, page);
            bar->setGeometry(0, 0, 300, 44);
        }
        return page;
    });
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_NE(bar, nullptr);
    int picked = -1;
    QObject::connect(bar, &TovraTabBar::currentChanged, bar, [&picked](int i) { picked = i; });
    const int before = bar->tabAt(QPoint(150, 22));
    dragThroughWindow(&view, {250, 22}, {50, 22});
    EXPECT_GT(bar->tabAt(QPoint(150, 22)), before) << "the tabs did not follow the drag";
    EXPECT_EQ(picked, -1);
    QTest::qWait(400);
    EXPECT_EQ(view.position(), 0.0) << "the drag turned the page";
}

} // namespace
} // namespace tovra
