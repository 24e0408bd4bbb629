// A money action whose answer did not arrive whole: its retry is the same request, with the same
// id; a definite answer ends the action. The withdrawal's confirmation and the deposit order.

#include "core/i18n.h"
#include "core/rx/subject.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/domain/withdraw_confirmation.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/deposit_pre_order_screen.h"
#include "features/deposit_withdraw/ui/withdraw_confirm_sheet.h"
#include "platform/api/api_exception.h"
#include "platform/api/network_exception.h"
#include "support/fake_clock.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <deque>

namespace tovra::deposit_withdraw {
namespace {

using namespace std::chrono_literals;
using test::drainEvents;

// The e-mail code's token as the sandbox makes it: only "exp" matters here.
QString confirmationToken(qint64 expiresAtSeconds)
{
    // Builds one token segment: URL-safe base64 with its padding cut off. Three segments joined by
    // dots give the shape header.payload.signature, and the last one is the plain text "sig", so
    // code that checked the signature would not accept this token.
    const auto part = [](const QByteArray &json) {
        return QString::fromLatin1(
            json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"HS256"})") + QLatin1Char('.') +
           part(QByteArrayLiteral(R"({"exp":)") + QByteArray::number(expiresAtSeconds) + "}") +
           QStringLiteral(".sig");
}

NetworkException cutAnswer()
{
    return NetworkException(QNetworkReply::RemoteHostClosedError, QStringLiteral("cut"), true);
}

// One scripted outcome per call: a cut answer, a refusal, or the order; the last call can be held
// until the test lets it go.
enum class Outcome { cut, refused, made };

// The base class gets nullptr in place of its real dependency, which works only because call() is
// overridden and does not go back to the base. Attempts are recorded in sent and outcomes are
// taken from the front of the script, one per call.
class ScriptedWithdraw final : public DwCreateWithdrawRequestUseCase
{
public:
    explicit ScriptedWithdraw(std::deque<Outcome> outcomes)
        : DwCreateWithdrawRequestUseCase(nullptr), m_outcomes(std::move(outcomes))
    {}
    QCoro::Task<WithdrawDetail> call(CreateWithdrawRequestDto dto) override
    {
        // Recorded before the outcome is played, so sent counts attempts, including those that end
        // in an exception. The retry tests depend on this: a cut first attempt still leaves its
        // requestId here to compare with the second.
        sent.push_back(dto);
        // An exhausted or empty script answers with a made order, so a test has to list outcomes
        // only up to the last one that is not a success.
        const Outcome outcome = m_outcomes.empty() ? Outcome::made : m_outcomes.front();
        if (!m_outcomes.empty())
            m_outcomes.pop_front();
        // The outcome is already chosen by now; the wait only delays it. It runs on the test
        // clock, so a held call ends when the test advances that clock.
        if (holdMs > 0) {
            auto waiting = test::clockDelay(holdMs);
            co_await std::move(waiting);
        }
        if (outcome == Outcome::cut)
            throw cutAnswer();
        if (outcome == Outcome::refused)
            throw ApiException(QStringLiteral("Số dư không đủ"), 400);
        co_return WithdrawDetail{.id = 77, .accountId = dto.accountId, .amount = dto.amount};
    }

