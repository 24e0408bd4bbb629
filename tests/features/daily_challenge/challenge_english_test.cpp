// The challenge's pages and dialogs speak the chosen language: English shows no Vietnamese
// letter, and the default language keeps the Vietnamese texts.
#include "challenge_test_support.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/bloc/challenge_profile_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/dialogs/daily_challenge_detail_dialog.h"
#include "features/daily_challenge/ui/dialogs/daily_challenge_public_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_failure_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_ready_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_right_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_time_off.h"
#include "features/daily_challenge/ui/screen/daily_challenge_screen.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_checking.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_helper.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_share_card.h"
#include "features/daily_challenge/ui/screen/question/daily_challenge_question_screen.h"
#include "support/run_task.h"
#include "support/shown_language.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tovra::daily_challenge {
namespace {

using test::FakeChallengeRepository;
using test::Json;
using test::RecordingChallengeNavigator;

class ChallengeEnglishTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        repository->stats = Json::parse(
            R"({"total_join": 3, "current_week_progress": {"1": true}, "latest_user_prize":
                {"periodicity": "daily", "amount": 500000, "from": "2023-06-05T00:00:00+07:00",
                "to": "2023-06-05T23:59:59+07:00"}})");
        repository->question = Challenge::fromJson(Json{{"id", "q1"},
                                                        {"answer_time", 20},
                                                        {"answers", {"A", "B"}},
                                                        {"question", "Which index?"},
                                                        {"label", "Basic"},
                                                        {"question_level", 1}});
    }
    void TearDown() override { loadTranslations(QStringLiteral("vi")); }

    std::unique_ptr<QWidget> mainScreen()
    {
        auto screen = std::make_unique<DailyChallengeScreen>(
            DailyChallengeScreen::Args{.repository = repository,
                                       .navigator = navigator,
                                       .userId = [] { return QStringLiteral("u"); },
                                       .identityUid = [] { return QStringLiteral("u"); },
                                       .fullName = [] { return QStringLiteral("Demo User"); }});
        tovra::test::drainEvents();
        return screen;
    }
    std::unique_ptr<QWidget> weekCard()
    {
        auto card = std::make_unique<DailyChallengeChecking>(profile, question,
                                                             DailyChallengeChecking::Args{});
        tovra::test::runTask(profile.onGetDailyChallengeProfileFromBE());
        return card;
    }
    std::unique_ptr<QWidget> questionScreen()
    {
        tovra::test::runTask(question.loadQuestion([] {}));
        return std::make_unique<DailyChallengeQuestionScreen>(question);
    }

    tovra::test::FakeClock clock{test::kWednesday9Vn};
    test::ChallengeCache cache;
    std::shared_ptr<FakeChallengeRepository> repository =
        std::make_shared<FakeChallengeRepository>();
    std::shared_ptr<RecordingChallengeNavigator> navigator =
        std::make_shared<RecordingChallengeNavigator>();
    ChallengeProfileCubit profile{repository, navigator, [] { return QStringLiteral("u"); }};
    ChallengeQuestionCubit question{repository, navigator, profile};
};

TEST_F(ChallengeEnglishTexts, EveryPageAndDialogSpeaksTheChosenLanguage)
{
    NavigationServiceType &navigation = navigator->recording;
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> build;
        QString vietnamese;
    } cases[] = {
        {"main screen", [&] { return mainScreen(); }, QStringLiteral("Thử thách Tovra")},
        {"week card", [&] { return weekCard(); }, QStringLiteral("Thực Hiện Thử Thách")},
        {"question", [&] { return questionScreen(); }, QStringLiteral("Độ khó")},
        {"helper",
         [] { return std::make_unique<DailyChallengeHelper>(DailyChallengeHelper::Args{}); },
         QStringLiteral("Góc thắc mắc")},
        {"share card",
         [] { return std::make_unique<DailyChallengeShareCard>(ChallengeStats{.totalJoin = 4}); },
         QStringLiteral("Chuỗi đúng")},
        {"ready dialog", [] { return std::make_unique<QuestionReadyDialog>([] {}, 30); },
         QStringLiteral("để chọn đáp án.")},
        {"right answer", [&] { return std::make_unique<QuestionRightDialog>(navigation); },
         QStringLiteral("Về Sảnh nhiệm vụ")},
        {"wrong answer", [&] { return std::make_unique<QuestionFailureDialog>(navigation); },
         QStringLiteral("Ôn kiến thức")},
        {"time is up", [&] { return std::make_unique<QuestionTimeOffDialog>(navigation); },
         QStringLiteral("Hết thời gian rồi bạn ơi...")},
        {"figures explained", [] { return std::make_unique<DailyChallengeDetailDialog>(); },
         QStringLiteral("Chi tiết các thông số")},
        {"closed for now",
         [] { return std::make_unique<DailyChallengePublicDialog>(std::nullopt); },
         QStringLiteral("gia thử thách nhé")},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
        const auto english = entry.build();
        EXPECT_EQ(tovra::test::vietnameseTexts(*english).join(u" | ").toStdString(), "");
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        const auto vietnamese = entry.build();
        const QStringList shown = tovra::test::shownTexts(*vietnamese);
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString &text) {
            return text.contains(entry.vietnamese);
        })) << shown.join(u" | ").toStdString();
    }
}

} // namespace
} // namespace tovra::daily_challenge
