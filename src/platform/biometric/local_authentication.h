#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace tovra {

/// What the biometric prompt is given.
struct LocalAuthenticationRequest
{
    QString reason;
    QString signInTitle;
    QString cancelButton;
    QString biometricHint;
    bool biometricOnly = true;
    bool useErrorDialogs = true;
    bool stickyAuth = false;
    bool sensitiveTransaction = true;
};

/// The operating system's local (biometric) authentication. Operations may throw; the helper
/// turns failures into "no".
class LocalAuthentication
{
public:
    virtual ~LocalAuthentication() = default;

    [[nodiscard]] virtual QCoro::Task<bool> isDeviceSupported() = 0;
    /// The enrolled kinds as the texts "face", "fingerprint", "iris" (others are ignored).
    [[nodiscard]] virtual QCoro::Task<QStringList> availableBiometrics() = 0;
    [[nodiscard]] virtual QCoro::Task<bool> authenticate(LocalAuthenticationRequest request) = 0;
    /// Whether the system is iOS (face recognition wins there).
    [[nodiscard]] virtual bool isIos() const { return false; }
};

/// The desktop has no local biometric facility: not supported, nothing enrolled, never passes.
class UnsupportedLocalAuthentication final : public LocalAuthentication
{
public:
    [[nodiscard]] QCoro::Task<bool> isDeviceSupported() override { co_return false; }
    [[nodiscard]] QCoro::Task<QStringList> availableBiometrics() override
    {
        co_return QStringList();
    }
    [[nodiscard]] QCoro::Task<bool> authenticate(LocalAuthenticationRequest) override
    {
        co_return false;
    }
};

} // namespace tovra
