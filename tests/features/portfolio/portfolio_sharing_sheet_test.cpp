/*
 * Renders the picture of each card in the sharing sheet and counts pixels to see which one is
 * drawn in blue. Every card is selected in turn and all three are checked each time, so a card
 * that stays blue after losing the selection is found as well.
 */
#include "features/portfolio/ui/portfolio_sharing_bottom_sheet.h"

#include "shared/layout/size_config.h"
#include "support/screenshot_folder.h"

#include <QImage>
#include <QSvgRenderer>
#include <QSvgWidget>

#include <gtest/gtest.h>

namespace tovra::portfolio {
namespace {

/// How many pixels of the picture carry the colour `rgb` (within a small tolerance).
int pixelsNear(const QImage &image, QRgb rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Each channel may differ by at most 7, so a red of 47 accepts 40 to 54.
            if (std::abs(qRed(pixel) - qRed(rgb)) < 8 &&
                std::abs(qGreen(pixel) - qGreen(rgb)) < 8 &&
                std::abs(qBlue(pixel) - qBlue(rgb)) < 8)
                ++count;
        }
    return count;
}

// Each card draws its picture: the selected one in the brand blue, the others in grey.
TEST(PortfolioSharingSheet, EveryCardShowsItsPictureAndTheSelectedOneIsBlue)
{
    SizeConfig::init(QSizeF(540, 1080));
    PortfolioSharingBottomSheet sheet({.hasStock = true});
    sheet.resize(540, 400);
    constexpr QRgb kBlue = 0xFF2F8BCB;
    const auto picture = [&](int index) {
        QSvgWidget *widget = sheet.cardPicture(index);
        EXPECT_TRUE(widget->renderer()->isValid()) << index;
        // grab() renders the widget even though the sheet is not shown yet.
        return widget->grab().toImage();
    };
    for (int selected = 0; selected < 3; ++selected) {
        sheet.selectShareType(selected);
        for (int i = 0; i < 3; ++i) {
            const QImage image = picture(i);
            ASSERT_FALSE(image.isNull());
            EXPECT_GT(image.width(), 40) << "a picture, not an icon, over the label";
            // The limit grows with the picture: at a width of 41, more than 82 blue pixels are
            // needed. An unselected card may not have a single one.
            const int blue = pixelsNear(image, kBlue);
            if (i == selected)
                EXPECT_GT(blue, image.width() * 2) << i;
            else
                EXPECT_EQ(blue, 0) << i;
        }
    }
    sheet.selectShareType(0);
    sheet.show();
    test::settleForPicture(50);
    sheet.grab().save(test::screenshotFolder() + QStringLiteral("/portfolio_sharing_cards.png"));
}

} // namespace
} // namespace tovra::portfolio
