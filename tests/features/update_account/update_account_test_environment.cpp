#include "core/i18n.h"

#include <gtest/gtest.h>

namespace {

// The form reads its texts from the Vietnamese tables, as it does by default.
class UpdateAccountTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi"))); }
};

[[maybe_unused]] const auto *const kUpdateAccountEnvironment =
    ::testing::AddGlobalTestEnvironment(new UpdateAccountTestEnvironment);

} // namespace
