/*
 * Provides fakes for the phone, contract and confirmation steps that write what they are asked to
 * do into one shared journal. Because navigation, phone verification and use cases append to the
 * same list, a test can compare the whole order of a flow in one expectation. The fakes keep a
 * reference to the journal, so it must be created before them and outlive them. Failures are
 * scripted by storing an exception pointer in a fake before the step runs.
 */
#pragma once

#include "features/ekyc/congratulation/navigation/congratulation_finish_ekyc_navigator.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/usage_agreement/navigation/usage_agreement_navigator.h"
#include "features/ekyc/verify_phone/navigation/verify_phone_navigator.h"
#include "platform/phone/phone_verification.h"
#include "support/recording_navigation.h"

#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tovra::ekyc::test {

/// Writes every step of the flows into one shared journal, so tests can check their order.
using Journal = QStringList;

/// Writes into the journal given to it.
using StepsNavigation = ::tovra::test::RecordingNavigation;

// One object stands in for three navigators. A single pop() or start() overrides that method in
// whichever bases declare it, so the journal entry does not tell which interface was used.
class StepsNavigators final : public VerifyPhoneNavigator,
                              public UsageAgreementNavigator,
                              public CongratulationFinishEkycNavigator
{
public:
    explicit StepsNavigators(Journal &journal) : m_journal(journal) {}

    void pop() override { m_journal << QStringLiteral("pop"); }
    void start() override { m_journal << QStringLiteral("start"); }
    void toCongratulationFinish() override
    {
        m_journal << QStringLiteral("toCongratulationFinish");
    }
    void toVN30() override { m_journal << QStringLiteral("toVN30"); }
    void toMainTabBar() override { m_journal << QStringLiteral("toMainTabBar"); }

private:
    Journal &m_journal;
};

/// Phone verification that answers from a script: the send reports a code (or fails), the link
/// succeeds or throws the given error.
class FakePhoneVerification final : public PhoneVerification
{
public:
    explicit FakePhoneVerification(Journal &journal) : m_journal(journal) {}

    // Delivered through the failed callback, with the task itself ending normally, whereas
    // linkFailure is thrown out of the task. Both stay set until the test changes them.
    std::exception_ptr sendFailure;
    std::exception_ptr linkFailure;
    int sends = 0;

    bool isSupported() const override { return true; }
    QCoro::Task<> linkPhoneNumber(CodeSent codeSent, Completed, Failed failed, QString phoneNumber,
                                  std::optional<int>) override
    {
        // Counted before the outcome is chosen, so failed sends use up a number too. The first
        // successful send of a new fake reports "verification-1", a second one "verification-2".
        ++sends;
        m_journal << QStringLiteral("send ") + phoneNumber;
        if (sendFailure)
            failed(sendFailure);
        else
            codeSent(QStringLiteral("verification-%1").arg(sends), sends);
        co_return;
    }
    QCoro::Task<> linkWithCredential(PhoneAuthCredential credential) override
    {
        m_journal << QStringLiteral("link ") + credential.verificationId + u' ' +
                         credential.smsCode;
        if (linkFailure)
            std::rethrow_exception(linkFailure);
        co_return;
    }

private:
    Journal &m_journal;
};

// Records each update instead of performing it. The base gets a null dependency, which is enough
// because the only call made on the fake is overridden.
class FakeUpdateUserBackend final : public EkycUpdateUserBackendUseCase
{
public:
    explicit FakeUpdateUserBackend(Journal &journal)
        : EkycUpdateUserBackendUseCase(nullptr), m_journal(journal)
    {}

    std::exception_ptr failure;
    QList<account::UserBackend> sent;

    QCoro::Task<> call(std::optional<account::UserBackend> record) override
    {
        // Stored before a scripted failure is thrown, so a failed attempt counts in sent as well.
        sent << record.value_or(account::UserBackend{});
        // The record is written as its JSON text, so a test can check exactly which fields an
        // update carries.
        m_journal << QStringLiteral("update ") + QString::fromStdString(record->toMap().dump());
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }

private:
    Journal &m_journal;
};

class FakeCurrentUserBackend final : public EkycCurrentUserBackendUseCase
{
public:
    FakeCurrentUserBackend() : EkycCurrentUserBackendUseCase(nullptr) {}
    // Empty by default, which stands for a record that has not been loaded yet.
    std::optional<account::UserBackend> record;
    std::optional<account::UserBackend> call() const override { return record; }
};

class FakeSignContract final : public EkycSignContractUseCase
{
public:
    explicit FakeSignContract(Journal &journal)
        : EkycSignContractUseCase(nullptr), m_journal(journal)
    {}
    std::exception_ptr failure;
    QCoro::Task<nlohmann::ordered_json> call(QString contractCode, std::optional<QString>) override
    {
        // Only the contract code is journaled. The second argument is ignored, so a test cannot
        // see it here.
        m_journal << QStringLiteral("sign ") + contractCode;
        if (failure)
            std::rethrow_exception(failure);
        co_return nlohmann::ordered_json::object();
    }

private:
    Journal &m_journal;
};

class FakeConfirmComplete final : public EkycConfirmCompleteUseCase
{
public:
    explicit FakeConfirmComplete(Journal &journal)
        : EkycConfirmCompleteUseCase(nullptr), m_journal(journal)
    {}
    std::exception_ptr failure;
    QCoro::Task<> call() override
    {
        m_journal << QStringLiteral("confirm");
        // The exchange clears the failure while throwing it, so the first confirmation fails and
        // the next one succeeds. The update and signing fakes keep failing until the test resets
        // them.
        if (failure)
            std::rethrow_exception(std::exchange(failure, nullptr));
        co_return;
    }

private:
    Journal &m_journal;
};

class FakeGetUserBackend final : public EkycGetUserBackendUseCase
{
public:
    explicit FakeGetUserBackend(Journal &journal)
        : EkycGetUserBackendUseCase(nullptr), m_journal(journal)
    {}
    QCoro::Task<account::UserBackend> call() override
    {
        m_journal << QStringLiteral("getUserBackend");
        account::UserBackend record;
        // The status is fixed at pending, the state a confirmed record has, so a test can
        // recognise the record as coming from this fake.
        record.ekycStatus = EkycStatus::pending;
        co_return record;
    }

private:
    Journal &m_journal;
};

class FakeGetUserInfo final : public GetUserInfoUseCase
{
public:
    explicit FakeGetUserInfo(Journal &journal) : GetUserInfoUseCase(nullptr), m_journal(journal) {}
    QCoro::Task<account::UserInfoV2> call() override
    {
        m_journal << QStringLiteral("getUserInfo");
        account::UserInfoV2 info;
        // The fixed id lets a test see that this very record was passed on to the next step.
        info.id = QStringLiteral("uid-1");
        co_return info;
    }

private:
    Journal &m_journal;
};

} // namespace tovra::ekyc::test
