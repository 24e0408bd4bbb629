#include "core/i18n.h"
#include "shared/layout/size_config.h"

#include <gtest/gtest.h>

namespace {

// The account pages read their texts from the Vietnamese tables and their margins from the
// layout scaling, as they do in the application.
class AccountTabTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi")));
        tovra::SizeConfig::init(QSizeF(390, 844));
    }
};

[[maybe_unused]] const auto *const kAccountTabEnvironment =
    ::testing::AddGlobalTestEnvironment(new AccountTabTestEnvironment);

} // namespace
