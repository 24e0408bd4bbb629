/*
 * Translates the error texts of the identity service into the short codes that the rest of the
 * client throws and compares. Known codes go through a table, and others are rewritten into the
 * same lower-case, hyphenated style.
 */
#include "platform/identity/identity_exception.h"

#include <QHash>

namespace tovra {

// The full service text is kept as the message, so the detail after the colon is not lost. For
// example "WEAK_PASSWORD : too short" gives the code "weak-password" with that whole text.
IdentityException IdentityException::fromServiceError(const QString &serviceMessage)
{
    // The service writes "CODE" or "CODE : detail".
    const QString serviceCode = serviceMessage.section(QLatin1Char(':'), 0, 0).trimmed();
    // Several service codes may share one result. IdentityClient::refreshToken signs the user out
    // on "user-token-expired", "user-not-found" and "user-disabled", so changing an entry that
    // yields one of these also changes when a session ends.
    static const QHash<QString, QString> codes = {
        {QStringLiteral("EMAIL_EXISTS"), QStringLiteral("email-already-in-use")},
        {QStringLiteral("INVALID_PASSWORD"), QStringLiteral("wrong-password")},
        {QStringLiteral("EMAIL_NOT_FOUND"), QStringLiteral("user-not-found")},
        {QStringLiteral("USER_NOT_FOUND"), QStringLiteral("user-not-found")},
        {QStringLiteral("USER_DISABLED"), QStringLiteral("user-disabled")},
        {QStringLiteral("TOO_MANY_ATTEMPTS_TRY_LATER"), QStringLiteral("too-many-requests")},
        {QStringLiteral("INVALID_LOGIN_CREDENTIALS"), QStringLiteral("invalid-credential")},
        {QStringLiteral("INVALID_IDP_RESPONSE"), QStringLiteral("invalid-credential")},
        {QStringLiteral("INVALID_EMAIL"), QStringLiteral("invalid-email")},
        {QStringLiteral("WEAK_PASSWORD"), QStringLiteral("weak-password")},
        {QStringLiteral("MISSING_PASSWORD"), QStringLiteral("missing-password")},
        {QStringLiteral("INVALID_ID_TOKEN"), QStringLiteral("user-token-expired")},
        {QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("user-token-expired")},
        {QStringLiteral("INVALID_REFRESH_TOKEN"), QStringLiteral("user-token-expired")},
        {QStringLiteral("CREDENTIAL_TOO_OLD_LOGIN_AGAIN"), QStringLiteral("requires-recent-login")},
        {QStringLiteral("INVALID_CUSTOM_TOKEN"), QStringLiteral("invalid-custom-token")},
        {QStringLiteral("INVALID_CODE"), QStringLiteral("invalid-verification-code")},
        {QStringLiteral("INVALID_SESSION_INFO"), QStringLiteral("invalid-verification-id")},
        {QStringLiteral("PHONE_NUMBER_EXISTS"), QStringLiteral("credential-already-in-use")},
        {QStringLiteral("CREDENTIAL_ALREADY_IN_USE"), QStringLiteral("credential-already-in-use")},
        {QStringLiteral("OPERATION_NOT_ALLOWED"), QStringLiteral("operation-not-allowed")},
    };
    QString code = codes.value(serviceCode);
    // No table entry is empty, so an empty result means an unknown code. "SOME_NEW_CODE" becomes
    // "some-new-code", and an empty service text becomes "internal-error".
    if (code.isEmpty())
        code = serviceCode.isEmpty()
                   ? QStringLiteral("internal-error")
                   : serviceCode.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    return IdentityException(code, serviceMessage);
}

} // namespace tovra
