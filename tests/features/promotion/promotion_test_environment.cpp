#include "core/i18n.h"
#include "shared/layout/size_config.h"

#include <gtest/gtest.h>

namespace {

// The award and promotion pages read their texts from the Vietnamese tables and their sizes from
// the layout scaling, as they do in the application.
class PromotionTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi")));
        tovra::SizeConfig::init(QSizeF(375, 812));
    }
};

[[maybe_unused]] const auto *const kPromotionEnvironment =
    ::testing::AddGlobalTestEnvironment(new PromotionTestEnvironment);

} // namespace
