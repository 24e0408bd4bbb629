#pragma once

#include "core/rx/stream.h"
#include "features/account/data/delete_account_exception.h"
#include "features/account/data/ekyc_api_request.h"
#include "features/account/data/email_otp_models.h"
#include "features/account/data/user_backend.h"
#include "features/account/data/user_info_v2.h"
#include "platform/repositories/user_backend_api.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace tovra::account {

/// All backend traffic of the identity area, and the replaying stream of the identity record.
class EkycUserBackendApiService
{
public:
    virtual ~EkycUserBackendApiService() = default;

    /// GET v1 "user/info"; the record also reaches the record stream.
    [[nodiscard]] virtual QCoro::Task<UserBackend> getUserBackend() = 0;
    /// GET v2 "user/info".
    [[nodiscard]] virtual QCoro::Task<UserInfoV2> getUserInfo() = 0;
    /// The same answer unread, for the application core's user repository, which reads it.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> getUserInfoMap() = 0;
    /// POST v1 "update_info" with `record.toMap()`, then a fresh read into the stream.
    [[nodiscard]] virtual QCoro::Task<> updateUserBackend(UserBackend record) = 0;
    /// POST v1 "user/confirm/ekyc"; a second later the held record turns pending.
    [[nodiscard]] virtual QCoro::Task<> confirmCompleteEkyc() = 0;
    /// POST v2 "user/contract"; the answer's data unchanged.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json>
    signContract(QString contractCode, std::optional<QString> savingNumber = std::nullopt) = 0;
    /// The same request; the "url" of the answer.
    [[nodiscard]] virtual QCoro::Task<QString>
    genContractPreview(QString contractCode,
                       std::optional<QString> savingNumber = std::nullopt) = 0;
    [[nodiscard]] virtual QCoro::Task<AppConfigurations> getConfigurations() = 0;
    [[nodiscard]] virtual QCoro::Task<> changeEmail(QString email) = 0;
    /// The flag is not sent.
    [[nodiscard]] virtual QCoro::Task<RequestOTPResponse>
    requestEmailOTPForEkyc(std::optional<bool> flag = std::nullopt) = 0;
    [[nodiscard]] virtual QCoro::Task<QString> verifyEmailOTPForEkyc(QString otp,
                                                                     QString uniqueKey) = 0;
    [[nodiscard]] virtual QCoro::Task<RequestOTPResponse>
    sendEmailOtp(std::optional<RequestOtpParams> params) = 0;
    /// Completes with the confirmation token.
    [[nodiscard]] virtual QCoro::Task<QString>
    verifyEmailOtp(std::optional<VerifyEmailOtpDto> dto) = 0;
    [[nodiscard]] virtual QCoro::Task<> deactivateAccount() = 0;
    /// A refusal (HTTP 400) throws `DeleteAccountException`.
    [[nodiscard]] virtual QCoro::Task<> deleteAccount(QString reason) = 0;
    /// The custom token for the identity service.
    [[nodiscard]] virtual QCoro::Task<QString>
    signInWithProvider(QString provider, QString providerToken,
                       std::optional<QString> rawNonce = std::nullopt) = 0;

    /// The replaying record stream; the first call starts a read and returns it still empty.
    [[nodiscard]] virtual rx::Stream<UserBackend> getUserBackendStream() = 0;
    /// The record last pushed, or none.
    [[nodiscard]] virtual std::optional<UserBackend> currentUserBackend() const = 0;
    /// Ends the record stream; run by the registry when it drops the client.
    virtual void onDispose() = 0;
};

struct EkycRecordState;

class EkycUserBackendApiServiceImpl final : public EkycUserBackendApiService
{
public:
    explicit EkycUserBackendApiServiceImpl(EkycApiRequest request = sharedEkycApiRequest(),
                                           QString baseUrl = defaultBaseUrl(),
                                           QString prefix = QStringLiteral("ekyc/"));
    ~EkycUserBackendApiServiceImpl() override;

    [[nodiscard]] QCoro::Task<UserBackend> getUserBackend() override;
    [[nodiscard]] QCoro::Task<UserInfoV2> getUserInfo() override;
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> getUserInfoMap() override;
    [[nodiscard]] QCoro::Task<> updateUserBackend(UserBackend record) override;
    [[nodiscard]] QCoro::Task<> confirmCompleteEkyc() override;
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json>
    signContract(QString contractCode, std::optional<QString> savingNumber) override;
    [[nodiscard]] QCoro::Task<QString>
    genContractPreview(QString contractCode, std::optional<QString> savingNumber) override;
    [[nodiscard]] QCoro::Task<AppConfigurations> getConfigurations() override;
    [[nodiscard]] QCoro::Task<> changeEmail(QString email) override;
    [[nodiscard]] QCoro::Task<RequestOTPResponse>
    requestEmailOTPForEkyc(std::optional<bool> flag) override;
    [[nodiscard]] QCoro::Task<QString> verifyEmailOTPForEkyc(QString otp,
                                                             QString uniqueKey) override;
    [[nodiscard]] QCoro::Task<RequestOTPResponse>
    sendEmailOtp(std::optional<RequestOtpParams> params) override;
    [[nodiscard]] QCoro::Task<QString>
    verifyEmailOtp(std::optional<VerifyEmailOtpDto> dto) override;
    [[nodiscard]] QCoro::Task<> deactivateAccount() override;
    [[nodiscard]] QCoro::Task<> deleteAccount(QString reason) override;
    [[nodiscard]] QCoro::Task<QString> signInWithProvider(QString provider, QString providerToken,
                                                          std::optional<QString> rawNonce) override;

    [[nodiscard]] rx::Stream<UserBackend> getUserBackendStream() override;
    [[nodiscard]] std::optional<UserBackend> currentUserBackend() const override;
    void onDispose() override;

    [[nodiscard]] static QString defaultBaseUrl();

private:
    [[nodiscard]] QString path(const QString &tail) const;
    [[nodiscard]] QString versionPath(int version, const QString &tail) const;

    EkycApiRequest m_request;
    QString m_baseUrl;
    QString m_prefix;
    /// Shared with running requests, so one that completes after the client was dropped pushes
    /// nothing.
    std::shared_ptr<EkycRecordState> m_state;
};

} // namespace tovra::account
