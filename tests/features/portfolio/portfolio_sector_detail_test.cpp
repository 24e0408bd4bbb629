/*
 * Opens the sector detail screen for a wallet with cash but no holdings and checks the ring it
 * draws. The test finds the chart by its object name, then reads slices and label boxes from the
 * ring itself, so positions are compared as numbers and not by picture. The screen has to be shown
 * first, because the label boxes depend on the laid-out size.
 */
#include "features/portfolio/ui/portfolio_sector_detail_screen.h"
#include "features/portfolio/ui/widgets/portfolio_doughnut.h"
#include "portfolio_test_wallets.h"
#include "shared/text/color_helper.h"
#include "support/screenshot_folder.h"
#include "widgets/charts/doughnut_chart.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

namespace tovra::portfolio {
namespace {

// A group without holdings shows the cash: each share stands outside the ring on its line, in
// its slice's colour, whole inside the chart, and the hole stays empty.
TEST(PortfolioSectorDetailCash, SharesStandOutsideTheRingAtTheDesktopWidth)
{
    PortfolioSectorArgs args;
    args.sector.sector = QStringLiteral("Ngân hàng thương mại cổ phần");
    // The two amounts add up to 204,102,878. The first is just over 98 percent and the second just
    // under 2 percent, about 1.9999997, which is shown as 1% because shares are cut and not
    // rounded.
    args.wallet = testWallet(200020821, 4082057, {});
    PortfolioSectorDetailScreen screen(args, [] {});
    screen.resize(540, 1080);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

    auto *doughnut = screen.findChild<PortfolioDoughnut *>(QStringLiteral("sectorDetailChart"));
    ASSERT_NE(doughnut, nullptr);
    EXPECT_TRUE(doughnut->centerValue().isEmpty());
    const DoughnutChart *ring = doughnut->ring();
    const auto labels = ring->outsideLabels();
    ASSERT_EQ(labels.size(), 2);
    const QStringList texts{ring->slices().at(0).outsideLabel, ring->slices().at(1).outsideLabel};
    EXPECT_EQ(texts, (QStringList{QStringLiteral("98%"), QStringLiteral("1%")}));
    // Label boxes are in the ring widget's own coordinates, so the centre is taken from its rect
    // too.
    const QPointF centre = QRectF(ring->rect()).center();
    for (const auto &label : labels) {
        EXPECT_TRUE(QRectF(ring->rect()).contains(label.box)) << label.slice;
        // No corner of the label falls on the ring.
        for (const QPointF corner : {label.box.topLeft(), label.box.topRight(),
                                     label.box.bottomLeft(), label.box.bottomRight()})
            EXPECT_GT(std::hypot(corner.x() - centre.x(), corner.y() - centre.y()),
                      ring->outerRadius())
                << label.slice;
    }
    EXPECT_EQ(ring->slices().at(0).color, color_helper::getCashColor());
    EXPECT_EQ(ring->slices().at(1).color, color_helper::getCashPendingColor());
    if (!test::screenshotFolder().isEmpty())
        screen.grab().save(test::screenshotFolder() +
                           QStringLiteral("/portfolio_cash_view_540.png"));
}

} // namespace
} // namespace tovra::portfolio
