#include "shared/layout/size_config.h"

#include <gtest/gtest.h>

namespace {

// The controls read the layout scaling that the page wrapper sets in the application.
class ControlsTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { tovra::SizeConfig::init(QSizeF(375, 812)); }
};

[[maybe_unused]] const auto *const kControlsEnvironment =
    ::testing::AddGlobalTestEnvironment(new ControlsTestEnvironment);

} // namespace
