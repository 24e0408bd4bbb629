#include "core/i18n.h"

#include <gtest/gtest.h>

namespace {

// The magazine's pages read their texts as the application does, in its start language.
class MagazineTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi"))); }
};

[[maybe_unused]] const auto *const kMagazineEnvironment =
    ::testing::AddGlobalTestEnvironment(new MagazineTestEnvironment);

} // namespace
