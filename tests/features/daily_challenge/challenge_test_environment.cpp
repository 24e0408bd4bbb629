#include "core/i18n.h"
#include "shared/layout/size_config.h"

#include <gtest/gtest.h>

namespace {

// The challenge's pages read the layout scaling as they do in the application.
class ChallengeTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi")));
        tovra::SizeConfig::init(QSizeF(375, 812));
    }
};

[[maybe_unused]] const auto *const kChallengeEnvironment =
    ::testing::AddGlobalTestEnvironment(new ChallengeTestEnvironment);

} // namespace
