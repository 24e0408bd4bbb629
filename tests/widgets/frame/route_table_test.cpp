/*
 * Checks how a route table turns a requested name and argument into a page. Most tests build a
 * fresh table, register page factories under typed keys, ask for a route and build its widget,
 * comparing transition, carried settings and argument with what is expected. The last test calls
 * the argument readers directly, without a table. Log output is caught by swapping the process's
 * log sink for the length of one test.
 */
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

#include "core/debug_log.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace tovra {

TEST(RouteTable, EntriesCarryTheirTransitionAndSettings)
{
    RouteTable table;
    EXPECT_EQ(table.entries().size(), 102u);
    struct Case
    {
        const char *name;
        RouteTransition transition;
        // Unset means the generated route has no settings at all, which differs from settings with
        // an empty name.
        std::optional<QString> carried;
    };
    const Case cases[] = {
        {routes::kMainTabBar, RouteTransition::Plain, QStringLiteral("main_tab_bar")},
        {routes::kOnboarding, RouteTransition::Fade, QStringLiteral("/onboarding")},
        {routes::kEducationDetail, RouteTransition::Present, QStringLiteral("/education/detail")},
        {routes::kPdfViewer, RouteTransition::Present, QStringLiteral("/pdf_viewer")},
        {routes::kTradingConfirm, RouteTransition::Plain, QStringLiteral("buy_sell_confirm")},
        {routes::kColorPatternPicker, RouteTransition::Plain, QStringLiteral("stock-color-picker")},
        {routes::kWatchList, RouteTransition::Plain, std::nullopt},
        {routes::kWatchListEdit, RouteTransition::Plain, std::nullopt},
        {routes::kWatchListAdd, RouteTransition::Plain, std::nullopt},
        {routes::kQuiz, RouteTransition::Plain, std::nullopt},
        {routes::kBenefitInvestment, RouteTransition::Plain, std::nullopt},
        {routes::kOrderUnitScreen, RouteTransition::Plain, std::nullopt},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // The page takes no argument, yet the request below still passes 7. That shows whether the
        // argument survives in the route's settings without the page having to read it.
        table.registerPage(RouteKey<void>(c.name), [] { return new QWidget; });
        const GeneratedRoute route = table.generateRoute(RouteSettings{name, 7});
        EXPECT_EQ(route.transition, c.transition) << c.name;
        // This has to be an ASSERT: the lines below dereference the settings, so a mismatch must
        // end the test here.
        ASSERT_EQ(route.settings.has_value(), c.carried.has_value()) << c.name;
        if (c.carried) {
            EXPECT_EQ(route.settings->name, c.carried) << c.name;
            // Only the request's own settings keep the argument.
            EXPECT_EQ(route.settings->arguments.has_value(), *c.carried == name) << c.name;
        }
        // `build()` hands over a parentless widget, so the caller has to delete it.
        std::unique_ptr<QWidget> page(route.build());
        EXPECT_NE(page, nullptr);
    }
}

// One route, one owner: a second page for a name, or a page for a name the table lacks, is a
// fault of the start-up.
TEST(RouteTable, ARouteTakesOnePageOfAKnownName)
{
    RouteTable table;
    table.registerPage(RouteKey<void>(routes::kLogin), [] { return new QWidget; });
    EXPECT_THROW(table.registerPage(RouteKey<void>(routes::kLogin), [] { return new QWidget; }),
                 std::logic_error);
    // "web_view" has no entry in the table, so registration throws even though no page holds that
    // name yet.
    EXPECT_THROW(table.registerPage(RouteKey<void>("web_view"), [] { return new QWidget; }),
                 std::logic_error);
}

// A typed page reads its argument; an optional one is absent, bare or optional.
TEST(RouteTable, TypedPagesReadTheirArgument)
{
    RouteTable table;
    table.registerPage(RouteKey<std::optional<int>>(routes::kAward),
                       [](const std::optional<int> &tab) {
                           // The -1 makes an absent argument visible in the label, so the test can
                           // tell it from a real number.
                           return new QLabel(QString::number(tab.value_or(-1)));
                       });
    // Takes the argument through the whole path, from request to built page, and returns the
    // label's text by value because the page is deleted on return.
    const auto text = [&table](std::any argument) {
        const GeneratedRoute route =
            table.generateRoute(RouteSettings{QStringLiteral("/award"), std::move(argument)});
        std::unique_ptr<QWidget> page(route.build());
        return qobject_cast<QLabel *>(page.get())->text();
    };
    EXPECT_EQ(text({}), QStringLiteral("-1"));
    EXPECT_EQ(text(2), QStringLiteral("2"));
    // An argument already wrapped in an optional is accepted just like the bare 2 above.
    EXPECT_EQ(text(std::optional<int>(3)), QStringLiteral("3"));
    // The type must match: a string that reads as a number is refused, not converted.
    EXPECT_THROW(text(QStringLiteral("2")), RouteArgumentError);
}

TEST(RouteTable, ReportsTheScreenViewOfEveryNamedRequestOnly)
{
    QStringList lines;
    // The sink refers to the local list, so the previous sink must be put back before the list
    // goes out of scope.
    const LogSink previous = setLogSink([&](const QString &line) { lines << line; });
    RouteTable table;
    // A name the table lacks still produces its log line, and generating the route does not throw.
    [[maybe_unused]] const auto unknown =
        table.generateRoute(RouteSettings{QStringLiteral("web_view"), {}});
    [[maybe_unused]] const auto empty = table.generateRoute(RouteSettings{QString(), {}});
    [[maybe_unused]] const auto absent = table.generateRoute(RouteSettings{std::nullopt, {}});
    // Restored before the assertions, because a failing ASSERT returns at once and would leave the
    // sink pointing at a dead list.
    setLogSink(previous);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().contains(QStringLiteral("web_view")));
}

TEST(RouteTable, OptionalArgumentsAreAbsentOrOfTheirType)
{
    const RouteSettings absent{QStringLiteral("/award"), {}};
    EXPECT_EQ(optionalRouteArgument<int>(absent), std::nullopt);
    EXPECT_EQ(optionalRouteArgument<int>(RouteSettings{QStringLiteral("/award"), 2}), 2);
    // An empty string is still a value of the wrong type, so it throws and does not count as
    // absent.
    EXPECT_THROW(
        (void)optionalRouteArgument<int>(RouteSettings{QStringLiteral("/award"), QString()}),
        RouteArgumentError);
    // The plain reader requires a value: the same absent argument that gave an empty optional
    // above is an error here.
    EXPECT_THROW((void)routeArgument<QString>(absent), RouteArgumentError);
}

} // namespace tovra
