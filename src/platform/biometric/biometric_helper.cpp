/*
 * Reduces the system's biometric service to yes-or-no answers and one preferred kind. Each helper
 * fixes its service when built, and getBiometricType is the base on which isDeviceEnableBiometric
 * and authenticate decide. Exceptions from the service end as false or no kind.
 */
#include "platform/biometric/biometric_helper.h"

#include "core/i18n.h"
#include "platform/biometric/local_authentication.h"

namespace tovra {

namespace {

// Returns a reference so that setDefaultService can assign through it; the pointer is null until
// then.
std::shared_ptr<LocalAuthentication> &biometricDefaultService()
{
    static std::shared_ptr<LocalAuthentication> service;
    return service;
}

} // namespace

BiometricHelper::BiometricHelper(std::shared_ptr<LocalAuthentication> service)
    : m_service(std::move(service))
{
    // The given service comes first, then the default, then the unsupported one. m_service is
    // therefore never null, and the methods use it unchecked.
    if (!m_service)
        m_service = biometricDefaultService();
    if (!m_service)
        m_service = std::make_shared<UnsupportedLocalAuthentication>();
}

void BiometricHelper::setDefaultService(std::shared_ptr<LocalAuthentication> service)
{
    // Helpers that already exist keep the service they were built with.
    biometricDefaultService() = std::move(service);
}

QCoro::Task<bool> BiometricHelper::isDeviceSupported() const
{
    // The copy keeps the service alive across the suspension, even if the helper is destroyed
    // meanwhile.
    const auto service = m_service;
    try {
        const bool supported = co_await service->isDeviceSupported();
        co_return supported;
    } catch (...) {
    }
    co_return false;
}

QCoro::Task<std::optional<BiometricType>> BiometricHelper::getBiometricType() const
{
    const auto service = m_service;
    try {
        const bool supported = co_await service->isDeviceSupported();
        if (!supported)
            co_return std::nullopt;
        const QStringList kinds = co_await service->availableBiometrics();
        // Face counts only on iOS and iris only elsewhere: "face" with "fingerprint" gives face on
        // iOS but fingerprint on other systems, where "face" alone gives none.
        if (service->isIos() && kinds.contains(QStringLiteral("face")))
            co_return BiometricType::face;
        if (!service->isIos() && kinds.contains(QStringLiteral("iris")))
            co_return BiometricType::iris;
        if (kinds.contains(QStringLiteral("fingerprint")))
            co_return BiometricType::fingerprint;
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<bool> BiometricHelper::isDeviceEnableBiometric() const
{
    const std::optional<BiometricType> type = co_await getBiometricType();
    co_return type.has_value();
}

QCoro::Task<bool> BiometricHelper::authenticate(QString title) const
{
    const auto service = m_service;
    const std::optional<BiometricType> type = co_await getBiometricType();
    // Past this check the kind is face or fingerprint, so the two reason texts below cover each
    // case.
    if (!type || *type == BiometricType::iris)
        co_return false;
    LocalAuthenticationRequest request;
    request.reason = *type == BiometricType::fingerprint ? i18n("using_touch_id_message")
                                                         : i18n("using_face_id_message");
    request.signInTitle = title;
    request.cancelButton = i18n("cancel");
    try {
        const bool passed = co_await service->authenticate(std::move(request));
        co_return passed;
    } catch (...) {
    }
    co_return false;
}

} // namespace tovra
