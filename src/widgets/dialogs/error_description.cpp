#include "widgets/dialogs/error_description.h"
#include "widgets/dialogs/error_description_keys.h"

#include "core/i18n.h"
#include "core/tracking_service.h"
#include "platform/api/api_exception.h"
#include "platform/api/network_exception.h"
#include "platform/identity/identity_exception.h"

namespace tovra {

QString identityErrorDescriptionKey(const IdentityException &error, bool withDialogCodes)
{
    static const QHash<QString, QString> kKeys = {
        {QStringLiteral("wrong-password"), QStringLiteral("firebase_auth_wrong_password")},
        {QStringLiteral("user-not-found"), QStringLiteral("firebase_auth_user_not_found")},
        {QStringLiteral("email-already-in-use"),
         QStringLiteral("firebase_auth_email_already_in_use")},
        {QStringLiteral("invalid-verification-code"),
         QStringLiteral("firebase_auth_invalid_verification_code")},
        {QStringLiteral("credential-already-in-use"),
         QStringLiteral("firebase_auth_credential_already_in_use")},
        {QStringLiteral("too-many-requests"), QStringLiteral("firebase_auth_too_many_requests")},
    };
    static const QHash<QString, QString> kDialogKeys = {
        {QStringLiteral("user-disabled"), QStringLiteral("firebase_auth_user_disabled")},
        {QStringLiteral("network-request-failed"), QStringLiteral("error_network")},
    };
    if (const auto key = kKeys.constFind(error.code()); key != kKeys.constEnd())
        return *key;
    if (withDialogCodes) {
        if (const auto key = kDialogKeys.constFind(error.code()); key != kDialogKeys.constEnd())
            return *key;
    }
    return error.message();
}

namespace {

QString errorExceptionDescriptionKey(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const IdentityException &identity) {
        return identityErrorDescriptionKey(identity, true);
    } catch (const ApiException &backend) {
        return backend.message();
    } catch (const NetworkException &network) {
        if (network.mayHaveGoneThrough())
            return QStringLiteral("error_money_request_unconfirmed");
        return network.isSocketError() ? QStringLiteral("error_network") : network.message();
    } catch (...) {
        return exceptionText(error);
    }
}

} // namespace

QString errorDescriptionKey(const ErrorValue &error)
{
    if (const auto *text = std::get_if<QString>(&error))
        return *text;
    return errorExceptionDescriptionKey(std::get<std::exception_ptr>(error));
}

QString describeError(const ErrorValue &error)
{
    const QString key = errorDescriptionKey(error);
    return key.isEmpty() ? i18n(QStringLiteral("error description")) : i18n(key);
}

bool isBackendError(const ErrorValue &error)
{
    const auto *exception = std::get_if<std::exception_ptr>(&error);
    if (!exception || !*exception)
        return false;
    try {
        std::rethrow_exception(*exception);
    } catch (const ApiException &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace tovra
