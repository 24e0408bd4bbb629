/*
 * Checks buttons, dashes, cards, placeholders and animated figures by building the widgets
 * themselves and reading back their computed values, their callbacks or their pixels. Taps are
 * sent with QTest and counted in locals that the callbacks hold by reference. Painting is checked
 * by drawing the same thing along two routes, after which largestDifference gives the worst
 * channel error between the two images. Widgets that change with time need a running event loop,
 * so those tests start or show the widget first and then let test::waitUntil poll a condition.
 */
#include "widgets/animation/animated_number_text.h"
#include "widgets/animation/animated_text.h"
#include "widgets/animation/motion_curves.h"
#include "widgets/animation/ripple_anim_widget.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/dash.h"
#include "widgets/controls/dash_line.h"
#include "widgets/controls/decoration_math.h"
#include "widgets/controls/list_social_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/social_icon_button.h"
#include "widgets/controls/vertical_dash_line.h"
#include "widgets/images/image_fit.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/states/empty_state_list_view.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/states/platform_loading_indicator.h"

#include "core/i18n.h"
#include "platform/api/api_exception.h"
#include "platform/identity/identity_exception.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/controls_test_env.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace tovra {
namespace {

TEST(RoundedTovraButton, DisabledIgnoresTapsAndUsesTheThemeColours)
{
    int presses = 0;
    RoundedTovraButton::Args args;
    args.title = QStringLiteral("Tiếp tục");
    args.onPressed = [&] { ++presses; };
    args.disabled = true;
    args.fillColor = QColor(Qt::red);
    args.textStyle = ctl::font(20, 400);
    args.bordered = true;
    args.borderColor = QColor(Qt::green);
    RoundedTovraButton button(args);
    button.resize(200, 48);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(presses, 0);
    // Being disabled wins over what the arguments ask for: the red fill, the font of size 20 and
    // the green border are all set above, yet the theme's colours and label font are reported and
    // the border is fully transparent.
    EXPECT_EQ(button.effectiveFillColor(), ctl::disabledColor());
    EXPECT_EQ(button.effectiveTextColor(), ctl::scaffoldBackgroundColor());
    EXPECT_EQ(button.effectiveFont(), ctl::labelLarge());
    EXPECT_EQ(button.effectiveBorderColor().alpha(), 0);

    args.disabled = false;
    // The new arguments go to the live button, not to a second one, so this also checks that
    // nothing of the disabled look sticks. The counter is still 0 here, which makes the expected
    // total 1.
    button.setArgs(args);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button.effectiveBorderColor(), QColor(Qt::green));
    EXPECT_GE(button.minimumSizeHint().width(), 88);
    EXPECT_GE(button.sizeHint().height(), 36);
}

TEST(RoundedTovraButton, HighlightIsTheFillLightenedAndFullLightnessStays)
{
    RoundedTovraButton::Args args;
    args.title = QStringLiteral("A");
    args.fillColor = QColor(0x2F, 0x8B, 0xCB);
    RoundedTovraButton button(args);
    // Lightness is the mean of the largest and smallest channel: (203 + 47) / 2 / 255 is about
    // 0.49, so the highlight should be near 0.64. The tolerance of 0.01 takes up rounding in the
    // colour conversion.
    EXPECT_NEAR(button.effectiveHighlightColor().lightnessF(),
                QColor(0x2F, 0x8B, 0xCB).lightnessF() + 0.15, 0.01);
    // White already has lightness 1.0, so adding 0.15 has to stop at the top and give white back,
    // not wrap round or shift the hue.
    args.fillColor = QColor(Qt::white);
    button.setArgs(args);
    EXPECT_EQ(button.effectiveHighlightColor(), QColor(Qt::white));
}

