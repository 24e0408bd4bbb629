/*
 * Checks the questionnaire, the stock card game and the benefit calculation at notifier level,
 * with faked data access. The questionnaire tests build notifiers from one fake whose callbacks
 * count loads and collect saved lists, while selected answers also live in shared state outside
 * the notifiers. The card game tests use a repository whose company read fails once, so a retry
 * can be told apart from a first attempt. Loading runs through tasks, so events are drained after
 * a notifier is built or told to load again, and before its state is checked.
 */
#include "core/json/json_reader.h"
#include "features/ekyc/benefit_investment/ui/benefit_investment_change_notifier.h"
#include "features/ekyc/card_stock/ui/choose_card_stock_notifier.h"
#include "features/ekyc/card_stock/ui/flip_stock_card.h"
#include "features/ekyc/data/ekyc_campaign_repository.h"
#include "features/ekyc/question/data/ekyc_answer.h"
#include "features/ekyc/question/data/ekyc_question.h"
#include "features/ekyc/question/ui/answer_question_notifier.h"
#include "features/ekyc/question/ui/answer_question_state.h"
#include "platform/firestore/document_types.h"
#include "shared/config/config.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "widgets/images/image_circle_company.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::ekyc {
namespace {

// Builds a question document in memory. The answers value goes in unchecked, so a test can also
// pass a wrong shape, such as a plain string, to make parsing fail.
firestore::DocumentSnapshot questionDoc(const QString &id, const json::Json &answers)
{
    firestore::DocumentSnapshot doc;
    doc.path = QStringLiteral("questions/") + id;
    doc.exists = true;
    doc.data = {{"type", "identify"},
                {"question", "Q " + id.toStdString()},
                {"hint", ""},
                {"answers", answers}};
    return doc;
}

// q1: "Có" asks for company and position; "Không" asks for nothing.
QList<IdentifyQuestion> sampleQuestions()
{
    return {IdentifyQuestion::fromSnapshot(questionDoc(
        QStringLiteral("q1"), {{"Không", json::Json::array()}, {"Có", {"company", "position"}}}))};
}

// Supplies the notifier's dependencies and records what it does with them. The callbacks capture
// this, so the fake has to outlive each notifier built from deps().
struct QuestionnaireFake
{
    int loads = 0;
    bool failLoad = false;
    QList<EkycAnswer> stored;
    // Holds one inner list for each save, so its size tells how many submissions got through and
    // the inner size tells how many answers each one carried.
    QList<QList<EkycAnswer>> saved;
    ::tovra::test::RecordingNavigation navigation;

