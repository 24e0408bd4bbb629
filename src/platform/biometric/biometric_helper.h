#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tovra {

class LocalAuthentication;

enum class BiometricType { face, fingerprint, iris };

/// The small wrapper over the system's local biometric authentication that the login page and
/// the settings use. No operation throws.
class BiometricHelper
{
public:
    /// Without a service the desktop's "not supported" one is used.
    explicit BiometricHelper(std::shared_ptr<LocalAuthentication> service = nullptr);

    [[nodiscard]] QCoro::Task<bool> isDeviceSupported() const;
    /// On iOS face when enrolled, elsewhere iris when enrolled; then fingerprint; otherwise none.
    [[nodiscard]] QCoro::Task<std::optional<BiometricType>> getBiometricType() const;
    [[nodiscard]] QCoro::Task<bool> isDeviceEnableBiometric() const;
    /// Shows the system prompt; false at once for no kind or iris.
    [[nodiscard]] QCoro::Task<bool> authenticate(QString title) const;

    /// Replaces the service every later helper is built with (the desktop one when null).
    static void setDefaultService(std::shared_ptr<LocalAuthentication> service);

private:
    std::shared_ptr<LocalAuthentication> m_service;
};

} // namespace tovra