    // The requests in call order, as they were when handed over; index 0 is the first attempt and
    // index 1 its retry or the next withdrawal.
    std::vector<CreateWithdrawRequestDto> sent;
    // Read at the time of each call, so a test may set it after open() as long as it does so
    // before the withdrawal starts. Zero skips the wait.
    int holdMs = 0;

private:
    std::deque<Outcome> m_outcomes;
};

class OneAccount final : public DwGetStreamListUserAccountUseCase
{
public:
    OneAccount() : DwGetStreamListUserAccountUseCase(nullptr)
    {
        // Emitted in the constructor, before anyone can listen. The replay buffer of one is what
        // hands the list to the notifier when it subscribes later, and id 9 is the accountId the
        // tests expect in the request.
        m_accounts.add({AccountBackend{.id = 9,
                                       .bankName = QStringLiteral("VCB"),
                                       .number = QStringLiteral("0071000123456")}});
    }
    rx::Stream<QList<AccountBackend>> call() override { return m_accounts.stream(); }

private:
    rx::ReplaySubject<QList<AccountBackend>> m_accounts{1};
};

// Each code sheet answers at once with the next token.
struct CodeSheets final : WithdrawConfirmNavigator
{
    void start(qint64) override {}
    void openVerifyOtp(std::function<void(QString token)> onToken) override
    {
        // Counted first, so the first sheet reads tokens[0] and the second tokens[1]. A test must
        // supply at least as many tokens as the sheets it expects. The callback runs inside this
        // call, before openVerifyOtp returns.
        ++asked;
        onToken(tokens.at(asked - 1));
    }
    void toWithdrawDetail(const WithdrawDetail &order) override { opened.push_back(order.id); }
    void pop() override {}

