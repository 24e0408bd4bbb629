#include "core/i18n.h"
#include "shared/layout/size_config.h"

#include <gtest/gtest.h>

namespace {

// The quiz's pages read the layout scaling as they do in the application.
class QuizTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(tovra::loadTranslations(QStringLiteral("vi")));
        tovra::SizeConfig::init(QSizeF(375, 812));
    }
};

[[maybe_unused]] const auto *const kQuizEnvironment =
    ::testing::AddGlobalTestEnvironment(new QuizTestEnvironment);

} // namespace
