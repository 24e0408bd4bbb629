/*
 * Turns an error value into text fit for a person. A plain string goes straight to shownKey; an
 * exception is rethrown to learn its type, and most types then pass their key or message through
 * shownKey too. The result is still a key or a finished text, and describeError translates it as
 * the last step.
 */
#include "widgets/dialogs/error_description.h"
#include "widgets/dialogs/error_description_keys.h"

#include "core/i18n.h"
#include "core/tracking_service.h"
#include "platform/api/api_exception.h"
#include "platform/api/network_exception.h"
#include "platform/identity/identity_exception.h"

#include <algorithm>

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
    // The common codes are tried first. The dialog-only table is consulted when the caller asks
    // for it, and a code found in neither gives the raw message, which may be unfit to show until
    // shownKey has filtered it.
    if (const auto key = kKeys.constFind(error.code()); key != kKeys.constEnd())
        return *key;
    if (withDialogCodes) {
        if (const auto key = kDialogKeys.constFind(error.code()); key != kDialogKeys.constEnd())
            return *key;
    }
    return error.message();
}

namespace {

const QString kGenericKey = QStringLiteral("error description");

// A text a person may read: ours (a key, or a text a feature translated before raising it) or
// the backend's own words, which are Vietnamese. A raw body, JSON, markup or an English internal
// sentence gives the generic text; the log has the detail.
QString shownKey(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return kGenericKey;
    // A text that i18n changes is a known key. This test runs before the character checks, because
    // keys are plain ASCII and would otherwise end as the generic text.
    if (i18n(trimmed) != trimmed || isTranslatedText(text))
        return trimmed;
    const QChar first = trimmed.front();
    if (first == QLatin1Char('{') || first == QLatin1Char('[') || first == QLatin1Char('<') ||
        first == QLatin1Char('"'))
        return kGenericKey;
    // One letter above 0x7F is enough: "Không tìm thấy" passes through its "ô", while "Request
    // timed out" has none and becomes the generic key. isLetter keeps typographic quotes or dashes
    // in an English sentence from counting.
    const bool vietnamese = std::any_of(trimmed.cbegin(), trimmed.cend(),
                                        [](QChar c) { return c.unicode() > 0x7F && c.isLetter(); });
    return vietnamese ? trimmed : kGenericKey;
}

// A connection that failed to open or broke off, through a proxy or not, or broken framing.
bool connectionFailed(const NetworkException &network)
{
    const QNetworkReply::NetworkError error = network.error();
    // The proxy errors are one contiguous enum range, so ProxyTimeoutError (104) falls between the
    // bounds 101 and 199.
    return network.isSocketError() ||
           (error >= QNetworkReply::ProxyConnectionRefusedError &&
            error <= QNetworkReply::UnknownProxyError) ||
           error == QNetworkReply::ProtocolFailure;
}

QString errorExceptionDescriptionKey(const std::exception_ptr &error)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so it is answered here.
    if (!error)
        return kGenericKey;
    try {
        std::rethrow_exception(error);
    } catch (const IdentityException &identity) {
        return shownKey(identityErrorDescriptionKey(identity, true));
    } catch (const ApiException &backend) {
        return shownKey(backend.message());
    } catch (const NetworkException &network) {
        // Asked before the connection test: a request that may have taken effect must not be
        // reported as a plain network failure, which would invite the user to send it again.
        if (network.mayHaveGoneThrough())
            return QStringLiteral("error_money_request_unconfirmed");
        return connectionFailed(network) ? QStringLiteral("error_network")
                                         : shownKey(network.message());
    } catch (...) {
        return shownKey(exceptionText(error));
    }
}

} // namespace

QString errorDescriptionKey(const ErrorValue &error)
{
    if (const auto *text = std::get_if<QString>(&error))
        return shownKey(*text);
    return errorExceptionDescriptionKey(std::get<std::exception_ptr>(error));
}

QString describeError(const ErrorValue &error)
{
    return i18n(errorDescriptionKey(error));
}

bool isBackendError(const ErrorValue &error)
{
    const auto *exception = std::get_if<std::exception_ptr>(&error);
    // Plain strings and null pointers are not backend errors, and the null must be stopped before
    // the rethrow.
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
