/*
 * Tests the view model behind the profile form, then the grouping of holdings into chart items and
 * the total change of a series. The view model checks a nickname's form at once but asks for its
 * availability after a delay, and a save has to wait for that answer. Saves end up in the fake
 * repository's list of updates and in the state of CmUserBloc. The delay runs on a fake clock, so
 * a test has to advance the clock and then drain the events before it reads the answer.
 */
#include "fake_cm_profile_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/bloc/cm_user_bloc.h"
#include "features/community/profiles/ui/profile/cm_portfolio_view_cubit.h"
#include "features/community/profiles/ui/profile/cm_statistics_profile_tab.h"
#include "features/community/profiles/ui/update_profile/cm_update_profile_view_model.h"
#include "support/fake_clock.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tovra::community {
namespace {

using test_fakes::FakeCmProfileRepository;

// Signs in a member called demo with one industry, 8300, and an analysis only he can see. The
// tests measure their changes against this profile, and the shared user is reset after each of
// them.
class CmUpdateProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        account::UserInfoV2 info;
        info.id = u"me"_qs;
        repository.myProfile =
            CmProfile::fromMap({{"id", "me"},
                                {"nickname", "demo"},
                                {"favourite_industries",
                                 {{{"code", "8300"}, {"icon_url", "i"}, {"title", "Ngân hàng"}}}},
                                {"analysis_audience_mode", "only_me"}});
        cmUser().set(info, repository.myProfile->toAccount());
    }
    void TearDown() override { cmUser().reset(); }

    std::unique_ptr<CmUpdateProfileViewModel> makeViewModel()
    {
        return std::make_unique<CmUpdateProfileViewModel>(CmUpdateProfileViewModel::Deps{
            .userBloc = userBloc,
            .repository = repository,
            .navigation = navigation,
            .loadIndustries = [this]() -> QCoro::Task<QList<market::CompanySector>> {
                // Thrown inside the coroutine, so the error reaches whoever awaits the task and
                // not the caller that starts it. The flag is read at each load, which lets a test
                // switch it between two view models.
                if (industriesFail)
                    throw std::runtime_error("no industries");
                co_return QList<market::CompanySector>{
                    {.code = u"8300"_qs, .iconUrl = u"i"_qs, .title = u"Ngân hàng"_qs},
                    {.code = u"9500"_qs, .iconUrl = u"j"_qs, .title = u"Công nghệ"_qs}};
            },
            .iconUrl = [](market::CompanySector) -> QCoro::Task<QString> { co_return QString(); }});
    }

    // Declared first, so the clock exists before the bloc is built and is destroyed after it.
    test::FakeClock clock;
    FakeCmProfileRepository repository;
    test::RecordingNavigation navigation;
    CmUserBloc userBloc{navigation, repository};
    bool industriesFail = false;
};

TEST_F(CmUpdateProfileTest, NicknameRules)
{
    auto model = makeViewModel();
    // Empty text has a message of its own. "ab" is one character short, "Demo_1" has a capital and
    // "a.b.c" has dots. "abc" is just long enough, and a name of 20 characters with digits and
    // underscores still passes. An empty expected error means that no error is returned.
    const struct
    {
        QString text;
        QString error;
    } cases[] = {
        {u""_qs, u"Vui lòng nhập biệt danh"_qs},
        {u"ab"_qs, u"Cần tối thiểu 3 ký tự, chỉ chứa chữ thường, chữ số và dấu gạch dưới."_qs},
        {u"Demo_1"_qs, u"Cần tối thiểu 3 ký tự, chỉ chứa chữ thường, chữ số và dấu gạch dưới."_qs},
        {u"a.b.c"_qs, u"Cần tối thiểu 3 ký tự, chỉ chứa chữ thường, chữ số và dấu gạch dưới."_qs},
        {u"abc"_qs, QString()},
        {u"nha_dau_tu_2026_pro1"_qs, QString()},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(model->validateNickname(entry.text).value_or(QString()), entry.error)
            << entry.text.toStdString();
}

TEST_F(CmUpdateProfileTest, TheAvailabilityIsAskedHalfASecondAfterTheLastChange)
{
    auto model = makeViewModel();
    repository.nicknamesFree.insert(u"bao_moi"_qs, true);
    // Too short and with a capital. 600 ms is longer than the delay, so a check would have gone
    // out by now if one had been planned.
    model->setNickname(u"Ba"_qs);
    clock.advance(600ms);
    EXPECT_TRUE(repository.nicknameChecks.isEmpty()) << "an invalid nickname is never checked";

    model->setNickname(u"bao_moi"_qs);
    // No value means the answer is not known yet, which is different from a nickname that is
    // taken.
    EXPECT_FALSE(model->availability().has_value());
    model->update();
    EXPECT_TRUE(repository.nicknameChecks.isEmpty());
    EXPECT_TRUE(repository.updates.isEmpty()) << "no save while the check is pending";
    // 499 ms is one short of the delay; the next millisecond completes the 500.
    clock.advance(499ms);
    EXPECT_TRUE(repository.nicknameChecks.isEmpty());
    clock.advance(1ms);
    test::drainEvents();
    EXPECT_EQ(repository.nicknameChecks, QStringList{u"bao_moi"_qs});
    EXPECT_EQ(model->availability(), true);

    model->setNickname(u"taken"_qs);
    clock.advance(500ms);
    test::drainEvents();
    // Only bao_moi was entered as free, so the fake reports this one as taken.
    EXPECT_EQ(model->availability(), false);

    // Back to the old nickname: savable at once, without asking.
    model->setNickname(u"demo"_qs);
    EXPECT_EQ(model->availability(), true);
    model->update();
    EXPECT_EQ(navigation.calls.count(u"pop"_qs), 1) << "nothing changed: the page closes";
    EXPECT_TRUE(repository.updates.isEmpty());
}

TEST_F(CmUpdateProfileTest, ASaveBeforeTheIndustriesLoadedKeepsTheMembersIndustries)
{
    industriesFail = true;
    auto model = makeViewModel();
    model->initData();
    test::drainEvents();
    EXPECT_TRUE(model->industries().isEmpty());
    // A real change is needed here, because an update without one only closes the page and saves
    // nothing.
    model->setPrivateDataShown(true);
    model->update();
    test::drainEvents();
    ASSERT_EQ(repository.updates.size(), 1);
    // The list to choose from is empty, so 8300 has to come from the stored profile. Building the
    // choice from the empty list would erase the member's industries.
    ASSERT_EQ(repository.updates.first().favouriteIndustries.size(), 1);
    EXPECT_EQ(repository.updates.first().favouriteIndustries.first().code, u"8300"_qs);
    EXPECT_TRUE(repository.updates.first().isAnalysisPublic);

    // With the list loaded the choice is built from it, in its order.
    industriesFail = false;
    auto loaded = makeViewModel();
    loaded->initData();
    test::drainEvents();
    // The chips toggle: 9500 is switched on, and 8300, already chosen in the profile, is switched
    // off. That leaves 9500 alone.
    loaded->toggleSectorChip(u"9500"_qs);
    loaded->toggleSectorChip(u"8300"_qs);
    loaded->update();
    test::drainEvents();
    ASSERT_EQ(repository.updates.size(), 2);
    const auto &chosen = repository.updates.last().favouriteIndustries;
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().code, u"9500"_qs);
    EXPECT_EQ(userBloc.state().kind, CmUserStateKind::updateSuccess);
}

