// The state holders of the referral pages against scripted repositories.
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/campaign/ui/edit_referral_code_change_notifier.h"
#include "features/ekyc/campaign/ui/invitations_change_notifier.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "referral_fakes.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

using test::referralFriend;
using test::ReferralRepository;

/// Records what the pages ask of the navigator.
class RecordingInviteMeNavigator final : public InviteMeNavigator
{
public:
    QStringList calls;
    // Only toFilter fills this. Holding the whole argument lets a test cast it back and call its
    // onApply, as the filter page would.
    std::any lastArgument;
    void startV2() override { calls << QStringLiteral("startV2"); }
    void toFilter(MonthFilterArgs argument) override
    {
        calls << QStringLiteral("toFilter");
        lastArgument = std::move(argument);
    }
    void toDetailCampaign(DetailCampaignArgs) override
    {
        calls << QStringLiteral("toDetailCampaign");
    }
    void toTermOfCondition() override { calls << QStringLiteral("toTermOfCondition"); }
    void toReward(std::optional<int>) override { calls << QStringLiteral("toReward"); }
    void toMyInvitations(std::optional<MyAchievement>) override
    {
        calls << QStringLiteral("toMyInvitations");
    }
    void toQrPreview(QrPreviewArgs) override { calls << QStringLiteral("toQrPreview"); }
    void toEditReferralCode(EditReferralCodeArgs) override
    {
        calls << QStringLiteral("toEditReferralCode");
    }
};

// Checks both edges of the allowed length from each side: 7 and 17 must stop in the notifier, 8
// and 16 must reach the repository.
TEST(EditReferralCode, LengthsFromEightToSixteenAreSent)
{
    const struct
    {
        int length;
        bool sent;
    } cases[] = {{7, false}, {8, true}, {16, true}, {17, false}};
    for (const auto &c : cases) {
        // A new repository, navigation and counter for each length, so the expected counts of one
        // or zero are not carried over from the case before.
        auto repository = std::make_shared<ReferralRepository>();
        UpdateReferralCodeUseCase useCase(repository);
        tovra::test::RecordingNavigation navigation;
        int refreshed = 0;
        EditReferralCodeChangeNotifier model(
            QStringLiteral("DEMO2026"), [&] { ++refreshed; }, useCase, navigation);
        model.setReferralCode(QString(c.length, QLatin1Char('a')));
        tovra::test::runTask(model.submit());
        EXPECT_EQ(repository->codes.size(), c.sent ? 1 : 0) << c.length;
        // The message and the request exclude each other: a code that is sent leaves no error
        // text, and one that is held back leaves the length error.
        EXPECT_EQ(model.errorText().isEmpty(), c.sent) << c.length;
        if (!c.sent) {
            EXPECT_EQ(model.errorText(), EditReferralCodeChangeNotifier::lengthError());
            // From 7 the text grows to a valid 8, but from 17 it grows to 18, which is still too
            // long. The message must vanish in both cases, so clearing it depends on the edit and
            // not on the new length.
            model.setReferralCode(QString(c.length + 1, QLatin1Char('a')));
            EXPECT_TRUE(model.errorText().isEmpty()) << "a change clears the message";
            continue;
        }
        // The page closes before the snack bar, which says what happened.
        EXPECT_EQ(refreshed, 1);
        EXPECT_EQ(navigation.pops.size(), 1u);
        EXPECT_EQ(navigation.snackBars,
                  QStringList{QStringLiteral("Cập nhật mã giới thiệu thành công")});
        // Every loading indicator that submit opened must be closed again by the time the task
        // ends.
        EXPECT_EQ(navigation.openLoadings(), 0);
    }
}

// The repository records the code and then throws, so this follows the path after a request has
// gone out: one error dialog, no pop, no refresh and the typed code still in place.
TEST(EditReferralCode, ARefusalShowsTheErrorAndKeepsThePageAndTheCode)
{
    auto repository = std::make_shared<ReferralRepository>();
    repository->failCode = true;
    UpdateReferralCodeUseCase useCase(repository);
    tovra::test::RecordingNavigation navigation;
    int refreshed = 0;
    EditReferralCodeChangeNotifier model(
        QStringLiteral("DEMO2026"), [&] { ++refreshed; }, useCase, navigation);
    // The unchanged code is sent too.
    tovra::test::runTask(model.submit());
    EXPECT_EQ(repository->codes, QStringList{QStringLiteral("DEMO2026")});
    // An assertion rather than an expectation, because front() on an empty list would be
    // undefined.
    ASSERT_EQ(navigation.dialogs.size(), 1u);
    EXPECT_EQ(navigation.dialogs.front().error, QStringLiteral("Mã giới thiệu đã được sử dụng"));
    EXPECT_TRUE(navigation.pops.empty());
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(model.referralCode(), QStringLiteral("DEMO2026"));
    EXPECT_EQ(navigation.openLoadings(), 0);
}

