#include "core/i18n.h"

#include <gtest/gtest.h>

namespace {

// The order pages read their texts from the Vietnamese tables, as they do by default.
class BuysellTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi"))); }
};

[[maybe_unused]] const auto *const kBuysellEnvironment =
    ::testing::AddGlobalTestEnvironment(new BuysellTestEnvironment);

} // namespace