TEST(Dashes, CountsFollowTheWidthAndLength)
{
    DashLine line;
    // The counts are the width divided by 7, rounded down: 20 gives 2, 375 gives 53, and 6 is just
    // too narrow for a single dash while 7 has room for one.
    for (const auto &[width, count] : {std::pair{20, 2}, {6, 0}, {7, 1}, {375, 53}}) {
        line.resize(width, 1);
        EXPECT_EQ(line.dashCount(), count) << width;
    }
    VerticalDashLine vertical(3, 2, QColor(0x01, 0x12, 0x22, 0x19));
    vertical.resize(2, 30);
    EXPECT_EQ(vertical.dashCount(), 5);

    // 311 / (16/3 + 3) is about 37.3, and the count is rounded up to 38. The 38 dashes take about
    // 202.7, so the 37 gaps share the remaining 108.3 and shrink from the wanted 3 to about 2.93.
    // That puts the second dash at about 8.26 and the end of the last one at 311.
    const QList<double> offsets = dashOffsets(311, 16.0 / 3, 3);
    ASSERT_EQ(offsets.size(), 38);
    const double spacing = (311 - 38 * 16.0 / 3) / 37;
    EXPECT_NEAR(offsets[1], 16.0 / 3 + spacing, 1e-9);
    EXPECT_NEAR(offsets.last() + 16.0 / 3, 311, 1e-9); // the line is exactly its length
    // A line shorter than one dash still gets a dash at 0. With a single dash there are no gaps,
    // so the spacing worked out above, which divides by the count less one, cannot apply.
    EXPECT_EQ(dashOffsets(2, 4, 3), QList<double>{0.0});
    EXPECT_TRUE(dashOffsets(0, 4, 3).isEmpty());
    // The widget is given the same length, gap and dash as the offsets above, so its count has to
    // agree with dashOffsets.
    Dash dash({QColor(Qt::gray), 311, 3, 16.0 / 3, 1, 0});
    EXPECT_EQ(dash.width(), 311);
    EXPECT_EQ(dash.dashCount(), 38);
}

TEST(TriangleClipper, PathsPointDownAndUp)
{
    // toFillPolygon closes the outline, so the first point comes again at the end. Polygons
    // compare point by point, which makes the starting corner and the direction part of what is
    // checked. The tip sits at half the width, x = 5, and at the full height of 6.
    EXPECT_EQ(trianglePath(TriangleClipperType::down, {10, 6}).toFillPolygon(),
              QPolygonF({{0, 0}, {10, 0}, {5, 6}, {0, 0}}));
    EXPECT_EQ(trianglePath(TriangleClipperType::up, {10, 6}).toFillPolygon(),
              QPolygonF({{5, 0}, {0, 6}, {10, 6}, {5, 0}}));
    EXPECT_EQ(triangleClipperTypeText(TriangleClipperType::up),
              QStringLiteral("TriangleClipperType.up"));
}

TEST(ShadowDefaultCard, DefaultsAndTapOnTheChild)
{
    int taps = 0;
    auto *child = new QLabel(QStringLiteral("card"));
    ShadowDefaultCard card({child, [&] { ++taps; }});
    EXPECT_EQ(card.padding(), QMargins(16, 16, 16, 16));
    EXPECT_EQ(card.cornerRadius(), 8);
    // The number of shadows is compared here, not their colours or offsets.
    EXPECT_EQ(card.shadows().size(), decoration_default::boxShadowDefault().size());
    card.resize(200, 100);
    card.show();
    // The click goes to the child itself while the callback was given to the card, so a tap counts
    // only if the card reacts to mouse events of its child.
    QTest::mouseClick(child, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(2, 2)); // the padding is no tap
    EXPECT_EQ(taps, 1);
}

/// The largest difference of one channel between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    // Starts at 0, the answer for equal images, and keeps the worst channel met so far, so a
    // single wrong pixel shows where a mean would hide it. For example, (10, 20, 30, 255) against
    // (12, 20, 25, 255) gives 5. The bounds come from the first image, so the second must not be
    // smaller.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// A figure inside the card repainting draws only the card's fill there: the pixels are those of
