#include "core/i18n.h"

#include <gtest/gtest.h>

namespace {

// The watch list pages read their texts from the Vietnamese tables, as they do by default.
class WatchListV2TestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi"))); }
};

[[maybe_unused]] const auto *const kWatchListV2Environment =
    ::testing::AddGlobalTestEnvironment(new WatchListV2TestEnvironment);

} // namespace
