#include "core/bases/core_change_notifier.h"

#include "core/enum_from_string.h"
#include "core/rx/subject.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace tovra {
namespace {

QCoro::Task<int> valueLater(int value, int ms)
{
    co_await test::clockDelay(ms);
    co_return value;
}

TEST(CoreChangeNotifier, DisposeDropsTheResultOfARunningOperation)
{
    test::FakeClock clock;
    CoreChangeNotifier notifier;
    int delivered = 0;
    notifier.runFuture<int>(valueLater(1, 10), [&](int v) { delivered = v; });
    notifier.dispose();
    clock.advanceInSteps(std::chrono::milliseconds(40));
    EXPECT_EQ(delivered, 0);
}

TEST(CoreChangeNotifier, DeliversTheResultWhileAlive)
{
    test::FakeClock clock;
    CoreChangeNotifier notifier;
    int delivered = 0;
    notifier.runFuture<int>(valueLater(4, 5), [&](int v) { delivered = v; });
    clock.advanceInSteps(std::chrono::milliseconds(30));
    EXPECT_EQ(delivered, 4);
}

TEST(CoreChangeNotifier, SubscriptionKeptAfterCancelAllIsCancelledAtDispose)
{
    rx::Subject<int> subject;
    CoreChangeNotifier notifier;
    int first = 0;
    int second = 0;
    notifier.listenStream(subject.stream().listen([&](int v) { first += v; }));
    notifier.cancelAllStream();
    notifier.listenStream(subject.stream().listen([&](int v) { second += v; }));
    subject.add(1);
    notifier.dispose();
    subject.add(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

enum class Side : quint8 { buy, sell };

} // namespace

template<> struct EnumNames<Side>
{
    static constexpr std::array kNames{std::pair{Side::buy, std::string_view("buy")},
                                       std::pair{Side::sell, std::string_view("sell")}};
};

namespace {

TEST(EnumFromString, UnknownNameGivesTheDefaultOrNothingOrAnError)
{
    EXPECT_EQ(enumFromString<Side>(u"sell"), Side::sell);
    EXPECT_EQ(enumFromString<Side>(u"x", Side::buy), Side::buy);
    EXPECT_FALSE(enumOrNullFromString<Side>(u"x").has_value());
    EXPECT_THROW((void)enumFromString<Side>(u"x"), std::invalid_argument);
    EXPECT_EQ(enumText(Side::sell), QStringLiteral("sell"));
}

} // namespace
} // namespace tovra
