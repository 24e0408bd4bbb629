#include "features/portfolio/ui/portfolio_indicator.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

namespace tovra::portfolio {
namespace {

// Every chip keeps room for its whole label, also once it turns bold as the selected one.
TEST(PortfolioIndicatorSheet, ChipsAreNeverNarrowerThanTheirLabels)
{
    PortfolioIndicator sheet(3);
    sheet.resize(390, 500);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    const auto chips = sheet.findChildren<QPushButton *>();
    ASSERT_FALSE(chips.isEmpty());
    for (QPushButton *selected : chips) {
        selected->click();
        QCoreApplication::processEvents();
        for (QPushButton *chip : chips)
            EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString();
    }
}

} // namespace
} // namespace tovra::portfolio