    QStringList tokens;
    int asked = 0;
    std::vector<qint64> opened;
};

class WithdrawRetry : public ::testing::Test
{
protected:
    // Builds the notifier for a withdrawal of 200'000 with a scripted backend. It works with the
    // fixture's navigators, so it must not outlive the fixture; each test keeps it in a local,
    // which is destroyed first.
    std::unique_ptr<WithdrawConfirmChangeNotifier> open(std::deque<Outcome> outcomes)
    {
        auto create = std::make_unique<ScriptedWithdraw>(std::move(outcomes));
        // Taken before the move, because create is empty afterwards. Ownership passes to the
        // notifier, so m_create is for use only while that notifier is alive.
        m_create = create.get();
        return std::make_unique<WithdrawConfirmChangeNotifier>(
            200'000, m_codes, std::make_unique<OneAccount>(), std::move(create), m_navigation);
    }
    // Token expiry is in seconds while the fake clock counts milliseconds, hence the division.
    [[nodiscard]] qint64 nowSeconds() const { return m_clock.nowMs() / 1000; }

    test::FakeClock m_clock;
    test::RecordingNavigation m_navigation;
    CodeSheets m_codes;
    ScriptedWithdraw *m_create = nullptr;
};

TEST_F(WithdrawRetry, ACutAnswerSaysSoAndItsRetrySendsTheSameRequestWithoutANewCode)
{
    const QString token = confirmationToken(nowSeconds() + 300);
    m_codes.tokens = {token};
    const auto notifier = open({Outcome::cut, Outcome::made});
    notifier->onWithdraw();
    drainEvents();
    ASSERT_EQ(m_create->sent.size(), 1u);
    ASSERT_FALSE(m_navigation.dialogs.empty());
    EXPECT_EQ(m_navigation.dialogs.back().message, i18n(QStringLiteral("dw_withdraw_unconfirmed")));
    EXPECT_EQ(m_navigation.dialogs.back().button, QStringLiteral("Thử lại"));
    // With no answer there is no order id to show, so the detail page must stay closed until the
    // retry succeeds.
    EXPECT_TRUE(m_codes.opened.empty());

    m_navigation.lastDialogAction();
    drainEvents();
    ASSERT_EQ(m_create->sent.size(), 2u);
    EXPECT_EQ(m_codes.asked, 1) << "the retry asked for a new code";
    // Two empty ids would also compare equal, so the id is checked for content before the
    // comparison below can mean anything.
    EXPECT_FALSE(m_create->sent[0].requestId.isEmpty());
    EXPECT_EQ(m_create->sent[1].requestId, m_create->sent[0].requestId);
    EXPECT_EQ(m_create->sent[1].token, token);
    EXPECT_EQ(m_create->sent[1].accountId, 9);
    EXPECT_EQ(m_codes.opened, std::vector<qint64>{77});
}

TEST_F(WithdrawRetry, PressingWithdrawAgainAfterACutAnswerIsThatSameRetry)
{
    m_codes.tokens = {confirmationToken(nowSeconds() + 300)};
    const auto notifier = open({Outcome::cut, Outcome::made});
    notifier->onWithdraw();
    drainEvents();
    // The dialog's own action is left alone here: the retry comes from the ordinary button and
    // must still find the pending request and its code.
    notifier->onWithdraw();
    drainEvents();
    ASSERT_EQ(m_create->sent.size(), 2u);
    EXPECT_EQ(m_codes.asked, 1);
    EXPECT_EQ(m_create->sent[1].requestId, m_create->sent[0].requestId);
}

TEST_F(WithdrawRetry, ASpentConfirmationAsksANewCodeAndKeepsTheRequestId)
{
    // The two lifetimes differ so that the tokens differ, which lets the check on sent[1].token
    // tell the new code from the old one.
    const QString fresh = confirmationToken(nowSeconds() + 3600);
    m_codes.tokens = {confirmationToken(nowSeconds() + 60), fresh};
    const auto notifier = open({Outcome::cut, Outcome::made});
    notifier->onWithdraw();
    drainEvents();
    // The first token expires 60 seconds after the start, so this brings the clock exactly to its
    // expiry. The id must survive the new code, since the cut answer leaves open whether the first
    // request was carried out.
    m_clock.advance(60s);
    m_navigation.lastDialogAction();
    drainEvents();
    EXPECT_EQ(m_codes.asked, 2);
    ASSERT_EQ(m_create->sent.size(), 2u);
    EXPECT_EQ(m_create->sent[1].token, fresh);
    EXPECT_EQ(m_create->sent[1].requestId, m_create->sent[0].requestId);
}

TEST_F(WithdrawRetry, ARefusalEndsTheWithdrawalAndTheNextOneIsNew)
{
    m_codes.tokens = {confirmationToken(nowSeconds() + 300), confirmationToken(nowSeconds() + 300)};
    const auto notifier = open({Outcome::refused, Outcome::made});
    notifier->onWithdraw();
    drainEvents();
    ASSERT_FALSE(m_navigation.dialogs.empty());
    EXPECT_EQ(m_navigation.dialogs.back().message, QStringLiteral("Số dư không đủ"));
    // The dialog's action is an empty function here, whereas after a cut answer it holds the
    // retry.
    EXPECT_FALSE(m_navigation.dialogs.back().action) << "a refusal offers no retry";
    notifier->onWithdraw();
    drainEvents();
    EXPECT_EQ(m_codes.asked, 2);
    ASSERT_EQ(m_create->sent.size(), 2u);
    EXPECT_NE(m_create->sent[1].requestId, m_create->sent[0].requestId);
}

TEST_F(WithdrawRetry, TheSubmitButtonIsDeadWhileTheWithdrawalIsOnItsWay)
{
    m_codes.tokens = {confirmationToken(nowSeconds() + 300)};
    const auto notifier = open({Outcome::made});
    // Keeps the request in flight after the clicks; without the hold it would finish during
    // drainEvents and the disabled state could not be seen.
    m_create->holdMs = 1000;
    WithdrawConfirmBottomSheet sheet(*notifier, [] {});
    sheet.resize(400, 500);
    sheet.show();
    auto *submit = sheet.findChild<QWidget *>(QStringLiteral("withdrawSubmit"));
    ASSERT_NE(submit, nullptr);
    // Two clicks with no explicit event drain between them, like a hurried double press; only one
    // request may come of them.
    QTest::mouseClick(submit, Qt::LeftButton);
    QTest::mouseClick(submit, Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(m_create->sent.size(), 1u);
    m_clock.advance(1000ms);
    drainEvents();
    EXPECT_EQ(m_codes.opened, std::vector<qint64>{77});
}

// The cases bracket a safety margin: 300 seconds left is usable, 10 seconds left is not although
// the token has not expired yet. Where the limit lies between the two is not pinned here.
TEST(WithdrawConfirmation, IsUsableUntilShortlyBeforeItsExpiry)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, QTimeZone::utc());
    const struct
    {
        QString token;
        bool usable;
    } kCases[] = {
        {confirmationToken(now.toSecsSinceEpoch() + 300), true},
        {confirmationToken(now.toSecsSinceEpoch() + 10), false},
        {confirmationToken(now.toSecsSinceEpoch() - 1), false},
        // Unreadable: the server judges it.
        {QStringLiteral("not-a-token"), true},
    };
    for (const auto &item : kCases)
        EXPECT_EQ(withdrawConfirmationUsable(item.token, now), item.usable)
            << item.token.toStdString();
}

// --- the deposit order -------------------------------------------------------------------------

class ScriptedDeposit final : public DwCreateDeposit9PayRequestUseCase
{
public:
    explicit ScriptedDeposit(std::deque<Outcome> outcomes)
        : DwCreateDeposit9PayRequestUseCase(nullptr), m_outcomes(std::move(outcomes))
    {}
    QCoro::Task<Deposit9Pay> call(qint64 amount, QString requestId) override
    {
        ids.append(requestId);
        // Unlike the withdrawal script, this one has no default outcome: it must hold one entry
        // for each call, as front() on an empty deque is undefined.
        const Outcome outcome = m_outcomes.front();
        m_outcomes.pop_front();
        if (outcome == Outcome::cut)
            throw cutAnswer();
        if (outcome == Outcome::refused)
            throw ApiException(QStringLiteral("Số tiền nạp tối thiểu là 10.000đ"), 400);
        co_return Deposit9Pay{.requestAmount = amount, .transferCode = QStringLiteral("TV1")};
    }

