/*
 * Checks the window sizes derived from a screen height and the scaling of design lengths to a
 * page. SizeConfig keeps its sizes in static state, so the getters are read only after
 * initWindowSize or init.
 */
#include "shared/layout/size_config.h"

#include <gtest/gtest.h>

namespace tovra {
namespace {

TEST(SizeConfig, WindowSizesFollowTheScreenHeight)
{
    // The minimum is 240 below a height of 1080 or 2160, but at 900 it is 720, not 660. Widths are
    // half the heights, except for the maximum, which pairs the window's width with 2160.
    const struct
    {
        double height;
        WindowSizes expected;
    } cases[] = {
        {1080, {QSizeF(540, 1080), QSizeF(420, 840), QSizeF(540, 2160), false}},
        {900, {QSizeF(450, 900), QSizeF(360, 720), QSizeF(450, 2160), false}},
        {2160, {QSizeF(1080, 2160), QSizeF(960, 1920), QSizeF(1080, 2160), true}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(windowSizesForScreenHeight(c.height), c.expected) << c.height;
}

TEST(SizeConfig, GettersUseTheWindowScreenHeight)
{
    SizeConfig::initWindowSize(900);
    EXPECT_EQ(SizeConfig::appWidth(), 450);
    EXPECT_EQ(SizeConfig::minHeight(), 720);
    EXPECT_EQ(SizeConfig::minWidth(), 360);
    EXPECT_EQ(SizeConfig::maxHeight(), 2160);
    EXPECT_EQ(SizeConfig::maxWidth(), 450);
    EXPECT_FALSE(SizeConfig::is4KResolution());
}

TEST(SizeConfig, ScalesDesignLengthsToThePage)
{
    // Twice 375 by 812 in both directions, so every length read below is doubled.
    SizeConfig::init(QSizeF(750, 1624));
    EXPECT_EQ(SizeConfig::calculateWidth(375), 750);
    EXPECT_EQ(SizeConfig::calculateHeight(812), 1624);
    EXPECT_EQ(SizeConfig::horizontalPadding(), 32);
    EXPECT_EQ(SizeConfig::verticalPadding(), 32);
    // This first read fixes the icon size, so it has to come before the smaller page is set.
    EXPECT_EQ(SizeConfig::commonIconSize(), 184);

    SizeConfig::init(QSizeF(375, 812));
    EXPECT_EQ(SizeConfig::horizontalPadding(), 16);
    EXPECT_EQ(SizeConfig::commonIconSize(), 184); // kept from its first read
}

} // namespace
} // namespace tovra
