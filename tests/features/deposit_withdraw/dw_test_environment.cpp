#include "core/i18n.h"

#include <gtest/gtest.h>

namespace {

// The money screens read their texts from the Vietnamese tables, as they do by default.
class DwTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi"))); }
};

[[maybe_unused]] const auto *const kDwEnvironment =
    ::testing::AddGlobalTestEnvironment(new DwTestEnvironment);

} // namespace
