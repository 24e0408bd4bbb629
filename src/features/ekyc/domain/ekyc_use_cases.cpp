/*
 * Forwards each account operation to the identity repository and returns its task, stream or value
 * as is. Operations with a required argument check it first. These functions are not coroutines,
 * so a missing argument throws from the call itself, before there is a task to await.
 */
#include "features/ekyc/domain/ekyc_use_cases.h"

#include <stdexcept>

namespace tovra::ekyc {

namespace {

// Only absence is refused: an optional holding an empty string passes. The text names the argument
// in the message, as in "the e-mail must be given".
template<class T> T ekycRequireArgument(std::optional<T> value, const char *what)
{
    // A missing argument fails at once, before any request.
    if (!value)
        throw std::invalid_argument(std::string(what) + " must be given");
    return std::move(*value);
}

} // namespace

QCoro::Task<account::UserBackend> EkycGetUserBackendUseCase::call()
{
    return repository().getUserBackend();
}

rx::Stream<account::UserBackend> EkycGetStreamUserBackendUseCase::call()
{
    return repository().getUserBackendStream();
}

std::optional<account::UserBackend> EkycCurrentUserBackendUseCase::call() const
{
    return repository().currentUserBackend();
}

QCoro::Task<> EkycUpdateUserBackendUseCase::call(std::optional<account::UserBackend> record)
{
    return repository().updateUserBackend(ekycRequireArgument(std::move(record), "the record"));
}

QCoro::Task<> EkycConfirmCompleteUseCase::call()
{
    return repository().confirmCompleteEkyc();
}

QCoro::Task<nlohmann::ordered_json>
EkycSignContractUseCase::call(QString contractCode, std::optional<QString> savingNumber)
{
    return repository().signContract(std::move(contractCode), std::move(savingNumber));
}

QCoro::Task<account::UserInfoV2> GetUserInfoUseCase::call()
{
    return repository().getUserInfo();
}

QCoro::Task<account::AppConfigurations> EkycGetAppConfigurationsUseCase::call()
{
    return repository().getAppConfiguration();
}

QCoro::Task<> EkycChangeEmailUseCase::call(std::optional<QString> email)
{
    return repository().changeEmail(ekycRequireArgument(std::move(email), "the e-mail"));
}

// Unlike the required arguments, an absent flag is accepted and handed on as it is.
QCoro::Task<account::RequestOTPResponse> EkycSendEmailOtpUseCase::call(std::optional<bool> flag)
{
    return repository().requestEmailOTPForEkyc(flag);
}

QCoro::Task<QString> EkycVerifyEmailOtpUseCase::call(std::optional<account::VerifyEmailOtpDto> dto)
{
    // Only the dto as a whole is required. A code or key missing inside it goes to the repository
    // as an empty string.
    const account::VerifyEmailOtpDto given = ekycRequireArgument(std::move(dto), "the code");
    return repository().verifyEmailOTPForEkyc(given.otp.value_or(QString()),
                                              given.uniqueKey.value_or(QString()));
}

QCoro::Task<> EkycDeactivateAccountUseCase::call()
{
    return repository().deactivateAccount();
}

QCoro::Task<> EkycDeleteAccountUseCase::call(std::optional<QString> reason)
{
    return repository().deleteAccount(ekycRequireArgument(std::move(reason), "the reason"));
}

} // namespace tovra::ekyc
