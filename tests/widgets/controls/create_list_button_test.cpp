/*
 * Draws the button in two looks, searches its picture for the primary colour where the plus
 * belongs, and checks that one click calls the handler once. The place of the plus is worked out
 * here from the look and the title's width, so a change to the button's padding or gap has to be
 * followed in this test.
 */
#include "widgets/controls/create_list_button.h"

#include "widgets/controls/control_style.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra {
namespace {

/// The pixels of the primary colour in `area` of the button's picture.
int primaryPixels(const QImage &picture, const QRect &area)
{
    const QColor primary = ctl::primaryColor();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // A tolerance of 40 for each channel lets softened edges count; the joined condition
            // adds 1 or 0.
            count += std::abs(pixel.red() - primary.red()) < 40 &&
                     std::abs(pixel.green() - primary.green()) < 40 &&
                     std::abs(pixel.blue() - primary.blue()) < 40;
        }
    return count;
}

TEST(CreateListButton, DrawsItsPlusBeforeTheTitleInEitherLook)
{
    struct Case
    {
        const char *name;
        CreateListButton::Look look;
        int plusSize;
    };
    for (const Case &c : {Case{"dashed, small plus", CreateListButton::Look::dashed, 12},
                          Case{"tinted", CreateListButton::Look::tinted, 16}}) {
        int presses = 0;
        CreateListButton button({.title = QStringLiteral("Tạo danh sách theo dõi"),
                                 .onPressed = [&presses] { ++presses; },
                                 .look = c.look,
                                 .plusSize = c.plusSize,
                                 .fill = QColor(0xFFEAF3FA)});
        button.resize(343, CreateListButton::kHeight);
        button.show();
        const QImage picture = button.grab().toImage();
        // The plus sits just before the title: find the title's first column, then look left.
        const int titleWidth = button.fontMetrics().horizontalAdvance(button.text());
        const int contentWidth = c.plusSize + 4 + titleWidth;
        // The dashed look starts at a fixed 20, the tinted one is centred: a title 143 wide makes
        // 16 + 4 + 143 = 163, so the plus begins at (343 - 163) / 2 = 90.
        const int plusLeft =
            c.look == CreateListButton::Look::dashed ? 16 + 4 : (button.width() - contentWidth) / 2;
        const QRect plus(plusLeft, (button.height() - c.plusSize) / 2, c.plusSize, c.plusSize);
        // A single stroke one pixel thick across the square already gives `plusSize` pixels.
        EXPECT_GE(primaryPixels(picture, plus), c.plusSize) << c.name;
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(presses, 1) << c.name;
    }
}

} // namespace
} // namespace tovra
