#pragma once

#include <QString>

namespace tovra::account_tab {

/// The footer's form of a user id: "--" for none, else the first four characters, "..." and
/// the last four. An id of eight characters or fewer is shown whole.
[[nodiscard]] QString shortUserId(const QString &id);

/// "Phiên bản: <version> - ID: <short id>".
[[nodiscard]] QString accountFooterText(const QString &version, const QString &id);

} // namespace tovra::account_tab