TEST(CmPortfolioViewCubit, SectorsSumTheirSharesAndAverageTheirColours)
{
    using community_portfolio::CmHoldingStock;
    const QList<CmHoldingStock> holdings{
        {.stockSymbol = u"VCB"_qs,
         .percentage = 0.2,
         .superSector = u"Ngân hàng"_qs,
         .color = QColor(255, 0, 0)},
        {.stockSymbol = u"FPT"_qs,
         .percentage = 0.5,
         .superSector = u"Công nghệ"_qs,
         .color = QColor(0, 255, 0)},
        {.stockSymbol = u"ACB"_qs,
         .percentage = 0.4,
         .superSector = u"Ngân hàng"_qs,
         .color = QColor(0, 0, 255)},
        {.stockSymbol = u"E1VFVN30"_qs,
         .percentage = 0.1,
         .superSector = u"Quỹ"_qs,
         .color = QColor(0, 0, 0),
         .type = market::StockType::index_fund},
    };
    CmPortfolioViewCubit cubit(holdings);
    const auto &sectors = cubit.state().items;
    ASSERT_EQ(sectors.size(), 3);
    EXPECT_EQ(sectors[0].label, u"Ngân hàng"_qs);
    // 0.2 and 0.4 add up to this value in doubles.
    EXPECT_DOUBLE_EQ(sectors[0].value, 0.6000000000000001);
    // A plain average of the two bank colours, not weighted by share: 255 and 0 give 127.5, cut to
    // 127. Weighted by 0.2 and 0.4, red would be 85.
    EXPECT_EQ(sectors[0].color, QColor(127, 0, 127));
    EXPECT_EQ(sectors[1].label, u"Công nghệ"_qs);

    cubit.switchViewType(CmPortfolioViewType::stock);
    // The fund is left out of the stock view. The rest is ordered by share, so FPT with 0.5 comes
    // before VCB, which was given first.
    ASSERT_EQ(cubit.state().items.size(), 3);
    EXPECT_EQ(cubit.state().items[0].label, u"FPT"_qs);
    cubit.switchViewType(CmPortfolioViewType::etf);
    ASSERT_EQ(cubit.state().items.size(), 1);
    EXPECT_EQ(cubit.state().items[0].label, u"E1VFVN30"_qs);
    cubit.switchViewType(CmPortfolioViewType::cw);
    EXPECT_TRUE(cubit.state().items.isEmpty());
}

// The change is relative to the first value, so 100 to 120 gives 20 / 100. A first value of zero
// cannot be divided by and gives 0.
TEST(CmStatisticsProfileTab, AFirstValueOfZeroGivesNoChange)
{
    EXPECT_EQ(cmTotalChange(0, 500), 0);
    EXPECT_DOUBLE_EQ(cmTotalChange(100, 120), 0.2);
    EXPECT_DOUBLE_EQ(cmTotalChange(100, 90), -0.1);
}

} // namespace
} // namespace tovra::community
