/*
 * Renders the walkthrough pages and the market step of the tour to PNG files. Each widget is shown
 * and given time to settle before it is grabbed, and the checks cover only that it appeared and
 * that the file was saved.
 */
#include "core/registry/container.h"
#include "features/authentication/onboarding_fakes.h"
#include "screens/tutorial/center_aware.h"
#include "screens/tutorial/tutorial_overlay.h"
#include "screens/walkthrough/walkthrough_view.h"
#include "shared/layout/size_config.h"
#include "support/screenshot_folder.h"
#include "widgets/lists/page_controller.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::screens {
namespace {

// Pictures of the pages for a look by eye; only written when TOVRA_SCREENSHOT_DIR is set.
TEST(ScreensScreenshots, WalkthroughAndTour)
{
    const QString folder = qEnvironmentVariable("TOVRA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TOVRA_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    SizeConfig::init(QSizeF(540, 1080));

    WalkthroughView view({});
    view.resize(540, 1080);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (int page = 0; page < 3; ++page) {
        view.pageController().jumpToPage(page);
        tovra::test::settleForPicture(400);
        // Pages count from 0 but the files from 1, so page 0 is saved as walkthrough_1.png.
        EXPECT_TRUE(view.grab().save(folder + QStringLiteral("/walkthrough_%1.png").arg(page + 1)));
    }

    QWidget host;
    host.resize(540, 1080);
    host.setStyleSheet(QStringLiteral("background:#F3F7F9;"));
    // A plain block under the market key gives the tour a target without a tab bar.
    auto *market = new CenterAware(CenterKey::market(), new QWidget, &host);
    market->setGeometry(150, 1010, 50, 50);
    market->setStyleSheet(QStringLiteral("background:#2F8BCB;"));
    auto *overlay = new TutorialOverlay(&host, {});
    host.show();
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->isShowing(); }, 5000));
    tovra::test::settleForPicture(100);
    EXPECT_TRUE(host.grab().save(folder + QStringLiteral("/tutorial_market.png")));
    // The size is static and outlives this test, so it goes back to the 375 x 812 that other tests
    // use.
    SizeConfig::init(QSizeF(375, 812));
}

} // namespace
} // namespace tovra::screens
