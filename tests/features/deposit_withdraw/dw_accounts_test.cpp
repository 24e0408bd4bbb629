#include "features/deposit_withdraw/ui/add_account_screen.h"

#include <gtest/gtest.h>

namespace tovra::deposit_withdraw {
namespace {

TEST(AddAccountNumber, FiveDigitsUpToTheLargestSigned64BitNumber)
{
    const struct
    {
        const char *number;
        bool valid;
    } cases[] = {
        {"1234", false},
        {"12345", true},
        {"9223372036854775807", true},
        {"9223372036854775808", false},
        {"12345678901234567890", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddAccountChangeNotifier::isValidAccountNumber(QString::fromLatin1(c.number)),
                  c.valid)
            << c.number;
}

} // namespace
} // namespace tovra::deposit_withdraw
