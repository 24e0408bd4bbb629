/*
 * Turns a sandbox provider token into an identity, finds or creates the account for it, and signs
 * custom tokens for a uid. The parsed identity feeds the account lookup, and the uid found there
 * can go into a token. The shared context holds the accounts and the signing key, and its clock
 * dates both.
 */
#include "sandbox_identity_provider.h"

#include "sandbox_jwt.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

std::optional<ProviderIdentity> parseProviderToken(const QByteArray &token)
{
    static const QRegularExpression pattern(
        QStringLiteral("^sandbox-(google|facebook|apple)-([A-Za-z0-9._-]{1,64})$"));
    const auto match = pattern.match(QString::fromUtf8(token));
    if (!match.hasMatch())
        return std::nullopt;
    ProviderIdentity identity;
    identity.provider = match.captured(1);
    identity.providerId = identity.provider + QStringLiteral(".com");
    identity.subject = match.captured(2);
    identity.email =
        identity.subject + QLatin1Char('@') + identity.provider + QStringLiteral(".tovra.test");
    return identity;
}

std::optional<SandboxAccount>
providerAccount(SandboxContext &context, const ProviderIdentity &identity, bool create, bool *isNew)
{
    if (isNew)
        *isNew = false;
    // The lookup goes by provider and subject, not by e-mail, so a shared e-mail does not join two
    // accounts.
    if (auto account = context.accountByProvider(identity.providerId, identity.subject))
        return account;
    if (!create)
        return std::nullopt;
    SandboxAccount account;
    account.uid = randomId(28);
    account.provider = identity.providerId;
    account.providerSubject = identity.subject;
    // A provider e-mail already used by another account stays with that account.
    if (!context.accountByEmail(identity.email))
        account.email = identity.email;
    account.emailVerified = true;
    account.createdMs = context.nowMs();
    account.profile = {{"ekyc_status", "incomplete"}};
    context.saveAccount(account);
    if (isNew)
        *isNew = true;
    return account;
}

QByteArray issueCustomToken(SandboxContext &context, const QString &uid)
{
    // JWT times are whole seconds: 1700000000500 ms gives iat 1700000000 and exp 1700003600, both
    // on the sandbox clock.
    const qint64 now = context.nowMs() / 1000;
    return signJwt(nlohmann::ordered_json{{"aud", "sandbox-custom-token"},
                                          {"iss", "tovra-sandbox"},
                                          {"uid", uid.toStdString()},
                                          {"iat", now},
                                          {"exp", now + 3600}},
                   context.jwtKey);
}

} // namespace tovra::sandbox
