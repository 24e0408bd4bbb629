#include "core/i18n.h"

#include <gtest/gtest.h>

namespace {

// The identity and referral pages read their texts as the application does, in its start
// language.
class EkycTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi"))); }
};

[[maybe_unused]] const auto *const kEkycEnvironment =
    ::testing::AddGlobalTestEnvironment(new EkycTestEnvironment);

} // namespace