// the whole card painted at once, inside, along the edges and by the corners.
TEST(ShadowDefaultCard, ARepaintInsideMatchesTheWholeCard)
{
    ShadowDefaultCard card(
        {.child = new QWidget, .margin = QMargins(4, 4, 4, 4), .borderColor = QColor(Qt::red)});
    card.resize(240, 120);
    const QImage whole = card.grab().toImage();
    // The card's body starts at 4, after the margin. The areas are one in the middle, one near the
    // top edge, one that starts 2 points inside the left border, and one at (5, 5) that takes in
    // the rounded top left corner.
    for (const QRect inside :
         {QRect(60, 50, 80, 20), QRect(20, 10, 60, 8), QRect(6, 40, 10, 30), QRect(5, 5, 12, 12)}) {
        // Magenta stands in for pixels not painted yet. Any point the partial repaint leaves out
        // keeps that colour and shows up as a large difference.
        QImage part = whole.copy();
        part.fill(Qt::magenta);
        // Rendering puts the region's top left at the given offset, so passing the same corner for
        // both makes the pixels land at the coordinates they have in the whole picture.
        card.render(&part, inside.topLeft(), QRegion(inside));
        EXPECT_EQ(largestDifference(part.copy(inside), whole.copy(inside)), 0)
            << inside.x() << "," << inside.y();
    }
}

// Drawn once and copied after, the shadows and fitted pictures land where drawing them directly
// (as on a worker thread, which has no pixmap cache) puts them.
TEST(CachedPainting, ShadowsAndFittedImagesMatchDirectDrawing)
{
    // Red grows with x and green with y, up to 178 and 232, so neighbouring pixels differ and a
    // picture that is shifted or scaled wrongly cannot match by chance.
    QImage picture(90, 30, QImage::Format_ARGB32);
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, qRgba(x * 2, y * 8, 128, 255));
    for (const bool shadows : {true, false}) {
        const auto paint = [&](QImage &target, QPointF at) {
            target.fill(Qt::white);
            QPainter painter(&target);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(at);
            // The shadow box starts on half points, so its edges fall inside pixels, where a
            // rounded position would show. The picture of 90 by 30 has to fit 45 by 30, which
            // shrinks it to 45 by 15.
            if (shadows)
                paintBoxShadows(painter, QRectF(10.5, 12.5, 80, 40), 8,
                                decoration_default::boxShadowDefault());
            else
                paintImageFit(painter, QRectF(20, 20, 45, 30), picture, ImageFit::contain);
        };
        for (const QPointF at : {QPointF(0, 0), QPointF(7, 3)}) {
            QImage cached(120, 80, QImage::Format_ARGB32);
            paint(cached, at);
            // The second drawing at the same place can reuse what the first one kept, and has to
            // match it exactly.
            QImage again(cached.size(), cached.format());
            paint(again, at);
            QImage direct(cached.size(), cached.format());
            // The lambda holds the image by reference, so the thread has to be joined before the
            // image is read.
            std::thread worker([&] { paint(direct, at); });
            worker.join();
            EXPECT_EQ(largestDifference(cached, again), 0);
            // Copying a finished drawing rounds its blended colours differently from painting
            // straight onto white, so some difference is allowed here, whereas two drawings on
            // this thread allow none.
            EXPECT_LE(largestDifference(cached, direct), 24) << shadows << " at " << at.x();
        }
    }
}

