/*
 * Covers the text validators, colour arithmetic, list helpers, debouncing and phone number
 * formatting with small literal inputs. Only the debounce test involves time, and it steps a fake
 * clock instead of waiting.
 */
#include "shared/text/color_helper.h"
#include "shared/text/debounce.h"
#include "shared/text/list_extension.h"
#include "shared/text/phone_number_helper.h"
#include "shared/text/validator.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra {
namespace {

using namespace std::chrono_literals;

TEST(Validator, PatternsAcceptTheWholeTextOnly)
{
    // The rows ending in a newline matter because a $ in a Perl-style pattern also matches just
    // before a final newline. The row with a bar guards against a | written inside a character
    // class, where it is an ordinary character. For phone numbers 0, 84 and +84 exclude one
    // another, so +840912345678 fails.
    const struct
    {
        bool (*check)(const QString &);
        const char *text;
        bool valid;
    } cases[] = {
        {Validator::isValidEmail, "an@example.vn", true},
        {Validator::isValidEmail, "an @example.vn", false},
        {Validator::isValidEmail, "an@ex@ample.vn", false},
        {Validator::isValidEmail, "an@example", false},
        {Validator::isValidEmail, "an@example.vn\n", false},
        {Validator::isValidPasswordRegister, "Abcdef1!", true},
        {Validator::isValidPasswordRegister, "abcdef1!", false},
        {Validator::isValidPasswordRegister, "Ab1!x", false},
        {Validator::isValidPasswordRegister, "Abcdefg1", false},
        {Validator::isValidPhoneNumberVietNam, "0912345678", true},
        {Validator::isValidPhoneNumberVietNam, "+84912345678", true},
        {Validator::isValidPhoneNumberVietNam, "84312345678", true},
        {Validator::isValidPhoneNumberVietNam, "0212345678", false},
        {Validator::isValidPhoneNumberVietNam, "091234567", false},
        {Validator::isValidPhoneNumberVietNam, "0|12345678", false},
        {Validator::isValidPhoneNumberVietNam, "00912345678", false},
        {Validator::isValidPhoneNumberVietNam, "+840912345678", false},
        {Validator::isValidPhoneNumberVietNam, "09912345678", false},
        {Validator::isValidPhoneNumberVietNam, "0912345678\n", false},
        {Validator::isValidPinCode, "123456", true},
        {Validator::isValidPinCode, "12345", false},
        {Validator::isValidPinCode, "1234567", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.check(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(ColorHelper, AveragesBrightnessAndRedness)
{
    // (0 + 255) / 2 is 127.5, and the fraction is dropped.
    const QColor grey = color_helper::averagesColors({QColor(Qt::black), QColor(Qt::white)});
    EXPECT_EQ(grey.rgba(), qRgba(127, 127, 127, 255));
    // The missing entry adds nothing to the channels but counts in the divisor, so 200 becomes
    // 100. Alpha stays opaque.
    EXPECT_EQ(color_helper::averagesColors({QColor(200, 100, 50), std::nullopt}).rgba(),
              qRgba(100, 50, 25, 255)); // an absent colour still counts
    // These two greys pin the threshold: 127 is dark, 128 is not.
    EXPECT_FALSE(color_helper::isDark(QColor(128, 128, 128)));
    EXPECT_TRUE(color_helper::isDark(QColor(127, 127, 127)));
    EXPECT_TRUE(color_helper::isRedColor(QColor::fromRgba(0xFFDD3947)));
    EXPECT_FALSE(color_helper::isRedColor(QColor::fromRgba(0xFF27AE60)));
    // The same red as accepted above, but half transparent, does not count as red.
    EXPECT_FALSE(color_helper::isRedColor(QColor::fromRgba(0x80DD3947)));
    // The colour is random, so only its opacity can be checked.
    EXPECT_EQ(color_helper::getRandomColor().alpha(), 255);
}

TEST(ColorParsing, LightenRaisesTheLightnessAndKeepsAlpha)
{
    // The amount is added to the HSL lightness: black goes from 0 to 0.5, which is 128 per
    // channel. Red goes from 0.5 to 0.75, and a sum above 1 stops at white.
    EXPECT_EQ(ColorParsing::lighten(QColor(0, 0, 0, 128), 0.5).rgba(), qRgba(128, 128, 128, 128));
    EXPECT_EQ(ColorParsing::lighten(QColor(255, 0, 0), 0.25).rgba(), qRgba(255, 128, 128, 255));
    EXPECT_EQ(ColorParsing::lighten(QColor(10, 20, 30), 2).rgba(), qRgba(255, 255, 255, 255));
}

TEST(ListExtension, UniqueKeepsTheFirstOfEachIdInPlace)
{
    QList<std::pair<int, char>> items{{1, 'a'}, {2, 'b'}, {1, 'c'}, {3, 'd'}, {2, 'e'}};
    // The callback supplies the id to compare. The list is changed in place and returned by
    // reference, which the address check confirms; 'c' and 'e' go because ids 1 and 2 came
    // earlier.
    auto &same = unique(items, [](const auto &item) { return item.first; });
    EXPECT_EQ(&same, &items);
    EXPECT_EQ(items, (QList<std::pair<int, char>>{{1, 'a'}, {2, 'b'}, {3, 'd'}}));

    // Both halves keep the order of the input.
    const auto split = splitMatch(QList<int>{1, 2, 3, 4, 5}, [](int x) { return x % 2 == 1; });
    EXPECT_EQ(split.matched, (QList<int>{1, 3, 5}));
    EXPECT_EQ(split.unmatched, (QList<int>{2, 4}));
}

TEST(Debounce, RunsOnlyTheLastActionAfterTheDelay)
{
    test::FakeClock clock;
    Debounce debounce(200ms);
    QList<int> ran;
    // Calls fall at 0, 100 and 200 ms, and each one restarts the delay. The loop leaves the clock
    // at 300, so the third action is due at 400: 99 ms more is too early, and the last millisecond
    // runs it.
    for (int i = 1; i <= 3; ++i) {
        debounce.run([&ran, i] { ran.push_back(i); });
        clock.advance(100ms);
    }
    EXPECT_TRUE(ran.isEmpty());
    clock.advance(99ms);
    EXPECT_TRUE(ran.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(ran, QList<int>{3});
}

TEST(PhoneNumberHelper, FormatsVietnameseNumbersInternationally)
{
    // Spaces are dropped and the leading 0 gives way to +84; a number already in that form only
    // loses its spaces.
    EXPECT_EQ(PhoneNumberHelper::formatPhone(QStringLiteral("091 234 5678")),
              QStringLiteral("+84912345678"));
    EXPECT_EQ(PhoneNumberHelper::formatPhone(QStringLiteral("+84 912 345 678")),
              QStringLiteral("+84912345678"));
    EXPECT_THROW((void)PhoneNumberHelper::formatPhone(QStringLiteral("abc")),
                 std::invalid_argument);
}

} // namespace
} // namespace tovra