    AnswerQuestionNotifier::Deps deps(const QString &user)
    {
        AnswerQuestionNotifier::Deps deps;
        deps.userId = user;
        deps.navigation = &navigation;
        deps.getAllIdentifyQuestion = [this]() -> QCoro::Task<QList<IdentifyQuestion>> {
            // Counted before the task is made, so a load that fails is counted too.
            ++loads;
            const bool fail = failLoad;
            // The coroutine lambda captures nothing and takes its value as a parameter, because
            // parameters are copied into the coroutine frame. Captures would stay in the temporary
            // lambda object, which is gone once this statement ends. The other two callbacks below
            // do the same with their lists.
            return [](bool fail) -> QCoro::Task<QList<IdentifyQuestion>> {
                if (fail)
                    throw std::runtime_error("offline");
                co_return sampleQuestions();
            }(fail);
        };
        deps.getListEkycAnswerIdentify = [this]() -> QCoro::Task<QList<EkycAnswer>> {
            return [](QList<EkycAnswer> list) -> QCoro::Task<QList<EkycAnswer>> {
                co_return list;
            }(stored);
        };
        deps.createListEkycAnswer =
            [this](QList<EkycAnswer> list) -> QCoro::Task<QList<EkycAnswer>> {
            saved.append(list);
            return [](QList<EkycAnswer> list) -> QCoro::Task<QList<EkycAnswer>> {
                co_return list;
            }(list);
        };
        return deps;
    }
};

class EkycQuestionnaireTest : public ::testing::Test
{
protected:
    // Selected answers are kept outside the notifiers, so without this one test's choices could
    // show up in the next.
    void TearDown() override { clearAnswerQuestionState(); }
};

TEST_F(EkycQuestionnaireTest, OptionsSortedAndAnswerRecordRoundTrips)
{
    const auto question = sampleQuestions().first();
    ASSERT_EQ(question.answers.size(), 2);
    // The document lists "Không" first, so finding "Có" at the front shows that parsing orders the
    // options.
    EXPECT_EQ(question.answers[0].first, QStringLiteral("Có"));
    EXPECT_THROW((void)IdentifyQuestion::fromSnapshot(questionDoc(QStringLiteral("q2"), "x")),
                 json::JsonFormatError);

    EkycAnswer answer;
    answer.id = QStringLiteral("a1");
    answer.answer = QStringLiteral("Có");
    // The value ends in 123 milliseconds, so a round trip that kept only whole seconds would come
    // back as 1700000000000 and fail the comparison.
    answer.createdAt = QDateTime::fromMSecsSinceEpoch(1700000000123);
    const EkycAnswer back = EkycAnswer::fromMap(answer.toMap());
    EXPECT_EQ(back.createdAt.toMSecsSinceEpoch(), answer.createdAt.toMSecsSinceEpoch());
    // The company was never set. Qt treats a null and an empty string as equal here, so either
    // form passes.
    EXPECT_EQ(back.company, QString());
    json::Json noStamp = answer.toMap();
    noStamp.erase("created_at");
    EXPECT_THROW((void)EkycAnswer::fromMap(noStamp), json::JsonFormatError);
}

TEST_F(EkycQuestionnaireTest, AnotherUserDoesNotSeeKeptAnswersAndLogoutClears)
{
    QuestionnaireFake fake;
    {
        // The inner scope disposes of and destroys the first user's notifier before the second one
        // is built, so anything the second one sees must come from the kept state.
        AnswerQuestionNotifier first(fake.deps(QStringLiteral("userA")));
        ::tovra::test::drainEvents();
        first.answer(QStringLiteral("Không"), QStringLiteral("q1"));
        first.dispose();
    }
    AnswerQuestionNotifier other(fake.deps(QStringLiteral("userB")));
    ::tovra::test::drainEvents();
    EXPECT_FALSE(other.isSelectedAnswer(QStringLiteral("Không"), QStringLiteral("q1")));
    other.dispose();

    clearAnswerQuestionState();
    // This is the user who answered earlier. The fake's stored list is still empty, so a selected
    // answer could only come from kept state that survived the clearing.
    AnswerQuestionNotifier again(fake.deps(QStringLiteral("userA")));
    ::tovra::test::drainEvents();
    EXPECT_FALSE(again.isSelectedAnswer(QStringLiteral("Không"), QStringLiteral("q1")));
    // Three notifiers were built and each one loaded the questions, so kept state does not replace
    // loading.
    EXPECT_EQ(fake.loads, 3);
    again.dispose();
}

TEST_F(EkycQuestionnaireTest, FailedLoadBlocksContinueUntilRetrySucceeds)
{
    QuestionnaireFake fake;
    fake.failLoad = true;
    AnswerQuestionNotifier notifier(fake.deps(QStringLiteral("u")));
    ::tovra::test::drainEvents();
    EXPECT_EQ(notifier.loadState(), AnswerQuestionNotifier::LoadState::failed);
    EXPECT_FALSE(notifier.canContinue());
    // Submitting directly, without going through a button, shows that the notifier itself refuses
    // while the questions are not loaded.
    notifier.onSubmit();
    EXPECT_TRUE(fake.saved.isEmpty());

    fake.failLoad = false;
    notifier.reload();
    ::tovra::test::drainEvents();
    EXPECT_TRUE(notifier.canContinue());
    notifier.answer(QStringLiteral("Không"), QStringLiteral("q1"));
    notifier.onSubmit();
    ::tovra::test::drainEvents();
    ASSERT_EQ(fake.saved.size(), 1);
    // The sample has a single question, so a complete submission carries one answer.
    EXPECT_EQ(fake.saved[0].size(), 1);
    notifier.dispose();
}

TEST_F(EkycQuestionnaireTest, RequiredInputsNeedNonBlankValues)
{
    QuestionnaireFake fake;
    AnswerQuestionNotifier notifier(fake.deps(QStringLiteral("u")));
    ::tovra::test::drainEvents();
    notifier.answer(QStringLiteral("Có"), QStringLiteral("q1"));
    notifier.setInput(QStringLiteral("q1"), QStringLiteral("company"), QStringLiteral("Tovra"));
    notifier.setInput(QStringLiteral("q1"), QStringLiteral("position"), QStringLiteral("   "));
    EXPECT_FALSE(notifier.checkIsAnswerAllQuestion()); // both keys present, one blank
    notifier.setInput(QStringLiteral("q1"), QStringLiteral("position"), QStringLiteral("CEO"));
    // Position is valid by now, so the emptied company is the only thing left that can make the
    // check below fail.
    notifier.setInput(QStringLiteral("q1"), QStringLiteral("company"), QString());
    EXPECT_FALSE(notifier.checkIsAnswerAllQuestion()); // emptied field
    notifier.setInput(QStringLiteral("q1"), QStringLiteral("company"), QStringLiteral("Tovra"));
    EXPECT_TRUE(notifier.checkIsAnswerAllQuestion());
    notifier.onSubmit();
    ::tovra::test::drainEvents();
    ASSERT_EQ(fake.saved.size(), 1);
    EXPECT_EQ(fake.saved[0][0].company, QStringLiteral("Tovra"));
    EXPECT_EQ(fake.saved[0][0].position, QStringLiteral("CEO"));
    notifier.dispose();
}

// Scripted repository for the card game. The award and company reads return data, and the
// remaining overrides throw, so a notifier that starts calling one of them does not go unnoticed.
class CardGameRepository final : public EkycCampaignRepository
{
public:
    int receives = 0;
    int companyFailures = 1;
    QCoro::Task<promotion::Award> getFreeStock(QString awardId) override
    {
        ++receives;
        co_return promotion::Award{awardId, QStringLiteral("FPT"), 0, QStringLiteral("FlipCard")};
    }
    QCoro::Task<CompanySimple> getCompany(QString symbol) override
    {
        // The counter starts at 1, so the first call compares 1 > 0 and fails, leaving 0. The
        // second compares 0 > 0 and succeeds. Setting it to 2 would make two calls fail.
        const bool fail = companyFailures-- > 0;
        if (fail)
            throw std::runtime_error("offline");
        co_return CompanySimple{symbol, QStringLiteral("Công ty Cổ phần FPT")};
    }
    QCoro::Task<CampaignsResponse> getCampaignShowOnCarousel() override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<> markFistTrade() override { throw std::logic_error("unused"); }
    QCoro::Task<Campaign> getCampaignById(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<std::optional<Campaign>> getCampaignShowInviteMe() override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<QList<Campaign>> getCampaignShowInviteMeV2() override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<QList<Invitation>> getInvitations(GetInvitationsParams) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<> remindUser(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<> remindAll() override { throw std::logic_error("unused"); }
    QCoro::Task<ReferralStats> getReferralStats() override { throw std::logic_error("unused"); }
    QCoro::Task<> updateReferralCode(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<QString> getBgImageUrl() override { throw std::logic_error("unused"); }
};

// Receiving the award and reading its company are separate steps, and only the second one fails
// here. The retry has to reuse the award it already holds: receives stays at 1 although loadData()
// ran again.
TEST(EkycCardGameTest, RetryAfterCompanyFailureDoesNotReceiveAgain)
{
    CardGameRepository repository;
    ChooseCardStockNotifier notifier(QStringLiteral("award-1"), &repository, QStringLiteral("An"),
                                     nullptr);
    ::tovra::test::drainEvents();
    EXPECT_TRUE(notifier.failed());
    notifier.loadData();
    ::tovra::test::drainEvents();
    EXPECT_FALSE(notifier.failed());
    EXPECT_EQ(repository.receives, 1);
    // The fake award has quantity 0, and that value must reach the reward unchanged instead of
    // being replaced by a default.
    EXPECT_EQ(notifier.reward().quantity, 0);
    EXPECT_EQ(notifier.reward().companyName, QStringLiteral("Công ty Cổ phần FPT"));
    notifier.dispose();
}

// Opened before the identity record was loaded, the game reads the name with the reward, so the
// congratulation names the person; its card of the reward is the large one.
TEST(EkycCardGameTest, TheCongratulationNamesThePersonAndShowsTheLargeCard)
{
    // The logo width expected further down depends on this width: 540 / 5 = 108.
    SizeConfig::init(QSizeF(540, 1080));
    CardGameRepository repository;
    int reads = 0;
    // The name passed in is empty and the last argument is a reader for it, so "An" can only come
    // from that reader.
    ChooseCardStockNotifier notifier(QStringLiteral("award-1"), &repository, QString(), nullptr,
                                     nullptr, [&reads]() -> QCoro::Task<QString> {
                                         ++reads;
                                         co_return QStringLiteral("An");
                                     });
    ::tovra::test::drainEvents();
    notifier.loadData(); // the fake's company read fails once
    ::tovra::test::drainEvents();
    ASSERT_FALSE(notifier.failed());
    EXPECT_EQ(notifier.userName(), QStringLiteral("An"));
    // The notifier loads twice in this test and may read the name on either pass, so only a lower
    // bound is checked.
    EXPECT_GE(reads, 1);
    notifier.dispose();

    FlipStockCard reward(notifier.reward(), {}, nullptr, FlipStockCard::Look::reward);
    // Without a look argument the card takes the default one, whose logo must be smaller than the
    // 108 of the reward card.
    FlipStockCard game(notifier.reward(), {}, nullptr);
    const auto logo = [](const FlipStockCard &card) {
        return card.findChild<ImageCircleCompany *>()->sizeHint().width();
    };
    EXPECT_EQ(logo(reward), 108) << "a fifth of the screen's width";
    EXPECT_LT(logo(game), logo(reward));
}

TEST(EkycBenefitTest, BenefitTable)
{
    struct Case
    {
        const char *symbol;
        const char *period;
        double capital;
        double expected;
    };
    // The first row expects about 2.29 times the capital put in, while the last one expects
    // exactly the capital back. VCB appears with two periods to show that the period changes the
    // result for the same symbol and capital.
    const Case cases[] = {
        {"MWG", "3", 1000000, 2292587.7146},
        {"HPG", "5", 100000000, 312922789.27},
        {"VCB", "3", 5000000, 6639483.745},
        {"VCB", "10", 5000000, 5000000},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(BenefitInvestmentChangeNotifier::computeBenefit(
                        Config::benefitInvestment(), QString::fromLatin1(c.symbol),
                        QString::fromLatin1(c.period), c.capital),
                    c.expected, 0.01)
            << c.symbol << " " << c.period;
    }
    // No selection is made before the checks, so they describe the values a new notifier starts
    // with. They match the first row of the table: MWG, period 3 and a capital of 1000000.
    BenefitInvestmentChangeNotifier notifier(nullptr, Config::benefitInvestment());
    ::tovra::test::drainEvents();
    EXPECT_EQ(notifier.symbol(), QStringLiteral("MWG"));
    EXPECT_EQ(notifier.period(), QStringLiteral("3"));
    EXPECT_EQ(notifier.capital(), 1000000);
    EXPECT_EQ(notifier.companyName(), QStringLiteral("Thế giới di động"));
    notifier.dispose();
}

} // namespace
} // namespace tovra::ekyc