// A tall card's shadows are kept as their corners and one line of each edge, stretched when
// painted: on a clear image, where copying adds nothing, they land as drawing them directly does.
TEST(CachedPainting, TallCardShadowsKeepTheirCornersOnly)
{
    // High opacity (230 and 160 of 255) and offsets that pull in opposite directions make a
    // mistake at any one side large enough to measure.
    const QList<BoxShadow> strong{{QColor(20, 40, 200, 230), QPointF(3, 6), 12, 2},
                                  {QColor(200, 30, 30, 160), QPointF(-2, -1), 5, 0}};
    struct Case
    {
        QRectF box;
        double radius;
        QPointF at;
    };
    // The shapes are a tall box, a wide one with a large radius, and a narrow one where two
    // corners of 16 leave just 8 of the 40 points of width as straight edge to stretch.
    for (const Case &c : {Case{QRectF(10.5, 12.5, 300, 480), 8, QPointF(0, 0)},
                          Case{QRectF(20, 16, 260, 120), 24, QPointF(5, 2)},
                          Case{QRectF(12.5, 14, 40, 500), 16, QPointF(0, 3)}}) {
        const auto paint = [&](QImage &target) {
            target.fill(Qt::transparent);
            QPainter painter(&target);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(c.at);
            paintBoxShadows(painter, c.box, c.radius, strong);
        };
        QImage cached(340, 540, QImage::Format_ARGB32_Premultiplied);
        paint(cached);
        QImage direct(cached.size(), cached.format());
        std::thread worker([&] { paint(direct); });
        worker.join();
        EXPECT_LE(largestDifference(cached, direct), 1) << c.box.width() << "x" << c.box.height();
        // The bound depends on the radius and not on the box: the first case may keep at most 56
        // by 56 for a card of 300 by 480. A picture that grew with the card would break it.
        const QSize kept = boxShadowPicture(c.box, c.radius, strong, 1, true).size();
        EXPECT_LE(kept.width(), 2 * c.radius + 40);
        EXPECT_LE(kept.height(), 2 * c.radius + 40);
    }
}

TEST(ListSocialButton, DesktopShowsThreeProviders)
{
    QStringList called;
    ListSocialButton row([&] { called << "facebook"; }, [&] { called << "google"; },
                         [&] { called << "apple"; }, [&] { called << "phone"; });
    const auto buttons = row.findChildren<SocialIconButton *>();
    // An assertion and not an expectation, because the next line reads the third button by index.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[2]->asset(), QStringLiteral("icons/phone_number_logo.svg"));
    for (auto *button : buttons)
        button->click();
    // The callback for Apple is passed in but no button runs it, and the phone button takes the
    // third place.
    EXPECT_EQ(called, (QStringList{"facebook", "google", "phone"}));
}

TEST(ErrorRetryNormal, DescribesEachKindOfError)
{
    // The parameter is generic so that make_exception_ptr stores the error under its own type.
    // Taking a base class here would cut the error down to that base before it is described.
    const auto describe = [](auto error) {
        return ErrorRetryNormal::description(std::make_exception_ptr(error));
    };
    // The order of choice shows in these three cases: a known code wins over the message "x", an
    // unknown code falls back to its message, and an unknown code with an empty message gets the
    // general text.
    EXPECT_EQ(describe(IdentityException(QStringLiteral("too-many-requests"), QStringLiteral("x"))),
              i18n(QStringLiteral("firebase_auth_too_many_requests")));
    EXPECT_EQ(describe(IdentityException(QStringLiteral("odd-code"), QString())),
              i18n(QStringLiteral("error description")));
    EXPECT_EQ(describe(IdentityException(QStringLiteral("odd-code"), QStringLiteral("Lỗi lạ"))),
              QStringLiteral("Lỗi lạ"));
    EXPECT_EQ(describe(ApiException(QString(), 500)), i18n(QStringLiteral("error description")));
    EXPECT_EQ(describe(ApiException(QStringLiteral("Hết phiên"), 401)),
              QStringLiteral("Hết phiên"));
    // Internal English never reaches the block.
    EXPECT_EQ(describe(std::runtime_error("boom")), i18n(QStringLiteral("error description")));
    EXPECT_EQ(ErrorRetryNormal::description(QStringLiteral("Không tải được")),
              QStringLiteral("Không tải được"));

    int retries = 0;
    ErrorRetryNormal block([&] { ++retries; }, std::make_exception_ptr(std::runtime_error("x")));
    block.findChild<RoundedTovraButton *>()->click();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(block.findChild<RoundedTovraButton *>()->args().title, QStringLiteral("Thử lại"));
}

