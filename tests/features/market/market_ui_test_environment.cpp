#include "core/i18n.h"
#include "shared/layout/size_config.h"

#include <gtest/gtest.h>

namespace {

// The market screens read their texts from the Vietnamese tables and their sizes from the
// layout scaling of a 375 x 812 page, as in the application.
class MarketUiTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi")));
        tovra::SizeConfig::initWindowSize(812);
        tovra::SizeConfig::init(QSizeF(375, 812));
    }
};

[[maybe_unused]] const auto *const kMarketUiEnvironment =
    ::testing::AddGlobalTestEnvironment(new MarketUiTestEnvironment);

} // namespace