// Drives the notifier through real use cases over the scripted repository. A test first fills
// m_stored and the repository's pages, then calls start(), because the model loads its first pages
// during start(). The model is declared last, so it is destroyed before the members that its
// callbacks reach through this.
class InvitationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_repository = std::make_shared<ReferralRepository>();
        m_invitations = std::make_unique<GetInvitationUseCase>(m_repository);
        m_remind = std::make_unique<RemindUserUseCaseImpl>(m_repository);
    }

    void start()
    {
        // The model gets a clock fixed at 16 December 2026, 09:30, which makes the expected date
        // ranges exact. The reminder store is m_stored, read and written through two callbacks.
        m_model = std::make_unique<InvitationsChangeNotifier>(InvitationsChangeNotifier::Deps{
            .navigator = m_navigator,
            .invitations = *m_invitations,
            .remind = *m_remind,
            .getUsersRemind = [this] { return test::referralValue(m_stored); },
            .cacheUserRemind =
                [this](QStringList ids) {
                    // Adds one per id with no upper limit; an id that is not stored yet starts
                    // from 0 and becomes 1.
                    for (const QString &id : ids)
                        m_stored[id] = m_stored.value(id, 0) + 1;
                    return test::referralDone();
                },
            .showReminded = [this] { ++m_remindedDialogs; },
            .showRemainDate = [] {},
            .showError = [this](std::exception_ptr) { ++m_errors; },
            .now = [] { return QDateTime(QDate(2026, 12, 16), QTime(9, 30)); },
        });
        // Lets the queued first loads finish, so that tests can look at the requests and lists
        // straight after start().
        tovra::test::drainEvents(6);
    }

    // Eight in the morning, before the fixed clock's 09:30, so created(0) is already in the past.
    // created(3) is 13 December, 08:00.
    QDateTime created(int daysAgo) const
    {
        return QDateTime(QDate(2026, 12, 16), QTime(8, 0)).addDays(-daysAgo);
    }

    std::shared_ptr<ReferralRepository> m_repository;
    std::unique_ptr<GetInvitationUseCase> m_invitations;
    std::unique_ptr<RemindUserUseCaseImpl> m_remind;
    RecordingInviteMeNavigator m_navigator;
    QMap<QString, qint64> m_stored;
    int m_remindedDialogs = 0;
    int m_errors = 0;
    std::unique_ptr<InvitationsChangeNotifier> m_model;
};

// The window ends at the last second of the current day, not at 09:30, and starts exactly 90 days
// earlier: 16 December minus 90 days is 17 September, at the same time of day.
TEST_F(InvitationsTest, TheFirstRequestsAskNinetyDaysToTonightInCreationOrder)
{
    start();
    // One request for each of the two lists. The size is asserted first because the checks below
    // index into the list.
    ASSERT_EQ(m_repository->asked.size(), 2);
    for (const GetInvitationsParams &params : m_repository->asked) {
        ASSERT_EQ(params.ranges.size(), 1);
        EXPECT_EQ(params.ranges[0].value(QStringLiteral("from")),
                  QStringLiteral("2026-09-17T23:59:59.000Z"));
        EXPECT_EQ(params.ranges[0].value(QStringLiteral("to")),
                  QStringLiteral("2026-12-16T23:59:59.000Z"));
        EXPECT_EQ(params.page, 1);
        EXPECT_EQ(params.orderBy, QStringLiteral("created_at"));
        EXPECT_EQ(params.order, QStringLiteral("asc"));
    }
    EXPECT_EQ(m_repository->asked[0].status, QStringLiteral("new"));
    EXPECT_EQ(m_repository->asked[1].status, QStringLiteral("successful"));
    EXPECT_FALSE(m_model->processingHasMore()) << "an empty page stops load-more";
}

