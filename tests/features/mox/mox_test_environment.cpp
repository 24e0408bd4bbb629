#include "core/i18n.h"

#include <gtest/gtest.h>

namespace {

// The contest's texts come from the Vietnamese tables, as they do by default.
class MoxTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi"))); }
};

[[maybe_unused]] const auto *const kMoxEnvironment =
    ::testing::AddGlobalTestEnvironment(new MoxTestEnvironment);

} // namespace
