/*
 * Stands in for what surrounds the savings state holder: repository, navigator, contract signer,
 * cash, visibility, user records and feedback. Tests set public fields to choose the answers or
 * failures, and the fakes write what they are asked to do as short lines of text.
 * SavingBlocFixture wires them so that repository, navigation, signing and feedback share one
 * list, which lets a test compare the order of events across them. The fakes keep references or
 * pointers to that list and to the subjects, so the fixture must outlive any holder it makes.
 */
#pragma once

#include "core/rx/subject.h"
#include "features/saving_product/data/sv_product_repository.h"
#include "features/saving_product/domain/saving_neighbours.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "platform/api/api_exception.h"
#include "platform/api/network_exception.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>

#include <stdexcept>

namespace tovra::saving_product::fakes {

/// Lets queued tasks and deferred deliveries run.
inline void settle()
{
    // A handled event may post another, so one pass may not be enough. Five passes cover short
    // chains only; something that waits on a timer needs a real wait in the test.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

/// A repository answering from its fields; each call is written into `calls`.
class FakeSavingRepository final : public SvProductRepository
{
public:
    // The repository owns this list and the other fakes append to it. The text of the lines is
    // what tests compare, so changing a format breaks them.
    QStringList calls;
    // Empty means the user has no account, which getAccount reports as a 404.
    std::optional<SvProductProfile> account;
    bool failAction = false;
    // Checked before `account`, so it wins whether or not an account is set.
    bool brokenAccount = false;
    std::optional<SvProductTimeChecking> window;

    QCoro::Task<SvProductProfile> getAccount() override
    {
        // Written before any failure is thrown, so a failed read still shows in the list. The
        // exception is kept in the task and reaches the caller when the task is awaited.
        calls << QStringLiteral("getAccount");
        if (brokenAccount)
            throw std::runtime_error("unreadable account");
        // A different type from the failure above on purpose: callers tell "no such account" from
        // an account that could not be read.
        if (!account)
            throw ApiException(QStringLiteral("Không tìm thấy tài khoản tích lũy"), 404);
        co_return *account;
    }
    // The created account is returned but not stored in `account`, so a later getAccount still
    // answers as before. The requested savings type is ignored.
    QCoro::Task<SvProductProfile> activatedAccount(SavingType, QString requestId) override
    {
        calls << QStringLiteral("activate");
        requestIds << requestId;
        SvProductProfile created;
        created.id = QStringLiteral("new");
        created.status = SvProductStatus::Activate;
        co_return created;
    }
    QCoro::Task<bool> actionAccount(QString id, SvProductStatus status) override
    {
        // For example "action f1 Deactivate". The stored account keeps its status, so a new status
        // seen by a test comes from the code under test, not from here.
        calls << QStringLiteral("action ") + id + QLatin1Char(' ') + enumText(status);
        if (failAction)
            throw std::runtime_error("refused");
        co_return true;
    }
    // Handed out as it is. Registering, withdrawing or changing the settlement does not alter it;
    // a test that wants a new profile sets it.
    SavingProfileV2 profile;
    bool failSettlement = false;
    QCoro::Task<SavingProfileV2> getSavingProfile() override
    {
        calls << QStringLiteral("getSavingProfile");
        co_return profile;
    }
    // Succeeds without a line in `calls`, so expected lists need not mention it.
    QCoro::Task<> getSavingConfig() override { co_return; }
    // Pages by number; a page listed in `failPages` fails.
    QMap<int, QList<SvProductTransaction>> flexiPages;
    QMap<int, QList<SavingFixedTransaction>> fixedPages;
    // Shared by both histories: a 2 in this list fails page 2 of the flexible and of the fixed
    // transactions.
    QList<int> failPages;
    QCoro::Task<QList<SvProductTransaction>> getTransaction(std::optional<int> page) override
    {
        // No page number counts as page 1, for the log line, the failure check and the answer
        // alike.
        calls << QStringLiteral("flexi page %1").arg(page.value_or(1));
        if (failPages.contains(page.value_or(1)))
            throw std::runtime_error("page refused");
        // A page that was never set gives an empty list, which can serve as the end of the
        // history.
        co_return flexiPages.value(page.value_or(1));
    }
    QCoro::Task<QList<SavingFixedTransaction>> getFixedTransaction(int page) override
    {
        calls << QStringLiteral("fixed page %1").arg(page);
        if (failPages.contains(page))
            throw std::runtime_error("page refused");
        co_return fixedPages.value(page);
    }
    bool failRegister = false;
    // The next money actions' answers are lost on the way: they may have gone through.
    int unconfirmedAnswers = 0;
    // Every money action's request id, in order.
    QStringList requestIds;
    // The attempt is logged first, then lost answers are used up, then a plain refusal applies.
    // With unconfirmedAnswers at 1, the first call throws a NetworkException and the second goes
    // through, leaving two entries in requestIds to compare. This is the only method here that
    // counts that field down.
    QCoro::Task<> registerFixedSaving(SavingFixedRequest request) override
    {
        // Gives for example "register FixedTerm plan_2m NoRenew 5000000". The three texts are
        // filled in together, so a percent sign in one of them is not taken for the place of
        // another.
        calls << QStringLiteral("register %1 %2 %3 %4")
                     .arg(request.savingsType, request.planId, request.settlementType)
                     .arg(request.savingsAmount);
        requestIds << request.requestId;
        if (unconfirmedAnswers > 0) {
            --unconfirmedAnswers;
            throw NetworkException(QNetworkReply::RemoteHostClosedError, QStringLiteral("closed"),
                                   true);
        }
        if (failRegister)
            throw std::runtime_error("registration refused");
        co_return;
    }
    bool failWithdraw = false;
    // The token is part of the logged line, so a test can check which one was passed on. The
    // request id is kept apart, in requestIds, because its value is not known beforehand.
    QCoro::Task<> withdrawEarly(QString token, QString id, qint64 amount,
                                QString requestId) override
    {
        calls << QStringLiteral("withdraw %1 %2 %3").arg(token, id).arg(amount);
        requestIds << requestId;
        if (failWithdraw)
            throw std::runtime_error("withdrawal refused");
        co_return;
    }
    QCoro::Task<> updateSettlement(QString id, QString type) override
    {
        calls << QStringLiteral("settlement ") + id + QLatin1Char(' ') + type;
        if (failSettlement)
            throw std::runtime_error("refused");
        co_return;
    }
    QCoro::Task<SvProductTimeChecking> checkingTime() override
    {
        // Without a window the call fails instead of giving an empty one, and neither outcome is
        // logged.
        if (!window)
            throw std::runtime_error("no window");
        co_return *window;
    }
    QCoro::Task<SvProductAccount> getTotalAccount() override { co_return SvProductAccount{}; }
};

class FakeSavingNavigator final : public SvProductNavigator
{
public:
    // Keeps a reference to the caller's list, which must therefore outlive the navigator.
    explicit FakeSavingNavigator(QStringList &calls) : m_calls(calls) {}
    void start(std::optional<std::monostate>) override { m_calls << QStringLiteral("start"); }
    void toFlexi() override { m_calls << QStringLiteral("toFlexi"); }
    void toFixedList(std::shared_ptr<SavingProfileV2>) override { m_calls << "toFixedList"; }
    void toEst(qint64 cash) override { m_calls << QStringLiteral("toEst %1").arg(cash); }
    // Writes the plan, amount and renew method, so the values handed to the next page can be
    // compared; the pages that take a profile log just their name.
    void toRegister(SavingFixedRegisterParam param) override
    {
        m_calls << QStringLiteral("toRegister %1 %2 %3")
                       .arg(param.planId)
                       .arg(param.amount)
                       .arg(enumText(param.renew));
    }
    void toNewSvProduct(std::optional<NewSvProductParam>) override { m_calls << "toNewSvProduct"; }
    void toDepositPreOrder(qint64 amount) override
    {
        m_calls << QStringLiteral("toDepositPreOrder %1").arg(amount);
    }
    void toWithdrawFromSaving(std::shared_ptr<SavingFixedProfile>) override
    {
        m_calls << "toWithdrawFromSaving";
    }
    void toRule() override { m_calls << QStringLiteral("toRule"); }
    void toHistory() override { m_calls << QStringLiteral("toHistory"); }
    void toHome() override { m_calls << QStringLiteral("toHome"); }
    QCoro::Task<> showActiveSuccessDialog() override
    {
        m_calls << QStringLiteral("successDialog");
        co_return;
    }
    // There is no navigation service to return a reference to, so a test that reaches this fails
    // loudly.
    NavigationServiceType &navigation() const override { throw std::logic_error("unused"); }

private:
    QStringList &m_calls;
};

/// Signs the two final contracts the backend knows, noting each signature.
class FakeContractSigner final : public SavingContractSigner
{
public:
    explicit FakeContractSigner(QStringList &calls) : m_calls(calls) {}

    QCoro::Task<> sign(QString code, QString) override
    {
        // Noted before the code is checked, so an unknown contract appears in the list as well as
        // failing.
        m_calls << QStringLiteral("sign ") + code;
        if (code != QStringLiteral("contract_code_final") &&
            code != QStringLiteral("contract_code_final_saving"))
            throw std::runtime_error("unknown contract");
        co_return;
    }

private:
    QStringList &m_calls;
};

/// The trading account's cash from its fields; the wallet's changes from `wallet` when given.
class FakeCash final : public SavingCashSource
{
public:
    // The wallet is borrowed, not owned, and must outlive this object. Without one, the stream
    // comes from the private subject, which starts at 0.
    explicit FakeCash(std::optional<SavingCashBalance> answer = std::nullopt,
                      rx::BehaviorSubject<qint64> *wallet = nullptr)
        : answer(answer), m_wallet(wallet)
    {}

    QCoro::Task<std::optional<SavingCashBalance>> balance() override
    {
        // Read at the time of the call, so a test can change `answer` between two calls.
        const std::optional<SavingCashBalance> given = answer;
        co_return given;
    }
    rx::Stream<qint64> walletCash() override
    {
        // Both branches name existing subjects, so the expression picks one of them without a
        // copy, and values added later to the test's subject reach the listeners.
        return (m_wallet ? *m_wallet : m_ownWallet).stream();
    }
    qint64 contestBuyingPower() override { return 0; }

    std::optional<SavingCashBalance> answer;

private:
    rx::BehaviorSubject<qint64> *m_wallet;
    rx::BehaviorSubject<qint64> m_ownWallet{0};
};

/// The hide-balances choice kept in the test's subject.
class FakeVisibility final : public SavingBalanceVisibility
{
public:
    explicit FakeVisibility(rx::BehaviorSubject<bool> &hidden) : m_hidden(hidden) {}

    rx::Stream<bool> hidden() override { return m_hidden.stream(); }
    // Writes to the same subject that hidden() streams, so a choice made by the code under test
    // comes back to it as a change, and the test can read it too.
    void setHidden(bool hidden) override { m_hidden.add(hidden); }

private:
    rx::BehaviorSubject<bool> &m_hidden;
};

/// The user's records from its fields; a registered fixed term is written into `calls`.
class FakeUserRecords final : public SavingUserRecords
{
public:
    explicit FakeUserRecords(std::optional<QString> lastSigned = std::nullopt,
                             bool usedFixedTerm = false, QStringList *calls = nullptr)
        : lastSigned(std::move(lastSigned)), usedFixedTerm(usedFixedTerm), m_calls(calls)
    {}

    std::optional<QString> lastSignContractCode() override { return lastSigned; }
    QCoro::Task<bool> hasUsedFixedTerm() override
    {
        const bool used = usedFixedTerm;
        co_return used;
    }
    // Only logs the mark: usedFixedTerm keeps its value, so hasUsedFixedTerm goes on answering
    // what the test chose.
    void markUsedFixedTerm() override
    {
        if (m_calls)
            *m_calls << QStringLiteral("markUsed");
    }

    // Public and changeable after construction; the fixture exposes it under a second name.
    std::optional<QString> lastSigned;
    bool usedFixedTerm;

private:
    QStringList *m_calls;
};

/// Feedback written into `calls` when given: "loading"/"loaded", "snack …" or "red …" for a
/// failure, "message …" and "error <title>".
class FakeFeedback final : public SavingFeedback
{
public:
    explicit FakeFeedback(QStringList *calls = nullptr) : m_calls(calls) {}

    void loading(bool showing) override
    {
        write(showing ? QStringLiteral("loading") : QStringLiteral("loaded"));
    }
    void snackBar(QString message, bool failure) override
    {
        write((failure ? QStringLiteral("red ") : QStringLiteral("snack ")) + message);
    }
    void messageDialog(QString message) override { write(QStringLiteral("message ") + message); }
    // The exception is dropped and only the title is written, so tests cannot tell two failures
    // with the same title apart.
    void showError(std::exception_ptr, QString title) override
    {
        write(QStringLiteral("error ") + title);
    }
    void noAccountAfterStart() override {}

private:
    void write(const QString &line)
    {
        // Without a list the feedback is discarded, for tests that do not look at it.
        if (m_calls)
            *m_calls << line;
    }

    QStringList *m_calls;
};

/// A registration contract that cannot be had.
class NoRegistrationContract final : public SavingRegistrationContract
{
public:
    QCoro::Task<QString> url(QString) override
    {
        throw std::runtime_error("no contract");
        // Never reached, but it makes this function a coroutine. Without it the exception would
        // leave the call itself instead of arriving through the task.
        co_return QString();
    }
};

/// A holder over the fakes; feedback goes into `calls` too.
struct SavingBlocFixture
{
    FakeSavingRepository repository;
    rx::BehaviorSubject<bool> hidden{false};
    rx::BehaviorSubject<qint64> cash{0};
    // Refers into `repository`, so it has to be declared after it; the same holds for
    // lastSignedCode and `records`. Members are initialised in the order they are declared.
    QStringList &calls = repository.calls;
    std::shared_ptr<FakeUserRecords> records =
        std::make_shared<FakeUserRecords>(QStringLiteral("contract_code_final"));
    /// The user's last signed contract.
    std::optional<QString> &lastSignedCode = records->lastSigned;

    // The use cases work on this fixture's repository, so fields changed after this call still
    // steer the holder. The trading account has no balance here; only the wallet's cash is
    // supplied, through `cash`.
    std::unique_ptr<SvProductBloc> makeBloc()
    {
        return std::make_unique<SvProductBloc>(
            std::make_unique<FakeSavingNavigator>(calls),
            std::make_unique<SvGetAccountUseCase>(repository),
            std::make_unique<SvProductActionAccountUseCase>(repository),
            std::make_unique<SvProductActivatedAccountUseCase>(repository),
            std::make_unique<SvGetTotalAccountUseCase>(repository),
            std::make_unique<SvTimeCheckingUseCase>(repository),
            SvProductBlocHooks{
                .visibility = std::make_shared<FakeVisibility>(hidden),
                .cash = std::make_shared<FakeCash>(std::nullopt, &cash),
                .records = records,
                .signContract = std::make_shared<FakeContractSigner>(calls),
                .feedback = std::make_shared<FakeFeedback>(&calls),
            });
    }
};

} // namespace tovra::saving_product::fakes
