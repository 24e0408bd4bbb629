#include "core/i18n.h"

#include <gtest/gtest.h>

namespace {

// The feedback pages read their texts from the Vietnamese tables, as they do by default.
class FeedbackTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi"))); }
};

[[maybe_unused]] const auto *const kFeedbackEnvironment =
    ::testing::AddGlobalTestEnvironment(new FeedbackTestEnvironment);

} // namespace
