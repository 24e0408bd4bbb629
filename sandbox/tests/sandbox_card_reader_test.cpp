/*
 * Checks how cardFrontFields turns the lines of text read off a card into a JSON object of fields.
 * One test gives each value the line under its label, the other puts values on the label's own
 * line and leaves one label empty. Both first assert that an object came back, since the fields
 * are looked up in it.
 */
#include "sandbox_card_reader.h"

#include <gtest/gtest.h>

namespace tovra::sandbox {
namespace {

// A citizen card as the reader sees it: each value under its label, a few letters misread.
const QStringList kCardFront = {
    QStringLiteral("CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"),
    QStringLiteral("CAN CƯỚC CONG DAN"),
    QStringLiteral("Số/No.:"),
    QStringLiteral("079090001234"),
    QStringLiteral("Họ và tên / Full name:"),
    QStringLiteral("NGUYỄN VĂN DEMO"),
    QStringLiteral("Ngày sinh / Date of birth:"),
    QStringLiteral("20/08/1990"),
    QStringLiteral("Quốc tịch / Nationality:"),
    QStringLiteral("Quê quán / Place of origin:"),
    QStringLiteral("Hà Nội"),
    QStringLiteral("Nơi thường trú / Place of residence:"),
    QStringLiteral("45 Nguyễn Huệ, Quận 1, TP. Hồ Chí Minh"),
};

TEST(SandboxCardReader, ValuesPrintedUnderTheirLabelsAreRead)
{
    const auto front = cardFrontFields(kCardFront);
    ASSERT_TRUE(front.is_object());
    EXPECT_EQ(front["id"], "079090001234");
    EXPECT_EQ(front["name"], "NGUYỄN VĂN DEMO");
    // The date keeps its day, month, year order and only its separators change: 20/08/1990 becomes
    // 20-08-1990.
    EXPECT_EQ(front["birthday"], "20-08-1990");
    EXPECT_EQ(front["domicile"], "Hà Nội");
    EXPECT_EQ(front["permanent_address"], "45 Nguyễn Huệ, Quận 1, TP. Hồ Chí Minh");
    EXPECT_EQ(front["type"], "cccd_chip");
}

TEST(SandboxCardReader, AValueOnTheLabelsLineWinsAndAnEmptyOneIsNotTheNextLabel)
{
    const auto front = cardFrontFields(
        {QStringLiteral("079090001234"), QStringLiteral("Họ và tên: TRẦN THỊ DUYỆT"),
         QStringLiteral("Quê quán:"), QStringLiteral("Nơi thường trú: Đà Nẵng")});
    ASSERT_TRUE(front.is_object());
    EXPECT_EQ(front["name"], "TRẦN THỊ DUYỆT");
    // The line after this label is itself a label, so the field is an empty string rather than
    // that line's text.
    EXPECT_EQ(front["domicile"], "");
    EXPECT_EQ(front["permanent_address"], "Đà Nẵng");
}

} // namespace
} // namespace tovra::sandbox
