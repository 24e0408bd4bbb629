#include "core/i18n.h"

#include <gtest/gtest.h>

namespace {

// The history's sheets read their texts from the Vietnamese tables, as they do by default.
class ActivityTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi"))); }
};

[[maybe_unused]] const auto *const kActivityEnvironment =
    ::testing::AddGlobalTestEnvironment(new ActivityTestEnvironment);

} // namespace
