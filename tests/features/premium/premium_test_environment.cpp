#include "core/i18n.h"
#include "shared/layout/size_config.h"

#include <gtest/gtest.h>

namespace {

// The plan page reads its texts from the Vietnamese tables and its sizes from the layout
// scaling, as it does in the application.
class PremiumTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi")));
        tovra::SizeConfig::init(QSizeF(375, 812));
    }
};

[[maybe_unused]] const auto *const kPremiumEnvironment =
    ::testing::AddGlobalTestEnvironment(new PremiumTestEnvironment);

} // namespace