// Stored counts are joined to the loaded friends by id: a starts at 1 and b at 3. The model keeps
// b's 3 as it is, so the limit of two applies to raising a count and not to reading one.
TEST_F(InvitationsTest, RemindersCountUpToTwoAndAreStoredBeforeTheRequest)
{
    m_stored = {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 3}};
    m_repository->pages[QStringLiteral("new")] = {
        {referralFriend(QStringLiteral("a"), created(3)),
         referralFriend(QStringLiteral("b"), created(5))}};
    start();
    ASSERT_EQ(m_model->processing().size(), 2);
    EXPECT_EQ(m_model->processing()[1].remindCount, 3) << "the stored count, shown as 2 of 2";
    m_model->remind(QStringLiteral("a"));
    tovra::test::drainEvents(4);
    EXPECT_EQ(m_model->processing()[0].remindCount, 2);
    EXPECT_EQ(m_remindedDialogs, 1);
    // The cache callback got the id of a and added one to the stored 1.
    EXPECT_EQ(m_stored.value(QStringLiteral("a")), 2);
    EXPECT_EQ(m_repository->reminded, QStringList{QStringLiteral("a")});
    // Once more: the count stays at two.
    m_model->remind(QStringLiteral("a"));
    tovra::test::drainEvents(4);
    EXPECT_EQ(m_model->processing()[0].remindCount, 2);
}

// Two pages are scripted, but start() takes only the first, so c is still unknown when remindAll
// runs. The test shows that the reminder also reaches friends loaded afterwards.
TEST_F(InvitationsTest, RemindAllRaisesEveryCountAndLaterPagesFollow)
{
    m_repository->pages[QStringLiteral("new")] = {
        {referralFriend(QStringLiteral("a"), created(3))},
        {referralFriend(QStringLiteral("c"), created(9))}};
    start();
    m_model->remindAll();
    tovra::test::drainEvents(4);
    // a has no stored count, so it starts from 0 and the reminder makes it 1.
    EXPECT_EQ(m_model->processing()[0].remindCount, 1);
    EXPECT_EQ(m_repository->remindAlls, 1);
    EXPECT_EQ(m_remindedDialogs, 1);
    EXPECT_EQ(m_stored.value(QStringLiteral("a")), 1);
    // Page 2 arrives after the remind-all: its friend counts it and has it stored.
    m_model->loadProcessingInvitations();
    tovra::test::drainEvents(4);
    ASSERT_EQ(m_model->processing().size(), 2);
    EXPECT_EQ(m_model->processing()[1].remindCount, 1);
    // c was never stored before; loading it after the remind-all wrote its first count.
    EXPECT_EQ(m_stored.value(QStringLiteral("c")), 1);
}

// Each change asks for both lists again, so the requests come in pairs: 0 and 1 from start, 2 and
// 3 from the new sort order, 4 and 5 from the empty filter.
TEST_F(InvitationsTest, SortAndFilterRestartBothListsFromPageOne)
{
    start();
    m_model->updateOrderBy(QStringLiteral("sorting.newest"));
    tovra::test::drainEvents(4);
    ASSERT_EQ(m_repository->asked.size(), 4);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(m_repository->asked[i].orderBy, QStringLiteral("created_at"));
        EXPECT_EQ(m_repository->asked[i].order, QStringLiteral("desc"));
        EXPECT_EQ(m_repository->asked[i].page, 1);
    }
    m_model->toFilter();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. It points
    // into the navigator's stored argument, so another toFilter call would replace what it refers
    // to.
    const auto *filter = std::any_cast<MonthFilterArgs>(&m_navigator.lastArgument);
    ASSERT_NE(filter, nullptr);
    // The filter page gets the end of the day as its reference, the same moment at which the
    // default range ends.
    EXPECT_EQ(filter->reference, QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59)));
    // Saving without months sends the default range again.
    filter->onApply({}, QString(), {});
    tovra::test::drainEvents(4);
    ASSERT_EQ(m_repository->asked.size(), 6);
    EXPECT_EQ(m_repository->asked[5].ranges, m_repository->asked[0].ranges);
    EXPECT_EQ(m_repository->asked[5].order, QStringLiteral("desc"))
        << "an empty key keeps the order";
    const QDateTime november(QDate(2026, 11, 1), QTime(0, 0));
    // November has 30 days, so its range ends on the 30th. The key switches the order back to
    // ascending, and the third argument is what chosenMonths returns afterwards.
    filter->onApply(monthRanges({november}), QStringLiteral("sorting.oldest"), {november});
    tovra::test::drainEvents(4);
    EXPECT_EQ(m_repository->asked.last().ranges[0].value(QStringLiteral("to")),
              QStringLiteral("2026-11-30T23:59:59.059Z"));
    EXPECT_EQ(m_model->chosenMonths(), QList<QDateTime>{november});
}

} // namespace
} // namespace tovra::ekyc
