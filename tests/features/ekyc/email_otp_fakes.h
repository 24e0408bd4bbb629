#pragma once

#include "features/ekyc/email_otp/domain/email_otp_use_cases.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

namespace tovra::ekyc::test {

/// Answers code requests from a queue of outcomes (true = sent); optionally after a short wait
/// on the clock in use.
class FakeSendEmailOtp final : public SendEmailOtpUseCase
{
public:
    FakeSendEmailOtp() : SendEmailOtpUseCase(nullptr) {}

    QList<bool> outcomes;
    QList<std::optional<account::RequestOtpParams>> calls;
    int delayMs = 0;

    QCoro::Task<account::RequestOTPResponse>
    call(std::optional<account::RequestOtpParams> params) override
    {
        calls << params;
        const bool sent = outcomes.isEmpty() ? true : outcomes.takeFirst();
        if (delayMs > 0)
            co_await tovra::test::clockDelay(delayMs);
        if (!sent)
            throw std::runtime_error("send failed");
        co_return account::RequestOTPResponse{
            QDateTime::fromString(QStringLiteral("2026-12-15T08:00:00Z"), Qt::ISODate),
            QStringLiteral("t"),
            {}};
    }
};

/// Verifies with a fixed token, or throws the given error.
class FakeVerifyEmailOtp final : public VerifyEmailOtpUseCase
{
public:
    FakeVerifyEmailOtp() : VerifyEmailOtpUseCase(nullptr) {}

    QList<account::VerifyEmailOtpDto> calls;
    std::exception_ptr failure;

    QCoro::Task<QString> call(std::optional<account::VerifyEmailOtpDto> dto) override
    {
        calls << dto.value_or(account::VerifyEmailOtpDto{});
        if (failure)
            std::rethrow_exception(failure);
        co_return QStringLiteral("confirm-token");
    }
};

} // namespace tovra::ekyc::test
