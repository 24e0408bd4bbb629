#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace tovra {

/// Turns symbols and storage paths into image addresses through the preference cache and the
/// storage. Answers come back on the UI thread, and only while `context` lives.
namespace image_url_resolver {

using Answer = std::function<void(const QString &url)>;
using OptionalAnswer = std::function<void(const std::optional<QString> &url)>;
/// `fromCache` tells a stored address from one the storage just gave.
using CloudAnswer = std::function<void(const std::optional<QString> &url, bool fromCache)>;

/// The logo address of a symbol: the cached one unless `network`, else the storage's (cached
/// on success). A failure is recorded and answers "".
void companyLogo(const QString &symbol, bool network, QObject *context, Answer answer);
/// The download address of a storage path from the storage, cached on success; none on failure.
/// An empty path answers "" without asking.
void cloudUrlFromNetwork(const QString &path, QObject *context, OptionalAnswer answer);
/// The stored download address of a path, else the storage's (cached on success). An empty
/// path answers "" without asking.
void cloudUrl(const QString &path, QObject *context, CloudAnswer answer);

/// True the first time it is asked for `key` in this run: a refused image asks the storage
/// for a fresh address at most once, so a failing address cannot loop.
[[nodiscard]] bool claimFreshLookup(const QString &key);
/// Forgets the claims (tests).
void resetFreshLookups();

} // namespace image_url_resolver

} // namespace tovra
