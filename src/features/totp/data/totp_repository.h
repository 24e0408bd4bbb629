/*
 * Declares the interface through which the Smart OTP use cases reach the backend, and an
 * implementation that hands each call to a shared TotpApiService. The use cases hold the abstract
 * type, so another implementation can take its place without changing them.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/totp/data/totp_response.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace tovra::totp {

// A forward declaration is enough for the shared_ptr below; the .cpp includes the full type.
class TotpApiService;

class TotpRepository
{
public:
    virtual ~TotpRepository() = default;

    [[nodiscard]] virtual QCoro::Task<TotpResponse> checkRegistration(QString deviceId) = 0;
    // An empty optional means that no secret was issued, which is not an error.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> totpRegister(QString emailOtp,
                                                                           QString pinHash) = 0;
    // The JSON type is only forward-declared here, so code that uses the answer must include
    // nlohmann/json.hpp itself.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> verifyTotp(QString otp,
                                                                         bool isFirst) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> verifyPin(QString pinHash) = 0;
    [[nodiscard]] virtual QCoro::Task<> blockPinCode() = 0;
};

PerRequest registryKind(const TotpRepository *);

/// Forwards to the backend service unchanged.
class TotpRepositoryImpl final : public TotpRepository
{
public:
    explicit TotpRepositoryImpl(std::shared_ptr<TotpApiService> service);

    [[nodiscard]] QCoro::Task<TotpResponse> checkRegistration(QString deviceId) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> totpRegister(QString emailOtp,
                                                                   QString pinHash) override;
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> verifyTotp(QString otp,
                                                                 bool isFirst) override;
    [[nodiscard]] QCoro::Task<bool> verifyPin(QString pinHash) override;
    [[nodiscard]] QCoro::Task<> blockPinCode() override;

private:
    std::shared_ptr<TotpApiService> m_service;
};

} // namespace tovra::totp
