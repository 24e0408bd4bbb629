#include "features/trading/navigation/trading_navigator_impl.h"

#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tovra::trading {
namespace {

// The market-price help is a dialog over the form; the other notes are sheets.
TEST(TradingNavigatorTest, TheMarketPriceHelpIsADialogAndTheNotesAreSheets)
{
    SizeConfig::init(QSizeF(375, 812));
    test::RecordingNavigation navigation;
    TradingNavigatorImpl navigator(navigation);
    navigator.showMarketPriceInfo();
    navigator.showEscrowInfo();
    navigator.showCWWarning(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(navigation.calls, (QStringList{QStringLiteral("widgetDialog marketPriceInfo"),
                                             QStringLiteral("sheet"), QStringLiteral("sheet")}));
}

} // namespace
} // namespace tovra::trading
