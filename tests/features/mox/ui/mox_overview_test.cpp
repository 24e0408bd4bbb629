/*
 * Checks the contest overview: the rows of its prize table, the rules that open and close, the
 * action at its bottom, and its texts in both languages. The prize rows come from a plain
 * function, while the screen is built on a leaderboard bloc with a fake service. What the screen
 * offers depends on the stopped clock and on the shared moxUser(), so both are set before it is
 * built. The navigator factory and the registration flag outlive a test, which is why the tests
 * that set them also undo them.
 */
#include "fake_mox_navigator.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/ui/overview/mox_overview_parts.h"
#include "features/mox/ui/overview/mox_overview_screen.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "mox_ui_fixture.h"

#include "core/rx/subject.h"
#include "support/shown_language.h"

#include <QTest>

namespace tovra::mox::test {
namespace {

// The places come first here, as the cases read, while MoxPrizeConfig is filled with the title
// first. Swapping the two would still compile, as both are strings.
MoxPrizeConfig prize(const char *selection, const char *title)
{
    return {QString::fromUtf8(title), QString::fromUtf8(selection)};
}

struct PrizeCase
{
    QList<MoxPrizeConfig> prizes;
    /// Per data row: closing, highlighted.
    QList<std::pair<bool, bool>> rows;
};

// The table heads with the two titles; rows sharing the last prize close it and the first three
// stand out.
TEST_F(MoxUiTest, ThePrizeTableClosesOnTheLastPrizeAndHighlightsTheFirstThree)
{
    // With no prizes only the heading is left. With two, the second alone is the last prize and
    // closes the table. With five, places 4 - 10 and 11 - 20 share "1 triệu", so both rows close
    // it, and neither stands out because they come after the third row.
    const QList<PrizeCase> cases{
        {{}, {}},
        {{prize("1", "20 triệu"), prize("2", "10 triệu")}, {{false, true}, {true, true}}},
        {{prize("1", "20 triệu"), prize("2", "10 triệu"), prize("3", "5 triệu"),
          prize("4 - 10", "1 triệu"), prize("11 - 20", "1 triệu")},
         {{false, true}, {false, true}, {false, true}, {true, false}, {true, false}}},
    };
    for (const PrizeCase &c : cases) {
        const auto rows = moxPrizeRows(c.prizes);
        // One row more than the prizes, for the heading. The assertion also guards the lookups
        // below, which read row i + 1 for prize i.
        ASSERT_EQ(rows.size(), c.rows.size() + 1);
        EXPECT_EQ(rows.first().first.text, QStringLiteral("Xếp Hạng"));
        EXPECT_EQ(rows.first().second.text, QStringLiteral("Giải thưởng"));
        EXPECT_EQ(rows.first().first.column, MoxColumnPosition::header);
        for (qsizetype i = 0; i < c.rows.size(); ++i) {
            const auto &[rank, title] = rows.at(i + 1);
            EXPECT_EQ(rank.text, c.prizes.at(i).selection);
            EXPECT_EQ(title.text, c.prizes.at(i).title);
            // Closing is read from the title cell and highlighting from the rank cell.
            EXPECT_EQ(title.column == MoxColumnPosition::footer, c.rows.at(i).first) << i;
            EXPECT_EQ(rank.highlighted, c.rows.at(i).second) << i;
        }
    }
}

// The rules show in part until "Xem thêm" opens them; "Rút gọn" closes them again.
TEST_F(MoxUiTest, TheRulesOpenAndCloseFromTheirStrip)
{
    // Thirty paragraphs are far more than the collapsed view shows, so there is something left to
    // open.
    QString html;
    for (int i = 0; i < 30; ++i)
        html += QStringLiteral("<p>Điều %1 của thể lệ cuộc thi.</p>").arg(i);
    MoxRuleView rules(html);
    rules.resize(375, 800);
    rules.show();
    auto *more = rules.findChild<QLabel *>(QStringLiteral("moxRuleMore"));
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(rules.canReadMore());
    EXPECT_EQ(more->text(), QStringLiteral("Xem thêm"));
    // Kept to compare against later: open, the rules have to be more than twice as tall, and
    // closing has to bring back exactly this height.
    const int collapsed = rules.sizeHint().height();
    rules.toggle();
    // Gives the change of height time to finish before it is measured.
    QTest::qWait(300);
    EXPECT_FALSE(rules.canReadMore());
    EXPECT_EQ(more->text(), QStringLiteral("Rút gọn"));
    EXPECT_GT(rules.sizeHint().height(), collapsed * 2);
    rules.toggle();
    QTest::qWait(300);
    EXPECT_TRUE(rules.canReadMore());
    EXPECT_EQ(more->text(), QStringLiteral("Xem thêm"));
    EXPECT_EQ(rules.sizeHint().height(), collapsed);
}

// Registering is offered to those who have not; after the end everybody sees the results.
TEST_F(MoxUiTest, TheOverviewsBottomActionFollowsThePeriodAndTheRegistration)
{
    struct Case
    {
        QDateTime now;
        bool registered;
        MoxOverviewScreen::BottomAction action;
    };
    // The prices and the list of calls are declared before the screens that use them, because the
    // lambdas and the fake navigators refer to them instead of holding copies.
    rx::BehaviorSubject<market::LivePrices> prices{nullptr};
    MoxLeaderboardBloc bloc(MoxLeaderboardBloc::Deps{
        .service = std::make_unique<FakeMoxService>(),
        .livePrices = [&prices] { return prices.stream(); },
        .userId = [] { return QStringLiteral("me"); },
    });
    QStringList calls;
    // The registration card under the board asks the container for its navigator.
    ASSERT_FALSE(moxInjector().isRegistered<MoxNavigator>());
    moxInjector().registerFactory<MoxNavigator>(
        [&calls] { return std::make_unique<FakeMoxNavigator>(calls); });
    // The contest runs from 1 December 09:00 to 31 December 15:00, so the cases fall before it,
    // during it and one hour after its end. Registration makes a difference during the contest,
    // where it removes the action, but not after the end, where both users get the results.
    for (const Case &c :
         {Case{vietnam(11, 20, 10), false, MoxOverviewScreen::BottomAction::register_},
          Case{vietnam(12, 10, 10), false, MoxOverviewScreen::BottomAction::register_},
          Case{vietnam(12, 10, 10), true, MoxOverviewScreen::BottomAction::none},
          Case{vietnam(12, 31, 16), true, MoxOverviewScreen::BottomAction::results},
          Case{vietnam(12, 31, 16), false, MoxOverviewScreen::BottomAction::results}}) {
        // The clock and the flag are set before the screen is built, since its action is read
        // right after construction with no turn of the event loop between.
        setNow(c.now);
        moxUser().setHasRegistered(c.registered);
        MoxOverviewScreen screen(bloc, std::make_unique<FakeMoxNavigator>(calls));
        EXPECT_EQ(screen.bottomAction(), c.action) << c.now.toString().toStdString();
        // Without an action there is no button at all, so bottomButton() has to be null and not
        // merely hidden.
        EXPECT_EQ(screen.bottomButton() != nullptr,
                  c.action != MoxOverviewScreen::BottomAction::none);
    }
    // moxUser() and the injector are shared with the other tests, so the flag and the factory are
    // taken back.
    moxUser().setHasRegistered(false);
    moxInjector().unregister<MoxNavigator>();
}

TEST_F(MoxUiTest, TheOverviewSpeaksTheChosenLanguage)
{
    rx::BehaviorSubject<market::LivePrices> prices{nullptr};
    MoxLeaderboardBloc bloc(MoxLeaderboardBloc::Deps{
        .service = std::make_unique<FakeMoxService>(),
        .livePrices = [&prices] { return prices.stream(); },
        .userId = [] { return QStringLiteral("me"); },
    });
    QStringList calls;
    // Registered before the screen is built, because the registration card inside it gets its
    // navigator from the container.
    moxInjector().registerFactory<MoxNavigator>(
        [&calls] { return std::make_unique<FakeMoxNavigator>(calls); });
    tovra::test::expectBothLanguages({
        {"overview",
         [&] {
             // The screen is passed as a builder, so it is created when the helper calls for it.
             // The flush lets its first updates happen before its texts are read.
             auto screen = std::make_unique<MoxOverviewScreen>(
                 bloc, std::make_unique<FakeMoxNavigator>(calls));
             flush();
             return screen;
         }},
    });
    moxInjector().unregister<MoxNavigator>();
}

} // namespace
} // namespace tovra::mox::test
