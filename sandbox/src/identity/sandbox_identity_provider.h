#pragma once

#include "sandbox_context.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tovra::sandbox {

/// Who a sandbox provider token ("sandbox-<provider>-<subject>") stands for.
struct ProviderIdentity
{
    QString provider;   // "google", "facebook", "apple"
    QString providerId; // "google.com", "facebook.com", "apple.com"
    QString subject;
    QString email;
};

[[nodiscard]] std::optional<ProviderIdentity> parseProviderToken(const QByteArray &token);

/// The account of the provider identity; created when `create` is set and none exists.
[[nodiscard]] std::optional<SandboxAccount> providerAccount(SandboxContext &context,
                                                            const ProviderIdentity &identity,
                                                            bool create, bool *isNew);

/// A custom sign-in token for `accounts:signInWithCustomToken`, valid one hour.
[[nodiscard]] QByteArray issueCustomToken(SandboxContext &context, const QString &uid);

} // namespace tovra::sandbox
