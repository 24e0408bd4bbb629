#pragma once

#include <QDateTime>
#include <QString>

namespace tovra::deposit_withdraw {

/// Whether the e-mail code's token can still confirm a withdrawal at `now` (the corrected
/// clock): it expires a little before its "exp", so that it does not lapse on the way. A
/// token whose expiry cannot be read is left to the server to judge.
[[nodiscard]] bool withdrawConfirmationUsable(const QString &token, const QDateTime &now);

} // namespace tovra::deposit_withdraw