TEST(EmptyStateListView, ChildrenReplaceTheMessage)
{
    EmptyStateListView withChildren(
        {QStringLiteral("Không có dữ liệu"), {new QLabel(QStringLiteral("child"))}});
    // Counting the labels as well shows that the message was left out altogether and is not merely
    // hidden behind the child.
    EXPECT_EQ(withChildren.messageLabel(), nullptr);
    EXPECT_EQ(withChildren.findChildren<QLabel *>().size(), 1);
    EmptyStateListView plain({QStringLiteral("Không có dữ liệu"), {}});
    ASSERT_NE(plain.messageLabel(), nullptr);
    EXPECT_EQ(plain.messageLabel()->text(), QStringLiteral("Không có dữ liệu"));
}

TEST(LoadingStates, SpinnerStrokeAndSkeletonDefaults)
{
    PlatformLoadingIndicator spinner(30);
    EXPECT_EQ(spinner.size(), QSize(30, 30));
    EXPECT_DOUBLE_EQ(spinner.strokeWidth(), 3);
    EXPECT_EQ(spinner.color(), QColor(0x2F, 0x8B, 0xCB));
    BoxSkeleton skeleton;
    EXPECT_EQ(skeleton.cornerRadius(), 100);
    EXPECT_EQ(skeleton.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(skeleton.highlightColor(), ctl::lighten(QColor(0x2F, 0x8B, 0xCB), 0.4));
}

// A placeholder sweeps only while it can be shown: a hidden page's skeletons wake nothing.
TEST(LoadingStates, ASkeletonSweepsOnlyWhileShown)
{
    QWidget page;
    auto *skeleton = new BoxSkeleton(&page);
    // Nothing has been shown yet, so creating the skeleton must not start its sweep.
    EXPECT_FALSE(skeleton->isShimmering());
    page.show();
    EXPECT_TRUE(skeleton->isShimmering());
    // The skeleton itself is not told to hide here. Hiding the parent takes its children off the
    // screen too, and that has to be enough to stop the sweep.
    page.hide();
    EXPECT_FALSE(skeleton->isShimmering());
    page.show();
    // The opposite case: the page stays visible and the skeleton alone is hidden.
    skeleton->hide();
    EXPECT_FALSE(skeleton->isShimmering());
}

TEST(Animations, RippleRingsAndCountUp)
{
    // Half way through, ring 1 has a radius of 15 at half opacity, while ring 7 at 45 has already
    // faded out.
    EXPECT_DOUBLE_EQ(rippleRingRadius(1, 0.5), 15);
    EXPECT_DOUBLE_EQ(rippleRingOpacity(1, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(rippleRingRadius(7, 0.5), 45);
    EXPECT_DOUBLE_EQ(rippleRingOpacity(7, 0.5), 0);
    // The swell starts and ends at scale 1, so the figure comes to rest at its own size.
    EXPECT_DOUBLE_EQ(countUpScale(0), 1.0);
    EXPECT_NEAR(countUpScale(1), 1.0, 1e-9);
    // The number has already arrived at 20 half way through and stays there for the rest of the
    // run.
    EXPECT_DOUBLE_EQ(countUpValue(10, 20, 0.5), 20);
    EXPECT_DOUBLE_EQ(countUpValue(10, 20, 1), 20);
}

// The rings stay centred after a resize (their pictures are kept per size) and stand still
// while hidden, also before they were first shown.
TEST(RippleAnimWidget, CentredAfterAResizeAndStillWhileHidden)
{
    auto *child = new QWidget;
    child->setFixedSize(10, 10);
    RippleAnimWidget ripple(child, Qt::blue, 3000);
    ripple.resize(80, 80);
    // Three ticks are time enough for a running clock to move the value, so a value still at 0
    // means that none was started.
    QTest::qWait(3 * RippleAnimWidget::kTickMs);
    EXPECT_EQ(ripple.value(), 0);
    ripple.show();
    ASSERT_TRUE(test::waitUntil([&] { return ripple.value() > 0.4 && ripple.value() < 0.6; }));
    (void)ripple.grab();
    // The grab before this made the ring pictures for 80 by 80. If they were used again at 120 by
    // 120, the rings would sit off centre.
    ripple.resize(120, 120);
    const QImage picture = ripple.grab().toImage();
    // 20.5 points either side of the centre, inside the widest ring still showing.
    const int left = qAlpha(picture.pixel(39, 60));
    // Guards the next check, since two empty pixels would also be equal. Pixel 39 has its middle
    // at 39.5 and pixel 80 at 80.5, each 20.5 from the centre at 60.
    EXPECT_GT(left, 0);
    EXPECT_NEAR(qAlpha(picture.pixel(80, 60)), left, 1);

    ripple.hide();
    const double held = ripple.value();
    QTest::qWait(3 * RippleAnimWidget::kTickMs);
    EXPECT_EQ(ripple.value(), held);
    ripple.show();
    EXPECT_TRUE(test::waitUntil([&] { return ripple.value() != held; }));
}

TEST(AnimatedText, FormsOfEachKind)
{
    // Percentages come in hundredths and lose their sign: -1234 becomes 12.34%. A balance drops
    // its fraction instead of rounding, so 1234567.8 shows 1234567, and a stock price is divided
    // by 1000.
    EXPECT_EQ(animatedValueText(ValueType::percent, -1234), QStringLiteral("12.34%"));
    EXPECT_EQ(animatedValueText(ValueType::percent, 5), QStringLiteral("0.05%"));
    EXPECT_EQ(animatedValueText(ValueType::balance, 1234567.8),
              text_helper::formatBalance(qint64(1234567)) + QStringLiteral("đ"));
    EXPECT_EQ(animatedValueText(ValueType::price_stock, 25600),
              text_helper::compatDoubleText(25.6, 2));
}

TEST(AnimatedNumberText, RestartsOnlyForDifferingValues)
{
    AnimatedText text(0, 100, 50, ctl::bodyMedium(), Qt::black, ValueType::balance);
    EXPECT_TRUE(text.isRunning());
    EXPECT_TRUE(test::waitUntil([&] { return !text.isRunning(); }));
    EXPECT_DOUBLE_EQ(text.currentValue(), 100);
    // Equal ends leave nothing to count, so no run is started.
    text.setValues(100, 100);
    EXPECT_FALSE(text.isRunning());
    text.setValues(0, 100); // the same pair again restarts
    EXPECT_TRUE(text.isRunning());
}

TEST(AnimatedNumberText, ANewValueWidensItsPlaceForEveryDigitAndTheSign)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *text = new AnimatedNumberText(
        0, 0, 10, [](double v) { return text_helper::formatDong(v); }, ctl::bodyMedium(),
        Qt::black);
    layout->addWidget(text);
    // The stretch takes the spare room of the row, so the figure gets no more than it asks for.
    // Without it, a figure that forgot to ask for more could still be wide enough.
    layout->addStretch();
    row.resize(390, 40);
    row.show();
    const QFontMetrics metrics(ctl::bodyMedium());
    // The first value needs more digits than the starting 0, and the second has fewer digits but a
    // minus sign.
    for (const double value : {10'013'124.0, -2'500'000.0}) {
        text->setValues(0, value);
        ASSERT_TRUE(test::waitUntil([&] { return !text->isRunning(); }));
        // The wider size reaches the row as a posted layout request, which has to be handled
        // before the width is read.
        QCoreApplication::processEvents();
        EXPECT_GE(text->contentsRect().width(),
                  metrics.horizontalAdvance(text_helper::formatDong(value)))
            << text_helper::formatDong(value).toStdString();
    }
}

} // namespace
} // namespace tovra