    QStringList ids;

private:
    std::deque<Outcome> m_outcomes;
};

// Only the plain deposit route records the transfer code. An order sent along the buy/sell route
// would leave shown empty and fail the test.
struct DepositPages final : DepositPreOrderNavigator
{
    void start(qint64) override {}
    void toDepositInformation(const Deposit9Pay &order) override { shown << order.transferCode; }
    void toDepositInformationFromBuySell(const Deposit9Pay &) override {}
    QStringList shown;
};

TEST(DepositRetry, ACutAnswerKeepsTheOrdersIdForItsRetryAndAnAnswerEndsIt)
{
    test::RecordingNavigation navigation;
    DepositPages pages;
    auto create = std::make_unique<ScriptedDeposit>(
        std::deque<Outcome>{Outcome::cut, Outcome::made, Outcome::refused});
    // A reference to the object itself, taken before its owner is moved into the notifier; it
    // stays valid while the notifier lives.
    ScriptedDeposit &sent = *create;
    DepositPreOrderChangeNotifier notifier(250'000, false, pages, std::move(create), navigation);

    test::runTask(notifier.onConfirm());
    ASSERT_FALSE(navigation.dialogs.empty());
    EXPECT_EQ(navigation.dialogs.back().message, i18n(QStringLiteral("dw_deposit_unconfirmed")));
    // The action is a plain callback, not a task to run to its end, so the events must be drained
    // before the second id is looked at.
    navigation.lastDialogAction();
    drainEvents();
    ASSERT_EQ(sent.ids.size(), 2);
    EXPECT_EQ(sent.ids[1], sent.ids[0]);
    EXPECT_EQ(pages.shown, QStringList{QStringLiteral("TV1")});

    // A later confirmation is a new order.
    test::runTask(notifier.onConfirm());
    // This third attempt is the scripted refusal. It is still sent, under an id of its own, and
    // the failure must also clear the sending flag.
    ASSERT_EQ(sent.ids.size(), 3);
    EXPECT_NE(sent.ids[2], sent.ids[0]);
    EXPECT_FALSE(notifier.isSending());
}

} // namespace
} // namespace tovra::deposit_withdraw
