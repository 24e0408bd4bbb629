#pragma once

#include "core/registry/per_request.h"
#include "features/totp/data/totp_response.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

namespace tovra::totp {

/// The five Smart OTP endpoints.
class TotpApiService
{
public:
    virtual ~TotpApiService() = default;

    [[nodiscard]] virtual QCoro::Task<TotpResponse> checkRegistration(QString deviceId) = 0;
    /// The TOTP secret issued for this device, or none.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> totpRegister(QString emailOtp,
                                                                           QString pinHash) = 0;
    /// The answer's "data": the transaction token text, or for the first check a boolean.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> verifyTotp(QString otp,
                                                                         bool isFirst) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> verifyPin(QString pinHash) = 0;
    [[nodiscard]] virtual QCoro::Task<> blockPinCode() = 0;
};

PerRequest registryKind(const TotpApiService *);

/// Sends them through the one backend client to `Config::baseUrl()` + "ekyc/".
class TotpApiServiceImpl final : public TotpApiService
{
public:
    /// `deviceId` gives the device id of the registration body (empty on the desktop).
    explicit TotpApiServiceImpl(std::function<QString()> deviceId = {});

    [[nodiscard]] QCoro::Task<TotpResponse> checkRegistration(QString deviceId) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> totpRegister(QString emailOtp,
                                                                   QString pinHash) override;
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> verifyTotp(QString otp,
                                                                 bool isFirst) override;
    [[nodiscard]] QCoro::Task<bool> verifyPin(QString pinHash) override;
    [[nodiscard]] QCoro::Task<> blockPinCode() override;

private:
    [[nodiscard]] QString address(const QString &path) const;

    QString m_baseUrl;
    std::function<QString()> m_deviceId;
};

} // namespace tovra::totp
